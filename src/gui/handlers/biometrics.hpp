#pragma once
// Registrations of the biometric sign-in and the passkey enrollment.

#include <memory>

namespace dosario::gui {
class AppWindow;
struct AppState;
}  // namespace dosario::gui

namespace dosario::gui::handlers {

/// @brief Installs the handlers of `BiometricState.active-changed` and
/// `EnrollmentState.active-changed` and starts the camera loop on its own thread.
void start_camera_loop(AppWindow& window, const std::shared_ptr<AppState>& state);

/// @brief Installs the handler of `EnrollmentState.enroll-requested`: busy state, then the
/// passkey enrollment.
void register_enrollment_handlers(AppWindow& window, const std::shared_ptr<AppState>& state);

}  // namespace dosario::gui::handlers
