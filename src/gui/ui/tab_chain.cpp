#include "gui/ui/tab_chain.hpp"

#include <optional>
#include <utility>

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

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
/// Filters the window's content item, which a Tab that no item took reaches last, and the item
/// with the active focus, whose focus-out event says whether Tab moved the focus away.
class TabChain final : public QObject {
  public:
    explicit TabChain(QQuickWindow* window) : QObject(window), window_(window) {
        window->contentItem()->installEventFilter(this);
        connect(window, &QQuickWindow::activeFocusItemChanged, this, &TabChain::focus_moved);
        focus_moved();
    }
    Q_DISABLE_COPY_MOVE(TabChain)

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut && watched == focused_) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
                tabbed_from_ = focused_;
                tabbed_forward_ = reason == Qt::TabFocusReason;
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress || watched != window_->contentItem()) return false;
        const std::optional<bool> forward = tab_direction(static_cast<QKeyEvent*>(event));
        QQuickItem* from = window_->activeFocusItem();
        if (!forward || from == nullptr || from == window_->contentItem()) return false;
        // Where no other control takes it, the focus stays where it is.
        if (QQuickItem* to = next_control(from, *forward)) {
            to->forceActiveFocus(reason_of(*forward));
        }
        event->accept();
        return true;
    }

  private:
    void focus_moved() {
        const QPointer<QQuickItem> from = std::exchange(tabbed_from_, nullptr);
        if (focused_) focused_->removeEventFilter(this);
        focused_ = window_->activeFocusItem();
        if (focused_) focused_->installEventFilter(this);
        // Tab has moved the focus onto nothing. Qt is still handing it over: the focus goes on
        // from there once the key has been handled.
        if (!from || focused_ == nullptr || !holds_nothing(focused_)) return;
        const bool forward = tabbed_forward_;
        QMetaObject::invokeMethod(
            this, [this, from, forward] { pass_on(from, forward); }, Qt::QueuedConnection);
    }

    // On from nothing to the control after `from` (which Tab has left), or back to `from` where
    // there is none; unless the focus has moved on meanwhile.
    void pass_on(const QPointer<QQuickItem>& from, bool forward) {
        QQuickItem* now = window_->activeFocusItem();
        if (now == nullptr || !holds_nothing(now)) return;
        QQuickItem* to = next_control(from ? from.data() : now, forward);
        if (to == nullptr) to = from;
        if (to != nullptr) to->forceActiveFocus(reason_of(forward));
    }

    QQuickWindow* window_;
    QPointer<QQuickItem> focused_;      ///< the item with the active focus, which this filters
    QPointer<QQuickItem> tabbed_from_;  ///< the item that Tab or Shift+Tab has just moved from
    bool tabbed_forward_ = true;
};

}  // namespace

void keep_tab_on_controls(QQuickWindow* window) {
    if (window != nullptr) new TabChain(window);
}

}  // namespace dosario::gui
