#include "gui/handlers/save_dialog.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "gui/ui/app_window.hpp"
#include "gui/ui/ui_local.hpp"

namespace dosario::gui::handlers {
namespace {

struct Entry {
    std::weak_ptr<AppWindow> window;
    std::weak_ptr<WindowSaveDialog> dialog;
};

// The dialogs of the windows of the UI thread.
thread_local UiLocal<std::vector<Entry>> g_dialogs;

bool same_window(const std::weak_ptr<AppWindow>& a, const std::weak_ptr<AppWindow>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

std::shared_ptr<WindowSaveDialog> WindowSaveDialog::of(AppWindow& window) {
    const std::weak_ptr<AppWindow> key = window.weak();
    auto found = g_dialogs.with([&](std::vector<Entry>& entries) {
        std::erase_if(entries,
                      [](const Entry& e) { return e.window.expired() || e.dialog.expired(); });
        for (const auto& e : entries) {
            if (same_window(e.window, key)) return e.dialog.lock();
        }
        return std::shared_ptr<WindowSaveDialog>();
    });
    if (found) return found;
    std::shared_ptr<WindowSaveDialog> dialog(
        new WindowSaveDialog(WeakWindow<AppWindow>(window.shared_from_this())));
    // The window's handler keeps the dialog alive as long as the window.
    window.on_save_dialog_finished([dialog](bool accepted, const std::string& path) {
        dialog->answer(accepted ? std::optional<std::string>(path) : std::nullopt);
    });
    g_dialogs.with([&](std::vector<Entry>& entries) { entries.push_back({key, dialog}); });
    return dialog;
}

void WindowSaveDialog::ask(const exports::SaveRequest& request,
                           std::function<void(std::optional<std::string>)> done) {
    auto w = window_.upgrade();
    if (!w) return;
    answer(std::nullopt);  // a download still waiting for the dialog is cancelled
    pending_ = std::move(done);
    w->invoke_open_save_dialog(request.title, request.default_file_name, request.filter_name,
                               request.filter_extension);
}

void WindowSaveDialog::answer(std::optional<std::string> path) {
    auto done = std::exchange(pending_, nullptr);
    if (done) done(std::move(path));
}

}  // namespace dosario::gui::handlers
