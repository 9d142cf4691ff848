#pragma once
// TintedPicture: a picture file drawn in one colour with QPainter, for tints without shaders.

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QSize>
#include <QUrl>

namespace dosario::gui {

/// @brief Draws the picture at `source` (an SVG or raster file or resource) over its own size in
/// `color`, keeping the picture's alpha: a one-colour icon or mark tinted by QPainter, where the
/// renderer runs no shaders. Nothing is drawn for no source or an unreadable one.
class TintedPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_DISABLE_COPY_MOVE(TintedPicture)
    /// The picture's address, as an Image's `source` reads it once resolved (qrc:, file:).
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    /// Whether `source` names a picture that can be read.
    Q_PROPERTY(bool readable READ readable NOTIFY readableChanged)

  public:
    explicit TintedPicture(QQuickItem* parent = nullptr);

    [[nodiscard]] QUrl source() const { return source_; }
    [[nodiscard]] QColor color() const { return color_; }
    [[nodiscard]] bool readable() const { return !path_.isEmpty(); }

    void setSource(const QUrl& source);
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

  signals:
    void sourceChanged();
    void colorChanged();
    void readableChanged();

  private:
    QUrl source_;
    QColor color_ = Qt::transparent;
    QString path_;   // the file QImageReader reads; empty when unreadable
    QImage tinted_;  // the picture read at `tinted_size_`, in `color_`
    QSize tinted_size_;
};

}  // namespace dosario::gui
