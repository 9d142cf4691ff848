// The order-proposal workspace on the real main window with the order handlers behind it:
// opening and closing, a header click that sorts the lines, typing units into a line and walking
// the lines with Down, Tab and Shift+Tab in a window too small to show them all, and the pager.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include <QAccessible>
#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include "gui/app_state.hpp"
#include "gui/handlers/orders.hpp"
#include "gui/runtime.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "support/quick_items.hpp"
#include "support/wait.hpp"
#include "support/window_with_handlers.hpp"

namespace dosario::gui {
namespace {

using namespace std::chrono_literals;
using dosario::test::pump_until;

QQuickItem* find_item(QQuickItem* root, const QString& name) {
    if (root == nullptr) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems()) {
        if (auto* found = find_item(child, name)) return found;
    }
    return nullptr;
}

std::vector<std::int32_t> item_stocks(const std::vector<ProposalRow>& rows) {
    std::vector<std::int32_t> out;
    for (const auto& r : rows) {
        if (r.kind == "item") out.push_back(r.stock);
    }
    return out;
}

std::vector<std::string> item_codes(const std::vector<ProposalRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) {
        if (r.kind == "item") out.push_back(r.code);
    }
    return out;
}

class ProposalWorkspaceTest : public dosario::test::WindowWithHandlers {
  protected:
    void install_handlers() override {
        handlers::register_order_handlers(*window, state);
        show_active();
        window->ordering_state().invoke_set_proposal_search_active(true);
        ASSERT_TRUE(pump_until([&] { return item("main-view") != nullptr; }));
    }

    OrderingStateFacade ordering() { return window->ordering_state(); }

    QQuickItem* item(const char* name, QQuickItem* root = nullptr) {
        return find_item(root != nullptr ? root : quick()->contentItem(),
                         QString::fromLatin1(name));
    }

    /// Scene position of the point (x, y) of `target`, after the layouts have settled.
    QPoint at(QQuickItem* target, qreal x, qreal y) {
        QPointF last(-1, -1);
        int steady = 0;
        pump_until([&] {
            const QPointF p = target->mapToScene(QPointF(x, y));
            steady = p == last ? steady + 1 : 0;
            last = p;
            return steady >= 3;
        });
        return last.toPoint();
    }

    void click(QQuickItem* target, qreal x, qreal y) {
        QTest::mouseClick(quick(), Qt::LeftButton, {}, at(target, x, y));
        QCoreApplication::processEvents();
    }

    /// The units editor of the n-th shown line (0-based).
    QQuickItem* editor(int n) {
        auto* rows = item("proposal-table-content");
        int seen = 0;
        for (QQuickItem* row : rows->childItems()) {
            if (row->height() <= 0) continue;
            if (seen++ == n) return item("units-edit", row);
        }
        return nullptr;
    }
};

TEST_F(ProposalWorkspaceTest, OpensOnTheFirstPageAndCloses) {
    EXPECT_EQ(ordering().get_proposal_rows().size(), 12U);
    EXPECT_EQ(item("pager-range-text")->property("text").toString(), "1 - 10 (125)");
    ASSERT_NE(editor(9), nullptr);
    EXPECT_EQ(editor(10), nullptr);
    click(item("header-action-button"), 50, 18);
    EXPECT_TRUE(pump_until([&] { return item("main-view") == nullptr; }));
    EXPECT_FALSE(ordering().get_proposal_search_active());
}

TEST_F(ProposalWorkspaceTest, HeaderClickSortsTheLinesOnce) {
    ordering().set_orders_sort_column("date_time");
    const qreal stock_x = item("column-header-4")->x();
    click(item("header-touch-area"), stock_x + 20, 18);
    EXPECT_EQ(ordering().get_proposal_sort_column(), "stock");
    EXPECT_FALSE(ordering().get_proposal_sort_ascending());
    auto stocks = item_stocks(ordering().get_proposal_rows());
    EXPECT_TRUE(std::is_sorted(stocks.rbegin(), stocks.rend()));
    const std::int32_t highest = stocks.front();
    EXPECT_EQ(ordering().get_orders_sort_column(), "date_time");
    click(item("header-touch-area"), stock_x + 20, 18);
    EXPECT_TRUE(ordering().get_proposal_sort_ascending());
    stocks = item_stocks(ordering().get_proposal_rows());
    EXPECT_TRUE(std::is_sorted(stocks.begin(), stocks.end()));
    EXPECT_LT(stocks.front(), highest);
}

// Typed units reach the model and the shown row in place: the same editor keeps the focus; Down
// moves it to the next line's editor.
TEST_F(ProposalWorkspaceTest, UnitsTypedAndLinesWalked) {
    QQuickItem* first = editor(0);
    ASSERT_NE(first, nullptr);
    click(first, 60, 14);
    ASSERT_TRUE(pump_until([&] { return first->hasActiveFocus(); }));
    const std::string code = item_codes(ordering().get_proposal_rows()).front();
    EXPECT_EQ(ordering().get_selected_item_code(), code);
    QMetaObject::invokeMethod(first, "selectAll");
    QTest::keyClick(quick(), Qt::Key_Backspace);
    for (const char c : {'4', 'x', '2'}) QTest::keyClick(quick(), c);
    QCoreApplication::processEvents();
    EXPECT_EQ(first->property("text").toString(), "42");
    EXPECT_EQ(ordering().get_proposal_rows()[2].units_to_order, 42);
    EXPECT_EQ(editor(0), first);
    EXPECT_TRUE(first->hasActiveFocus());

    QTest::keyClick(quick(), Qt::Key_Down);
    const std::string second = item_codes(ordering().get_proposal_rows())[1];
    EXPECT_EQ(ordering().get_selected_item_code(), second);
    EXPECT_TRUE(pump_until([&] { return editor(1)->hasActiveFocus(); }));
    EXPECT_EQ(first->property("text").toString(), "42");
}

// At 1000 x 700 the table shows about two lines and scrolls sideways. Every units editor that
// takes the focus, by Tab, Shift+Tab, Down or Up, or by a key after the table was scrolled away
// from it, or by a screen reader's focus action, is first scrolled wholly into the table's view;
// what is typed lands in the line shown.
TEST_F(ProposalWorkspaceTest, TheFocusedUnitsEditorIsScrolledIntoView) {
    quick()->resize(1000, 700);
    QQuickItem* scroll = item("proposal-table-scroll");
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(pump_until([&] { return scroll->height() > 0 && scroll->width() < 1000; }));
    // The editor lies wholly inside the table's view, and so inside the window.
    const auto shown = [&](QQuickItem* it) {
        return it->isVisible() && dosario::test::lies_within(it, scroll);
    };
    // The line of `it` among the shown editors, or -1.
    const auto line_of = [&](QQuickItem* it) {
        for (int n = 0; n < 10; ++n) {
            if (editor(n) == it) return n;
        }
        return -1;
    };
    int in_view = 0;
    while (in_view < 10 && shown(editor(in_view))) ++in_view;
    ASSERT_GE(in_view, 1);
    ASSERT_LE(in_view, 4) << "the table shows too many lines for this test";
    const auto codes = item_codes(ordering().get_proposal_rows());
    ASSERT_EQ(codes.size(), 10U);
    // Types `digit` at the end of the focused editor: it shows in that editor, inside the view,
    // and the line's units in the model end with it.
    const auto type_into_focused = [&](char digit) {
        QQuickItem* focused = quick()->activeFocusItem();
        const int n = line_of(focused);
        EXPECT_NE(n, -1);
        if (n == -1) return;
        QMetaObject::invokeMethod(focused, "deselect");
        focused->setProperty("cursorPosition", focused->property("text").toString().size());
        QTest::keyClick(quick(), digit);
        QCoreApplication::processEvents();
        EXPECT_TRUE(shown(focused)) << "line " << n;
        const QString text = focused->property("text").toString();
        EXPECT_TRUE(text.endsWith(QLatin1Char(digit))) << text.toStdString();
        for (const auto& r : ordering().get_proposal_rows()) {
            if (r.code == codes[n]) {
                EXPECT_EQ(std::to_string(r.units_to_order), text.toStdString());
            }
        }
    };

    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int from;
        int step;
    } walks[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, 0, 1},
        {"Down", Qt::Key_Down, Qt::NoModifier, 0, 1},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 9, -1},
        {"Up", Qt::Key_Up, Qt::NoModifier, 9, -1},
    };
    for (const auto& w : walks) {
        SCOPED_TRACE(w.name);
        // The table scrolled to the far side from where the walk starts: the units column is out
        // of view sideways, the first line's editor out of view when the walk starts at the end.
        scroll->forceActiveFocus();
        ordering().set_selected_item_code("");
        scroll->setProperty("contentX", scroll->property("contentWidth").toDouble());
        scroll->setProperty("contentY", w.from == 0 ? 0.0 : 1e6);
        QQuickItem* start = editor(w.from);
        ASSERT_NE(start, nullptr);
        start->forceActiveFocus();
        ASSERT_TRUE(pump_until([&] { return start->hasActiveFocus(); }));
        EXPECT_TRUE(shown(start));
        for (int n = w.from + w.step; n >= 0 && n < 10; n += w.step) {
            SCOPED_TRACE(n);
            QTest::keyClick(quick(), w.key, w.modifiers);
            QCoreApplication::processEvents();
            ASSERT_EQ(line_of(quick()->activeFocusItem()), n);
            EXPECT_TRUE(shown(editor(n)));
        }
        type_into_focused('9');
    }

    // A screen reader's focus action on an editor out of view.
    scroll->setProperty("contentY", 0.0);
    QQuickItem* far = editor(8);
    ASSERT_FALSE(shown(far));
    QAccessible::setActive(true);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(far);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->actionInterface(), nullptr);
    node->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    ASSERT_TRUE(far->hasActiveFocus());
    EXPECT_TRUE(shown(far));
    type_into_focused('5');

    // Scrolled away from the focused editor by the user: the next key brings it back first.
    scroll->setProperty("contentY", 1e6);
    scroll->setProperty("contentX", scroll->property("contentWidth").toDouble());
    ASSERT_FALSE(shown(far));
    type_into_focused('7');
}

// At 1000 x 700, the user clicks the first line's units editor, then wheels the table down to
// other lines: keys that the editor does not take (a modifier alone, a shortcut, Escape, F5) leave
// the table where the user put it, so that Shift with the wheel moves the lines shown sideways; a
// digit typed brings the editor back into view and lands in it.
TEST_F(ProposalWorkspaceTest, KeysTheEditorDoesNotTakeLeaveTheTableWhereTheUserWheeledIt) {
    quick()->resize(1000, 700);
    QQuickItem* scroll = item("proposal-table-scroll");
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(pump_until([&] { return scroll->height() > 0 && scroll->width() < 1000; }));
    const auto shown = [&](QQuickItem* it) { return dosario::test::lies_within(it, scroll); };
    const auto position = [&] {
        return QPointF(scroll->property("contentX").toDouble(),
                       scroll->property("contentY").toDouble());
    };
    QQuickItem* first = editor(0);
    ASSERT_NE(first, nullptr);
    click(first, 60, 14);
    ASSERT_TRUE(pump_until([&] { return first->hasActiveFocus(); }));
    ASSERT_TRUE(shown(first));

    // The wheel over the lines, as the user turns it: the table scrolls down past the editor.
    const QPointF over = at(scroll, scroll->width() / 2, scroll->height() / 2);
    const auto wheel = [&](Qt::KeyboardModifiers modifiers) {
        QWheelEvent turn(over, quick()->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton,
                         modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(quick(), &turn);
        pump_until([&] { return !scroll->property("moving").toBool(); }, 2s);
    };
    for (int notch = 0; notch < 10 && shown(first); ++notch) wheel(Qt::NoModifier);
    ASSERT_FALSE(shown(first));
    const QPointF wheeled = position();

    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } ignored[] = {
        {"Shift", Qt::Key_Shift, Qt::ShiftModifier},
        {"Control", Qt::Key_Control, Qt::ControlModifier},
        {"Alt", Qt::Key_Alt, Qt::AltModifier},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},
        {"Escape", Qt::Key_Escape, Qt::NoModifier},
        {"F5", Qt::Key_F5, Qt::NoModifier},
    };
    for (const auto& k : ignored) {
        SCOPED_TRACE(k.name);
        QTest::keyClick(quick(), k.key, k.modifiers);
        QCoreApplication::processEvents();
        EXPECT_EQ(position(), wheeled);
        EXPECT_TRUE(first->hasActiveFocus());
    }

    // Shift held with the wheel moves the lines shown sideways; they stay the lines shown.
    QTest::keyPress(quick(), Qt::Key_Shift, Qt::ShiftModifier);
    wheel(Qt::ShiftModifier);
    QTest::keyRelease(quick(), Qt::Key_Shift, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_GT(position().x(), wheeled.x());
    EXPECT_EQ(position().y(), wheeled.y());

    // A digit goes into the editor, which comes back into view first.
    QMetaObject::invokeMethod(first, "deselect");
    const QString before = first->property("text").toString();
    first->setProperty("cursorPosition", before.size());
    QTest::keyClick(quick(), Qt::Key_6);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown(first));
    EXPECT_EQ(first->property("text").toString(), before + QLatin1Char('6'));
    const std::string code = item_codes(ordering().get_proposal_rows()).front();
    for (const auto& r : ordering().get_proposal_rows()) {
        if (r.code == code) {
            EXPECT_EQ(QString::number(r.units_to_order), before + '6');
        }
    }
}

TEST_F(ProposalWorkspaceTest, PagerPagesAndSizes) {
    click(item("next-page-button"), 14, 14);
    EXPECT_EQ(ordering().get_proposal_page(), 2);
    EXPECT_TRUE(pump_until(
        [&] { return item("pager-range-text")->property("text").toString() == "11 - 20 (125)"; }));
    click(item("page-size-box"), 32, 14);
    QQuickItem* option = nullptr;
    ASSERT_TRUE(pump_until([&] { return (option = item("page-size-option-25")) != nullptr; }));
    click(option, 20, 12);
    EXPECT_EQ(ordering().get_proposal_page_size(), 25);
    EXPECT_EQ(ordering().get_proposal_page(), 1);
    EXPECT_TRUE(pump_until(
        [&] { return item("pager-range-text")->property("text").toString() == "1 - 25 (125)"; }));
    // An out-of-range page is brought back by the handler.
    ordering().invoke_go_to_proposal_page(99);
    EXPECT_EQ(ordering().get_proposal_page(), 5);
    EXPECT_TRUE(pump_until([&] {
        return item("pager-range-text")->property("text").toString() == "101 - 125 (125)";
    }));
}

// Typing in the search box filters the lines through the handler; the clear button brings them
// all back and closes the box.
TEST_F(ProposalWorkspaceTest, SearchFiltersAsTypedAndClearRestores) {
    const std::string code = item_codes(ordering().get_proposal_rows()).front();
    click(item("search-button"), 14, 14);
    QQuickItem* input = nullptr;
    ASSERT_TRUE(pump_until([&] { return (input = item("search-input")) != nullptr; }));
    click(input, 20, 14);
    ASSERT_TRUE(pump_until([&] { return input->hasActiveFocus(); }));
    for (const char c : code) QTest::keyClick(quick(), c);
    QCoreApplication::processEvents();
    EXPECT_EQ(ordering().get_proposal_search(), code);
    const auto shown = item_codes(ordering().get_proposal_rows());
    ASSERT_FALSE(shown.empty());
    for (const auto& c : shown) EXPECT_NE(c.find(code), std::string::npos) << c;
    EXPECT_LT(ordering().get_proposal_total_lines(), 125);
    click(item("search-clear-button"), 12, 12);
    EXPECT_EQ(ordering().get_proposal_search(), "");
    EXPECT_EQ(ordering().get_proposal_total_lines(), 125);
    EXPECT_TRUE(pump_until([&] { return item("search-input") == nullptr; }));
    EXPECT_NE(item("search-button"), nullptr);
}

// "Borrar" in a line's options menu removes that line's product and says so in a green banner.
TEST_F(ProposalWorkspaceTest, LineMenuDeletesItsLineWithANotice) {
    const std::string code = item_codes(ordering().get_proposal_rows()).front();
    // At 1280 px the options column lies past the table's visible width: open it as its click does.
    QMetaObject::invokeMethod(item("options-button")->parentItem(), "openLineMenu");
    QQuickItem* entry = nullptr;
    ASSERT_TRUE(pump_until([&] { return (entry = item("line-menu-delete")) != nullptr; }));
    click(entry, 20, 14);
    const auto shown = item_codes(ordering().get_proposal_rows());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), code), shown.end());
    EXPECT_EQ(ordering().get_proposal_total_lines(), 124);
    EXPECT_FALSE(ordering().get_notice_is_error());
    EXPECT_NE(ordering().get_notice_text().find("eliminado"), std::string::npos);
    QQuickItem* banner = nullptr;
    ASSERT_TRUE(pump_until([&] { return (banner = item("notice-text")) != nullptr; }));
    EXPECT_EQ(banner->property("text").toString().toStdString(), ordering().get_notice_text());
}

}  // namespace
}  // namespace dosario::gui
