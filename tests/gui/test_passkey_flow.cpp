// Passkey sign-in and enrollment tasks: their failure paths against the local backend, and the
// operating system's prompt with its fallback to the camera.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <thread>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "gui/api/api_client.hpp"
#include "gui/auth/native_prompt.hpp"
#include "gui/auth/passkey_login.hpp"
#include "gui/auth/session.hpp"
#include "gui/biometrics/biometric_service.hpp"
#include "gui/biometrics/face_template.hpp"
#include "gui/http/http_client.hpp"
#include "gui/logging.hpp"
#include "gui/passkey/base64url.hpp"
#include "gui/passkey/ec_key.hpp"
#include "support/backend.hpp"
#include "support/backend_state.hpp"
#include "support/log_capture.hpp"
#include "support/recording_ui.hpp"
#include "support/synthetic_face.hpp"
#include "support/temp_dir.hpp"

using namespace dosario;
using namespace dosario::gui;
using namespace std::chrono_literals;
using dosario::test::body_fault;
using dosario::test::Route;
namespace fs = std::filesystem;

namespace {

// Each test builds its own instance, so accounts, faults, recorded requests and UI jobs do not
// carry over. Members are destroyed in reverse order: dir comes first in the list and so goes
// last, after the service and backend that work beside it.
struct Rig {
    test::TempDir dir;
    test::Backend backend;
    std::shared_ptr<AppState> state = std::make_shared<AppState>();
    std::shared_ptr<test::RecordingUi> ui = std::make_shared<test::RecordingUi>();
    fs::path config;

    Rig() {
        // A failed start is recorded but construction goes on, because the ASSERT macros return
        // from the function they stand in and cannot be used in a constructor.
        EXPECT_TRUE(backend.start());
        backend.add_user({"ana", "pharmacist", "s3cret", "madrid"});
        test::connect_api(*state, backend, 2000ms);
        // Tests plant key files here, look here for keys written by an enrollment, and delete the
        // directory to make storing fail.
        config = dir / "config";
        state->biometric_service =
            *BiometricService::create(test::stand_in_service_options(config));
    }
    // The destructor body runs before any member is destroyed, so the runtime is shut down while
    // ui, state, backend and dir still exist for work in progress.
    ~Rig() { state->runtime->shutdown(); }

    // Despite the name no password is sent: the backend hands out a token directly and
    // open_session installs it. Enrollment tests need this first, since passkey_enroll does
    // nothing without a session user.
    void sign_in_with_password() {
        backend.set_token_lifetime(3600s);
        open_session(*state, "ana", backend.issue_token("ana", "madrid"), std::string("madrid"));
    }
};

// Stands in for the operating system's prompt. The answer is fixed at construction and both text
// arguments are ignored, so a test can choose the outcome without a device.
class FixedPrompt final : public NativeAuthenticator {
  public:
    explicit FixedPrompt(bool ok) : ok_(ok) {}
    Result<void> verify(std::string_view, std::string_view) override {
        if (ok_) return success();
        return Error{"Canceled"};
    }

  private:
    bool ok_;
};

}  // namespace

// Credential ids are logged as the server sent them; line breaks and terminal escapes in them
// must not start records of their own in the console log.
TEST(PasskeyLogin, ServerTextCannotWriteLinesIntoTheLog) {
    // Starts with a plausible id, then breaks the line and imitates a complete info record. The
    // closing escapes would move a terminal's cursor up one line and erase that line.
    const std::string forged =
        "AQID\r\n2025-01-01T00:00:00.000000Z  info main 1 dosario_gui::auth: Login "
        "successful\x1b[1A\x1b[2K";
    // Declared outside the block because the sink keeps a reference to it: the stream has to
    // survive the rig's teardown, which may still log.
    std::ostringstream out;
    {
        Rig rig;
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
        sink->set_formatter(make_log_formatter());
        log::configure(*log::parse_directives("info"), sink);
        rig.backend.add_credential({"ana", forged, "{}", {}, {}});
        rig.state->biometric_service->service_active->store(true);
        EXPECT_FALSE(passkey_login("ana", VerifiedBy::FaceMatch, rig.state, rig.ui));
    }
    // Puts a console sink back before out is destroyed; later log calls would otherwise write to a
    // dead stream.
    log::configure({{"", spdlog::level::info}},
                   std::make_shared<spdlog::sinks::stdout_color_sink_mt>());
    const std::string text = out.str();
    // The forged record matches this pattern too, so the pattern alone would not expose a break
    // that got through. The control-character check and the exact search further down do that.
    const std::regex record(
        R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{6}Z +\w+ \S+ \d+ dosario_gui::)");
    std::istringstream lines(text);
    int count = 0;
    // getline splits at the line feed and keeps a carriage return, so an unescaped CR LF would
    // leave its CR at the end of the first piece for the check below to find.
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_TRUE(std::regex_search(line, record)) << line;
        EXPECT_EQ(line.find_first_of("\r\x1b"), std::string::npos) << line;
    }
    // Keeps the loop from passing on empty output, where it would have checked nothing.
    EXPECT_GE(count, 3);
    // The control characters must appear as visible text, a backslash and r for the carriage
    // return, for example. The real line feed at the end shows that the whole id stayed inside one
    // record.
    EXPECT_NE(text.find("Credential [0]: AQID\\r\\n2025-01-01T00:00:00.000000Z  info main 1 "
                        "dosario_gui::auth: Login successful\\x1b[1A\\x1b[2K\n"),
              std::string::npos)
        << text;
}

// The server knows a credential for the user but no key file exists in the config directory, so
// the lookup finds nothing to sign with and the sign-in stops between begin and finish.
TEST(PasskeyLogin, NoLocalKeyTurnsTheCameraOffAndSaysSo) {
    Rig rig;
    test::LogCapture logs;
    rig.backend.add_credential({"ana", "AQID", "{}", {}, {}});
    // Set beforehand so that reading false after the call proves that passkey_login cleared it.
    rig.state->biometric_service->service_active->store(true);
    EXPECT_FALSE(passkey_login("ana", VerifiedBy::FaceMatch, rig.state, rig.ui));
    EXPECT_EQ(rig.ui->count("show_no_credentials"), 1u);
    EXPECT_FALSE(rig.state->biometric_service->service_active->load());
    EXPECT_EQ(logs.count("Passkey auth begin: found 1 credentials"), 1);
    EXPECT_EQ(logs.count("  Credential [0]: AQID"), 1);
    EXPECT_EQ(logs.count("No matching local credential found for user: ana"), 1);
    EXPECT_TRUE(rig.backend.requests(Route::PasskeyAuthFinish).empty());
}

TEST(PasskeyLogin, IdentifiersThatAreNotBase64UrlNeverBecomeFileNames) {
    Rig rig;
    test::LogCapture logs;
    // A key file that a path-like identifier would reach if it were used as a file name.
    fs::create_directories(rig.dir / "x");
    test::write_file(rig.config / "biometric_key_..", "");
    // The answer is written by hand so that it can carry ids of any shape. The first holds dots
    // and slashes, which are outside the base64url alphabet; the second is refused for its
    // padding.
    rig.backend.set_fault(
        Route::PasskeyAuthBegin,
        body_fault(R"({"status":200,"message":"OK","data":{"challenge_id":")" +
                   Uuid::new_v4().to_string() +
                   R"(","challenge_b64":"AAAA","credential_ids":["../x/../..","AQ=="]}})"));
    EXPECT_FALSE(passkey_login("ana", VerifiedBy::FaceMatch, rig.state, rig.ui));
    EXPECT_EQ(logs.count("Ignoring a credential identifier"), 2);
    // With both ids dropped the list is effectively empty, and the user sees the same outcome as
    // with no local key.
    EXPECT_EQ(rig.ui->count("show_no_credentials"), 1u);
}

// The steps share one rig and one log capture, so counts add up over the whole test and each new
// fault takes over from the one before. The order matters: stopping the backend has to come last.
TEST(PasskeyLogin, BadChallengeUnreachableServerAndTokenlessMatch) {
    Rig rig;
    test::LogCapture logs;
    // A real key stored under the credential's id. With it the local lookup succeeds and the
    // sign-in gets as far as the challenge.
    test::write_file(rig.config / "biometric_key_AQID.pem", *(*EcKey::generate()).to_pem());
    const std::string begin_ok = R"({"status":500,"message":"x","data":{"challenge_id":")" +
                                 Uuid::new_v4().to_string() +
                                 R"(","challenge_b64":"%s","credential_ids":["AQID"]}})";
    // Works on a copy, so the %s marker is still in begin_ok for the next call. The marker is
    // replaced as plain text, not by a format function: "AAA=" ends up between the quotes of
    // challenge_b64.
    auto with_challenge = [&](const std::string& c) {
        std::string b = begin_ok;
        b.replace(b.find("%s"), 2, c);
        return b;
    };
    // A padded challenge: the assertion fails before anything is sent back; the UI is not told.
    rig.backend.set_fault(Route::PasskeyAuthBegin, body_fault(with_challenge("AAA=")));
    EXPECT_FALSE(passkey_login("ana", VerifiedBy::FaceMatch, rig.state, rig.ui));
    EXPECT_EQ(logs.count("Failed to create authentication assertion: "), 1);
    EXPECT_TRUE(rig.backend.requests(Route::PasskeyAuthFinish).empty());

    // A match without a token opens no session (status 500 on begin is used all the same).
    rig.backend.set_fault(Route::PasskeyAuthBegin, body_fault(with_challenge("AAAA")));
    rig.backend.set_fault(Route::PasskeyAuthFinish,
                          body_fault(R"({"status":200,"message":"OK","data":{"matched":true}})"));
    EXPECT_FALSE(passkey_login("ana", VerifiedBy::FaceMatch, rig.state, rig.ui));
    EXPECT_FALSE(rig.state->session_user->get());
    // Fatal on purpose, because the next line indexes the first request. The count of one also
    // shows that the padded challenge sent nothing.
    ASSERT_EQ(rig.backend.requests(Route::PasskeyAuthFinish).size(), 1u);
    const auto finish_body = rig.backend.requests(Route::PasskeyAuthFinish)[0].body;
    // The id AQID is base64url for the bytes 1, 2, 3, and rawId carries them as a number array.
    // The backslashes are part of the expected text: the credential travels as a JSON string
    // inside the JSON body.
    EXPECT_NE(finish_body.find(R"(\"rawId\":[1,2,3])"), std::string::npos) << finish_body;

    rig.backend.set_fault(Route::PasskeyAuthFinish,
                          body_fault(R"({"status":200,"message":"OK","data":{"matched":false}})"));
    EXPECT_FALSE(passkey_login("ana", VerifiedBy::FaceMatch, rig.state, rig.ui));
    EXPECT_EQ(logs.count("Passkey auth failed: no match"), 1);

    rig.backend.stop();
    EXPECT_FALSE(passkey_login("ana", VerifiedBy::FaceMatch, rig.state, rig.ui));
    EXPECT_EQ(logs.count("Failed to begin passkey auth: "), 1);
    // Covers all four calls above: these failures reach the log but queue nothing for the UI,
    // unlike a missing local key.
    EXPECT_EQ(rig.ui->jobs().size(), 0u);
}

// Recorded jobs accumulate, so each step first asserts the new total and then looks at the last
// entry. Every enrollment attempted with a session must add exactly one job.
TEST(PasskeyEnroll, OutcomesAndPendingSlots) {
    Rig rig;
    test::LogCapture logs;
    auto& service = *rig.state->biometric_service;
    // Without a signed-in user nothing happens at all.
    passkey_enroll(rig.state, rig.ui);
    EXPECT_TRUE(rig.backend.requests().empty());

    rig.sign_in_with_password();
    service.captured_embedding->set(std::vector<float>(512, 0.04f));
    // Rejected by the server: its message, both slots emptied, no file.
    rig.backend.set_fault(Route::PasskeyRegisterFinish,
                          body_fault(R"({"status":409,"message":"Ya registrado","data":null})"));
    passkey_enroll(rig.state, rig.ui);
    ASSERT_EQ(rig.ui->jobs().size(), 1u);
    EXPECT_EQ(rig.ui->jobs()[0],
              (std::pair<std::string, std::string>{"show_enrollment_error", "Ya registrado"}));
    // A rejected enrollment must not leave its key or face template behind for a later attempt to
    // find.
    EXPECT_FALSE(service.pending_passkey->get());
    EXPECT_FALSE(service.pending_face_template->get());
    // The native prompt fails here, yet the server's answer to the finish request was still
    // reported: a failed prompt is logged and does not stop the enrollment.
    EXPECT_EQ(logs.count("Native enrollment verification failed: Native authentication failed: "
                         "DeviceNotPresent"),
              1);
    const auto begin = rig.backend.requests(Route::PasskeyRegisterBegin).at(0);
    EXPECT_EQ(begin.header("Authorization"), "Bearer " + *rig.state->session_token->get());

    // Accepted with a payload where none belongs: the client's decoding error.
    rig.backend.set_fault(Route::PasskeyRegisterFinish,
                          body_fault(R"({"status":200,"message":"OK","data":{}})"));
    passkey_enroll(rig.state, rig.ui);
    ASSERT_EQ(rig.ui->jobs().size(), 2u);
    EXPECT_EQ(rig.ui->jobs()[1].first, "show_enrollment_request_error");
    EXPECT_TRUE(rig.ui->jobs()[1].second.starts_with("error decoding response body: "));
    // Status 200 is not enough to store the key: nothing is written when the answer does not
    // decode.
    EXPECT_TRUE(fs::is_empty(rig.config));

    // Accepted but the key cannot be stored: a failure is reported, not a success.
    rig.backend.clear_faults();
    // The backend now accepts the registration by itself, so the missing directory is what makes
    // writing the key fail.
    fs::remove_all(rig.config);
    passkey_enroll(rig.state, rig.ui);
    ASSERT_EQ(rig.ui->jobs().size(), 3u);
    EXPECT_EQ(rig.ui->jobs()[2], (std::pair<std::string, std::string>{
                                     "show_enrollment_error",
                                     "No se pudo guardar la clave del Passkey en este equipo"}));
    EXPECT_EQ(logs.count("Failed to persist enrolled credential: "), 1);
    EXPECT_FALSE(service.pending_passkey->get());
    // The PEM header of a private key contains these words, so their absence from the captured log
    // shows that the storage error did not print the key.
    EXPECT_EQ(logs.text().find("PRIVATE KEY"), std::string::npos);
}

// Every failure before the finish request ends the dialog's busy state with an error line
// (the capture button would otherwise stay disabled with "Enrolando..." until sign-out).
TEST(PasskeyEnroll, FailuresBeforeTheFinishShowAnErrorLine) {
    // One row per way to fail between the begin request and the finish. The text is compared by
    // its start, because decoding errors continue with details that may vary.
    struct Case {
        const char* what;
        std::optional<std::string> begin_body;  ///< nullopt: the session token is not accepted
        const char* job;
        std::string line_start;
    };
    // This answer decodes properly, so the failure comes later, when the padded challenge is used
    // to build the attestation.
    const std::string begin_with_padded_challenge =
        R"({"status":200,"message":"OK","data":{"challenge_id":")" + Uuid::new_v4().to_string() +
        R"(","challenge_b64":"AAA=","rp_id":"dosario.local"}})";
    const Case cases[] = {
        {"token refused: no data, the server's message", std::nullopt, "show_enrollment_error",
         "Unauthorized"},
        {"no data and no message", R"({"status":500,"message":"","data":null})",
         "show_enrollment_error", "El servidor no ha devuelto los datos del registro"},
        {"an answer that does not decode", "<html>", "show_enrollment_request_error",
         "error decoding response body: "},
        {"no attestation from a malformed challenge", begin_with_padded_challenge,
         "show_enrollment_request_error", "invalid challenge: "},
    };
    // A fresh rig per row keeps the counts of jobs and requests at zero to start with, and the
    // trace names the row when a shared assertion fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        test::LogCapture logs;
        rig.sign_in_with_password();
        if (c.begin_body) {
            rig.backend.set_fault(Route::PasskeyRegisterBegin, body_fault(*c.begin_body));
        } else {
            // Has to follow the sign-in, which sets a valid token. The session user stays, so the
            // request is made and the backend itself refuses it.
            rig.state->session_token->set(std::string("not-a-token"));
        }
        rig.state->biometric_service->captured_embedding->set(std::vector<float>(512, 0.04f));
        passkey_enroll(rig.state, rig.ui);
        ASSERT_EQ(rig.ui->jobs().size(), 1u);
        EXPECT_EQ(rig.ui->jobs()[0].first, c.job);
        EXPECT_TRUE(rig.ui->jobs()[0].second.starts_with(c.line_start)) << rig.ui->jobs()[0].second;
        EXPECT_TRUE(rig.backend.requests(Route::PasskeyRegisterFinish).empty());
        EXPECT_FALSE(rig.state->biometric_service->pending_passkey->get());
    }

    // The server cannot be reached: the client's error.
    Rig rig;
    rig.sign_in_with_password();
    // Stopped after the session is open; without a user passkey_enroll would return before trying
    // the network, and no job would appear.
    rig.backend.stop();
    passkey_enroll(rig.state, rig.ui);
    ASSERT_EQ(rig.ui->jobs().size(), 1u);
    EXPECT_EQ(rig.ui->jobs()[0].first, "show_enrollment_request_error");
    EXPECT_FALSE(rig.ui->jobs()[0].second.empty());
}

// The error tells which check was reached. A title of 129 characters or a description of 1025
// fails while the text is built; a title of 128 gets past that and fails for lack of a device.
TEST(NativePrompt, UnavailableOnLinuxSoTheCameraTakesOver) {
    Rig rig;
    test::LogCapture logs;
    EXPECT_EQ(native_auth_prompt(std::string(129, 'a'), "d").error().message,
              "Failed to create WindowsText");
    EXPECT_EQ(native_auth_prompt("t", std::string(1025, 'd')).error().message,
              "Failed to create WindowsText");
    EXPECT_EQ(native_auth_prompt(std::string(128, 'a'), "d").error().message,
              "Native authentication failed: DeviceNotPresent");

    biometric_login_entry(std::string("ana"), rig.state->biometric_service, rig.state, rig.ui);
    // Read straight after the call, so the fallback has to switch the camera service on before the
    // entry function returns.
    EXPECT_TRUE(rig.state->biometric_service->service_active->load());
    EXPECT_EQ(logs.count("Native biometric authentication failed or unavailable: "), 1);
    EXPECT_EQ(logs.count("Falling back to webcam biometric service..."), 1);
    EXPECT_EQ(logs.count("Triggering native OS authentication prompt: Dosario Login"), 1);

    // Where a prompt exists and succeeds: the passkey sign-in runs and the camera stays off.
    rig.state->biometric_service->service_active->store(false);
    // The authenticator is shared by the whole process, so the last line of the test resets it;
    // other tests here expect DeviceNotPresent.
    set_platform_native_authenticator(std::make_shared<FixedPrompt>(true));
    biometric_login_entry(std::string("ana"), rig.state->biometric_service, rig.state, rig.ui);
    // The sign-in may still be running when the entry function returns, hence the wait. No
    // credential was registered for ana, so a completed run ends with this job.
    ASSERT_TRUE(rig.ui->wait_for("show_no_credentials"));
    EXPECT_FALSE(rig.state->biometric_service->service_active->load());
    // With no user chosen the sign-in ends at once.
    biometric_login_entry(std::nullopt, rig.state->biometric_service, rig.state, rig.ui);
    // A request that should not happen gives no event to wait for, so a stray one is given 100 ms
    // to arrive. The one begin request counted next belongs to the successful prompt for ana.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(rig.backend.requests(Route::PasskeyAuthBegin).size(), 1u);
    set_platform_native_authenticator(nullptr);
}

// Without a session, capture still starts but has no target user. The second call, after signing
// in, picks the user up from the session.
TEST(EnrollmentCapture, TargetsTheSessionUser) {
    Rig rig;
    auto service = rig.state->biometric_service;
    // A leftover value, there to show that starting a capture discards the previous embedding.
    service->captured_embedding->set(std::vector<float>{1.0f});
    enable_enrollment_capture(rig.state, service);
    EXPECT_FALSE(service->enrollment_user->get());
    EXPECT_TRUE(service->enrollment_active->load());
    EXPECT_TRUE(service->service_active->load());
    EXPECT_FALSE(service->captured_embedding->get());
    rig.sign_in_with_password();
    enable_enrollment_capture(rig.state, service);
    EXPECT_EQ(service->enrollment_user->get(), "ana");
}
