#pragma once
// The downloads' save dialog on the main window.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gui/exports/export_flow.hpp"
#include "gui/ui/weak_window.hpp"

namespace dosario::gui {
class AppWindow;
}  // namespace dosario::gui

namespace dosario::gui::handlers {

/// @brief Opens the main window's save dialog and hands its answer to the download that asked.
/// One dialog at a time: asking again cancels the answer still awaited.
class WindowSaveDialog final : public exports::SaveDialog {
  public:
    /// The window's dialog, created (with its handler of `saveDialogFinished`) on first use.
    [[nodiscard]] static std::shared_ptr<WindowSaveDialog> of(AppWindow& window);

    void ask(const exports::SaveRequest& request,
             std::function<void(std::optional<std::string> path)> done) override;

  private:
    explicit WindowSaveDialog(WeakWindow<AppWindow> window) : window_(std::move(window)) {}
    void answer(std::optional<std::string> path);

    WeakWindow<AppWindow> window_;
    std::function<void(std::optional<std::string>)> pending_;
};

}  // namespace dosario::gui::handlers
