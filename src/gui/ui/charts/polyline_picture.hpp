#pragma once
// PolylinePicture: chart lines painted with QPainter, for renderers that run no shaders.

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>

#include "gui/ui/charts/view_box_polylines.hpp"

namespace dosario::gui {

/// @brief Paints the lines of a `ViewBoxPolylines` (its `polylines`, in this item's pixels) in
/// one colour and width, flat caps and mitred joins, smoothed. Qt Quick's software renderer
/// draws it as a picture that is repainted only when the lines, colour, width or size change,
/// and clips it like any other item.
class PolylinePicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_DISABLE_COPY_MOVE(PolylinePicture)
    /// Whose lines are drawn; none draws nothing.
    Q_PROPERTY(
        dosario::gui::ViewBoxPolylines* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY strokeColorChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY strokeWidthChanged)

  public:
    explicit PolylinePicture(QQuickItem* parent = nullptr);

    [[nodiscard]] ViewBoxPolylines* source() const { return lines_; }
    [[nodiscard]] QColor strokeColor() const { return stroke_color_; }
    [[nodiscard]] qreal strokeWidth() const { return stroke_width_; }

    void setSource(ViewBoxPolylines* lines);
    void setStrokeColor(const QColor& color);
    void setStrokeWidth(qreal width);

    void paint(QPainter* painter) override;

  signals:
    void sourceChanged();
    void strokeColorChanged();
    void strokeWidthChanged();

  private:
    QPointer<ViewBoxPolylines> lines_;
    QMetaObject::Connection moved_;
    QColor stroke_color_ = Qt::black;
    qreal stroke_width_ = 1;
};

}  // namespace dosario::gui
