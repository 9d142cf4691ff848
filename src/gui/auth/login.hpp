#pragma once
// The user list and the password sign-in tasks.

#include <chrono>
#include <memory>
#include <string>

#include "gui/app_state.hpp"
#include "gui/auth/auth_ui.hpp"

namespace dosario::gui {

/// @brief How long `load_users` waits before trying again after a failed load (doubling up to
/// the second value).
struct UserListRetry {
    std::chrono::milliseconds first{std::chrono::seconds(2)};
    std::chrono::milliseconds longest{std::chrono::seconds(60)};
};

/// @brief Fetches the pharmacy's users and posts them; a load that fails (no answer, an answer
/// that does not decode, a refusal) is tried again after a pause until a list arrives; the
/// retries end with the application state.
void load_users(const std::shared_ptr<AppState>& state, const std::shared_ptr<AuthUi>& ui,
                UserListRetry retry = {});

/// @brief One password sign-in: on an accepted answer with a token, opens the session; always
/// posts exactly one outcome. The password is sent and then dropped; it is never logged.
void login_request(const std::shared_ptr<AppState>& state, const std::shared_ptr<AuthUi>& ui,
                   std::string user_name, std::string password);

/// @brief The translation key a failed sign-in shows: connection, else time-out, else invalid
/// credentials.
[[nodiscard]] const char* login_error_key(const HttpError& error);

}  // namespace dosario::gui
