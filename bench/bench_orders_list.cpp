// The orders list on the main window, with the orders screen on show, fed by the local backend:
// - one load of 1,000 orders, from the request to the frame that follows its last row, next to
//   the same request read and decoded alone by the same load task in the same round (goal: at
//   most 1.5x, medians; the median of the rounds' own ratios is printed too);
// - the longest stall of the UI thread during such a load (goal: at most 16 ms; the median of
//   the rounds' longest stalls), next to the longest stall of an idle stretch of the same
//   length, which is what the machine alone costs;
// - a page of 10,000 orders scrolled frame by frame: the 95th percentile of the time from a
//   scroll step to its frame on screen (goal: at most 16.7 ms), next to a frame that changes
//   nothing (the render loop's own cost).
//
// Every measured load is told apart from the one before it: the rounds alternate the sort
// direction, so a round waits for its own first and last order, never for rows of an earlier
// load; and a round starts only once the earlier load has ended.

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QVariantMap>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_qt.hpp"
#include "bench_timing.hpp"
#include "gui/api/orders_stream.hpp"
#include "gui/api/stock_client.hpp"
#include "gui/handlers/orders.hpp"
#include "gui/http/http_client.hpp"
#include "gui/ui/qml_modules.hpp"
#include "support/backend.hpp"

using dosario::bench::failed;
using dosario::bench::median;
using dosario::bench::ms_since;
using dosario::bench::percentile;

namespace {

using namespace dosario;
using namespace dosario::gui;

constexpr int kStored = 10000;  // orders the backend holds
constexpr int kPage = 1000;     // orders of one measured load
constexpr int kRounds = 21;     // measured loads
constexpr int kScrollFrames = 300;
constexpr double kScrollStep = 180;  // px per frame, three and a half rows

std::string number(int n) {
    return "PED-" + std::to_string(n);
}

// Runs the event loop for `ms`, idle between events as an application is.
void pump_for(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The order number of row `row` of the list's model ("" when there is none).
std::string order_number_at(QObject* model, int row) {
    QVariantMap map;
    QMetaObject::invokeMethod(model, "get", Q_RETURN_ARG(QVariantMap, map), Q_ARG(int, row));
    return map.value(QStringLiteral("orderNumber")).toString().toStdString();
}

// Whether the list's model holds exactly `count` rows from `first` to `last`.
bool shows(QObject* model, int count, const std::string& first, const std::string& last) {
    return model->property("count").toInt() == count && order_number_at(model, 0) == first &&
           order_number_at(model, count - 1) == last;
}

}  // namespace

int main(int argc, char** argv) {
    dosario::bench::QuickBench bench(argc, argv);
    test::Backend backend;
    if (!backend.start()) return failed("the local backend did not start");
    // Order n is created n minutes after midnight of 1 January 2026.
    for (int n = 0; n < kStored; ++n) {
        OrderDto o;
        o.order_number = number(n);
        o.provider_name = "Cooperativa Farmacéutica Levante";
        o.created_at = UtcDateTime::from_civil({2026, 1, 1}, 0, 0, 0);
        o.created_at.seconds += static_cast<std::int64_t>(n) * 60;
        o.state = n % 3 == 0 ? OrderState::Delivered : OrderState::Ongoing;
        o.items.push_back({"650001", 1 + n % 7, *Decimal::parse("12.35")});
        o.items.push_back({"650002", 2, *Decimal::parse("3.1")});
        backend.add_order(o);
    }

    dosario::bench::MainWindowBench main_window;
    if (!main_window.error().empty()) return failed(main_window.error());
    const auto& state = main_window.state();
    state->stock_client =
        StockClient::create(*HttpClient::build(std::chrono::milliseconds(10000)), backend.url(),
                            state->session_region, state->session_token);
    state->session_token->set(backend.issue_token("ana", ""));
    AppWindow* window = &main_window.window();
    QQuickWindow* quick = main_window.quick();
    handlers::register_order_handlers(*window, state);
    main_window.show({1280, 800});
    auto ordering = window->ordering_state();
    window->pane_state().set_left_page("Orders");
    pump_for(300);
    auto* list = quick->findChild<QObject*>(QStringLiteral("orders-list"));
    auto* model = ordering.object()->property("orders").value<QObject*>();
    if (list == nullptr || model == nullptr) return failed("the orders list is not on screen");

    // Waits until the list shows `count` rows from `first` to `last`; false after 60 s. The UI
    // thread sleeps until its next event, as in an application, instead of spinning: the rows'
    // own jobs wake it, and a check every 10 ms bounds the wait.
    auto wait_for_rows = [&](int count, const std::string& first, const std::string& last) {
        QElapsedTimer t;
        t.start();
        QTimer check;
        check.start(10);
        while (!shows(model, count, first, last)) {
            if (t.elapsed() > 60000) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        return true;
    };

    // The page size change loads the first page, newest first; it ends before the rounds start.
    ordering.invoke_set_rows_per_page(kPage);
    if (!wait_for_rows(kPage, number(kStored - 1), number(kStored - kPage))) {
        std::fprintf(stderr, "the first page did not show\n");
        return 1;
    }
    pump_for(300);

    // A timer that should fire every millisecond: the longest gap between two firings during a
    // load is that load's longest stall of the UI thread.
    QElapsedTimer beat;
    double longest_gap = 0;
    bool watching = false;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (watching) longest_gap = std::max(longest_gap, ms_since(beat));
        beat.restart();
    });
    ticker.start();

    // Insertions into the list during a load: one per batch of rows.
    int insertions = 0;
    QObject::connect(qobject_cast<QAbstractItemModel*>(model), &QAbstractItemModel::rowsInserted,
                     [&] { ++insertions; });

    std::vector<double> ratios;
    std::vector<double> shown;
    std::vector<double> decoded;
    std::vector<double> stalls;
    std::vector<double> idle_stalls;
    std::vector<double> batches;
    bool ascending = false;
    for (int round = 0; round < kRounds; ++round) {
        ascending = !ascending;
        const std::string first = ascending ? number(0) : number(kStored - 1);
        const std::string last = ascending ? number(kPage - 1) : number(kStored - kPage);

        // The peer: the same request, read and decoded by the same load task on the runtime,
        // with nothing shown; timed to the end of the task.
        OrdersQuery query;
        query.limit = kPage;
        query.ascending = ascending;
        QElapsedTimer t;
        t.start();
        std::atomic<int> count{0};
        std::atomic<bool> done{false};
        std::atomic<std::int64_t> end_ns{0};
        OrdersLoadSink peer;
        peer.order = [&](OrderDto) { count.fetch_add(1); };
        peer.finished = [&] {
            end_ns = t.nsecsElapsed();
            done = true;
        };
        start_orders_load(state, query, std::move(peer));
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        decoded.push_back(double(end_ns.load()) / 1e6);
        if (count != kPage) {
            std::fprintf(stderr, "decoded %d of %d orders\n", count.load(), kPage);
            return 1;
        }
        pump_for(50);

        // The load: from the click on the sort control's direction to the frame after its last
        // row.
        t.restart();
        insertions = 0;
        beat.restart();
        longest_gap = 0;
        watching = true;
        ordering.set_orders_sort_column("date_time");
        ordering.set_orders_sort_ascending(ascending);
        ordering.invoke_sort_orders("date_time", ascending);
        if (!wait_for_rows(kPage, first, last) || !dosario::bench::next_frame(quick, 2000)) {
            std::fprintf(stderr, "the rows of round %d did not show\n", round);
            return 1;
        }
        shown.push_back(ms_since(t));
        watching = false;
        if (insertions == 0) {
            std::fprintf(stderr, "round %d measured no rows arriving\n", round);
            return 1;
        }
        stalls.push_back(longest_gap);
        ratios.push_back(shown.back() / decoded.back());
        batches.push_back(insertions);
        pump_for(300);  // the load's end runs before the next round starts

        // The same stretch of time with nothing to do.
        longest_gap = 0;
        beat.restart();
        watching = true;
        pump_for(static_cast<int>(shown.back()) + 1);
        watching = false;
        idle_stalls.push_back(longest_gap);
    }

    // Scrolling a page of 10,000 orders (ascending from the last round's direction on).
    ordering.invoke_set_rows_per_page(kStored);
    const std::string first = ascending ? number(0) : number(kStored - 1);
    const std::string last = ascending ? number(kStored - 1) : number(0);
    if (!wait_for_rows(kStored, first, last)) {
        std::fprintf(stderr, "the page of %d orders did not show\n", kStored);
        return 1;
    }
    pump_for(500);
    auto* view = qobject_cast<QQuickItem*>(list);
    const double extent = view->property("contentHeight").toDouble() - view->height();
    if (extent < kScrollStep * kScrollFrames) {
        std::fprintf(stderr, "the list is %.0f px too short to scroll\n", extent);
        return 1;
    }
    std::vector<double> idle_frames;
    for (int i = 0; i < 30; ++i) {
        idle_frames.push_back(dosario::bench::until_next_frame(quick, [] {}));
    }
    std::vector<double> scroll_frames;
    double y = 0;
    for (int i = 0; i < kScrollFrames; ++i) {
        y += kScrollStep;
        scroll_frames.push_back(
            dosario::bench::until_next_frame(quick, [&] { view->setProperty("contentY", y); }));
    }
    // The frames really scrolled: the row now at the top of the list exists and is the one
    // expected there.
    const int top = static_cast<int>(y / 52) + 1;
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, top));
    const std::string want = ascending ? number(top) : number(kStored - 1 - top);
    if (row == nullptr || row->property("orderNumber").toString().toStdString() != want) {
        std::fprintf(stderr, "the list did not scroll to row %d\n", top);
        return 1;
    }
    state->runtime->shutdown();

    const double ratio = median(shown) / median(decoded);
    const double stall = median(stalls);
    const double worst_stall = *std::max_element(stalls.begin(), stalls.end());
    const double scroll_p95 = percentile(scroll_frames, 0.95);
    std::printf(
        "orders list: %d orders shown in %.2f ms, read and decoded alone in %.2f ms (medians of "
        "%d rounds; %.2f x, median of the rounds' ratios), in %.0f batches (median)\n",
        kPage, median(shown), median(decoded), kRounds, median(ratios), median(batches));
    std::printf(
        "orders list: longest UI-thread stall per load %.1f ms (median), %.1f ms (worst); idle "
        "for as long: %.1f ms (median)\n",
        stall, worst_stall, median(idle_stalls));
    std::printf(
        "orders list: %d orders, scroll frame %.2f ms (p95), %.2f ms (median); a frame that "
        "changes nothing %.2f ms (median)\n",
        kStored, scroll_p95, median(scroll_frames), median(idle_frames));
    std::printf("target orders_list_stream: %.2f x decode-only time (goal <= 1.5) %s\n", ratio,
                ratio <= 1.5 ? "MET" : "MISSED");
    std::printf(
        "target orders_list_ui_stall: %.1f ms longest UI-thread stall while rows arrive "
        "(goal <= 16) %s\n",
        stall, stall <= 16.0 ? "MET" : "MISSED");
    std::printf(
        "target orders_list_scroll_frame_p95: %.2f ms per scroll frame at %d rows (goal <= 16.7) "
        "%s\n",
        scroll_p95, kStored, scroll_p95 <= 16.7 ? "MET" : "MISSED");
    return 0;
}
