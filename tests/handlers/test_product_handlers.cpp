// The products screen's handlers on the real main window: the sample inventory, search and
// paging, and the inventory downloads with their notices.

#include <gtest/gtest.h>

#include <chrono>

#include <QCoreApplication>
#include <QQuickWindow>
#include <QUrl>

#include "gui/handlers/products.hpp"
#include "gui/runtime.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/image_store.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "support/captured_log.hpp"
#include "support/temp_dir.hpp"
#include "support/wait.hpp"

namespace dosario::gui {
namespace {

using namespace std::chrono_literals;

// Keeps the order of the rows, so comparing the result checks the sorting as well as the content.
std::vector<std::string> codes(const std::vector<ProductRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.cn);
    return out;
}

// Marks the current page with brackets, so one comparison covers both the labels and which button
// is current: page 1 of 3 gives "[1]", "2", "3".
std::vector<std::string> labels(const std::vector<PageButton>& buttons) {
    std::vector<std::string> out;
    for (const auto& b : buttons) out.push_back(b.current ? "[" + b.label + "]" : b.label);
    return out;
}

// Builds a new runtime and window for each test, so a search, page or notice left by one test does
// not reach the next.
class ProductHandlersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto rt = Runtime::build({.workers = 1, .blocking = 1});
        ASSERT_TRUE(rt.ok());
        runtime = rt.value();
        auto created = AppWindow::create();
        ASSERT_TRUE(created.ok()) << created.error().message;
        window = created.value();
        handlers::register_product_handlers(*window);  // no AppState needed
    }
    // The fixture lets go of the window while the runtime is still running, and only then shuts
    // the runtime down.
    void TearDown() override {
        window.reset();
        runtime->shutdown();
    }

    // Looks the dialog up again on each call, because the loader's item comes and goes. Null means
    // that no dialog is loaded, which the tests use to tell that none was opened.
    QObject* save_dialog() {
        auto* loader = window->host().window()->findChild<QObject*>("save-dialog");
        return loader == nullptr ? nullptr : loader->property("item").value<QObject*>();
    }

    std::shared_ptr<Runtime> runtime;
    std::shared_ptr<AppWindow> window;
};

}  // namespace

TEST_F(ProductHandlersTest, StartsWithTheFirstPageOfTheSampleInventory) {
    auto p = window->products_state();
    // 15 products at five a page make three pages. The expected total value is the subtotal plus
    // the retention: 5655,00 + 220,50 = 5875,50.
    EXPECT_EQ(p.get_total_count(), 15);
    EXPECT_EQ(p.get_total_pages(), 3);
    EXPECT_EQ(p.get_total_stock(), 2325);
    EXPECT_EQ(p.get_total_cost_value(), "3211,50 €");
    EXPECT_EQ(p.get_total_sale_value(), "6692,25 €");
    EXPECT_EQ(p.get_total_subtotal(), "5655,00 €");
    EXPECT_EQ(p.get_total_retention(), "220,50 €");
    EXPECT_EQ(p.get_total_value(), "5875,50 €");
    EXPECT_EQ(labels(p.get_product_pages()), (std::vector<std::string>{"[1]", "2", "3"}));
    const auto rows = p.get_products();
    EXPECT_EQ(codes(rows),
              (std::vector<std::string>{"712345", "654332", "800145", "755465", "911267"}));
    // Each row shows its base product's photo, decoded into the window's images.
    ASSERT_FALSE(rows[0].image.empty());
    // The row holds a URL, and the store's key is its path without the leading slash.
    const QString key = QUrl(QString::fromStdString(rows[1].image)).path().mid(1);
    const QImage photo = window->host().images().get(key);
    EXPECT_EQ(photo.size(), QSize(512, 512));
}

TEST_F(ProductHandlersTest, SearchAndPaging) {
    auto p = window->products_state();
    // One row a page turns the 15 products into 15 pages, enough for the pager to leave gaps.
    p.invoke_set_rows_per_page(1);
    EXPECT_EQ(p.get_total_pages(), 15);
    p.invoke_go_to_page(7);
    // The first page, the last page and the current one with its neighbours are kept; 2 to 5 and 9
    // to 14 each shrink to "...".
    EXPECT_EQ(labels(p.get_product_pages()),
              (std::vector<std::string>{"1", "...", "6", "[7]", "8", "...", "15"}));
    EXPECT_EQ(codes(p.get_products()), std::vector<std::string>{"654387"});
    // Pages out of range are clamped to the nearest end: 99 becomes 15 and -2 becomes 1.
    p.invoke_go_to_page(99);
    EXPECT_EQ(p.get_current_page(), 15);
    p.invoke_go_to_page(-2);
    EXPECT_EQ(p.get_current_page(), 1);

    // Leaves the first page so that the search's return to page 1 can be seen.
    p.invoke_go_to_page(3);
    p.invoke_search_products("Lote 3");
    EXPECT_EQ(p.get_current_page(), 1);
    EXPECT_EQ(p.get_total_count(), 5);
    p.invoke_search_products("capsulas");
    EXPECT_EQ(p.get_total_count(), 0);
    // An empty result still counts as one page, so the pager keeps a current button.
    EXPECT_EQ(p.get_total_pages(), 1);
    EXPECT_TRUE(p.get_products().empty());
    EXPECT_EQ(p.get_total_value(), "0,00 €");
    EXPECT_EQ(labels(p.get_product_pages()), std::vector<std::string>{"[1]"});
}

TEST_F(ProductHandlersTest, InventoryDownloads) {
    test::TempDir dir;
    auto p = window->products_state();
    // The target already exists, so the export has to replace its content; the check of the first
    // bytes below fails if "earlier" is still there.
    test::write_file(dir / "informe.csv", "earlier");

    p.invoke_export_inventory_csv();
    ASSERT_NE(save_dialog(), nullptr);
    EXPECT_EQ(save_dialog()->property("title").toString().toStdString(),
              "Guardar inventario de productos (Excel/CSV)");
    EXPECT_EQ(save_dialog()->property("fileName").toString().toStdString(),
              "Inventario_Productos.csv");
    // The dialog lives on this thread, so the call runs directly and the notice can be read right
    // after it, with no event pumping.
    QMetaObject::invokeMethod(
        save_dialog(), "choose",
        Q_ARG(QUrl, QUrl::fromLocalFile(QString::fromStdString((dir / "informe.csv").string()))));
    EXPECT_EQ(p.get_notice_text(), "✔ Excel guardado: informe.csv");
    // The UTF-8 byte order mark, by which Excel recognises the encoding of a CSV file.
    EXPECT_EQ(test::read_file(dir / "informe.csv").substr(0, 3), "\xEF\xBB\xBF");

    // Passes the path straight to the export, without going through the dialog.
    handlers::export_inventory(WeakWindow<AppWindow>(window), handlers::ExportFormat::Pdf,
                               (dir / "inventario.pdf").string());
    EXPECT_EQ(p.get_notice_text(), "✔ PDF guardado: inventario.pdf");
    // A PDF trailer's Size is one more than the highest object number, so 6 means objects 0 to 5.
    EXPECT_NE(test::read_file(dir / "inventario.pdf").find("/Size 6"), std::string::npos);

    // Cancelling gives a notice too, but not one flagged as an error.
    p.invoke_export_inventory_pdf();
    QMetaObject::invokeMethod(save_dialog(), "reject");
    EXPECT_EQ(p.get_notice_text(), "Descarga cancelada");
    EXPECT_FALSE(p.get_notice_is_error());

    test::CapturedLog log;
    // With no product matching, the export stops before any dialog is loaded.
    p.invoke_search_products("nada");
    p.invoke_export_inventory_pdf();
    EXPECT_EQ(save_dialog(), nullptr);
    EXPECT_TRUE(p.get_notice_is_error());
    EXPECT_EQ(p.get_notice_text(), "❌ Error: No hay productos disponibles para descargar.");
    // The log line carries the reason without the notice's "❌ Error: " prefix, and comparing the
    // whole list also proves it was logged just once.
    EXPECT_EQ(log.messages("dosario_gui::handlers::products", spdlog::level::err),
              std::vector<std::string>{
                  "Failed to export PDF: No hay productos disponibles para descargar."});

    // Three seconds later the text is gone and the flag stays.
    EXPECT_TRUE(test::pump_until([&] { return p.get_notice_text().empty(); }, 5s));
    EXPECT_TRUE(p.get_notice_is_error());
}

}  // namespace dosario::gui
