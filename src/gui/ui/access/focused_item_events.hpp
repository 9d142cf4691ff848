#pragma once
// What the item with a window's keyboard focus does with the keys and input-method text that
// reach it, for the window-wide keyboard rules to look at.

#include <functional>
#include <utility>
#include <vector>

#include <QObject>
#include <QPointer>

class QEvent;
class QQuickItem;
class QQuickWindow;

namespace dosario::gui {

/// @brief Hands each key press, key release and input-method event that reaches the item with the
/// keyboard focus of one window to that item itself, between two calls of each watcher: before the
/// item handles the event, and once it has. The event's acceptance then tells whether the item took
/// it (not its parents: the window hands them a key the item left after this); the item may have
/// passed the focus on by then, or be gone (null). Lives as the window's child, one per window.
///
/// Input-method text goes to the focused item alone, never through the window; a key goes to the
/// focused item first. A filter on the focused item sees both, but only before the item; so the
/// filter lets the item handle the event there and then, and is the last to see it.
class FocusedItemEvents final : public QObject {
  public:
    using Watcher = std::function<void(QQuickItem* item, QEvent* event)>;

    /// The window's one, made on first use.
    static FocusedItemEvents& of(QQuickWindow* window);

    /// Calls `before` with each event before the focused item handles it, and `after` once it
    /// has, for as long as the window lives.
    void watch(Watcher before, Watcher after);

    Q_DISABLE_COPY_MOVE(FocusedItemEvents)
    ~FocusedItemEvents() override = default;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit FocusedItemEvents(QQuickWindow* window);
    void focus_moved();

    QQuickWindow* window_;
    QPointer<QQuickItem> focused_;  ///< the item with the active focus, which this filters
    bool handling_ = false;         ///< the focused item is handling an event passed on here
    std::vector<std::pair<Watcher, Watcher>> watchers_;
};

}  // namespace dosario::gui
