#pragma once
// Facade of the first-run configuration window `WizardWindow`.

#include <functional>
#include <memory>
#include <string>

#include "gui/ui/ui_object.hpp"
#include "model/result.hpp"

namespace dosario::gui {

class QmlWindowHost;

/// @brief Typed access to `WizardWindow`: its error line, its save callback, run and hide.
class WizardWindow final : public std::enable_shared_from_this<WizardWindow> {
  public:
    /// Creates the window (hidden).
    [[nodiscard]] static Result<std::shared_ptr<WizardWindow>> create();
    ~WizardWindow();

    /// A new event's error line: a serial of its own, then the text (told even when it says what
    /// the last one said).
    void set_error_message(const std::string& text);
    [[nodiscard]] std::string get_error_message() const;

    /// Handler of `save-requested` (the identifier as typed); replaces the previous one.
    void on_save_requested(std::function<void(const std::string&)> handler);

    /// Shows the window and runs the event loop until it is hidden or closed.
    Result<void> run();
    void show();
    void hide();
    [[nodiscard]] bool is_visible() const;

    /// The hosting window, for tests and screenshots.
    [[nodiscard]] QmlWindowHost& host() { return *host_; }

  private:
    WizardWindow() = default;
    std::unique_ptr<QmlWindowHost> host_;
    std::unique_ptr<WindowRoot> root_;
};

}  // namespace dosario::gui
