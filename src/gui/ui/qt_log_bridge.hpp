#pragma once
// Sends Qt's own messages (QML warnings, platform notices) through our loggers.

namespace dosario::gui {

/// @brief Routes Qt messages to targets "qt::<category>" (e.g. "qt::qml", "qt::qpa::xcb").
void install_qt_log_bridge();

}  // namespace dosario::gui
