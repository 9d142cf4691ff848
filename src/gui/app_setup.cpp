#include "gui/app_setup.hpp"

#include "gui/app_state.hpp"
#include "gui/handlers/callbacks.hpp"
#include "gui/prescriptions_setup.hpp"
#include "gui/ui/app_window.hpp"
#include "model/log.hpp"

namespace dosario::gui {

void setup_application(AppWindow& window, std::shared_ptr<Runtime> runtime,
                       std::shared_ptr<SharedSettings> settings) {
    // The settings are read once; later changes to the file take effect at the next start.
    const ApplicationSettings app = settings->read();

    // The medicines database is opened once; it stays open, read-only, until the program ends.
    auto prescriptions = open_prescriptions_or_exit(app.prescription_db_path);

    auto state = std::make_shared<AppState>();
    state->runtime = std::move(runtime);
    state->settings_cell = settings;
    state->prescription_pool = std::move(prescriptions);

    handlers::register_exit_handler(window);
}

}  // namespace dosario::gui
