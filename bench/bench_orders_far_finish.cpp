// The orders list on the main window, with the orders screen on show, over 100,000 orders of the
// local backend, one a minute, newest first, 25 a page. Places 31 to 56 (from the newest, from 1)
// hold lines that do not read as orders, each a different cut object: page 2 ends in them, and
// page 3's cursor is stuck behind them, so its places 57 to 75 are finished from the list's other
// end. The user opens the list, presses ">" to page 2 and ">" to page 3; for that last press:
// - the requests the backend received (goal: at most 64, the most of the rounds);
// - the time from the press to the frame after page 3's last row, next to the same press on a
//   list of 100,000 orders that all read (the peer, whose cursor is never stuck), with the ratio
//   of the medians.
// A page 3 that does not show orders 57 to 75 under "51 - 75 de 100000 pedidos" is no page
// reached: the target misses and says what the page showed. A missed goal ends the program with
// status 1, so that `make bench` ends failed too.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench_input.hpp"
#include "bench_qt.hpp"
#include "bench_timing.hpp"
#include "gui/api/stock_client.hpp"
#include "gui/handlers/orders.hpp"
#include "gui/http/http_client.hpp"
#include "support/backend.hpp"

using dosario::bench::failed;
using dosario::bench::median;
using dosario::bench::ms_since;

namespace {

using namespace dosario;
using namespace dosario::gui;

constexpr int kOrders = 100000;
constexpr int kFirstUnread = 31;  // places from the newest, from 1
constexpr int kLastUnread = 56;
constexpr int kRounds = 5;  // measured presses of each list
constexpr std::size_t kRequestGoal = 64;
constexpr int kLoadLimitMs = 180000;  // a page that takes longer is not waited for

// The order at `place` of the list, counted from the newest: one minute after the one below it.
OrderDto order_at(int place) {
    OrderDto o;
    o.order_number = "PED-" + std::to_string(place);
    o.provider_name = "Cooperativa Farmacéutica Levante";
    o.created_at = UtcDateTime::from_civil({2026, 1, 1}, 0, 0, 0);
    o.created_at.seconds += static_cast<std::int64_t>(kOrders - place) * 60;
    o.state = place % 3 == 0 ? OrderState::Delivered : OrderState::Ongoing;
    o.items.push_back({"650001", 1 + place % 7, *Decimal::parse("12.35")});
    return o;
}

// Fills `backend` with the list; with `stuck`, the places kFirstUnread to kLastUnread are lines
// cut short in the middle of the object, each naming its own order.
void fill(test::Backend& backend, bool stuck) {
    for (int place = kOrders; place >= 1; --place) {
        const OrderDto o = order_at(place);
        if (stuck && place >= kFirstUnread && place <= kLastUnread) {
            const std::string json = test::order_json(o);
            backend.add_order_line(o, json.substr(0, json.find("\"provider_name\"") + 20));
        } else {
            backend.add_order(o);
        }
    }
}

// The order numbers of the places from `first` to `last` that read as orders on the list.
std::vector<std::string> readable(int first, int last, bool stuck) {
    std::vector<std::string> out;
    for (int place = first; place <= last; ++place) {
        if (stuck && place >= kFirstUnread && place <= kLastUnread) continue;
        out.push_back("PED-" + std::to_string(place));
    }
    return out;
}

// Runs the event loop until `done` holds, sleeping until the next event as an application does
// (a check every 10 ms bounds the wait); false after `limit_ms`.
bool pump_until(const std::function<bool()>& done, int limit_ms) {
    QElapsedTimer t;
    t.start();
    QTimer check;
    check.start(10);
    while (!done()) {
        if (t.elapsed() > limit_ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// One press of a list: the requests the backend received for it and the time to its last row,
// or why the page it reached was not the one it must be.
struct Press {
    std::size_t requests = 0;
    double ms = 0;
    std::string wrong;   // empty when the page showed what it must
    bool ended = false;  // its load ended: the window takes the next press
};

}  // namespace

int main(int argc, char** argv) {
    dosario::bench::QuickBench bench(argc, argv);
    // The stock module logs each line that did not read: here they are the fixture's own.
    log::configure({{"", spdlog::level::warn}, {"dosario_gui::stock", spdlog::level::off}},
                   std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    test::Backend stuck_list;
    test::Backend plain_list;
    if (!stuck_list.start() || !plain_list.start())
        return failed("the local backend did not start");
    fill(stuck_list, true);
    fill(plain_list, false);

    dosario::bench::MainWindowBench main_window;
    if (!main_window.error().empty()) return failed(main_window.error());
    const auto& state = main_window.state();
    AppWindow* window = &main_window.window();
    QQuickWindow* quick = main_window.quick();
    // The list the window reads from: its stock client and the token that backend issued.
    auto read_from = [&](test::Backend& backend) {
        state->stock_client =
            StockClient::create(*HttpClient::build(std::chrono::milliseconds(10000)), backend.url(),
                                state->session_region, state->session_token);
        state->session_token->set(backend.issue_token("ana", ""));
    };
    read_from(stuck_list);
    handlers::register_order_handlers(*window, state);
    main_window.show({1280, 800});
    auto ordering = window->ordering_state();

    auto part = [&](const char* name) {
        return dosario::bench::find_item(quick->contentItem(), QString::fromLatin1(name));
    };
    // The paging bar's items, found once the orders screen is on show.
    QQuickItem* page_box = nullptr;
    QQuickItem* summary = nullptr;
    auto text_of = [](QQuickItem* item) {
        return item ? item->property("text").toString().toStdString() : std::string("<none>");
    };
    auto numbers = [&] {
        std::vector<std::string> out;
        for (const auto& r : ordering.get_orders()) out.push_back(r.order_number);
        return out;
    };
    auto label_of = [](int first, int last) {
        return std::to_string(first) + " - " + std::to_string(last) + " de " +
               std::to_string(kOrders) + " pedidos";
    };
    // Page `page` of the list is on screen as it must be: its number, its label, its orders and
    // the count of its places whose lines did not read.
    auto shows_page = [&](int page, bool stuck) {
        const int first = (page - 1) * 25 + 1;
        const auto rows = readable(first, first + 24, stuck);
        return ordering.get_current_page() == page && numbers() == rows &&
               ordering.get_unreadable_orders() == 25 - static_cast<int>(rows.size()) &&
               text_of(page_box) == std::to_string(page) &&
               text_of(summary) == label_of(first, first + 24);
    };
    auto describe = [&] {
        const auto rows = numbers();
        return "page " + text_of(page_box) + ", \"" + text_of(summary) + "\", " +
               std::to_string(rows.size()) + " orders" +
               (rows.empty() ? std::string() : " from " + rows.front() + " to " + rows.back()) +
               ", " + std::to_string(ordering.get_unreadable_orders()) + " not read";
    };
    auto settled = [&] { return !ordering.get_orders_loading(); };

    // Opens the list on page 1.
    window->pane_state().invoke_open_page("left", "Orders");
    page_box = part("page-number-text");
    summary = part("paging-summary");
    QQuickItem* next = part("next-page");
    QQuickItem* first = part("first-page");
    if (!page_box || !summary || !next || !first) return failed("the paging bar is not on screen");
    if (!pump_until([&] { return shows_page(1, true) && settled(); }, kLoadLimitMs)) {
        return failed("page 1 did not show: " + describe());
    }
    // The first click beside the expanded side menu folds it away.
    dosario::bench::click(quick, part("orders-title"));
    dosario::bench::next_frame(quick);

    // From page 1 of `backend`'s list (by "<<" from the page shown, unless the window shows it
    // already), ">" to page 2, then the measured ">" to page 3.
    const test::Backend* shown_list = &stuck_list;
    auto press = [&](test::Backend& backend, bool stuck) -> Press {
        Press p;
        if (shown_list != &backend || !shows_page(1, stuck)) {
            read_from(backend);
            shown_list = &backend;
            dosario::bench::click(quick, first);
            if (!pump_until([&] { return shows_page(1, stuck) && settled(); }, kLoadLimitMs)) {
                p.wrong = "page 1 did not show: " + describe();
                return p;
            }
        }
        dosario::bench::click(quick, next);
        if (!pump_until([&] { return shows_page(2, stuck) && settled(); }, kLoadLimitMs)) {
            p.wrong = "page 2 did not show: " + describe();
            return p;
        }
        dosario::bench::next_frame(quick);
        backend.clear_requests();
        QElapsedTimer t;
        t.start();
        dosario::bench::click(quick, next);
        // Until the page shows what it must, or its load has ended showing something else (the
        // load had begun once the backend received its first request).
        const bool shown =
            pump_until(
                [&] {
                    return shows_page(3, stuck) ||
                           (settled() && !backend.requests(test::Route::Orders).empty());
                },
                kLoadLimitMs) &&
            shows_page(3, stuck);
        if (shown) dosario::bench::next_frame(quick, 2000);
        p.ms = ms_since(t);
        // Every request of the page is counted, also those after its last row.
        p.ended = pump_until(settled, kLoadLimitMs);
        p.requests = backend.requests(test::Route::Orders).size();
        if (!shown) p.wrong = "page 3 showed " + describe();
        if (!p.ended) p.wrong += ", still loading";
        return p;
    };

    std::vector<double> stuck_ms;
    std::vector<double> plain_ms;
    std::size_t most_requests = 0;
    std::size_t plain_requests = 0;
    std::string wrong;
    for (int round = 0; round < kRounds; ++round) {
        // A list whose page 3 is not reached is not pressed again: on it each round costs as long
        // as the first, which told all there is.
        if (wrong.empty()) {
            const Press p = press(stuck_list, true);
            most_requests = std::max(most_requests, p.requests);
            if (p.wrong.empty()) {
                stuck_ms.push_back(p.ms);
            } else {
                wrong = p.wrong + " (after " + std::to_string(p.requests) + " requests in " +
                        std::to_string(static_cast<long>(p.ms)) + " ms)";
            }
            if (!p.ended) break;
        }
        const Press q = press(plain_list, false);
        if (!q.wrong.empty()) return failed("the list with no stuck cursor: " + q.wrong);
        plain_ms.push_back(q.ms);
        plain_requests = std::max(plain_requests, q.requests);
    }
    state->runtime->shutdown();

    const double plain = median(plain_ms);
    std::printf(
        "orders far finish: \">\" to page 3 of %d orders, cursor stuck behind places %d-%d: ",
        kOrders, kFirstUnread, kLastUnread);
    if (wrong.empty()) {
        const double stuck = median(stuck_ms);
        std::printf("%zu requests (most of %zu rounds), %.1f ms to its last row (median); ",
                    most_requests, stuck_ms.size(), stuck);
        std::printf("with no stuck cursor %zu requests, %.1f ms (median); %.1f x\n", plain_requests,
                    plain, plain > 0 ? stuck / plain : 0.0);
    } else {
        std::printf("not reached: %s; with no stuck cursor %zu requests, %.1f ms (median of %zu)\n",
                    wrong.c_str(), plain_requests, plain, plain_ms.size());
    }
    const bool met = wrong.empty() && most_requests <= kRequestGoal;
    std::printf("target orders_far_finish_100k: %zu requests for page 3%s (goal <= %zu) %s\n",
                most_requests, wrong.empty() ? "" : ", which showed other rows", kRequestGoal,
                met ? "MET" : "MISSED");
    return met ? 0 : 1;
}
