#include "gui/handlers/callbacks.hpp"

#include "gui/ui/app_window.hpp"
#include "gui/ui/wizard_window.hpp"

namespace dosario::gui::handlers {

void wizard_save(const std::weak_ptr<WizardWindow>& window, const Sender<Settings>& tx,
                 const std::string& pharmacy_id_text) {
    auto w = window.lock();
    if (!w) return;
    auto id = Uuid::parse(pharmacy_id_text);
    if (!id) {
        w->set_error_message("ID de Farmacia inválido. Debe ser un UUID válido.");
        return;
    }
    Settings settings;
    settings.application.url = DOSARIO_DEFAULT_SERVER_URL;
    settings.application.pharmacy_id = *id;
    settings.application.request_timeout_millis = std::chrono::milliseconds(5000);
    settings.application.prescription_db_path = default_prescription_db_path();
    if (auto saved = save_settings(settings); !saved) {
        w->set_error_message("Error guardando configuración: " + saved.error().message);
        return;
    }
    (void)tx.send(settings);  // a receiver that is gone no longer needs them
    w->hide();
}

void register_exit_handler(AppWindow& window) {
    std::weak_ptr<AppWindow> weak = window.weak();
    window.on_exit_requested([weak] {
        if (auto w = weak.lock()) w->hide();
    });
}

}  // namespace dosario::gui::handlers
