#pragma once
// What assistive technology sees of a loaded component: its accessible nodes in tree order, and a
// comparison of them with an expected table of roles and labels.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QStringList>
#include <QVariantList>

class QAccessibleInterface;
class QQuickItem;

namespace dosario::test {

/// @brief Walks the QAccessible tree under an item and checks roles and labels against a table.
///
/// Each node is a map {role, name, description, value, actions, objectName, object, showing,
/// disabled}. Roles are written as the screens' tables name them: "text", "image", "text-input",
/// "button", otherwise the QAccessible role's own name ("PopupMenu", ...). `actions` names the
/// supported actions, joined by commas ("" for none), leaving out the focus action that the
/// toolkit gives every text. `object` is the item the node speaks for. `showing` is true when the
/// node reports itself neither hidden nor off screen; `disabled` when it reports that it does
/// nothing now.
class AccessibleTree final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

  public:
    using QObject::QObject;

    /// The accessible nodes under `root` (root included when it has a role), depth first.
    Q_INVOKABLE [[nodiscard]] QVariantList nodes(QObject* root) const;

    /// Compares the nodes under `root` with `expected`, a list of {role, name} in tree order (a
    /// row may also give description, value or actions). Returns one message per difference, so
    /// an empty list means the component reports exactly the table.
    Q_INVOKABLE [[nodiscard]] QStringList differences(QObject* root,
                                                      const QVariantList& expected) const;

    /// Sets the accessible value of `target` to `text`, the way a screen reader's "set value"
    /// reaches a text input. False when `target` has no accessible interface.
    Q_INVOKABLE bool set_value(QObject* target, const QString& text) const;

    /// Runs the press action of `target`, as a screen reader's "activate" does. False when it
    /// offers no press action.
    Q_INVOKABLE bool press(QObject* target) const;

    /// Turns accessibility on, as a screen reader's arrival does: the controls that exist take
    /// their roles and join the tree (Qt Quick's controls join only while it is on); or off again.
    Q_INVOKABLE void set_active(bool on) const;

    /// The names of the texts in the tree of `root` (a window or an item) that a screen reader
    /// finds showing: neither hidden nor off screen. Depth first, as the tree lists them. With
    /// `role` (as `nodes` writes it: "ListItem", ...) the nodes of that role instead of texts.
    [[nodiscard]] static QStringList showing_texts(QObject* root,
                                                   const QString& role = QStringLiteral("text"));

    /// The role name of a QAccessible role, as `nodes` writes it.
    [[nodiscard]] static QString role_name(int role);

  private:
    static void collect(QAccessibleInterface* node, QVariantList& out, int depth);
    static void collect_item(QQuickItem* item, QVariantList& out, int depth);
};

}  // namespace dosario::test
