#include "gui/ui/access/tab_chain.hpp"

#include <optional>

#include <QAccessible>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

#include "gui/ui/access/focused_item_events.hpp"

namespace dosario::gui {
namespace {

// The item that holds the active focus once `item` takes it: inside each focus scope, the item
// that the scope keeps focused.
QQuickItem* resting_place(QQuickItem* item) {
    while (item->isFocusScope() && item->scopedFocusItem() != nullptr) {
        item = item->scopedFocusItem();
    }
    return item;
}

// Whether the focus resting on `item` rests on nothing: a bare focus scope without a role of its
// own for assistive technology.
bool holds_nothing(QQuickItem* item) {
    if (!item->inherits("QQuickFocusScope")) return false;
    const QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
    return node == nullptr || !node->isValid() || node->role() == QAccessible::NoRole;
}

// The next (or previous) item of the tab chain after `from` that gives the focus to a control
// other than `from`; null when the chain holds none.
QQuickItem* next_control(QQuickItem* from, bool forward) {
    QSet<QQuickItem*> seen;
    for (QQuickItem* candidate = from->nextItemInFocusChain(forward);
         candidate != nullptr && candidate != from && !seen.contains(candidate);
         candidate = candidate->nextItemInFocusChain(forward)) {
        seen.insert(candidate);
        QQuickItem* rest = resting_place(candidate);
        if (rest != from && !holds_nothing(rest)) return candidate;
    }
    return nullptr;
}

// Whether `key` moves the focus along the tab chain, and which way (true: forwards), as Qt
// reads it: Tab, or Shift+Tab (Backtab), with neither Control nor Alt held.
std::optional<bool> tab_direction(const QKeyEvent* key) {
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) return std::nullopt;
    if (key->key() == Qt::Key_Backtab ||
        (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier) != 0)) {
        return false;
    }
    if (key->key() == Qt::Key_Tab) return true;
    return std::nullopt;
}

Qt::FocusReason reason_of(bool forward) {
    return forward ? Qt::TabFocusReason : Qt::BacktabFocusReason;
}

/// @brief Watches one window's Tab and Shift+Tab; lives as the window's child.
///
/// Looks at each Tab once the focused item has handled it: an item that is a tab stop has moved
/// the focus along the chain itself (Qt's own step), or has used the key; any other item has left
/// it, and the rule moves the focus from that item, before the key would climb to the window's
/// content item. Either way the focus ends on a control, or where it was.
class TabChain final : public QObject {
  public:
    explicit TabChain(QQuickWindow* window) : QObject(window), window_(window) {
        FocusedItemEvents::of(window).watch(
            nullptr, [this](QQuickItem* item, QEvent* event) { handled(item, event); });
    }
    Q_DISABLE_COPY_MOVE(TabChain)

  private:
    void handled(QQuickItem* from, QEvent* event) {
        if (from == nullptr || event->type() != QEvent::KeyPress) return;
        const std::optional<bool> forward = tab_direction(static_cast<QKeyEvent*>(event));
        if (!forward) return;
        QQuickItem* now = window_->activeFocusItem();
        if (event->isAccepted()) {
            // Qt's own step from a tab stop, unless it has landed on nothing.
            if (now == from || now == nullptr || !holds_nothing(now)) return;
        }
        // Where no other control takes it, the focus stays (or goes back) where it was.
        QQuickItem* to = next_control(from, *forward);
        if (to == nullptr) to = from;
        if (to != now) to->forceActiveFocus(reason_of(*forward));
        event->accept();
    }

    QQuickWindow* window_;
};

}  // namespace

void keep_tab_on_controls(QQuickWindow* window) {
    if (window != nullptr) new TabChain(window);
}

}  // namespace dosario::gui
