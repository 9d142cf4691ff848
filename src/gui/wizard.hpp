#pragma once
// First-run wizard launch: shows WizardWindow and collects the settings its save handler sent.

#include <memory>
#include <optional>
#include <utility>

#include "gui/channel.hpp"
#include "gui/configuration.hpp"

namespace dosario::gui {

class WizardWindow;

/// @brief Creates the wizard window with `wizard_save` wired to a fresh settings channel.
/// Ends the program with "Failed to load WizardWindow" when the window cannot be created.
[[nodiscard]] std::pair<std::shared_ptr<WizardWindow>, Receiver<Settings>> create_wizard();

/// @brief Runs the wizard; the settings it saved, or none when it was closed without saving.
[[nodiscard]] std::optional<Settings> run_wizard();

}  // namespace dosario::gui
