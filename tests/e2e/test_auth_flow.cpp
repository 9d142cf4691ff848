// Sign-in end to end: the real main window and handlers against the local backend, with the
// stand-in face models and a camera that shows a synthetic face.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QMetaObject>
#include <QQuickWindow>
#include <atomic>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "gui/api/api_client.hpp"
#include "gui/app_state.hpp"
#include "gui/auth/session.hpp"
#include "gui/biometrics/biometric_service.hpp"
#include "gui/biometrics/face_template.hpp"
#include "gui/handlers/biometrics.hpp"
#include "gui/handlers/enrollment.hpp"
#include "gui/handlers/login.hpp"
#include "gui/http/http_client.hpp"
#include "gui/i18n.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "support/backend.hpp"
#include "support/backend_state.hpp"
#include "support/captured_log.hpp"
#include "support/synthetic_face.hpp"
#include "support/temp_dir.hpp"
#include "support/wait.hpp"

using namespace dosario;
using namespace dosario::gui;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using dosario::test::pump_until;

namespace {

/// Shows one picture for ever.
class StillCamera final : public Camera {
  public:
    // Takes the frame by value and moves it in, so each camera owns its picture and the caller's
    // frame stays as it was.
    explicit StillCamera(RgbFrame f) : f_(std::move(f)) {}
    CameraFormat format() const override { return {f_.width, f_.height, 30, PixelFormat::RawRgb}; }
    Result<void> open_stream() override { return success(); }
    Result<FrameBuffer> read_frame() override {
        // Paces the reader like a real camera, at most about 33 frames a second; without the pause
        // a loop reading frames would spin.
        std::this_thread::sleep_for(30ms);
        return FrameBuffer{f_.width, f_.height, PixelFormat::RawRgb, f_.pixels};
    }
    void stop_stream() override {}

  private:
    RgbFrame f_;
};

// A fresh backend, configuration folder, state and window for each test. Members are destroyed in
// reverse order, so the backend and the folder outlive the window and the state that use them.
struct AuthFlow : ::testing::Test {
    test::TempDir dir;
    test::Backend backend;
    std::shared_ptr<AppState> state = std::make_shared<AppState>();
    std::shared_ptr<AppWindow> window;
    // The last argument tells people apart: FaceOfAnotherUserOpensNoSession builds luis's template
    // with 32 and the other arguments equal, so the camera's 31 counts as somebody else.
    RgbFrame face = test::synthetic_face(640, 480, 320, 224, 31);

    void SetUp() override {
        ASSERT_TRUE(backend.start());
        // In order: user name, role, password and region. Tests read these values back, and they
        // also expect ana first in the user list.
        backend.add_user({"ana", "pharmacist", "s3cret", "madrid"});
        backend.add_user({"luis", "clerk", "otro", "sevilla"});
        test::connect_api(*state, backend, 3000ms);
        auto o = test::stand_in_service_options(dir / "config");
        // Ignores the camera index and gives a new camera with its own copy of `face` at each
        // call. The lambda holds the fixture's `this`, so it must not be called after the fixture
        // is gone.
        o.camera_factory = [this](std::uint32_t) -> Result<std::unique_ptr<Camera>> {
            return std::unique_ptr<Camera>(new StillCamera(face));
        };
        auto service = BiometricService::create(o);
        ASSERT_TRUE(service.ok()) << service.error().message;
        state->biometric_service = *service;
        auto w = AppWindow::create();
        ASSERT_TRUE(w.ok()) << w.error().message;
        window = *w;
        handlers::register_login_callback(*window, state);
        handlers::spawn_user_list_load(*window, state);
        handlers::start_camera_loop(*window, state);
        handlers::register_enrollment_handlers(*window, state);
        handlers::register_session_handlers(*window, state);
        handlers::spawn_token_renewal(*window, state);
    }
    void TearDown() override {
        // A failed ASSERT in SetUp returns early and gtest still runs TearDown, so the service may
        // be null here.
        if (state->biometric_service) state->biometric_service->service_active->store(false);
        window.reset();
        state->runtime->shutdown();
    }

    // Raises the sign-in request on the root object as the QML would, and returns without an
    // outcome: callers pump events until the window or the state shows one. The method is looked
    // up by name and argument types at run time, so a rename there still compiles and shows up
    // only as waits that run out.
    void sign_in(const char* user, const char* password) {
        QMetaObject::invokeMethod(window->host().window(), "loginRequested",
                                  Q_ARG(QString, QString::fromUtf8(user)),
                                  Q_ARG(QString, QString::fromUtf8(password)));
    }
};

}  // namespace

TEST_F(AuthFlow, PasswordSignInAndSignOut) {
    ASSERT_TRUE(pump_until([&] { return window->get_users().size() == 2; }));
    EXPECT_EQ(window->get_users()[0].username, "ana");
    EXPECT_EQ(window->get_users()[0].role, "pharmacist");

    sign_in("ana", "wrong");
    ASSERT_TRUE(pump_until([&] { return !window->get_login_error().empty(); }));
    EXPECT_EQ(window->get_login_error(), "Usuario o contraseña incorrectos");
    EXPECT_FALSE(window->get_logged_in());

    sign_in("ana", "s3cret");
    ASSERT_TRUE(pump_until([&] { return window->get_logged_in(); }));
    // The name reaches the window apart from the logged-in flag, so it gets a wait of its own.
    ASSERT_TRUE(pump_until([&] { return window->get_current_user() == "ana"; }));
    EXPECT_EQ(window->get_login_error(), "");
    EXPECT_EQ(state->session_region->get(), "madrid");
    EXPECT_TRUE(state->session_token->get().has_value());

    window->invoke_reset_session();
    // No events are pumped between the reset and these checks: the session cells and the logged-in
    // flag must be cleared before the call returns. Only the name in the window is given time.
    EXPECT_FALSE(state->session_token->get());
    EXPECT_FALSE(state->session_user->get());
    EXPECT_FALSE(state->session_region->get());
    EXPECT_FALSE(window->get_logged_in());
    ASSERT_TRUE(pump_until([&] { return window->get_current_user().empty(); }));
}

// The sign-out's echo from the session cell arrives after the window has emptied the name itself;
// it must not wipe an account picked in the meantime (the next sign-in would go out without it).
TEST_F(AuthFlow, AnAccountPickedRightAfterSignOutStays) {
    sign_in("ana", "s3cret");
    ASSERT_TRUE(pump_until([&] { return window->get_current_user() == "ana"; }));
    window->invoke_reset_session();
    window->set_current_user("luis");  // picked before any event ran
    // The condition is never true, so this runs the event loop for the full 500 ms and its result
    // means nothing. Without it the check below would pass before the echo had a chance to arrive.
    pump_until([] { return false; }, 500ms);
    EXPECT_EQ(window->get_current_user(), "luis");
    // Picking an account changes the window only; it opens no session.
    EXPECT_FALSE(state->session_user->get());
}

// Requests wait on the blocking pool, never on a worker: with every worker held up, the user
// list, a sign-in, a passkey enrollment and a token renewal still reach the server and the window.
TEST_F(AuthFlow, RequestsDoNotWaitForTheWorkers) {
    ASSERT_TRUE(pump_until([&] { return window->get_users().size() == 2; }));
    std::promise<void> release;
    std::shared_future<void> held = release.get_future().share();
    std::atomic<int> holding{0};
    // One task for each worker of the runtime. If the number of workers grows, this count must
    // grow with it, or a free worker could serve the requests and the test would prove nothing.
    for (int i = 0; i < 2; ++i) {
        state->runtime->spawn([held, &holding] {
            ++holding;
            held.wait();
        });
    }
    // Sets the promise on every way out of the test, an early return from an ASSERT included, so
    // the held tasks are let go before TearDown shuts the runtime down. Declared after the
    // promise, it is destroyed first, while the promise still exists.
    struct Release {
        std::promise<void>& p;
        ~Release() { p.set_value(); }
    } const release_at_end{release};
    // Both tasks must be running before the first request goes out, else a worker might still be
    // free to carry it.
    ASSERT_TRUE(test::eventually([&] { return holding == 2; }));

    // Drops the request of the load that SetUp started, which has finished by now, so the count of
    // exactly 1 below is this test's own load.
    backend.clear_requests();
    handlers::spawn_user_list_load(*window, state);
    EXPECT_TRUE(test::eventually([&] { return backend.requests(test::Route::Users).size() == 1; }));
    backend.set_token_lifetime(600s);  // due for renewal at once
    sign_in("ana", "s3cret");
    ASSERT_TRUE(pump_until([&] { return window->get_logged_in(); }));
    // The camera was never asked for a face here: enrolling a passkey is expected to succeed
    // without one.
    window->enrollment_state().invoke_enroll_requested();
    ASSERT_TRUE(pump_until([&] { return !window->enrollment_state().get_enrolling(); }));
    EXPECT_EQ(window->enrollment_state().get_status_text(), "¡Passkey registrado con éxito!");
    renew_token(state);
    EXPECT_TRUE(test::eventually([&] { return backend.requests(test::Route::Renew).size() == 1; }));
}

TEST_F(AuthFlow, ServerDownShowsTheConnectionError) {
    // The first list has to be in before the server stops: the last check is about keeping it, and
    // a first load that failed would show the same error.
    ASSERT_TRUE(pump_until([&] { return window->get_users().size() == 2; }));
    backend.stop();
    handlers::spawn_user_list_load(*window, state);
    ASSERT_TRUE(pump_until([&] { return !window->get_login_error().empty(); }));
    EXPECT_EQ(window->get_login_error(), "Error al intentar establecer la conexión.");
    EXPECT_EQ(window->get_users().size(), 2u);  // what was shown stays
}

TEST_F(AuthFlow, PasskeyEnrollmentThenFaceSignIn) {
    sign_in("ana", "s3cret");
    ASSERT_TRUE(pump_until([&] { return window->get_logged_in(); }));

    // Enrollment: the camera captures the face, then the passkey ceremony runs.
    window->enrollment_state().invoke_active_state_changed(true);
    auto& service = *state->biometric_service;
    // Enrollment also succeeds without a face, so the capture is awaited first; the template file
    // checked below depends on it.
    ASSERT_TRUE(pump_until([&] { return service.captured_embedding->get().has_value(); }));
    window->enrollment_state().invoke_enroll_requested();
    // The flag must be up when the call returns. Otherwise the wait for it to drop would succeed
    // at once, before the ceremony had run.
    EXPECT_TRUE(window->enrollment_state().get_enrolling());
    ASSERT_TRUE(pump_until([&] { return !window->enrollment_state().get_enrolling(); }));
    EXPECT_EQ(window->enrollment_state().get_status_text(), "¡Passkey registrado con éxito!");
    window->enrollment_state().invoke_active_state_changed(false);

    const auto creds = backend.credentials();
    ASSERT_EQ(creds.size(), 1u);
    EXPECT_EQ(creds[0].username, "ana");
    EXPECT_EQ(creds[0].device_name, "Estación de trabajo");
    const fs::path key = dir / "config" / ("biometric_key_" + creds[0].credential_id + ".pem");
    const fs::path tpl = face_template_path(dir / "config", "ana");
    struct stat st {};
    ASSERT_EQ(::stat(key.c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type: a regular file's 0100600 becomes
    // 0600, for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(tpl.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Exactly 2048 bytes: a header or an extra field in the template file would fail here.
    EXPECT_EQ(st.st_size, 512 * 4);
    // What enrollment held back until the server accepted the passkey must not linger once the
    // files are written.
    EXPECT_FALSE(service.pending_passkey->get());
    EXPECT_FALSE(service.pending_face_template->get());

    window->invoke_reset_session();
    // Makes sure the old session is gone, so that "ana" in the cell further down can only come
    // from the face sign-in.
    ASSERT_FALSE(state->session_user->get());

    // Sign-in: no operating-system prompt here, so the camera checks the face and the passkey
    // assertion opens the session.
    window->biometric_state().set_active(true);
    window->biometric_state().invoke_active_state_changed(true, "ana");
    ASSERT_TRUE(pump_until([&] { return window->get_logged_in(); }, 20s));
    EXPECT_TRUE(window->biometric_state().get_verified());
    EXPECT_EQ(
        window->biometric_state().get_status_text(),
        translate("welcome", std::vector<std::pair<std::string, std::string>>{{"name", "ana"}}));
    EXPECT_FALSE(window->biometric_state().get_active());
    EXPECT_EQ(state->session_user->get(), "ana");
    EXPECT_EQ(state->session_region->get(), "madrid");
    // The test never reports the panel inactive here, so the face check must have ended by itself
    // on success.
    EXPECT_FALSE(service.service_active->load());
    ASSERT_TRUE(pump_until([&] { return window->get_current_user() == "ana"; }));
}

// A passkey whose key file cannot be written is of no use on this workstation: the dialog says
// the key was not saved, never that the passkey was registered, and no key file is left behind.
TEST_F(AuthFlow, PasskeyEnrollmentWithAKeyFolderThatCannotBeWritten) {
    sign_in("ana", "s3cret");
    ASSERT_TRUE(pump_until([&] { return window->get_logged_in(); }));
    const fs::path config = dir / "config";
    struct Case {
        const char* what;
        bool root_can_write;  ///< file modes do not stop root
        std::function<void()> spoil;
        std::function<void()> mend;
    };
    const std::vector<Case> cases{
        {"a file where the folder belongs", false,
         [&] {
             // With a regular file in the folder's place no key file can be created under that
             // path, whatever the user's rights, so this case also runs as root.
             fs::remove_all(config);
             std::ofstream(config) << "x";
         },
         [&] {
             fs::remove(config);
             fs::create_directories(config);
         }},
        {"a folder without write permission", true,
         [&] {
             fs::create_directories(config);
             // Mode 0500: the folder can be listed and entered, but no entry can be created in it.
             fs::permissions(config, fs::perms::owner_read | fs::perms::owner_exec);
         },
         [&] { fs::permissions(config, fs::perms::owner_all); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.root_can_write && ::geteuid() == 0) continue;
        c.spoil();
        window->enrollment_state().invoke_enroll_requested();
        EXPECT_TRUE(window->enrollment_state().get_enrolling());
        ASSERT_TRUE(pump_until([&] { return !window->enrollment_state().get_enrolling(); }));
        EXPECT_EQ(window->enrollment_state().get_status_text(),
                  "Error: No se pudo guardar la clave del Passkey en este equipo");
        // Mending comes before the check because in the first case `config` is still a one-byte
        // file, which is_empty would report as not empty.
        c.mend();
        EXPECT_TRUE(fs::is_empty(config));
    }
    // With the folder writable again the same steps register the passkey.
    window->enrollment_state().invoke_enroll_requested();
    ASSERT_TRUE(pump_until([&] { return !window->enrollment_state().get_enrolling(); }));
    EXPECT_EQ(window->enrollment_state().get_status_text(), "¡Passkey registrado con éxito!");
    EXPECT_FALSE(fs::is_empty(config));
}

TEST_F(AuthFlow, FaceOfAnotherUserOpensNoSession) {
    // Created before the face check starts, so that the prompt's log line is among the records
    // counted at the end.
    test::CapturedLog logs;
    // luis has a key file and a template, but the camera shows somebody else.
    ASSERT_TRUE(write_face_template(dir / "config", "luis",
                                    (*state->biometric_service->analyzer->analyze(
                                        test::synthetic_face(640, 480, 320, 224, 32)))[0]
                                        .embedding)
                    .ok());
    window->biometric_state().invoke_active_state_changed(true, "luis");
    // The time below counts only once the check is running. At 30 ms a frame, 1500 ms lets the
    // camera show up to about 50 frames, each a chance for a wrong match.
    ASSERT_TRUE(pump_until([&] { return state->biometric_service->service_active->load(); }));
    pump_until([] { return false; }, 1500ms);
    EXPECT_FALSE(window->get_logged_in());
    // A face that does not match must stop the sign-in before the server is even asked for a
    // passkey challenge.
    EXPECT_TRUE(backend.requests(test::Route::PasskeyAuthBegin).empty());
    window->biometric_state().invoke_active_state_changed(false, "");
    EXPECT_FALSE(state->biometric_service->service_active->load());

    // The operating-system prompt ran on a thread of its own, named so in the log.
    (void)logs.wait_for("dosario_gui::handlers::biometrics", spdlog::level::warn, 1);
    int prompt_lines = 0;
    for (const auto& r : logs.records()) {
        if (r.message.starts_with("Native biometric authentication")) {
            ++prompt_lines;
            EXPECT_EQ(r.thread, "biometric-prompt") << r.message;
        }
    }
    EXPECT_EQ(prompt_lines, 1);
}
