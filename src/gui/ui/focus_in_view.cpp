#include "gui/ui/focus_in_view.hpp"

#include <algorithm>

#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>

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

/// @brief Watches one window's focus and keys; lives as the window's child.
class FocusInView final : public QObject {
  public:
    explicit FocusInView(QQuickWindow* window) : QObject(window), window_(window) {
        connect(window, &QQuickWindow::activeFocusItemChanged, this,
                [window] { show_whole(window->activeFocusItem()); });
        window->installEventFilter(this);
    }
    Q_DISABLE_COPY_MOVE(FocusInView)

  protected:
    // Before the window hands a key to the focused item: the view may have been scrolled away
    // from it since it took the focus.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ &&
            (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod)) {
            show_whole(window_->activeFocusItem());
        }
        return false;
    }

  private:
    QQuickWindow* window_;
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
