// The window-wide focus rules on small windows of their own: the views around the focused item
// follow it when it takes a key or input-method text, a view inside a view included, and stay
// where the user scrolled them for any other key; Tab and Shift+Tab go from control to control and
// never leave the focus on a bare focus scope, or stay where they are when no other control
// takes it; Return and Enter press the focused push button as Space does, and go no further; a
// held key (Space too) presses once, however the system repeats it, and a key let go in another
// window presses again once the window has the keyboard back.

#include <gtest/gtest.h>

#include <memory>

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWindow>

#include "gui/ui/access/button_keys.hpp"
#include "gui/ui/access/focus_in_view.hpp"
#include "gui/ui/access/tab_chain.hpp"
#include "support/quick_items.hpp"

namespace dosario::gui {
namespace {

class FocusRulesTest : public ::testing::Test {
  protected:
    /// Shows the window that `qml` declares, with the rules on it, as the window host installs
    /// them on every window.
    void show(const char* qml) {
        engine_.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine_);
        component.setData(qml, QUrl());
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        ASSERT_NE(window_, nullptr) << component.errorString().toStdString();
        keep_focus_in_view(window_.get());
        keep_tab_on_controls(window_.get());
        press_buttons_with_return(window_.get());
        window_->show();
        window_->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    QQuickItem* item(const char* name) {
        QQuickItem* found = test::named_item(window_->contentItem(), QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QQuickWindow* window() { return window_.get(); }

  private:
    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
};

// A field far down a page and far along a sideways strip: the page must move down to the strip,
// and the strip along to the field. The field's parent takes Escape, as a screen would; beside
// the field, an item that takes every key it gets.
constexpr char kNested[] = R"(
import QtQuick
Window {
    width: 300
    height: 300
    Flickable {
        objectName: "page"
        anchors.fill: parent
        contentWidth: 300
        contentHeight: 1200
        Item {
            y: 800
            width: 300
            height: 100
            Keys.onEscapePressed: event => event.accepted = true
            Flickable {
                objectName: "strip"
                width: 300
                height: 100
                contentWidth: 1200
                contentHeight: 100
                TextInput {
                    objectName: "field"
                    x: 900
                    y: 30
                    width: 120
                    height: 30
                    text: "12"
                }
                Item {
                    objectName: "taker"
                    x: 1100
                    y: 30
                    width: 60
                    height: 30
                    Keys.onPressed: event => event.accepted = true
                }
            }
        }
    }
}
)";

// Whether `field` lies wholly inside every view around it and inside the window.
bool shown_whole(QQuickItem* field) {
    for (QQuickItem* view = field->parentItem(); view != nullptr; view = view->parentItem()) {
        const QRectF r = field->mapRectToItem(view, QRectF(0, 0, field->width(), field->height()));
        const bool clips = view->inherits("QQuickFlickable") || view->parentItem() == nullptr;
        if (clips && (r.left() < -0.5 || r.top() < -0.5 || r.right() > view->width() + 0.5 ||
                      r.bottom() > view->height() + 0.5)) {
            return false;
        }
    }
    return true;
}

TEST_F(FocusRulesTest, TheFocusedFieldIsShownThroughEveryViewAroundIt) {
    show(kNested);
    QQuickItem* field = item("field");
    QQuickItem* page = item("page");
    QQuickItem* strip = item("strip");
    ASSERT_FALSE(shown_whole(field));
    field->forceActiveFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(shown_whole(field));
    // Each view moved the least distance: the field stands at the far edge of each.
    EXPECT_DOUBLE_EQ(page->property("contentY").toDouble(), 860 - 300);
    EXPECT_DOUBLE_EQ(strip->property("contentX").toDouble(), 1020 - 300);

    // Scrolled away by the user, both ways: a digit typed brings it back through both views.
    page->setProperty("contentY", 0.0);
    strip->setProperty("contentX", 0.0);
    ASSERT_FALSE(shown_whole(field));
    field->setProperty("cursorPosition", 2);
    QTest::keyClick(window(), Qt::Key_4);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("124"));
    EXPECT_TRUE(shown_whole(field));
}

// After the user has scrolled both views away from the focused field: a key or input-method text
// that the field takes brings it back into view; any other key leaves the views where they are.
TEST_F(FocusRulesTest, OnlyWhatTheFocusedFieldTakesBringsItBack) {
    show(kNested);
    QQuickItem* field = item("field");
    QQuickItem* page = item("page");
    QQuickItem* strip = item("strip");
    field->forceActiveFocus(Qt::MouseFocusReason);

    // Whether the key brings back the field, and an item that takes every key it gets.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool shows_field;
        bool shows_taker;
    } keys[] = {
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, false, false},
        {"Control alone", Qt::Key_Control, Qt::ControlModifier, false, false},
        {"Alt alone", Qt::Key_Alt, Qt::AltModifier, false, false},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, false, false},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, false, false},
        {"F5", Qt::Key_F5, Qt::NoModifier, false, true},
        {"Escape, which the field leaves to its parent", Qt::Key_Escape, Qt::NoModifier, false,
         true},
        {"Right at the end of the text, which the field leaves", Qt::Key_Right, Qt::NoModifier,
         false, true},
        {"a digit", Qt::Key_7, Qt::NoModifier, true, true},
        {"Left", Qt::Key_Left, Qt::NoModifier, true, true},
        {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier, true, true},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, true, true},
        {"Ctrl+Backspace, which deletes a word", Qt::Key_Backspace, Qt::ControlModifier, true,
         false},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        field->setProperty("text", QStringLiteral("12"));
        field->setProperty("cursorPosition", 2);
        page->setProperty("contentY", 0.0);
        strip->setProperty("contentX", 0.0);
        QTest::keyClick(window(), k.key, k.modifiers);
        QCoreApplication::processEvents();
        ASSERT_TRUE(field->hasActiveFocus());
        if (k.shows_field) {
            EXPECT_TRUE(shown_whole(field));
        } else {
            EXPECT_EQ(page->property("contentY").toDouble(), 0.0);
            EXPECT_EQ(strip->property("contentX").toDouble(), 0.0);
        }
    }

    // An item that takes every key: a modifier alone or a shortcut that types nothing moves
    // nothing all the same.
    QQuickItem* taker = item("taker");
    taker->forceActiveFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(shown_whole(taker));
    for (const auto& k : keys) {
        SCOPED_TRACE(std::string("to the item that takes every key, ") + k.name);
        page->setProperty("contentY", 0.0);
        strip->setProperty("contentX", 0.0);
        QTest::keyClick(window(), k.key, k.modifiers);
        if (k.shows_taker) {
            EXPECT_TRUE(shown_whole(taker));
        } else {
            EXPECT_EQ(page->property("contentY").toDouble(), 0.0);
            EXPECT_EQ(strip->property("contentX").toDouble(), 0.0);
        }
    }
    field->forceActiveFocus(Qt::MouseFocusReason);

    // Input-method text goes to the focused item itself, never through the window.
    ASSERT_EQ(QGuiApplication::focusObject(), field);
    const struct {
        const char* name;
        QString commit;
        QString preedit;
        bool shows;
    } texts[] = {
        {"committed text", QStringLiteral("ñ"), {}, true},
        {"text being composed", {}, QStringLiteral("´"), true},
        {"an event that changes nothing", {}, {}, false},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        page->setProperty("contentY", 0.0);
        strip->setProperty("contentX", 0.0);
        QInputMethodEvent event(t.preedit, {});
        event.setCommitString(t.commit);
        QCoreApplication::sendEvent(field, &event);
        if (t.shows) {
            EXPECT_TRUE(shown_whole(field));
        } else {
            EXPECT_EQ(page->property("contentY").toDouble(), 0.0);
            EXPECT_EQ(strip->property("contentX").toDouble(), 0.0);
        }
        QInputMethodEvent done;
        QCoreApplication::sendEvent(field, &done);
    }
}

// Drawn under the rest, as the main window's own scope: a scope that is a tab stop and takes every
// key. Then a search field that only a click focuses, two fields that are tab stops, and a hidden
// one that is.
constexpr char kChain[] = R"(
import QtQuick
Window {
    width: 400
    height: 200
    FocusScope {
        objectName: "scope"
        anchors.fill: parent
        focus: true
        activeFocusOnTab: true
        Keys.onPressed: event => event.accepted = true
    }
    Column {
        TextInput { objectName: "search"; width: 200; height: 30 }
        TextInput { objectName: "first"; width: 200; height: 30; activeFocusOnTab: true }
        TextInput { objectName: "second"; width: 200; height: 30; activeFocusOnTab: true }
        TextInput { objectName: "hidden"; width: 200; height: 30; activeFocusOnTab: true; visible: false }
    }
}
)";

TEST_F(FocusRulesTest, TabGoesFromControlToControlAndNeverOntoTheBareScope) {
    show(kChain);
    const struct {
        const char* name;
        const char* from;
        bool forward;
        const char* to;
    } moves[] = {
        // From a field that is no tab stop, the chain goes on from the field itself.
        {"Tab from the search field", "search", true, "first"},
        {"Shift+Tab from the search field, past the scope", "search", false, "second"},
        // Qt's own step from a tab stop lands on the scope; it goes on to the next control.
        {"Tab from the last field, round past the scope", "second", true, "first"},
        {"Shift+Tab from the first field, past the scope", "first", false, "second"},
        {"Tab between two stops", "first", true, "second"},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        item(m.from)->forceActiveFocus(Qt::MouseFocusReason);
        QTest::keyClick(window(), m.forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        m.forward ? Qt::NoModifier : Qt::ShiftModifier);
        QCoreApplication::processEvents();
        QQuickItem* to = item(m.to);
        EXPECT_EQ(window()->activeFocusItem(), to)
            << window()->activeFocusItem()->objectName().toStdString();
        // What is typed next lands there.
        QTest::keyClick(window(), Qt::Key_X);
        EXPECT_TRUE(to->property("text").toString().endsWith(QLatin1Char('x')));
        to->setProperty("text", QString());
    }

    // With no other control to take it, the focus stays where it is, either way.
    item("first")->setEnabled(false);
    item("second")->setEnabled(false);
    QQuickItem* search = item("search");
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "Tab, alone" : "Shift+Tab, alone");
        search->forceActiveFocus(Qt::MouseFocusReason);
        QTest::keyClick(window(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(window()->activeFocusItem(), search);
    }
    QTest::keyClick(window(), Qt::Key_X);
    EXPECT_EQ(search->property("text").toString(), QStringLiteral("x"));
}

// The program's kinds of push button, each counting its clicks, on a form that counts the keys
// that get past them; beside them a button that takes Return itself, a field, a field whose Return
// gives the focus to a button (as a dialog's field that ends it gives the focus back to the button
// that opened it), and a dialog with a button of its own.
constexpr char kButtons[] = R"(
import QtQuick
import QtQuick.Controls
import Dosario.Login
Window {
    id: window
    width: 500
    height: 300
    property int passed: 0
    property int accepts: 0
    Item {
        objectName: "form"
        anchors.fill: parent
        Keys.onPressed: event => { window.passed++; event.accepted = true }
        Keys.onReleased: event => { window.passed++; event.accepted = true }
        Column {
            Button { id: save; objectName: "button"; text: "Guardar"; property int clicks: 0; onClicked: clicks++ }
            ToolButton { objectName: "tool-button"; text: "<"; property int clicks: 0; onClicked: clicks++ }
            Button {
                objectName: "toggle"; text: "Filtro"; checkable: true
                property int clicks: 0; onClicked: clicks++
            }
            LoginButton { objectName: "sign-in-button"; text: "Entrar"; property int clicks: 0; onClicked: clicks++ }
            Button {
                objectName: "own-return"; text: "Propio"
                property int clicks: 0; onClicked: clicks++
                property int returns: 0
                Keys.onReturnPressed: returns++
            }
            TextField { objectName: "field"; width: 200; onAccepted: window.accepts++ }
            TextField {
                objectName: "closing-field"; width: 200
                onAccepted: { window.accepts++; save.forceActiveFocus(Qt.OtherFocusReason) }
            }
        }
    }
    Popup {
        objectName: "dialog"
        modal: true
        focus: true
        x: 250
        Button { objectName: "dialog-button"; text: "Cerrar"; property int clicks: 0; onClicked: clicks++ }
    }
}
)";

// The keys that press a focused push button.
const struct PressKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
} kPressKeys[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
    {"Space", Qt::Key_Space, Qt::NoModifier},
};

TEST_F(FocusRulesTest, ReturnAndEnterPressTheFocusedButtonAsSpaceDoes) {
    show(kButtons);
    QObject* dialog = window()->findChild<QObject*>(QStringLiteral("dialog"));
    ASSERT_NE(dialog, nullptr);
    // Each key is held down while the system repeats it: as a release and a press that the
    // platform marks as repeats, or as presses alone (an X server asked for them so).
    const auto& keys = kPressKeys;
    for (const char* name :
         {"button", "tool-button", "toggle", "sign-in-button", "dialog-button"}) {
        dialog->setProperty("visible", std::string(name) == "dialog-button");
        QCoreApplication::processEvents();
        QQuickItem* button = item(name);
        ASSERT_NE(button, nullptr);
        for (const auto& k : keys) {
            for (const bool marked : {true, false}) {
                SCOPED_TRACE(std::string(name) + ", " + k.name +
                             (marked ? ", marked repeats" : ", repeated presses"));
                const int clicks = button->property("clicks").toInt();
                const bool checked = button->property("checked").toBool();
                window()->setProperty("passed", 0);
                button->forceActiveFocus(Qt::TabFocusReason);
                const QString text =
                    k.key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
                // Down, the button is held down and not clicked yet, however long it is held.
                QTest::simulateEvent(window(), true, k.key, k.modifiers, text, false);
                for (int i = 0; i < 3; ++i) {
                    if (marked)
                        QTest::simulateEvent(window(), false, k.key, k.modifiers, text, true);
                    QTest::simulateEvent(window(), true, k.key, k.modifiers, text, marked);
                }
                EXPECT_TRUE(button->property("down").toBool());
                EXPECT_EQ(button->property("clicks").toInt(), clicks);
                // Up, it is clicked once, and the key went no further.
                QTest::simulateEvent(window(), false, k.key, k.modifiers, text, false);
                QCoreApplication::processEvents();
                EXPECT_FALSE(button->property("down").toBool());
                EXPECT_EQ(button->property("clicks").toInt(), clicks + 1);
                if (std::string(name) == "toggle") {
                    EXPECT_NE(button->property("checked").toBool(), checked);
                }
                EXPECT_EQ(window()->property("passed").toInt(), 0);
            }
        }
    }
    dialog->setProperty("visible", false);
    QCoreApplication::processEvents();

    // Return that the focused item takes itself keeps its meaning: a button's own, a field's
    // accept; Return with a modifier presses nothing.
    QQuickItem* own = item("own-return");
    own->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window(), Qt::Key_Return);
    EXPECT_EQ(own->property("returns").toInt(), 1);
    EXPECT_EQ(own->property("clicks").toInt(), 0);
    item("field")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window(), Qt::Key_Return);
    EXPECT_EQ(window()->property("accepts").toInt(), 1);
    QQuickItem* button = item("button");
    button->forceActiveFocus(Qt::TabFocusReason);
    const int clicks = button->property("clicks").toInt();
    window()->setProperty("passed", 0);
    QTest::keyClick(window(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(button->property("clicks").toInt(), clicks);
    // Control and Return, each down and up, all reach the form.
    EXPECT_EQ(window()->property("passed").toInt(), 4);

    // Return held in a field whose Return gives the focus to a button: the field takes it once,
    // and what the key repeats, and its coming up, press nothing on the button.
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "marked repeats" : "repeated presses");
        item("closing-field")->forceActiveFocus(Qt::TabFocusReason);
        const int accepts = window()->property("accepts").toInt();
        const int before = button->property("clicks").toInt();
        QTest::simulateEvent(window(), true, Qt::Key_Return, Qt::NoModifier, "\r", false);
        ASSERT_EQ(window()->activeFocusItem(), button);
        for (int i = 0; i < 3; ++i) {
            if (marked)
                QTest::simulateEvent(window(), false, Qt::Key_Return, Qt::NoModifier, "\r", true);
            QTest::simulateEvent(window(), true, Qt::Key_Return, Qt::NoModifier, "\r", marked);
        }
        EXPECT_FALSE(button->property("down").toBool());
        QTest::simulateEvent(window(), false, Qt::Key_Return, Qt::NoModifier, "\r", false);
        QCoreApplication::processEvents();
        EXPECT_EQ(window()->property("accepts").toInt(), accepts + 1);
        EXPECT_EQ(button->property("clicks").toInt(), before);
    }
}

// A key held down as the keyboard goes to another window comes up there, unseen: once the window
// has the keyboard back, the key going down again is a new press, not the held one repeating, and
// presses the focused button.
TEST_F(FocusRulesTest, AKeyHeldAsTheKeyboardGoesToAnotherWindowPressesAgainOnceBack) {
    show(kButtons);
    QWindow other;
    other.resize(100, 100);
    other.show();
    QQuickItem* button = item("button");
    ASSERT_NE(button, nullptr);
    const auto& keys = kPressKeys;
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        const QString text = k.key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
        button->forceActiveFocus(Qt::TabFocusReason);
        const int clicks = button->property("clicks").toInt();
        QTest::simulateEvent(window(), true, k.key, k.modifiers, text, false);
        // The user switches windows with the key still down, and lets it go there.
        other.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        ASSERT_FALSE(window()->isActive());
        QTest::simulateEvent(&other, false, k.key, k.modifiers, text, false);
        window()->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
        ASSERT_EQ(window()->activeFocusItem(), button);
        // Back on the window, a press of the key presses the button, once.
        QTest::simulateEvent(window(), true, k.key, k.modifiers, text, false);
        EXPECT_TRUE(button->property("down").toBool());
        QTest::simulateEvent(window(), false, k.key, k.modifiers, text, false);
        QCoreApplication::processEvents();
        EXPECT_EQ(button->property("clicks").toInt(), clicks + 1);
    }
}

}  // namespace
}  // namespace dosario::gui
