// What a screen reader reads of the main window, through the interfaces Qt's accessibility bridge
// reads, with accessibility on as a screen reader turns it on:
// - every child of the window read once (its name, role, state and place among the window's
//   children, as a screen reader reads them to find what lies under the pointer), with the
//   proposal workspace open over the orders screen, next to the orders screen alone with its
//   first page of 25 orders doing the same: the time a child, the workspace's over the orders
//   screen's (goal: 1.5x at most, the median of the rounds' ratios). The two screens hold
//   different numbers of children, so a child is what compares: on either screen a child must
//   cost the same order of time. The workspace's children lie deeper in the scene, and Qt maps
//   each one's place to the screen through every level above it, some 10 to 30 % more; reading
//   the whole scene at every query, as before, cost 14 times more;
// - one child of the window read just after the screen changed (a row of the orders list
//   scrolled in and out; the workspace's search box opened or closed), the slower of the two
//   screens (goal: 5 ms at most, median).
// Each round reads the orders screen, then the workspace opened over it; the counts of children
// are printed for the record.

#include <QAccessible>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_qt.hpp"
#include "bench_timing.hpp"
#include "gui/api/stock_client.hpp"
#include "gui/handlers/orders.hpp"
#include "gui/http/http_client.hpp"
#include "gui/ui/qml_modules.hpp"
#include "support/backend.hpp"

using dosario::bench::failed;
using dosario::bench::median;
using dosario::bench::ms_since;

namespace {

using namespace dosario;
using namespace dosario::gui;

constexpr int kRounds = 31;
constexpr int kQueries = 40;
constexpr double kOrderRow = 52;   // px
constexpr double kReadGoal = 1.5;  // a child of the workspace over one of the orders screen

// Runs the event loop for `ms`, idle between events as an application is.
void pump_for(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// What a screen reader reads of one object: its name, role, state and place among its parent's
// children.
int read(QAccessibleInterface* node) {
    const QAccessible::State state = node->state();
    QAccessibleInterface* parent = node->parent();
    return static_cast<int>(node->text(QAccessible::Name).size()) + int(node->role()) +
           int(state.invisible) + (parent != nullptr ? parent->indexOfChild(node) : 0);
}

// The time to read every child of `window` once, in ms; `count` gets how many there were.
double read_children(QAccessibleInterface* window, int& count) {
    QElapsedTimer t;
    t.start();
    count = window->childCount();
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        if (QAccessibleInterface* child = window->child(i)) sum += read(child);
    }
    const double ms = ms_since(t);
    if (sum == -1) std::printf("\n");  // keeps the reads
    return ms;
}

// The time to find the window's last child by its index, as a screen reader finds it, and read
// it, in ms.
double query_last(QAccessibleInterface* window) {
    QElapsedTimer t;
    t.start();
    const int count = window->childCount();
    int sum = 0;
    if (QAccessibleInterface* child = window->child(count - 1)) sum += read(child);
    const double ms = ms_since(t);
    if (sum == -1) std::printf("\n");
    return ms;
}

struct Screen {
    std::vector<double> reads;      ///< every child, ms
    std::vector<double> per_child;  ///< the same per child, ms
    std::vector<double> queries;    ///< one child, just after the screen changed, ms
    int children = 0;
};

// Queries one child just after each of `kQueries` changes of the screen (`change(i)`, drawn).
template <class Change>
void query_rounds(QQuickWindow* quick, QAccessibleInterface* window, Screen& s, Change change) {
    for (int i = 0; i < kQueries; ++i) {
        change(i);
        dosario::bench::next_frame(quick);
        s.queries.push_back(query_last(window));
    }
}

}  // namespace

int main(int argc, char** argv) {
    dosario::bench::QuickBench bench(argc, argv);
    test::Backend backend;
    backend.load_sample_data();
    if (!backend.start()) return failed("the local backend did not start");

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
    // A screen reader turns accessibility on; the controls take their roles from then on.
    QAccessible::setActive(true);
    main_window.show({1280, 800});
    auto ordering = window->ordering_state();
    window->pane_state().set_left_page("Orders");
    QElapsedTimer wait;
    wait.start();
    auto* model = ordering.object()->property("orders").value<QObject*>();
    while ((model == nullptr || model->property("count").toInt() < 25) && wait.elapsed() < 30000) {
        pump_for(20);
        model = ordering.object()->property("orders").value<QObject*>();
    }
    if (model == nullptr || model->property("count").toInt() < 25) {
        return failed("the orders screen did not show its first page");
    }
    pump_for(300);
    dosario::bench::next_frame(quick);
    QAccessibleInterface* accessible_window = QAccessible::queryAccessibleInterface(quick);
    if (accessible_window == nullptr) return failed("the window has no accessible interface");

    QQuickItem* orders_list = dosario::bench::find_item(quick->contentItem(), "orders-list");
    if (orders_list == nullptr) return failed("the orders list is not on screen");
    // The workspace opened over the orders screen (made afresh at each opening) or closed.
    const auto show_workspace = [&](bool open) {
        ordering.invoke_set_proposal_search_active(open);
        pump_for(100);
        dosario::bench::next_frame(quick);
        return dosario::bench::find_item(quick->contentItem(), "main-view");
    };
    // Each round reads the orders screen, then the workspace opened over it: both screens are
    // read at the same moments, whatever else the machine does meanwhile. The first reading of
    // a screen made afresh finds its children; the second is timed.
    Screen orders;
    Screen workspace;
    std::vector<double> ratios;  // per child, the workspace's over the orders screen's
    for (int round = 0; round < kRounds; ++round) {
        for (Screen* screen : {&orders, &workspace}) {
            const bool open = screen == &workspace;
            if ((show_workspace(open) != nullptr) != open) {
                return failed(open ? "the workspace did not open" : "the workspace did not close");
            }
            int count = 0;
            (void)read_children(accessible_window, count);
            screen->reads.push_back(read_children(accessible_window, screen->children));
            screen->per_child.push_back(screen->reads.back() / std::max(screen->children, 1));
        }
        ratios.push_back(workspace.per_child.back() / std::max(orders.per_child.back(), 1e-6));
    }
    // One row of the orders list down and back up: the list takes a row from its pool and puts
    // one back.
    QQuickItem* main_view = show_workspace(false);
    query_rounds(quick, accessible_window, orders, [&](int i) {
        orders_list->setProperty("contentY", i % 2 == 0 ? kOrderRow : 0.0);
    });
    // The workspace's search box opened and closed again: a field comes into the window and
    // goes.
    main_view = show_workspace(true);
    if (main_view == nullptr) return failed("the workspace did not open");
    query_rounds(quick, accessible_window, workspace,
                 [&](int i) { main_view->setProperty("searchOpen", i % 2 == 0); });
    state->runtime->shutdown();

    const double orders_child = median(orders.per_child);
    const double workspace_child = median(workspace.per_child);
    const double ratio = median(ratios);
    const double orders_query = median(orders.queries);
    const double workspace_query = median(workspace.queries);
    const double query = std::max(orders_query, workspace_query);
    std::printf(
        "workspace accessibility: the orders screen's window has %d children, read in %.3f ms "
        "(%.4f ms a child); with the workspace open %d children, read in %.3f ms (%.4f ms a "
        "child); the workspace's child %.2f x the orders screen's (medians of %d rounds)\n",
        orders.children, median(orders.reads), orders_child, workspace.children,
        median(workspace.reads), workspace_child, ratio, kRounds);
    std::printf(
        "workspace accessibility: one child queried just after the screen changed (a row "
        "scrolled in and out of the orders list, the workspace's search box opened or closed) "
        "%.3f ms on the orders screen, %.3f ms on the workspace (medians of %d)\n",
        orders_query, workspace_query, kQueries);
    std::printf("target workspace_child_read_vs_orders: %.2f x (goal <= %.2f x) %s\n", ratio,
                kReadGoal, ratio <= kReadGoal ? "MET" : "MISSED");
    std::printf("target accessible_query_after_change: %.3f ms (goal <= 5 ms) %s\n", query,
                query <= 5.0 ? "MET" : "MISSED");
    return 0;
}
