#pragma once
// Finding the items of a Qt Quick scene by their names, for tests and the screenshot tool.

#include <vector>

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

/// Every item of that objectName in the tree of items under `root`, in the tree's order.
inline std::vector<QQuickItem*> named_items(QQuickItem* root, const QString& name) {
    std::vector<QQuickItem*> found;
    if (root->objectName() == name) found.push_back(root);
    const auto children = root->childItems();
    for (QQuickItem* child : children) {
        const auto below = named_items(child, name);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

}  // namespace dosario::test
