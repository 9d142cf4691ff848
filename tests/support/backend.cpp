/*
 * Serves the login, passkey and stock endpoints over HTTP on the loopback address, answering from
 * data held in memory. The test fills that data through the setters while a pool of server threads
 * reads it, and one mutex guards the lists and maps they share. A request is recorded first, then
 * takes its route's current fault, which may delay, replace or reshape the answer. Login, renewal
 * and a matched passkey issue tokens that later calls are looked up by, and a passkey's begin call
 * leaves a challenge for its finish call. Orders are picked under the lock and then streamed line
 * by line without it.
 */
#include "support/backend.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <deque>
#include <iterator>
#include <mutex>
#include <random>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "gui/passkey/base64url.hpp"
#include "gui/passkey/ec_key.hpp"
#include "gui/passkey/passkey_client.hpp"
#include "gui/wire/date_time.hpp"

namespace dosario::test {
namespace {

using ojson = nlohmann::ordered_json;

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts matter too: tolower is undefined for a negative char, which bytes above 127 can be.
bool iequals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Encodes with the URL alphabet and without padding: three bytes make four characters, a last
// single byte two and a last pair three. "M" is 0x4D, whose bits split into 19 and 16, so it gives
// "TQ".
std::string base64url(std::string_view bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round to a huge number for inputs of
    // fewer than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (i + 1 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
    } else if (i + 2 == bytes.size()) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
    }
    return out;
}

// Each thread seeds a generator of its own, so server threads can call this with or without the
// lock.
std::string random_bytes(std::size_t n) {
    thread_local std::mt19937_64 rng{std::random_device{}()};
    std::string out(n, '\0');
    for (auto& c : out) c = static_cast<char>(rng() & 0xFF);
    return out;
}

// The status here is the one inside the body and is independent of the HTTP status: a refused
// login carries 401 here under HTTP 200. A nullptr as data is written as JSON null.
std::string envelope(int status, const std::string& message, const ojson& data) {
    ojson e;
    e["status"] = status;
    e["message"] = message;
    e["data"] = data;
    return e.dump();
}

// The dto decides filtering and sorting, while the line is what the client receives; the two may
// differ on purpose. The provider's id is kept beside them because the JSON carries only the
// provider's name.
struct StoredOrder {
    gui::OrderDto dto;
    std::int64_t provider_id = 0;
    std::string line;
};

}  // namespace

// Gives the first header that matches, whatever its case. An absent header gives nullopt, which
// stays distinct from one sent with an empty value.
std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    for (const auto& [n, v] : headers) {
        if (iequals(n, name)) return v;
    }
    return std::nullopt;
}

std::string RecordedRequest::query() const {
    const auto q = target.find('?');
    return q == std::string::npos ? std::string() : target.substr(q + 1);
}

// Writes the order as one line: dump() without an indent adds no line breaks and escapes those
// inside strings, which the line-by-line order stream relies on. Prices go out as strings.
std::string order_json(const gui::OrderDto& o) {
    ojson j;
    j["order_number"] = o.order_number;
    j["provider_name"] = o.provider_name;
    j["created_at"] = o.created_at.to_rfc3339();
    j["state"] = std::string(gui::order_state_key(o.state));
    j["order_type"] = std::string(gui::order_type_key(o.order_type));
    j["has_incidence"] = o.has_incidence;
    // Created before the loop so that an order without items still sends an empty array instead of
    // lacking the key.
    j["items"] = ojson::array();
    for (const auto& it : o.items) {
        ojson i;
        i["national_code"] = it.national_code;
        i["quantity"] = it.quantity;
        i["price"] = it.price.to_string();
        j["items"].push_back(i);
    }
    j["delivery_notes"] = ojson::array();
    for (const auto& n : o.delivery_notes) {
        ojson d;
        d["delivery_note_id"] = n.delivery_note_id;
        d["delivery_date"] = n.delivery_date.to_string();
        d["price"] = n.price.to_string();
        d["items"] = ojson::array();
        for (const auto& it : n.items) {
            ojson i;
            i["national_code"] = it.national_code;
            i["quantity_dispatched"] = it.quantity_dispatched;
            d["items"].push_back(i);
        }
        j["delivery_notes"].push_back(d);
    }
    return j.dump();
}

// The mutex is not recursive. fault_for, record, issue and bearer lock it themselves and must be
// called without it, or the thread would block on itself; by_instant expects the caller to hold
// it.
struct Backend::Impl {
    httplib::Server server;
    std::thread thread;
    std::atomic<int> port{0};

    mutable std::mutex m;
    // A fixed id that holds until a test sets another. Dereferencing the parse result relies on
    // this literal being a valid UUID.
    gui::Uuid pharmacy = *gui::Uuid::parse("5f0c6a8e-3b1d-4c2a-9e7f-0a1b2c3d4e5f");
    std::vector<BackendUser> users;
    std::vector<StoredOrder> orders;
    /// Indices of `orders` by creation instant, oldest and newest first, ties in the order they
    /// were added (as a stable sort puts them); made again on first use after `orders` changed.
    std::vector<std::size_t> oldest_first;
    // Sorted on its own instead of read backwards from the other list, since reversing would also
    // turn round orders of the same instant.
    std::vector<std::size_t> newest_first;
    bool orders_indexed = false;
    std::vector<std::pair<std::int64_t, std::string>> providers;
    std::map<std::string, std::pair<std::string, std::string>> tokens;  // token → user, region
    std::map<std::string, std::string> register_challenges;             // id → user
    std::map<std::string, std::string> auth_challenges;                 // id → user
    std::map<std::string, std::string> challenge_texts;  // id → challenge (base64url)
    std::vector<BackendCredential> credentials;
    // The raw bodies of the accepted register_items calls, in the order they were stored.
    std::vector<std::string> registrations;
    std::map<Route, std::deque<Fault>> faults;  ///< each route's in turn
    std::vector<RecordedRequest> received;
    bool require_auth = true;
    std::chrono::seconds lifetime{3600};
    std::uint64_t counter = 0;

    /// The fault of one answer of `r`; one held for a number of answers counts this one, and
    /// gives way to the next once they are done.
    Fault fault_for(Route r) {
        std::lock_guard lock(m);
        auto it = faults.find(r);
        if (it == faults.end()) return Fault{};
        std::deque<Fault>& queue = it->second;
        // Copied before the count goes down. With a first fault of 2 answers and a second of 0,
        // requests one and two get the first fault and later ones keep getting the second, since a
        // count of 0 is never taken down.
        Fault f = queue.front();
        if (queue.front().answers > 0 && --queue.front().answers == 0) queue.pop_front();
        // An empty queue must not stay in the map, because the next request would call front() on
        // it.
        if (queue.empty()) faults.erase(it);
        return f;
    }

    // Runs before any delay or answer, so a test can see a request that is still being held back.
    // The record is built outside the lock and only moved in under it.
    void record(Route route, const httplib::Request& req) {
        RecordedRequest rec{route, req.method, req.target, req.path, {}, req.body, req.remote_port};
        for (const auto& [n, v] : req.headers) rec.headers.emplace_back(n, v);
        std::lock_guard lock(m);
        received.push_back(std::move(rec));
    }

    // Builds a token shaped like a JWT, with random bytes in place of the signature. What makes it
    // valid is its entry in the map, so the lifetime only sets the exp claim that the client
    // reads; bearer does not look at it.
    std::string issue(const std::string& user, const std::string& region) {
        std::lock_guard lock(m);
        const auto exp = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch() + lifetime)
                             .count();
        ojson payload;
        payload["sub"] = user;
        payload["region"] = region;
        payload["exp"] = exp;
        // The counter makes each payload different, even for the same user within one second.
        payload["jti"] = ++counter;
        const std::string token = base64url(R"({"alg":"HS256","typ":"JWT"})") + "." +
                                  base64url(payload.dump()) + "." + base64url(random_bytes(32));
        tokens[token] = {user, region};
        return token;
    }

    /// The user and region of the request's bearer token.
    std::optional<std::pair<std::string, std::string>> bearer(const httplib::Request& req) {
        const std::string h = req.get_header_value("Authorization");
        // A missing header comes back as an empty string and fails this prefix test as well. The
        // prefix is 7 characters long, hence the substr(7) below.
        if (h.rfind("Bearer ", 0) != 0) return std::nullopt;
        std::lock_guard lock(m);
        auto it = tokens.find(h.substr(7));
        if (it == tokens.end()) return std::nullopt;
        return it->second;
    }

    /// Common frame: record, wait, replace the body when told to, else run `normal`.
    template <class F>
    void serve(Route route, const httplib::Request& req, httplib::Response& res, F&& normal) {
        record(route, req);
        const Fault f = fault_for(route);
        // Sleeps without the lock, so a delayed answer holds up only its own server thread and not
        // the other requests or the test.
        if (f.delay.count() > 0) std::this_thread::sleep_for(f.delay);
        // A replaced body skips the normal handler altogether: no token is checked or issued and
        // nothing is stored.
        if (f.body) {
            res.status = f.http_status.value_or(200);
            res.set_content(*f.body, f.content_type);
            return;
        }
        normal(res, f);
        // A status without a body is put on after the handler has done its work. With 500 on
        // register_items, a valid call is still stored in registrations although the client sees a
        // failure.
        if (f.http_status) res.status = *f.http_status;
    }

    // Sets the HTTP status as well as the one in the envelope, unlike the refusal of a login.
    void unauthorized(httplib::Response& res) {
        res.status = 401;
        res.set_content(envelope(401, "Unauthorized", nullptr), "application/json");
    }

    // The false argument makes the parser return a discarded value instead of throwing, so an
    // empty or broken body gives nullopt. Any JSON type gets through; callers test for the object
    // or array they need.
    static std::optional<ojson> parse_body(const httplib::Request& req) {
        auto j = ojson::parse(req.body, nullptr, false);
        if (j.is_discarded()) return std::nullopt;
        return j;
    }

    static void bad_request(httplib::Response& res, const std::string& why) {
        res.status = 400;
        res.set_content(envelope(400, why, nullptr), "application/json");
    }

    /// WebAuthn checks of a new credential: client data of a creation for this challenge and
    /// origin, attestation "none" over this relying party with the user present.
    static bool verify_registration(const ojson& cred, const std::string& challenge,
                                    std::vector<std::uint8_t>& public_key) {
        // at() and get() throw on a missing key or a wrong type, and the catch turns a malformed
        // credential into a plain refusal.
        try {
            const auto& resp = cred.at("response");
            const auto cdj = bytes_of(resp.at("clientDataJSON"));
            if (!client_data_ok(cdj, "webauthn.create", challenge)) return false;
            auto att = gui::parse_attestation_object(bytes_of(resp.at("attestationObject")));
            if (!att || att->fmt != "none" || !rp_and_flags_ok(att->auth_data, 0x41)) return false;
            const auto id = gui::base64url_decode(cred.at("id").get<std::string>());
            const auto& ad = att->auth_data;
            if (!id || ad.size() < 55) return false;
            // Bytes 53 and 54 hold the length of the credential id, high byte first, and the id
            // starts at byte 55. The bytes 0x00 0x20 give 32, so the data must then be at least 87
            // bytes long.
            const std::size_t len = (static_cast<std::size_t>(ad[53]) << 8) | ad[54];
            if (ad.size() < 55 + len || !std::equal(id->begin(), id->end(), ad.begin() + 55) ||
                id->size() != len) {
                return false;
            }
            // Written only after the checks above have passed, so a refused credential leaves the
            // caller's vector alone. An empty key is refused too, as no later assertion could be
            // checked with it.
            public_key = bytes_of(resp.at("publicKey"));
            return !public_key.empty();
        } catch (const std::exception&) {
            return false;
        }
    }

    /// WebAuthn checks of an assertion: client data of a get for this challenge and origin, the
    /// user present and verified, and the signature of the registered key.
    static bool verify_assertion(const ojson& cred, const std::string& challenge,
                                 const BackendCredential& c) {
        try {
            const auto& resp = cred.at("response");
            const auto cdj = bytes_of(resp.at("clientDataJSON"));
            const auto ad = bytes_of(resp.at("authenticatorData"));
            const auto sig = bytes_of(resp.at("signature"));
            if (!client_data_ok(cdj, "webauthn.get", challenge) || !rp_and_flags_ok(ad, 0x05)) {
                return false;
            }
            // An authenticator signs its data followed by the SHA-256 of the client data, so the
            // hash goes at the end; any other order would make a genuine signature fail.
            auto signed_data = ad;
            const auto h = gui::sha256(cdj);
            signed_data.insert(signed_data.end(), h.begin(), h.end());
            return gui::EcKey::verify(c.public_key, signed_data, sig);
        } catch (const std::exception&) {
            return false;
        }
    }

    // Binary fields arrive as JSON arrays of numbers, not as base64. An element that is not a
    // number throws, which the verify functions catch, and a number outside 0 to 255 keeps only
    // its low eight bits.
    static std::vector<std::uint8_t> bytes_of(const ojson& arr) {
        std::vector<std::uint8_t> out;
        for (const auto& v : arr) out.push_back(static_cast<std::uint8_t>(v.get<int>()));
        return out;
    }

    static bool client_data_ok(const std::vector<std::uint8_t>& cdj, const char* type,
                               const std::string& challenge) {
        auto cd = ojson::parse(cdj.begin(), cdj.end(), nullptr, false);
        // is_object() comes first because value() throws on other types; it also turns away a
        // failed parse. The challenge is compared as base64url text, so the client must echo
        // exactly what the begin call sent.
        return cd.is_object() && cd.value("type", "") == type &&
               cd.value("challenge", "") == challenge &&
               cd.value("origin", "") == gui::kPasskeyOrigin;
    }

    static bool rp_and_flags_ok(const std::vector<std::uint8_t>& ad, std::uint8_t flags) {
        // This length check comes before the reads below, which take the 32 bytes of the hash and
        // the flags at index 32.
        if (ad.size() < 37) return false;
        const std::string rp = gui::kPasskeyRelyingPartyHost;
        const auto h = gui::sha256(std::vector<std::uint8_t>(rp.begin(), rp.end()));
        // All the bits asked for must be set, and others may be: for 0x41 a flags byte of 0x45
        // passes and 0x01 does not.
        return std::equal(h.begin(), h.end(), ad.begin()) && (ad[32] & flags) == flags;
    }

    /// The indices of `orders` by instant in the direction asked for; under the lock.
    const std::vector<std::size_t>& by_instant(bool ascending) {
        // Both directions are made together, so one flag covers them. The reference returned is
        // good only under the lock, because the next call after a change rebuilds the lists.
        if (!orders_indexed) {
            oldest_first.resize(orders.size());
            for (std::size_t i = 0; i < orders.size(); ++i) oldest_first[i] = i;
            newest_first = oldest_first;
            std::stable_sort(oldest_first.begin(), oldest_first.end(), [&](auto a, auto b) {
                return orders[a].dto.created_at < orders[b].dto.created_at;
            });
            // Swaps the operands instead of reversing the other list. Two orders A and B of the
            // same instant, added in that order, therefore come out as A, B in both directions.
            std::stable_sort(newest_first.begin(), newest_first.end(), [&](auto a, auto b) {
                return orders[b].dto.created_at < orders[a].dto.created_at;
            });
            orders_indexed = true;
        }
        return ascending ? oldest_first : newest_first;
    }

    void routes();
    void orders_route(const httplib::Request& req, httplib::Response& res, const Fault& f);
};

// Registers the handlers, once and before the server listens. Their inner lambdas capture by
// reference, which holds because serve runs them before it returns.
void Backend::Impl::routes() {
    server.Get("/auth/v1/users", [this](const httplib::Request& req, httplib::Response& res) {
        serve(Route::Users, req, res, [&](httplib::Response& r, const Fault&) {
            ojson list = ojson::array();
            std::lock_guard lock(m);
            // Another pharmacy id, or none, gets an empty list and not an error.
            if (req.get_param_value("pharmacy_id") == pharmacy.to_string()) {
                for (const auto& u : users) {
                    ojson e;
                    e["username"] = u.username;
                    e["user_role"] = u.role;
                    list.push_back(e);
                }
            }
            r.set_content(envelope(200, "OK", list), "application/json");
        });
    });
    server.Post("/auth/v1/login", [this](const httplib::Request& req, httplib::Response& res) {
        serve(Route::Login, req, res, [&](httplib::Response& r, const Fault&) {
            auto body = parse_body(req);
            if (!body || !body->is_object()) return bad_request(r, "Invalid body");
            const std::string name = body->value("user_name", "");
            const std::string secret = body->value("user_secret", "");
            const std::string pharm = body->value("user_pharmacy_id", "");
            // The user is copied out so that the lock is released before issue takes it again;
            // calling issue inside the block would block this thread for good.
            std::optional<BackendUser> user;
            {
                std::lock_guard lock(m);
                for (const auto& u : users) {
                    if (u.username == name && u.password == secret &&
                        pharm == pharmacy.to_string()) {
                        user = u;
                    }
                }
            }
            // A wrong name, password or pharmacy gets the same refusal. The HTTP status stays 200,
            // so a client has to read the status in the envelope to notice.
            if (!user) {
                r.set_content(envelope(401, "Usuario o contraseña incorrectos", nullptr),
                              "application/json");
                return;
            }
            ojson data;
            data["access_token"] = issue(user->username, user->region);
            data["token_type"] = "Bearer";
            data["region"] = user->region;
            r.set_content(envelope(200, "OK", data), "application/json");
        });
    });
    server.Post("/auth/v1/renew", [this](const httplib::Request& req, httplib::Response& res) {
        serve(Route::Renew, req, res, [&](httplib::Response& r, const Fault&) {
            auto who = bearer(req);
            if (!who) return unauthorized(r);
            ojson data;
            // The new token joins the old one, which stays valid until the sessions are forgotten.
            data["access_token"] = issue(who->first, who->second);
            data["token_type"] = "Bearer";
            data["region"] = who->second;
            r.set_content(envelope(200, "OK", data), "application/json");
        });
    });
    server.Post("/auth/v1/passkey/register/begin", [this](const httplib::Request& req,
                                                          httplib::Response& res) {
        serve(Route::PasskeyRegisterBegin, req, res, [&](httplib::Response& r, const Fault&) {
            auto who = bearer(req);
            if (!who) return unauthorized(r);
            const std::string id = gui::Uuid::new_v4().to_string();
            const std::string challenge_text = base64url(random_bytes(32));
            {
                // Both entries are written under one lock, so a finish call that finds the id in
                // one map finds its text in the other.
                std::lock_guard lock(m);
                register_challenges[id] = who->first;
                challenge_texts[id] = challenge_text;
            }
            ojson data;
            data["challenge_id"] = id;
            data["challenge_b64"] = challenge_text;
            data["rp_id"] = gui::kPasskeyRelyingPartyHost;
            r.set_content(envelope(200, "OK", data), "application/json");
        });
    });
    server.Post("/auth/v1/passkey/register/finish", [this](const httplib::Request& req,
                                                           httplib::Response& res) {
        serve(Route::PasskeyRegisterFinish, req, res, [&](httplib::Response& r, const Fault&) {
            auto who = bearer(req);
            if (!who) return unauthorized(r);
            auto body = parse_body(req);
            if (!body || !body->is_object()) return bad_request(r, "Invalid body");
            const std::string challenge = body->value("challenge_id", "");
            const std::string cred = body->value("credential_json", "");
            // The credential travels as a string that itself holds JSON, so it needs a second
            // parse after that of the body.
            auto cred_json = ojson::parse(cred, nullptr, false);
            // Held to the end of the handler, because the iterator and both maps are used until
            // the challenge is erased. Nothing after this point may call a helper that locks;
            // bearer has already run.
            std::lock_guard lock(m);
            auto it = register_challenges.find(challenge);
            std::vector<std::uint8_t> public_key;
            // The order of these tests matters: the id must be known before
            // challenge_texts[challenge] is evaluated, as operator[] would add an empty entry for
            // an unknown one. A refused registration leaves its challenge in place, so a client
            // can try again with it.
            if (it == register_challenges.end() || cred_json.is_discarded() ||
                !cred_json.is_object() || !cred_json.contains("id") ||
                !cred_json["id"].is_string() ||
                !verify_registration(cred_json, challenge_texts[challenge], public_key)) {
                r.set_content(envelope(400, "Invalid passkey registration", nullptr),
                              "application/json");
                return;
            }
            // The owner is read from the challenge's entry, so this has to come before that entry
            // is erased below.
            BackendCredential c{it->second, cred_json["id"].get<std::string>(), cred, {}, {}};
            c.public_key = std::move(public_key);
            if (body->contains("device_name") && (*body)["device_name"].is_string()) {
                c.device_name = (*body)["device_name"].get<std::string>();
            }
            credentials.push_back(std::move(c));
            // A successful registration uses up its challenge: a second finish with the same id is
            // refused.
            register_challenges.erase(it);
            challenge_texts.erase(challenge);
            r.set_content(envelope(200, "Passkey registered", nullptr), "application/json");
        });
    });
    server.Post("/auth/v1/passkey/authenticate/begin", [this](const httplib::Request& req,
                                                              httplib::Response& res) {
        serve(Route::PasskeyAuthBegin, req, res, [&](httplib::Response& r, const Fault&) {
            auto body = parse_body(req);
            if (!body || !body->is_object()) return bad_request(r, "Invalid body");
            // No token is asked for, since the caller is still signing in. An unknown name gets a
            // challenge too, with an empty list of credential ids.
            const std::string user = body->value("username", "");
            const std::string id = gui::Uuid::new_v4().to_string();
            ojson ids = ojson::array();
            const std::string challenge_text = base64url(random_bytes(32));
            {
                std::lock_guard lock(m);
                auth_challenges[id] = user;
                challenge_texts[id] = challenge_text;
                for (const auto& c : credentials) {
                    if (c.username == user) ids.push_back(c.credential_id);
                }
            }
            ojson data;
            data["challenge_id"] = id;
            data["challenge_b64"] = challenge_text;
            data["credential_ids"] = ids;
            r.set_content(envelope(200, "OK", data), "application/json");
        });
    });
    server.Post("/auth/v1/passkey/authenticate/finish", [this](const httplib::Request& req,
                                                               httplib::Response& res) {
        serve(Route::PasskeyAuthFinish, req, res, [&](httplib::Response& r, const Fault&) {
            auto body = parse_body(req);
            if (!body || !body->is_object()) return bad_request(r, "Invalid body");
            const std::string challenge = body->value("challenge_id", "");
            auto cred_json = ojson::parse(body->value("credential_json", ""), nullptr, false);
            std::optional<std::string> user;
            std::string region;
            {
                std::lock_guard lock(m);
                auto it = auth_challenges.find(challenge);
                if (it != auth_challenges.end() && cred_json.is_object() &&
                    cred_json.contains("id") && cred_json["id"].is_string()) {
                    const std::string id = cred_json["id"].get<std::string>();
                    for (const auto& c : credentials) {
                        // The credential must belong to the user the challenge was made for, so a
                        // valid passkey of somebody else does not match. The signature is checked
                        // last, only for an entry with the right id and owner.
                        if (c.credential_id == id && c.username == it->second &&
                            verify_assertion(cred_json, challenge_texts[challenge], c)) {
                            user = c.username;
                        }
                    }
                    // The region comes from the user list; a credential whose user is not in it
                    // matches with an empty region.
                    for (const auto& u : users) {
                        if (user && u.username == *user) region = u.region;
                    }
                    // A well-formed attempt uses up the challenge whether it matched or not, so
                    // the client must begin again after a failure. A credential without a string
                    // id does not get here and leaves the challenge in place.
                    auth_challenges.erase(it);
                    challenge_texts.erase(challenge);
                }
            }
            // Past the locked block, since issue takes the lock itself. A failed match is still
            // HTTP 200, with matched set to false and no token.
            ojson data;
            data["matched"] = user.has_value();
            if (user) {
                data["token"] = issue(*user, region);
                data["region"] = region;
                data["username"] = *user;
            }
            r.set_content(envelope(200, user ? "OK" : "No match", data), "application/json");
        });
    });

    // Stock endpoints, optionally under a region segment.
    server.Get(R"(/(?:[^/]+/)?stock/v1/orders)",
               [this](const httplib::Request& req, httplib::Response& res) {
                   // Takes the same first steps as serve, but hands the whole fault on:
                   // orders_route sets the replaced body and the status itself, before the stream
                   // begins.
                   record(Route::Orders, req);
                   const Fault f = fault_for(Route::Orders);
                   if (f.delay.count() > 0) std::this_thread::sleep_for(f.delay);
                   orders_route(req, res, f);
               });
    server.Get(R"(/(?:[^/]+/)?stock/v1/providers)",
               [this](const httplib::Request& req, httplib::Response& res) {
                   serve(Route::Providers, req, res, [&](httplib::Response& r, const Fault&) {
                       if (require_auth && !bearer(req)) return unauthorized(r);
                       ojson list = ojson::array();
                       std::lock_guard lock(m);
                       for (const auto& [id, name] : providers) {
                           ojson p;
                           p["id"] = id;
                           p["name"] = name;
                           list.push_back(p);
                       }
                       r.set_content(envelope(200, "OK", list), "application/json");
                   });
               });
    server.Post(R"(/(?:[^/]+/)?stock/v1/register_items)", [this](const httplib::Request& req,
                                                                 httplib::Response& res) {
        serve(Route::RegisterItems, req, res, [&](httplib::Response& r, const Fault&) {
            if (require_auth && !bearer(req)) return unauthorized(r);
            auto body = parse_body(req);
            if (!body || !body->is_array()) return bad_request(r, "Invalid body");
            {
                std::lock_guard lock(m);
                // Keeps the text as it was received, not a fresh dump, so a test can check the
                // exact bytes the client sent.
                registrations.push_back(req.body);
            }
            r.set_content(
                envelope(200, "Registered " + std::to_string(body->size()) + " items", nullptr),
                "application/json");
        });
    });
}

// Answers in three stages: replaced bodies and refusals return early, then the chunks are prepared
// from the fault or from the stored orders, and last the headers and the streaming callback are
// set. Only the middle stage needs the lock, since the callback works on its own copies.
void Backend::Impl::orders_route(const httplib::Request& req, httplib::Response& res,
                                 const Fault& f) {
    if (f.body) {
        res.status = f.http_status.value_or(200);
        res.set_content(*f.body, f.content_type);
        return;
    }
    // Chunks given by a fault go out without a token check. A refusal can still have its status
    // replaced, while its envelope keeps saying 401.
    if (require_auth && !f.chunks && !bearer(req)) {
        unauthorized(res);
        if (f.http_status) res.status = *f.http_status;
        return;
    }
    std::vector<std::string> chunks;
    // Stays 0 when the chunks come from a fault, and the count header then says 0 unless the fault
    // sets it too.
    std::int64_t total = 0;
    if (f.chunks) {
        chunks = *f.chunks;
    } else {
        // A time that does not parse is treated like an absent one: the filter is dropped and no
        // error is sent.
        auto param_time = [&](const char* name) -> std::optional<gui::UtcDateTime> {
            if (!req.has_param(name)) return std::nullopt;
            auto t = gui::UtcDateTime::parse_rfc3339(req.get_param_value(name));
            if (!t) return std::nullopt;
            return *t;
        };
        auto param = [&](const char* name) -> std::optional<std::string> {
            if (!req.has_param(name)) return std::nullopt;
            return req.get_param_value(name);
        };
        const auto cursor = param_time("cursor");
        const auto from = param_time("date_from");
        const auto to = param_time("date_to");
        const bool ascending =
            !f.ignore_ascending && param("ascending").value_or("false") == "true";
        std::int64_t limit = 25;
        // atoll gives 0 for text that is not a number, and a negative limit is raised to 0. Such a
        // request gets no orders, yet the total is still counted.
        if (auto l = param("limit")) limit = std::max<std::int64_t>(0, std::atoll(l->c_str()));
        // Tested before the cap, so it judges what the client asked for. With 100 as the bound, a
        // limit of 100 passes and 101 is answered with 400.
        if (f.refused_limit_above && limit > *f.refused_limit_above) {
            return bad_request(res, "limit too large");
        }
        // A cap shortens the page in silence, and the extra lines are added after it. A limit of
        // 25 with a cap of 10 and 1 extra sends up to 11 orders.
        if (f.limit_cap) limit = std::min(limit, *f.limit_cap);
        limit += f.extra;
        const auto state_key = param("state");
        const auto order_type = param("order_type");
        const auto provider = param("provider_id");
        const std::int64_t provider_id = provider ? std::atoll(provider->c_str()) : 0;
        const auto incidence = param("has_incidence");
        const auto number = param("order_number");
        // The orders stay where they are: the answer points at them, under the lock, and copies
        // only the lines it sends.
        std::lock_guard lock(m);
        std::vector<const StoredOrder*> matched;
        for (const std::size_t i : by_instant(ascending)) {
            const auto& o = orders[i];
            const auto& d = o.dto;
            if (state_key && *state_key != gui::order_state_key(d.state)) continue;
            if (order_type && *order_type != gui::order_type_key(d.order_type)) continue;
            if (provider && provider_id != o.provider_id) continue;
            // Any value other than "true" asks for orders without an incidence.
            if (incidence && (*incidence == "true") != d.has_incidence) continue;
            // Matches any part of the number: "12" finds "A-123".
            if (number && d.order_number.find(*number) == std::string::npos) continue;
            // Both ends of the range are included: an order created exactly at date_from or
            // date_to is kept.
            if (from && d.created_at < *from) continue;
            if (to && d.created_at > *to) continue;
            matched.push_back(&o);
        }
        // Counted after the filters but before the cursor and the limit, so it stays the same from
        // page to page while the orders do not change.
        total = static_cast<std::int64_t>(matched.size());
        std::size_t start = 0;
        if (cursor && !f.ignore_cursor) {
            // Finds the first order past the cursor in the direction of travel. Ascending over
            // 10:00, 10:05 and 10:10 with the cursor at 10:05, the page starts at 10:10, or at
            // 10:05 with an inclusive cursor. Without the latter, all orders that share the
            // cursor's instant are skipped.
            while (start < matched.size()) {
                const auto& t = matched[start]->dto.created_at;
                if (f.inclusive_cursor ? !(ascending ? t < *cursor : *cursor < t)
                                       : (ascending ? t > *cursor : t < *cursor)) {
                    break;
                }
                ++start;
            }
            // Steps back to repeat orders of the page before. The min keeps the unsigned index
            // from wrapping: a start of 3 with an overlap of 5 becomes 0.
            start -= std::min(f.overlap, start);
        }
        std::int64_t sent = 0;
        for (std::size_t i = start; i < matched.size(); ++i) {
            // Counts orders and not lines, so one sent twice uses up a single place of the limit.
            if (sent++ >= limit) break;
            const auto& o = *matched[i];
            const int times =
                f.every_line_twice || (f.twice && *f.twice == o.dto.order_number) ? 2 : 1;
            for (int k = 0; k < times; ++k) chunks.push_back(o.line + f.line_end);
        }
        // Added lines go in from the last, each before the order of its index.
        for (auto it = f.added_lines.rbegin(); it != f.added_lines.rend(); ++it) {
            // An index past the end is cut to the end, which appends the line. For entries 0 and 2
            // into a, b, c, the one for 2 goes in before c first, and then the other before a; the
            // other way round, the first insertion would shift the place of the second.
            const auto at = static_cast<std::ptrdiff_t>(std::min(it->first, chunks.size()));
            chunks.insert(chunks.begin() + at, it->second + f.line_end);
        }
        // Goes out as it is, without a line end, so it can stand for a last line that was cut off.
        if (!f.tail.empty()) chunks.push_back(f.tail);
    }
    res.status = f.http_status.value_or(200);
    // Three cases: unset sends the real total, set to a text sends that text, and set but empty
    // leaves the header out.
    if (f.total_count) {
        if (*f.total_count) res.set_header(f.total_count_header, **f.total_count);
    } else {
        res.set_header(f.total_count_header, std::to_string(total));
    }
    // The callback runs once per chunk and must remember its place. The pointer lets the lambda
    // change the index although its captures are const, and copies of the callback share one
    // position.
    auto state = std::make_shared<std::size_t>(0);
    res.set_chunked_content_provider(
        "application/x-ndjson",
        [chunks = std::move(chunks), state, f](std::size_t, httplib::DataSink& sink) {
            std::size_t& i = *state;
            // Returning false drops the connection without the closing chunk, so the client sees a
            // broken answer. It is tested before the normal end: a value equal to the number of
            // chunks sends them all and still breaks off, and 0 breaks off before the first.
            if (f.close_after_chunks && i >= *f.close_after_chunks) return false;
            if (i >= chunks.size()) {
                sink.done();
                return true;
            }
            // The pause falls between chunks, so the first one goes out at once.
            if (i > 0 && f.chunk_delay.count() > 0) std::this_thread::sleep_for(f.chunk_delay);
            const std::string& c = chunks[i++];
            // An empty chunk is passed over and not written, because a chunk of length zero marks
            // the end of a chunked body.
            if (!c.empty() && !sink.write(c.data(), c.size())) return false;
            return true;
        });
}

Backend::Backend() : impl_(std::make_unique<Impl>()) {
    // The server takes ownership of the pool. Sixteen threads let requests that are delayed or
    // still streaming run beside others; beyond that number, new connections wait for a free
    // thread.
    impl_->server.new_task_queue = [] { return new httplib::ThreadPool(16); };
    // Idle kept-alive connections hold a server thread; stop() waits for them.
    impl_->server.set_keep_alive_timeout(1);
    // Each part of an answer goes out as it is written, not held back until the client has
    // acknowledged the one before (which a client may delay by tens of milliseconds).
    impl_->server.set_tcp_nodelay(true);
    impl_->routes();
}

// The server thread uses Impl, and destroying a std::thread that was not joined ends the program,
// so the thread must be joined before the members go.
Backend::~Backend() {
    stop();
}

// Port 0 lets the system choose a free one. Binding is done on the caller's thread, so a port that
// is taken is reported as false and no thread is started.
bool Backend::start(int port) {
    int bound = 0;
    if (port == 0) {
        bound = impl_->server.bind_to_any_port("127.0.0.1");
    } else if (impl_->server.bind_to_port("127.0.0.1", port)) {
        bound = port;
    }
    if (bound <= 0) return false;
    impl_->port = bound;
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // Waits up to 500 times 2 ms, about one second, for the new thread to begin serving, so that
    // the caller does not run ahead of it.
    for (int i = 0; i < 500 && !impl_->server.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void Backend::stop() {
    // Makes a second call, or one without a successful start, do nothing; the destructor relies on
    // this after an explicit stop.
    if (!impl_->thread.joinable()) return;
    impl_->server.stop();
    impl_->thread.join();
}

// 0 until a start succeeds; afterwards the last port is kept, even once the server has stopped.
int Backend::port() const {
    return impl_->port;
}
std::string Backend::url() const {
    return "http://127.0.0.1:" + std::to_string(port()) + "/";
}

gui::Uuid Backend::pharmacy_id() const {
    std::lock_guard lock(impl_->m);
    return impl_->pharmacy;
}
void Backend::set_pharmacy_id(gui::Uuid id) {
    std::lock_guard lock(impl_->m);
    impl_->pharmacy = id;
}
void Backend::add_user(BackendUser user) {
    std::lock_guard lock(impl_->m);
    impl_->users.push_back(std::move(user));
}
void Backend::add_order(const gui::OrderDto& order, std::int64_t provider_id) {
    std::lock_guard lock(impl_->m);
    impl_->orders.push_back({order, provider_id, order_json(order)});
    // The sorted lists hold positions in orders, so each change to it has to clear this flag.
    // Otherwise a new order would be missing from the answers, or an old position would point past
    // the end.
    impl_->orders_indexed = false;
}
// Stores a line that need not match the order, such as a malformed one. Filters, sorting and
// paging go by the order, and the client receives the line.
void Backend::add_order_line(const gui::OrderDto& order, std::string line,
                             std::int64_t provider_id) {
    std::lock_guard lock(impl_->m);
    impl_->orders.push_back({order, provider_id, std::move(line)});
    impl_->orders_indexed = false;
}
void Backend::clear_orders() {
    std::lock_guard lock(impl_->m);
    impl_->orders.clear();
    impl_->orders_indexed = false;
}
// Removes every order with this number; an unknown number changes nothing.
void Backend::remove_order(const std::string& order_number) {
    std::lock_guard lock(impl_->m);
    auto& orders = impl_->orders;
    orders.erase(std::remove_if(orders.begin(), orders.end(),
                                [&](const auto& o) { return o.dto.order_number == order_number; }),
                 orders.end());
    impl_->orders_indexed = false;
}
void Backend::add_provider(std::int64_t id, std::string name) {
    std::lock_guard lock(impl_->m);
    impl_->providers.emplace_back(id, std::move(name));
}
void Backend::set_require_auth(bool require) {
    std::lock_guard lock(impl_->m);
    impl_->require_auth = require;
}
// Applies to tokens issued from now on; earlier ones keep the exp they were made with.
void Backend::set_token_lifetime(std::chrono::seconds lifetime) {
    std::lock_guard lock(impl_->m);
    impl_->lifetime = lifetime;
}
// Tokens handed out before are refused from the next check on, even when their exp still lies
// ahead.
void Backend::forget_sessions() {
    std::lock_guard lock(impl_->m);
    impl_->tokens.clear();
}
// Takes no lock here because issue does so itself.
std::string Backend::issue_token(const std::string& user, const std::string& region) {
    return impl_->issue(user, region);
}
void Backend::add_credential(BackendCredential credential) {
    std::lock_guard lock(impl_->m);
    impl_->credentials.push_back(std::move(credential));
}
// Returns a copy, so the caller can read it while server threads go on adding credentials.
std::vector<BackendCredential> Backend::credentials() const {
    std::lock_guard lock(impl_->m);
    return impl_->credentials;
}
std::vector<std::string> Backend::registrations() const {
    std::lock_guard lock(impl_->m);
    return impl_->registrations;
}
void Backend::set_fault(Route route, Fault fault) {
    set_faults(route, {std::move(fault)});
}
// Replaces whatever the route still had queued, including a fault that was partly used up.
void Backend::set_faults(Route route, std::vector<Fault> faults) {
    std::lock_guard lock(impl_->m);
    // An empty list must clear the entry and not be stored, because fault_for takes the front of
    // any queue it finds.
    if (faults.empty()) {
        impl_->faults.erase(route);
        return;
    }
    impl_->faults[route] = std::deque<Fault>(std::make_move_iterator(faults.begin()),
                                             std::make_move_iterator(faults.end()));
}
void Backend::clear_faults() {
    std::lock_guard lock(impl_->m);
    impl_->faults.clear();
}
std::vector<RecordedRequest> Backend::requests() const {
    std::lock_guard lock(impl_->m);
    return impl_->received;
}
// Keeps the order in which the requests were recorded, as the full list does.
std::vector<RecordedRequest> Backend::requests(Route route) const {
    std::lock_guard lock(impl_->m);
    std::vector<RecordedRequest> out;
    for (const auto& r : impl_->received) {
        if (r.route == route) out.push_back(r);
    }
    return out;
}
void Backend::clear_requests() {
    std::lock_guard lock(impl_->m);
    impl_->received.clear();
}

}  // namespace dosario::test
