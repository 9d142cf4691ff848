// User list, password sign-in, session cells, token renewal: the tasks against the local backend.

#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include "gui/api/api_client.hpp"
#include "gui/auth/login.hpp"
#include "gui/auth/session.hpp"
#include "gui/http/http_client.hpp"
#include "gui/passkey/base64url.hpp"
#include "support/backend.hpp"
#include "support/backend_state.hpp"
#include "support/log_capture.hpp"
#include "support/recording_ui.hpp"

using namespace dosario;
using namespace dosario::gui;
using namespace std::chrono_literals;
using dosario::test::Backend;
using dosario::test::body_fault;
using dosario::test::Fault;
using dosario::test::RecordingUi;
using dosario::test::Route;

namespace {

std::string jwt_with_payload(const std::string& payload) {
    return "eyJhbGciOiJIUzI1NiJ9." +
           base64url_encode(std::vector<std::uint8_t>(payload.begin(), payload.end())) + ".sig";
}

Fault delay_fault(std::chrono::milliseconds delay) {
    Fault f;
    f.delay = delay;
    return f;
}

std::int64_t now_seconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// An AppState against a fresh local backend with one user.
struct Rig {
    Backend backend;
    std::shared_ptr<AppState> state = std::make_shared<AppState>();
    std::shared_ptr<RecordingUi> ui = std::make_shared<RecordingUi>();
    explicit Rig(std::chrono::milliseconds timeout = 2000ms) {
        EXPECT_TRUE(backend.start());
        backend.add_user({"ana", "pharmacist", "s3cret", "madrid"});
        test::connect_api(*state, backend, timeout);
    }
    ~Rig() { state->runtime->shutdown(); }
};

}  // namespace

TEST(Session, TokenExpiry) {
    struct Case {
        std::string token;
        std::optional<std::int64_t> exp;
    };
    const Case cases[] = {
        {jwt_with_payload(R"({"exp":1700000000})"), 1700000000},
        {jwt_with_payload(R"({"exp":-5})"), -5},
        {jwt_with_payload(R"({"exp":9223372036854775807})"), INT64_MAX},
        {jwt_with_payload(R"({"exp":9223372036854775808})"), std::nullopt},
        {jwt_with_payload(R"({"exp":1.5})"), std::nullopt},
        {jwt_with_payload(R"({"exp":"1700000000"})"), std::nullopt},
        {jwt_with_payload(R"({"sub":"ana"})"), std::nullopt},
        {jwt_with_payload("not json"), std::nullopt},
        {"eyJ.eyJleHAiOjF9=", std::nullopt},  // padded payload
        {"eyJ.eyJleHAiOjF9", 1},              // two parts are enough
        {"no-dots-at-all", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(token_expiry(c.token), c.exp) << c.token;
    EXPECT_TRUE(renewal_due(1900, 1000));   // 900 s away: renew
    EXPECT_FALSE(renewal_due(1901, 1000));  // 901 s away: not yet
    EXPECT_TRUE(renewal_due(0, 3600));      // expired an hour ago: still sent
    // The ends of the range a token may state, with no overflow on the way.
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    EXPECT_TRUE(renewal_due(kMin, 1700000000));
    EXPECT_FALSE(renewal_due(kMax, -1700000000));
    EXPECT_EQ(seconds_until(kMin, 1700000000), kMin);
    EXPECT_EQ(seconds_until(kMax, -1), kMax);
}

TEST(Session, PasswordSignInOutcomes) {
    Rig rig;
    test::LogCapture logs;
    // Accepted: the typed name (trailing space kept), the token and the region fill the cells.
    rig.backend.add_user({"ana ", "clerk", "pw", "sevilla"});
    login_request(rig.state, rig.ui, "ana ", "pw");
    ASSERT_TRUE(rig.ui->outcome() && rig.ui->outcome()->ok());
    EXPECT_EQ((*rig.ui->outcome())->status, 200);
    EXPECT_EQ(rig.state->session_user->get(), "ana ");
    EXPECT_EQ(rig.state->session_region->get(), "sevilla");
    EXPECT_TRUE(token_expiry(*rig.state->session_token->get()).has_value());
    const auto body = rig.backend.requests(Route::Login).back().body;
    EXPECT_EQ(body, R"({"user_name":"ana ","user_pharmacy_id":")" +
                        rig.backend.pharmacy_id().to_string() + R"(","user_secret":"pw"})");
    EXPECT_EQ(logs.text().find("pw\""), std::string::npos);  // no password in the log

    // Refused: the server's message as received; the session stays as it was.
    login_request(rig.state, rig.ui, "ana", "wrong");
    ASSERT_TRUE(rig.ui->outcome()->ok());
    EXPECT_EQ((*rig.ui->outcome())->status, 401);
    EXPECT_EQ((*rig.ui->outcome())->message, "Usuario o contraseña incorrectos");
    EXPECT_EQ(rig.state->session_user->get(), "ana ");

    // Accepted without a token: a failure, no session change.
    end_session(*rig.state);
    rig.backend.set_fault(Route::Login, body_fault(R"({"status":200,"message":"OK","data":null})"));
    login_request(rig.state, rig.ui, "ana", "s3cret");
    ASSERT_FALSE(rig.ui->outcome()->ok());
    EXPECT_EQ(std::string(login_error_key(rig.ui->outcome()->error())),
              "error-invalid-credentials");
    EXPECT_FALSE(rig.state->session_user->get());

    // HTTP 401 with an empty body: the envelope does not decode.
    rig.backend.set_fault(Route::Login, body_fault("", 401));
    login_request(rig.state, rig.ui, "ana", "s3cret");
    ASSERT_FALSE(rig.ui->outcome()->ok());
    EXPECT_EQ(std::string(login_error_key(rig.ui->outcome()->error())),
              "error-invalid-credentials");
    EXPECT_FALSE(rig.state->session_token->get());

    // Too slow: time-out, on a fresh connection and on the one the user list left open.
    for (const bool after_user_list : {false, true}) {
        Rig slow(300ms);
        if (after_user_list) {
            load_users(slow.state, slow.ui);
            ASSERT_EQ(slow.ui->count("show_users"), 1u);
        }
        slow.backend.set_fault(Route::Login, delay_fault(1000ms));
        login_request(slow.state, slow.ui, "ana", "s3cret");
        ASSERT_FALSE(slow.ui->outcome()->ok());
        EXPECT_EQ(std::string(login_error_key(slow.ui->outcome()->error())), "error-timeout")
            << "after the user list: " << after_user_list;
        if (after_user_list) {
            EXPECT_EQ(slow.backend.requests(Route::Users).back().remote_port,
                      slow.backend.requests(Route::Login).back().remote_port);
        }
    }
    // Nobody listening: connection failure.
    rig.backend.stop();
    login_request(rig.state, rig.ui, "ana", "s3cret");
    ASSERT_FALSE(rig.ui->outcome()->ok());
    EXPECT_EQ(std::string(login_error_key(rig.ui->outcome()->error())), "error-connection");
    EXPECT_EQ(rig.ui->count("show_login_result"), 5u);
}

TEST(Session, UserListIsLoadedAgainAfterAFailure) {
    Rig rig;
    rig.backend.set_fault(Route::Users, body_fault("<html>down</html>"));
    load_users(rig.state, rig.ui, UserListRetry{50ms, 200ms});
    EXPECT_EQ(rig.ui->count("show_users_error"), 1u);
    rig.backend.set_fault(Route::Users,
                          body_fault(R"({"status":500,"message":"busy","data":null})"));
    ASSERT_TRUE(rig.backend.requests(Route::Users).size() >= 1);
    std::this_thread::sleep_for(150ms);
    rig.backend.clear_faults();
    ASSERT_TRUE(rig.ui->wait_for("show_users"));
    EXPECT_EQ(rig.ui->users(), (std::vector<UserInfo>{{"ana", "pharmacist"}}));
    const auto tries = rig.backend.requests(Route::Users).size();
    EXPECT_GE(tries, 3u);
    std::this_thread::sleep_for(300ms);  // no more loads once the list arrived
    EXPECT_EQ(rig.backend.requests(Route::Users).size(), tries);
    const auto q = rig.backend.requests(Route::Users).front().query();
    EXPECT_EQ(q, "pharmacy_id=" + rig.backend.pharmacy_id().to_string());
}

TEST(Session, RenewalAtTheThresholdAndItsFailures) {
    Rig rig;
    test::LogCapture logs;
    // No token: nothing is sent. A token that is not a JWT: nothing either.
    EXPECT_FALSE(renew_token_check(rig.state, now_seconds()));
    open_session(*rig.state, "ana", std::string("opaque"), std::string("madrid"));
    EXPECT_FALSE(renew_token_check(rig.state, now_seconds()));
    EXPECT_TRUE(rig.backend.requests(Route::Renew).empty());

    rig.backend.set_token_lifetime(1000s);
    const std::string token = rig.backend.issue_token("ana", "madrid");
    const auto exp = *token_expiry(token);
    open_session(*rig.state, "ana", token, std::string("madrid"));
    EXPECT_FALSE(renew_token_check(rig.state, exp - 901));
    EXPECT_TRUE(rig.backend.requests(Route::Renew).empty());
    EXPECT_TRUE(renew_token_check(rig.state, exp - 900));
    ASSERT_EQ(rig.backend.requests(Route::Renew).size(), 1u);
    EXPECT_EQ(rig.backend.requests(Route::Renew)[0].header("Authorization"), "Bearer " + token);
    EXPECT_NE(rig.state->session_token->get(), token);
    EXPECT_EQ(rig.state->session_user->get(), "ana");
    EXPECT_EQ(logs.count("JWT expires in 900 seconds. Requesting renewal..."), 1);
    EXPECT_EQ(logs.count("JWT successfully renewed"), 1);

    // Refused: a warning with the status; the token stays and is sent again next time.
    const auto current = *rig.state->session_token->get();
    rig.backend.set_fault(Route::Renew, body_fault(R"({"status":401,"message":"no","data":null})"));
    EXPECT_TRUE(renew_token_check(rig.state, now_seconds() + 3600));
    EXPECT_EQ(rig.state->session_token->get(), current);
    EXPECT_EQ(logs.count("Token renewal request failed with status: 401"), 1);
    EXPECT_NE(logs.text().find("JWT expires in -"), std::string::npos);
    // A body that is not an envelope: an error record, nothing changed.
    rig.backend.set_fault(Route::Renew, body_fault("oops"));
    EXPECT_TRUE(renew_token_check(rig.state, now_seconds() + 3600));
    EXPECT_EQ(rig.state->session_token->get(), current);
    EXPECT_EQ(logs.count("Token renewal request failed: "), 1);
    EXPECT_EQ(logs.text().find(current), std::string::npos);  // no token in the log
}

TEST(Session, RenewalInFlightCannotReopenAnEndedSession) {
    Rig rig;
    rig.backend.set_token_lifetime(100s);
    open_session(*rig.state, "ana", rig.backend.issue_token("ana", "madrid"),
                 std::string("madrid"));
    rig.backend.set_fault(Route::Renew, delay_fault(400ms));
    std::thread renewal([&] { renew_token_check(rig.state, now_seconds()); });
    std::this_thread::sleep_for(150ms);
    end_session(*rig.state);  // sign-out while the renewal is on its way
    renewal.join();
    EXPECT_FALSE(rig.state->session_token->get());
    EXPECT_FALSE(rig.state->session_region->get());
    EXPECT_FALSE(rig.state->session_user->get());
}

TEST(Session, RenewalTimerAndWatcher) {
    Rig rig;
    rig.backend.set_token_lifetime(60s);
    // The watcher posts the value current when it starts, then each change (coalesced).
    auto watcher = watch_session_user(rig.state, rig.ui);
    ASSERT_TRUE(rig.ui->wait_for("show_session_user"));
    EXPECT_EQ(rig.ui->jobs().front().second, "");
    renew_token(rig.state, 100ms);
    open_session(*rig.state, "ana", rig.backend.issue_token("ana", "madrid"),
                 std::string("madrid"));
    ASSERT_TRUE(rig.ui->wait_for("show_session_user", 2));
    // Every tick renews a token this close to expiry.
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (rig.backend.requests(Route::Renew).size() < 2 &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_GE(rig.backend.requests(Route::Renew).size(), 2u);
    end_session(*rig.state);
    ASSERT_TRUE(rig.ui->wait_for("show_session_user", 3));
    EXPECT_EQ(rig.ui->jobs().back().second, "");
}
