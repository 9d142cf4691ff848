#pragma once
// Facade of the main window `AppWindow`: properties, callbacks and functions, typed.

#include <functional>
#include <memory>
#include <string>

#include "model/result.hpp"

namespace dosario::gui {

class QmlWindowHost;

/// @brief Typed access to `AppWindow`; the only way code meets the main window.
class AppWindow final : public std::enable_shared_from_this<AppWindow> {
public:
    /// Creates the window with its own UI globals (hidden).
    [[nodiscard]] static Result<std::shared_ptr<AppWindow>> create();
    ~AppWindow();

    /// Starts maximised (set before the first show).
    void set_maximized(bool maximized);
    /// Shows the window and runs the event loop until no window of it is visible.
    Result<void> run();
    void show();
    void hide();
    [[nodiscard]] bool is_visible() const;

    /// Handler of `exit-requested` ("Archivo" > "Salir"); replaces the previous one.
    void on_exit_requested(std::function<void()> handler);

    [[nodiscard]] std::weak_ptr<AppWindow> weak() { return weak_from_this(); }
    /// The hosting window, for the facades of the globals, tests and screenshots.
    [[nodiscard]] QmlWindowHost& host() { return *host_; }

private:
    AppWindow() = default;
    std::unique_ptr<QmlWindowHost> host_;
};

}  // namespace dosario::gui
