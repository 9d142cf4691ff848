#include "gui/ui/access/accessibility.hpp"

#include <memory>

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include "gui/ui/access/drawn_children.hpp"
#include "gui/ui/access/field_text.hpp"
#include "gui/ui/access/focus_reports.hpp"

namespace dosario::gui {
namespace {

/// @brief Qt Quick's own interface of one item, with the state, role and actions corrected.
///
/// Qt 6.4 reports every item enabled, reports items scrolled out of a list as showing, keeps
/// what is not drawn (a list's pooled rows, hidden rows, the screen an overlay covers, a scroll
/// bar that draws nothing) in the tree and reports it showing, walks the items under an item
/// anew at every query of one of its children (DrawnChildren), gives a menu-bar entry the role
/// of the whole menu bar, reports a pop-up's frame as a dialog whatever role it was given, offers
/// no working "Press" on buttons, menu entries and menu titles, and lists "SetFocus" first, so
/// that a screen reader's default action only focuses. Its Linux
/// bridge carries no editable text for Qt Quick, so a text field that holds a number (it declares
/// `value`, `minimumValue`, `maximumValue` and `stepSize`, the names Qt Quick's own value
/// interface reads) is a spin box with a value interface: setting the value writes its `value`,
/// which the field takes like typed text. Qt 6.4's text of a text field gives a password's value to
/// every query, never answers the word at the end of a text, has no attribute run to read a line
/// by, describes a field by its placeholder after the user has typed over it, and names a field
/// labelled by its placeholder alone by nothing (a screen reader then reads the description in
/// the name's place, and hears no name once the field holds text): a text field's text, name and
/// description are ours (FieldText). Everything else is Qt's: this forwards to the interface Qt
/// made for the item.
class QuickItemAccessible final : public QAccessibleInterface,
                                  public QAccessibleActionInterface,
                                  public QAccessibleValueInterface {
  public:
    explicit QuickItemAccessible(QAccessibleInterface* base)
        : base_(base),
          base_id_(QAccessible::uniqueId(base)),
          object_(base->object()),
          children_(base->object()) {
        if (FieldText::serves(object_)) {
            text_ = std::make_unique<FieldText>(static_cast<QQuickItem*>(object_.data()));
        }
    }
    ~QuickItemAccessible() override {
        // Qt's interface lives in the same cache under its own id; it goes with this one unless
        // the cache, being torn down at exit, has deleted it already.
        if (QAccessible::accessibleInterface(base_id_) == base_) {
            QAccessible::deleteAccessibleInterface(base_id_);
        }
    }
    QuickItemAccessible(const QuickItemAccessible&) = delete;
    QuickItemAccessible& operator=(const QuickItemAccessible&) = delete;

    bool isValid() const override { return base_->isValid(); }
    // Answered without Qt's interface: the cache asks for it while tearing both down.
    QObject* object() const override { return object_; }
    QWindow* window() const override { return base_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        return base_->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return base_->focusChild(); }
    // What is not drawn is no part of the tree, nor is anything under it.
    QAccessibleInterface* childAt(int x, int y) const override {
        const auto* item = qobject_cast<const QQuickItem*>(object());
        if (item != nullptr && item->clip() && !rect().contains(x, y)) return nullptr;
        return children_.at_point(x, y);
    }
    QAccessibleInterface* parent() const override { return base_->parent(); }
    QAccessibleInterface* child(int index) const override { return children_.at(index); }
    int childCount() const override { return children_.count(); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return children_.index_of(child);
    }
    // A text field's value is its text as the screen shows it; its placeholder names it where
    // nothing else does, and describes it only while the screen shows that.
    QString text(QAccessible::Text t) const override {
        if (text_ != nullptr && t == QAccessible::Value) return text_->shown();
        if (text_ != nullptr && t == QAccessible::Name) return text_->name(base_->text(t));
        if (text_ != nullptr && t == QAccessible::Description) {
            return text_->description(base_->text(t));
        }
        return base_->text(t);
    }
    // A disabled field takes no text, whoever writes it.
    void setText(QAccessible::Text t, const QString& text) override {
        if (!disabled()) base_->setText(t, text);
    }
    QRect rect() const override { return base_->rect(); }

    QAccessible::Role role() const override {
        // A menu-bar entry stands for the menu it opens.
        if (object() != nullptr && object()->inherits("QQuickMenuBarItem")) {
            return QAccessible::PopupMenu;
        }
        if (numeric_text()) return QAccessible::SpinBox;
        // A pop-up's frame has the role its `Accessible.role` gives it (a list of choices is a
        // menu); Qt 6.4 reports the frame of every pop-up as a dialog all the same.
        if (object() != nullptr && object()->inherits("QQuickPopupItem")) {
            const QAccessible::Role given = declared_role(object());
            if (given != QAccessible::NoRole) return given;
        }
        return base_->role();
    }

    QAccessible::State state() const override {
        QAccessible::State st = base_->state();
        const auto* item = qobject_cast<const QQuickItem*>(object());
        if (!st.invisible && item != nullptr && !drawn(item)) st.invisible = true;
        if (!st.invisible && outside_visible_area()) st.offscreen = true;
        // What holds the keyboard focus can take it (a pop-up's frame reports itself focused
        // but not focusable).
        if (st.focused) st.focusable = true;
        if (disabled()) {
            st.disabled = true;
            st.focusable = false;
            st.focused = false;
        }
        return st;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        if (t == QAccessible::ValueInterface && numeric_text())
            return static_cast<QAccessibleValueInterface*>(this);
        if (t == QAccessible::TextInterface && text_ != nullptr)
            return static_cast<QAccessibleTextInterface*>(text_.get());
        return base_->interface_cast(t);
    }

    QStringList actionNames() const override {
        QStringList names;
        if (auto* actions = base_->actionInterface()) names = actions->actionNames();
        names.removeDuplicates();
        if (names.removeAll(pressAction()) > 0 || button()) names.prepend(pressAction());
        if (disabled()) names.removeAll(setFocusAction());
        return names;
    }
    QString localizedActionName(const QString& name) const override {
        auto* actions = base_->actionInterface();
        return actions != nullptr ? actions->localizedActionName(name)
                                  : QAccessibleActionInterface::localizedActionName(name);
    }
    QString localizedActionDescription(const QString& name) const override {
        auto* actions = base_->actionInterface();
        return actions != nullptr ? actions->localizedActionDescription(name)
                                  : QAccessibleActionInterface::localizedActionDescription(name);
    }
    void doAction(const QString& name) override {
        // A disabled control does nothing, whoever asks.
        if (disabled()) return;
        if (name == pressAction() && button()) {
            // What a click does once the pointer is released on the button (Qt 6.4's own press
            // action does nothing for Qt Quick Controls buttons, menu entries and menu titles).
            if (object()->property("checkable").toBool())
                QMetaObject::invokeMethod(object(), "toggle");
            QMetaObject::invokeMethod(object(), "clicked");
            return;
        }
        if (auto* actions = base_->actionInterface()) actions->doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        auto* actions = base_->actionInterface();
        return actions != nullptr ? actions->keyBindingsForAction(name) : QStringList();
    }

    // The value of a text field that holds a number; its item's own properties.
    QVariant currentValue() const override { return number("value"); }
    void setCurrentValue(const QVariant& value) override {
        if (object() != nullptr && !disabled()) object()->setProperty("value", value);
    }
    QVariant maximumValue() const override { return number("maximumValue"); }
    QVariant minimumValue() const override { return number("minimumValue"); }
    QVariant minimumStepSize() const override { return number("stepSize"); }

  private:
    [[nodiscard]] QVariant number(const char* name) const {
        return object() != nullptr ? object()->property(name) : QVariant();
    }

    // A text field (Qt Quick gives it the editable-text role whatever the QML says) that
    // declares the properties of a value.
    [[nodiscard]] bool numeric_text() const {
        const QObject* o = object();
        if (o == nullptr || base_->role() != QAccessible::EditableText) return false;
        const QMetaObject* meta = o->metaObject();
        for (const char* name : {"value", "minimumValue", "maximumValue", "stepSize"}) {
            if (meta->indexOfProperty(name) < 0) return false;
        }
        return true;
    }

    // A push button, menu entry or menu title of Qt Quick Controls.
    [[nodiscard]] bool button() const {
        return object() != nullptr && object()->inherits("QQuickAbstractButton");
    }

    [[nodiscard]] bool disabled() const {
        const auto* item = qobject_cast<const QQuickItem*>(object());
        return item != nullptr && !item->isEnabled();
    }

    // Whether the item lies wholly outside what the window shows of it: outside the window, or
    // scrolled out of a clipping ancestor (a list, a scroll area).
    [[nodiscard]] bool outside_visible_area() const {
        const auto* item = qobject_cast<const QQuickItem*>(object());
        if (item == nullptr || item->window() == nullptr) return false;
        QRectF shown(QPointF(0, 0), item->window()->size());
        for (const QQuickItem* p = item->parentItem(); p != nullptr; p = p->parentItem()) {
            if (p->clip()) shown &= p->mapRectToScene(QRectF(0, 0, p->width(), p->height()));
        }
        const QRectF own = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return own.isEmpty() ? !shown.contains(own.topLeft()) : !shown.intersects(own);
    }

    QAccessibleInterface* base_;
    QAccessible::Id base_id_;
    QPointer<QObject> object_;
    std::unique_ptr<FieldText> text_;  ///< the text of a text field, else null
    DrawnChildren children_;
};

// Asked first for every Qt Quick item and window (at its most derived class, before Qt Quick's
// own factory answers); wraps the interface that Qt Quick makes, if any. The window is wrapped
// for its children: the items under no accessible item hang from it.
QAccessibleInterface* quick_item_factory(const QString& class_name, QObject* object) {
    static thread_local QObject* creating = nullptr;
    if (object == nullptr || object == creating ||
        !(object->isQuickItemType() || qobject_cast<QQuickWindow*>(object) != nullptr))
        return nullptr;
    if (class_name != QLatin1String(object->metaObject()->className())) return nullptr;
    creating = object;
    QAccessibleInterface* base = QAccessible::queryAccessibleInterface(object);
    creating = nullptr;
    return base != nullptr ? new QuickItemAccessible(base) : nullptr;
}

}  // namespace

QAccessible::Role declared_role(const QObject* object) {
    if (object == nullptr) return QAccessible::NoRole;
    for (const QObject* child : object->children()) {
        if (!child->inherits("QQuickAccessibleAttached")) continue;
        const auto given = static_cast<QAccessible::Role>(child->property("role").toInt());
        if (given != QAccessible::NoRole) return given;
    }
    return QAccessible::NoRole;
}

void install_accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(quick_item_factory);
        FieldText::install_change_reports();
        install_focus_reports();
        return true;
    }();
    (void)installed;
}

}  // namespace dosario::gui
