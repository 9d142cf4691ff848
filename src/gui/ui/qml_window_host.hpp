#pragma once
// QmlWindowHost: one top-level QML window with its own engine (and so its own UI globals).

#include <memory>
#include <string>

#include <QHash>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include "gui/ui/signal_relay.hpp"
#include "model/result.hpp"

namespace dosario::gui {

class ImageStore;

/// @brief Loads a window of the Dosario shell module and gives typed access to it.
class QmlWindowHost final {
  public:
    /// Creates the window from `Dosario/Shell/<component>.qml`; hidden until run or shown.
    [[nodiscard]] static Result<std::unique_ptr<QmlWindowHost>> create(const QString& component);
    ~QmlWindowHost();

    [[nodiscard]] QQuickWindow* window() const noexcept { return window_; }
    [[nodiscard]] QQmlEngine* engine() const noexcept { return engine_.get(); }

    /// A property of the root element.
    [[nodiscard]] QVariant get(const char* name) const;
    void set(const char* name, const QVariant& value);
    /// A UI global (a QML singleton) as this window's engine holds it.
    [[nodiscard]] QObject* global(const char* type_name) const;

    /// The window's image provider (image://dosario/…).
    [[nodiscard]] ImageStore& images() const { return *images_; }

    /// Installs (replacing) the handler of a root signal.
    void on(const char* signal, SignalRelay::Handler handler);
    void on(QObject* sender, const char* signal, SignalRelay::Handler handler);
    /// Calls a root function.
    QVariant invoke(const char* function, const QVariantList& args = {});

    /// Shows the window and runs the event loop until the window is hidden or closed.
    Result<void> run();
    void hide();

  private:
    QmlWindowHost() = default;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    ImageStore* images_ = nullptr;
    mutable QHash<QString, QPointer<QObject>> globals_;
    mutable std::unique_ptr<QObject> globals_index_;
    QPointer<QQuickWindow> window_;
    std::vector<std::pair<std::pair<QObject*, QByteArray>, SignalRelay*>> relays_;
};

/// @brief Font family substitutions and the program icon, applied once per process.
void apply_ui_defaults();

}  // namespace dosario::gui
