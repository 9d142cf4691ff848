#include "gui/handlers/orders_list.hpp"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

#include "gui/api/orders_stream.hpp"
#include "gui/api/page_read.hpp"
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

/// @brief What the list shows after its last completed load; a failed load goes back to it.
/// The page number, the page size and the totals on screen are this page's until the rows of
/// another page arrive: the label, the page box and the rows always tell of the same page.
struct ShownPage {
    OrdersWalk walk;
    /// A load showed the page; until one does, the list holds what it held before (the sample
    /// orders, or nothing) and ">" reads the walk's page.
    bool loaded = false;
    /// What the moves from the page need: where the page after it starts, or that it is to be
    /// asked for again.
    WalkStep step;
    std::int32_t total_orders = 0;
    std::int32_t total_pages = 1;
    std::int32_t places_before = 0;  ///< places of the list before the page's first
    std::vector<OrderRow> rows;
    std::vector<OrderRow> received;
    std::int32_t unreadable_orders = 0;  ///< places of the page whose orders could not be read
    std::int32_t places_missing = 0;     ///< places between its rows that could not be reached
    OrderFilters filters;
};

/// @brief The latest load as its results arrive.
struct PageLoad {
    OrdersWalk walk;         ///< what the load asked for, numbered by its total
    std::int32_t total = 0;  ///< the list's total, as the walk counts it
    /// Places of the list before the page's first, as far as the load can tell before its end.
    std::int32_t places_before = 0;
    /// Places of the list up to the page's last, as far as the load can tell before its end: a
    /// page read from the far end fills from there back.
    std::int32_t places_end = 0;
    bool opened = false;  ///< the list has been emptied for this load's rows
    std::vector<OrderRow> rows;
};

/// @brief The rows of a page on their way to the UI thread, in batches: the first row that
/// finds no job waiting posts one, and that job takes every row waiting by the time it runs, so
/// the rows reach the list in stream order, as fast as the UI thread takes them. Which line takes
/// which place is PageRead's rule, on the load's thread.
struct PageFill {
    std::mutex m;
    std::vector<OrderRow> rows;  ///< rows waiting for the UI thread
    bool job_posted = false;
};

/// @brief The orders list's view model on the UI thread.
struct OrdersList {
    /// The walk of the next load: the latest load's, with the changes of the paging handlers
    /// since.
    OrdersWalk walk;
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

// Empties the list for the latest load's rows, with the page number, page size, total, page
// count and first place of that load: from here on what the paging bar says is about the rows
// arriving.
void open_page(AppWindow& w, OrdersList& s) {
    if (s.load.opened) return;
    s.load.opened = true;
    s.load.rows.clear();
    auto ordering = w.ordering_state();
    const std::int32_t total = s.load.total;
    ordering.set_total_orders(total);
    ordering.set_total_pages(s.load.walk.page_count(total));
    ordering.set_current_page(s.load.walk.page);
    ordering.set_rows_per_page(static_cast<std::int32_t>(s.load.walk.page_size));
    ordering.set_places_before(s.load.places_before);
    ordering.set_orders({});
    ordering.set_received_orders({});
    ordering.set_unreadable_orders(0);
    ordering.set_places_missing(0);
}

// The list's total as the first answer gave it, the walk numbered by it, and where the page
// starts as far as the load can tell before its end.
void total_step(std::int32_t total, OrdersWalk walk, std::int32_t places_before,
                std::int32_t places_end) {
    g_orders.with([&](OrdersList& s) {
        s.load.total = total;
        s.load.walk = std::move(walk);
        s.load.places_before = places_before;
        s.load.places_end = places_end;
    });
}

// Adds the rows that have arrived since the last batch, with one insertion into each list.
void rows_step(AppWindow& w, PageFill& fill) {
    std::vector<OrderRow> rows;
    {
        std::lock_guard lock(fill.m);
        rows.swap(fill.rows);
        fill.job_posted = false;
    }
    if (rows.empty()) return;
    g_orders.with([&](OrdersList& s) { open_page(w, s); });
    auto ordering = w.ordering_state();
    ordering.append_orders(rows);
    const auto received = received_of(rows);
    if (!received.empty()) ordering.append_received_orders(received);
    // The batch is kept for the page's end, moved rather than copied.
    std::optional<std::int32_t> before;
    g_orders.with([&](OrdersList& s) {
        s.load.rows.insert(s.load.rows.end(), std::make_move_iterator(rows.begin()),
                           std::make_move_iterator(rows.end()));
        // Read from the far end, the rows so far are the page's last places: the label names
        // those.
        if (s.load.walk.from_far_end) {
            before = std::max(s.load.places_before,
                              s.load.places_end - static_cast<std::int32_t>(s.load.rows.size()));
        }
    });
    if (before) ordering.set_places_before(*before);
}

/// @brief How the latest load's page ended, with its rows in the user's order when they came
/// in another.
struct PageShown {
    PageEnd end;
    std::vector<OrderRow> rows;
    OrdersWalk walk;
};

// What the orders card says of a page that is not whole ("" of a whole one).
std::string page_end_text(const PageEnd& end) {
    if (end.cut) {
        if (!end.error && end.finish_unreadable) return translate("orders-page-unreadable-again");
        if (end.error && end.error->kind == OrdersLoadError::Kind::Timeout) {
            return translate("orders-page-incomplete-timeout");
        }
        if (end.error && end.error->kind == OrdersLoadError::Kind::Status) {
            return translate(
                "orders-page-incomplete-server",
                std::vector<std::pair<std::string, std::int64_t>>{{"status", end.error->status}});
        }
        return translate("orders-page-incomplete");
    }
    if (end.read_nothing()) return translate("orders-page-unreadable-all");
    auto counted = [](const char* one, const char* many, std::int64_t n) {
        if (n == 1) return translate(one);
        return translate(many, std::vector<std::pair<std::string, std::int64_t>>{{"count", n}});
    };
    auto add = [](std::string& text, const std::string& sentence) {
        if (!text.empty()) text += ' ';
        text += sentence;
    };
    std::string text;
    // A list that changed while it was walked accounts for a page shorter or longer than its
    // count says: that is told, not a fault of the server's.
    const bool short_of_orders = end.short_of_orders && !end.list_changed;
    if (end.unreadable_orders > 0) {
        text =
            counted("orders-page-unreadable-one", "orders-page-unreadable", end.unreadable_orders);
    }
    // Places the page names that no request reached are counted, whatever the cause.
    if (end.missing > 0) {
        add(text,
            text.empty()
                ? counted("orders-page-missing-one", "orders-page-missing", end.missing)
                : counted("orders-page-missing-too-one", "orders-page-missing-too", end.missing));
    }
    // Places the page lacks besides those: a short page is always told.
    if (short_of_orders) {
        add(text,
            text.empty() ? translate("orders-page-short") : translate("orders-page-short-too"));
    }
    if (end.list_changed) add(text, translate("orders-list-changed"));
    if (end.past_total) add(text, translate("orders-page-past-total"));
    if (end.stale_cursor) add(text, translate("orders-page-stale-cursor"));
    if (end.total_unknown) add(text, translate("orders-total-unknown"));
    if (end.stray_lines > 0) {
        add(text, counted("orders-page-stray-lines-one", "orders-page-stray-lines",
                          static_cast<std::int64_t>(end.stray_lines)));
    }
    return text;
}

// The end of the latest load: its rows are the page shown, and the card says what the page
// lacks.
void end_step(AppWindow& w, PageShown& page) {
    const PageEnd& end = page.end;
    auto ordering = w.ordering_state();
    ordering.set_orders_status_text(page_end_text(end));
    const auto places_before = static_cast<std::int32_t>(end.places_before);
    const bool ask_again = end.step.ask_again;
    g_orders.with([&](OrdersList& s) {
        s.load.walk = page.walk;
        if (end.total) s.load.total = *end.total;
        open_page(w, s);
        ordering.set_total_orders(s.load.total);
        ordering.set_total_pages(page.walk.page_count(s.load.total));
        ordering.set_current_page(page.walk.page);
        // The load's rows become the page shown: they are not needed as the load's any more.
        s.shown.rows = end.reordered ? std::move(page.rows) : std::move(s.load.rows);
        s.load.rows.clear();
        s.shown.received = received_of(s.shown.rows);
        if (end.reordered) {
            ordering.set_orders(s.shown.rows);
            ordering.set_received_orders(s.shown.received);
        }
        s.walk = page.walk;
        s.shown.walk = page.walk;
        s.shown.loaded = true;
        s.shown.step = std::move(page.end.step);  // the page's orders, not copied
        s.shown.total_orders = ordering.get_total_orders();
        s.shown.total_pages = ordering.get_total_pages();
        s.shown.places_before = places_before;
        s.shown.unreadable_orders = static_cast<std::int32_t>(end.unreadable_orders);
        s.shown.places_missing = static_cast<std::int32_t>(end.missing);
        s.shown.filters = s.requested;
    });
    ordering.set_page_to_reload(ask_again);
    ordering.set_total_known(!end.total_unknown);
    ordering.set_places_before(places_before);
    ordering.set_unreadable_orders(static_cast<std::int32_t>(end.unreadable_orders));
    ordering.set_places_missing(static_cast<std::int32_t>(end.missing));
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
        case OrdersLoadError::Kind::Order:
            return translate("orders-error-order");
        case OrdersLoadError::Kind::Connection:
            break;
    }
    return translate("orders-error-connection");
}

// Puts the page shown back, with its label and paging, in place of a load that showed none of
// its own rows, and says why on the card. ">" reads the page shown again where its own step
// says so: one that broke off, or none shown yet.
void keep_shown_page(AppWindow& w, const std::string& why) {
    auto ordering = w.ordering_state();
    ordering.set_orders_status_text(why);
    g_orders.with([&](OrdersList& s) {
        ordering.set_page_to_reload(s.shown.step.ask_again);
        s.walk = s.shown.walk;
        s.requested = s.shown.filters;
        ordering.set_current_page(s.shown.walk.page);
        ordering.set_rows_per_page(static_cast<std::int32_t>(s.shown.walk.page_size));
        ordering.set_total_orders(s.shown.total_orders);
        ordering.set_total_pages(s.shown.total_pages);
        ordering.set_places_before(s.shown.places_before);
        if (s.load.opened) {
            ordering.set_orders(s.shown.rows);
            ordering.set_received_orders(s.shown.received);
            ordering.set_unreadable_orders(s.shown.unreadable_orders);
            ordering.set_places_missing(s.shown.places_missing);
        }
        s.load = PageLoad{};
    });
    ordering.set_orders_loading(false);
}

// A load that failed before its page took any place (no answer, an error status, a stream cut
// before its first order) leaves the page that was shown, with its label and paging, and the
// card says that the list could not be updated and why, until a load succeeds; where ">" reads
// that page again, it says so too.
void failed_step(AppWindow& w, const OrdersLoadError& error) {
    std::string why = failure_text(error);
    const bool again = g_orders.with([](const OrdersList& s) { return s.shown.step.ask_again; });
    if (again) why += " " + translate("orders-load-again");
    keep_shown_page(w, why);
}

// ">" found no order after the page shown, though its count left some: where the count went
// down they have left the list, else the server counted orders it does not send. The page shown
// stays, as the last one, and the card says which.
void nothing_left_step(AppWindow& w, bool count_dropped) {
    g_orders.with([&](OrdersList& s) {
        s.shown.walk.last_page = s.shown.walk.page;
        s.shown.total_pages = s.shown.walk.page;
    });
    keep_shown_page(w, translate(count_dropped ? "orders-none-left" : "orders-none-after"));
    w.ordering_state().set_page_to_reload(false);
}

/// @brief What one page load asks for, taken on the UI thread when it starts.
struct PageRequest {
    OrderFilters filters;
    std::optional<std::int64_t> provider_id;
    OrdersWalk walk;
    std::int32_t shown_total = 0;  ///< the total of the page shown
    bool page_shown = false;       ///< a load has shown that page
    RequestTicket ticket;
    RequestTicket session;
    WeakWindow<AppWindow> weak;
};

std::vector<OrderRow> rows_of(const std::vector<OrderDto>& orders) {
    std::vector<OrderRow> rows;
    rows.reserve(orders.size());
    for (const auto& o : orders) rows.push_back(order_row(o));
    return rows;
}

// Loads one page on the load's thread: PageRead says which requests it takes and which of their
// lines take its places; this sends them, hands the rows to the UI thread as they come and
// reports how the page ended.
void load_page(const std::shared_ptr<AppState>& state, const PageRequest& request) {
    const auto& weak = request.weak;
    const auto& ticket = request.ticket;
    const auto& session = request.session;
    auto fill = std::make_shared<PageFill>();
    // Hands rows to the UI thread, in the batch under way or in a new one: `add` moves them into
    // the batch.
    auto hand_over = [&](auto add) {
        bool post = false;
        {
            std::lock_guard lock(fill->m);
            add(fill->rows);
            post = !std::exchange(fill->job_posted, true);
        }
        if (post) {
            post_to_ui_if_current(
                weak, [fill](AppWindow& w) { rows_step(w, *fill); }, ticket, session);
        }
    };
    auto show = [&](std::vector<OrderRow> rows) {
        if (rows.empty()) return;
        hand_over([&](std::vector<OrderRow>& batch) {
            batch.insert(batch.end(), std::make_move_iterator(rows.begin()),
                         std::make_move_iterator(rows.end()));
        });
    };
    // One row, as most orders come: no batch of its own to make.
    auto show_one = [&](OrderRow row) {
        hand_over([&](std::vector<OrderRow>& batch) { batch.push_back(std::move(row)); });
    };

    PageRead read(request.walk, request.shown_total);
    for (bool follow_up = false;; follow_up = true) {
        const auto asked = read.next_request();
        if (!asked) break;
        if (follow_up && !ticket.current()) return;  // superseded: nothing more of it is shown
        OrdersLoadSink sink;
        sink.total = [&](std::int64_t counted) {
            const bool first = !read.list_total();
            read.total(counted);
            if (!first) return;
            post_to_ui_if_current(
                weak,
                [t = *read.list_total(), walk = read.walk(),
                 before = static_cast<std::int32_t>(read.expected_places_before()),
                 end = static_cast<std::int32_t>(read.expected_places_before() +
                                                 read.expected_places())](AppWindow&) mutable {
                    total_step(t, std::move(walk), before, end);
                },
                ticket, session);
        };
        sink.order = [&](OrderDto order) {
            if (!ticket.current()) return;
            if (auto shown = read.order(std::move(order))) show_one(order_row(*shown));
        };
        sink.unreadable_order = [&](std::uint64_t line) { read.unread(line); };
        sink.stray_lines = [&](std::size_t lines) { read.stray_lines(lines); };
        sink.failed = [&](const OrdersLoadError& e) { read.failed(e); };
        auto query = orders_query_from_filters(request.filters, request.provider_id, asked->limit,
                                               asked->cursor, asked->ascending, local_today());
        consume_orders(state, std::move(query), std::move(sink));
        show(rows_of(read.end_answer()));
    }

    const PageEnd& end = read.end();
    if (end.error && end.error->kind == OrdersLoadError::Kind::Order) {
        DLOG_ERROR(log::get(kLogTarget), "Failed to show orders page: {}", end.error->message);
    }
    if (end.keeps_page_shown(request.page_shown)) {
        if (!end.error) {
            post_to_ui_if_current(
                weak,
                [](AppWindow& w) { keep_shown_page(w, translate("orders-page-unreadable-again")); },
                ticket, session);
            return;
        }
        post_to_ui_if_current(
            weak, [e = *end.error](AppWindow& w) { failed_step(w, e); }, ticket, session);
        return;
    }
    if (end.nothing_left) {
        post_to_ui_if_current(
            weak, [dropped = end.count_dropped](AppWindow& w) { nothing_left_step(w, dropped); },
            ticket, session);
        return;
    }
    PageShown page{end, {}, read.walk()};
    if (end.reordered) page.rows = rows_of(end.rows);
    page.end.rows.clear();
    post_to_ui_if_current(
        weak, [page = std::move(page)](AppWindow& w) mutable { end_step(w, page); }, ticket,
        session);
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
    PageRequest request;
    request.filters = filters;
    g_orders.with([&](OrdersList& s) {
        // Other filters than the latest load's give another sequence: its cursors do not apply.
        if (filters != s.requested) s.walk.restart();
        s.requested = filters;
        if (!filters.provider.empty() && filters.provider != "Todos") {
            const auto it =
                std::find_if(s.providers.begin(), s.providers.end(),
                             [&](const ProviderDto& p) { return p.name == filters.provider; });
            if (it != s.providers.end()) request.provider_id = it->id;
        }
        request.walk = s.walk;
        request.shown_total = s.shown.total_orders;
        request.page_shown = s.shown.loaded;
        s.load = PageLoad{};
        s.load.walk = s.walk;
    });
    ordering.set_orders_loading(true);
    request.ticket = ctx->loads->start();
    request.session = ctx->state->session_epoch->ticket();
    request.weak = ctx->weak;
    auto state = ctx->state;
    state->runtime->spawn_blocking(
        [state, request = std::move(request)] { load_page(state, request); });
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
    /// "<<" and ">>": the first or the last page, named outright, whatever is shown.
    End,
    /// A page size, a sort: a page named outright, whatever is shown.
    Jump,
};

// The one rule for paging while a page loads; the paging bar draws its four buttons inactive
// meanwhile. A step goes on from the page shown, and the page under way is about to replace it:
// a step then is ignored, so that the label, the page box and the rows never part. "<<" and ">>"
// wait for it too, so that a second quick press never asks for the same page again. A jump needs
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
        if (move == Move::Step) s.walk = s.shown.walk;
        change(s.walk, s.shown.step, ordering);
    });
    ordering.invoke_load_orders();
}

void install(const ContextPtr& ctx, AppWindow& window) {
    auto ordering = window.ordering_state();
    ordering.on_load_orders([ctx] { load_orders(ctx); });
    ordering.on_load_providers([ctx] { load_providers(ctx); });
    ordering.on_next_page([ctx] {
        page_and_reload(ctx, Move::Step,
                        [](OrdersWalk& walk, const WalkStep& shown, OrderingStateFacade&) {
                            walk.next(shown);
                        });
    });
    ordering.on_previous_page([ctx] {
        page_and_reload(ctx, Move::Step,
                        [](OrdersWalk& walk, const WalkStep& shown, OrderingStateFacade&) {
                            walk.previous(shown);
                        });
    });
    ordering.on_go_to_page([ctx](std::int32_t page) {
        page_and_reload(ctx, Move::End,
                        [page](OrdersWalk& walk, const WalkStep&, OrderingStateFacade& o) {
                            const std::int32_t last = o.get_total_pages();
                            if (page <= 1) {
                                walk.restart();
                            } else if (page >= last) {
                                walk.to_last(last);
                            }
                        });
    });
    ordering.on_set_rows_per_page([ctx](std::int32_t rows) {
        page_and_reload(ctx, Move::Jump,
                        [rows](OrdersWalk& walk, const WalkStep&, OrderingStateFacade&) {
                            walk.page_size = rows;
                            walk.restart();
                        });
    });
    // The server sorts by creation time only: the column is not sent, only the direction.
    ordering.on_sort_orders([ctx](const std::string&, bool ascending) {
        page_and_reload(ctx, Move::Jump,
                        [ascending](OrdersWalk& walk, const WalkStep&, OrderingStateFacade&) {
                            walk.sort_ascending = ascending;
                            walk.restart();
                        });
    });
}

// Starts the list afresh in `sort_ascending`: paging from the first page, no cursor, no rows of
// an earlier load, no word about an earlier failure.
void reset_list(Context& ctx, OrderingStateFacade ordering, bool sort_ascending) {
    ctx.loads->advance();
    ordering.set_orders_status_text("");
    ordering.set_unreadable_orders(0);
    ordering.set_places_missing(0);
    ordering.set_places_before(0);
    ordering.set_page_to_reload(false);
    ordering.set_total_known(true);
    g_orders.with([&](OrdersList& s) {
        s.walk = OrdersWalk{};
        s.walk.page_size = ordering.get_rows_per_page();
        s.walk.sort_ascending = sort_ascending;
        s.shown = ShownPage{};
        s.shown.walk = s.walk;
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
                    g_orders.with([](const OrdersList& s) { return s.walk.sort_ascending; });
                reset_list(*c, w.ordering_state(), ascending);
            }
        });
    });
    install(ctx, window);
}

}  // namespace dosario::gui::handlers
