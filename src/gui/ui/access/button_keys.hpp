#pragma once
// The rule that Return and Enter press the push button that holds the keyboard focus, as Space
// does.

class QQuickWindow;

namespace dosario::gui {

/// Lets Return and Enter (the keypad's) press the focused push button of `window` as Space does,
/// for as long as the window lives: the key going down holds the button down, the key coming up
/// releases it and clicks it (a checkable button toggles). A held key presses once: what Space,
/// Return or Enter repeat while held (a key going down that is down already, or one the platform
/// marks as a repeat) presses no push button, the one it went down on nor one the focus moved to
/// meanwhile, and goes no further; the window system is asked to report a held key's repeats as
/// presses (key_repeats.hpp). A key the button takes goes no further (not to the screen or dialog
/// around it); one the button itself takes (its own Return) keeps that meaning, and Return with
/// Control, Alt, Meta or Shift held is left to whatever takes it.
///
/// Qt Quick's push buttons answer Space only. A push button is a Qt Quick Controls button (a tool
/// button too) or an item whose `Accessible.role` is a button and that takes Space (the sign-in
/// panel's own buttons); the focus on a field, a list or any other control leaves Return alone,
/// so that a field's Return still accepts its text.
void press_buttons_with_return(QQuickWindow* window);

}  // namespace dosario::gui
