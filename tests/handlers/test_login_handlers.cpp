// The user list on the sign-in screen of the real main window, loaded from the local backend.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "gui/app_state.hpp"
#include "gui/auth/login.hpp"
#include "gui/handlers/auth_window_ui.hpp"
#include "gui/i18n.hpp"
#include "gui/runtime.hpp"
#include "gui/ui/app_window.hpp"
#include "support/backend.hpp"
#include "support/backend_state.hpp"
#include "support/wait.hpp"

namespace dosario::gui::handlers {
namespace {

using namespace std::chrono_literals;
using test::body_fault;
using test::pump_until;
using test::Route;

class UserListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(backend.start());
        backend.add_user({"ana", "pharmacist", "s3cret", "madrid"});
        test::connect_api(*state, backend, 2000ms);
        auto created = AppWindow::create();
        ASSERT_TRUE(created.ok()) << created.error().message;
        window = created.value();
        ui = std::make_shared<WindowAuthUi>(WeakWindow<AppWindow>(window->shared_from_this()));
    }
    void TearDown() override {
        window.reset();
        state->runtime->shutdown();
    }

    test::Backend backend;
    std::shared_ptr<AppState> state = std::make_shared<AppState>();
    std::shared_ptr<AppWindow> window;
    std::shared_ptr<WindowAuthUi> ui;
};

// The first request fails and the screen says so; the automatic retry brings the list, and with
// it the message goes. A list that comes while the line tells of something else (an ended
// session) leaves that message.
TEST_F(UserListTest, AListLoadedOnTheRetryTakesTheConnectionErrorAway) {
    const std::string failed = translate("error-connection");
    backend.set_fault(Route::Users, body_fault("<html>down</html>"));
    load_users(state, ui, UserListRetry{100ms, 200ms});
    ASSERT_TRUE(pump_until([&] { return window->get_login_error() == failed; }));
    EXPECT_TRUE(window->get_users().empty());
    backend.clear_faults();
    ASSERT_TRUE(pump_until([&] { return window->get_users().size() == 1; }));
    EXPECT_EQ(window->get_users()[0].username, "ana");
    EXPECT_GE(backend.requests(Route::Users).size(), 2U);
    EXPECT_EQ(window->get_login_error(), "");

    const std::string expired = translate("error-session-expired");
    window->set_users({});
    window->set_login_error(expired);
    load_users(state, ui, UserListRetry{100ms, 200ms});
    ASSERT_TRUE(pump_until([&] { return window->get_users().size() == 1; }));
    EXPECT_EQ(window->get_login_error(), expired);
}

}  // namespace
}  // namespace dosario::gui::handlers
