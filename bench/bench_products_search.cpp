// The products screen's search on the main window, with the inventory list on show:
// - 10,000 products at 50 rows per page, one key typed into the search box (opened and focused
//   with the mouse) until the next frame is drawn (search, page model updated in place, page
//   buttons, totals), next to the bare `product_matches` over the same records for the same text,
//   over the lower-cased search keys made once, as the screen keeps them (goal: at most 2x);
//   every keystroke must leave the box's text and the list's count as typed;
// - the 95th percentile of those keystrokes (goal: at most 16.7 ms, one frame at 60 Hz).
// For the record, the same keys typed into the plainest Qt Quick form of the same work: a plain
// text field over a plain ListView of the same rows (one Text per cell, the picture, pooled rows)
// in a view of the product list's size, each keystroke followed by the same kept-key page and
// rows, next to the same bare matching.

#include <QColor>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_input.hpp"
#include "bench_qt.hpp"
#include "bench_timing.hpp"
#include "gui/handlers/callbacks.hpp"
#include "gui/handlers/products.hpp"
#include "gui/inventory/product_inventory.hpp"
#include "gui/ui/models/row_models.hpp"
#include "gui/ui/qml_modules.hpp"
#include "model/unicode_lower.hpp"

using dosario::bench::click;
using dosario::bench::failed;
using dosario::bench::find_item;
using dosario::bench::median;
using dosario::bench::ms_since;

namespace {

using namespace dosario;
using namespace dosario::gui;

constexpr int kProducts = 10000;
constexpr int kRowsPerPage = 50;
constexpr int kRounds = 5;

double percentile95(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, (v.size() * 95 + 99) / 100 - 1)];
}

// 10,000 products: the sample inventory repeated, each copy with its own code and name.
std::vector<inventory::ProductRecord> large_inventory() {
    const auto base = inventory::build_sample_inventory();
    std::vector<inventory::ProductRecord> out;
    out.reserve(kProducts);
    for (int i = 0; i < kProducts; ++i) {
        auto r = base[static_cast<std::size_t>(i) % base.size()];
        r.cn = std::to_string(100000 + i);
        r.name += " Nº" + std::to_string(i);
        out.push_back(std::move(r));
    }
    return out;
}

// One key of what a user types and deletes in the search box, and the text it leaves.
struct Keystroke {
    char key;  // '\b' for Backspace
    std::string text;
};

std::vector<Keystroke> keystrokes() {
    std::vector<Keystroke> out;
    std::string text;
    const auto type = [&](const std::string& word) {
        for (const char c : word) out.push_back({c, text += c});
        for (std::size_t n = word.size(); n-- > 0;) {
            text.pop_back();
            out.push_back({'\b', text});
        }
    };
    type("ibuprofeno 6");
    type("123");
    return out;
}

// Waits for the next frame of `window` to be drawn. `marker` changes colour first, so that the
// frame shows a change even after a keystroke that leaves the page as it was.
bool next_frame(QQuickWindow* window, QObject* marker) {
    static bool flip = false;
    flip = !flip;
    marker->setProperty("color", flip ? QColor(0, 0, 0, 1) : QColor(0, 0, 0, 2));
    return dosario::bench::next_frame(window, 2000);
}

// Types one key of `keystrokes()` into `window`.
void press(QQuickWindow* window, char key) {
    if (key == '\b') {
        QTest::keyClick(window, Qt::Key_Backspace);
    } else {
        QTest::keyClick(window, key);
    }
}

// A plain text field over a plain list of the rows set as `rows` (its size set by the caller):
// the product row's cells, one Text each, and its picture.
constexpr const char* kPlainSearch = R"(
import QtQuick
Item {
    id: plain
    property var rows
    TextInput {
        objectName: "plain-search"
        width: 300; height: 28
        font.pixelSize: 13
    }
    ListView {
        objectName: "plain-list"
        y: 40
        clip: true
        reuseItems: true
        cacheBuffer: 0
        model: plain.rows
        delegate: Row {
            required property string image
            required property string cn
            required property string name
            required property string description
            required property int stock
            required property real rotation
            required property int optimalStock
            required property string cost
            required property string comparePrice
            required property string costValue
            required property string saleValue
            required property string subtotal
            required property string retention
            required property string total
            required property string createdAt
            height: 52
            Text { width: 90; text: cn }
            Image { width: 44; height: 44; source: image; sourceSize.width: 88; sourceSize.height: 88 }
            Column {
                width: 240
                Text { text: name }
                Text { text: description }
            }
            Text { width: 80; text: stock }
            Text { width: 100; text: rotation + " veces" }
            Text { width: 90; text: stock >= optimalStock ? "Óptimo" : "Crítico" }
            Text { width: 90; text: cost }
            Text { width: 90; text: comparePrice }
            Text { width: 100; text: costValue }
            Text { width: 100; text: saleValue }
            Text { width: 100; text: subtotal }
            Text { width: 90; text: retention }
            Text { width: 100; text: total }
            Text { width: 90; text: createdAt }
        }
    }
}
)";

}  // namespace

int main(int argc, char** argv) {
    dosario::bench::QuickBench bench(argc, argv);
    dosario::bench::MainWindowBench main_window;
    if (!main_window.error().empty()) return failed(main_window.error());
    AppWindow* window = &main_window.window();
    QQuickWindow* quick = main_window.quick();
    handlers::register_pane_handlers(*window);
    handlers::register_product_handlers(*window);
    const auto records = large_inventory();
    handlers::store_product_records(records);
    const auto keys = inventory::search_keys(records);
    auto products = window->products_state();
    products.invoke_set_rows_per_page(kRowsPerPage);
    main_window.show({1400, 900});
    window->pane_state().invoke_open_page("left", "Productos");
    // With the module menu folded away, the clicks reach the toolbar.
    window->menu_state().set_collapsed(true);
    // A one-pixel mark in the window's corner.
    QQmlComponent mark_component(window->host().engine());
    mark_component.setData("import QtQuick\nRectangle { width: 1; height: 1 }", QUrl());
    auto* marker = qobject_cast<QQuickItem*>(mark_component.create());
    if (marker == nullptr) return failed(mark_component.errorString().toStdString());
    marker->setParentItem(quick->contentItem());
    for (int i = 0; i < 3; ++i) next_frame(quick, marker);
    if (products.get_total_count() != kProducts) {
        std::fprintf(stderr, "the inventory holds %d products\n", products.get_total_count());
        return 1;
    }

    // The user's way in: a click on the magnifier opens the box, a click in it gives it the keys.
    click(quick, find_item(quick->contentItem(), QStringLiteral("search-button-touch")));
    next_frame(quick, marker);
    QQuickItem* input = find_item(quick->contentItem(), QStringLiteral("search-input"));
    if (input == nullptr) return failed("the search box did not open");
    click(quick, input);
    next_frame(quick, marker);
    if (!input->hasActiveFocus()) return failed("the search box did not take the focus");

    const auto typed = keystrokes();
    std::vector<double> keystroke_ms;
    double shown_total = 0;
    double matches_total = 0;
    std::size_t matched = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (const auto& [key, text] : typed) {
            QElapsedTimer t;
            t.start();
            const std::string search = model::to_lower_full(text);
            std::size_t found = 0;
            for (std::size_t i = 0; i < records.size(); ++i)
                found += inventory::product_matches(records[i], keys[i], search) ? 1 : 0;
            matches_total += ms_since(t);
            matched += found;

            t.restart();
            press(quick, key);
            if (!next_frame(quick, marker)) {
                std::fprintf(stderr, "no frame was drawn after \"%s\"\n", text.c_str());
                return 1;
            }
            const double ms = ms_since(t);
            keystroke_ms.push_back(ms);
            shown_total += ms;
            // The key must have reached the box and the list must show what it matches.
            if (products.get_search_text() != text ||
                products.get_total_count() != static_cast<std::int32_t>(found)) {
                return failed("typing left \"" + products.get_search_text() + "\" with " +
                              std::to_string(products.get_total_count()) + " products, not \"" +
                              text + "\" with " + std::to_string(found));
            }
        }
    }

    // The same keys over the plainest Qt Quick form of the same rows, for the record. The rows
    // take the pictures the screen shows for the same records.
    std::array<std::string, inventory::kSamplePhotos> images;
    {
        // The typing above ended with the search empty, on the first page.
        const auto first = inventory::inventory_page(records, keys, "", 1, kRowsPerPage);
        const auto page = products.get_products();
        for (std::size_t i = 0; i < page.size() && i < first.records.size(); ++i) {
            if (first.records[i].image < images.size())
                images[first.records[i].image] = page[i].image;
        }
    }
    dosario::bench::SceneBench plain;
    if (!plain.load(*window->host().engine(), kPlainSearch, {1400, 900})) return 1;
    ProductRowModel plain_rows;
    plain.root()->setProperty("rows", QVariant::fromValue<QObject*>(&plain_rows));
    QQuickWindow* plain_quick = plain.window();
    QQuickItem* plain_input = plain.find("plain-search");
    QQuickItem* plain_list = plain.find("plain-list");
    QQuickItem* product_list = find_item(quick->contentItem(), QStringLiteral("product-list"));
    if (plain_input == nullptr || plain_list == nullptr || product_list == nullptr)
        return failed("the plain list or the product list is missing");
    plain_list->setSize(product_list->size());
    std::int32_t plain_count = 0;
    const auto plain_page = [&] {
        const std::string search =
            model::to_lower_full(plain_input->property("text").toString().toStdString());
        auto page = inventory::inventory_page(records, keys, search, 1, kRowsPerPage);
        plain_count = page.total_count;
        plain_rows.set_rows(inventory::product_rows(page.records, images));
    };
    plain_page();
    plain_input->forceActiveFocus();
    dosario::bench::next_frame(plain_quick);
    double plain_total = 0;
    std::size_t plain_keys = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (const auto& [key, text] : typed) {
            QElapsedTimer t;
            t.start();
            press(plain_quick, key);
            plain_page();
            if (!dosario::bench::next_frame(plain_quick, 2000))
                return failed("the plain list drew no frame");
            plain_total += ms_since(t);
            ++plain_keys;
            const auto expected = inventory::inventory_page(
                records, keys, model::to_lower_full(text), 1, kRowsPerPage);
            if (plain_input->property("text").toString().toStdString() != text ||
                plain_count != expected.total_count ||
                plain_rows.rowCount() != static_cast<int>(expected.records.size()))
                return failed("typing into the plain list left \"" +
                              plain_input->property("text").toString().toStdString() + "\"");
        }
    }

    const double ratio = shown_total / matches_total;
    const double p95 = percentile95(keystroke_ms);
    std::printf(
        "products search: %zu keystrokes over %d products, median %.2f ms to the drawn page, "
        "bare matching %.2f ms per keystroke (%zu matches)\n",
        keystroke_ms.size(), kProducts, median(keystroke_ms),
        matches_total / double(keystroke_ms.size()), matched);
    std::printf(
        "products search: the same keys over a plain list of the same rows %.2f ms per "
        "keystroke, %.2f x the same bare matching (means)\n",
        plain_total / double(plain_keys), plain_total / matches_total);
    std::printf("target products_search_keystroke_vs_matches: %.2f x (goal <= 2 x) %s\n", ratio,
                ratio <= 2.0 ? "MET" : "MISSED");
    std::printf("target products_search_keystroke_p95: %.2f ms (goal <= 16.7 ms) %s\n", p95,
                p95 <= 16.7 ? "MET" : "MISSED");
    return 0;
}
