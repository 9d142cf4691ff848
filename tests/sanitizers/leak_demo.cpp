// Leaks on purpose, on one of the paths on which Qt runs code of ours, and passes only when
// LeakSanitizer reports the leak: so no leak suppression (tests/sanitizers/lsan.supp) can hide a
// leak that our code makes under Qt's frames, and the suppressions are tried on every such path
// (`make test` and `make sanitize` run it, each path a test of its own). The paths:
// - "item": a Qt Quick item's key handler, reached through a real QQuickWindow (Qt Gui's key
//   delivery, then Qt Quick's delivery agent);
// - "window": a window's key handler, reached through Qt Gui's key delivery;
// - "filter": an application-wide event filter's handling of a key, as Qt Gui's key delivery
//   runs it before the window's (Qt's accessibility bridge copies keys there);
// - "item-filter": an event filter on the focused item, as the window-wide focus rules watch
//   each key the item takes;
// - "keys": a C++ method that QML's `Keys.onPressed` calls, as screens call their facades;
// - "timer": a slot of a timer's `timeout`;
// - "queued": a queued call, as a result reaches the UI thread;
// - "created": the constructor of a C++ type of ours that QML creates;
// - "image": an image provider's `requestImage`, for an Image that QML loads;
// - "painted": the `paint` of a painted item, as the scene graph draws it;
// - "accessible": an accessible interface of ours, which a factory of ours makes when Qt's
//   accessibility asks for an item's interface, as it tells of the item's accessible name (Qt
//   calls an update handler only while a screen reader listens, which the offscreen platform
//   never has; the interface is made under the same frames);
// - "invoked": a call that `QMetaObject::invokeMethod` runs at once, on the receiver's own
//   thread (a queued one runs from the event loop: "queued");
// - "by-name": a call queued by the method's name, whose argument of a type of ours Qt's
//   `QMetaMethod::invoke` copies into the queued event;
// - "none": every path with nothing planted, which must report nothing. The Qt Quick window also
//   shows a picture, whose texture Qt keeps to the end: the suppressions hold what Qt itself
//   leaves.
// Every function that plants (and `plant`) is kept out of line, and the program is built without
// sibling calls (tests/CMakeLists.txt), so that each report names them in every build type: an
// optimised build would fold them into Qt's templates and their callers.

#include <QAccessible>
#include <QAccessibleObject>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace {

constexpr std::array kPaths{"item",       "window",  "filter",  "item-filter", "keys",
                            "timer",      "queued",  "created", "image",       "painted",
                            "accessible", "invoked", "by-name", "none"};

// The path that plants its leak.
std::string_view leaking_path;

bool planting(std::string_view path) {
    return path == leaking_path;
}

// Where a planted allocation goes: a volatile store the compiler must make, overwritten at once,
// so that nothing points at the allocation any longer.
char* volatile leak_demo_sink = nullptr;

// Out of line in every build type, so that a report names the function.
#if defined(__clang__)
#define KEPT_OUT_OF_LINE [[gnu::noinline]]
#else
#define KEPT_OUT_OF_LINE [[gnu::noipa]]
#endif

KEPT_OUT_OF_LINE void plant(std::size_t size) {
    leak_demo_sink = new char[size];
    leak_demo_sink[0] = 'x';
    leak_demo_sink = nullptr;
}

// How often each path ran: every one must have run, and plants its leak on its first run alone
// (a leak made twice on the same stack is reported as one of twice the size).
struct Runs {
    int item = 0, window = 0, filter = 0, item_filter = 0, keys = 0, timer = 0, queued = 0,
        created = 0, image = 0, painted = 0, accessible = 0, invoked = 0, by_name = 0,
        by_name_copies = 0;
} runs;

/// @brief A Qt Quick item whose key handler may leak.
class LeakingKeyItem final : public QQuickItem {
  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (++runs.item == 1 && planting("item")) plant(1111);
        // Left to the parent, whose Keys handler takes it.
        event->ignore();
    }
};

/// @brief A window whose key handler may leak.
class LeakingKeyWindow final : public QWindow {
  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (++runs.window == 1 && planting("window")) plant(2222);
        event->accept();
    }
};

/// @brief An event filter that may leak on a key press: application-wide, or on one item.
class LeakingKeyFilter final : public QObject {
  public:
    explicit LeakingKeyFilter(bool on_item) : on_item_(on_item) {}

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        if (on_item_) {
            if (++runs.item_filter == 1 && planting("item-filter")) plant(4444);
        } else {
            if (++runs.filter == 1 && planting("filter")) plant(3333);
        }
        return false;
    }

  private:
    bool on_item_;
};

/// @brief A value of ours that a call queued by name carries: Qt copies it into its event.
struct Payload {
    Payload() = default;
    KEPT_OUT_OF_LINE Payload(const Payload& other) : value(other.value) {
        if (++runs.by_name_copies == 1 && planting("by-name")) plant(1616);
    }
    Payload& operator=(const Payload&) = default;
    ~Payload() = default;
    int value = 0;
};

/// @brief What QML calls, as a screen calls its facade.
class LeakingFacade final : public QObject {
    Q_OBJECT
  public:
    KEPT_OUT_OF_LINE Q_INVOKABLE void key_handled() {
        if (++runs.keys == 1 && planting("keys")) plant(5555);
    }
    Q_INVOKABLE void take(const Payload& /*payload*/) { ++runs.by_name; }
};

/// @brief A type of ours that QML creates (not final: QML derives from it).
class LeakingObject : public QObject {
    Q_OBJECT
  public:
    KEPT_OUT_OF_LINE LeakingObject() {
        if (++runs.created == 1 && planting("created")) plant(8888);
    }
};

/// @brief An image provider that may leak while it makes an image.
class LeakingImageProvider final : public QQuickImageProvider {
  public:
    LeakingImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    QImage requestImage(const QString& /*id*/, QSize* size, const QSize& /*requested*/) override {
        if (++runs.image == 1 && planting("image")) plant(9999);
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        if (size != nullptr) *size = image.size();
        return image;
    }
};

/// @brief A painted item, which QML creates, whose painting may leak.
class LeakingPaintedItem : public QQuickPaintedItem {
    Q_OBJECT
  public:
    void paint(QPainter* painter) override {
        if (++runs.painted == 1 && planting("painted")) plant(1010);
        painter->fillRect(boundingRect(), Qt::green);
    }
};

/// @brief An accessible interface of ours, which Qt asks the factory for.
class LeakingAccessible final : public QAccessibleObject {
  public:
    KEPT_OUT_OF_LINE explicit LeakingAccessible(QObject* object) : QAccessibleObject(object) {
        if (++runs.accessible == 1 && planting("accessible")) plant(1313);
    }
    QAccessibleInterface* parent() const override { return nullptr; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text /*t*/) const override { return object()->objectName(); }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override { return {}; }
};

// Ours for the item that takes the keys; Qt Quick's for every other.
QAccessibleInterface* accessible_factory(const QString& /*class_name*/, QObject* object) {
    if (object == nullptr || object->objectName() != QLatin1String("keys")) return nullptr;
    return new LeakingAccessible(object);
}

KEPT_OUT_OF_LINE void on_timer() {
    if (++runs.timer == 1 && planting("timer")) plant(6666);
}

KEPT_OUT_OF_LINE void on_queued() {
    if (++runs.queued == 1 && planting("queued")) plant(7777);
}

KEPT_OUT_OF_LINE void on_invoked() {
    if (++runs.invoked == 1 && planting("invoked")) plant(1515);
}

// The Qt Quick window's content: the picture whose texture Qt keeps, an image from the image
// provider, a painted item, an object of ours that QML creates, and the item whose Keys handler
// calls the facade (the C++ key item goes inside it).
QByteArray window_content(const QString& picture_file) {
    QByteArray qml = R"(import QtQuick
import LeakDemo
Item {
    id: root
    required property QtObject facade
    property alias keys: keys
    property LeakingObject created: LeakingObject {}
    Image { source: "PICTURE" }
    Image { x: 20; source: "image://leaking/blue" }
    LeakingPaintedItem { x: 40; width: 8; height: 8 }
    Item {
        id: keys
        objectName: "keys"
        property bool pressed: false
        Accessible.role: Accessible.Button
        Accessible.name: pressed ? "pressed" : "not pressed"
        Keys.onPressed: {
            pressed = true;
            root.facade.key_handled();
        }
    }
}
)";
    return qml.replace("PICTURE", QUrl::fromLocalFile(picture_file).toEncoded());
}

bool show(QWindow& window) {
    window.resize(200, 100);
    window.show();
    window.requestActivate();
    return QTest::qWaitForWindowActive(&window);
}

// The key reaches the window as one from the window system does, through Qt Gui's queue.
void press_key_and_close(QWindow& window) {
    QTest::keyClick(&window, Qt::Key_A);
    window.close();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (std::find(kPaths.begin(), kPaths.end(), mode) == kPaths.end()) {
        std::fprintf(stderr, "usage: %s", argv[0]);
        for (const char* path : kPaths)
            std::fprintf(stderr, "%s%s", path == kPaths[0] ? " " : "|", path);
        std::fprintf(stderr, "\n");
        return 2;
    }
    leaking_path = mode;
    QGuiApplication app(argc, argv);
    LeakingKeyFilter filter(false);
    app.installEventFilter(&filter);
    qmlRegisterType<LeakingObject>("LeakDemo", 1, 0, "LeakingObject");
    qmlRegisterType<LeakingPaintedItem>("LeakDemo", 1, 0, "LeakingPaintedItem");
    qRegisterMetaType<Payload>("Payload");
    QAccessible::installFactory(accessible_factory);

    QTemporaryDir dir;
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    const QString picture_file = dir.filePath(QStringLiteral("red.png"));
    if (!dir.isValid() || !red.save(picture_file)) {
        std::fprintf(stderr, "leak_demo: cannot write the picture\n");
        return 1;
    }
    QQmlEngine engine;
    engine.addImageProvider(QStringLiteral("leaking"), new LeakingImageProvider);
    QQmlComponent component(&engine);
    component.setData(window_content(picture_file), QUrl());
    LeakingFacade facade;
    QQuickWindow quick_window;
    auto* root = qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{"facade", QVariant::fromValue(&facade)}}));
    if (root == nullptr) {
        std::fprintf(stderr, "leak_demo: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    root->setParent(quick_window.contentItem());
    root->setParentItem(quick_window.contentItem());
    // The key goes to the item with the focus, after the filter on it; the item leaves it to its
    // parent, whose Keys handler takes it.
    auto* keys = root->property("keys").value<QQuickItem*>();
    LeakingKeyItem item;
    LeakingKeyFilter item_filter(true);
    item.installEventFilter(&item_filter);
    item.setParentItem(keys);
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

    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [] { on_timer(); });
    timer.start();
    QMetaObject::invokeMethod(
        &app, [] { on_queued(); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(&app, [] { on_invoked(); });
    QMetaObject::invokeMethod(&facade, "take", Qt::QueuedConnection, Q_ARG(Payload, Payload{}));
    if (!QTest::qWaitFor([] { return runs.timer > 0 && runs.queued > 0 && runs.by_name > 0; })) {
        std::fprintf(stderr, "leak_demo: the timer or a queued call did not run\n");
        return 1;
    }

    std::fprintf(stderr,
                 "leak_demo: runs: item %d, window %d, filter %d, item-filter %d, keys %d, timer "
                 "%d, queued %d, created %d, image %d, painted %d, accessible %d, "
                 "invoked %d, by-name %d (%d copies)\n",
                 runs.item, runs.window, runs.filter, runs.item_filter, runs.keys, runs.timer,
                 runs.queued, runs.created, runs.image, runs.painted, runs.accessible, runs.invoked,
                 runs.by_name, runs.by_name_copies);
    const bool all_ran = runs.item == 1 && runs.window == 1 && runs.filter >= 2 &&
                         runs.item_filter == 1 && runs.keys == 1 && runs.timer == 1 &&
                         runs.queued == 1 && runs.created == 1 && runs.image == 1 &&
                         runs.painted >= 1 && runs.accessible == 1 && runs.invoked == 1 &&
                         runs.by_name == 1 && runs.by_name_copies >= 1;
    if (!all_ran) {
        std::fprintf(stderr, "leak_demo: a path did not run as it should\n");
        return 1;
    }
    return 0;
}

#include "leak_demo.moc"
