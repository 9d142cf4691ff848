#pragma once
// Registration of the biometric sign-in: the login screen's switch and the camera loop.

#include <memory>

namespace dosario::gui {
class AppWindow;
struct AppState;
}  // namespace dosario::gui

namespace dosario::gui::handlers {

/// @brief Installs the handlers of `BiometricState.active-changed` and
/// `EnrollmentState.active-changed` and starts the camera loop on its own thread.
void start_camera_loop(AppWindow& window, const std::shared_ptr<AppState>& state);

}  // namespace dosario::gui::handlers
