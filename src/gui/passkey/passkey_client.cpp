/*
 * Plays both WebAuthn roles, checking the request as a browser would and then building and signing
 * the reply as an authenticator. Both operations check origin and relying party first, then
 * consume the user check, then assemble the authenticator data byte by byte. Registration makes a
 * key, parks it through the store and wraps the data in a CBOR attestation object; authentication
 * takes a stored key and signs the data together with the client data hash. The exact client data
 * bytes that were hashed must be returned, so they are built once per operation.
 */
#include "gui/passkey/passkey_client.hpp"

#include <cstdlib>
#include <cstring>

#include <cbor.h>
#include <nlohmann/json.hpp>

#include "gui/passkey/base64url.hpp"

namespace dosario::gui {
namespace {

using ordered_json = nlohmann::ordered_json;

// Bits of the flags byte in the authenticator data. A verified registration has 0x01 | 0x04 | 0x40
// = 0x45, a verified assertion 0x05.
constexpr std::uint8_t kFlagUserPresent = 0x01;
constexpr std::uint8_t kFlagUserVerified = 0x04;
constexpr std::uint8_t kFlagAttestedData = 0x40;

Error client_error(std::string_view kind) {
    return Error{"Client error: " + std::string(kind)};
}

// Writes a byte string as a JSON array of numbers, so bytes 1 and 255 become [1,255].
ordered_json bytes(const std::vector<std::uint8_t>& b) {
    ordered_json arr = ordered_json::array();
    for (auto v : b) arr.push_back(v);
    return arr;
}

/// The origin must be https://<host> with the relying party's id as host or parent domain.
Result<std::string> origin_host(std::string_view origin) {
    constexpr std::string_view kHttps = "https://";
    if (!origin.starts_with(kHttps)) return client_error("InsecureContext");
    std::string_view rest = origin.substr(kHttps.size());
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    // What remains must be a bare host, so a path, a query, user info or a port such as ":8443" is
    // refused.
    if (rest.empty() || rest.find_first_of("/?#@:") != std::string_view::npos) {
        return client_error("InvalidOrigin");
    }
    std::string host(rest);
    for (auto& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return host;
}

// The added dot makes the match stop at a label border: "login.dosario.local" matches
// "dosario.local", "mydosario.local" does not. The host arrives in lower case and rp_id is
// compared as given, so it must be in lower case too.
bool rp_matches(const std::string& host, const std::string& rp_id) {
    if (rp_id.empty()) return false;
    return host == rp_id || (host.size() > rp_id.size() && host.ends_with("." + rp_id));
}

// The ordered JSON type keeps the members in the order WebAuthn serializes them. The origin goes
// in as the caller spelled it, not as the lower-cased host.
std::vector<std::uint8_t> client_data(std::string_view type,
                                      const std::vector<std::uint8_t>& challenge,
                                      std::string_view origin) {
    ordered_json j;
    j["type"] = type;
    j["challenge"] = base64url_encode(challenge);
    j["origin"] = origin;
    j["crossOrigin"] = false;
    const auto s = j.dump();
    return {s.begin(), s.end()};
}

// Big-endian, as the authenticator data needs: 1 becomes 00 00 00 01.
void append_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// Consumes the item: the reference is dropped here, so the caller must not use its pointer
// afterwards. The buffer comes from libcbor's allocator, hence free.
std::vector<std::uint8_t> serialize(cbor_item_t* item) {
    unsigned char* buf = nullptr;
    std::size_t cap = 0;
    const std::size_t len = cbor_serialize_alloc(item, &buf, &cap);
    std::vector<std::uint8_t> out(buf, buf + len);
    std::free(buf);
    cbor_decref(&item);
    return out;
}

// cbor_move gives up the creator's reference, leaving the map as sole owner, so releasing the map
// releases its entries. Without it each key and value would leak. A definite map takes no more
// pairs than it was created for, so the size given there must match the number of calls.
void map_add(cbor_item_t* map, cbor_item_t* key, cbor_item_t* value) {
    cbor_map_add(map, cbor_pair{cbor_move(key), cbor_move(value)});
}

}  // namespace

AuthenticatorSettings build_passkey_authenticator(std::array<std::uint8_t, 16> aaguid) {
    AuthenticatorSettings s;
    s.aaguid = aaguid;
    return s;
}

// The point must hold 65 bytes: x is read from offset 1 and y from offset 33, past the 0x04
// prefix. CBOR stores a negative number as -1 - n, so the arguments 6, 0, 1 and 2 stand for -7,
// -1, -2 and -3. The order 1, 3, -1, -2, -3 is the canonical one for CTAP2. The result takes 77
// bytes.
std::vector<std::uint8_t> cose_es256_key(const std::vector<std::uint8_t>& point) {
    cbor_item_t* map = cbor_new_definite_map(5);
    map_add(map, cbor_build_uint8(1), cbor_build_uint8(2));    // kty: EC2
    map_add(map, cbor_build_uint8(3), cbor_build_negint8(6));  // alg: -7 (ES256)
    map_add(map, cbor_build_negint8(0), cbor_build_uint8(1));  // crv: P-256
    map_add(map, cbor_build_negint8(1), cbor_build_bytestring(point.data() + 1, 32));   // x
    map_add(map, cbor_build_negint8(2), cbor_build_bytestring(point.data() + 33, 32));  // y
    return serialize(map);
}

// Unknown keys are passed over, and a missing one leaves its field at the default, so success does
// not mean that fmt or authData was present. If a key is repeated, the last usable value wins.
Result<AttestationParts> parse_attestation_object(const std::vector<std::uint8_t>& data) {
    cbor_load_result res{};
    cbor_item_t* item = cbor_load(data.data(), data.size(), &res);
    if (item == nullptr || res.error.code != CBOR_ERR_NONE) {
        if (item) cbor_decref(&item);
        return Error{"malformed CBOR"};
    }
    AttestationParts parts;
    // Kept as a flag instead of returning at once, so that the one cbor_decref below frees the
    // item on both outcomes.
    bool ok = cbor_isa_map(item);
    if (ok) {
        const std::size_t n = cbor_map_size(item);
        cbor_pair* pairs = cbor_map_handle(item);
        for (std::size_t i = 0; i < n; ++i) {
            // An indefinite-length string is a list of chunks, not one run of text, so its handle
            // cannot be read as characters.
            if (!cbor_isa_string(pairs[i].key) || !cbor_string_is_definite(pairs[i].key)) continue;
            const std::string key(reinterpret_cast<const char*>(cbor_string_handle(pairs[i].key)),
                                  cbor_string_length(pairs[i].key));
            if (key == "fmt" && cbor_isa_string(pairs[i].value)) {
                parts.fmt.assign(reinterpret_cast<const char*>(cbor_string_handle(pairs[i].value)),
                                 cbor_string_length(pairs[i].value));
            } else if (key == "authData" && cbor_isa_bytestring(pairs[i].value) &&
                       cbor_bytestring_is_definite(pairs[i].value)) {
                const auto* h = cbor_bytestring_handle(pairs[i].value);
                // Copied, because the handle points into the item that is released below.
                parts.auth_data.assign(h, h + cbor_bytestring_length(pairs[i].value));
            } else if (key == "attStmt") {
                parts.att_stmt_empty =
                    cbor_isa_map(pairs[i].value) && cbor_map_size(pairs[i].value) == 0;
            }
        }
    }
    cbor_decref(&item);
    if (!ok) return Error{"attestation object is not a map"};
    return parts;
}

// The id appears twice, as base64url text and as an array of numbers. An empty public key, an
// empty transport list and an unset attachment are left out rather than written as null or empty.
std::string RegistrationCredential::to_json() const {
    ordered_json j;
    j["id"] = base64url_encode(raw_id);
    j["rawId"] = bytes(raw_id);
    j["type"] = "public-key";
    ordered_json r;
    r["clientDataJSON"] = bytes(client_data_json);
    r["authenticatorData"] = bytes(authenticator_data);
    if (!public_key.empty()) r["publicKey"] = bytes(public_key);
    r["publicKeyAlgorithm"] = public_key_algorithm;
    r["attestationObject"] = bytes(attestation_object);
    if (!transports.empty()) r["transports"] = transports;
    j["response"] = std::move(r);
    if (attachment) j["authenticatorAttachment"] = *attachment;
    j["clientExtensionResults"] = ordered_json::object();
    return j.dump();
}

std::string AssertionCredential::to_json() const {
    ordered_json j;
    j["id"] = base64url_encode(raw_id);
    j["rawId"] = bytes(raw_id);
    j["type"] = "public-key";
    ordered_json r;
    r["clientDataJSON"] = bytes(client_data_json);
    r["authenticatorData"] = bytes(authenticator_data);
    r["signature"] = bytes(signature);
    // Left out when unset, which is the case for credentials loaded from key files, since those
    // hold no user handle.
    if (user_handle) r["userHandle"] = bytes(*user_handle);
    j["response"] = std::move(r);
    if (attachment) j["authenticatorAttachment"] = *attachment;
    j["clientExtensionResults"] = ordered_json::object();
    return j.dump();
}

PasskeyClient::PasskeyClient(AuthenticatorSettings settings, PasskeyKeyStore store)
    : settings_(std::move(settings)), store_(std::move(store)) {}

// The request is checked in full before the user check, so a refused request does not use up a
// verification grant. Once the key has been saved, no later step returns an error.
Result<RegistrationCredential> PasskeyClient::register_credential(std::string_view origin,
                                                                  const CreationOptions& options) {
    auto host = origin_host(origin);
    if (!host) return host.error();
    if (!rp_matches(*host, options.rp.id)) return client_error("InvalidRpId");
    // A user id has 1 to 64 bytes: 64 pass, 65 do not.
    if (options.user.id.empty() || options.user.id.size() > 64)
        return client_error("InvalidUserId");
    bool es256 = false;
    // One match is enough, wherever it stands in the list: {-257, -7} is accepted.
    for (int a : options.algorithms) es256 = es256 || a == -7;
    if (!es256) return client_error("AuthenticatorError(Ctap2(UnsupportedAlgorithm))");

    const auto cdj = client_data("webauthn.create", options.challenge, origin);
    const auto cd_hash = sha256(cdj);
    (void)cd_hash;  // the "none" attestation signs nothing

    // Verification is requested but not demanded here: without a grant the registration goes on
    // with the verified flag clear.
    const auto answer = user_check_.check_user(true, true);
    if (!answer.presence) return client_error("AuthenticatorError(Ctap2(OperationDenied))");

    auto key = EcKey::generate();
    if (!key) return client_error("AuthenticatorError(Ctap2(Other))");
    // The copied EcKey shares the OpenSSL key, so key can still supply the public forms below.
    PasskeyCredential cred{*key, random_bytes(settings_.credential_id_length), options.rp.id,
                           options.user.id, std::nullopt};
    if (auto saved = store_.save_passkey_credential(cred); !saved) {
        return client_error("AuthenticatorError(Ctap2(Other))");
    }

    const auto point = key->public_point();
    // Layout: hash of the relying party id (32), flags (1), counter (4), aaguid (16), id length
    // (2), id, COSE key (77). With a 16-byte id that makes 148 bytes.
    std::vector<std::uint8_t> auth_data;
    const auto rp_hash = sha256(std::span(
        reinterpret_cast<const std::uint8_t*>(options.rp.id.data()), options.rp.id.size()));
    auth_data.insert(auth_data.end(), rp_hash.begin(), rp_hash.end());
    auth_data.push_back(static_cast<std::uint8_t>(
        kFlagUserPresent | (answer.verification ? kFlagUserVerified : 0) | kFlagAttestedData));
    append_u32(auth_data, 0);  // made without a signature counter
    auth_data.insert(auth_data.end(), settings_.aaguid.begin(), settings_.aaguid.end());
    // The id length takes two bytes, high byte first: 16 becomes 00 10. A reader needs it to find
    // where the COSE key starts.
    auth_data.push_back(static_cast<std::uint8_t>(cred.id.size() >> 8));
    auth_data.push_back(static_cast<std::uint8_t>(cred.id.size()));
    auth_data.insert(auth_data.end(), cred.id.begin(), cred.id.end());
    const auto cose = cose_es256_key(point);
    auth_data.insert(auth_data.end(), cose.begin(), cose.end());

    // The "none" format goes with an empty statement map. The keys run from shortest to longest,
    // which is their canonical CBOR order.
    cbor_item_t* att = cbor_new_definite_map(3);
    map_add(att, cbor_build_string("fmt"), cbor_build_string("none"));
    map_add(att, cbor_build_string("attStmt"), cbor_new_definite_map(0));
    map_add(att, cbor_build_string("authData"),
            cbor_build_bytestring(auth_data.data(), auth_data.size()));

    RegistrationCredential out;
    out.raw_id = cred.id;
    out.client_data_json = cdj;
    out.authenticator_data = auth_data;
    out.public_key = key->public_key_der();
    out.public_key_algorithm = -7;
    // This call also releases att.
    out.attestation_object = serialize(att);
    out.transports = settings_.transports;
    out.attachment = "platform";
    return out;
}

// Origin, relying party and id lengths are checked before any key file is read, and a missing
// credential is reported before the user check, so neither failure spends a grant.
Result<AssertionCredential> PasskeyClient::authenticate(std::string_view origin,
                                                        const RequestOptions& options) {
    auto host = origin_host(origin);
    if (!host) return host.error();
    if (!rp_matches(*host, options.rp_id)) return client_error("InvalidRpId");
    if (options.allow_credentials) {
        for (const auto& d : *options.allow_credentials) {
            if (d.id.size() > 1023) return client_error("CredentialIdTooLong");
        }
    }
    auto creds = store_.find_stored_passkeys(options.allow_credentials, options.rp_id);
    if (creds.empty()) return client_error("AuthenticatorError(Ctap2(NoCredentials))");
    // The first match is used: the earliest allow-list entry with a usable key file or, without a
    // list, whichever file the folder scan met first.
    auto cred = std::move(creds.front());

    const bool uv_required = options.user_verification == "required";
    // "required" fails without a grant, "preferred" goes on with the verified flag clear, and
    // "discouraged" leaves the flag clear even if a grant exists. The grant is consumed in each
    // case.
    const auto answer = user_check_.check_user(true, options.user_verification != "discouraged");
    if (!answer.presence) return client_error("AuthenticatorError(Ctap2(OperationDenied))");
    if (uv_required && !answer.verification) {
        return client_error("AuthenticatorError(Ctap2(OperationDenied))");
    }

    // Loaded credentials start at 0 and the store's update keeps nothing, so assertions made from
    // key files carry the counter 1.
    const std::uint32_t counter = cred.counter.value_or(0) + 1;
    cred.counter = counter;
    store_.update_passkey_credential(cred);

    const auto cdj = client_data("webauthn.get", options.challenge, origin);
    // An assertion carries no aaguid, id or COSE key, so the data stops after the counter: 32 + 1
    // + 4 = 37 bytes.
    std::vector<std::uint8_t> auth_data;
    const auto rp_hash = sha256(std::span(
        reinterpret_cast<const std::uint8_t*>(options.rp_id.data()), options.rp_id.size()));
    auth_data.insert(auth_data.end(), rp_hash.begin(), rp_hash.end());
    auth_data.push_back(static_cast<std::uint8_t>(kFlagUserPresent |
                                                  (answer.verification ? kFlagUserVerified : 0)));
    append_u32(auth_data, counter);

    // A copy, because the client data hash belongs to the signed bytes but not to the returned
    // authenticator data. Signed are 37 + 32 = 69 bytes in this order, which the verifier must
    // rebuild exactly.
    std::vector<std::uint8_t> signed_data = auth_data;
    const auto cd_hash = sha256(cdj);
    signed_data.insert(signed_data.end(), cd_hash.begin(), cd_hash.end());
    auto sig = cred.key.sign(signed_data);
    if (!sig) return client_error("AuthenticatorError(Ctap2(Other))");

    AssertionCredential out;
    out.raw_id = cred.id;
    out.client_data_json = cdj;
    out.authenticator_data = std::move(auth_data);
    out.signature = std::move(sig).value();
    out.user_handle = cred.user_handle;
    out.attachment = "platform";
    return out;
}

}  // namespace dosario::gui
