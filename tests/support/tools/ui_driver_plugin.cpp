// The UI driver: a Qt input plugin that end-to-end tests load into the real, unchanged program
// through Qt's own QT_QPA_GENERIC_PLUGINS ("dosarioUiDriver:<socket path>"). It connects to the
// test's Unix socket and answers one command per line, as tab-separated fields:
//
//   visible <selector>            "1" when a visible item matches, else "0"
//   get <selector> <property>     the property of the matching item ("root": the window)
//   click <selector>              a left click at the centre of the matching item
//   type <text>                   key presses of each character, to the focused item
//   key <Return|Tab|Shift+Tab|Escape|Up|Down|Backspace|Ctrl+A> one key press
//   close                         closes the window, as its title bar's close button would
//   grab <path>                   saves a picture of the window
//
// A selector is "name=<objectName>" or "text=<shown text>"; of several visible matches the last
// in painting order wins. Answers are "ok<TAB><value>" or "error<TAB><message>". Input reaches
// the window as synthesized mouse and key events, so it passes through the same QML handlers
// and C++ callbacks as a user's; every command first lets the window finish its pending layout.
// "type" and "key" answer once the window has had every key they sent: with a screen reader
// listening, Qt's accessibility bridge holds each key back until the accessibility registry has
// seen it, and a program that ended before the registry's answer would never free the copy the
// bridge keeps of it.
// When the last window has gone the driver closes the connection; when the application object is
// destroyed it writes "ui-driver: application destroyed" to standard output, so that a test can
// tell what the program wrote after that moment.

#include <QtQuickTest/quicktest.h>
#include <QCoreApplication>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char kMarker[] = "ui-driver: application destroyed\n";

QQuickWindow* main_window() {
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        if (auto* q = qobject_cast<QQuickWindow*>(w); q != nullptr && q->isVisible()) return q;
    }
    return nullptr;
}

bool shown(const QQuickItem* item) {
    if (!item->isVisible() || item->width() <= 0 || item->height() <= 0) return false;
    for (const QQuickItem* i = item; i != nullptr; i = i->parentItem()) {
        if (i->opacity() <= 0.0) return false;
    }
    return true;
}

/// Visits `item` and its descendants in painting order (children by z, then declaration).
void visit(QQuickItem* item, const std::function<void(QQuickItem*)>& fn) {
    fn(item);
    auto children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (QQuickItem* c : children) visit(c, fn);
}

QQuickItem* find_item(QQuickWindow* window, const QString& selector) {
    const auto eq = selector.indexOf('=');
    if (eq < 0) return nullptr;
    const QString kind = selector.left(eq);
    const QString value = selector.mid(eq + 1);
    QQuickItem* found = nullptr;
    visit(window->contentItem(), [&](QQuickItem* item) {
        if (!shown(item)) return;
        if (kind == QLatin1String("name") && item->objectName() == value) found = item;
        if (kind == QLatin1String("text")) {
            const QVariant text = item->property("text");
            if (text.isValid() && text.toString() == value) found = item;
        }
    });
    return found;
}

/// A key with the modifiers held while it is pressed.
struct KeyPress {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

/// @brief Counts the key presses and releases for a window that the event filters of `watched`
/// see: the application's (all of them, or those that come from the window system) or the
/// window's own.
class KeyCount final : public QObject {
    Q_DISABLE_COPY_MOVE(KeyCount)

  public:
    KeyCount(QObject* watched, QWindow* window, bool from_window_system_only)
        : window_(window), from_window_system_only_(from_window_system_only) {
        watched->installEventFilter(this);
    }

    [[nodiscard]] int count() const { return count_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        if (key && watched == window_ && (event->spontaneous() || !from_window_system_only_))
            ++count_;
        return false;
    }

  private:
    QObject* window_;
    bool from_window_system_only_;
    int count_ = 0;
};

/// @brief Tells when the keys sent to a window have all reached it. With a screen reader
/// listening, Qt's accessibility bridge, an application-wide event filter, takes each key from the
/// window system and posts a copy of it once the registry has seen it.
class KeysSent final {
  public:
    explicit KeysSent(QWindow* window)
        : window_(window),
          sent_(QCoreApplication::instance(), window, true),
          arrived_(window, window, false) {}

    /// Lets the event loop run until every key sent has arrived (or the window has gone), for at
    /// most five seconds; the error says how many arrived.
    [[nodiscard]] std::optional<QString> wait() const {
        if (QTest::qWaitFor([&] { return !window_ || arrived_.count() >= sent_.count(); }, 5000))
            return std::nullopt;
        return QString("%1 of the %2 key events sent reached the window")
            .arg(arrived_.count())
            .arg(sent_.count());
    }

  private:
    QPointer<QWindow> window_;
    KeyCount sent_;     ///< runs before the bridge's filter: the filter installed last runs first
    KeyCount arrived_;  ///< runs after the application's filters
};

std::optional<KeyPress> key_named(const QString& name) {
    if (name == QLatin1String("Return")) return KeyPress{Qt::Key_Return, Qt::NoModifier};
    if (name == QLatin1String("Tab")) return KeyPress{Qt::Key_Tab, Qt::NoModifier};
    // As a keyboard sends Shift with Tab.
    if (name == QLatin1String("Shift+Tab")) return KeyPress{Qt::Key_Backtab, Qt::ShiftModifier};
    if (name == QLatin1String("Escape")) return KeyPress{Qt::Key_Escape, Qt::NoModifier};
    if (name == QLatin1String("Down")) return KeyPress{Qt::Key_Down, Qt::NoModifier};
    if (name == QLatin1String("Up")) return KeyPress{Qt::Key_Up, Qt::NoModifier};
    if (name == QLatin1String("Backspace")) return KeyPress{Qt::Key_Backspace, Qt::NoModifier};
    if (name == QLatin1String("Ctrl+A")) return KeyPress{Qt::Key_A, Qt::ControlModifier};
    return std::nullopt;
}

}  // namespace

namespace dosario::test {

/// @brief The program side of the test's UI channel (see the file comment).
class UiDriver final : public QObject {
    Q_OBJECT

  public:
    explicit UiDriver(const QString& socket_path) {
        // The marker goes out whether or not the test connects.
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
            std::fflush(stdout);
            std::fputs(kMarker, stdout);
            std::fflush(stdout);
        });
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray path = socket_path.toLocal8Bit();
        if (fd_ < 0 || path.size() >= static_cast<qsizetype>(sizeof addr.sun_path)) {
            std::fprintf(stderr, "ui-driver: cannot use socket %s\n", path.constData());
            return;
        }
        std::copy(path.begin(), path.end(), addr.sun_path);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            std::fprintf(stderr, "ui-driver: cannot connect to %s\n", path.constData());
            ::close(fd_);
            fd_ = -1;
            return;
        }
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { read(); });
    }
    ~UiDriver() override { disconnect_test(); }

  private:
    void disconnect_test() {
        notifier_.reset();
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    void read() {
        char buf[4096];
        const auto n = ::read(fd_, buf, sizeof buf);
        if (n <= 0) {
            disconnect_test();
            return;
        }
        pending_.append(buf, n);
        for (auto nl = pending_.indexOf('\n'); nl >= 0 && fd_ >= 0; nl = pending_.indexOf('\n')) {
            const QString line = QString::fromUtf8(pending_.left(nl));
            pending_.remove(0, nl + 1);
            QByteArray answer = run(line.split('\t')).toUtf8();
            answer.replace('\n', "\\n");
            answer.append('\n');
            if (::write(fd_, answer.constData(), static_cast<size_t>(answer.size())) < 0) {
                disconnect_test();
                return;
            }
            // With no window left the program is ending: let go of the test before the
            // event loop stops serving this connection.
            if (main_window() == nullptr) disconnect_test();
        }
    }

    static QString ok(const QString& value = {}) { return "ok\t" + value; }
    static QString error(const QString& message) { return "error\t" + message; }
    static QString answer_once_arrived(const KeysSent& keys) {
        const auto missing = keys.wait();
        return missing ? error(*missing) : ok();
    }

    QString run(const QStringList& args) {
        QQuickWindow* window = main_window();
        if (window == nullptr) return error("no window is shown");
        // Layouts place their items when the window polishes, before it draws; until then a
        // shown item may still sit where the last layout put it.
        QQuickTest::qWaitForPolish(window);
        const QString& command = args.value(0);
        if (command == QLatin1String("close")) {
            window->close();
            return ok();
        }
        if (command == QLatin1String("grab")) {
            return window->grabWindow().save(args.value(1)) ? ok() : error("cannot save");
        }
        if (command == QLatin1String("type")) {
            window->requestActivate();
            const KeysSent keys(window);
            // One press and release per character, carrying its text (as a keyboard sends it).
            for (const QChar ch : args.value(1)) {
                const auto code =
                    ch.unicode() < 0x80 ? QTest::asciiToKey(ch.toLatin1()) : Qt::Key_unknown;
                QTest::sendKeyEvent(QTest::Click, window, code, QString(ch), Qt::NoModifier);
            }
            return answer_once_arrived(keys);
        }
        if (command == QLatin1String("key")) {
            const auto key = key_named(args.value(1));
            if (!key) return error("unknown key " + args.value(1));
            window->requestActivate();
            const KeysSent keys(window);
            QTest::keyClick(window, key->key, key->modifiers);
            return answer_once_arrived(keys);
        }
        const QString& selector = args.value(1);
        if (command == QLatin1String("get") && selector == QLatin1String("root")) {
            const QVariant v = window->property(args.value(2).toUtf8().constData());
            if (!v.isValid()) return error("the window has no property " + args.value(2));
            return ok(v.toString());
        }
        QQuickItem* item = find_item(window, selector);
        if (command == QLatin1String("visible")) return ok(item != nullptr ? "1" : "0");
        if (item == nullptr) return error("nothing shown matches " + selector);
        if (command == QLatin1String("get")) {
            const QVariant v = item->property(args.value(2).toUtf8().constData());
            if (!v.isValid()) return error(selector + " has no property " + args.value(2));
            return ok(v.toString());
        }
        if (command == QLatin1String("click")) {
            if (!item->isEnabled()) return error(selector + " is disabled");
            const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
            window->requestActivate();
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
            return ok();
        }
        return error("unknown command " + command);
    }

    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QByteArray pending_;
};

/// @brief Creates the driver for the key "dosarioUiDriver"; the specification is the socket path.
class UiDriverPlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ui_driver_plugin.json")

  public:
    QObject* create(const QString& key, const QString& specification) override {
        if (key.compare(QLatin1String("dosarioUiDriver"), Qt::CaseInsensitive) != 0) return nullptr;
        return new UiDriver(specification);
    }
};

}  // namespace dosario::test

#include "ui_driver_plugin.moc"
