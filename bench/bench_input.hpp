#pragma once
/// @brief Pointer input for the benches that click as a user would (they link Qt Test).

#include <QPoint>
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace dosario::bench {

/// Clicks the middle of `item` with the left button, as a pointer in `window` would.
inline void click(QQuickWindow* window, QQuickItem* item) {
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
}

}  // namespace dosario::bench
