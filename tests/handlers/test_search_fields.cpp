// The search fields of the screens on the real main window with their handlers behind them: Tab
// and Shift+Tab from each lead to a control that shows, which a screen reader can name and which
// takes what is typed next, or leave the focus on the field; and the orders search field,
// in a header that scrolls sideways with the rows, is brought into view by what is typed into it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <QAccessible>
#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "common/prescription_db.hpp"
#include "gui/app_state.hpp"
#include "gui/handlers/callbacks.hpp"
#include "gui/handlers/drugs.hpp"
#include "gui/handlers/orders.hpp"
#include "gui/handlers/products.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "support/quick_items.hpp"
#include "support/wait.hpp"
#include "support/window_with_handlers.hpp"

namespace dosario::gui {
namespace {

namespace fs = std::filesystem;
using dosario::test::pump_until;

/// The object that a focus on `item` is reported on: the item or its nearest ancestor with a role.
QObject* reported_for(QQuickItem* item) {
    for (QQuickItem* i = item; i != nullptr; i = i->parentItem()) {
        const QAccessibleInterface* node = QAccessible::queryAccessibleInterface(i);
        if (node != nullptr && node->isValid() && node->role() != QAccessible::NoRole) return i;
    }
    return nullptr;
}

class SearchFieldsTest : public dosario::test::WindowWithHandlers {
  protected:
    SearchFieldsTest() : WindowWithHandlers(4) {}

    void install_handlers() override {
        auto db = common::open_prescription_db(
            (fs::path(DOSARIO_BINARY_DIR) / "fixtures" / "prescriptions.db").string());
        ASSERT_TRUE(db.ok()) << db.error().message;
        state->prescription_pool = db.value();
        handlers::register_pane_handlers(*window);
        handlers::register_drug_handlers(*window, state);
        handlers::register_order_handlers(*window, state);
        handlers::register_product_handlers(*window);
        show_active({1000, 700});
    }

    QQuickItem* named(const char* name, QQuickItem* root = nullptr) {
        return dosario::test::named_item(root != nullptr ? root : quick()->contentItem(),
                                         QString::fromLatin1(name));
    }

    /// Waits for the item of that name under the item of `place`.
    QQuickItem* wait_for(const char* place, const char* name) {
        QQuickItem* found = nullptr;
        pump_until([&] {
            QQuickItem* root = named(place);
            found = root != nullptr ? named(name, root) : nullptr;
            return found != nullptr && found->isVisible() && found->width() > 0;
        });
        return found;
    }

    /// Clicks the middle of `target` once the layouts have settled.
    void click(QQuickItem* target) {
        ASSERT_NE(target, nullptr);
        QPointF last(-1, -1);
        int steady = 0;
        pump_until([&] {
            const QPointF p = target->mapToScene({target->width() / 2, target->height() / 2});
            steady = p == last ? steady + 1 : 0;
            last = p;
            return steady >= 3;
        });
        const QPoint at = last.toPoint();
        QTest::mouseMove(quick(), at);
        QTest::mouseClick(quick(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }

    void type(const QString& text) {
        for (const QChar c : text) QTest::keyClick(quick(), c.toLatin1());
        QCoreApplication::processEvents();
    }

    /// Clicks `field` and waits for its focus; the first click beside the sidebar's open menu only
    /// folds the menu away.
    ::testing::AssertionResult focus_by_click(QQuickItem* field) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            click(field);
            if (pump_until([&] { return field->hasActiveFocus(); }, std::chrono::seconds(1))) {
                return ::testing::AssertionSuccess();
            }
        }
        return ::testing::AssertionFailure() << "the click did not focus the field";
    }
};

TEST_F(SearchFieldsTest, TabFromEverySearchFieldLeadsToAControlThatShows) {
    const struct {
        const char* name;
        std::function<QQuickItem*()> open;  ///< opens the screen and gives its search field
        const char* search;                 ///< what is searched, then Return
        const char* lands;                  ///< where Tab and Shift+Tab take the focus
        char next;                          ///< a key typed there afterwards
    } fields[] = {
        {"catalogue, Buscar medicamentos",
         [&] {
             window->pane_state().invoke_open_page("left", "Medicamentos");
             return wait_for("medicines-page", "search-input");
         },
         "ibu", "search-input", 'x'},
        {"products, Buscar",
         [&] {
             window->pane_state().invoke_open_page("left", "Productos");
             click(wait_for("products-page", "search-button-place"));
             return wait_for("search-box-place", "search-input");
         },
         "Para", "search-input", 'x'},
        {"orders, Buscar por numero de pedido",
         [&] {
             window->pane_state().invoke_open_page("left", "Orders");
             return wait_for("header-order_number", "search-input");
         },
         "10", "search-input", '7'},
        // The workspace's lines are what Tab reaches from its search.
        {"proposal workspace, Buscar",
         [&] {
             window->ordering_state().invoke_set_proposal_search_active(true);
             click(wait_for("main-view", "search-button"));
             return wait_for("main-view", "search-input");
         },
         "", "units-edit", '5'},
    };
    // Qt Quick's controls take their roles while accessibility is on.
    QAccessible::setActive(true);
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        QQuickItem* field = f.open();
        ASSERT_NE(field, nullptr);
        for (const bool forward : {true, false}) {
            SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
            ASSERT_TRUE(focus_by_click(field));
            type(QString::fromLatin1(f.search));
            QTest::keyClick(quick(), Qt::Key_Return);
            QTest::keyClick(quick(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                            forward ? Qt::NoModifier : Qt::ShiftModifier);
            QCoreApplication::processEvents();

            QQuickItem* focused = quick()->activeFocusItem();
            ASSERT_NE(focused, nullptr);
            EXPECT_EQ(focused->objectName().toStdString(), f.lands);
            EXPECT_TRUE(focused->isVisible() && focused->isEnabled());
            EXPECT_TRUE(dosario::test::lies_within(focused, quick()->contentItem()));
            EXPECT_EQ(reported_for(focused), focused) << "a control a screen reader names";
            // What is typed next reaches the control that has the focus.
            const QString before = focused->property("text").toString();
            if (focused != field) {
                QMetaObject::invokeMethod(focused, "deselect");
                focused->setProperty("cursorPosition", before.size());
            }
            QTest::keyClick(quick(), f.next);
            QCoreApplication::processEvents();
            EXPECT_EQ(focused->property("text").toString(), before + QLatin1Char(f.next));
            EXPECT_EQ(quick()->activeFocusItem(), focused);
            if (focused == field) field->setProperty("text", QString());
        }
    }
}

// The orders table scrolled sideways past the order-number column: its search field, focused,
// stays out of view for a key it does not take, and comes back into view, with the rows under
// it, for the digit typed into it.
TEST_F(SearchFieldsTest, TheOrdersSearchFieldIsBroughtIntoViewWithTheRows) {
    window->pane_state().invoke_open_page("left", "Orders");
    QQuickItem* field = wait_for("header-order_number", "search-input");
    ASSERT_NE(field, nullptr);
    QQuickItem* strip = named("orders-header-strip");
    QQuickItem* header = named("orders-header-view");
    QQuickItem* list = named("orders-list");
    ASSERT_TRUE(strip != nullptr && header != nullptr && list != nullptr);
    ASSERT_GT(list->property("contentWidth").toDouble(), list->width() + 100)
        << "the table does not scroll sideways at this size";
    ASSERT_TRUE(focus_by_click(field));
    type(QStringLiteral("1"));

    // The user scrolls the rows, and with them the header, to the far right.
    list->setProperty("contentX", list->property("contentWidth").toDouble() - list->width());
    QCoreApplication::processEvents();
    ASSERT_FALSE(dosario::test::lies_within(field, strip));
    const double away = list->property("contentX").toDouble();
    EXPECT_DOUBLE_EQ(header->property("contentX").toDouble(), away);
    QTest::keyClick(quick(), Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(list->property("contentX").toDouble(), away);

    type(QStringLiteral("2"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("12"));
    EXPECT_TRUE(dosario::test::lies_within(field, strip));
    EXPECT_TRUE(dosario::test::lies_within(field, quick()->contentItem()));
    // The rows are still under their titles.
    EXPECT_LT(list->property("contentX").toDouble(), away);
    EXPECT_DOUBLE_EQ(list->property("contentX").toDouble(),
                     header->property("contentX").toDouble());
}

}  // namespace
}  // namespace dosario::gui
