/*
 * Delivers a focused item's key and input-method events by hand, so that watchers run on both
 * sides of its handling. The filter follows the window's active focus from item to item, and
 * watchers run in the order they were added.
 */
#include "gui/ui/access/focused_item_events.hpp"

#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace dosario::gui {

FocusedItemEvents& FocusedItemEvents::of(QQuickWindow* window) {
    for (QObject* child : window->children()) {
        if (auto* events = dynamic_cast<FocusedItemEvents*>(child)) return *events;
    }
    return *new FocusedItemEvents(window);
}

FocusedItemEvents::FocusedItemEvents(QQuickWindow* window) : QObject(window), window_(window) {
    connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusedItemEvents::focus_moved);
    // The signal tells only of later changes; an item focused already is picked up here.
    focus_moved();
}

void FocusedItemEvents::watch(Watcher before, Watcher after) {
    watchers_.emplace_back(std::move(before), std::move(after));
}

bool FocusedItemEvents::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // An event sent to the item while it handles another goes straight to it, unseen by the
    // watchers.
    if (watched != focused_ || handling_ ||
        (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::InputMethod)) {
        return false;
    }
    // Handling may move the focus and change focused_; this copy keeps to the event's item, and
    // turns null if that is destroyed.
    const QPointer<QQuickItem> item = focused_;
    for (const auto& [before, after] : watchers_) {
        if (before) before(item, event);
    }
    handling_ = true;
    // The item's own handling, as the event would reach it past this filter.
    static_cast<QObject*>(item.data())->event(event);
    handling_ = false;
    for (const auto& [before, after] : watchers_) {
        if (after) after(item.data(), event);
    }
    // Keeps Qt from delivering the event to the item a second time.
    return true;
}

void FocusedItemEvents::focus_moved() {
    if (focused_) focused_->removeEventFilter(this);
    focused_ = window_->activeFocusItem();
    if (focused_) focused_->installEventFilter(this);
}

}  // namespace dosario::gui
