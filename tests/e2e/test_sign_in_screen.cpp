// The sign-in screen end to end, as a person uses it: pick a tile, type the password, press
// Enter, against the local backend; plus the busy guard and sign-out during an enrollment.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <thread>

#include "gui/api/api_client.hpp"
#include "gui/app_state.hpp"
#include "gui/biometrics/biometric_service.hpp"
#include "gui/handlers/enrollment.hpp"
#include "gui/handlers/login.hpp"
#include "gui/http/http_client.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "support/backend.hpp"
#include "support/backend_state.hpp"
#include "support/synthetic_face.hpp"
#include "support/temp_dir.hpp"
#include "support/wait.hpp"

using namespace dosario;
using namespace dosario::gui;
using namespace std::chrono_literals;
using dosario::test::pump_until;

namespace {

// Drives a real window against a local backend. The fixture adds two accounts, connects the shared
// AppState, registers the handlers and waits until both users are listed. The tests then click
// items found by object name, type keys, and read the outcome from the window's getters, the
// AppState and the backend's record of requests. Answers arrive through the event loop, so a step
// that depends on one waits with pump_until first. find_item goes depth first and gives the first
// match, so a name shared by several tiles means the first tile.
QQuickItem* find_item(QQuickItem* root, const QString& name) {
    if (root == nullptr) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems()) {
        if (auto* found = find_item(child, name)) return found;
    }
    return nullptr;
}

// Members are destroyed in reverse order: whatever still holds the window or the state goes before
// the backend and the temporary folder they were set up with.
struct SignInScreen : ::testing::Test {
    test::TempDir dir;
    test::Backend backend;
    std::shared_ptr<AppState> state = std::make_shared<AppState>();
    std::shared_ptr<AppWindow> window;

    void SetUp() override {
        ASSERT_TRUE(backend.start());
        backend.add_user({"lucia", "pharmacist", "s3cret", "centro"});
        backend.add_user({"mgarcia", "Gerente", "otra", "norte"});
        test::connect_api(*state, backend, 3000ms);
        auto service = BiometricService::create(test::stand_in_service_options(dir / "config"));
        ASSERT_TRUE(service.ok()) << service.error().message;
        state->biometric_service = *service;

        auto w = AppWindow::create();
        ASSERT_TRUE(w.ok()) << w.error().message;
        window = *w;
        handlers::register_login_callback(*window, state);
        handlers::spawn_user_list_load(*window, state);
        handlers::install_enrollment_active_handler(*window, state);
        handlers::register_session_handlers(*window, state);
        window->host().window()->resize(1280, 800);
        window->show();
        window->host().window()->requestActivate();
        // type_password waits for active focus, which an item gets only while its window has the
        // focus, so the window must be active before a test starts.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window->host().window()));
        ASSERT_TRUE(pump_until([&] { return window->get_users().size() == 2; }));
    }

    // The camera service is switched off and the window released first. The runtime is shut down
    // last, through the state, which this fixture still holds at that point.
    void TearDown() override {
        state->biometric_service->service_active->store(false);
        window.reset();
        state->runtime->shutdown();
    }

    // Searches afresh on each call and gives null when the item is absent, so the tests use it
    // both to await a screen and to check that one has gone. Don't keep the pointer across a
    // change of screen.
    QQuickItem* item(const char* name) {
        return find_item(window->host().window()->contentItem(), QString::fromLatin1(name));
    }

    /// Waits until the named item exists, is enabled and has kept its place in the window for a
    /// few turns of the event loop (the layouts have settled); gives its centre.
    QPoint settled_centre(const char* name) {
        QRectF last;
        int steady = 0;
        const bool ok = pump_until([&] {
            QQuickItem* target = item(name);
            if (target == nullptr || !target->isEnabled() || target->width() <= 0) return false;
            const QRectF rect = target->mapRectToScene(target->boundingRect());
            // The first reading of a place counts as 0, so the same rectangle must be read four
            // times in a row. Readings A, B, B, B, B give 0, 0, 1, 2, 3, and the last one ends the
            // wait.
            steady = rect == last ? steady + 1 : 0;
            last = rect;
            return steady >= 3;
        });
        // The ASSERT macros need a function that returns void, so a wait that runs out is recorded
        // here and the last centre is still returned.
        EXPECT_TRUE(ok) << name;
        return last.center().toPoint();
    }

    // Scene coordinates are the window's own coordinates, so the centre can go to the mouse event
    // unchanged.
    void click(const char* name) {
        QTest::mouseClick(window->host().window(), Qt::LeftButton, {}, settled_centre(name));
    }

    // Returns as soon as Return is pressed, without awaiting the answer, so callers wait for the
    // result they expect. Keys go to whichever item has the focus, hence the wait before the first
    // one.
    void type_password(const char* text) {
        click("password-field");
        ASSERT_TRUE(pump_until([&] { return item("password-field")->hasActiveFocus(); }));
        for (const char* c = text; *c != '\0'; ++c) QTest::keyClick(window->host().window(), *c);
        QTest::keyClick(window->host().window(), Qt::Key_Return);
    }

    /// Picks the first tile (lucia) on the user picker.
    void pick_lucia() {
        click("avatar-area");  // the first tile's picture
        ASSERT_TRUE(pump_until([&] { return item("password-panel") != nullptr; }));
    }
};

}  // namespace

TEST_F(SignInScreen, PickTypeEnterReachesTheWorkspace) {
    // The demo account has its portrait, the other one a plain disc.
    EXPECT_FALSE(window->get_users()[0].avatar.empty());
    EXPECT_TRUE(window->get_users()[1].avatar.empty());

    pick_lucia();
    EXPECT_TRUE(window->get_user_selected());
    EXPECT_EQ(window->get_current_user(), "lucia");
    EXPECT_EQ(window->get_selected_user(), "lucia");

    type_password("s3cret");
    // The checks that follow don't wait, so the error, the password and the session must be in
    // their final state once the window reports the sign-in.
    ASSERT_TRUE(pump_until([&] { return window->get_logged_in(); }));
    EXPECT_EQ(window->get_login_error(), "");
    EXPECT_EQ(window->get_password(), "");
    EXPECT_EQ(state->session_user->get(), "lucia");
    EXPECT_EQ(state->session_region->get(), "centro");
    ASSERT_TRUE(pump_until([&] { return item("workspace") != nullptr; }));
    EXPECT_EQ(item("password-panel"), nullptr);

    const auto logins = backend.requests(test::Route::Login);
    ASSERT_EQ(logins.size(), 1U);
    EXPECT_NE(logins[0].body.find("\"user_name\":\"lucia\""), std::string::npos) << logins[0].body;
}

TEST_F(SignInScreen, RefusedPasswordShowsTheServerTextAndIsNotKept) {
    pick_lucia();
    type_password("wrong");
    // The error text is the signal that the refusal has arrived. By then the busy flag must be
    // down and the password cleared, as neither is waited for.
    ASSERT_TRUE(pump_until([&] { return !window->get_login_error().empty(); }));
    EXPECT_EQ(window->get_login_error(), "Usuario o contraseña incorrectos");
    EXPECT_FALSE(window->get_logged_in());
    EXPECT_FALSE(window->get_login_in_progress());
    EXPECT_EQ(window->get_password(), "");
    QQuickItem* error = nullptr;
    ASSERT_TRUE(pump_until([&] { return (error = item("panel-error")) != nullptr; }));
    EXPECT_EQ(error->property("text").toString().toStdString(), "Usuario o contraseña incorrectos");

    // "Volver": back to the picker, which shows the same error.
    click("back-button");
    ASSERT_TRUE(pump_until([&] { return item("user-picker") != nullptr; }));
    // Going back clears the current user but keeps the selected one.
    EXPECT_EQ(window->get_current_user(), "");
    EXPECT_EQ(window->get_selected_user(), "lucia");
    ASSERT_TRUE(pump_until([&] { return item("picker-error") != nullptr; }));
}

TEST_F(SignInScreen, SecondRequestWhileBusyIsIgnored) {
    test::Fault slow;
    // Holding the answer back for 600 ms keeps the first sign-in busy long enough to be seen and
    // for a second request to be made meanwhile.
    slow.delay = 600ms;
    backend.set_fault(test::Route::Login, slow);
    pick_lucia();
    type_password("s3cret");
    ASSERT_TRUE(pump_until([&] { return window->get_login_in_progress(); }));
    // The controls are disabled; a request that reaches the view anyway is dropped.
    QQuickItem* view = item("password-panel")->parentItem();
    // Climbs from the panel to the nearest ancestor that declares the login signal. indexOfSignal
    // gives -1 when there is none, and the climb ends in null if no ancestor has it.
    while (view != nullptr && view->metaObject()->indexOfSignal("login(QString,QString)") < 0) {
        view = view->parentItem();
    }
    ASSERT_NE(view, nullptr);
    // Invoking the signal by name emits it directly, which gets past the disabled controls.
    QMetaObject::invokeMethod(view, "login", Q_ARG(QString, "lucia"), Q_ARG(QString, "s3cret"));
    ASSERT_TRUE(pump_until([&] { return window->get_logged_in(); }));
    // Lets events already queued run, for up to 50 ms, before the requests are counted.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(backend.requests(test::Route::Login).size(), 1U);
}

TEST_F(SignInScreen, SigningOutDuringEnrollmentLeavesEnrollmentMode) {
    pick_lucia();
    type_password("s3cret");
    ASSERT_TRUE(pump_until([&] { return window->get_logged_in(); }));
    ASSERT_TRUE(pump_until([&] { return state->session_user->get() == "lucia"; }));

    auto enrollment = window->enrollment_state();
    enrollment.set_active(true);
    // The test plays the overlay's part: it sets the property and also reports the change, which
    // is what the installed handler reacts to.
    enrollment.invoke_active_state_changed(true);
    auto& service = *state->biometric_service;
    ASSERT_TRUE(pump_until([&] { return service.service_active->load(); }));
    EXPECT_TRUE(service.enrollment_active->load());
    ASSERT_TRUE(pump_until([&] { return item("enrollment-overlay") != nullptr; }));

    window->invoke_reset_session();
    // Nothing pumps the event loop after the reset, so it must clear the enrollment, both service
    // flags and the session user before it returns.
    EXPECT_FALSE(enrollment.get_active());
    EXPECT_FALSE(service.enrollment_active->load());
    EXPECT_FALSE(service.service_active->load());
    EXPECT_FALSE(state->session_user->get().has_value());
}
