#pragma once
// Small window actions: the wizard's save, the main window's exit entry and page navigation.

#include <memory>
#include <string>

#include "gui/channel.hpp"
#include "gui/configuration.hpp"

namespace dosario::gui {
class AppWindow;
class WizardWindow;
}  // namespace dosario::gui

namespace dosario::gui::handlers {

/// @brief Checks the typed pharmacy identifier, writes the settings file, sends the settings and
/// hides the wizard; on failure shows the reason in the wizard's error line.
void wizard_save(const std::weak_ptr<WizardWindow>& window, const Sender<Settings>& tx,
                 const std::string& pharmacy_id_text);

/// @brief Installs the handler of "Archivo" > "Salir": hides the main window.
void register_exit_handler(AppWindow& window);

/// @brief Installs the page navigation of the two panes: empties the panes' page lists and
/// handles `PaneState.open-page` and `PaneState.close-page` (see pane_navigation.hpp).
void register_pane_handlers(AppWindow& window);

}  // namespace dosario::gui::handlers
