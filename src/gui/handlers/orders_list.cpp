#include "gui/handlers/orders_list.hpp"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

#include "gui/api/order_places.hpp"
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

/// @brief Where a page starts in the walk (the last entry of the page history).
using PageStart = WalkPoint;

/// @brief The cursor paging of the orders list.
struct OrdersPaging {
    std::int64_t page_size = 25;
    /// The last entry is where the page to load starts: the page history of the walk.
    std::vector<PageStart> position_stack{PageStart{}};
    bool query_ascending = false;  ///< the direction asked of the server
    bool sort_ascending = false;   ///< the direction the user chose
    bool reversed = false;         ///< the query runs against the user's direction
    /// The number of the page that the last entry loads; the load's total holds it to the
    /// page count.
    std::int32_t page = 1;
    /// Pages that the walk has found, whatever the total says: one past a page whose answer held
    /// more orders than the page had places for.
    std::int32_t pages_found = 0;
};

/// @brief What the list shows after its last completed load; a failed load goes back to it.
/// The page number, the page size and the totals on screen are this page's until the rows of
/// another page arrive: the label, the page box and the rows always tell of the same page.
struct ShownPage {
    OrdersPaging paging;
    /// Where the page after it starts: past the page's last place.
    PageStart next_start;
    /// Moving on from the page's end would skip orders or name its stretch again: its stream
    /// broke off before all its rows arrived, or it showed no place at all. Such a move asks for
    /// the page again.
    bool ask_again = false;
    std::int32_t total_orders = 0;
    std::int32_t total_pages = 1;
    std::int32_t places_before = 0;  ///< places of the list before the page's first
    std::vector<OrderRow> rows;
    std::vector<OrderRow> received;
    std::int32_t unreadable_orders = 0;  ///< places of the page whose orders could not be read
    OrderFilters filters;
};

/// @brief The latest load as its results arrive.
struct PageLoad {
    OrdersPaging paging;     ///< what the load asked for
    std::int32_t total = 0;  ///< the list's total (orders_list_total)
    /// Places of the list before the page's first, as far as the load can tell before its end.
    std::int32_t places_before = 0;
    bool opened = false;  ///< the list has been emptied for this load's rows
    std::vector<OrderRow> rows;
};

/// @brief The rows of a page on their way to the UI thread, in batches: the first row that
/// finds no job waiting posts one, and that job takes every row waiting by the time it runs, so
/// the rows reach the list in stream order, as fast as the UI thread takes them. Which line takes
/// which place is OrderPlaces' rule, on the load's thread.
struct PageFill {
    std::mutex m;
    std::vector<OrderRow> rows;  ///< rows waiting for the UI thread
    bool job_posted = false;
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
    p.pages_found = 0;
}

// Places of the list before a page, and so where the label starts. A page of the walk in the
// user's direction follows the `passed` places its walk passed before it. A page read from the
// far end ends where those places begin, and holds `places`.
std::int64_t places_before(const OrdersPaging& p, std::int64_t total, std::int64_t passed,
                           std::int64_t places) {
    if (!p.reversed) return passed;
    return std::max<std::int64_t>(0, total - passed - places);
}

// The page count of `total` that the walk goes by: at least the pages it has found.
std::int32_t walk_pages(const OrdersPaging& p, std::int32_t total) {
    return std::max(orders_page_count(static_cast<std::uint64_t>(total), p.page_size),
                    p.pages_found);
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
    const std::int32_t pages = walk_pages(s.load.paging, total);
    s.load.paging.page = std::clamp(s.load.paging.page, 1, pages);
    ordering.set_total_orders(total);
    ordering.set_total_pages(pages);
    ordering.set_current_page(s.load.paging.page);
    ordering.set_rows_per_page(static_cast<std::int32_t>(s.load.paging.page_size));
    ordering.set_places_before(s.load.places_before);
    ordering.set_orders({});
    ordering.set_received_orders({});
    ordering.set_unreadable_orders(0);
}

// `last_page`: the load is of the last page, whichever page that is with this total.
// `places_before`: where the page starts, as far as the load can tell before its end.
void total_step(std::int32_t total, bool last_page, std::int32_t places_before) {
    g_orders.with([&](OrdersList& s) {
        s.load.total = total;
        s.load.places_before = places_before;
        if (last_page) s.load.paging.page = walk_pages(s.load.paging, total);
    });
}

// The walk could not go on past orders that it counted as not read, and the page is read from
// the list's other end instead, under its own number: the walk from that end starts afresh,
// with `history` for its steps back.
void turn_step(std::vector<PageStart> history, std::int32_t places_before) {
    g_orders.with([&](OrdersList& s) {
        OrdersPaging& p = s.load.paging;
        p.query_ascending = !p.query_ascending;
        p.reversed = !p.reversed;
        p.position_stack = std::move(history);
        p.pages_found = 0;
        s.load.places_before = places_before;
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
    /// An answer broke off before all of the page's places were taken (`timed_out`: because the
    /// rest did not come in time; `status`: an answer refused with it): the page's end is not
    /// where the next page starts.
    bool cut = false;
    bool timed_out = false;
    int status = 0;
    /// The server sent fewer orders than the page has places, by the total: none was cut off.
    bool short_of_orders = false;
    std::int64_t places = 0;  ///< places the page shows: its rows and its orders not read
    std::int32_t places_before = 0;
    /// Places of the page taken by orders that could not be read.
    std::size_t unreadable_orders = 0;
    /// Lines of the answers that were no order's.
    std::size_t stray_lines = 0;
    /// More orders came than the page had places for: a page follows it.
    bool overflowed = false;
    /// The answers held lines, none of them an order's (a sign-in page answered with 200): they
    /// tell nothing of the list, not even its total.
    [[nodiscard]] bool read_nothing() const { return !cut && places == 0 && stray_lines > 0; }
    /// Where the page after it starts.
    PageStart next_start;
};

// What the orders card says of a page that is not whole ("" of a whole one).
std::string page_end_text(const PageEnd& end) {
    if (end.cut) {
        if (end.timed_out) return translate("orders-page-incomplete-timeout");
        if (end.status != 0) {
            return translate(
                "orders-page-incomplete-server",
                std::vector<std::pair<std::string, std::int64_t>>{{"status", end.status}});
        }
        return translate("orders-page-incomplete");
    }
    if (end.read_nothing()) return translate("orders-page-unreadable-all");
    auto counted = [](const char* one, const char* many, std::size_t n) {
        if (n == 1) return translate(one);
        return translate(many, std::vector<std::pair<std::string, std::int64_t>>{
                                   {"count", static_cast<std::int64_t>(n)}});
    };
    std::string text;
    if (end.unreadable_orders > 0) {
        text =
            counted("orders-page-unreadable-one", "orders-page-unreadable", end.unreadable_orders);
        // Places the page lacks besides those: a short page is always told.
        if (end.short_of_orders) text += ' ' + translate("orders-page-short-too");
    } else if (end.short_of_orders) {
        text = translate("orders-page-short");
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
    ordering.set_orders_status_text(page_end_text(end));
    g_orders.with([&](OrdersList& s) {
        OrdersPaging& p = s.load.paging;
        // Orders past the page's places come on the next page, which the walk has found.
        if (end.overflowed && !p.reversed) p.pages_found = std::max(p.pages_found, p.page + 1);
        if (end.read_nothing() && !s.load.opened) s.load.total = s.shown.total_orders;
        open_page(w, s);
        ordering.set_total_pages(walk_pages(p, s.load.total));
        if (p.reversed) {
            std::reverse(s.load.rows.begin(), s.load.rows.end());
            ordering.set_orders(s.load.rows);
            ordering.set_received_orders(received_of(s.load.rows));
        }
        s.paging = p;
        s.shown.paging = p;
        s.shown.next_start = end.next_start;
        s.shown.ask_again = end.cut || end.places == 0;
        s.shown.total_orders = ordering.get_total_orders();
        s.shown.total_pages = ordering.get_total_pages();
        s.shown.places_before = end.places_before;
        s.shown.rows = s.load.rows;
        s.shown.received = received_of(s.load.rows);
        s.shown.unreadable_orders = static_cast<std::int32_t>(end.unreadable_orders);
        s.shown.filters = s.requested;
    });
    ordering.set_places_before(end.places_before);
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

// A load that failed before its page took any place (no answer, an error status, a stream cut
// before its first order) leaves the page that was shown, with its label and paging, and the
// card says that the list could not be updated and why, until a load succeeds.
void failed_step(AppWindow& w, const OrdersLoadError& error) {
    auto ordering = w.ordering_state();
    ordering.set_orders_status_text(failure_text(error));
    g_orders.with([&](OrdersList& s) {
        s.paging = s.shown.paging;
        s.requested = s.shown.filters;
        ordering.set_current_page(s.shown.paging.page);
        ordering.set_rows_per_page(static_cast<std::int32_t>(s.shown.paging.page_size));
        ordering.set_total_orders(s.shown.total_orders);
        ordering.set_total_pages(s.shown.total_pages);
        ordering.set_places_before(s.shown.places_before);
        if (s.load.opened) {
            ordering.set_orders(s.shown.rows);
            ordering.set_received_orders(s.shown.received);
            ordering.set_unreadable_orders(s.shown.unreadable_orders);
        }
        s.load = PageLoad{};
    });
    ordering.set_orders_loading(false);
}

/// @brief What one page load asks for, taken on the UI thread when it starts.
struct PageRequest {
    OrderFilters filters;
    std::optional<std::int64_t> provider_id;
    OrdersPaging paging;
    RequestTicket ticket;
    RequestTicket session;
    WeakWindow<AppWindow> weak;
};

// The places of the page that starts at `start` in `paging`, with `total` orders: a page's size,
// and for the user's last page read from the far end what the pages before it leave.
std::int64_t page_holds(const OrdersPaging& paging, const PageStart& start, std::int32_t total) {
    const std::int64_t size = std::max<std::int64_t>(paging.page_size, 1);
    if (!paging.reversed || !start.at_list_start() || total <= 0) return size;
    const std::int32_t pages = orders_page_count(static_cast<std::uint64_t>(total), size);
    return std::clamp<std::int64_t>(total - static_cast<std::int64_t>(pages - 1) * size, 1, size);
}

// The places a page that holds `holds` can fill when `passed` of the `total` lie before it.
std::int64_t page_expects(std::int64_t holds, std::int64_t total, std::int64_t passed) {
    return std::min<std::int64_t>(holds, std::max<std::int64_t>(0, total - passed));
}

// Where the user's page `page` starts when read from one end of the list: from the list's start
// in the user's direction, past the pages before it; from the far end, past the pages after it.
PageStart named_page_start(const OrdersPaging& paging, std::int32_t page, std::int32_t total) {
    const std::int64_t size = std::max<std::int64_t>(paging.page_size, 1);
    PageStart start;
    if (!paging.reversed) {
        start.skip = static_cast<std::int64_t>(std::max(page, 1) - 1) * size;
    } else {
        start.skip = std::max<std::int64_t>(0, total - static_cast<std::int64_t>(page) * size);
    }
    return start;
}

// One step back in a walk's page history: to the start of the page before the last. A page
// named by its number gives the page one nearer the walk's end of the list.
void step_back(OrdersPaging& p) {
    PageStart& last = p.position_stack.back();
    if (!last.after && last.places == 0 && last.skip > 0) {
        last.skip = std::max<std::int64_t>(0, last.skip - std::max<std::int64_t>(p.page_size, 1));
        if (last.skip > 0 || p.position_stack.size() == 1) return;
    }
    if (p.position_stack.size() > 1) p.position_stack.pop_back();
}

// Loads one page on the load's thread, with as many requests as it takes, each asking for a
// page's size from the cursor: the first; then, while the page has places left and the total
// says that orders are left, the next from the cursor, as long as each answer moves it. An
// answer that brings nothing but lines not read that the walk has counted stands before orders
// the cursor cannot reach: the page is read from the list's other end instead.
void load_page(const std::shared_ptr<AppState>& state, const PageRequest& request) {
    const std::int64_t page_size = std::max<std::int64_t>(request.paging.page_size, 1);
    OrdersPaging paging = request.paging;
    const PageStart first_start =
        paging.position_stack.empty() ? PageStart{} : paging.position_stack.back();
    // The first page read from the far end is the user's last page: it holds only what the
    // pages before it leave.
    const bool last_page_from_far_end = paging.reversed && first_start.at_list_start();
    const auto& weak = request.weak;
    const auto& ticket = request.ticket;
    const auto& session = request.session;
    auto fill = std::make_shared<PageFill>();
    auto place = std::make_unique<OrderPlaces>(first_start, page_size);
    // Hands rows to the UI thread, in the batch under way or in a new one.
    auto show = [&](std::vector<OrderRow> rows) {
        if (rows.empty()) return;
        bool post = false;
        {
            std::lock_guard lock(fill->m);
            fill->rows.insert(fill->rows.end(), std::make_move_iterator(rows.begin()),
                              std::make_move_iterator(rows.end()));
            post = !std::exchange(fill->job_posted, true);
        }
        if (post) {
            post_to_ui_if_current(
                weak, [fill](AppWindow& w) { rows_step(w, *fill); }, ticket, session);
        }
    };

    std::optional<std::int32_t> total;
    std::optional<OrdersLoadError> error;
    std::size_t stray_lines = 0;
    bool turned = false;
    for (bool follow_up = false;; follow_up = true) {
        if (follow_up && !ticket.current()) return;  // superseded: nothing more of it is shown
        std::vector<OrderRow> held;
        place->begin_answer(page_size);
        OrdersLoadSink sink;
        const bool first_answer = !total;
        sink.total = [&](std::int64_t counted) {
            if (!first_answer) return;
            total = orders_list_total(counted);
            const std::int64_t holds = page_holds(paging, place->start(), *total);
            place->set_total(*total, holds);
            const std::int64_t passed = place->places_before_page();
            const std::int64_t expected = page_expects(holds, *total, passed);
            const auto before =
                static_cast<std::int32_t>(places_before(paging, *total, passed, expected));
            post_to_ui_if_current(
                weak,
                [t = *total, last_page_from_far_end, before](AppWindow&) {
                    total_step(t, last_page_from_far_end, before);
                },
                ticket, session);
        };
        sink.order = [&](OrderDto order) {
            if (!ticket.current()) return;
            switch (place->order(order.order_number, order.created_at)) {
                case OrderPlaces::Verdict::Shown:
                    show({order_row(order)});
                    break;
                case OrderPlaces::Verdict::Held:
                    held.push_back(order_row(order));
                    break;
                case OrderPlaces::Verdict::Dropped:
                    break;
            }
        };
        sink.unreadable_order = [&](std::uint64_t line) { place->unread(line); };
        sink.stray_lines = [&](std::size_t lines) { stray_lines += lines; };
        sink.failed = [&](const OrdersLoadError& e) { error = e; };
        auto query = orders_query_from_filters(request.filters, request.provider_id, page_size,
                                               place->next_start().after, paging.query_ascending,
                                               local_today());
        consume_orders(state, std::move(query), std::move(sink));
        std::vector<OrderRow> released;
        for (const std::size_t i : place->end_answer()) released.push_back(std::move(held[i]));
        show(std::move(released));

        if (error || !total || place->full()) break;
        if (*total <= 0 || place->walked() >= *total) break;
        if (place->answer_stuck() && place->walked() == place->start().places && !turned &&
            !place->start().at_list_start()) {
            // Only lines not read stand after the cursor, as far as this answer goes: the page
            // is read from the list's other end.
            turned = true;
            paging.query_ascending = !paging.query_ascending;
            paging.reversed = !paging.reversed;
            const PageStart start = named_page_start(paging, paging.page, *total);
            std::vector<PageStart> history{PageStart{}};
            if (!start.at_list_start()) history.push_back(start);
            place = std::make_unique<OrderPlaces>(start, page_size);
            const std::int64_t holds = page_holds(paging, start, *total);
            place->set_total(*total, holds);
            const std::int64_t expected = page_expects(holds, *total, start.skip);
            const auto before =
                static_cast<std::int32_t>(places_before(paging, *total, start.skip, expected));
            post_to_ui_if_current(
                weak,
                [history = std::move(history), before](AppWindow&) mutable {
                    turn_step(std::move(history), before);
                },
                ticket, session);
            continue;
        }
        if (!place->answer_moved_on()) break;  // nothing new to go on from
    }

    if (error && place->places() == 0) {
        post_to_ui_if_current(
            weak, [e = *error](AppWindow& w) { failed_step(w, e); }, ticket, session);
        return;
    }
    PageEnd end;
    end.cut = error && !place->full();
    end.timed_out = end.cut && error->kind == OrdersLoadError::Kind::Timeout;
    end.status = end.cut && error->kind == OrdersLoadError::Kind::Status ? error->status : 0;
    const std::int32_t counted = total.value_or(0);
    const std::int64_t passed = place->places_before_page();
    const std::int64_t holds = page_holds(paging, place->start(), counted);
    end.short_of_orders =
        !end.cut && counted > 0 && place->places() < page_expects(holds, counted, passed);
    end.places = place->places();
    end.places_before =
        static_cast<std::int32_t>(places_before(paging, counted, passed, place->places()));
    end.unreadable_orders = static_cast<std::size_t>(place->unread_places());
    end.stray_lines = stray_lines + place->no_order_lines();
    end.overflowed = place->overflowed();
    end.next_start = place->next_start();
    post_to_ui_if_current(
        weak, [end](AppWindow& w) { end_step(w, end); }, ticket, session);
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
        if (filters != s.requested) {
            restart_paging(s.paging);
        }
        s.requested = filters;
        if (!filters.provider.empty() && filters.provider != "Todos") {
            const auto it =
                std::find_if(s.providers.begin(), s.providers.end(),
                             [&](const ProviderDto& p) { return p.name == filters.provider; });
            if (it != s.providers.end()) request.provider_id = it->id;
        }
        request.paging = s.paging;
        s.load = PageLoad{};
        s.load.paging = s.paging;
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
// the page to load. When that page's stream broke off, its end is not the page's end, and when
// it showed nothing, going on would name its stretch again: the page is asked for again
// instead, on the same start and number. Orders of it that could not be read are no such end:
// they took their places, and the next page starts past them.
bool continue_from_shown_page(OrdersList& s) {
    if (s.shown.ask_again) return false;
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
            } else {
                step_back(p);
            }
            ++p.page;
        });
    });
    ordering.on_previous_page([ctx] {
        page_and_reload(ctx, Move::Step, [&](OrdersList& s, OrderingStateFacade&) {
            OrdersPaging& p = s.paging;
            if (p.query_ascending == p.sort_ascending) {
                step_back(p);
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
                p.pages_found = 0;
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
    ordering.set_places_before(0);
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
