#pragma once
// Application set-up: builds AppState from the settings and registers every screen's handlers.

#include <memory>

namespace dosario::gui {

class AppWindow;
class Runtime;
class SharedSettings;

/// @brief Builds the services and registers the handlers on `window`; ends the program with a
/// fixed message when a service cannot be built. Runs on the UI thread before the window shows.
void setup_application(AppWindow& window, std::shared_ptr<Runtime> runtime,
                       std::shared_ptr<SharedSettings> settings);

}  // namespace dosario::gui
