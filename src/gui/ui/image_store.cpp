/*
 * Keeps images by key, either ready or as a function run on first request, and serves them to QML.
 * The URLs handed out carry the key, which requestImage cuts out and looks up through get. One
 * mutex guards both hashes and the serial, as Qt may request images from other threads.
 */
#include "gui/ui/image_store.hpp"

#include <QMutexLocker>

namespace dosario::gui {

ImageStore::ImageStore() : QQuickImageProvider(QQuickImageProvider::Image) {}

QString ImageStore::put(const QString& key, const QImage& image) {
    QMutexLocker lock(&mutex_);
    // Drops a pending maker, which would otherwise bring an image back after a null put.
    makers_.remove(key);
    if (image.isNull()) {
        images_.remove(key);
        return {};
    }
    images_.insert(key, image);
    return QStringLiteral("image://%1/%2?%3")
        .arg(QLatin1String(kProviderId), key, QString::number(++serial_));
}

QString ImageStore::put_lazy(const QString& key, std::function<QImage()> make) {
    QMutexLocker lock(&mutex_);
    if (!images_.contains(key) && !makers_.contains(key)) makers_.insert(key, std::move(make));
    return QStringLiteral("image://%1/%2").arg(QLatin1String(kProviderId), key);
}

QImage ImageStore::get(const QString& key) const {
    QMutexLocker lock(&mutex_);
    if (const auto found = images_.constFind(key); found != images_.cend()) return *found;
    const auto maker = makers_.find(key);
    if (maker == makers_.end()) return {};
    // Made once, under the lock: a second request for the same key waits for this one.
    const QImage image = (*maker)();
    makers_.erase(maker);
    // A null result is kept too, so a failed make is not retried.
    images_.insert(key, image);
    return image;
}

QImage ImageStore::requestImage(const QString& id, QSize* size, const QSize& requested) {
    const QString key = id.section(QLatin1Char('?'), 0, 0);
    QImage image = get(key);
    // Reports the size before scaling: 200x100 requested at 50x50 reports 200x100 but returns
    // 50x25.
    if (size != nullptr) *size = image.size();
    if (!image.isNull() && requested.isValid() && !requested.isEmpty()) {
        image = image.scaled(requested, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

}  // namespace dosario::gui
