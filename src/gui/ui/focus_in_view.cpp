#include "gui/ui/focus_in_view.hpp"

#include <algorithm>

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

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
/// The window hands a key to the focused item, then to the item's parents while none accepts it;
/// input-method text goes to the focused item alone. The rule's filter on the focused item lets
/// the item handle the event and only then looks whether it took it: guessing from the key
/// beforehand cannot tell a digit the field takes from a shortcut it leaves to others.
class FocusInView final : public QObject {
  public:
    explicit FocusInView(QQuickWindow* window) : QObject(window), window_(window) {
        connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusInView::focus_moved);
        focus_moved();
    }
    Q_DISABLE_COPY_MOVE(FocusInView)

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != focused_ || handling_ ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::InputMethod)) {
            return false;
        }
        const QPointer<QQuickItem> item = focused_;
        const Typed before = typed(item);
        handling_ = true;
        // The item's own handling, as the event would reach it past this filter; whether a
        // parent gets the key next is the window's business, by the event's acceptance.
        static_cast<QObject*>(item.data())->event(event);
        handling_ = false;
        // A key that moved the focus has shown the item that took it.
        if (item && item == window_->activeFocusItem() && took(event, before, typed(item))) {
            show_whole(item);
        }
        return true;
    }

  private:
    void focus_moved() {
        if (focused_) focused_->removeEventFilter(this);
        focused_ = window_->activeFocusItem();
        if (focused_) focused_->installEventFilter(this);
        show_whole(focused_);
    }

    QQuickWindow* window_;
    QPointer<QQuickItem> focused_;  ///< the item with the active focus, which this filters
    bool handling_ = false;         ///< the focused item is handling an event passed on here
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
