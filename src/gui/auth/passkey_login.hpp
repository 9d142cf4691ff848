#pragma once
// Passkey sign-in against the server, its two starters, and the passkey enrollment.

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace dosario::gui {

struct AppState;
class AuthUi;
class BiometricService;

/// @brief Which check named the user before the passkey sign-in; the authenticator reports user
/// verification because of it.
enum class VerifiedBy { FaceMatch, OsPrompt };

/// @brief Proves to the server that this workstation holds a passkey of `user` and opens the
/// session; true only when the session was opened.
bool passkey_login(const std::string& user, VerifiedBy check,
                   const std::shared_ptr<AppState>& state, const std::shared_ptr<AuthUi>& ui);

/// @brief Started by the camera loop after a face match: the sign-in; after a failure, clears
/// `sign_in_pending` 2 seconds later (without blocking a worker).
void camera_sign_in_task(std::string user, const std::shared_ptr<AppState>& state,
                         const std::shared_ptr<AuthUi>& ui,
                         std::shared_ptr<std::atomic<bool>> sign_in_pending);

/// @brief Started after the operating system's prompt succeeded: the sign-in of `user`, nothing
/// without one.
void native_sign_in_task(std::optional<std::string> user, const std::shared_ptr<AppState>& state,
                         const std::shared_ptr<AuthUi>& ui);

/// @brief Registers a passkey for the signed-in user; writes the key file and the face template
/// once the server accepted it. Posts exactly one outcome while the session lasts (success or an
/// error line); nothing without a signed-in user.
void passkey_enroll(const std::shared_ptr<AppState>& state, const std::shared_ptr<AuthUi>& ui);

/// @brief Switches the camera loop into enrollment mode for the signed-in user.
void enable_enrollment_capture(const std::shared_ptr<AppState>& state,
                               const std::shared_ptr<BiometricService>& service);

}  // namespace dosario::gui
