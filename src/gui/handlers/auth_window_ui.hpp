#pragma once
// WindowAuthUi: the sign-in and biometric jobs, posted to the main window's UI thread.

#include <memory>
#include <mutex>
#include <optional>

#include "gui/auth/auth_ui.hpp"
#include "gui/ui/weak_window.hpp"

namespace dosario::gui {
class AppWindow;
}

namespace dosario::gui::handlers {

/// @brief Posts each job with a weak window handle; a job finds no window, it does nothing.
/// Camera frames are coalesced: only the newest one waits to be shown.
class WindowAuthUi final : public AuthUi, public std::enable_shared_from_this<WindowAuthUi> {
  public:
    explicit WindowAuthUi(WeakWindow<AppWindow> window) : window_(std::move(window)) {}

    void show_users(std::vector<UserInfo> users) override;
    void show_users_error() override;
    void show_login_result(LoginOutcome outcome) override;
    void show_session_user(std::string user) override;
    void show_biometric_welcome(std::string user) override;
    void show_no_credentials() override;
    void show_camera_frame(RgbFrame frame) override;
    void show_camera_unavailable() override;
    void show_enrollment_success() override;
    void show_enrollment_error(std::string message) override;
    void show_enrollment_request_error(std::string error) override;

    [[nodiscard]] const WeakWindow<AppWindow>& window() const { return window_; }

  private:
    WeakWindow<AppWindow> window_;
    std::mutex frame_mutex_;
    std::optional<RgbFrame> next_frame_;  ///< the newest frame not yet shown
};

/// @brief The job bodies, run on the UI thread with the live window (for tests as well).
/// `apply_users` also takes away the message of an earlier failed load.
void apply_users(AppWindow& window, const std::vector<UserInfo>& users);
void apply_login_result(AppWindow& window, const LoginOutcome& outcome);

}  // namespace dosario::gui::handlers
