#pragma once
/// @brief The set-up and the frame helpers that every Qt Quick benchmark program shares.
//
// Frames: every Qt Quick bench draws a requested frame as soon as the event loop is free
// (QT_QPA_UPDATE_IDLE_TIME=0 unless the caller chose a value). Without it, platforms with no
// display refresh to wait for, as the offscreen one, hold every frame back by an idle time of
// 5 ms: a pause in which nothing runs, which a time "to the next frame" would then count as if it
// were work. It is the same pause for every frame, so it pads both sides of a ratio alike (pulling
// every ratio towards 1) and adds a constant to every frame time, hiding what the screens
// themselves cost. Drawing at once measures the work alone, on both sides, in every bench alike.
// The start-up benches are the one exception: they time the program's own start-up, as a user
// starts it, in a process of its own, and so use none of the set-up below.

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QtGlobal>
#include <cstdio>
#include <memory>
#include <string>

#include <spdlog/sinks/stdout_color_sinks.h>

#include "gui/app_state.hpp"
#include "gui/runtime.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "model/log.hpp"

namespace dosario::bench {

/// Milliseconds since the timer started, with nanosecond resolution.
[[nodiscard]] inline double ms_since(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

/// Says on stderr why the bench cannot measure; the exit status for `main` to return.
[[nodiscard]] inline int failed(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
}

/// The item of `root`'s tree named `name`, or null.
inline QQuickItem* find_item(QQuickItem* root, const QString& name) {
    if (root == nullptr) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems()) {
        if (auto* found = find_item(child, name)) return found;
    }
    return nullptr;
}

/// Asks `window` for a frame and runs the event loop, idle between events, until that frame has
/// been drawn and swapped; false when none came within `limit_ms`.
inline bool next_frame(QQuickWindow* window, int limit_ms = 5000) {
    QEventLoop loop;
    bool swapped = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    window->update();
    guard.start(limit_ms);
    loop.exec();
    QObject::disconnect(connection);
    return swapped;
}

/// Runs `action`, then waits for the next frame on screen; returns the time taken in ms.
template <typename Action>
double until_next_frame(QQuickWindow* window, Action action) {
    QElapsedTimer t;
    t.start();
    action();
    next_frame(window, 2000);
    return ms_since(t);
}

/// @brief What every Qt Quick bench starts from: the offscreen platform unless the caller chose
/// one, frames drawn without an idle wait (see above), the application object with the UI's
/// defaults, and warnings of the program's loggers on stderr. Build it first in `main`.
class QuickBench {
  public:
    QuickBench(int& argc, char** argv) : app_(argc, argv) {
        gui::apply_ui_defaults();
        log::configure({{"", spdlog::level::warn}},
                       std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    }

    /// An engine for QML scenes of the program's own components (made on first use).
    QQmlEngine& engine() {
        if (!engine_) {
            engine_ = std::make_unique<QQmlEngine>();
            engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
        }
        return *engine_;
    }

  private:
    // Set before the application object exists, which reads them.
    struct Environment {
        Environment() {
            if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
            if (qgetenv("QT_QPA_UPDATE_IDLE_TIME").isEmpty()) {
                qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
            }
        }
    };
    Environment environment_;
    QGuiApplication app_;
    std::unique_ptr<QQmlEngine> engine_;
};

/// @brief The program's main window on a runtime of its own, with the shared state its handlers
/// read; the runtime stops when this goes.
class MainWindowBench {
  public:
    MainWindowBench() {
        auto runtime = gui::Runtime::build();
        if (!runtime) {
            error_ = "the runtime did not start: " + runtime.error().message;
            return;
        }
        state_->runtime = runtime.value();
        auto created = gui::AppWindow::create();
        if (!created) {
            error_ = "the main window was not built: " + created.error().message;
            return;
        }
        window_ = created.value();
    }
    ~MainWindowBench() {
        if (state_->runtime) state_->runtime->shutdown();
    }
    MainWindowBench(const MainWindowBench&) = delete;
    MainWindowBench& operator=(const MainWindowBench&) = delete;

    /// Why the set-up failed; empty when it did not.
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] gui::AppWindow& window() const { return *window_; }
    [[nodiscard]] QQuickWindow* quick() const { return window_->host().window(); }
    [[nodiscard]] const std::shared_ptr<gui::AppState>& state() const { return state_; }

    /// Signs in and shows the window, at `size` when one is given.
    void show(QSize size = {}) const {
        if (size.isValid()) quick()->resize(size);
        window_->set_logged_in(true);
        window_->show();
    }

  private:
    std::shared_ptr<gui::AppState> state_ = std::make_shared<gui::AppState>();
    std::shared_ptr<gui::AppWindow> window_;
    std::string error_;
};

/// @brief A QML scene in a window of its own, offscreen at the scene's size, laid out and drawn.
class SceneBench {
  public:
    /// Builds `source` (QML importing the program's modules) at `size`; false, with the
    /// component's errors on stderr, when it does not build.
    bool load(QQmlEngine& engine, const QByteArray& source, QSize size) {
        QQmlComponent component(&engine);
        component.setData(source, QUrl(QStringLiteral("qrc:/bench/Scene.qml")));
        root_.reset(component.create());
        auto* item = qobject_cast<QQuickItem*>(root_.get());
        if (item == nullptr) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return false;
        }
        window_ = std::make_unique<QQuickWindow>();
        item->setParentItem(window_->contentItem());
        item->setSize(size);
        window_->resize(size);
        window_->show();
        next_frame(window_.get());
        return true;
    }

    [[nodiscard]] QQuickWindow* window() const { return window_.get(); }
    [[nodiscard]] QObject* root() const { return root_.get(); }
    /// The item of the scene named `name`, or null.
    [[nodiscard]] QQuickItem* find(const char* name) const {
        return root_->findChild<QQuickItem*>(QString::fromLatin1(name));
    }

  private:
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<QObject> root_;  // goes before the window that shows it
};

}  // namespace dosario::bench
