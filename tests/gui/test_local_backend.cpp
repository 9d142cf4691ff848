// The local backend speaks the authentication protocol the client expects: users, login,
// renewal and the passkey ceremonies, read back with the client's own decoders.

#include <gtest/gtest.h>

#include "gui/api/api_client.hpp"
#include "gui/http/http_client.hpp"
#include "gui/http/json_body.hpp"
#include "gui/passkey/base64url.hpp"
#include "gui/passkey/passkey_client.hpp"
#include "gui/wire/api_response.hpp"
#include "gui/wire/request_bodies.hpp"
#include "support/backend.hpp"
#include "support/temp_dir.hpp"

using namespace std::chrono_literals;
using namespace dosario::gui;
using dosario::test::Backend;
using dosario::test::Route;

namespace {

// Drives a running local backend over HTTP with the client's own request types and decoders, so
// that both sides are held to one protocol. SetUp starts the backend, loads the sample users and
// points an ApiClient at it; `post` sends a body and decodes the reply, and `login` builds on it
// to obtain an access token. The passkey test then follows one credential through enrolment,
// sign-in, a replay and an altered signature, carrying the challenge ids and the key from step to
// step.
class LocalBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes first because the client below is built from the running backend's address; a
        // failed start ends the test here.
        ASSERT_TRUE(backend.start());
        backend.load_sample_data();
        api = ApiClient::create(*HttpClient::build(3000ms), backend.url(), backend.pharmacy_id());
    }
    // T is deduced from the decoder passed in, so callers name just the decoder. Refusals come
    // back as decoded replies too, with their status in the envelope, which lets tests compare 400
    // and 401 directly.
    template <class T>
    ApiResponse<T> post(std::string_view path, std::string body,
                        dosario::Result<ApiResponse<T>> (*parse)(std::string_view),
                        const std::string& token = {}) {
        auto req = HttpRequest::post(api->url(path)).json_body(std::move(body));
        // An empty token sends no Authorization header, as for login and the passkey sign-in
        // calls.
        if (!token.empty()) req.header("Authorization", "Bearer " + token);
        auto response = api->http_client()->send(req);
        // EXPECT rather than ASSERT, because the fatal form can be used only in functions that
        // return void.
        EXPECT_TRUE(response.ok());
        auto decoded = decode_json_body(*response, parse);
        EXPECT_TRUE(decoded.ok()) << decoded.error().message;
        return std::move(decoded).value();
    }
    std::string login(const std::string& user, const std::string& password) {
        auto env = post("auth/v1/login", to_json(LoginRequest{user, api->pharmacy_id(), password}),
                        &parse_auth_response);
        // A refused login carries no data and yields an empty token.
        return env.data ? env.data->access_token : std::string();
    }
    // Declared before the client, so it is destroyed after the fixture lets go of its client.
    Backend backend;
    std::shared_ptr<ApiClient> api;
};

}  // namespace

TEST_F(LocalBackendTest, UsersLoginAndRenewal) {
    // Sent without a token: the user list can be read before anyone has signed in.
    auto users = api->http_client()->send(HttpRequest::get(api->users_url()));
    ASSERT_TRUE(users.ok());
    auto list = decode_json_body(*users, &parse_users_response);
    ASSERT_TRUE(list.ok());
    // Guards the at(0) below and fixes the number of sample users.
    ASSERT_EQ(list->data->size(), 5u);
    EXPECT_EQ(list->data->at(0), (UserInfo{"lucia", "admin"}));

    auto refused =
        post("auth/v1/login", to_json(LoginRequest{"lucia", api->pharmacy_id(), "wrong"}),
             &parse_auth_response);
    EXPECT_EQ(refused.status, 401);
    EXPECT_FALSE(refused.data.has_value());

    const std::string token = login("lucia", "demo");
    // Two dots mean three parts.
    ASSERT_EQ(std::count(token.begin(), token.end(), '.'), 2);
    auto renewed = post("auth/v1/renew", "", &parse_auth_response, token);
    ASSERT_EQ(renewed.status, 200);
    // Renewal issues a new token instead of handing back the one it was given.
    EXPECT_NE(renewed.data->access_token, token);
    EXPECT_EQ(renewed.data->region, "centro");
    EXPECT_EQ(post("auth/v1/renew", "", &parse_auth_response, "forged").status, 401);
}

TEST_F(LocalBackendTest, PasskeyEnrollmentThenSignIn) {
    // Enrolment adds a passkey to an account already signed in, so both register calls carry this
    // token.
    const std::string token = login("tomas", "demo");
    auto begin = post("auth/v1/passkey/register/begin", "", &parse_register_begin_response, token);
    ASSERT_EQ(begin.status, 200);
    EXPECT_EQ(begin.data->rp_id, kPasskeyRelyingPartyHost);

    // A real credential of the client's authenticator; the backend checks it like a server.
    dosario::test::TempDir keys;
    // The client and the test share this slot: registration leaves the new private key in it, and
    // the test takes it out below.
    auto pending = PendingPasskeySlot::create();
    PasskeyClient client(build_passkey_authenticator({}), PasskeyKeyStore(keys.path(), pending));
    auto created = client.register_credential(
        kPasskeyOrigin, CreationOptions{{kPasskeyRelyingPartyHost, "Dosario"},
                                        {{'p'}, "tomas", "tomas"},
                                        *base64url_decode(begin.data->challenge_b64),
                                        {-7}});
    ASSERT_TRUE(created.ok()) << created.error().message;
    auto parked = pending->take();
    ASSERT_TRUE(parked);
    // Puts the parked key into the directory the client's key store was given, under a name built
    // from the parked id. The sign-in further down needs the key there in order to sign.
    ASSERT_TRUE(
        write_private_file(keys / ("biometric_key_" + parked->first + ".pem"), parked->second)
            .ok());
    const std::string id = base64url_encode(created->raw_id);

    // The same credential for another challenge is refused.
    auto other = post("auth/v1/passkey/register/begin", "", &parse_register_begin_response, token);
    // The credential answers the first challenge but is sent with the id of the second, so the
    // backend must notice the mismatch.
    auto refused = post("auth/v1/passkey/register/finish",
                        to_json(PasskeyRegisterFinishRequest{other.data->challenge_id,
                                                             created->to_json(), std::nullopt}),
                        &parse_register_finish_response, token);
    EXPECT_EQ(refused.status, 400);
    // The first challenge still works: neither the later begin nor the refused attempt has used it
    // up.
    auto finish = post("auth/v1/passkey/register/finish",
                       to_json(PasskeyRegisterFinishRequest{begin.data->challenge_id,
                                                            created->to_json(), std::nullopt}),
                       &parse_register_finish_response, token);
    EXPECT_EQ(finish.status, 200);
    // One credential, so the refused attempt stored nothing.
    ASSERT_EQ(backend.credentials().size(), 1u);
    EXPECT_EQ(backend.credentials()[0].credential_id, id);

    // No token here, as the user is not signed in yet; the pharmacy and user name select which
    // credential ids come back.
    auto challenge = post("auth/v1/passkey/authenticate/begin",
                          to_json(PasskeyAuthBeginRequest{api->pharmacy_id(), "tomas"}),
                          &parse_auth_begin_response);
    ASSERT_EQ(challenge.data->credential_ids, std::vector<std::string>{id});
    // The request below asks for user verification as "required", so it is granted before the
    // client is told to sign.
    client.user_check().grant_verification();
    auto assertion = client.authenticate(
        kPasskeyOrigin,
        RequestOptions{*base64url_decode(challenge.data->challenge_b64), kPasskeyRelyingPartyHost,
                       std::vector<CredentialDescriptor>{{"public-key", created->raw_id, {}}},
                       "required"});
    ASSERT_TRUE(assertion.ok()) << assertion.error().message;
    // Kept as text so that the replay below sends exactly the same assertion.
    const std::string credential = assertion->to_json();
    auto verdict = post("auth/v1/passkey/authenticate/finish",
                        to_json(PasskeyAuthFinishRequest{challenge.data->challenge_id, credential}),
                        &parse_auth_finish_response);
    // The fields are read straight after this, so a reply without data must stop the test.
    ASSERT_TRUE(verdict.data.has_value());
    EXPECT_TRUE(verdict.data->matched);
    EXPECT_EQ(verdict.data->username, "tomas");
    EXPECT_EQ(verdict.data->region, "centro");

    // A challenge is used once; a tampered signature does not match.
    auto again = post("auth/v1/passkey/authenticate/finish",
                      to_json(PasskeyAuthFinishRequest{challenge.data->challenge_id, credential}),
                      &parse_auth_finish_response);
    // A spent challenge is answered with data saying no match, not with an empty reply.
    EXPECT_FALSE(again.data->matched);
    // A fresh challenge, so that the changed signature is the one thing left to cause a refusal.
    auto second = post("auth/v1/passkey/authenticate/begin",
                       to_json(PasskeyAuthBeginRequest{api->pharmacy_id(), "tomas"}),
                       &parse_auth_begin_response);
    client.user_check().grant_verification();
    auto forged = *client.authenticate(
        kPasskeyOrigin,
        RequestOptions{*base64url_decode(second.data->challenge_b64), kPasskeyRelyingPartyHost,
                       std::vector<CredentialDescriptor>{{"public-key", created->raw_id, {}}},
                       "required"});
    // Flips the lowest bit of the last byte after signing: the length stays the same and the value
    // no longer verifies.
    forged.signature.back() ^= 1;
    auto tampered =
        post("auth/v1/passkey/authenticate/finish",
             to_json(PasskeyAuthFinishRequest{second.data->challenge_id, forged.to_json()}),
             &parse_auth_finish_response);
    EXPECT_FALSE(tampered.data->matched);
    // The match, the replay and the altered signature all reached the backend, so none of them was
    // turned away on the client's side.
    EXPECT_EQ(backend.requests(Route::PasskeyAuthFinish).size(), 3u);
}
