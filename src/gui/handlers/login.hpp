#pragma once
// Registrations of the sign-in screen and the session: password sign-in, user list, session
// watcher, sign-out and token renewal.

#include <memory>

namespace dosario::gui {
class AppWindow;
struct AppState;
}  // namespace dosario::gui

namespace dosario::gui::handlers {

/// @brief Installs `start_login` on `login-requested`: spawns one password sign-in.
void register_login_callback(AppWindow& window, const std::shared_ptr<AppState>& state);
/// @brief Spawns the user-list load (tried again after failures).
void spawn_user_list_load(AppWindow& window, const std::shared_ptr<AppState>& state);
/// @brief Starts the session watcher and installs `logout` on `logout-requested`.
void register_session_handlers(AppWindow& window, const std::shared_ptr<AppState>& state);
/// @brief Starts the token renewal (the window is not used).
void spawn_token_renewal(AppWindow& window, const std::shared_ptr<AppState>& state);

}  // namespace dosario::gui::handlers
