// The accessible text of the Qt Quick text fields, read through QAccessible as the Linux bridge
// reads it for a screen reader: the text and the units at, before and after every offset by every
// boundary, a password's mask in place of its value, the attribute runs, the caret and the
// selection, and where the characters lie on the screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QAccessible>
#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "gui/ui/access/accessibility.hpp"
#include "support/quick_items.hpp"
#include "support/wait.hpp"

namespace dosario::gui {
namespace {

// One field of each kind the program has, or could have: plain, password (also while edited),
// hiding its text, multi-line, labelled by a name of its own or by its placeholder alone (a
// password field too, with a placeholder of its own as the sign-in panel's field has). Each
// reports the role of an editable text, as the program's fields do.
constexpr char kFields[] = R"(
import QtQuick
import QtQuick.Controls
Item {
    width: 720
    height: 320
    component Field: TextInput {
        width: 200
        height: 20
        Accessible.role: Accessible.EditableText
    }
    component Area: TextEdit {
        width: 200
        height: 50
        Accessible.role: Accessible.EditableText
    }
    Field { objectName: "number"; text: "24010" }
    Field { objectName: "words"; y: 30; text: "abc  def" }
    Field { objectName: "sentences"; y: 60; text: "Uno. Dos." }
    Field { objectName: "empty"; y: 90 }
    Field { objectName: "password"; y: 120; echoMode: TextInput.Password; text: "demo" }
    Field {
        objectName: "edited-password"; y: 150
        echoMode: TextInput.PasswordEchoOnEdit; text: "demo"
    }
    Field { objectName: "hidden"; y: 180; echoMode: TextInput.NoEcho; text: "demo" }
    Area { objectName: "lines"; y: 210; text: "uno\ndos" }
    Area { objectName: "line-break"; x: 240; y: 210; text: "uno\n" }
    Field { objectName: "disabled"; x: 240; text: "abc"; enabled: false }
    TextField {
        objectName: "pattern"; x: 240; y: 30; width: 200
        placeholderText: "xxxxxxx-xxxx"; text: "5f0c6a8e-8b3d"
        Accessible.name: "ID"
    }
    TextArea {
        objectName: "pattern-lines"; x: 240; y: 80; width: 200; height: 50
        placeholderText: "Escriba aquí"; text: "uno"
        Accessible.name: "Notas del pedido"
    }
    TextField {
        objectName: "placeholder-only"; x: 480; width: 200
        placeholderText: "Escanee el código"
    }
    TextArea {
        objectName: "placeholder-only-lines"; x: 480; y: 50; width: 200; height: 50
        placeholderText: "Observaciones"
    }
    Field {
        objectName: "placeholder-password"; x: 480; y: 120
        property string placeholderText: "Contraseña"
        echoMode: TextInput.Password
        Accessible.description: placeholderText
    }
}
)";

class FieldTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        install_accessibility();
        QAccessible::setActive(true);
        QQmlComponent component(&engine_);
        component.setData(kFields, QUrl(QStringLiteral("qrc:/field_text_test.qml")));
        root_.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_NE(root_, nullptr) << component.errorString().toStdString();
        root_->setParentItem(window_.contentItem());
        window_.resize(720, 320);
        window_.show();
        ASSERT_TRUE(test::pump_until([&] { return window_.isExposed(); }));
    }
    void TearDown() override { QAccessible::setActive(false); }

    QQuickItem* field(const char* name) { return test::named_item(root_.get(), name); }

    /// The accessible interface of the field named `name`.
    QAccessibleInterface* node(const char* name) {
        QQuickItem* item = field(name);
        EXPECT_NE(item, nullptr) << name;
        return item != nullptr ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }

    /// The text interface of the field named `name`.
    QAccessibleTextInterface* text(const char* name) {
        QAccessibleInterface* n = node(name);
        QAccessibleTextInterface* t = n != nullptr ? n->textInterface() : nullptr;
        EXPECT_NE(t, nullptr) << name;
        return t;
    }

    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> root_;
};

enum class Which { At, Before, After };

/// One query and the unit it must answer.
struct Unit {
    const char* field;
    Which which;
    int offset;
    QAccessible::TextBoundaryType boundary;
    const char* text;
    int start;
    int end;
};

std::string describe(const Unit& u) {
    const char* which = u.which == Which::At ? "at" : u.which == Which::Before ? "before" : "after";
    return std::string(u.field) + " " + which + " " + std::to_string(u.offset) + " by " +
           std::to_string(static_cast<int>(u.boundary));
}

TEST_F(FieldTextTest, EveryOffsetByEveryBoundaryAnswersItsUnit) {
    using Q = QAccessible;
    const char* mask4 = "\u25CF\u25CF\u25CF\u25CF";
    const Unit units[] = {
        // The end of the text: no character there, the word and line before it.
        {"number", Which::At, 5, Q::CharBoundary, "", 5, 5},
        {"number", Which::At, 5, Q::WordBoundary, "24010", 0, 5},
        {"number", Which::At, 5, Q::SentenceBoundary, "24010", 0, 5},
        {"number", Which::At, 5, Q::LineBoundary, "24010", 0, 5},
        {"number", Which::At, 5, Q::ParagraphBoundary, "24010", 0, 5},
        {"number", Which::Before, 5, Q::CharBoundary, "0", 4, 5},
        {"number", Which::Before, 5, Q::WordBoundary, "", 0, 0},
        {"number", Which::After, 4, Q::CharBoundary, "", 5, 5},
        {"number", Which::After, 5, Q::WordBoundary, "", 5, 5},
        // Inside the text.
        {"number", Which::At, 0, Q::CharBoundary, "2", 0, 1},
        {"number", Which::At, 2, Q::WordBoundary, "24010", 0, 5},
        {"number", Which::At, 0, Q::LineBoundary, "24010", 0, 5},
        {"number", Which::At, 3, Q::NoBoundary, "24010", 0, 5},
        {"number", Which::Before, 3, Q::NoBoundary, "", 0, 0},
        {"number", Which::After, 3, Q::NoBoundary, "", 5, 5},
        {"number", Which::After, 0, Q::CharBoundary, "4", 1, 2},
        // Outside the text: nothing, at its nearest end.
        {"number", Which::At, -1, Q::WordBoundary, "", 0, 0},
        {"number", Which::At, 6, Q::WordBoundary, "", 5, 5},
        {"number", Which::Before, 6, Q::CharBoundary, "", 5, 5},
        {"number", Which::After, -1, Q::LineBoundary, "", 0, 0},
        // A word runs to the next one's start.
        {"words", Which::At, 0, Q::WordBoundary, "abc  ", 0, 5},
        {"words", Which::At, 4, Q::WordBoundary, "abc  ", 0, 5},
        {"words", Which::At, 5, Q::WordBoundary, "def", 5, 8},
        {"words", Which::At, 8, Q::WordBoundary, "def", 5, 8},
        {"words", Which::Before, 6, Q::WordBoundary, "abc  ", 0, 5},
        {"words", Which::After, 1, Q::WordBoundary, "def", 5, 8},
        {"words", Which::After, 6, Q::WordBoundary, "", 8, 8},
        {"sentences", Which::At, 2, Q::SentenceBoundary, "Uno. ", 0, 5},
        {"sentences", Which::At, 9, Q::SentenceBoundary, "Dos.", 5, 9},
        {"sentences", Which::After, 0, Q::SentenceBoundary, "Dos.", 5, 9},
        {"empty", Which::At, 0, Q::WordBoundary, "", 0, 0},
        {"empty", Which::At, 0, Q::CharBoundary, "", 0, 0},
        {"empty", Which::Before, 0, Q::LineBoundary, "", 0, 0},
        {"empty", Which::After, 0, Q::LineBoundary, "", 0, 0},
        // A line runs to the next one's start; a text ending with a break ends with an empty line.
        {"lines", Which::At, 0, Q::LineBoundary, "uno\n", 0, 4},
        {"lines", Which::At, 3, Q::LineBoundary, "uno\n", 0, 4},
        {"lines", Which::At, 4, Q::LineBoundary, "dos", 4, 7},
        {"lines", Which::At, 7, Q::LineBoundary, "dos", 4, 7},
        {"lines", Which::Before, 5, Q::LineBoundary, "uno\n", 0, 4},
        {"lines", Which::After, 1, Q::LineBoundary, "dos", 4, 7},
        {"lines", Which::At, 2, Q::ParagraphBoundary, "uno\n", 0, 4},
        {"line-break", Which::At, 4, Q::LineBoundary, "", 4, 4},
        {"line-break", Which::Before, 4, Q::LineBoundary, "uno\n", 0, 4},
        // A password: its mask, one character for each of the value's.
        {"password", Which::At, 4, Q::WordBoundary, mask4, 0, 4},
        {"password", Which::At, 1, Q::CharBoundary, "\u25CF", 1, 2},
        {"password", Which::At, 0, Q::LineBoundary, mask4, 0, 4},
        {"password", Which::After, 1, Q::CharBoundary, "\u25CF", 2, 3},
        {"password", Which::Before, 2, Q::CharBoundary, "\u25CF", 1, 2},
        {"password", Which::At, 0, Q::NoBoundary, mask4, 0, 4},
        {"edited-password", Which::At, 0, Q::LineBoundary, mask4, 0, 4},
        // A field that shows nothing of its text holds none.
        {"hidden", Which::At, 0, Q::LineBoundary, "", 0, 0},
        {"hidden", Which::At, 2, Q::CharBoundary, "", 0, 0},
    };
    for (const Unit& u : units) {
        SCOPED_TRACE(describe(u));
        QAccessibleTextInterface* t = text(u.field);
        ASSERT_NE(t, nullptr);
        int start = -9;
        int end = -9;
        const QString got =
            u.which == Which::At       ? t->textAtOffset(u.offset, u.boundary, &start, &end)
            : u.which == Which::Before ? t->textBeforeOffset(u.offset, u.boundary, &start, &end)
                                       : t->textAfterOffset(u.offset, u.boundary, &start, &end);
        EXPECT_EQ(got, QString::fromUtf8(u.text));
        EXPECT_EQ(start, u.start);
        EXPECT_EQ(end, u.end);
    }
}

// Whatever is asked of a password field, the answer holds its mask and nothing of its value:
// also while it is being edited (it then shows the value on the screen), with its text selected,
// and through its accessible value.
TEST_F(FieldTextTest, APasswordFieldGivesNothingOfItsValue) {
    field("edited-password")->forceActiveFocus();
    ASSERT_TRUE(field("edited-password")->hasActiveFocus());
    for (const char* name : {"password", "edited-password", "hidden"}) {
        SCOPED_TRACE(name);
        QQuickItem* item = field(name);
        QMetaObject::invokeMethod(item, "select", Q_ARG(int, 1), Q_ARG(int, 3));
        ASSERT_EQ(item->property("selectionEnd").toInt(), 3);
        QAccessibleInterface* n = node(name);
        QAccessibleTextInterface* t = text(name);
        ASSERT_NE(t, nullptr);
        const int count = t->characterCount();
        std::vector<QString> answers = {t->text(0, -1), t->text(0, count),
                                        n->text(QAccessible::Value), n->text(QAccessible::Name),
                                        n->text(QAccessible::Description)};
        for (int i = 0; i < t->selectionCount(); ++i) {
            int start = 0;
            int end = 0;
            t->selection(i, &start, &end);
            answers.push_back(t->text(start, end));
        }
        for (int offset = -1; offset <= count + 1; ++offset) {
            for (int b = QAccessible::CharBoundary; b <= QAccessible::NoBoundary; ++b) {
                const auto boundary = static_cast<QAccessible::TextBoundaryType>(b);
                int start = 0;
                int end = 0;
                answers.push_back(t->textAtOffset(offset, boundary, &start, &end));
                answers.push_back(t->textBeforeOffset(offset, boundary, &start, &end));
                answers.push_back(t->textAfterOffset(offset, boundary, &start, &end));
            }
            int start = 0;
            int end = 0;
            answers.push_back(t->attributes(offset, &start, &end));
        }
        for (const QString& a : answers) {
            for (const QChar c : QStringLiteral("demo")) {
                EXPECT_FALSE(a.contains(c)) << a.toStdString();
            }
        }
    }
    // The password fields say how many characters they hold, as the screen shows; the selection
    // is where the screen shows it.
    QAccessibleTextInterface* t = text("password");
    EXPECT_EQ(t->characterCount(), 4);
    EXPECT_EQ(t->text(0, -1), QStringLiteral("\u25CF\u25CF\u25CF\u25CF"));
    ASSERT_EQ(t->selectionCount(), 1);
    int start = 0;
    int end = 0;
    t->selection(0, &start, &end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    EXPECT_EQ(text("edited-password")->characterCount(), 4);
    EXPECT_EQ(text("hidden")->characterCount(), 0);
}

// A field offers its placeholder as its description only while the screen shows it, that is
// while the field is empty: a screen reader never reads it after a typed value. A field whose only
// label is its placeholder is named by it whatever it holds, typed or set, a password field too
// (whose name then holds nothing of its value); a field with a name of its own keeps that name.
TEST_F(FieldTextTest, ThePlaceholderIsReadOnlyWhileItShows) {
    // Qt Quick describes a field by its placeholder once assistive technology turns up, as a
    // screen reader started after the program does.
    QAccessible::setActive(false);
    QAccessible::setActive(true);
    window_.requestActivate();
    const struct {
        const char* name;
        QString placeholder;
        QString accessible_name;
        bool masked;
    } fields[] = {
        {"pattern", QStringLiteral("xxxxxxx-xxxx"), QStringLiteral("ID"), false},
        {"pattern-lines", QStringLiteral("Escriba aquí"), QStringLiteral("Notas del pedido"),
         false},
        {"placeholder-only", QStringLiteral("Escanee el código"),
         QStringLiteral("Escanee el código"), false},
        {"placeholder-only-lines", QStringLiteral("Observaciones"), QStringLiteral("Observaciones"),
         false},
        {"placeholder-password", QStringLiteral("Contraseña"), QStringLiteral("Contraseña"), true},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        QQuickItem* item = field(f.name);
        QAccessibleInterface* n = node(f.name);
        ASSERT_NE(n, nullptr);
        // What the field reports while it holds `text`.
        const auto reports = [&](const QString& text) {
            SCOPED_TRACE(text.toStdString());
            ASSERT_EQ(item->property("text").toString(), text);
            const QString shown = f.masked ? QString(text.size(), QChar(u'\u25CF')) : text;
            EXPECT_EQ(n->text(QAccessible::Value).toStdString(), shown.toStdString());
            EXPECT_EQ(n->text(QAccessible::Description).toStdString(),
                      (text.isEmpty() ? f.placeholder : QString()).toStdString());
            EXPECT_EQ(n->text(QAccessible::Name).toStdString(), f.accessible_name.toStdString());
        };
        // Set from outside.
        const QString given = item->property("text").toString();
        for (const QString& text : {given, QString(), QStringLiteral("5"), given}) {
            item->setProperty("text", text);
            reports(text);
        }
        // Typed, and emptied, with the keyboard.
        item->forceActiveFocus();
        ASSERT_TRUE(item->hasActiveFocus());
        QTest::keyClick(&window_, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&window_, Qt::Key_Backspace);
        reports(QString());
        QTest::keyClick(&window_, '5');
        reports(QStringLiteral("5"));
        QTest::keyClick(&window_, '7');
        QTest::keyClick(&window_, 'a');
        reports(QStringLiteral("57a"));
        QTest::keyClick(&window_, Qt::Key_Backspace);
        QTest::keyClick(&window_, Qt::Key_Backspace);
        QTest::keyClick(&window_, Qt::Key_Backspace);
        reports(QString());
    }
}

// The attribute run at any offset covers the whole text, so that a screen reader reading a line
// run by run reads all of it.
TEST_F(FieldTextTest, OneAttributeRunCoversTheText) {
    for (const char* name : {"number", "words", "lines", "password", "empty"}) {
        SCOPED_TRACE(name);
        QAccessibleTextInterface* t = text(name);
        ASSERT_NE(t, nullptr);
        const int count = t->characterCount();
        for (int offset = -1; offset <= count + 1; ++offset) {
            int start = -9;
            int end = -9;
            t->attributes(offset, &start, &end);
            EXPECT_EQ(start, 0) << offset;
            EXPECT_EQ(end, count) << offset;
        }
    }
}

// The caret and the selection, read and set as a screen reader does, stay inside the text; a
// disabled field takes neither.
TEST_F(FieldTextTest, CaretAndSelectionStayInsideTheText) {
    QAccessibleTextInterface* t = text("words");
    ASSERT_NE(t, nullptr);
    QQuickItem* item = field("words");
    t->setCursorPosition(2);
    EXPECT_EQ(t->cursorPosition(), 2);
    // A place past either end is the end.
    t->setCursorPosition(99);
    EXPECT_EQ(item->property("cursorPosition").toInt(), 8);
    EXPECT_EQ(t->cursorPosition(), 8);
    t->setCursorPosition(-3);
    EXPECT_EQ(item->property("cursorPosition").toInt(), 0);
    t->setCursorPosition(2);
    EXPECT_EQ(t->selectionCount(), 0);
    t->setSelection(0, -5, 99);
    EXPECT_EQ(item->property("selectedText").toString(), QStringLiteral("abc  def"));
    ASSERT_EQ(t->selectionCount(), 1);
    int start = -9;
    int end = -9;
    t->selection(0, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 8);
    t->removeSelection(0);
    EXPECT_EQ(t->selectionCount(), 0);
    t->addSelection(5, 8);
    EXPECT_EQ(item->property("selectedText").toString(), QStringLiteral("def"));

    QAccessibleTextInterface* off = text("disabled");
    ASSERT_NE(off, nullptr);
    const int before = field("disabled")->property("cursorPosition").toInt();
    off->setCursorPosition(before == 0 ? 2 : 0);
    off->setSelection(0, 0, 3);
    EXPECT_EQ(field("disabled")->property("cursorPosition").toInt(), before);
    EXPECT_EQ(off->selectionCount(), 0);
}

// Each character lies on the screen where the field draws it, and the point at its middle is
// its offset; a point outside the field is at none.
TEST_F(FieldTextTest, CharactersLieWhereTheFieldDrawsThem) {
    for (const char* name : {"words", "password", "lines"}) {
        SCOPED_TRACE(name);
        QAccessibleTextInterface* t = text(name);
        ASSERT_NE(t, nullptr);
        QQuickItem* item = field(name);
        const QRectF on_screen(item->mapToGlobal(QPointF(0, 0)), item->size());
        for (int offset = 0; offset < t->characterCount(); ++offset) {
            if (t->text(offset, offset + 1) == QStringLiteral("\n")) continue;
            const QRect r = t->characterRect(offset);
            EXPECT_FALSE(r.isEmpty()) << offset;
            EXPECT_TRUE(on_screen.adjusted(-1, -1, 1, 1).contains(QRectF(r))) << offset;
            EXPECT_EQ(t->offsetAtPoint(r.center()), offset) << offset;
        }
        EXPECT_TRUE(t->characterRect(t->characterCount()).isEmpty());
        EXPECT_EQ(t->offsetAtPoint((on_screen.bottomRight() + QPointF(20, 20)).toPoint()), -1);
    }
}

}  // namespace
}  // namespace dosario::gui
