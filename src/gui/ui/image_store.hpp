#pragma once
// ImageStore: images the code hands to one window's QML, served as image://dosario/<key>.

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>
#include <functional>

namespace dosario::gui {

/// @brief Image provider of a window: the code puts images under keys, QML shows their URLs.
class ImageStore final : public QQuickImageProvider {
  public:
    static constexpr const char* kProviderId = "dosario";

    ImageStore();

    /// Stores `image` under `key`; returns the URL that shows it (new on every call, so QML
    /// reloads). An empty image gives "".
    QString put(const QString& key, const QImage& image);
    /// Stores how to make the image under `key`: `make` runs when the image is first asked for
    /// (shown or read), and its image is kept. Returns the URL that shows it, the same on every
    /// call for the same key: the image behind a key put this way never changes.
    QString put_lazy(const QString& key, std::function<QImage()> make);
    [[nodiscard]] QImage get(const QString& key) const;

    QImage requestImage(const QString& id, QSize* size, const QSize& requested) override;

  private:
    mutable QMutex mutex_;
    mutable QHash<QString, QImage> images_;
    mutable QHash<QString, std::function<QImage()>> makers_;  // images not yet made
    quint64 serial_ = 0;
};

}  // namespace dosario::gui
