#pragma once
// Finding the items of a Qt Quick scene by their names, for tests and the screenshot tool.

#include <QQuickItem>
#include <QString>

namespace dosario::test {

/// The first item of that objectName in the tree of items under `root` (a loaded item is in the
/// tree of items, not of objects); null when there is none.
inline QQuickItem* named_item(QQuickItem* root, const QString& name) {
    if (root->objectName() == name) return root;
    const auto children = root->childItems();
    for (QQuickItem* child : children) {
        if (QQuickItem* found = named_item(child, name)) return found;
    }
    return nullptr;
}

}  // namespace dosario::test
