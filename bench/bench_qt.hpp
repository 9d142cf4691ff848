#pragma once
/// @brief Helpers for the benchmark programs that build Qt Quick windows.

#include <QByteArray>
#include <QElapsedTimer>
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

}  // namespace dosario::bench
