/*
 * Connects the biometric switch and the camera loop to the sign-in work. Turning the switch on
 * starts a prompt on its own thread, while the camera loop reports frames and sign-in requests
 * through hooks. Both paths share the service and the sign_in_pending flag, and both report to the
 * window through one WindowAuthUi. The handlers are installed before the loop starts.
 */
#include "gui/handlers/biometrics.hpp"

#include <atomic>

#include "gui/app_state.hpp"
#include "gui/auth/native_prompt.hpp"
#include "gui/auth/passkey_login.hpp"
#include "gui/biometrics/biometric_service.hpp"
#include "gui/handlers/auth_window_ui.hpp"
#include "gui/handlers/enrollment.hpp"
#include "gui/i18n.hpp"
#include "gui/ui/app_window.hpp"
#include "model/log.hpp"

namespace dosario::gui::handlers {

void start_camera_loop(AppWindow& window, const std::shared_ptr<AppState>& state) {
    auto log = log::get("dosario_gui::handlers::biometrics");
    // The window must already be owned by a shared_ptr for shared_from_this to work. The handle is
    // weak, so the hooks that hold ui do not keep the window alive.
    auto ui = std::make_shared<WindowAuthUi>(WeakWindow<AppWindow>(window.shared_from_this()));
    auto service = state->biometric_service;
    auto sign_in_pending = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<AppState> weak_state = state;

    window.biometric_state().on_active_state_changed(
        [weak_state, service, ui, sign_in_pending](bool active, const std::string& user) {
            DLOG_INFO(log::get("dosario_gui::handlers::biometrics"),
                      "Biometric active state changed to: {} for user: {}", active, user);
            auto state = weak_state.lock();
            if (!state) return;
            if (!active) {
                // Switching off only lowers this flag; the target and sign_in_pending are left
                // alone, and the next switch-on sets both anew.
                service->service_active->store(false);
                return;
            }
            sign_in_pending->store(false);
            std::optional<std::string> target;
            if (!user.empty()) target = user;
            service->set_enrollment_target(target, false);
            // The prompt blocks until answered, so it gets a thread of its own.
            auto started = state->runtime->spawn_thread(
                "biometric-prompt", [target, service, state, ui](std::stop_token) {
                    // The thread's lambda holds state strongly, so AppState lives at least until
                    // the prompt is answered.
                    biometric_login_entry(target, service, state, ui);
                });
            if (!started) {
                DLOG_ERROR(log::get("dosario_gui::handlers::biometrics"),
                           "Failed to start biometric sign-in: {}", started.error().message);
            }
        });
    install_enrollment_active_handler(window, state);

    DLOG_INFO(log, "Starting biometric camera loop...");
    CameraLoopHooks hooks;
    hooks.show_frame = [ui](RgbFrame f) { ui->show_camera_frame(std::move(f)); };
    hooks.show_camera_unavailable = [ui] { ui->show_camera_unavailable(); };
    hooks.start_sign_in = [weak_state, ui, sign_in_pending](std::string user) {
        if (auto s = weak_state.lock()) {
            s->runtime->spawn_blocking([s, ui, sign_in_pending, user = std::move(user)] {
                camera_sign_in_task(user, s, ui, sign_in_pending);
            });
        } else {
            // Without the state no camera_sign_in_task is started to take over the flag, so it is
            // cleared here rather than left set.
            sign_in_pending->store(false);
        }
    };
    if (auto started =
            service->spawn_camera_loop(*state->runtime, sign_in_pending, std::move(hooks));
        !started) {
        DLOG_ERROR(log, "Failed to start camera loop: {}", started.error().message);
        ui->show_camera_unavailable();
    }
}

}  // namespace dosario::gui::handlers
