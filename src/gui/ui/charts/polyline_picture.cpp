#include "gui/ui/charts/polyline_picture.hpp"

#include <QPainter>
#include <QPen>

namespace dosario::gui {

PolylinePicture::PolylinePicture(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void PolylinePicture::setSource(ViewBoxPolylines* lines) {
    if (lines == lines_) return;
    disconnect(moved_);
    lines_ = lines;
    if (lines != nullptr) {
        moved_ = connect(lines, &ViewBoxPolylines::pointsChanged, this, [this] { update(); });
    }
    emit sourceChanged();
    update();
}

void PolylinePicture::setStrokeColor(const QColor& color) {
    if (color == stroke_color_) return;
    stroke_color_ = color;
    emit strokeColorChanged();
    update();
}

void PolylinePicture::setStrokeWidth(qreal width) {
    if (width == stroke_width_) return;
    stroke_width_ = width;
    emit strokeWidthChanged();
    update();
}

void PolylinePicture::paint(QPainter* painter) {
    if (lines_ == nullptr || stroke_width_ <= 0) return;
    // As the Shape draws the same lines where shaders run: flat caps, mitred joins (limit 4).
    QPen pen(stroke_color_, stroke_width_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(4);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    for (const QPolygonF& line : lines_->polylines()) painter->drawPolyline(line);
}

}  // namespace dosario::gui
