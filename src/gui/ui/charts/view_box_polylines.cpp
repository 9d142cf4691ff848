#include "gui/ui/charts/view_box_polylines.hpp"

#include <algorithm>

namespace dosario::gui {
namespace {

QVariantList to_variant_lists(const QList<QPolygonF>& lines) {
    QVariantList out;
    out.reserve(lines.size());
    for (const QPolygonF& line : lines) {
        QVariantList points;
        points.reserve(line.size());
        for (const QPointF& p : line) points.append(QVariant(p));
        out.append(QVariant(points));
    }
    return out;
}

// Exact equality (QPointF's own compares fuzzily).
bool same_lines(const QList<QPolygonF>& a, const QList<QPolygonF>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const QPolygonF& p, const QPolygonF& q) {
                          return std::equal(p.begin(), p.end(), q.begin(), q.end(),
                                            [](const QPointF& u, const QPointF& v) {
                                                return u.x() == v.x() && u.y() == v.y();
                                            });
                      });
}

}  // namespace

ViewBoxPolylines::ViewBoxPolylines(QObject* parent) : QObject(parent) {}

QVariantList ViewBoxPolylines::subpaths() const {
    return to_variant_lists(lines_);
}

QVariantList ViewBoxPolylines::pixelPaths() const {
    return to_variant_lists(charts::fit_polylines(lines_, view_box_fit()));
}

charts::ViewBoxFit ViewBoxPolylines::view_box_fit() const {
    return {width_, height_, stroke_width_, fit_ == QLatin1String("uniform")};
}

void ViewBoxPolylines::setCommands(const QString& commands) {
    if (commands == commands_) return;
    commands_ = commands;
    emit commandsChanged();
    read_commands();
}

void ViewBoxPolylines::setFit(const QString& fit) {
    if (fit == fit_) return;
    fit_ = fit;
    emit fitChanged();
    map_points();
}

void ViewBoxPolylines::setWidth(qreal width) {
    if (width == width_) return;
    width_ = width;
    emit widthChanged();
    map_points();
}

void ViewBoxPolylines::setHeight(qreal height) {
    if (height == height_) return;
    height_ = height;
    emit heightChanged();
    map_points();
}

void ViewBoxPolylines::setStrokeWidth(qreal width) {
    if (width == stroke_width_) return;
    stroke_width_ = width;
    emit strokeWidthChanged();
    map_points();
}

void ViewBoxPolylines::setOffset(QPointF offset) {
    if (offset == offset_) return;
    offset_ = offset;
    emit offsetChanged();
    map_points();
}

void ViewBoxPolylines::classBegin() {
    completed_ = false;
}

void ViewBoxPolylines::componentComplete() {
    completed_ = true;
    read_commands();
}

void ViewBoxPolylines::read_commands() {
    if (!completed_) return;
    QList<QPolygonF> lines = charts::parse_path_commands(commands_);
    if (same_lines(lines, lines_)) return;
    lines_ = std::move(lines);
    emit linesChanged();
    map_points();
}

void ViewBoxPolylines::map_points() {
    if (!completed_) return;
    QList<QPolygonF> points = charts::fit_polylines(lines_, view_box_fit(), offset_);
    if (same_lines(points, polylines_)) return;
    polylines_ = std::move(points);
    emit pointsChanged();
}

}  // namespace dosario::gui
