#include "gui/ui/effects/tinted_picture.hpp"

#include <QtQml/qqmlfile.h>
#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>

#include <cmath>

namespace dosario::gui {

TintedPicture::TintedPicture(QQuickItem* parent) : QQuickPaintedItem(parent) {
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void TintedPicture::setSource(const QUrl& source) {
    if (source == source_) return;
    const bool was_readable = readable();
    source_ = source;
    path_ = QQmlFile::urlToLocalFileOrQrc(source);
    if (!path_.isEmpty() && !QImageReader(path_).canRead()) path_.clear();
    tinted_ = QImage();
    emit sourceChanged();
    if (readable() != was_readable) emit readableChanged();
    update();
}

void TintedPicture::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    tinted_ = QImage();
    emit colorChanged();
    update();
}

void TintedPicture::paint(QPainter* painter) {
    if (path_.isEmpty() || width() <= 0 || height() <= 0) return;
    const qreal ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize size(static_cast<int>(std::ceil(width() * ratio)),
                     static_cast<int>(std::ceil(height() * ratio)));
    if (tinted_.isNull() || tinted_size_ != size) {
        QImageReader reader(path_);
        reader.setScaledSize(size);
        QImage picture = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (!picture.isNull()) {
            // The picture's own colours give way to `color_`; its alpha stays.
            QPainter tint(&picture);
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(picture.rect(), color_);
        }
        tinted_ = picture;
        tinted_size_ = size;
    }
    if (!tinted_.isNull()) painter->drawImage(QRectF(0, 0, width(), height()), tinted_);
}

}  // namespace dosario::gui
