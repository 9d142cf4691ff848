#pragma once
// ImageStore: images the code hands to one window's QML, served as image://dosario/<key>.

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>

namespace dosario::gui {

/// @brief Image provider of a window: the code puts images under keys, QML shows their URLs.
class ImageStore final : public QQuickImageProvider {
  public:
    static constexpr const char* kProviderId = "dosario";

    ImageStore();

    /// Stores `image` under `key`; returns the URL that shows it (new on every call, so QML
    /// reloads). An empty image gives "".
    QString put(const QString& key, const QImage& image);
    [[nodiscard]] QImage get(const QString& key) const;

    QImage requestImage(const QString& id, QSize* size, const QSize& requested) override;

  private:
    mutable QMutex mutex_;
    QHash<QString, QImage> images_;
    quint64 serial_ = 0;
};

}  // namespace dosario::gui
