#pragma once
// The rule that keys reach only what the user sees: the item with the keyboard focus is scrolled
// into view.

class QQuickItem;
class QQuickWindow;

namespace dosario::gui {

/// Keeps the item with the keyboard focus of `window` wholly in view, for as long as the window
/// lives: whenever the focus moves (Tab, Shift+Tab, a click, a screen reader's focus action, a
/// line that takes the focus when it is selected) and again before each key reaches the item,
/// every view that scrolls the item (a Flickable, a ListView, one inside another) moves the least
/// distance that shows it whole, within its content.
void keep_focus_in_view(QQuickWindow* window);

/// Scrolls every view around `item`, innermost first, the least distance that shows the item
/// whole; an item larger than a view is brought to fill it. Views that already show it stay put.
void show_whole(QQuickItem* item);

}  // namespace dosario::gui
