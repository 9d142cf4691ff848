/*
 * Finds passkeys in a folder of PEM files and hands new ones to a pending slot. Saving does not
 * touch the folder, so a new passkey is found only once its text has been written to the path that
 * key_path gives. LocalUserCheck keeps a one-time verification grant behind a mutex, separate from
 * the key files.
 */
#include "gui/passkey/key_store.hpp"

#include <openssl/crypto.h>

#include "gui/passkey/base64url.hpp"
#include "gui/regular_file.hpp"

namespace dosario::gui {
namespace fs = std::filesystem;
namespace {

// The id between prefix and suffix is base64url text: id bytes 01 02 give "biometric_key_AQI.pem".
constexpr std::string_view kPrefix = "biometric_key_";
constexpr std::string_view kSuffix = ".pem";

// A key file holds one PEM key of a few hundred bytes.
constexpr std::size_t kMaxKeyFileBytes = 64 * 1024;

// An unreadable file and a bad key both give nullopt, so callers just skip them. The file holds
// only the key: the user handle stays empty and the counter starts at 0.
std::optional<PasskeyCredential> load(const fs::path& path, std::vector<std::uint8_t> id,
                                      const std::string& rp_id) {
    auto text = read_regular_file(path, kMaxKeyFileBytes);
    if (!text) return std::nullopt;
    auto key = EcKey::from_pem(*text);
    // Wiped before the result is checked, so the text of a rejected file is cleared too.
    OPENSSL_cleanse(text->data(), text->size());
    if (!key) return std::nullopt;
    return PasskeyCredential{std::move(key).value(), std::move(id), rp_id, std::nullopt, 0u};
}

}  // namespace

fs::path PasskeyKeyStore::key_path(const std::string& id_text) const {
    return key_dir_ / (std::string(kPrefix) + id_text + std::string(kSuffix));
}

// An absent list scans the folder, in no fixed order, whereas a present but empty list finds
// nothing. The rp_id is only copied into the results.
std::vector<PasskeyCredential> PasskeyKeyStore::find_stored_passkeys(
    const std::optional<std::vector<CredentialDescriptor>>& allow_list,
    const std::string& rp_id) const {
    std::vector<PasskeyCredential> found;
    if (allow_list) {
        for (const auto& d : *allow_list) {
            if (auto c = load(key_path(base64url_encode(d.id)), d.id, rp_id)) {
                found.push_back(std::move(*c));
            }
        }
        return found;
    }
    std::error_code ec;
    fs::directory_iterator it(key_dir_, ec);
    // An error ends the scan without throwing: a missing folder gives an empty result, and a later
    // failure keeps what was found so far.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The length test demands at least one id character and keeps the subtraction below from
        // wrapping: "biometric_key_.pem" has exactly 14 + 4 characters and is skipped.
        if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
            !name.ends_with(kSuffix)) {
            continue;
        }
        const auto id_text = std::string_view(name).substr(
            kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
        auto id = base64url_decode(id_text);
        if (!id) continue;
        if (auto c = load(it->path(), std::move(id).value(), rp_id)) found.push_back(std::move(*c));
    }
    return found;
}

Result<void> PasskeyKeyStore::save_passkey_credential(const PasskeyCredential& credential) {
    auto pem = credential.key.to_pem();
    if (!pem) {
        return Error{"CTAP status 0x7F: " + pem.error().message};
    }
    pending_->set(PendingPasskey{base64url_encode(credential.id), *pem});
    // The slot was given its own copy of the text, so this one can be cleared.
    OPENSSL_cleanse(pem->data(), pem->size());
    return success();
}

void LocalUserCheck::grant_verification() {
    std::lock_guard lock(mutex_);
    granted_ = true;
}

void LocalUserCheck::revoke() {
    std::lock_guard lock(mutex_);
    granted_ = false;
}

LocalUserCheck::Answer LocalUserCheck::check_user(bool presence, bool verification) {
    std::lock_guard lock(mutex_);
    Answer a{presence, false};
    if (verification && granted_) a.verification = true;
    // Cleared even when verification was not asked for, so a grant covers one operation: after a
    // check with verification false, the next check needs a new grant.
    granted_ = false;
    return a;
}

Result<void> write_private_file(const fs::path& path, std::string_view bytes) {
    if (auto written = write_regular_file(path, bytes, 0600); !written) {
        return Error{"cannot write " + path.string() + ": " + written.error().message};
    }
    return success();
}

}  // namespace dosario::gui
