#include "gui/ui/image_store.hpp"

#include <QMutexLocker>

namespace dosario::gui {

ImageStore::ImageStore() : QQuickImageProvider(QQuickImageProvider::Image) {}

QString ImageStore::put(const QString& key, const QImage& image) {
    QMutexLocker lock(&mutex_);
    if (image.isNull()) {
        images_.remove(key);
        return {};
    }
    images_.insert(key, image);
    return QStringLiteral("image://%1/%2?%3")
        .arg(QLatin1String(kProviderId), key, QString::number(++serial_));
}

QImage ImageStore::get(const QString& key) const {
    QMutexLocker lock(&mutex_);
    return images_.value(key);
}

QImage ImageStore::requestImage(const QString& id, QSize* size, const QSize& requested) {
    const QString key = id.section(QLatin1Char('?'), 0, 0);
    QImage image = get(key);
    if (size != nullptr) *size = image.size();
    if (!image.isNull() && requested.isValid() && !requested.isEmpty()) {
        image = image.scaled(requested, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

}  // namespace dosario::gui
