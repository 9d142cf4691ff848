#pragma once
// The rule that keys reach only what the user sees: the item with the keyboard focus is scrolled
// into view.

class QQuickItem;
class QQuickWindow;

namespace dosario::gui {

/// Keeps the item with the keyboard focus of `window` wholly in view, for as long as the window
/// lives: whenever the focus moves (Tab, Shift+Tab, a click, a screen reader's focus action, a
/// line that takes the focus when it is selected), and after each key or input-method text that
/// the item takes, every view that scrolls the item (a Flickable, a ListView, one inside another)
/// moves the least distance that shows it whole, within its content. The item takes a key when it
/// changes the item's text, or when the item itself accepts it with neither Control, Alt nor Meta
/// held (a navigation key it handles); a bare modifier, a shortcut that changes no text and a key
/// the item ignores move nothing, so a view scrolled away by the user stays where it is.
void keep_focus_in_view(QQuickWindow* window);

/// Scrolls every view around `item`, innermost first, the least distance that shows the item
/// whole; an item larger than a view is brought to fill it. Views that already show it stay put.
void show_whole(QQuickItem* item);

}  // namespace dosario::gui
