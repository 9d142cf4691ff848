#pragma once
/// @brief Helpers for the benchmark programs that build Qt Quick windows.

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QQuickWindow>
#include <QTimer>
#include <QtGlobal>

namespace dosario::bench {

/// Milliseconds since the timer started, with nanosecond resolution.
[[nodiscard]] inline double ms_since(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

/// Renders offscreen unless the caller chose a platform (QT_QPA_PLATFORM).
inline void use_offscreen_unless_set() {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

/// Has a requested frame drawn as soon as the event loop is free, unless the caller chose
/// otherwise (QT_QPA_UPDATE_IDLE_TIME): platforms without a display's refresh to wait for, as the
/// offscreen one, otherwise hold every frame back by an idle time of 5 ms, which a frame's time
/// would then count as if it were work. Call before the first window is shown.
inline void draw_frames_without_idle_wait() {
    if (qgetenv("QT_QPA_UPDATE_IDLE_TIME").isEmpty()) {
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    }
}

/// Runs `action`, then waits for the next frame on screen; returns the time taken in ms.
template <typename Action>
double until_next_frame(QQuickWindow* window, Action action) {
    QEventLoop loop;
    const auto connection =
        QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    action();
    window->update();
    guard.start(2000);
    loop.exec();
    QObject::disconnect(connection);
    return ms_since(t);
}

}  // namespace dosario::bench
