#pragma once
// Application set-up: builds AppState from the settings and registers every screen's handlers;
// and the orderly end of what the set-up started.

#include <future>
#include <memory>

#include "model/result.hpp"

namespace dosario::gui {

class AppWindow;
class BiometricService;
class Runtime;
class SharedSettings;

/// @brief The biometric service being built beside the main window, or why it could not be.
using PendingBiometrics = std::future<Result<std::shared_ptr<BiometricService>>>;

/// @brief Starts building the biometric service (the face models, downloaded on a first start;
/// the key folder; the local passkey authenticator) on the runtime's blocking pool, so that it
/// loads while the main window is built. The job touches files, OpenCV and the logger only,
/// never a Qt object. Call once the settings are known, on the UI thread.
[[nodiscard]] PendingBiometrics start_biometric_load(Runtime& runtime);

/// @brief Builds the services and registers the handlers on `window`; ends the program with a
/// fixed message when a service cannot be built. Waits for `biometrics` where the face models
/// are needed: a failed load ends the program before the medicines database is opened. Runs on
/// the UI thread before the window shows.
void setup_application(AppWindow& window, std::shared_ptr<Runtime> runtime,
                       std::shared_ptr<SharedSettings> settings, PendingBiometrics biometrics);

/// @brief Ends the program's work once the window has closed, while the application object still
/// exists: the runtime stops (the camera loop and the other own threads are told to stop) and
/// joins every thread; then the window goes and the UI jobs still queued are dropped. Nothing is
/// left that could post to the application or log after it is destroyed. Runs on the UI thread.
void close_application(std::shared_ptr<AppWindow> window, Runtime& runtime);

}  // namespace dosario::gui
