// The orders list on the main window, with the orders screen on show, fed by the local backend:
// - 1,000 orders from the request to the last row shown (decoding, row formatting, model inserts,
//   delegates), next to the same request decoded alone (goal: at most 1.5x);
// - the longest stall of the UI thread while the rows arrive (goal: at most 16 ms).

#include <QtQml/qqmlextensionplugin.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <spdlog/sinks/stdout_color_sinks.h>

#include "bench_qt.hpp"
#include "bench_timing.hpp"
#include "gui/api/orders_stream.hpp"
#include "gui/api/stock_client.hpp"
#include "gui/app_state.hpp"
#include "gui/handlers/orders.hpp"
#include "gui/http/http_client.hpp"
#include "gui/runtime.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "model/log.hpp"
#include "support/backend.hpp"

Q_IMPORT_QML_PLUGIN(DosarioPlugin)

using dosario::bench::median;
using dosario::bench::ms_since;

namespace {

using namespace dosario;
using namespace dosario::gui;

constexpr int kOrders = 1000;
constexpr int kRounds = 7;

int shown_rows(QQuickWindow* window) {
    auto* rows = window->findChild<QObject*>(QStringLiteral("order-rows"));
    return rows == nullptr ? -1 : rows->property("count").toInt();
}

}  // namespace

int main(int argc, char** argv) {
    dosario::bench::use_offscreen_unless_set();
    QGuiApplication app(argc, argv);
    log::configure({{"", spdlog::level::warn}},
                   std::make_shared<spdlog::sinks::stderr_color_sink_mt>());

    test::Backend backend;
    if (!backend.start()) {
        std::fprintf(stderr, "the local backend did not start\n");
        return 1;
    }
    for (int n = 0; n < kOrders; ++n) {
        OrderDto o;
        o.order_number = "PED-" + std::to_string(n);
        o.provider_name = "Cooperativa Farmacéutica Levante";
        o.created_at = UtcDateTime::from_civil({2026, 1, 1}, 0, 0, 0);
        o.created_at.seconds += n * 60;
        o.state = n % 3 == 0 ? OrderState::Delivered : OrderState::Ongoing;
        o.items.push_back({"650001", 1 + n % 7, *Decimal::parse("12.35")});
        o.items.push_back({"650002", 2, *Decimal::parse("3.1")});
        backend.add_order(o);
    }

    auto runtime = Runtime::build();
    auto created = AppWindow::create();
    if (!runtime || !created) {
        std::fprintf(stderr, "set-up failed\n");
        return 1;
    }
    auto state = std::make_shared<AppState>();
    state->runtime = runtime.value();
    state->stock_client =
        StockClient::create(*HttpClient::build(std::chrono::milliseconds(10000)), backend.url(),
                            state->session_region, state->session_token);
    state->session_token->set(backend.issue_token("ana", ""));
    auto window = created.value();
    QQuickWindow* quick = window->host().window();
    handlers::register_order_handlers(*window, state);
    window->set_logged_in(true);
    window->show();
    auto ordering = window->ordering_state();
    ordering.invoke_set_rows_per_page(kOrders);  // also loads the first page once
    window->pane_state().set_left_page("Orders");

    // A timer that should fire every millisecond: the longest gap between two firings while the
    // rows arrive is the longest stall of the UI thread.
    QElapsedTimer beat;
    double longest_gap = 0;
    bool watching = false;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (watching) longest_gap = std::max(longest_gap, ms_since(beat));
        beat.restart();
    });
    ticker.start();

    OrdersQuery all;
    all.limit = kOrders;
    std::vector<double> shown;
    std::vector<double> decoded;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        std::size_t count = 0;
        consume_orders(state, all, {[](std::int64_t) {}, [&](OrderDto) { ++count; }, [] {}, {}});
        decoded.push_back(ms_since(t));
        if (count != kOrders) {
            std::fprintf(stderr, "decoded %zu of %d orders\n", count, kOrders);
            return 1;
        }

        ordering.set_orders({});
        QCoreApplication::processEvents();
        t.restart();
        beat.restart();
        watching = true;
        ordering.invoke_load_orders();
        while (shown_rows(quick) != kOrders || ordering.get_total_orders() != kOrders) {
            if (t.elapsed() > 30000) {
                std::fprintf(stderr, "the rows did not show\n");
                return 1;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        shown.push_back(ms_since(t));
        watching = false;
    }
    state->runtime->shutdown();

    const double ratio = median(shown) / median(decoded);
    std::printf("orders list: %d orders shown in %.2f ms, decoded alone in %.2f ms (medians)\n",
                kOrders, median(shown), median(decoded));
    const bool stream_met = ratio <= 1.5;
    const bool stall_met = longest_gap <= 16.0;
    std::printf("target orders_list_stream: %.2f x decode-only time (goal <= 1.5) %s\n", ratio,
                stream_met ? "MET" : "MISSED");
    std::printf(
        "target orders_list_ui_stall: %.1f ms longest UI-thread stall while rows arrive "
        "(goal <= 16) %s\n",
        longest_gap, stall_met ? "MET" : "MISSED");
    return 0;
}
