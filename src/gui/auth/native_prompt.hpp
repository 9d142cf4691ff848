#pragma once
// The operating system's user-verification prompt and the biometric sign-in entry.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/result.hpp"

namespace dosario::gui {

struct AppState;
class AuthUi;
class BiometricService;

/// @brief The platform's user-consent verification: shows a prompt and blocks until answered.
class NativeAuthenticator {
  public:
    virtual ~NativeAuthenticator() = default;
    /// Success, or the name of the failure kind ("Canceled", "DeviceNotPresent", …).
    [[nodiscard]] virtual Result<void> verify(std::string_view title,
                                              std::string_view description) = 0;
};

/// @brief The authenticator of this platform. On Linux there is no such service: it always
/// answers "DeviceNotPresent", so the sign-in falls back to the camera.
[[nodiscard]] std::shared_ptr<NativeAuthenticator> platform_native_authenticator();
/// @brief Replaces the platform's authenticator (tests).
void set_platform_native_authenticator(std::shared_ptr<NativeAuthenticator> authenticator);

/// @brief Shows the prompt: "Failed to create WindowsText" when the title exceeds 128 bytes or the
/// description 1024 bytes, "Native authentication failed: <kind>" on a refusal.
[[nodiscard]] Result<void> native_auth_prompt(std::string_view title, std::string_view description);

/// @brief Body of the thread that starts a biometric sign-in: the prompt first; on success the
/// passkey sign-in of `user`, otherwise the camera face check (service switched on).
void biometric_login_entry(std::optional<std::string> user,
                           const std::shared_ptr<BiometricService>& service,
                           const std::shared_ptr<AppState>& state,
                           const std::shared_ptr<AuthUi>& ui);

}  // namespace dosario::gui
