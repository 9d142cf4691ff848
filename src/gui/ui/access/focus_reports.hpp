#pragma once
// What assistive technology hears of the keyboard focus, in the order a screen reader expects.

namespace dosario::gui {

/// @brief Puts the focus reports of Qt Quick in order (once per process, the application object
/// existing): a text field taking the focus from a click is reported focused before its caret
/// moves, and a focus that falls from a control removed or hidden is reported where it lands,
/// on the item that holds the keyboard focus now or else on its window; a pop-up that takes the
/// focus on its own frame (a dialog, a list of choices) is reported focused as it opens.
void install_focus_reports();

}  // namespace dosario::gui
