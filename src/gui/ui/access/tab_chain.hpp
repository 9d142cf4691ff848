#pragma once
// The rule that Tab and Shift+Tab move the keyboard focus from control to control, never onto
// nothing.

class QQuickWindow;

namespace dosario::gui {

/// Keeps Tab and Shift+Tab of `window` on its controls, for as long as the window lives. The focus
/// goes from the item that holds it to the next (Shift+Tab: the previous) item of the window's tab
/// chain that is a control, passing over a focus scope that would hold the focus itself: a scope
/// is a container, and with none of its content focused the focus would rest on nothing the user
/// sees or a screen reader can name (the window's own scope, drawn under every screen, is one).
/// Where the chain holds no other control, the focus stays where it is.
///
/// From a tab stop Qt moves the focus along the chain itself, and the rule only passes on from
/// such a scope. From an item that is no tab stop (a text field that a click focuses) the key
/// would climb to the window's content item, from where Qt starts the chain at the window's first
/// stop rather than at the item; the rule moves the focus from the item before it climbs.
void keep_tab_on_controls(QQuickWindow* window);

}  // namespace dosario::gui
