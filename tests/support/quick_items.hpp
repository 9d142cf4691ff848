#pragma once
// Finding the items of a Qt Quick scene by their names, for tests and the screenshot tool.

#include <vector>

#include <QQuickItem>
#include <QRectF>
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

/// Whether `item` lies wholly inside `view` (a view or any item that clips it), to half a pixel.
inline bool lies_within(const QQuickItem* item, const QQuickItem* view) {
    const QRectF r = item->mapRectToItem(view, QRectF(0, 0, item->width(), item->height()));
    return r.left() >= -0.5 && r.top() >= -0.5 && r.right() <= view->width() + 0.5 &&
           r.bottom() <= view->height() + 0.5;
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
