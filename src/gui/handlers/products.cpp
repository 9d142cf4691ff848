/*
 * Keeps an in-memory product inventory and drives the products screen and its exports from it.
 * Registration fills the store with sample photos and sample records, draws the first page and
 * then connects the screen's callbacks. The search, paging and page-size callbacks write their
 * input into the window's products state and then call the refresh, which reads that state back,
 * computes one page from the store and publishes rows, totals and page buttons. Exports use the
 * same search text but take a snapshot of the matching records. The store is thread-local, so
 * loading, refreshing and exporting must happen on the same thread.
 */
#include "gui/handlers/products.hpp"

#include <array>

#include <QFile>
#include <QImage>

#include "gui/exports/export_flow.hpp"
#include "gui/exports/reports.hpp"
#include "gui/handlers/notices.hpp"
#include "gui/handlers/save_dialog.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/image_store.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "gui/ui/ui_local.hpp"
#include "model/unicode_lower.hpp"

namespace dosario::gui::handlers {
namespace {

using inventory::ProductRecord;

// The keys are derived from the records, so the two vectors must be replaced together; the photos
// are set separately and survive a change of records.
struct ProductStore {
    std::vector<ProductRecord> records;
    // The records' lower-cased texts, made once per store so that each keystroke only compares.
    std::vector<inventory::SearchKeys> keys;
    // Picture source of each sample photo ("" when it could not be decoded).
    std::array<std::string, inventory::kSamplePhotos> images;
};

// The inventory the products screen shows; each use borrows it for one operation.
thread_local UiLocal<ProductStore> g_store;

// The sample photos ship with the UI module; a photo that does not decode is left empty.
std::array<std::string, inventory::kSamplePhotos> load_sample_photos(AppWindow& window) {
    std::array<std::string, inventory::kSamplePhotos> sources;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        // File names count from 1 while the array counts from 0: index 0 holds photo-1.jpg.
        QFile file(QStringLiteral(":/qt/qml/Dosario/assets/products/photo-%1.jpg").arg(i + 1));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        auto decoded = inventory::decode_product_image(
            {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
             static_cast<std::size_t>(bytes.size())});
        if (!decoded) continue;
        const auto& img = decoded.value();
        // This QImage only wraps the decoded pixels, which die with this loop pass, so the image
        // store is given a deep copy. The stride is four bytes per RGBA pixel without padding: a
        // photo 100 pixels wide has rows of 400 bytes.
        const QImage image(img.pixels.data(), static_cast<int>(img.width),
                           static_cast<int>(img.height), static_cast<int>(img.width * 4),
                           QImage::Format_RGBA8888);
        sources[i] = window.host()
                         .images()
                         .put(QStringLiteral("product-photo-%1").arg(i + 1), image.copy())
                         .toStdString();
    }
    return sources;
}

}  // namespace

void store_product_records(std::vector<ProductRecord> records) {
    // The keys must be computed before the records are moved into the store.
    auto keys = inventory::search_keys(records);
    g_store.with([&](ProductStore& s) {
        s.records = std::move(records);
        s.keys = std::move(keys);
    });
}

void refresh_product_inventory(AppWindow& window) {
    auto products = window.products_state();
    const std::string search = model::to_lower_full(products.get_search_text());
    const std::int32_t current = products.get_current_page();
    const std::int32_t per_page = products.get_rows_per_page();
    // Page and rows come from a single borrow and are moved out, so the property setters below run
    // after the borrow has ended.
    auto [page, rows] = g_store.with([&](const ProductStore& s) {
        auto p = inventory::inventory_page(s.records, s.keys, search, current, per_page);
        auto r = inventory::product_rows(p.records, s.images);
        return std::pair(std::move(p), std::move(r));
    });
    products.set_total_stock(page.total_stock);
    products.set_total_cost_value(page.total_cost_value);
    products.set_total_sale_value(page.total_sale_value);
    products.set_total_subtotal(page.total_subtotal);
    products.set_total_retention(page.total_retention);
    products.set_total_value(page.total_value);
    products.set_total_count(page.total_count);
    products.set_total_pages(page.total_pages);
    // Written back only when the computed page differs from the requested one: if page 9 is asked
    // for and the result says 3, the state becomes 3.
    if (products.get_current_page() != page.current_page) {
        products.set_current_page(page.current_page);
    }
    products.set_product_pages(page.buttons);
    products.set_products(rows);
}

// Exports every record that matches the search, not just the visible page. Does nothing once the
// window is gone.
void export_inventory(const WeakWindow<AppWindow>& window, ExportFormat format,
                      const std::optional<std::string>& path) {
    auto w = window.upgrade();
    if (!w) return;
    const std::string search = model::to_lower_full(w->products_state().get_search_text());
    // The shared snapshot keeps the builder independent of later store changes, and copying the
    // builder copies only a pointer.
    auto records = std::make_shared<const std::vector<ProductRecord>>(g_store.with(
        [&](const ProductStore& s) { return inventory::matching_products(s.records, search); }));
    const bool pdf = format == ExportFormat::Pdf;
    const auto& kind = pdf ? exports::kInventoryPdf : exports::kInventoryCsv;
    exports::DocumentBuilder build = [records, pdf] {
        return pdf ? exports::inventory_pdf(*records, local_today())
                   : exports::inventory_csv(*records);
    };
    exports::NoticeSink notice = [window](const std::string& text, bool error) {
        set_product_notice(window, text, error);
    };
    // A given path skips the save dialog, but only when there is something to write; an empty
    // result goes through run_export even with a path.
    if (path && !records->empty()) {
        exports::finish_export(kind, path, build, notice);
        return;
    }
    exports::run_export(kind, !records->empty(), std::move(build), *WindowSaveDialog::of(*w),
                        std::move(notice));
}

// The window must already be owned by a shared_ptr, because shared_from_this is called on it. The
// photos go in before the first refresh, since the rows are built from them.
void register_product_handlers(AppWindow& window) {
    auto photos = load_sample_photos(window);
    g_store.with([&](ProductStore& s) { s.images = std::move(photos); });
    store_product_records(inventory::build_sample_inventory());
    refresh_product_inventory(window);

    // The callbacks hold the window weakly, so they do not keep it alive, and each one returns
    // early if it is gone.
    const WeakWindow<AppWindow> weak(window.shared_from_this());
    auto products = window.products_state();
    products.on_search_products([weak](const std::string& text) {
        auto w = weak.upgrade();
        if (!w) return;
        w->products_state().set_search_text(text);
        w->products_state().set_current_page(1);
        refresh_product_inventory(*w);
    });
    products.on_go_to_page([weak](std::int32_t page) {
        auto w = weak.upgrade();
        if (!w) return;
        w->products_state().set_current_page(page);  // the refresh brings it into range
        refresh_product_inventory(*w);
    });
    products.on_set_rows_per_page([weak](std::int32_t rows) {
        auto w = weak.upgrade();
        if (!w) return;
        w->products_state().set_rows_per_page(rows);
        // The old page number means other rows under a new size: page 3 starts at row 21 with 10
        // rows per page, but at row 101 with 50.
        w->products_state().set_current_page(1);
        refresh_product_inventory(*w);
    });
    products.on_export_inventory_csv([weak] { export_inventory(weak, ExportFormat::Csv); });
    products.on_export_inventory_pdf([weak] { export_inventory(weak, ExportFormat::Pdf); });
}

}  // namespace dosario::gui::handlers
