#pragma once
// PasskeyKeyStore and LocalUserCheck: the credential store and user check of the local
// passkey authenticator.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gui/locked_slot.hpp"
#include "gui/passkey/ec_key.hpp"
#include "model/result.hpp"

namespace dosario::gui {

/// @brief A credential as the authenticator handles it.
struct PasskeyCredential {
    EcKey key;
    std::vector<std::uint8_t> id;
    std::string rp_id;
    std::optional<std::vector<std::uint8_t>> user_handle;
    std::optional<std::uint32_t> counter;
};

/// @brief One entry of an allow list.
struct CredentialDescriptor {
    std::string type = "public-key";
    std::vector<std::uint8_t> id;
    std::vector<std::string> transports;
};

/// @brief A new key waiting for the server's acceptance: (credential id text, PKCS#8 PEM text).
using PendingPasskey = std::pair<std::string, std::string>;
using PendingPasskeySlot = LockedSlot<PendingPasskey>;

/// CTAP status the store answers when a key cannot be saved (CTAP1_ERR_OTHER).
inline constexpr std::uint8_t kCtapErrOther = 0x7F;

/// @brief Key files "biometric_key_<id>.pem" in one folder; new keys go to the pending slot.
class PasskeyKeyStore final {
  public:
    PasskeyKeyStore(std::filesystem::path key_dir, std::shared_ptr<PendingPasskeySlot> pending)
        : key_dir_(std::move(key_dir)), pending_(std::move(pending)) {}

    /// Credentials whose key files exist and decode: those of the allow list in its order, or
    /// every key file of the folder without one. Never fails; bad files are skipped.
    [[nodiscard]] std::vector<PasskeyCredential> find_stored_passkeys(
        const std::optional<std::vector<CredentialDescriptor>>& allow_list,
        const std::string& rp_id) const;

    /// Parks the new key in the pending slot as (id text, PEM); the CTAP status on failure.
    [[nodiscard]] Result<void> save_passkey_credential(const PasskeyCredential& credential);

    /// Keeps nothing: the stored key files carry no counter.
    void update_passkey_credential(const PasskeyCredential&) {}

    /// Every credential of this store is discoverable.
    [[nodiscard]] static constexpr bool discoverable() { return true; }

    /// "biometric_key_" + id text + ".pem" in the folder.
    [[nodiscard]] std::filesystem::path key_path(const std::string& id_text) const;
    [[nodiscard]] const std::filesystem::path& key_dir() const noexcept { return key_dir_; }

  private:
    std::filesystem::path key_dir_;
    std::shared_ptr<PendingPasskeySlot> pending_;
};

/// @brief The authenticator's user check: presence always, verification only when a real check
/// (the operating system's prompt or a face match) passed for this operation.
class LocalUserCheck final {
  public:
    struct Answer {
        bool presence = false;
        bool verification = false;
    };
    /// Records that the user was verified; consumed by the next check.
    void grant_verification();
    /// Drops an unused grant.
    void revoke();
    [[nodiscard]] Answer check_user(bool presence, bool verification);

  private:
    std::mutex mutex_;
    bool granted_ = false;
};

/// @brief Writes `bytes` to `path` as a file readable and writable by its owner only (0600).
[[nodiscard]] Result<void> write_private_file(const std::filesystem::path& path,
                                              std::string_view bytes);

}  // namespace dosario::gui
