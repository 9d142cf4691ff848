#pragma once
// PasskeyClient: the WebAuthn client over this workstation's software authenticator (ES256).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/passkey/key_store.hpp"
#include "model/result.hpp"

namespace dosario::gui {

/// The relying party that the sign-in and the enrollment present; the server's relying-party
/// configuration must name the same host and origin.
inline constexpr const char* kPasskeyRelyingPartyHost = "dosario.local";
inline constexpr const char* kPasskeyOrigin = "https://dosario.local";

/// @brief Fixed settings of the local authenticator.
struct AuthenticatorSettings {
    std::array<std::uint8_t, 16> aaguid{};  ///< all zero
    std::vector<int> algorithms{-7};        ///< ES256 only
    std::vector<std::string> transports{"internal", "hybrid"};
    std::size_t credential_id_length = 16;
};

/// @brief The settings of this program's authenticator over `store`.
[[nodiscard]] AuthenticatorSettings build_passkey_authenticator(
    std::array<std::uint8_t, 16> aaguid);

struct RelyingPartyEntity {
    std::string id;
    std::string name;
};
struct UserEntity {
    std::vector<std::uint8_t> id;
    std::string name;
    std::string display_name;
};

/// @brief Credential creation options (WebAuthn `PublicKeyCredentialCreationOptions`).
struct CreationOptions {
    RelyingPartyEntity rp;
    UserEntity user;
    std::vector<std::uint8_t> challenge;
    std::vector<int> algorithms{-7};
};

/// @brief Assertion request options (WebAuthn `PublicKeyCredentialRequestOptions`).
struct RequestOptions {
    std::vector<std::uint8_t> challenge;
    std::string rp_id;
    std::optional<std::vector<CredentialDescriptor>> allow_credentials;
    std::string user_verification = "required";
};

/// @brief A new credential as the client returns it.
struct RegistrationCredential {
    std::vector<std::uint8_t> raw_id;
    std::vector<std::uint8_t> client_data_json;
    std::vector<std::uint8_t> authenticator_data;
    std::vector<std::uint8_t> public_key;  ///< DER SubjectPublicKeyInfo
    int public_key_algorithm = -7;
    std::vector<std::uint8_t> attestation_object;
    std::vector<std::string> transports;
    std::optional<std::string> attachment;
    /// Compact JSON: id, rawId, type, response{…}, authenticatorAttachment, clientExtensionResults.
    [[nodiscard]] std::string to_json() const;
};

/// @brief A signed assertion as the client returns it.
struct AssertionCredential {
    std::vector<std::uint8_t> raw_id;
    std::vector<std::uint8_t> client_data_json;
    std::vector<std::uint8_t> authenticator_data;
    std::vector<std::uint8_t> signature;
    std::optional<std::vector<std::uint8_t>> user_handle;
    std::optional<std::string> attachment;
    [[nodiscard]] std::string to_json() const;
};

/// @brief WebAuthn client and software authenticator in one; not thread-safe on its own (the
/// biometric service holds it behind a lock).
class PasskeyClient final {
  public:
    PasskeyClient(AuthenticatorSettings settings, PasskeyKeyStore store);

    /// Creates a credential; errors read "Client error: " + the kind of failure.
    [[nodiscard]] Result<RegistrationCredential> register_credential(
        std::string_view origin, const CreationOptions& options);
    /// Signs an assertion with a stored key of the allow list.
    [[nodiscard]] Result<AssertionCredential> authenticate(std::string_view origin,
                                                           const RequestOptions& options);

    [[nodiscard]] LocalUserCheck& user_check() noexcept { return user_check_; }
    [[nodiscard]] PasskeyKeyStore& store() noexcept { return store_; }
    [[nodiscard]] const AuthenticatorSettings& settings() const noexcept { return settings_; }

  private:
    AuthenticatorSettings settings_;
    PasskeyKeyStore store_;
    LocalUserCheck user_check_;
};

/// @brief The COSE_Key (EC2, P-256, ES256) of a public point 0x04‖x‖y, CBOR encoded.
[[nodiscard]] std::vector<std::uint8_t> cose_es256_key(const std::vector<std::uint8_t>& point);

/// @brief Parses an attestation object: its "fmt" and "authData".
struct AttestationParts {
    std::string fmt;
    std::vector<std::uint8_t> auth_data;
    bool att_stmt_empty = false;
};
[[nodiscard]] Result<AttestationParts> parse_attestation_object(
    const std::vector<std::uint8_t>& cbor);

}  // namespace dosario::gui
