#pragma once
// Application set-up: builds AppState from the settings and registers every screen's handlers;
// and the orderly end of what the set-up started.

#include <memory>

namespace dosario::gui {

class AppWindow;
class Runtime;
class SharedSettings;

/// @brief Builds the services and registers the handlers on `window`; ends the program with a
/// fixed message when a service cannot be built. Runs on the UI thread before the window shows.
void setup_application(AppWindow& window, std::shared_ptr<Runtime> runtime,
                       std::shared_ptr<SharedSettings> settings);

/// @brief Ends the program's work once the window has closed, while the application object still
/// exists: the runtime stops (the camera loop and the other own threads are told to stop) and
/// joins every thread; then the window goes and the UI jobs still queued are dropped. Nothing is
/// left that could post to the application or log after it is destroyed. Runs on the UI thread.
void close_application(std::shared_ptr<AppWindow> window, Runtime& runtime);

}  // namespace dosario::gui
