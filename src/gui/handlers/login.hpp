#pragma once
// Registrations of the sign-in screen and the session: password sign-in, user list, session
// watcher, sign-out and token renewal.

#include <memory>
#include <span>
#include <string_view>

#include <QImage>

#include "model/result.hpp"

namespace dosario::gui {
class AppWindow;
struct AppState;
}  // namespace dosario::gui

namespace dosario::gui::handlers {

/// @brief Installs `start_login` on `login-requested`: spawns one password sign-in.
void register_login_callback(AppWindow& window, const std::shared_ptr<AppState>& state);
/// @brief Spawns the user-list load (tried again after failures).
void spawn_user_list_load(AppWindow& window, const std::shared_ptr<AppState>& state);
/// @brief Starts the session watcher, installs `logout` on `logout-requested`, and signs out
/// (telling the user that the session has ended) when the server refuses the session's token.
void register_session_handlers(AppWindow& window, const std::shared_ptr<AppState>& state);
/// @brief Starts the token renewal (the window is not used).
void spawn_token_renewal(AppWindow& window, const std::shared_ptr<AppState>& state);

/// @brief Reads an embedded picture (format detected from its bytes) as an RGBA image.
[[nodiscard]] Result<QImage> decode_embedded_image(std::span<const unsigned char> bytes);
/// @brief The portrait of a demo account (exact, case-sensitive name), else a null image.
[[nodiscard]] QImage avatar_for_user(std::string_view username);
/// @brief Whether `avatar_for_user` has a portrait for the name (nothing is decoded).
[[nodiscard]] bool has_avatar(std::string_view username);

}  // namespace dosario::gui::handlers
