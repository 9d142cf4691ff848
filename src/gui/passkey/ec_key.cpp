/*
 * Wraps OpenSSL so that a P-256 key can be made, read from PEM, written back, and used to sign and
 * verify ECDSA over SHA-256. Keys enter through generate or from_pem, and from then on the object
 * is only read: each accessor asks OpenSSL for the encoding it returns. Copies of an EcKey share
 * one OpenSSL key through a shared pointer. Buffers that held private key text are wiped here
 * before they are freed, while the string to_pem returns is the caller's to wipe.
 */
#include "gui/passkey/ec_key.hpp"

#include <cstring>

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

namespace dosario::gui {
namespace {

struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
using Bio = std::unique_ptr<BIO, BioFree>;
struct CtxFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, CtxFree>;

// OpenSSL knows this curve under two names, so both count as a match. A key of another type, or
// one without a readable group name, gives false.
bool is_p256(EVP_PKEY* k) {
    if (EVP_PKEY_get_base_id(k) != EVP_PKEY_EC) return false;
    char group[64] = {0};
    std::size_t len = 0;
    if (EVP_PKEY_get_utf8_string_param(k, OSSL_PKEY_PARAM_GROUP_NAME, group, sizeof group, &len) !=
        1)
        return false;
    return std::strcmp(group, "prime256v1") == 0 || std::strcmp(group, "P-256") == 0;
}

}  // namespace

// Runs once, when the last EcKey copy sharing the key goes away. Defined here because the header
// only forward-declares the OpenSSL type.
void EcKey::Free::operator()(evp_pkey_st* k) const {
    EVP_PKEY_free(k);
}

Result<EcKey> EcKey::generate() {
    EVP_PKEY* k = EVP_EC_gen("P-256");
    if (k == nullptr) return Error{"cannot generate a P-256 key"};
    return EcKey(k);
}

Result<EcKey> EcKey::from_pem(std::string_view pem) {
    // OpenSSL takes the length as an int, and a negative one as "up to the first NUL".
    if (pem.size() > kMaxKeyFileBytes) return Error{"key file too large"};
    Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) return Error{"out of memory"};
    char* name = nullptr;
    char* header = nullptr;
    unsigned char* data = nullptr;
    long len = 0;
    // On success the name, header and data buffers belong to this function, so they are freed
    // below before any further return.
    if (PEM_read_bio(bio.get(), &name, &header, &data, &len) != 1) return Error{"not a PEM file"};
    const bool label_ok = std::strcmp(name, "PRIVATE KEY") == 0;
    const unsigned char* p = data;
    PKCS8_PRIV_KEY_INFO* info = label_ok ? d2i_PKCS8_PRIV_KEY_INFO(nullptr, &p, len) : nullptr;
    OPENSSL_free(name);
    OPENSSL_free(header);
    // The DER bytes are the unencrypted private key, hence a wipe and not a plain free. This runs
    // for a wrong label too.
    OPENSSL_clear_free(data, static_cast<std::size_t>(len));
    if (!label_ok) return Error{"PEM label is not PRIVATE KEY"};
    if (info == nullptr) return Error{"malformed PKCS#8 key"};
    EVP_PKEY* k = EVP_PKCS82PKEY(info);
    PKCS8_PRIV_KEY_INFO_free(info);
    if (k == nullptr) return Error{"malformed PKCS#8 key"};
    // Ownership passes to the EcKey before the remaining checks, so their early returns free the
    // key.
    EcKey key(k);
    if (!is_p256(k)) return Error{"not a P-256 key"};
    // The point must also be the private value's: a file may carry the public key of another
    // key, which would be registered while the signatures come from this one.
    PkeyCtx ctx(EVP_PKEY_CTX_new(k, nullptr));
    if (!ctx || EVP_PKEY_private_check(ctx.get()) != 1 || EVP_PKEY_public_check(ctx.get()) != 1 ||
        EVP_PKEY_pairwise_check(ctx.get()) != 1) {
        return Error{"invalid P-256 key"};
    }
    return key;
}

Result<std::string> EcKey::to_pem() const {
    if (!is_p256(key_.get())) return Error{"not a P-256 key"};
    // Secure memory is tried first for the encoded private key, with an ordinary memory BIO as the
    // fallback.
    Bio bio(BIO_new(BIO_s_secmem()));
    if (!bio) bio.reset(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PKCS8PrivateKey(bio.get(), key_.get(), nullptr, nullptr, 0, nullptr,
                                              nullptr) != 1) {
        return Error{"cannot encode the key"};
    }
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer, so it is valid only while bio lives.
    const long len = BIO_get_mem_data(bio.get(), &data);
    std::string pem;
    // Each line end grows by one CR. A P-256 key has five lines (BEGIN, three of base64, END), so
    // 16 spare bytes avoid a reallocation that would leave key text behind in freed memory.
    pem.reserve(static_cast<std::size_t>(len) + 16);
    for (long i = 0; i < len; ++i) {
        if (data[i] == '\n') pem += '\r';
        pem += data[i];
    }
    OPENSSL_cleanse(data, static_cast<std::size_t>(len));
    return pem;
}

// The 65 bytes are 1 + 32 + 32. An empty vector means that OpenSSL could not supply the point.
std::vector<std::uint8_t> EcKey::public_point() const {
    std::vector<std::uint8_t> out(65);
    std::size_t len = 0;
    if (EVP_PKEY_get_octet_string_param(key_.get(), OSSL_PKEY_PARAM_PUB_KEY, out.data(), out.size(),
                                        &len) != 1) {
        return {};
    }
    out.resize(len);
    return out;
}

std::vector<std::uint8_t> EcKey::public_key_der() const {
    unsigned char* der = nullptr;
    const int len = i2d_PUBKEY(key_.get(), &der);
    if (len <= 0) return {};
    std::vector<std::uint8_t> out(der, der + len);
    OPENSSL_free(der);
    return out;
}

// The first EVP_DigestSign call only reports the largest size, the second signs. A DER signature
// varies in length, so the vector is cut to what was written: for example, a 72-byte bound and a
// 70-byte signature.
Result<std::vector<std::uint8_t>> EcKey::sign(std::span<const std::uint8_t> data) const {
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::size_t len = 0;
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key_.get()) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &len, data.data(), data.size()) != 1) {
        return Error{"cannot sign"};
    }
    std::vector<std::uint8_t> sig(len);
    if (EVP_DigestSign(ctx.get(), sig.data(), &len, data.data(), data.size()) != 1) {
        return Error{"cannot sign"};
    }
    sig.resize(len);
    return sig;
}

// A key that does not parse, a wrong signature and an OpenSSL error all give false. OpenSSL may
// return a negative value on error, so the result is compared with 1 and not taken as a boolean.
bool EcKey::verify(std::span<const std::uint8_t> public_key_der, std::span<const std::uint8_t> data,
                   std::span<const std::uint8_t> signature) {
    // d2i_PUBKEY advances the pointer it is given, so it gets a local copy.
    const unsigned char* p = public_key_der.data();
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> pub(
        d2i_PUBKEY(nullptr, &p, static_cast<long>(public_key_der.size())), EVP_PKEY_free);
    if (!pub) return false;
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, pub.get()) == 1 &&
           EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), data.data(),
                            data.size()) == 1;
}

std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> data) {
    std::array<std::uint8_t, 32> out{};
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), out.data(), &len, EVP_sha256(), nullptr);
    return out;
}

// Callers get no error to handle: a failed draw ends the process, since the vector still holds its
// initial zeros.
std::vector<std::uint8_t> random_bytes(std::size_t n) {
    std::vector<std::uint8_t> out(n);
    if (RAND_bytes(out.data(), static_cast<int>(n)) != 1)
        std::abort();  // no entropy: unsafe to go on
    return out;
}

}  // namespace dosario::gui
