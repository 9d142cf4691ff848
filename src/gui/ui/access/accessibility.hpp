#pragma once
// What the Qt Quick items report to assistive technology, with Qt 6.4's gaps filled.

#include <QAccessible>

class QObject;

namespace dosario::gui {

/// @brief Installs the accessibility layer over Qt Quick's own (once per process): a disabled item
/// reports itself disabled (and is neither focusable, actionable nor writable), an item outside
/// the visible area (scrolled out of a list) reports itself off screen, an item holding the focus
/// reports itself focusable (a pop-up's frame does not), what the window does not draw (a hidden
/// or transparent item, the layers an overlay covers, a scroll bar that draws nothing) reports
/// itself hidden and is left out of the tree, which is walked once per change, not once per query
/// (DrawnChildren), a menu-bar entry reports the menu role, a text field holding a number is a
/// spin box whose value can be set, "Press", where an item offers it, is its first (default)
/// action, a text field's text is read as the screen shows it (FieldText: a password's mask, never
/// its value, in every answer and every text change told; a field labelled by its placeholder
/// alone named by it whatever it holds, and described by it only while empty), and the focus is
/// reported in order (install_focus_reports).
void install_accessibility();

/// The role that `object`'s `Accessible.role` gives it in QML; no role where it gives none. Qt
/// Quick Controls set their own only while assistive technology is active.
[[nodiscard]] QAccessible::Role declared_role(const QObject* object);

}  // namespace dosario::gui
