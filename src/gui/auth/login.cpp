/*
 * Fetches the user list for the sign-in screen and carries out a password sign-in, both with
 * blocking requests on the calling thread. Answers go through send_and_decode, so a failed request
 * and an undecodable body arrive as the same HttpError type. Results leave by AuthUi, which queues
 * them for the UI thread; a successful sign-in first writes the session cells through
 * open_session.
 */
#include "gui/auth/login.hpp"

#include <openssl/crypto.h>

#include "gui/api/api_client.hpp"
#include "gui/auth/http_calls.hpp"
#include "gui/auth/session.hpp"
#include "gui/http/http_client.hpp"
#include "gui/http/json_body.hpp"
#include "gui/wire/request_bodies.hpp"
#include "model/log.hpp"

namespace dosario::gui {
namespace {

/// One load; true when the list reached the UI (or nothing more can be shown).
bool load_users_once(const std::shared_ptr<AppState>& state, const std::shared_ptr<AuthUi>& ui) {
    auto log = log::get("dosario_gui::handlers::login");
    auto result =
        send_and_decode(*state->api_client, HttpRequest::get(state->api_client->users_url()),
                        &parse_users_response);
    if (!result) {
        DLOG_ERROR(log, "Failed to load users: {}", result.error().message);
        ui->show_users_error();
        return false;
    }
    if (result->status != 200) {
        DLOG_WARN(log, "Failed to load users: {}", result->message);
        return false;
    }
    // A list that is present but empty passes this test, is shown and ends the retries.
    if (!result->data) {
        DLOG_WARN(log, "Failed to load users: the answer holds no user list");
        return false;
    }
    ui->show_users(std::move(*result->data));
    return true;
}

}  // namespace

void load_users(const std::shared_ptr<AppState>& state, const std::shared_ptr<AuthUi>& ui,
                UserListRetry retry) {
    if (load_users_once(state, ui)) return;
    // Try again later instead of leaving the sign-in screen without users until a restart.
    const auto next = std::min(retry.first * 2, retry.longest);
    // With the defaults the pauses run 2, 4, 8, 16, 32 and then 60 seconds, since min(64, 60) caps
    // the next one. The timer holds the state weakly, so a waiting retry does not keep it alive.
    std::weak_ptr<AppState> weak_state = state;
    state->runtime->after(retry.first, [weak_state, ui, retry, next] {
        if (auto s = weak_state.lock()) load_users(s, ui, UserListRetry{next, retry.longest});
    });
}

const char* login_error_key(const HttpError& error) {
    if (error.is_connect()) return "error-connection";
    if (error.is_timeout()) return "error-timeout";
    return "error-invalid-credentials";
}

void login_request(const std::shared_ptr<AppState>& state, const std::shared_ptr<AuthUi>& ui,
                   std::string user_name, std::string password) {
    LoginRequest body{user_name, state->api_client->pharmacy_id(), std::move(password)};
    auto request = HttpRequest::post(state->api_client->url("auth/v1/login"));
    request.json_body(to_json(body));
    // The password is already serialised into the request, so this copy can be wiped; the request
    // body has to last until the send returns.
    OPENSSL_cleanse(body.user_secret.data(), body.user_secret.size());
    LoginOutcome outcome = send_and_decode(*state->api_client, request, &parse_auth_response);
    if (request.body) OPENSSL_cleanse(request.body->data(), request.body->size());
    // A refusal keeps its envelope and goes to the UI unchanged.
    if (outcome && outcome->status == 200) {
        if (outcome->data) {
            open_session(*state, user_name, outcome->data->access_token, outcome->data->region);
        } else {
            // An accepted answer without a token opens no session: report it as a failure.
            outcome = HttpError{HttpError::Kind::Decode, "the sign-in answer holds no token"};
        }
    }
    ui->show_login_result(std::move(outcome));
}

}  // namespace dosario::gui
