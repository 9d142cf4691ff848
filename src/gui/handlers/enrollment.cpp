#include "gui/handlers/enrollment.hpp"

#include "gui/app_state.hpp"
#include "gui/auth/passkey_login.hpp"
#include "gui/biometrics/biometric_service.hpp"
#include "gui/handlers/auth_window_ui.hpp"
#include "gui/i18n.hpp"
#include "gui/ui/app_window.hpp"
#include "model/log.hpp"

namespace dosario::gui::handlers {
namespace {

const std::shared_ptr<spdlog::logger>& logger() {
    static const auto log = dosario::log::get("dosario_gui::handlers::enrollment");
    return log;
}

}  // namespace

void register_enrollment_handlers(AppWindow& window, const std::shared_ptr<AppState>& state) {
    auto ui = std::make_shared<WindowAuthUi>(WeakWindow<AppWindow>(window.shared_from_this()));
    std::weak_ptr<AppState> weak_state = state;
    WeakWindow<AppWindow> weak_window(window.shared_from_this());
    window.enrollment_state().on_enroll_requested([weak_state, weak_window, ui] {
        auto state = weak_state.lock();
        if (!state) return;
        if (auto w = weak_window.upgrade()) {
            auto enrollment = w->enrollment_state();
            enrollment.set_enrolling(true);
            enrollment.set_status_text(translate("status-passkey-registering"));
        }
        state->runtime->spawn_blocking([state, ui] { passkey_enroll(state, ui); });
    });
}

void install_enrollment_active_handler(AppWindow& window, const std::shared_ptr<AppState>& state) {
    std::weak_ptr<AppState> weak_state = state;
    window.enrollment_state().on_active_state_changed([weak_state](bool active) {
        DLOG_INFO(logger(), "Enrollment active state changed to: {}", active);
        auto state = weak_state.lock();
        if (!state || !state->biometric_service) return;
        if (active) {
            auto service = state->biometric_service;
            state->runtime->spawn([state, service] { enable_enrollment_capture(state, service); });
        } else {
            leave_enrollment_mode(*state);
        }
    });
}

void leave_enrollment_mode(AppState& state) {
    auto& service = state.biometric_service;
    if (!service) return;
    service->set_enrollment_target(std::nullopt, false);
    service->service_active->store(false);
}

}  // namespace dosario::gui::handlers
