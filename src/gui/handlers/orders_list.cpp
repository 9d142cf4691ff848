#include "gui/handlers/orders_list.hpp"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

#include "gui/api/orders_stream.hpp"
#include "gui/api/providers.hpp"
#include "gui/app_state.hpp"
#include "gui/handlers/order_rows.hpp"
#include "gui/handlers/orders_filters.hpp"
#include "gui/i18n.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/post_to_ui.hpp"
#include "gui/ui/ui_local.hpp"
#include "gui/wire/text_trim.hpp"
#include "model/log.hpp"

namespace dosario::gui::handlers {
namespace {

const char* const kLogTarget = "dosario_gui::handlers::orders";

/// @brief Where a page starts in the server's list: after the order created at `after` (at the
/// list's start when none), past the `passed` places that follow it and end the page before.
/// Those are orders that could not be read: they take their places as every order does, but give
/// no instant to go on from, so the server is asked for as many more and they are left out again.
struct PageStart {
    OrderPosition after;
    std::int64_t passed = 0;
    [[nodiscard]] bool at_list_start() const { return !after && passed == 0; }
};

/// @brief The cursor paging of the orders list.
struct OrdersPaging {
    std::int64_t page_size = 25;
    /// The last entry is where the page to load starts.
    std::vector<PageStart> position_stack{PageStart{}};
    bool query_ascending = false;  ///< the direction asked of the server
    bool sort_ascending = false;   ///< the direction the user chose
    bool reversed = false;         ///< the query runs against the user's direction
    /// The number of the page that the last entry loads; the load's total holds it to the
    /// page count.
    std::int32_t page = 1;
};

/// @brief What the list shows after its last completed load; a failed load goes back to it.
/// The page number, the page size and the totals on screen are this page's until the rows of
/// another page arrive: the label, the page box and the rows always tell of the same page.
struct ShownPage {
    OrdersPaging paging;
    /// Where the page after it starts: past the page's last place.
    PageStart next_start;
    /// The stream of the page broke off before all its rows arrived: moving on from its end
    /// would skip orders, so such a move asks for the page again.
    bool incomplete = false;
    std::int32_t total_orders = 0;
    std::int32_t total_pages = 1;
    std::vector<OrderRow> rows;
    std::vector<OrderRow> received;
    std::int32_t unreadable_orders = 0;  ///< places of the page whose orders could not be read
    OrderFilters filters;
};

/// @brief The latest load as its results arrive.
struct PageLoad {
    OrdersPaging paging;     ///< what the load asked for
    std::int32_t total = 0;  ///< the list's total (orders_list_total)
    bool opened = false;     ///< the list has been emptied for this load's rows
    std::vector<OrderRow> rows;
};

/// @brief Rows of one load on their way to the UI thread. The load's thread formats each order
/// as it arrives and adds it here; the first row that finds no job waiting posts one, and that
/// job takes every row waiting by the time it runs, so the rows reach the list in batches (one
/// job and one insertion each), in stream order, as fast as the UI thread takes them.
struct ArrivingRows {
    std::mutex m;
    std::vector<OrderRow> rows;
    bool job_posted = false;
    /// Places at the start of the answer that end the page before (PageStart::passed).
    std::int64_t passing = 0;
    /// The places the page holds: orders, read or not. Later ones of the answer are dropped.
    std::int64_t limit = 0;
    std::int64_t count = 0;             ///< the places taken so far
    std::size_t unreadable_orders = 0;  ///< places taken by orders that could not be read
    std::size_t stray_lines = 0;        ///< lines of the answer that were no order's
    OrderPosition last_read;            ///< creation instant of the last order taken as a row
    std::int64_t after_last_read = 0;   ///< places taken after it
    /// Whether every place of the page has been taken, whatever happens to the rest of the answer.
    bool full() const { return count >= limit; }
    /// Takes the answer's next place for the page; false when it belongs to another page.
    bool take() {
        if (passing > 0) {
            --passing;
            return false;
        }
        if (full()) return false;
        ++count;
        return true;
    }
    /// Where the page after this one starts, for a page that started at `start`.
    PageStart next_start(const PageStart& start) const {
        if (last_read) return {last_read, after_last_read};
        return {start.after, start.passed + count};
    }
};

/// @brief The orders list's view model on the UI thread.
struct OrdersList {
    /// The paging of the next load: the latest load's, with the changes of the paging handlers
    /// since.
    OrdersPaging paging;
    ShownPage shown;
    OrderFilters requested;  ///< the filters of the latest load
    PageLoad load;
    std::vector<ProviderDto> providers;
};

thread_local UiLocal<OrdersList> g_orders;

/// @brief What every handler of the orders list holds.
struct Context {
    WeakWindow<AppWindow> weak;
    std::shared_ptr<AppState> state;
    std::shared_ptr<RequestCounter> loads = RequestCounter::create();
    std::shared_ptr<void> session_link;
};
using ContextPtr = std::shared_ptr<Context>;

OrderFilters read_filters(const OrderingStateFacade& o) {
    OrderFilters f;
    f.date_filter = o.get_date_filter();
    f.date_from = o.get_date_from();
    f.date_to = o.get_date_to();
    f.state = o.get_state_filter();
    f.type = o.get_type_filter();
    f.incidence = o.get_incidence_filter();
    f.provider = o.get_provider_filter();
    f.order_number = o.get_order_number_filter();
    return f;
}

std::vector<OrderRow> received_of(const std::vector<OrderRow>& rows) {
    std::vector<OrderRow> out;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(out),
                 [](const OrderRow& r) { return r.received; });
    return out;
}

// Back to the first page in the user's direction.
void restart_paging(OrdersPaging& p) {
    p.position_stack = {PageStart{}};
    p.query_ascending = p.sort_ascending;
    p.reversed = false;
    p.page = 1;
}

// Empties the list for the latest load's rows, with the page number, page size, total and page
// count of that load: from here on what the paging bar says is about the rows arriving.
void open_page(AppWindow& w, OrdersList& s) {
    if (s.load.opened) return;
    s.load.opened = true;
    s.load.rows.clear();
    auto ordering = w.ordering_state();
    const std::int32_t total = s.load.total;
    const std::int32_t pages =
        orders_page_count(static_cast<std::uint64_t>(total), s.load.paging.page_size);
    s.load.paging.page = std::clamp(s.load.paging.page, 1, pages);
    ordering.set_total_orders(total);
    ordering.set_total_pages(pages);
    ordering.set_current_page(s.load.paging.page);
    ordering.set_rows_per_page(static_cast<std::int32_t>(s.load.paging.page_size));
    ordering.set_orders({});
    ordering.set_received_orders({});
    ordering.set_unreadable_orders(0);
}

// `last_page`: the load is of the last page, whichever page that is with this total.
void total_step(std::int32_t total, bool last_page) {
    g_orders.with([&](OrdersList& s) {
        s.load.total = total;
        if (last_page) {
            s.load.paging.page =
                orders_page_count(static_cast<std::uint64_t>(total), s.load.paging.page_size);
        }
    });
}

// Adds the rows that have arrived since the last batch, with one insertion into each list.
void rows_step(AppWindow& w, ArrivingRows& arriving) {
    std::vector<OrderRow> rows;
    {
        std::lock_guard lock(arriving.m);
        rows.swap(arriving.rows);
        arriving.job_posted = false;
    }
    if (rows.empty()) return;
    g_orders.with([&](OrdersList& s) {
        open_page(w, s);
        s.load.rows.insert(s.load.rows.end(), rows.begin(), rows.end());
    });
    auto ordering = w.ordering_state();
    ordering.append_orders(rows);
    const auto received = received_of(rows);
    if (!received.empty()) ordering.append_received_orders(received);
}

/// @brief How the latest load's page ended: whole, or short of some of its rows and why.
struct PageEnd {
    /// The stream broke off before all of the page's rows arrived (`timed_out`: because the
    /// rest did not come in time): the page's end is not where the next page starts.
    bool cut = false;
    bool timed_out = false;
    /// Places of the page taken by orders that could not be read.
    std::size_t unreadable_orders = 0;
    /// Lines of an answer read to its end that were no order's.
    std::size_t stray_lines = 0;
    /// Where the page after it starts.
    PageStart next_start;
};

// What the orders card says of a page that is not whole ("" of a whole one). `rows`: whether
// any of the page's rows arrived.
std::string page_end_text(const PageEnd& end, bool rows) {
    if (end.cut) {
        return translate(end.timed_out ? "orders-page-incomplete-timeout"
                                       : "orders-page-incomplete");
    }
    if (end.unreadable_orders == 0 && end.stray_lines == 0) return "";
    if (!rows) return translate("orders-page-unreadable-all");
    auto counted = [](const char* one, const char* many, std::size_t n) {
        if (n == 1) return translate(one);
        return translate(many, std::vector<std::pair<std::string, std::int64_t>>{
                                   {"count", static_cast<std::int64_t>(n)}});
    };
    std::string text;
    if (end.unreadable_orders > 0) {
        text =
            counted("orders-page-unreadable-one", "orders-page-unreadable", end.unreadable_orders);
    }
    if (end.stray_lines > 0) {
        if (!text.empty()) text += ' ';
        text += counted("orders-page-stray-lines-one", "orders-page-stray-lines", end.stray_lines);
    }
    return text;
}

// The end of the latest load: its rows are the page shown, and the card says what the page
// lacks.
void end_step(AppWindow& w, const PageEnd& end) {
    auto ordering = w.ordering_state();
    g_orders.with([&](OrdersList& s) {
        ordering.set_orders_status_text(page_end_text(end, !s.load.rows.empty()));
        open_page(w, s);
        if (s.load.paging.reversed) {
            std::reverse(s.load.rows.begin(), s.load.rows.end());
            ordering.set_orders(s.load.rows);
            ordering.set_received_orders(received_of(s.load.rows));
        }
        s.paging = s.load.paging;
        s.shown.paging = s.load.paging;
        s.shown.next_start = end.next_start;
        s.shown.incomplete = end.cut;
        s.shown.total_orders = ordering.get_total_orders();
        s.shown.total_pages = ordering.get_total_pages();
        s.shown.rows = s.load.rows;
        s.shown.received = received_of(s.load.rows);
        s.shown.unreadable_orders = static_cast<std::int32_t>(end.unreadable_orders);
        s.shown.filters = s.requested;
    });
    ordering.set_unreadable_orders(static_cast<std::int32_t>(end.unreadable_orders));
    ordering.set_orders_loading(false);
}

// What the orders card says about a load that showed none of its rows.
std::string failure_text(const OrdersLoadError& error) {
    switch (error.kind) {
        case OrdersLoadError::Kind::Timeout:
            return translate("orders-error-timeout");
        case OrdersLoadError::Kind::Status:
            return translate(
                "orders-error-server",
                std::vector<std::pair<std::string, std::int64_t>>{{"status", error.status}});
        case OrdersLoadError::Kind::Stream:
            return translate("orders-error-stream");
        case OrdersLoadError::Kind::Connection:
            break;
    }
    return translate("orders-error-connection");
}

// A load that failed before any of its rows arrived (no answer, an error status, a stream cut
// before its first order) leaves the page that was shown, with its label and paging, and the
// card says that the list could not be updated and why, until a load succeeds. Once rows have
// arrived, a broken stream ends the load early: its rows stay on the requested page, which is
// marked incomplete unless all of its rows were in.
// `end`: how the page ended, had the stream not broken off.
void failed_step(AppWindow& w, Context& ctx, const OrdersLoadError& error, bool page_full,
                 PageEnd end) {
    const bool rows_arrived = g_orders.with([](OrdersList& s) { return !s.load.rows.empty(); });
    if (rows_arrived) {
        end.cut = !page_full;
        end.timed_out = error.kind == OrdersLoadError::Kind::Timeout;
        end_step(w, end);
        ctx.loads->advance();  // the end of this load has been applied
        return;
    }
    ctx.loads->advance();  // the rest of this load is not applied
    auto ordering = w.ordering_state();
    ordering.set_orders_status_text(failure_text(error));
    g_orders.with([&](OrdersList& s) {
        s.paging = s.shown.paging;
        s.requested = s.shown.filters;
        ordering.set_current_page(s.shown.paging.page);
        ordering.set_rows_per_page(static_cast<std::int32_t>(s.shown.paging.page_size));
        ordering.set_total_orders(s.shown.total_orders);
        ordering.set_total_pages(s.shown.total_pages);
        if (s.load.opened) {
            ordering.set_orders(s.shown.rows);
            ordering.set_received_orders(s.shown.received);
            ordering.set_unreadable_orders(s.shown.unreadable_orders);
        }
        s.load = PageLoad{};
    });
    ordering.set_orders_loading(false);
}

void load_orders(const ContextPtr& ctx) {
    auto w = ctx->weak.upgrade();
    if (!w) return;
    auto ordering = w->ordering_state();
    const OrderFilters filters = read_filters(ordering);
    // One or two characters are too few to search for.
    const auto trimmed = trim_unicode_space(filters.order_number);
    if (trimmed.size() == 1 || trimmed.size() == 2) return;
    if (!ctx->state->stock_client) {
        DLOG_ERROR(log::get(kLogTarget), "Failed to fetch orders stream: no server client");
        return;
    }
    OrdersPaging paging;
    std::optional<std::int64_t> provider_id;
    g_orders.with([&](OrdersList& s) {
        // Other filters than the latest load's give another sequence: its cursors do not apply.
        if (filters != s.requested) {
            restart_paging(s.paging);
        }
        s.requested = filters;
        if (!filters.provider.empty() && filters.provider != "Todos") {
            const auto it =
                std::find_if(s.providers.begin(), s.providers.end(),
                             [&](const ProviderDto& p) { return p.name == filters.provider; });
            if (it != s.providers.end()) provider_id = it->id;
        }
        paging = s.paging;
        s.load = PageLoad{};
        s.load.paging = paging;
    });
    ordering.set_orders_loading(true);

    const auto ticket = ctx->loads->start();
    const auto session = ctx->state->session_epoch->ticket();
    const PageStart start =
        paging.position_stack.empty() ? PageStart{} : paging.position_stack.back();
    // The first page read from the far end is the user's last page: it holds only what the
    // pages before it leave.
    const bool last_page_from_far_end = paging.reversed && start.at_list_start();
    const std::int64_t page_size = std::max<std::int64_t>(paging.page_size, 1);
    const WeakWindow<AppWindow> weak = ctx->weak;
    std::weak_ptr<Context> weak_ctx = ctx;
    auto arriving = std::make_shared<ArrivingRows>();
    arriving->limit = page_size;
    arriving->passing = start.passed;
    OrdersLoadSink sink;
    sink.total = [=](std::int64_t counted) {
        // A page holds the places that the label names, of the same total as the label and the
        // page box: at most a page's size, and on the last page what the pages before it leave.
        const std::int32_t total = orders_list_total(counted);
        if (total > 0) {
            const std::int32_t pages =
                orders_page_count(static_cast<std::uint64_t>(total), page_size);
            const std::int32_t page =
                last_page_from_far_end ? pages : std::clamp(paging.page, 1, pages);
            const std::int64_t before = static_cast<std::int64_t>(page - 1) * page_size;
            std::lock_guard lock(arriving->m);
            arriving->limit = std::clamp<std::int64_t>(total - before, 1, page_size);
        }
        post_to_ui_if_current(
            weak,
            [total, last_page_from_far_end](AppWindow&) {
                total_step(total, last_page_from_far_end);
            },
            ticket, session);
    };
    sink.order = [=](OrderDto order) {
        if (!ticket.current()) return;  // superseded: nothing of this load is shown
        OrderRow row = order_row(order);
        bool post = false;
        {
            std::lock_guard lock(arriving->m);
            if (!arriving->take()) return;
            arriving->rows.push_back(std::move(row));
            arriving->last_read = std::move(order.created_at);
            arriving->after_last_read = 0;
            post = !std::exchange(arriving->job_posted, true);
        }
        if (post) {
            post_to_ui_if_current(
                weak, [arriving](AppWindow& w) { rows_step(w, *arriving); }, ticket, session);
        }
    };
    sink.unreadable_order = [=](std::uint64_t) {
        if (!ticket.current()) return;
        std::lock_guard lock(arriving->m);
        if (!arriving->take()) return;
        ++arriving->unreadable_orders;
        ++arriving->after_last_read;
    };
    sink.stray_lines = [=](std::size_t lines) {
        std::lock_guard lock(arriving->m);
        arriving->stray_lines = lines;
    };
    // How the page ends, as far as its places have arrived.
    auto page_end = [=] {
        std::lock_guard lock(arriving->m);
        PageEnd end;
        end.unreadable_orders = arriving->unreadable_orders;
        end.stray_lines = arriving->stray_lines;
        end.next_start = arriving->next_start(start);
        return std::pair{end, arriving->full()};
    };
    sink.failed = [=](const OrdersLoadError& error) {
        const auto [end, page_full] = page_end();
        post_to_ui_if_current(
            weak,
            [weak_ctx, error, page_full, end](AppWindow& w) {
                if (auto c = weak_ctx.lock()) failed_step(w, *c, error, page_full, end);
            },
            ticket, session);
    };
    sink.finished = [=] {
        const PageEnd end = page_end().first;
        post_to_ui_if_current(
            weak,
            [weak_ctx, end](AppWindow& w) {
                if (weak_ctx.lock()) end_step(w, end);
            },
            ticket, session);
    };
    auto state = ctx->state;
    state->runtime->spawn_blocking(
        [state, filters, provider_id, paging, start, sink = std::move(sink)]() mutable {
            auto query =
                orders_query_from_filters(filters, provider_id, paging.page_size + start.passed,
                                          start.after, paging.query_ascending, local_today());
            consume_orders(state, std::move(query), std::move(sink));
        });
}

void load_providers(const ContextPtr& ctx) {
    if (!ctx->weak.upgrade()) return;
    if (!ctx->state->stock_client) {
        DLOG_ERROR(log::get(kLogTarget), "Failed to fetch providers: no server client");
        return;
    }
    const WeakWindow<AppWindow> weak = ctx->weak;
    const auto session = ctx->state->session_epoch->ticket();
    start_providers_load(ctx->state, [weak, session](std::vector<ProviderDto> list) {
        post_to_ui_if_current(
            weak,
            [list = std::move(list)](AppWindow& w) {
                std::vector<std::string> options{"Todos"};
                for (const auto& p : list) options.push_back(p.name);
                g_orders.with([&](OrdersList& s) { s.providers = list; });
                w.ordering_state().set_provider_options(options);
            },
            session);
    });
}

// How a paging move relates to the page shown.
enum class Move {
    /// "<" and ">": one page on from the page shown, through its cursor.
    Step,
    /// "<<", ">>", a page size, a sort: a page named outright, whatever is shown.
    Jump,
};

// The one rule for paging while a page loads. A step goes on from the page shown, and the page
// under way is about to replace it: a step then is ignored (the paging bar draws the arrows
// inactive meanwhile), so that the label, the page box and the rows never part. A jump needs
// nothing of the page shown: it supersedes the load under way, whose results are dropped, as
// other filters do.
[[nodiscard]] bool move_allowed(const OrderingStateFacade& ordering, Move move) {
    return move == Move::Jump || !ordering.get_orders_loading();
}

// Runs `change` on the paging, then reloads; nothing when the window is gone or the move is not
// allowed now. A step starts from the paging of the page shown (a jump that started no load,
// as while the order number is too short, is not walked from).
template <class F>
void page_and_reload(const ContextPtr& ctx, Move move, F change) {
    auto w = ctx->weak.upgrade();
    if (!w) return;
    auto ordering = w->ordering_state();
    if (!move_allowed(ordering, move)) return;
    g_orders.with([&](OrdersList& s) {
        if (move == Move::Step) s.paging = s.shown.paging;
        change(s, ordering);
    });
    ordering.invoke_load_orders();
}

// A move that goes on from the end of the shown page: where the page after it starts becomes
// the page to load. When that page's stream broke off, its end is not the page's end: the page is
// asked for again instead, on the same start and number. Orders of it that could not be read
// are no such end: they took their places, and the next page starts past them.
bool continue_from_shown_page(OrdersList& s) {
    if (s.shown.incomplete) return false;
    s.paging.position_stack.push_back(s.shown.next_start);
    return true;
}

void install(const ContextPtr& ctx, AppWindow& window) {
    auto ordering = window.ordering_state();
    ordering.on_load_orders([ctx] { load_orders(ctx); });
    ordering.on_load_providers([ctx] { load_providers(ctx); });
    ordering.on_next_page([ctx] {
        page_and_reload(ctx, Move::Step, [&](OrdersList& s, OrderingStateFacade&) {
            OrdersPaging& p = s.paging;
            if (p.query_ascending == p.sort_ascending) {
                if (!continue_from_shown_page(s)) return;
            } else if (p.position_stack.size() > 1) {
                p.position_stack.pop_back();
            }
            ++p.page;
        });
    });
    ordering.on_previous_page([ctx] {
        page_and_reload(ctx, Move::Step, [&](OrdersList& s, OrderingStateFacade&) {
            OrdersPaging& p = s.paging;
            if (p.query_ascending == p.sort_ascending) {
                if (p.position_stack.size() > 1) p.position_stack.pop_back();
            } else if (!continue_from_shown_page(s)) {
                return;
            }
            p.page = std::max(p.page - 1, 1);
        });
    });
    ordering.on_go_to_page([ctx](std::int32_t page) {
        page_and_reload(ctx, Move::Jump, [&](OrdersList& s, OrderingStateFacade& o) {
            OrdersPaging& p = s.paging;
            const std::int32_t last = o.get_total_pages();
            if (page <= 1) {
                restart_paging(p);
            } else if (page >= last) {
                p.position_stack = {PageStart{}};
                p.query_ascending = !p.sort_ascending;
                p.reversed = true;
                p.page = last;
            }
        });
    });
    ordering.on_set_rows_per_page([ctx](std::int32_t rows) {
        page_and_reload(ctx, Move::Jump, [&](OrdersList& s, OrderingStateFacade&) {
            OrdersPaging& p = s.paging;
            p.page_size = rows;
            restart_paging(p);
        });
    });
    // The server sorts by creation time only: the column is not sent, only the direction.
    ordering.on_sort_orders([ctx](const std::string&, bool ascending) {
        page_and_reload(ctx, Move::Jump, [&](OrdersList& s, OrderingStateFacade&) {
            OrdersPaging& p = s.paging;
            p.sort_ascending = ascending;
            restart_paging(p);
        });
    });
}

// Starts the list afresh in `sort_ascending`: paging from the first page, no cursor, no rows of
// an earlier load, no word about an earlier failure.
void reset_list(Context& ctx, OrderingStateFacade ordering, bool sort_ascending) {
    ctx.loads->advance();
    ordering.set_orders_status_text("");
    ordering.set_unreadable_orders(0);
    g_orders.with([&](OrdersList& s) {
        s.paging = OrdersPaging{};
        s.paging.page_size = ordering.get_rows_per_page();
        s.paging.sort_ascending = sort_ascending;
        restart_paging(s.paging);
        s.shown = ShownPage{};
        s.shown.paging = s.paging;
        s.requested = OrderFilters{};
        s.load = PageLoad{};
    });
    ordering.set_orders_loading(false);
}

}  // namespace

void install_orders_list_handlers(AppWindow& window, const std::shared_ptr<AppState>& state) {
    auto ctx = std::make_shared<Context>();
    ctx->weak = WeakWindow<AppWindow>(window.shared_from_this());
    ctx->state = state;
    auto ordering = window.ordering_state();
    reset_list(*ctx, ordering, ordering.get_orders_sort_ascending());
    g_orders.with([&](OrdersList& s) {
        s.shown.rows = ordering.get_orders();
        s.shown.received = ordering.get_received_orders();
        s.providers.clear();
    });
    // A new session starts from the first page: the previous user's cursors and rows are gone.
    // The sort direction stays, as the arrow that shows it does.
    std::weak_ptr<Context> weak_ctx = ctx;
    const WeakWindow<AppWindow> weak = ctx->weak;
    ctx->session_link = state->session_user->subscribe([weak, weak_ctx] {
        post_to_ui(weak, [weak_ctx](AppWindow& w) {
            if (auto c = weak_ctx.lock()) {
                const bool ascending =
                    g_orders.with([](const OrdersList& s) { return s.paging.sort_ascending; });
                reset_list(*c, w.ordering_state(), ascending);
            }
        });
    });
    install(ctx, window);
}

}  // namespace dosario::gui::handlers
