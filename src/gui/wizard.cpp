/*
 * Builds the wizard window, runs it and picks up the settings that its save handler put into a
 * channel. The handler owns the sending end and the caller holds the receiving one.
 */
#include "gui/wizard.hpp"

#include "gui/fatal.hpp"
#include "gui/handlers/callbacks.hpp"
#include "gui/ui/wizard_window.hpp"

namespace dosario::gui {

std::pair<std::shared_ptr<WizardWindow>, Receiver<Settings>> create_wizard() {
    auto window = WizardWindow::create();
    if (!window) fatal("Failed to load WizardWindow", window.error().message);
    // Named, not a structured binding: clang before 16 cannot capture one in a lambda.
    auto channel = make_channel<Settings>();
    // Weak, so that a handler kept by the window does not keep the window itself alive.
    std::weak_ptr<WizardWindow> weak = *window;
    (*window)->on_save_requested([tx = std::move(channel.first), weak](const std::string& id) {
        handlers::wizard_save(weak, tx, id);
    });
    return {*window, std::move(channel.second)};
}

std::optional<Settings> run_wizard() {
    auto [window, rx] = create_wizard();
    if (auto r = window->run(); !r) fatal("Failed to run Wizard loop", r.error().message);
    // Asked only after the loop has ended; try_recv does not wait, so closing without saving gives
    // none.
    auto result = rx.try_recv();
    return result;
}

}  // namespace dosario::gui
