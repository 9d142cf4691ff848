#include "gui/ui/access/focus_reports.hpp"

#include <QAccessible>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace dosario::gui {
namespace {

/// The object whose accessible interface stands for `item`: the item itself or its nearest
/// ancestor with a role, as Qt Quick reports a focus; null when none has one.
QObject* accessible_for(QQuickItem* item) {
    for (QObject* o = item; o != nullptr; o = o->parent()) {
        if (!o->isQuickItemType()) continue;
        const QAccessibleInterface* node = QAccessible::queryAccessibleInterface(o);
        if (node != nullptr && node->isValid() && node->role() != QAccessible::NoRole) return o;
    }
    return nullptr;
}

/// @brief Watches the focus for the whole application (its event filter and focus signal).
///
/// Qt 6.4's text fields move their caret, and report the move, while handling the press, and
/// take the focus only after it: a screen reader that hears the caret of a field without focus
/// takes the focus change that follows in silence. A press that is about to focus a text field
/// gives it the focus first. And when the focused item is destroyed or hidden, Qt hands the
/// focus to its scope and reports nothing unless that scope has a role of its own: the screen
/// reader stays on the dead control, and takes keys typed meanwhile as typed there. Once the
/// focus has fallen so, the item that holds it now (or its nearest ancestor with a role, or
/// else the window) is reported focused. A pop-up that takes the focus on its own frame is
/// reported focused too, which Qt leaves out.
class FocusReports final : public QObject {
    Q_DISABLE_COPY_MOVE(FocusReports)

  public:
    explicit FocusReports(QGuiApplication* app) : QObject(app) {
        app->installEventFilter(this);
        connect(app, &QGuiApplication::focusObjectChanged, this, &FocusReports::focus_moved);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            focus_before_press(watched, static_cast<QMouseEvent*>(event));
        } else if (event->type() == QEvent::FocusIn && watched->isQuickItemType()) {
            focus_in_ = static_cast<QQuickItem*>(watched);
        }
        return false;
    }

  private:
    static void focus_before_press(QObject* watched, const QMouseEvent* press) {
        if (press->button() != Qt::LeftButton || !watched->isQuickItemType()) return;
        if (!watched->inherits("QQuickTextInput") && !watched->inherits("QQuickTextEdit")) return;
        auto* field = static_cast<QQuickItem*>(watched);
        if (field->hasActiveFocus() || !field->property("activeFocusOnPress").toBool()) return;
        field->forceActiveFocus(Qt::MouseFocusReason);
    }

    void focus_moved(QObject* now) {
        if (!check_queued_) {
            // What held the focus is destroyed or hidden once the change has run its course.
            left_ = held_;
            left_set_ = held_set_;
            check_queued_ = true;
            QMetaObject::invokeMethod(this, &FocusReports::report_fallen_focus,
                                      Qt::QueuedConnection);
        }
        held_ = qobject_cast<QQuickItem*>(now);
        held_set_ = held_ != nullptr;
        if (held_ != nullptr && held_->inherits("QQuickPopupItem")) {
            QMetaObject::invokeMethod(
                this, [popup = held_] { report_popup_focus(popup); }, Qt::QueuedConnection);
        }
    }

    // A pop-up that still holds the focus it took (its contents may have taken it on at once) is
    // reported focused: Qt 6.4's pop-up swallows the focus event of its frame and reports
    // nothing, so a screen reader would not hear that the pop-up opened.
    static void report_popup_focus(const QPointer<QQuickItem>& popup) {
        if (popup == nullptr || !popup->hasActiveFocus() || !QAccessible::isActive()) return;
        QQuickWindow* window = popup->window();
        if (window == nullptr || window->activeFocusItem() != popup) return;
        QAccessibleEvent focus(popup.data(), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }

    void report_fallen_focus() {
        check_queued_ = false;
        const bool fallen =
            left_set_ && (left_ == nullptr || left_->window() == nullptr || !left_->isVisible());
        if (!fallen || !QAccessible::isActive()) return;
        QQuickWindow* window = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow());
        if (window == nullptr) return;
        QQuickItem* holder = window->activeFocusItem();
        QObject* target = holder != nullptr ? accessible_for(holder) : nullptr;
        // Qt has reported the focus itself when the holder took it with a role to report.
        if (target != nullptr && holder == focus_in_.data()) return;
        QAccessibleEvent focus(target != nullptr ? target : window, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }

    QPointer<QQuickItem> held_;  ///< the item that holds the focus
    bool held_set_ = false;      ///< whether an item held it (`held_` may be gone since)
    QPointer<QQuickItem> left_;  ///< the item that held it before the latest changes
    bool left_set_ = false;
    QPointer<QQuickItem> focus_in_;  ///< the item that took the focus last
    bool check_queued_ = false;
};

}  // namespace

void install_focus_reports() {
    static FocusReports* reports = nullptr;
    if (reports == nullptr && qGuiApp != nullptr) reports = new FocusReports(qGuiApp);
}

}  // namespace dosario::gui
