/*
 * Runs the two passkey exchanges with the server, sign-in and enrollment, each as a begin request,
 * a local signing step and a finish request tied together by the server's challenge identifier.
 * Sign-in looks for a local key file and ends in open_session; enrollment creates a key and writes
 * it to disk after the server accepts it. Both use the authenticator in BiometricService and hold
 * its mutex while user verification is granted. Enrollment carries a session ticket, so that its
 * messages stop once the session user changes.
 */
#include "gui/auth/passkey_login.hpp"

#include <filesystem>

#include <openssl/crypto.h>

#include "gui/api/api_client.hpp"
#include "gui/app_state.hpp"
#include "gui/auth/auth_ui.hpp"
#include "gui/auth/http_calls.hpp"
#include "gui/auth/native_prompt.hpp"
#include "gui/auth/session.hpp"
#include "gui/biometrics/biometric_service.hpp"
#include "gui/biometrics/face_template.hpp"
#include "gui/i18n.hpp"
#include "gui/passkey/base64url.hpp"
#include "gui/passkey/key_store.hpp"
#include "gui/wire/request_bodies.hpp"
#include "model/log.hpp"

namespace dosario::gui {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Failures return false; the missing local key is the one that also posts to the UI. The requests
// block, so call this on a worker thread.
bool passkey_login(const std::string& user, VerifiedBy check,
                   const std::shared_ptr<AppState>& state, const std::shared_ptr<AuthUi>& ui) {
    auto log = log::get("dosario_gui::handlers::biometrics");
    auto& api = *state->api_client;
    auto& service = *state->biometric_service;
    (void)check;  // both checks are real ones; the grant below rests on them

    auto begin_req = HttpRequest::post(api.url("auth/v1/passkey/authenticate/begin"));
    begin_req.json_body(to_json(PasskeyAuthBeginRequest{api.pharmacy_id(), user}));
    auto begin = send_and_decode(api, begin_req, &parse_auth_begin_response);
    if (!begin) {
        DLOG_ERROR(log, "Failed to begin passkey auth: {}", debug_text(begin.error()));
        return false;
    }
    if (!begin->data) return false;
    const auto& challenge = *begin->data;
    DLOG_INFO(log, "Passkey auth begin: found {} credentials", challenge.credential_ids.size());
    for (std::size_t i = 0; i < challenge.credential_ids.size(); ++i) {
        DLOG_INFO(log, "  Credential [{}]: {}", i, challenge.credential_ids[i]);
    }

    // The first listed credential with a key file here; an identifier becomes part of a file
    // name only when it is plain unpadded base64url.
    const PasskeyKeyStore& store = service.authenticator->client.store();
    // Identifiers are tried in the server's order. With three of them, the first malformed, the
    // second without a file and the third with one, the third is chosen.
    std::optional<std::string> chosen;
    for (const auto& id : challenge.credential_ids) {
        if (!is_base64url(id)) {
            DLOG_WARN(log, "Ignoring a credential identifier that is not URL-safe base64: {}", id);
            continue;
        }
        // The error_code form reports a file system failure without throwing; such an identifier
        // is passed over like one without a file.
        std::error_code ec;
        const auto st = fs::status(store.key_path(id), ec);
        if (!ec && fs::exists(st)) {
            chosen = id;
            break;
        }
    }
    if (!chosen) {
        DLOG_WARN(log, "No matching local credential found for user: {}", user);
        // Repeating the face match cannot help without a key here, so the camera service goes off.
        // The request and signing failures leave it as it was.
        service.service_active->store(false);
        ui->show_no_credentials();
        return false;
    }

    // Run at once as a lambda, so that the decoding and signing errors meet in one check below and
    // the authenticator's lock is released before the finish request.
    auto assertion = [&]() -> Result<std::string> {
        auto challenge_bytes = base64url_decode(challenge.challenge_b64);
        if (!challenge_bytes) return Error{"invalid challenge: " + challenge_bytes.error().message};
        auto id_bytes = base64url_decode(*chosen);
        if (!id_bytes) return Error{"invalid credential id: " + id_bytes.error().message};
        RequestOptions options{*challenge_bytes, kPasskeyRelyingPartyHost,
                               std::vector<CredentialDescriptor>{{"public-key", *id_bytes, {}}},
                               "required"};
        // One lock spans grant, signature and revoke; otherwise another thread could sign under
        // this grant or revoke it too early.
        std::lock_guard lock(service.authenticator->mutex);
        auto& client = service.authenticator->client;
        client.user_check().grant_verification();
        auto signed_cred = client.authenticate(kPasskeyOrigin, options);
        // Revoked before the result is examined, so that a failed signature leaves no grant
        // behind.
        client.user_check().revoke();
        if (!signed_cred) return signed_cred.error();
        return signed_cred->to_json();
    }();
    if (!assertion) {
        DLOG_ERROR(log, "Failed to create authentication assertion: {}", assertion.error().message);
        return false;
    }

    auto finish_req = HttpRequest::post(api.url("auth/v1/passkey/authenticate/finish"));
    finish_req.json_body(to_json(PasskeyAuthFinishRequest{challenge.challenge_id, *assertion}));
    auto finish = send_and_decode(api, finish_req, &parse_auth_finish_response);
    if (!finish) {
        DLOG_ERROR(log, "Failed to finish passkey auth: {}", debug_text(finish.error()));
        return false;
    }
    if (!finish->data) return false;
    if (!finish->data->matched) {
        DLOG_WARN(log, "Passkey auth failed: no match");
        return false;
    }
    if (!finish->data->token) {
        // A match without a token would open a session the server does not know.
        DLOG_WARN(log, "Passkey auth failed: the answer holds no token");
        return false;
    }
    DLOG_INFO(log, "Passkey auth successful for {}", user);
    // The session cells are filled before the welcome is queued, so that the UI job comes after
    // the session is open.
    open_session(*state, user, finish->data->token, finish->data->region);
    service.service_active->store(false);
    ui->show_biometric_welcome(user);
    return true;
}

void camera_sign_in_task(std::string user, const std::shared_ptr<AppState>& state,
                         const std::shared_ptr<AuthUi>& ui,
                         std::shared_ptr<std::atomic<bool>> sign_in_pending) {
    // After a success the flag is left as it is. The timer captures the flag alone and so does not
    // prolong the life of the state.
    if (passkey_login(user, VerifiedBy::FaceMatch, state, ui)) return;
    state->runtime->after(2s, [sign_in_pending] { sign_in_pending->store(false); });
}

void native_sign_in_task(std::optional<std::string> user, const std::shared_ptr<AppState>& state,
                         const std::shared_ptr<AuthUi>& ui) {
    if (!user) return;
    (void)passkey_login(*user, VerifiedBy::OsPrompt, state, ui);
}

void enable_enrollment_capture(const std::shared_ptr<AppState>& state,
                               const std::shared_ptr<BiometricService>& service) {
    // The target is set before the service is switched on, so that a camera loop that sees the
    // flag also finds the enrollment user.
    service->set_enrollment_target(state->session_user->get(), true);
    service->service_active->store(true);
}

void passkey_enroll(const std::shared_ptr<AppState>& state, const std::shared_ptr<AuthUi>& ui) {
    auto log = log::get("dosario_gui::handlers::enrollment");
    const auto user = state->session_user->get();
    if (!user) return;
    const auto session = state->session_epoch->ticket();
    auto& service = *state->biometric_service;
    auto& api = *state->api_client;

    auto prompt =
        native_auth_prompt(translate("enrollment-title"), translate("enrollment-description"));
    if (!prompt) {
        DLOG_WARN(log, "Native enrollment verification failed: {}", prompt.error().message);
    }
    DLOG_INFO(log, "Enrolling passkey for user: {}", *user);
    // Both requests use this copy of the token, even if a renewal replaces the one in the cell
    // meanwhile.
    const std::string token = state->session_token->get().value_or("");

    auto begin_req = HttpRequest::post(api.url("auth/v1/passkey/register/begin"));
    begin_req.header("Authorization", "Bearer " + token);
    auto begin = send_and_decode(api, begin_req, &parse_register_begin_response);
    // Every failure ends the dialog's busy state with its error line, so that the user can try
    // again; a result of an earlier session is not shown.
    if (!begin) {
        DLOG_ERROR(log, "Failed to begin passkey enrollment: {}", debug_text(begin.error()));
        if (session.current()) ui->show_enrollment_request_error(begin.error().message);
        return;
    }
    if (!begin->data) {
        DLOG_WARN(log, "Passkey enrollment refused by server: {}", begin->message);
        if (session.current()) {
            ui->show_enrollment_error(begin->message.empty() ? translate("error-enrollment-no-data")
                                                             : begin->message);
        }
        return;
    }

    // A captured face is optional: without one the enrollment goes on and nothing is added here.
    // The user name is stored with the embedding because the session may have changed by the time
    // it is written.
    if (auto embedding = service.captured_embedding->get()) {
        service.pending_face_template->set(FaceTemplatePending{*user, std::move(*embedding)});
    }

    auto credential = [&]() -> Result<std::string> {
        auto challenge = base64url_decode(begin->data->challenge_b64);
        if (!challenge) return Error{"invalid challenge: " + challenge.error().message};
        // The user identifier is the bytes of the user name, so "ana" becomes 97, 110, 97; the two
        // strings after it are the name itself.
        CreationOptions options{
            {kPasskeyRelyingPartyHost, "Dosario"},
            {std::vector<std::uint8_t>(user->begin(), user->end()), *user, *user},
            *challenge,
            {-7}};
        std::lock_guard lock(service.authenticator->mutex);
        auto& client = service.authenticator->client;
        // The outcome of the prompt counts here: a refused or unavailable prompt does not stop the
        // enrollment, but the key is then created without the grant.
        if (prompt) client.user_check().grant_verification();
        auto created = client.register_credential(kPasskeyOrigin, options);
        client.user_check().revoke();
        if (!created) return created.error();
        return created->to_json();
    }();
    if (!credential) {
        DLOG_ERROR(log, "Failed to create registration attestation: {}",
                   credential.error().message);
        // This clean-up runs even when the session has ended; the ticket decides about the message
        // alone.
        service.clear_face_results();
        if (session.current()) ui->show_enrollment_request_error(credential.error().message);
        return;
    }

    auto finish_req = HttpRequest::post(api.url("auth/v1/passkey/register/finish"));
    finish_req.header("Authorization", "Bearer " + token);
    finish_req.json_body(to_json(PasskeyRegisterFinishRequest{
        begin->data->challenge_id, *credential, std::string("Estación de trabajo")}));
    auto finish = send_and_decode(api, finish_req, &parse_register_finish_response);
    if (!finish) {
        DLOG_ERROR(log, "Failed to finish passkey enrollment: {}", debug_text(finish.error()));
        service.clear_face_results();
        if (session.current()) ui->show_enrollment_request_error(finish.error().message);
        return;
    }
    // This answer is judged by its status, as its data is not used.
    if (finish->status != 200) {
        DLOG_WARN(log, "Passkey enrollment rejected by server: {}", finish->message);
        service.clear_face_results();
        if (session.current()) ui->show_enrollment_error(finish->message);
        return;
    }
    DLOG_INFO(log, "Passkey enrolled successfully for {}", *user);

    // Both are taken before anything is written; nothing stays pending.
    auto key = service.pending_passkey->take();
    auto face = service.pending_face_template->take();
    // Without its key file the new passkey cannot sign anyone in on this workstation.
    Result<void> stored = Error{"the new key was no longer waiting to be stored"};
    // The server has accepted the passkey by now, so the files are written even if the session
    // ended in the meantime.
    if (key) {
        // The name must match what store.key_path builds for the same identifier, because
        // passkey_login finds the key by that path.
        stored = write_private_file(service.config_dir / ("biometric_key_" + key->first + ".pem"),
                                    key->second);
        // Wiped whether or not the write succeeded.
        OPENSSL_cleanse(key->second.data(), key->second.size());
    }
    // The face template follows a stored key, so a failed key write leaves no new template.
    // Without a face the result of the key write stands.
    if (stored && face) stored = write_face_template(service.config_dir, face->first, face->second);
    if (!stored) {
        DLOG_ERROR(log, "Failed to persist enrolled credential: {}", stored.error().message);
        // The server knows the passkey but this workstation cannot use it: say so, in the
        // user's words (the log has the system's reason).
        if (session.current()) ui->show_enrollment_error(translate("error-passkey-not-stored"));
        return;
    }
    if (session.current()) ui->show_enrollment_success();
}

}  // namespace dosario::gui
