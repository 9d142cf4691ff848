#include "gui/ui/access/button_keys.hpp"

#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

#include "gui/ui/access/accessibility.hpp"
#include "gui/ui/access/focused_item_events.hpp"
#include "gui/ui/access/key_repeats.hpp"

namespace dosario::gui {
namespace {

// Return, or Enter, with no modifier beyond the keypad's.
bool presses(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A key that presses a focused push button: Space, Return or Enter, with no modifier beyond the
// keypad's.
bool presses_a_button(const QKeyEvent* key) {
    return presses(key) || (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier);
}

// A Qt Quick Controls push button, or an item that QML declares a button.
bool push_button(const QQuickItem* item) {
    return item->inherits("QQuickButton") || declared_role(item) == QAccessible::Button;
}

/// @brief Watches one window's Return and Enter on its focused push button, and the keys a held
/// key repeats; lives as the window's child.
///
/// Each key event comes to the window before any item: a key that goes down while it is down
/// already (or that the platform marks as a repeat) is the held key repeating, and when it is
/// Space, Return or Enter and the focus is on a push button, it is taken there, so that the
/// button is pressed by the key going down and by nothing while it stays down (the key may have
/// come back to the button from a sign-in it started, that disabled it for a while).
///
/// Looks at each Return and Enter once the button has handled it: one it left goes to the button
/// as Space, its press and its release, and goes no further. The button held down by a press is
/// the one whose release clicks it.
class ButtonKeys final : public QObject {
  public:
    explicit ButtonKeys(QQuickWindow* window) : QObject(window), window_(window) {
        connect(window, &QQuickWindow::activeFocusItemChanged, this, [this] { held_ = nullptr; });
        // A key that comes up while another window has the keyboard comes up there.
        connect(window, &QWindow::activeChanged, this, [this] {
            if (!window_->isActive()) down_.clear();
        });
        window->installEventFilter(this);
        FocusedItemEvents::of(window).watch(
            nullptr, [this](QQuickItem* item, QEvent* event) { handled(item, event); });
    }
    Q_DISABLE_COPY_MOVE(ButtonKeys)

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched != window_ || (type != QEvent::KeyPress && type != QEvent::KeyRelease)) {
            return false;
        }
        const auto* key = static_cast<const QKeyEvent*>(event);
        bool repeat = key->isAutoRepeat();
        if (!repeat && type == QEvent::KeyPress) {
            repeat = down_.contains(key->key());
            down_.insert(key->key());
        } else if (!repeat) {
            down_.remove(key->key());
        }
        if (!repeat || !presses_a_button(key)) return false;
        QQuickItem* focused = window_->activeFocusItem();
        return focused != nullptr && push_button(focused);
    }

  private:
    void handled(QQuickItem* item, QEvent* event) {
        if (item == nullptr || event->isAccepted() || event->type() == QEvent::InputMethod) return;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!presses(key) || key->isAutoRepeat()) return;
        const bool down = event->type() == QEvent::KeyPress;
        // A key that went down elsewhere coming up.
        if (!down && item != held_) return;
        if (down && !push_button(item)) return;
        QKeyEvent space(event->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        static_cast<QObject*>(item)->event(&space);
        if (!down) {
            held_ = nullptr;
            event->accept();
        } else if (space.isAccepted()) {
            held_ = item;
            event->accept();
        }
    }

    QQuickWindow* window_;
    QSet<int> down_;             ///< the keys that went down in the window and are still down
    QPointer<QQuickItem> held_;  ///< the button that Return or Enter holds down, if any
};

}  // namespace

void press_buttons_with_return(QQuickWindow* window) {
    if (window == nullptr) return;
    report_repeats_as_presses();
    new ButtonKeys(window);
}

}  // namespace dosario::gui
