// The products screen on the real main window with the inventory handlers behind it: the list,
// paging, search, the download menu, the notice and the detail over the list, driven through the
// screen's own controls and, for what the detail covers, through the accessibility interfaces.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

#include <QAccessible>
#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "gui/handlers/callbacks.hpp"
#include "gui/handlers/products.hpp"
#include "gui/inventory/product_inventory.hpp"
#include "gui/runtime.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "support/accessible_tree.hpp"
#include "support/wait.hpp"

namespace dosario::gui {
namespace {

using namespace std::chrono_literals;

class ProductsScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto rt = Runtime::build({.workers = 1, .blocking = 1});
        ASSERT_TRUE(rt.ok());
        runtime = rt.value();
        auto created = AppWindow::create();
        ASSERT_TRUE(created.ok()) << created.error().message;
        window = created.value();
        handlers::register_pane_handlers(*window);
        handlers::register_product_handlers(*window);
        qml()->resize(1400, 900);
        qml()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(qml()));
        window->invoke_complete_login();
        window->pane_state().invoke_open_page("left", "Productos");
        settle();
        ASSERT_NE(view(), nullptr);
        // The window's first press only activates it; give it one on the title.
        click(part("title-text"));
    }
    void TearDown() override {
        window.reset();
        runtime->shutdown();
    }

    QQuickWindow* qml() { return window->host().window(); }

    void settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(10);
        }
    }

    // The products screen the left pane shows now.
    QQuickItem* view() {
        auto* loader = qml()->findChild<QQuickItem*>("products-page");
        return loader == nullptr ? nullptr : loader->property("item").value<QQuickItem*>();
    }

    // An element of the screen by name, looked for along the item tree (repeated elements are
    // not QObject children of their parents).
    static QQuickItem* find_item(QQuickItem* root, const QString& name) {
        if (root == nullptr || root->objectName() == name) return root;
        for (auto* child : root->childItems()) {
            if (auto* found = find_item(child, name)) return found;
        }
        return nullptr;
    }

    QQuickItem* part(const char* name) { return find_item(view(), QString::fromLatin1(name)); }

    // The item a Loader place of the screen holds now.
    QQuickItem* placed(const char* name) {
        auto* loader = part(name);
        return loader == nullptr ? nullptr : loader->property("item").value<QQuickItem*>();
    }

    void click(QQuickItem* item, QPointF at = {-1, -1}) {
        ASSERT_NE(item, nullptr);
        if (at.x() < 0) at = {item->width() / 2, item->height() / 2};
        const QPoint point = item->mapToScene(at).toPoint();
        QTest::mouseMove(qml(), point);
        QTest::mouseClick(qml(), Qt::LeftButton, {}, point);
        settle();
    }

    void type(const char* text) {
        for (const char* c = text; *c != '\0'; ++c) QTest::keyClick(qml(), *c);
        settle();
    }

    std::string text_of(const char* name) {
        auto* item = part(name);
        return item == nullptr ? "<missing " + std::string(name) + ">"
                               : item->property("text").toString().toStdString();
    }

    // The row the list shows for entry `index`, or null while none does.
    QQuickItem* row_at(int index) {
        QQuickItem* row = nullptr;
        QMetaObject::invokeMethod(part("product-list"), "itemAtIndex",
                                  Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
        return row;
    }

    // The national codes of the rows the list shows, in order.
    std::vector<std::string> shown_codes() {
        std::vector<std::string> out;
        const int count = part("product-list")->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            if (auto* row = row_at(i)) out.push_back(row->property("cn").toString().toStdString());
        }
        return out;
    }

    // The accessible nodes of the items under `root` (root included): how many report
    // themselves enabled and how many disabled.
    static std::pair<int, int> enabled_and_disabled(QQuickItem* root) {
        QAccessible::setActive(true);
        std::pair<int, int> counts{0, 0};
        std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            if (auto* node = QAccessible::queryAccessibleInterface(item);
                node != nullptr && node->role() != QAccessible::NoRole && item->isVisible())
                ++(node->state().disabled ? counts.second : counts.first);
            for (auto* child : item->childItems()) visit(child);
        };
        if (root != nullptr) visit(root);
        return counts;
    }

    std::shared_ptr<Runtime> runtime;
    std::shared_ptr<AppWindow> window;
};

}  // namespace

// After each keystroke of a search, a screen reader finds showing the names of exactly the rows
// the list draws: the rows it keeps for reuse, with the products they showed last, are out of
// the tree.
TEST_F(ProductsScreenTest, AScreenReaderFindsShowingOnlyTheRowsDrawn) {
    QStringList products;
    for (const auto& r : inventory::build_sample_inventory()) {
        products << QString::fromStdString(r.name);
    }
    const auto drawn = [&] {
        std::vector<std::string> out;
        const int count = part("product-list")->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            if (auto* row = row_at(i))
                out.push_back(row->property("name").toString().toStdString());
        }
        return out;
    };
    const auto reported = [&] {
        std::vector<std::string> out;
        for (const QString& name : test::AccessibleTree::showing_texts(qml())) {
            if (products.contains(name)) out.push_back(name.toStdString());
        }
        return out;
    };
    ASSERT_EQ(drawn().size(), 5);
    EXPECT_EQ(reported(), drawn());
    click(placed("search-button-place"));
    click(find_item(placed("search-box-place"), "search-input"));
    for (const char* typed : {"P", "a", "r", "a"}) {
        SCOPED_TRACE(typed);
        type(typed);
        EXPECT_EQ(reported(), drawn());
    }
    ASSERT_EQ(text_of("range-text"), "Mostrando 1 - 3 de 3 productos");
    EXPECT_EQ(drawn(),
              (std::vector<std::string>{"Paracetamol Normon 1g", "Paracetamol Normon 1g [Lote 2]",
                                        "Paracetamol Normon 1g [Lote 3]"}));
}

TEST_F(ProductsScreenTest, ShowsAndPagesTheSampleInventory) {
    EXPECT_EQ(shown_codes(),
              (std::vector<std::string>{"712345", "654332", "800145", "755465", "911267"}));
    EXPECT_EQ(text_of("range-text"), "Mostrando 1 - 5 de 15 productos");
    EXPECT_EQ(text_of("total-stock-text"), "2325");
    EXPECT_EQ(text_of("total-value-text"), "5875,50 €");

    click(part("next-page-button"));
    EXPECT_EQ(window->products_state().get_current_page(), 2);
    EXPECT_EQ(text_of("range-text"), "Mostrando 6 - 10 de 15 productos");
    EXPECT_EQ(shown_codes().size(), 5U);
    EXPECT_NE(shown_codes().front(), "712345");

    click(part("page-button-2"));
    EXPECT_EQ(text_of("range-text"), "Mostrando 11 - 15 de 15 productos");
    click(part("next-page-button"));  // the last page: nothing more to show
    EXPECT_EQ(window->products_state().get_current_page(), 3);
    click(part("previous-page-button"));
    EXPECT_EQ(window->products_state().get_current_page(), 2);
}

TEST_F(ProductsScreenTest, SearchFiltersOnEveryKeystrokeAndClosingShowsAll) {
    click(part("next-page-button"));
    click(placed("search-button-place"));
    auto* box = placed("search-box-place");
    ASSERT_NE(box, nullptr);
    click(find_item(box, "search-input"));
    type("lote 3");
    settle();
    auto p = window->products_state();
    EXPECT_EQ(p.get_search_text(), "lote 3");
    EXPECT_EQ(p.get_current_page(), 1);
    EXPECT_EQ(text_of("range-text"), "Mostrando 1 - 5 de 5 productos");
    EXPECT_EQ(shown_codes().size(), 5U);

    type("zz");
    settle();
    EXPECT_EQ(text_of("range-text"), "Mostrando 0 - 0 de 0 productos");
    EXPECT_TRUE(shown_codes().empty());
    EXPECT_EQ(text_of("total-value-text"), "0,00 €");

    click(find_item(box, "search-close-area"));
    EXPECT_EQ(p.get_search_text(), "");
    EXPECT_FALSE(p.get_search_open());
    EXPECT_EQ(text_of("range-text"), "Mostrando 1 - 5 de 15 productos");
    EXPECT_NE(placed("search-button-place"), nullptr);
}

TEST_F(ProductsScreenTest, DownloadWithNothingToExportShowsTheRedNoticeForThreeSeconds) {
    auto p = window->products_state();
    p.invoke_search_products("no existe");
    settle();
    click(part("download-button"));
    auto* menu = placed("export-menu-place");
    ASSERT_NE(menu, nullptr);
    click(find_item(menu, "excel-entry"));
    EXPECT_EQ(placed("export-menu-place"), nullptr);
    EXPECT_EQ(p.get_notice_text(), "❌ Error: No hay productos disponibles para descargar.");
    auto* toast = placed("notice-place");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(find_item(toast, "notice-message")->property("text").toString(),
              QString::fromStdString(p.get_notice_text()));
    EXPECT_TRUE(test::pump_until([&] { return placed("notice-place") == nullptr; }, 5s));
}

TEST_F(ProductsScreenTest, RowClickOpensTheDetailOverTheBackdrop) {
    QQuickItem* second = row_at(1);
    ASSERT_NE(second, nullptr);
    click(second, {400, 20});
    auto p = window->products_state();
    EXPECT_TRUE(p.get_detail_open());
    EXPECT_EQ(p.get_selected_product().cn, "654332");
    ASSERT_NE(placed("backdrop-place"), nullptr);
    // Beside the detail form, which takes 95 % of the place and keeps its own clicks.
    click(placed("backdrop-place"), {3, 3});
    EXPECT_FALSE(p.get_detail_open());
    EXPECT_EQ(p.get_selected_product().cn, "654332");
}

// While a product's detail covers the list, keys go to the detail and not into the search the
// user typed in before, and a screen reader finds the list disabled and cannot write into it.
// Once the detail closes, the list is as it was and the search has the keys again.
TEST_F(ProductsScreenTest, TheDetailCoversTheListForKeysAndScreenReaders) {
    click(placed("search-button-place"));
    auto* input = find_item(placed("search-box-place"), "search-input");
    ASSERT_NE(input, nullptr);
    click(input);
    type("Para");
    auto p = window->products_state();
    ASSERT_EQ(p.get_search_text(), "Para");
    ASSERT_EQ(text_of("range-text"), "Mostrando 1 - 3 de 3 productos");
    ASSERT_TRUE(input->hasActiveFocus());
    const auto [list_enabled, list_disabled] = enabled_and_disabled(part("main-column"));
    EXPECT_GT(list_enabled, 10);
    EXPECT_EQ(list_disabled, 0);

    click(row_at(0), {400, 20});
    ASSERT_TRUE(p.get_detail_open());
    auto* detail = part("detail-place");
    ASSERT_NE(placed("detail-form-place"), nullptr);
    EXPECT_FALSE(input->hasActiveFocus());
    QQuickItem* focused = qml()->activeFocusItem();
    EXPECT_TRUE(focused == detail || detail->isAncestorOf(focused));

    // Keys typed now, Tab included, reach nothing of the list.
    type("xyz");
    QTest::keyClick(qml(), Qt::Key_Tab);
    type("1");
    EXPECT_EQ(p.get_search_text(), "Para");
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("Para"));

    // Every node of the covered list is disabled, and writing into the search does nothing;
    // the detail's own nodes are not.
    const auto [covered_enabled, covered_disabled] = enabled_and_disabled(part("main-column"));
    EXPECT_EQ(covered_enabled, 0);
    EXPECT_EQ(covered_disabled, list_enabled);
    EXPECT_GT(enabled_and_disabled(placed("detail-form-place")).first, 10);
    QAccessibleInterface* search = QAccessible::queryAccessibleInterface(input);
    ASSERT_NE(search, nullptr);
    search->setText(QAccessible::Value, QStringLiteral("zzz"));
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("Para"));

    // "←" closes the detail: the list shows what the search found, and the search has the keys.
    click(find_item(placed("detail-form-place"), "back-touch"));
    ASSERT_FALSE(p.get_detail_open());
    EXPECT_EQ(text_of("range-text"), "Mostrando 1 - 3 de 3 productos");
    EXPECT_TRUE(input->hasActiveFocus());
    EXPECT_EQ(enabled_and_disabled(part("main-column")), std::make_pair(list_enabled, 0));
    type("c");
    EXPECT_EQ(p.get_search_text(), "Parac");
}

}  // namespace dosario::gui
