#include "gui/ui/access/button_keys.hpp"

#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include "gui/ui/access/accessibility.hpp"
#include "gui/ui/access/focused_item_events.hpp"

namespace dosario::gui {
namespace {

// Return, or Enter, with no modifier beyond the keypad's.
bool presses(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A Qt Quick Controls push button, or an item that QML declares a button.
bool push_button(const QQuickItem* item) {
    return item->inherits("QQuickButton") || declared_role(item) == QAccessible::Button;
}

/// @brief Watches one window's Return and Enter on its focused push button; lives as the
/// window's child.
///
/// Looks at each such key once the button has handled it: one it left goes to the button as
/// Space, its press and its release, and goes no further. The button held down by a press is
/// the one whose release clicks it; a repeat of the held key is taken and does nothing.
class ButtonKeys final : public QObject {
  public:
    explicit ButtonKeys(QQuickWindow* window) : QObject(window) {
        connect(window, &QQuickWindow::activeFocusItemChanged, this, [this] { held_ = nullptr; });
        FocusedItemEvents::of(window).watch(
            nullptr, [this](QQuickItem* item, QEvent* event) { handled(item, event); });
    }
    Q_DISABLE_COPY_MOVE(ButtonKeys)

  private:
    void handled(QQuickItem* item, QEvent* event) {
        if (item == nullptr || event->isAccepted() || event->type() == QEvent::InputMethod) return;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!presses(key)) return;
        const bool down = event->type() == QEvent::KeyPress;
        if (key->isAutoRepeat() || (!down && item != held_)) {
            // The held key repeating, or a key that went down elsewhere coming up.
            if (item == held_) event->accept();
            return;
        }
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

    QPointer<QQuickItem> held_;  ///< the button that Return or Enter holds down, if any
};

}  // namespace

void press_buttons_with_return(QQuickWindow* window) {
    if (window != nullptr) new ButtonKeys(window);
}

}  // namespace dosario::gui
