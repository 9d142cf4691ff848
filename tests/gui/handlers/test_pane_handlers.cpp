// Page navigation handlers on the real main window: the sidebar's requests reach the panes.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include "gui/handlers/callbacks.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_window_host.hpp"

namespace dosario::gui {
namespace {

using Pages = std::vector<std::string>;

// Calls the pane state's requests on a real main window and checks the result twice: in the lists
// and keys the state holds, and in the page items the window has built. Each test gets a fresh
// window with no pane handlers, so a test that needs them registers them itself. Page items are
// read only after processEvents has let the window follow the state.
class PaneHandlersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto created = AppWindow::create();
        ASSERT_TRUE(created.ok()) << created.error().message;
        window = created.value();
    }

    // The page host that the left pane shows now (the objectName of its only live page).
    std::string shown_left_page() {
        auto* card = window->host().window()->findChild<QQuickItem*>("left-pane-card");
        if (card == nullptr) return "<no left pane>";
        std::string shown;
        for (auto* loader : card->findChildren<QQuickItem*>()) {
            if (!loader->objectName().endsWith("-page")) continue;
            // A loader without an item has no page built. The names of live pages are joined, so
            // two at once would give a string that equals no single page name.
            if (loader->property("item").value<QObject*>() == nullptr) continue;
            shown += loader->objectName().toStdString();
        }
        return shown;
    }

    std::shared_ptr<AppWindow> window;
};

// The request has no effect of its own: the page stays at its default and the list stays empty
// until handlers are registered.
TEST_F(PaneHandlersTest, WithoutRegistrationOpeningDoesNothing) {
    auto pane = window->pane_state();
    pane.invoke_open_page("left", "Orders");
    EXPECT_EQ(pane.get_left_page(), "Dashboard");
    EXPECT_TRUE(pane.get_left_pages().empty());
}

TEST_F(PaneHandlersTest, OpenAndCloseEditTheListsAndKeys) {
    handlers::register_pane_handlers(*window);
    auto pane = window->pane_state();
    pane.invoke_open_page("left", "Orders");
    pane.invoke_open_page("left", "Productos");
    // Opening a page that is already listed adds no second entry and keeps its place, but makes it
    // the shown one.
    pane.invoke_open_page("left", "Orders");
    EXPECT_EQ(pane.get_left_pages(), (Pages{"Orders", "Productos"}));
    EXPECT_EQ(pane.get_left_page(), "Orders");

    pane.invoke_open_page("right", "Medicamentos");
    pane.invoke_open_page("right", "Rendimiento");
    // The test never sets the split itself; it follows from opening pages on the right.
    EXPECT_TRUE(pane.get_split());
    EXPECT_EQ(pane.get_right_page(), "Rendimiento");

    pane.invoke_close_page("left", "Orders");
    pane.invoke_close_page("left", "Productos");
    // The left pane had nothing left while split: the right pane merged into it.
    EXPECT_EQ(pane.get_left_pages(), (Pages{"Medicamentos", "Rendimiento"}));
    EXPECT_EQ(pane.get_left_page(), "Rendimiento");
    EXPECT_TRUE(pane.get_right_pages().empty());
    EXPECT_EQ(pane.get_right_page(), "");
    EXPECT_FALSE(pane.get_split());
}

TEST_F(PaneHandlersTest, SidebarRequestsShowThePageInTheLeftPane) {
    handlers::register_pane_handlers(*window);
    // The panes belong to the signed-in screen, so the sign-in is completed before any page is
    // looked up.
    window->invoke_complete_login();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown_left_page(), "dashboard-page");

    auto pane = window->pane_state();
    pane.invoke_open_page("left", "Orders");
    QCoreApplication::processEvents();
    EXPECT_EQ(shown_left_page(), "orders-page");
    pane.invoke_open_page("left", "Albaranes");
    QCoreApplication::processEvents();
    // This key is shown by the placeholder page; closing it brings back Orders, the one page left
    // in the list.
    EXPECT_EQ(shown_left_page(), "placeholder-page");
    pane.invoke_close_page("left", "Albaranes");
    QCoreApplication::processEvents();
    EXPECT_EQ(shown_left_page(), "orders-page");

    // Signing out and in again keeps the panes as they were.
    window->invoke_reset_session();
    window->invoke_complete_login();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown_left_page(), "orders-page");
    EXPECT_EQ(pane.get_left_pages(), (Pages{"Orders"}));
}

TEST_F(PaneHandlersTest, HandlersDoNotKeepTheWindowAlive) {
    handlers::register_pane_handlers(*window);
    std::weak_ptr<AppWindow> weak = window;
    // The fixture's pointer is the one strong reference the test holds, so a handler that captured
    // a shared pointer to the window would keep it alive and the weak one would not expire.
    window.reset();
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace dosario::gui
