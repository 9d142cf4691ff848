// What a window lists to assistive technology as its children, through QAccessible as Qt's bridge
// reads it, while its scene changes under it: only what it draws (an item hidden, made transparent
// or covered by an overlay leaves the list with everything under it, a scroll bar only while it
// draws its handle), and the list follows every change at once although it is kept between
// queries (DrawnChildren); a hit test finds the topmost item drawn at a point.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <QAccessible>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include "gui/ui/qml_window_host.hpp"
#include "support/wait.hpp"

namespace dosario::gui {
namespace {

// A screen of texts, two of them in a group without a role of its own, two overlapping ones,
// a list with a scroll bar shown as needed, an overlay that covers the screen while shown, and
// one always shown that covers it while veiled.
constexpr char kScene[] = R"(
import QtQuick
import QtQuick.Controls
import Dosario.Core
Item {
    id: root
    // A text as the screens make them: read by its text.
    component Label: Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    property bool overlay: false
    property bool veiled: false
    width: 400; height: 300
    Item {
        objectName: "screen"
        anchors.fill: parent
        Label { objectName: "a"; text: "A" }
        Label { objectName: "b"; y: 20; text: "B" }
        Item {
            objectName: "group"
            y: 40; width: 100; height: 40
            Label { text: "C" }
        }
        Label { objectName: "under"; y: 100; width: 50; height: 20; text: "Debajo"; z: 1 }
        Label { objectName: "over"; y: 100; width: 50; height: 20; text: "Encima" }
        Flickable {
            objectName: "list"
            x: 200; width: 100; height: 100
            contentHeight: 400
            ScrollBar.vertical: ScrollBar { objectName: "bar"; Accessible.name: "Barra" }
        }
    }
    Loader {
        anchors.fill: parent
        active: root.overlay
        Covering.active: root.overlay
        sourceComponent: Rectangle { Label { objectName: "dialog"; text: "Diálogo" } }
    }
    // An overlay always there, covering while veiled.
    Item {
        anchors.fill: parent
        Covering.active: root.veiled
        Label { y: 280; text: "Velo" }
    }
}
)";

class DrawnChildrenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        apply_ui_defaults();
        QAccessible::setActive(true);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(kScene, QUrl(QStringLiteral("qrc:/dosario-tests/Scene.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        root->setParentItem(window.contentItem());
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(test::pump_until([&] { return window.isExposed(); }));
    }
    void TearDown() override { QAccessible::setActive(true); }

    QQuickItem* item(const char* name) const {
        return root->findChild<QQuickItem*>(QString::fromLatin1(name));
    }

    /// The names of the window's accessible children, by index, as the bridge reads them, joined
    /// by commas; each child's index as the window gives it must be its place in the list.
    std::string children() {
        QAccessibleInterface* w = QAccessible::queryAccessibleInterface(&window);
        QStringList names;
        for (int i = 0; i < w->childCount(); ++i) {
            QAccessibleInterface* child = w->child(i);
            if (child == nullptr) {
                names << QStringLiteral("<null>");
                continue;
            }
            EXPECT_EQ(w->indexOfChild(child), i) << child->text(QAccessible::Name).toStdString();
            // What has no name is written by its role.
            const QString name = child->text(QAccessible::Name);
            names << (name.isEmpty()
                          ? QStringLiteral("[%1]").arg(QString::fromLatin1(
                                QMetaEnum::fromType<QAccessible::Role>().valueToKey(child->role())))
                          : name);
        }
        return names.join(", ").toStdString();
    }

    /// The name of what the window finds at the centre of `name`.
    QString found_at(const char* name) {
        QQuickItem* at = item(name);
        const QPoint centre =
            window.mapToGlobal(at->mapToScene(QPointF(at->width() / 2, at->height() / 2)))
                .toPoint();
        QAccessibleInterface* hit =
            QAccessible::queryAccessibleInterface(&window)->childAt(centre.x(), centre.y());
        return hit != nullptr ? hit->text(QAccessible::Name) : QStringLiteral("<none>");
    }

    /// Sets `Accessible.ignored` of `name`, as a screen's own code does.
    void ignore(const char* name, bool ignored) {
        QQuickItem* i = item(name);
        ASSERT_TRUE(
            QQmlProperty(i, QStringLiteral("Accessible.ignored"), qmlContext(i)).write(ignored));
    }

    /// Whether `name` reports itself showing.
    bool showing(const char* name) {
        const QAccessible::State s = QAccessible::queryAccessibleInterface(item(name))->state();
        return !s.invisible && !s.offscreen;
    }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
};

TEST_F(DrawnChildrenTest, TheListFollowsEveryChangeOfTheScene) {
    const std::string all = "A, B, C, Debajo, Encima, Velo";
    EXPECT_EQ(children(), all);
    std::unique_ptr<QQuickItem> added;
    const struct {
        const char* change;
        std::function<void()> make;
        std::string children;
    } steps[] = {
        {"B hidden", [&] { item("b")->setVisible(false); }, "A, C, Debajo, Encima, Velo"},
        {"B shown", [&] { item("b")->setVisible(true); }, all},
        {"B ignored", [&] { ignore("b", true); }, "A, C, Debajo, Encima, Velo"},
        {"B heeded again", [&] { ignore("b", false); }, all},
        {"the group made transparent", [&] { item("group")->setOpacity(0); },
         "A, B, Debajo, Encima, Velo"},
        {"the group opaque", [&] { item("group")->setOpacity(1); }, all},
        {"a text added to the group",
         [&] {
             QQmlComponent text(&engine);
             text.setData("import QtQuick\nText { text: \"D\"; Accessible.name: text }", QUrl());
             added.reset(qobject_cast<QQuickItem*>(text.create()));
             added->setParentItem(item("group"));
         },
         "A, B, C, D, Debajo, Encima, Velo"},
        {"the text moved to the screen's top", [&] { added->setParentItem(item("screen")); },
         "A, B, C, Debajo, Encima, D, Velo"},
        {"the text destroyed", [&] { added.reset(); }, all},
        {"A destroyed", [&] { delete item("a"); }, "B, C, Debajo, Encima, Velo"},
        {"the overlay shown", [&] { root->setProperty("overlay", true); }, "Diálogo, Velo"},
        {"the overlay gone", [&] { root->setProperty("overlay", false); },
         "B, C, Debajo, Encima, Velo"},
        // Covered and uncovered with no item made, moved, shown or hidden.
        {"veiled", [&] { root->setProperty("veiled", true); }, "Velo"},
        {"unveiled", [&] { root->setProperty("veiled", false); }, "B, C, Debajo, Encima, Velo"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        // At once, with no event between the change and the query.
        EXPECT_EQ(children(), step.children);
    }
}

TEST_F(DrawnChildrenTest, ACoveredScreenReportsNothingOfItselfShowing) {
    ASSERT_TRUE(showing("a"));
    root->setProperty("overlay", true);
    for (const char* name : {"a", "b", "under", "over"}) EXPECT_FALSE(showing(name)) << name;
    // A hit test finds the overlay's own texts, and nothing of the screen it covers.
    EXPECT_EQ(found_at("dialog"), QStringLiteral("Diálogo"));
    EXPECT_EQ(found_at("over"), QStringLiteral("<none>"));
    root->setProperty("overlay", false);
    for (const char* name : {"a", "b", "under", "over"}) EXPECT_TRUE(showing(name)) << name;
}

TEST_F(DrawnChildrenTest, AHitTestFindsTheTopmostItemDrawn) {
    // "Debajo" comes first but stands above "Encima" (z 1) until it is put below it.
    EXPECT_EQ(found_at("over"), QStringLiteral("Debajo"));
    item("under")->setZ(-1);
    EXPECT_EQ(found_at("over"), QStringLiteral("Encima"));
    item("over")->setVisible(false);
    EXPECT_EQ(found_at("over"), QStringLiteral("Debajo"));
}

TEST_F(DrawnChildrenTest, AScrollBarIsListedOnlyWhileItDrawsItsHandle) {
    // At rest the style draws nothing of a bar shown as needed.
    QQuickItem* bar = item("bar");
    ASSERT_LT(bar->property("size").toDouble(), 1.0);
    EXPECT_EQ(children().find("Barra"), std::string::npos);
    EXPECT_FALSE(showing("bar"));
    // In use (the pointer over it, its view moving) it draws its handle, and fades it out after.
    bar->setProperty("active", true);
    EXPECT_TRUE(test::pump_until([&] { return children().find("Barra") != std::string::npos; }));
    EXPECT_TRUE(showing("bar"));
    bar->setProperty("active", false);
    EXPECT_TRUE(test::pump_until([&] { return children().find("Barra") == std::string::npos; }));
    EXPECT_FALSE(showing("bar"));
}

// The controls that exist take their part in the tree when accessibility turns on: one made
// while it was off joins the list then.
TEST_F(DrawnChildrenTest, AControlMadeWhileAccessibilityIsOffJoinsTheListWhenItTurnsOn) {
    QAccessible::setActive(false);
    QQmlComponent button(&engine);
    button.setData("import QtQuick.Controls\nButton { y: 200 }", QUrl());
    std::unique_ptr<QQuickItem> made(qobject_cast<QQuickItem*>(button.create()));
    ASSERT_NE(made, nullptr) << button.errorString().toStdString();
    made->setParentItem(item("screen"));
    EXPECT_EQ(children(), "A, B, C, Debajo, Encima, Velo");
    QAccessible::setActive(true);
    EXPECT_EQ(children(), "A, B, C, Debajo, Encima, [Button], Velo");
}

}  // namespace
}  // namespace dosario::gui
