// Leaks on purpose, which `make sanitize` runs and passes only when LeakSanitizer reports the leak,
// so that the suppressions (tests/sanitizers/lsan.supp) cannot hide a leak of our own code that
// Qt's event delivery runs:
// - "item": a Qt Quick item's key handler, reached through a real QQuickWindow (Qt Gui's key
//   delivery, then Qt Quick's delivery agent);
// - "window": a window's key handler, reached through Qt Gui's key delivery;
// - "filter": an application-wide event filter's handling of a key, as Qt Gui's key delivery
//   runs it before the window's (ours watch the focus so; Qt's accessibility bridge copies keys
//   there);
// - "none": the same windows and keys with nothing planted, which must report nothing. Beside the
//   item the Qt Quick window shows a picture, whose texture Qt keeps to the end: the suppressions
//   hold what Qt itself leaves.
// Built only for AddressSanitizer builds, never part of `make test`.

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <cstdio>
#include <string_view>

namespace {

// Where a planted allocation goes: a volatile store the compiler must make, overwritten at once,
// so that nothing points at the allocation any longer.
char* volatile leak_demo_sink = nullptr;
bool plant_in_item = false;
bool plant_in_window = false;
bool plant_in_filter = false;

void plant(std::size_t size) {
    leak_demo_sink = new char[size];
    leak_demo_sink[0] = 'x';
    leak_demo_sink = nullptr;
}

/// @brief A Qt Quick item whose key handler may leak.
class LeakingKeyItem final : public QQuickItem {
  public:
    int keys = 0;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        ++keys;
        if (plant_in_item) plant(1111);
        event->accept();
    }
};

/// @brief A window whose key handler may leak.
class LeakingKeyWindow final : public QWindow {
  public:
    int keys = 0;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        ++keys;
        if (plant_in_window) plant(2222);
        event->accept();
    }
};

bool show(QWindow& window) {
    window.resize(200, 100);
    window.show();
    window.requestActivate();
    return QTest::qWaitForWindowActive(&window);
}

/// @brief An application-wide event filter that may leak on a key press.
class LeakingKeyFilter final : public QObject {
  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && plant_in_filter) plant(3333);
        return false;
    }
};

// The key reaches the window as one from the window system does, through Qt Gui's queue.
void press_key_and_close(QWindow& window) {
    QTest::keyClick(&window, Qt::Key_A);
    window.close();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode != "item" && mode != "window" && mode != "filter" && mode != "none") {
        std::fprintf(stderr, "usage: %s item|window|filter|none\n", argv[0]);
        return 2;
    }
    plant_in_item = mode == "item";
    plant_in_window = mode == "window";
    plant_in_filter = mode == "filter";
    QGuiApplication app(argc, argv);
    LeakingKeyFilter filter;
    app.installEventFilter(&filter);

    QTemporaryDir dir;
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    const QString picture_file = dir.filePath(QStringLiteral("red.png"));
    if (!dir.isValid() || !red.save(picture_file)) {
        std::fprintf(stderr, "leak_demo: cannot write the picture\n");
        return 1;
    }
    QQmlEngine engine;
    QQmlComponent picture_component(&engine);
    picture_component.setData("import QtQuick\nImage { source: \"" +
                                  QUrl::fromLocalFile(picture_file).toEncoded() + "\" }",
                              QUrl());

    QQuickWindow quick_window;
    auto* picture = qobject_cast<QQuickItem*>(picture_component.create());
    if (picture == nullptr) {
        std::fprintf(stderr, "leak_demo: %s\n", qPrintable(picture_component.errorString()));
        return 1;
    }
    picture->setParent(quick_window.contentItem());
    picture->setParentItem(quick_window.contentItem());
    LeakingKeyItem item;
    item.setParentItem(quick_window.contentItem());
    item.setSize(QSizeF(200, 100));
    item.setFocus(true);
    bool drawn = false;
    QObject::connect(&quick_window, &QQuickWindow::frameSwapped, [&] { drawn = true; });
    if (!show(quick_window) || !QTest::qWaitFor([&] { return drawn; })) {
        std::fprintf(stderr, "leak_demo: the Qt Quick window drew nothing\n");
        return 1;
    }
    press_key_and_close(quick_window);

    LeakingKeyWindow window;
    if (!show(window)) {
        std::fprintf(stderr, "leak_demo: the window was not shown\n");
        return 1;
    }
    press_key_and_close(window);
    if (item.keys != 1 || window.keys != 1) {
        std::fprintf(stderr, "leak_demo: the item had %d keys, the window %d\n", item.keys,
                     window.keys);
        return 1;
    }
    return 0;
}
