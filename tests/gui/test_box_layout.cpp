// BoxLayout's lifetime: a layout torn down with its tree (a Loader turned off, a window closed)
// never runs its own code once its destructor has begun.

#include <gtest/gtest.h>

#include <memory>

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include "gui/ui/layout/box_layout.hpp"
#include "gui/ui/qml_window_host.hpp"

namespace dosario::gui {
namespace {

// Screens in small: layouts inside a Loader's item, nested layouts, texts, a Loader inside a
// layout that itself loads a layout.
constexpr const char* kTree = R"(
import QtQuick
import Dosario.Core

Item {
    property bool shown: true
    width: 400
    height: 300
    Loader {
        objectName: "area"
        anchors.fill: parent
        active: parent.shown
        sourceComponent: Item {
            BoxLayout {
                anchors.fill: parent
                orientation: Qt.Vertical
                spacing: 4
                Text { text: "Acceso" }
                BoxLayout {
                    orientation: Qt.Horizontal
                    Item { BoxLayout.preferredWidth: 40 }
                    Text { text: "Usuario"; BoxLayout.horizontalStretch: 1 }
                }
                Loader {
                    active: true
                    sourceComponent: BoxLayout {
                        Rectangle { BoxLayout.fixedHeight: 20 }
                    }
                }
                Item { BoxLayout.verticalStretch: 1 }
            }
        }
    }
}
)";

/// Counts the signals each layout of a tree sends from inside its own teardown.
class TeardownWatch {
  public:
    void watch(QObject* root) {
        for (BoxLayout* box : root->findChildren<BoxLayout*>()) {
            QObject* object = box;  // the object as a QObject, valid all through ~QObject
            layouts_.emplace_back(box);
            auto late = [this, object] {
                // Once ~BoxLayout has run, the object is a mere QQuickItem.
                if (qobject_cast<BoxLayout*>(object) == nullptr) ++late_signals_;
            };
            QObject::connect(box, &BoxLayout::recordsChanged, &context_, late);
            QObject::connect(box, &QQuickItem::implicitWidthChanged, &context_, late);
            QObject::connect(box, &QQuickItem::implicitHeightChanged, &context_, late);
        }
    }
    [[nodiscard]] int late_signals() const { return late_signals_; }
    [[nodiscard]] std::size_t alive() const {
        std::size_t n = 0;
        for (const auto& p : layouts_) n += !p.isNull();
        return n;
    }
    [[nodiscard]] std::size_t watched() const { return layouts_.size(); }

  private:
    QObject context_;
    std::vector<QPointer<BoxLayout>> layouts_;
    int late_signals_ = 0;
};

class BoxLayoutTeardown : public ::testing::Test {
  protected:
    void SetUp() override {
        apply_ui_defaults();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(kTree, QUrl(QStringLiteral("qrc:/dosario-tests/Tree.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        root->setParentItem(window.contentItem());
        window.resize(400, 300);
        window.show();
        QCoreApplication::processEvents();
        watch.watch(root.get());
        ASSERT_EQ(watch.watched(), 3u);
    }
    static void flush_deletions() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    QQuickWindow window;
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> root;
    TeardownWatch watch;
};

TEST_F(BoxLayoutTeardown, LoaderTurnedOff) {
    root->setProperty("shown", false);
    flush_deletions();
    EXPECT_EQ(watch.alive(), 0u);
    EXPECT_EQ(watch.late_signals(), 0);
    // And on again: a fresh tree lays out as before.
    root->setProperty("shown", true);
    QCoreApplication::processEvents();
    EXPECT_EQ(root->findChildren<BoxLayout*>().size(), 3);
}

TEST_F(BoxLayoutTeardown, TreeDeleted) {
    root.reset();
    flush_deletions();
    EXPECT_EQ(watch.alive(), 0u);
    EXPECT_EQ(watch.late_signals(), 0);
}

TEST_F(BoxLayoutTeardown, LayoutDeletedWhileShown) {
    auto* box = root->findChild<BoxLayout*>();
    ASSERT_NE(box, nullptr);
    delete box;
    flush_deletions();
    EXPECT_EQ(watch.alive(), 0u);
    EXPECT_EQ(watch.late_signals(), 0);
}

}  // namespace
}  // namespace dosario::gui
