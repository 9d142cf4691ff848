/*
 * Flattens the accessibility tree that Qt exposes for an item or a window into a list of plain
 * maps, and acts on single nodes as assistive technology would. One walker goes down Qt Quick
 * items until it meets an accessible interface, and the other goes on from there through the
 * interfaces. The comparison and the listing of texts both read that list, so they share its
 * depth-first order and its role names. Nothing is kept between calls except Qt's own switch for
 * accessibility, which stays as it was last set.
 */
#include "support/accessible_tree.hpp"

#include <QAccessible>
#include <QMetaEnum>
#include <QQuickItem>

namespace dosario::test {

namespace {

// Bounds both recursions, so a tree that loops back on itself still ends. Nodes deeper than this
// are left out without a message. The item walker hands its depth on to the interface walker, so
// one limit covers the whole path.
constexpr int kMaxDepth = 64;

QVariantMap describe(QAccessibleInterface* node) {
    QVariantMap m;
    m["role"] = AccessibleTree::role_name(node->role());
    m["name"] = node->text(QAccessible::Name);
    m["description"] = node->text(QAccessible::Description);
    m["value"] = node->text(QAccessible::Value);
    // The toolkit offers its focus action on every text; what counts is what the part adds.
    QStringList actions;
    if (const QAccessibleActionInterface* a = node->actionInterface()) actions = a->actionNames();
    actions.removeAll(QAccessibleActionInterface::setFocusAction());
    m["actions"] = actions.join(',');
    QObject* object = node->object();
    m["objectName"] = object != nullptr ? object->objectName() : QString();
    // A plain pointer that the map does not own: it is good only while the item lives.
    m["object"] = QVariant::fromValue(object);
    m["showing"] = !node->state().invisible && !node->state().offscreen;
    // The state flags are bit-fields, and the cast makes the map hold a bool instead of a number.
    m["disabled"] = bool(node->state().disabled);
    return m;
}

QString show(const QVariantMap& node) {
    // The three texts go in with one call, so a "%1" inside a node's name is not taken for a
    // placeholder. A button named Save with the object name saveButton reads: button "Save"
    // (saveButton).
    return QStringLiteral("%1 \"%2\"%3")
        .arg(node.value("role").toString(), node.value("name").toString(),
             node.value("objectName").toString().isEmpty()
                 ? QString()
                 : QStringLiteral(" (%1)").arg(node.value("objectName").toString()));
}

}  // namespace

QString AccessibleTree::role_name(int role) {
    switch (role) {
        case QAccessible::StaticText:
            return QStringLiteral("text");
        case QAccessible::Graphic:
            return QStringLiteral("image");
        case QAccessible::EditableText:
            return QStringLiteral("text-input");
        case QAccessible::Button:
            return QStringLiteral("button");
        case QAccessible::NoRole:
            return QStringLiteral("none");
        default:
            break;
    }
    // valueToKey gives null for a value that the enum does not list; such a role is written as its
    // number.
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    const char* key = roles.valueToKey(role);
    return key != nullptr ? QString::fromLatin1(key) : QString::number(role);
}

void AccessibleTree::collect(QAccessibleInterface* node, QVariantList& out, int depth) {
    if (node == nullptr || !node->isValid() || depth > kMaxDepth) return;
    // A node without a role is left out, but its children are still visited and take its place in
    // the order.
    if (node->role() != QAccessible::NoRole) out.push_back(describe(node));
    const int count = node->childCount();
    for (int i = 0; i < count; ++i) collect(node->child(i), out, depth + 1);
}

void AccessibleTree::collect_item(QQuickItem* item, QVariantList& out, int depth) {
    if (item == nullptr || depth > kMaxDepth) return;
    // An item without an accessible role has no interface of its own: its children stand in
    // its place, as they do in the window's tree.
    if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item)) {
        // The interface lists its own children, so the walk over child items stops here; going on
        // with both would report the same nodes twice.
        collect(node, out, depth);
        return;
    }
    for (QQuickItem* child : item->childItems()) collect_item(child, out, depth + 1);
}

QVariantList AccessibleTree::nodes(QObject* root) const {
    QVariantList out;
    if (auto* item = qobject_cast<QQuickItem*>(root)) {
        collect_item(item, out, 0);
    } else if (root != nullptr) {
        collect(QAccessible::queryAccessibleInterface(root), out, 0);
    }
    return out;
}

QStringList AccessibleTree::showing_texts(QObject* root, const QString& role) {
    // Qt Quick's controls join the tree only while accessibility is on.
    QAccessible::setActive(true);
    QStringList out;
    for (const QVariant& v : AccessibleTree().nodes(root)) {
        const QVariantMap node = v.toMap();
        if (node.value("role") == role && node.value("showing").toBool())
            out << node.value("name").toString();
    }
    return out;
}

void AccessibleTree::set_active(bool on) const {
    QAccessible::setActive(on);
}

// True says that the text was handed to the interface, not that the target took it.
bool AccessibleTree::set_value(QObject* target, const QString& text) const {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(target);
    if (node == nullptr || !node->isValid()) return false;
    node->setText(QAccessible::Value, text);
    return true;
}

bool AccessibleTree::press(QObject* target) const {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(target);
    QAccessibleActionInterface* actions = node != nullptr ? node->actionInterface() : nullptr;
    if (actions == nullptr ||
        !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    actions->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// Nodes are matched by position, so one extra node near the start also shifts the rows after it.
// Running to the longer of the two lists reports both missing and unexpected nodes.
QStringList AccessibleTree::differences(QObject* root, const QVariantList& expected) const {
    QStringList problems;
    const QVariantList found = nodes(root);
    const qsizetype n = std::max(found.size(), expected.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (i >= found.size()) {
            problems << QStringLiteral("node %1: missing %2").arg(i).arg(show(expected[i].toMap()));
            continue;
        }
        const QVariantMap got = found[i].toMap();
        if (i >= expected.size()) {
            problems << QStringLiteral("node %1: unexpected %2").arg(i).arg(show(got));
            continue;
        }
        const QVariantMap want = expected[i].toMap();
        // A row names the fields it checks; role and name always, the label being "" when unset.
        const QVariantMap defaults{
            {"description", QString()}, {"value", QString()}, {"actions", QString()}};
        for (const QString& field :
             {QStringLiteral("role"), QStringLiteral("name"), QStringLiteral("description"),
              QStringLiteral("value"), QStringLiteral("actions")}) {
            // A field that the row omits is still compared, against the empty string. The row
            // {role: "button", name: "Save"} against a node described as "Saves" gives: node 0
            // (button "Save"): description is "Saves", expected "".
            const QVariant w = want.contains(field)                 ? want.value(field)
                               : field == "name" || field == "role" ? QVariant(QString())
                                                                    : defaults.value(field);
            if (got.value(field).toString() != w.toString()) {
                problems << QStringLiteral("node %1 (%2): %3 is \"%4\", expected \"%5\"")
                                .arg(i)
                                .arg(show(got), field, got.value(field).toString(), w.toString());
            }
        }
    }
    return problems;
}

}  // namespace dosario::test
