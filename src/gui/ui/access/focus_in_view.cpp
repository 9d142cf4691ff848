#include "gui/ui/access/focus_in_view.hpp"

#include <algorithm>

#include <QEvent>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

#include "gui/ui/access/focused_item_events.hpp"

namespace dosario::gui {
namespace {

// How far the content must move (positive: towards its end) so that the span [start, end] of an
// item, in the view's coordinates, shows within [0, size]; a span larger than the view is brought
// to fill it.
double shift(double start, double end, double size) {
    if (end - start <= size) {
        if (start < 0) return start;
        if (end > size) return end - size;
        return 0;
    }
    if (start > 0) return start;
    if (end < size) return end - size;
    return 0;
}

double number(const QObject* o, const char* name) {
    return o->property(name).toDouble();
}

// Moves the content of `view` (a Flickable) along one axis by `by`, within its content: from
// its origin less the leading margin to its end plus the trailing margin, less the view's size.
void move(QQuickItem* view, double by, const char* position, const char* origin, const char* extent,
          const char* lead, const char* trail, double size) {
    if (by == 0) return;
    // A Flickable whose content size is unset does not scroll along that axis.
    const double content = number(view, extent);
    if (content < 0) return;
    const double first = number(view, origin) - number(view, lead);
    const double last =
        std::max(first, number(view, origin) + content + number(view, trail) - size);
    const double now = number(view, position);
    const double next = std::clamp(now + by, first, last);
    if (next != now) view->setProperty(position, next);
}

void show_in(QQuickItem* view, const QQuickItem* item) {
    const QRectF r = item->mapRectToItem(view, QRectF(0, 0, item->width(), item->height()));
    move(view, shift(r.top(), r.bottom(), view->height()), "contentY", "originY", "contentHeight",
         "topMargin", "bottomMargin", view->height());
    // The vertical move has carried the item with the content; its sideways span is unchanged.
    move(view, shift(r.left(), r.right(), view->width()), "contentX", "originX", "contentWidth",
         "leftMargin", "rightMargin", view->width());
}

// What a text item shows of what is typed into it: its text and the input method's text being
// composed. Items without text show nothing of it.
struct Typed {
    QVariant text;
    QVariant preedit;
    bool operator==(const Typed&) const = default;
};

Typed typed(const QQuickItem* item) {
    return {item->property("text"), item->property("preeditText")};
}

bool modifier_key(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
            return true;
        default:
            return false;
    }
}

// Whether the focused item took `event`, handled by the item alone: what is typed into it
// changed, or it accepted a key (not a bare modifier) with no Control, Alt or Meta held, such as
// the arrows, Home and End of a field, Space on a button or Up and Down in a list.
bool took(const QEvent* event, const Typed& before, const Typed& after) {
    if (before != after) return true;
    if (event->type() != QEvent::KeyPress || !event->isAccepted()) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (modifier_key(key->key())) return false;
    return (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
}

/// @brief Watches one window's focus, and the keys and input-method text its focused item
/// takes; lives as the window's child.
///
/// Whether the item took an event shows only once it has handled it: guessing from the key
/// beforehand cannot tell a digit that a field takes from a shortcut it leaves to others.
class FocusInView final : public QObject {
  public:
    explicit FocusInView(QQuickWindow* window) : QObject(window), window_(window) {
        connect(window, &QQuickWindow::activeFocusItemChanged, this,
                [window] { show_whole(window->activeFocusItem()); });
        FocusedItemEvents::of(window).watch(
            [this](QQuickItem* item, QEvent*) { before_ = typed(item); },
            [this](QQuickItem* item, QEvent* event) { handled(item, event); });
    }
    Q_DISABLE_COPY_MOVE(FocusInView)

  private:
    void handled(QQuickItem* item, const QEvent* event) {
        // A key that moved the focus has shown the item that took it.
        if (item != nullptr && item == window_->activeFocusItem() &&
            took(event, before_, typed(item))) {
            show_whole(item);
        }
    }

    QQuickWindow* window_;
    Typed before_;  ///< what the focused item showed before the event it is handling
};

}  // namespace

void show_whole(QQuickItem* item) {
    if (item == nullptr || !item->isVisible()) return;
    // A Flickable's children scroll inside its content item; the Flickable is that item's parent.
    for (QQuickItem* content = item->parentItem(); content != nullptr;
         content = content->parentItem()) {
        QQuickItem* view = content->parentItem();
        if (view == nullptr || !view->inherits("QQuickFlickable") ||
            view->property("contentItem").value<QQuickItem*>() != content) {
            continue;
        }
        show_in(view, item);
    }
}

void keep_focus_in_view(QQuickWindow* window) {
    if (window != nullptr) new FocusInView(window);
}

}  // namespace dosario::gui
