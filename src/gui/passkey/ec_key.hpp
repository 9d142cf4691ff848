#pragma once
// EcKey: a P-256 private key for ES256 passkeys, with its PKCS#8 PEM form.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/result.hpp"

struct evp_pkey_st;

namespace dosario::gui {

/// @brief Longest key file text that EcKey::from_pem reads (a P-256 key takes about 250 bytes).
inline constexpr std::size_t kMaxKeyFileBytes = 64 * 1024;

/// @brief A P-256 (prime256v1) key pair held by OpenSSL.
class EcKey {
  public:
    /// A fresh random key.
    [[nodiscard]] static Result<EcKey> generate();
    /// Reads a PKCS#8 PEM ("PRIVATE KEY" label exactly, at most kMaxKeyFileBytes) holding a
    /// valid P-256 key whose public point belongs to its private value.
    [[nodiscard]] static Result<EcKey> from_pem(std::string_view pem);

    /// PKCS#8 PrivateKeyInfo in PEM armour, base64 lines of 64 characters, CR LF line ends.
    [[nodiscard]] Result<std::string> to_pem() const;
    /// The public point: 0x04, x (32 bytes), y (32 bytes).
    [[nodiscard]] std::vector<std::uint8_t> public_point() const;
    /// The public key as DER SubjectPublicKeyInfo.
    [[nodiscard]] std::vector<std::uint8_t> public_key_der() const;
    /// ECDSA over SHA-256 of `data`, DER encoded (the ES256 signature of WebAuthn).
    [[nodiscard]] Result<std::vector<std::uint8_t>> sign(std::span<const std::uint8_t> data) const;
    /// Checks an ES256 DER signature (for tests and the local backend).
    [[nodiscard]] static bool verify(std::span<const std::uint8_t> public_key_der,
                                     std::span<const std::uint8_t> data,
                                     std::span<const std::uint8_t> signature);

  private:
    struct Free {
        void operator()(evp_pkey_st* k) const;
    };
    explicit EcKey(evp_pkey_st* k) : key_(k, Free{}) {}
    std::shared_ptr<evp_pkey_st> key_;
};

/// @brief SHA-256 of `data`.
[[nodiscard]] std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> data);
/// @brief `n` cryptographically random bytes.
[[nodiscard]] std::vector<std::uint8_t> random_bytes(std::size_t n);

}  // namespace dosario::gui
