// Local passkey authenticator: base64url, key files, the key store, registration and assertion.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <nlohmann/json.hpp>

#include "gui/passkey/base64url.hpp"
#include "gui/passkey/ec_key.hpp"
#include "gui/passkey/key_store.hpp"
#include "gui/passkey/passkey_client.hpp"
#include "support/temp_dir.hpp"

using namespace dosario::gui;
using dosario::test::read_file;
using dosario::test::TempDir;
using dosario::test::write_file;

namespace {

std::string valid_pem() {
    auto k = EcKey::generate();
    return *k->to_pem();
}

/// A fresh key of `curve` as PEM: PKCS#8, or the traditional EC layout.
std::string pem_of_curve(const char* curve, bool traditional = false) {
    EVP_PKEY* k = EVP_EC_gen(curve);
    BIO* bio = BIO_new(BIO_s_mem());
    if (traditional) {
        PEM_write_bio_PrivateKey_traditional(bio, k, nullptr, nullptr, 0, nullptr, nullptr);
    } else {
        PEM_write_bio_PKCS8PrivateKey(bio, k, nullptr, nullptr, 0, nullptr, nullptr);
    }
    char* data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    std::string out(data, static_cast<std::size_t>(len));
    BIO_free(bio);
    EVP_PKEY_free(k);
    return out;
}

/// A PKCS#8 PEM of a fresh P-256 key whose public-key field holds the point of another key.
std::string pem_with_foreign_public_key() {
    auto own = EcKey::generate();
    auto other = EcKey::generate();
    const std::string body = *own->to_pem();
    std::string base64;
    for (std::size_t at = 0; at < body.size();) {
        const auto end = body.find("\r\n", at);
        const auto text = body.substr(at, end - at);
        if (!text.starts_with("-----")) base64 += text;
        at = end + 2;
    }
    std::vector<unsigned char> der(base64.size());
    const int n = EVP_DecodeBlock(der.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                                  static_cast<int>(base64.size()));
    der.resize(static_cast<std::size_t>(n) - std::count(base64.begin(), base64.end(), '='));
    const auto point = other->public_point();  // the key's point is the last 65 bytes
    std::copy(point.begin(), point.end(), der.end() - static_cast<long>(point.size()));
    std::string encoded(4 * ((der.size() + 2) / 3) + 1, '\0');
    encoded.resize(
        static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                                 der.data(), static_cast<int>(der.size()))));
    return "-----BEGIN PRIVATE KEY-----\n" + encoded + "\n-----END PRIVATE KEY-----\n";
}

template <class J>
std::vector<std::uint8_t> field(const J& arr) {
    std::vector<std::uint8_t> out;
    for (const auto& v : arr) out.push_back(static_cast<std::uint8_t>(v.template get<int>()));
    return out;
}

}  // namespace

TEST(Base64Url, StrictUnpaddedDecoding) {
    EXPECT_EQ(base64url_encode(std::vector<std::uint8_t>{1, 2, 3}), "AQID");
    EXPECT_EQ(base64url_encode(std::vector<std::uint8_t>{0xFB, 0xFF}), "-_8");
    EXPECT_EQ(*base64url_decode("-_8"), (std::vector<std::uint8_t>{0xFB, 0xFF}));
    EXPECT_TRUE(base64url_decode("").ok());
    for (const char* bad : {"AQ==", "AQ=", "+/8", "a/b", "A", "AQIDB", "AR", "A Q", "AQI\n"}) {
        EXPECT_FALSE(base64url_decode(bad).ok())
            << bad;  // padding, std alphabet, lone or unfilled bits
    }
    EXPECT_FALSE(is_base64url(""));
    EXPECT_TRUE(is_base64url("AQID"));
}

TEST(EcKey, PemLayoutAndRejectedKeys) {
    const std::string pem = valid_pem();
    EXPECT_TRUE(pem.starts_with("-----BEGIN PRIVATE KEY-----\r\n"));
    EXPECT_TRUE(pem.ends_with("-----END PRIVATE KEY-----\r\n"));
    // Every line ends CR LF; body lines hold at most 64 characters.
    std::size_t start = 0;
    while (start < pem.size()) {
        const auto end = pem.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        EXPECT_LE(end - start, 64u);
        EXPECT_EQ(pem.substr(start, end - start).find('\n'), std::string::npos);
        start = end + 2;
    }
    auto back = EcKey::from_pem(pem);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->public_point().size(), 65u);

    const std::string traditional = pem_of_curve("P-256", true);
    ASSERT_TRUE(traditional.starts_with("-----BEGIN EC PRIVATE KEY-----"));
    std::string corrupt = pem;
    corrupt[40] = corrupt[40] == 'A' ? 'B' : 'A';
    for (const auto& bad :
         {std::string(), std::string("garbage"), traditional, pem_of_curve("secp384r1"), corrupt}) {
        EXPECT_FALSE(EcKey::from_pem(bad).ok());
    }

    // A public key that is not the private value's; a file past the size limit, even one that
    // starts with a good key.
    const std::string foreign = pem_with_foreign_public_key();
    ASSERT_TRUE(foreign.starts_with("-----BEGIN PRIVATE KEY-----\n")) << foreign;
    EXPECT_EQ(EcKey::from_pem(foreign).error().message, "invalid P-256 key");
    const std::string padded = pem + std::string(kMaxKeyFileBytes - pem.size(), '\n');
    EXPECT_TRUE(EcKey::from_pem(padded).ok());
    EXPECT_EQ(EcKey::from_pem(padded + "\n").error().message, "key file too large");
}

TEST(PasskeyKeyStore, FindsKeyFilesOfTheAllowListOrTheFolder) {
    TempDir dir;
    auto slot = PendingPasskeySlot::create();
    PasskeyKeyStore store(dir.path(), slot);
    write_file(dir / "biometric_key_AQID.pem", valid_pem());
    write_file(dir / "biometric_key_AQID.PEM", valid_pem());
    write_file(dir / "biometric_key_AQ=.pem", valid_pem());
    write_file(dir / "biometric_key_BBBB.pem", "");
    write_file(dir / "biometric_key_CCCC.pem", pem_of_curve("secp384r1"));
    write_file(dir / "config.yaml", "application: {}\n");

    const std::vector<std::uint8_t> id{1, 2, 3};
    auto one = store.find_stored_passkeys(std::vector<CredentialDescriptor>{{"public-key", id, {}}},
                                          "dosario.local");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].id, id);
    EXPECT_EQ(one[0].rp_id, "dosario.local");
    EXPECT_EQ(one[0].counter, 0u);

    auto twice = store.find_stored_passkeys(
        std::vector<CredentialDescriptor>{{"public-key", id, {}}, {"public-key", id, {}}}, "rp");
    EXPECT_EQ(twice.size(), 2u);
    // Missing, empty and other-curve files are skipped; an empty list reads nothing.
    const std::vector<std::uint8_t> missing{9}, empty{0x04, 0x10, 0x41}, p384{0x08, 0x20, 0x82};
    EXPECT_TRUE(
        store
            .find_stored_passkeys(std::vector<CredentialDescriptor>{{"public-key", missing, {}},
                                                                    {"public-key", empty, {}},
                                                                    {"public-key", p384, {}}},
                                  "rp")
            .empty());
    EXPECT_TRUE(store.find_stored_passkeys(std::vector<CredentialDescriptor>{}, "rp").empty());

    auto all = store.find_stored_passkeys(std::nullopt, "rp");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].id, id);

    PasskeyKeyStore nowhere(dir / "missing", slot);
    EXPECT_TRUE(nowhere.find_stored_passkeys(std::nullopt, "rp").empty());
}

TEST(PasskeyKeyStore, SavingParksTheKeyAndTheLastOneWins) {
    auto slot = PendingPasskeySlot::create();
    PasskeyKeyStore store("/nonexistent", slot);
    auto k1 = EcKey::generate();
    auto k2 = EcKey::generate();
    ASSERT_TRUE(
        store.save_passkey_credential({*k1, {1, 2, 3}, "rp", std::nullopt, std::nullopt}).ok());
    ASSERT_TRUE(
        store.save_passkey_credential({*k2, {0xFB, 0xFF}, "rp", std::nullopt, std::nullopt}).ok());
    auto pending = slot->take();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->first, "-_8");
    EXPECT_EQ(EcKey::from_pem(pending->second)->public_point(), k2->public_point());
    EXPECT_FALSE(slot->get());
}

TEST(PasskeyKeyStore, PrivateFilesAreOwnerOnly) {
    TempDir dir;
    ASSERT_TRUE(write_private_file(dir / "biometric_key_AQID.pem", "secret").ok());
    struct stat st {};
    ASSERT_EQ(::stat((dir / "biometric_key_AQID.pem").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(read_file(dir / "biometric_key_AQID.pem"), "secret");
    EXPECT_FALSE(write_private_file(dir / "no" / "such" / "file", "x").ok());
}

TEST(LocalUserCheck, VerificationOnlyAfterAGrantAndOnce) {
    LocalUserCheck check;
    auto a = check.check_user(true, true);
    EXPECT_TRUE(a.presence);
    EXPECT_FALSE(a.verification);
    check.grant_verification();
    EXPECT_TRUE(check.check_user(true, true).verification);
    EXPECT_FALSE(check.check_user(true, true).verification);  // consumed
    check.grant_verification();
    check.revoke();
    EXPECT_FALSE(check.check_user(true, true).verification);
}

TEST(PasskeyClient, RegistrationThenAssertionVerifies) {
    TempDir dir;
    auto slot = PendingPasskeySlot::create();
    PasskeyClient client(build_passkey_authenticator({}), PasskeyKeyStore(dir.path(), slot));
    CreationOptions create{
        {kPasskeyRelyingPartyHost, "Dosario"}, {{'a', 'n', 'a'}, "ana", "ana"}, {9, 8, 7, 6}, {-7}};
    auto reg = client.register_credential(kPasskeyOrigin, create);
    ASSERT_TRUE(reg.ok()) << reg.error().message;
    EXPECT_EQ(reg->raw_id.size(), 16u);
    EXPECT_EQ(reg->transports, (std::vector<std::string>{"internal", "hybrid"}));

    const auto json = nlohmann::ordered_json::parse(reg->to_json());
    EXPECT_EQ(json.begin().key(), "id");  // declared order kept
    EXPECT_EQ(json["type"], "public-key");
    EXPECT_EQ(json["response"]["publicKeyAlgorithm"], -7);
    EXPECT_TRUE(json["clientExtensionResults"].empty());
    const auto cd = nlohmann::json::parse(field(json["response"]["clientDataJSON"]));
    EXPECT_EQ(cd["type"], "webauthn.create");
    EXPECT_EQ(cd["challenge"], "CQgHBg");
    EXPECT_EQ(cd["origin"], kPasskeyOrigin);

    auto att = parse_attestation_object(reg->attestation_object);
    ASSERT_TRUE(att.ok());
    EXPECT_EQ(att->fmt, "none");
    EXPECT_TRUE(att->att_stmt_empty);
    const auto& ad = att->auth_data;
    ASSERT_GE(ad.size(), 37u + 16 + 2 + 16);
    const auto rp_hash =
        sha256(std::vector<std::uint8_t>(kPasskeyRelyingPartyHost, kPasskeyRelyingPartyHost + 13));
    EXPECT_TRUE(std::equal(rp_hash.begin(), rp_hash.end(), ad.begin()));
    EXPECT_EQ(ad[32] & 0x45, 0x41);  // user present, attested data, not verified without a check
    EXPECT_EQ((std::vector<std::uint8_t>(ad.begin() + 33, ad.begin() + 37)),
              (std::vector<std::uint8_t>{0, 0, 0, 0}));  // no signature counter
    EXPECT_TRUE(std::all_of(ad.begin() + 37, ad.begin() + 53, [](auto b) { return b == 0; }));
    EXPECT_TRUE(std::equal(reg->raw_id.begin(), reg->raw_id.end(), ad.begin() + 55));

    // The enrollment writes the parked key; then the assertion finds and signs with it.
    auto pending = slot->take();
    ASSERT_TRUE(pending);
    ASSERT_TRUE(
        write_private_file(dir / ("biometric_key_" + pending->first + ".pem"), pending->second)
            .ok());
    RequestOptions req{{1, 2, 3},
                       kPasskeyRelyingPartyHost,
                       std::vector<CredentialDescriptor>{{"public-key", reg->raw_id, {}}},
                       "required"};
    // Without a passed check the authenticator refuses user verification.
    auto refused = client.authenticate(kPasskeyOrigin, req);
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().message.starts_with("Client error: "));

    client.user_check().grant_verification();
    auto sig = client.authenticate(kPasskeyOrigin, req);
    ASSERT_TRUE(sig.ok()) << sig.error().message;
    EXPECT_EQ(sig->authenticator_data[32], 0x05);  // present and verified
    EXPECT_EQ(sig->authenticator_data[36], 1);     // counter 1
    std::vector<std::uint8_t> signed_data = sig->authenticator_data;
    const auto h = sha256(sig->client_data_json);
    signed_data.insert(signed_data.end(), h.begin(), h.end());
    EXPECT_TRUE(EcKey::verify(reg->public_key, signed_data, sig->signature));
    const auto aj = nlohmann::json::parse(sig->to_json());
    EXPECT_EQ(aj["id"], base64url_encode(reg->raw_id));
    EXPECT_FALSE(aj["response"].contains("userHandle"));
    EXPECT_EQ(sig->to_json().find(' '), std::string::npos);
}

TEST(PasskeyClient, ClientErrorsNameTheirKind) {
    TempDir dir;
    PasskeyClient client(build_passkey_authenticator({}),
                         PasskeyKeyStore(dir.path(), PendingPasskeySlot::create()));
    CreationOptions create{{kPasskeyRelyingPartyHost, "Dosario"}, {{'a'}, "a", "a"}, {1}, {-7}};
    EXPECT_EQ(client.register_credential("http://dosario.local", create).error().message,
              "Client error: InsecureContext");
    EXPECT_EQ(client.register_credential("https://evil.example", create).error().message,
              "Client error: InvalidRpId");
    create.algorithms = {-257};
    EXPECT_FALSE(client.register_credential(kPasskeyOrigin, create).ok());
    client.user_check().grant_verification();
    RequestOptions req{{1},
                       kPasskeyRelyingPartyHost,
                       std::vector<CredentialDescriptor>{{"public-key", {1, 2}, {}}},
                       "required"};
    EXPECT_EQ(client.authenticate(kPasskeyOrigin, req).error().message,
              "Client error: AuthenticatorError(Ctap2(NoCredentials))");
}
