#pragma once
// Passkey enrollment handlers: the enrollment dialog's requests and the camera's enrollment mode.

#include <memory>

namespace dosario::gui {
class AppWindow;
struct AppState;
}  // namespace dosario::gui

namespace dosario::gui::handlers {

/// @brief Installs the handler of `EnrollmentState.enroll-requested`: busy state and status
/// text, then the passkey enrollment in the background.
void register_enrollment_handlers(AppWindow& window, const std::shared_ptr<AppState>& state);

/// @brief Installs the handler of `EnrollmentState.active-changed`: opening the dialog starts
/// the face capture of the signed-in user, closing it switches the camera work off.
void install_enrollment_active_handler(AppWindow& window, const std::shared_ptr<AppState>& state);

/// @brief Takes the biometric service out of enrollment mode and switches the camera work off.
void leave_enrollment_mode(AppState& state);

}  // namespace dosario::gui::handlers
