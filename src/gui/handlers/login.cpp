#include "gui/handlers/login.hpp"

#include "gui/app_state.hpp"
#include "gui/auth/login.hpp"
#include "gui/auth/session.hpp"
#include "gui/handlers/auth_window_ui.hpp"
#include "gui/ui/app_window.hpp"

namespace dosario::gui::handlers {
namespace {

std::shared_ptr<WindowAuthUi> make_ui(AppWindow& window) {
    return std::make_shared<WindowAuthUi>(WeakWindow<AppWindow>(window.shared_from_this()));
}

}  // namespace

void register_login_callback(AppWindow& window, const std::shared_ptr<AppState>& state) {
    auto ui = make_ui(window);
    window.on_login_requested([state, ui](const std::string& user, const std::string& password) {
        state->runtime->spawn([state, ui, user, password]() mutable {
            login_request(state, ui, std::move(user), std::move(password));
        });
    });
}

void spawn_user_list_load(AppWindow& window, const std::shared_ptr<AppState>& state) {
    std::shared_ptr<AuthUi> ui = make_ui(window);
    state->runtime->spawn([state, ui] { load_users(state, ui); });
}

void register_session_handlers(AppWindow& window, const std::shared_ptr<AppState>& state) {
    auto ui = make_ui(window);
    auto watcher = watch_session_user(state, ui);
    std::weak_ptr<AppState> weak = state;
    window.on_logout_requested([weak, watcher] {
        if (auto s = weak.lock()) end_session(*s);
    });
}

void spawn_token_renewal(AppWindow& window, const std::shared_ptr<AppState>& state) {
    (void)window;
    renew_token(state);
}

}  // namespace dosario::gui::handlers
