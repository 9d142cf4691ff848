/*
 * Asks the operating system to confirm the user and, depending on the answer, starts one of two
 * sign-in routes. biometric_login_entry calls native_auth_prompt, which uses the authenticator
 * held in one process-wide slot behind g_mutex. Success queues the passkey sign-in on the blocking
 * pool; a refusal or a missing prompt switches the camera service on instead.
 */
#include "gui/auth/native_prompt.hpp"

#include <mutex>

#include "gui/app_state.hpp"
#include "gui/auth/passkey_login.hpp"
#include "gui/biometrics/biometric_service.hpp"
#include "gui/i18n.hpp"
#include "model/log.hpp"

namespace dosario::gui {
namespace {

/// Linux has no system-wide user-consent prompt: the check is always unavailable.
class UnavailableNativeAuthenticator final : public NativeAuthenticator {
  public:
    Result<void> verify(std::string_view, std::string_view) override {
        return Error{"DeviceNotPresent"};
    }
};

std::mutex g_mutex;
// Callers must hold g_mutex while they use the returned reference, since it is the shared slot
// itself.
std::shared_ptr<NativeAuthenticator>& slot() {
    static std::shared_ptr<NativeAuthenticator> a =
        std::make_shared<UnavailableNativeAuthenticator>();
    return a;
}

}  // namespace

// Hands out a copy of the pointer, so the lock is free while verify blocks and a replaced
// authenticator lives until its call ends.
std::shared_ptr<NativeAuthenticator> platform_native_authenticator() {
    std::lock_guard lock(g_mutex);
    return slot();
}

void set_platform_native_authenticator(std::shared_ptr<NativeAuthenticator> authenticator) {
    std::lock_guard lock(g_mutex);
    // A null argument puts the default back, so the slot is not left empty.
    slot() = authenticator ? std::move(authenticator)
                           : std::make_shared<UnavailableNativeAuthenticator>();
}

Result<void> native_auth_prompt(std::string_view title, std::string_view description) {
    DLOG_INFO(log::get("dosario_gui::biometrics"), "Triggering native OS authentication prompt: {}",
              title);
    // Sizes count bytes: a title of 128 passes, 129 fails, and "ñ" in UTF-8 takes two.
    if (title.size() > 128 || description.size() > 1024)
        return Error{"Failed to create WindowsText"};
    auto answer = platform_native_authenticator()->verify(title, description);
    if (!answer) return Error{"Native authentication failed: " + answer.error().message};
    return success();
}

void biometric_login_entry(std::optional<std::string> user,
                           const std::shared_ptr<BiometricService>& service,
                           const std::shared_ptr<AppState>& state,
                           const std::shared_ptr<AuthUi>& ui) {
    auto log = log::get("dosario_gui::handlers::biometrics");
    const std::string title = translate("login-title");
    const std::string description = translate("login-description");
    if (auto ok = native_auth_prompt(title, description); ok) {
        DLOG_INFO(log, "Native biometric authentication successful!");
        state->runtime->spawn_blocking(
            [user = std::move(user), state, ui] { native_sign_in_task(user, state, ui); });
    } else {
        DLOG_WARN(log, "Native biometric authentication failed or unavailable: {}",
                  ok.error().message);
        DLOG_INFO(log, "Falling back to webcam biometric service...");
        service->service_active->store(true);
    }
}

}  // namespace dosario::gui
