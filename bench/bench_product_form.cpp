// The product detail form on the main window, opened from the products list: a mouse click on a
// product row until the first frame that shows the form (the form built, laid out and drawn),
// median of 20 openings, each followed by closing the form (goal: at most 100 ms).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>

#include <spdlog/sinks/stdout_color_sinks.h>

#include "bench_qt.hpp"
#include "bench_timing.hpp"
#include "gui/handlers/callbacks.hpp"
#include "gui/handlers/products.hpp"
#include "gui/runtime.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_modules.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "model/log.hpp"

using dosario::bench::median;
using dosario::bench::ms_since;

namespace {

using namespace dosario;
using namespace dosario::gui;

constexpr int kOpenings = 20;

QQuickItem* find_item(QQuickItem* root, const QString& name) {
    if (root == nullptr) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems()) {
        if (auto* found = find_item(child, name)) return found;
    }
    return nullptr;
}

// Asks for a frame and waits until it has been drawn and swapped; false when none came.
bool draw(QQuickWindow* window) {
    bool swapped = false;
    QEventLoop loop;
    auto c = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    window->update();
    if (!swapped) loop.exec();
    QObject::disconnect(c);
    return swapped;
}

// The form the products screen shows, or null while it is closed.
QQuickItem* shown_form(QQuickItem* root) {
    QQuickItem* place = find_item(root, QStringLiteral("detail-form-place"));
    return place == nullptr ? nullptr : place->property("item").value<QQuickItem*>();
}

}  // namespace

int main(int argc, char** argv) {
    dosario::bench::use_offscreen_unless_set();
    QGuiApplication app(argc, argv);
    log::configure({{"", spdlog::level::warn}},
                   std::make_shared<spdlog::sinks::stderr_color_sink_mt>());

    auto runtime = Runtime::build();
    auto created = AppWindow::create();
    if (!runtime || !created) {
        std::fprintf(stderr, "set-up failed\n");
        return 1;
    }
    auto window = created.value();
    QQuickWindow* quick = window->host().window();
    QQuickItem* root = quick->contentItem();
    handlers::register_pane_handlers(*window);
    handlers::register_product_handlers(*window);
    quick->resize(1400, 900);
    window->set_logged_in(true);
    window->show();
    window->pane_state().invoke_open_page("left", "Productos");
    // With the module menu folded away, a click on the list reaches the rows.
    window->menu_state().set_collapsed(true);
    for (int i = 0; i < 3; ++i) draw(quick);
    auto products = window->products_state();

    QQuickItem* row = find_item(root, QStringLiteral("product-row-0"));
    if (row == nullptr || !row->isVisible()) {
        std::fprintf(stderr, "the products list shows no rows\n");
        return 1;
    }
    const QPoint row_at = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();

    std::vector<double> openings;
    for (int n = 0; n < kOpenings; ++n) {
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(quick, Qt::LeftButton, {}, row_at);
        QQuickItem* form = shown_form(root);
        if (!products.get_detail_open() || form == nullptr || !draw(quick)) {
            std::fprintf(stderr, "the row click did not show the detail form\n");
            return 1;
        }
        openings.push_back(ms_since(t));
        products.set_detail_open(false);
        if (!draw(quick) || shown_form(root) != nullptr) {
            std::fprintf(stderr, "the detail form did not close\n");
            return 1;
        }
    }
    runtime.value()->shutdown();

    const double med = median(openings);
    std::printf("product form: %d openings from a row click, first %.2f ms, median %.2f ms\n",
                kOpenings, openings.front(), med);
    std::printf("target product_form_open_median: %.2f ms (goal <= 100 ms) %s\n", med,
                med <= 100.0 ? "MET" : "MISSED");
    return 0;
}
