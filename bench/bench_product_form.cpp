// The product detail form on the main window, opened from the products list: a mouse click on a
// product row until the first frame that shows the form (the form built, laid out and drawn),
// median of 20 openings, each followed by closing the form (goal: at most 100 ms).

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <cstdio>
#include <vector>

#include "bench_qt.hpp"
#include "bench_timing.hpp"
#include "gui/handlers/callbacks.hpp"
#include "gui/handlers/products.hpp"
#include "gui/ui/qml_modules.hpp"

using dosario::bench::failed;
using dosario::bench::find_item;
using dosario::bench::median;
using dosario::bench::ms_since;

namespace {

using namespace dosario;
using namespace dosario::gui;

constexpr int kOpenings = 20;

// The form the products screen shows, or null while it is closed.
QQuickItem* shown_form(QQuickItem* root) {
    QQuickItem* place = find_item(root, QStringLiteral("detail-form-place"));
    return place == nullptr ? nullptr : place->property("item").value<QQuickItem*>();
}

}  // namespace

int main(int argc, char** argv) {
    dosario::bench::QuickBench bench(argc, argv);
    dosario::bench::MainWindowBench main_window;
    if (!main_window.error().empty()) return failed(main_window.error());
    AppWindow* window = &main_window.window();
    QQuickWindow* quick = main_window.quick();
    QQuickItem* root = quick->contentItem();
    handlers::register_pane_handlers(*window);
    handlers::register_product_handlers(*window);
    main_window.show({1400, 900});
    window->pane_state().invoke_open_page("left", "Productos");
    // With the module menu folded away, a click on the list reaches the rows.
    window->menu_state().set_collapsed(true);
    for (int i = 0; i < 3; ++i) dosario::bench::next_frame(quick);
    auto products = window->products_state();

    QQuickItem* row = find_item(root, QStringLiteral("product-row-0"));
    if (row == nullptr || !row->isVisible()) return failed("the products list shows no rows");
    const QPoint row_at = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();

    std::vector<double> openings;
    for (int n = 0; n < kOpenings; ++n) {
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(quick, Qt::LeftButton, {}, row_at);
        QQuickItem* form = shown_form(root);
        if (!products.get_detail_open() || form == nullptr || !dosario::bench::next_frame(quick)) {
            std::fprintf(stderr, "the row click did not show the detail form\n");
            return 1;
        }
        openings.push_back(ms_since(t));
        products.set_detail_open(false);
        if (!dosario::bench::next_frame(quick) || shown_form(root) != nullptr) {
            std::fprintf(stderr, "the detail form did not close\n");
            return 1;
        }
    }

    const double med = median(openings);
    std::printf("product form: %d openings from a row click, first %.2f ms, median %.2f ms\n",
                kOpenings, openings.front(), med);
    std::printf("target product_form_open_median: %.2f ms (goal <= 100 ms) %s\n", med,
                med <= 100.0 ? "MET" : "MISSED");
    return 0;
}
