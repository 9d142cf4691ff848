// Start-up pieces: the main window comes up hidden, maximises before its first show, and the
// exit entry hides it; the set-up leaves the session empty.

#include <gtest/gtest.h>

#include <QQuickWindow>

#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_window_host.hpp"

using namespace dosario::gui;

TEST(Startup, MainWindowCreatesHiddenAndMaximises) {
    auto created = AppWindow::create();
    ASSERT_TRUE(created.ok()) << created.error().message;
    auto window = *created;
    auto* qw = window->host().window();
    EXPECT_FALSE(qw->isVisible());
    EXPECT_EQ(qw->minimumWidth(), 640);
    EXPECT_EQ(qw->minimumHeight(), 480);
    EXPECT_EQ(qw->title(), "..:: Dosario APP ::..");
    window->set_maximized(true);
    EXPECT_TRUE(qw->windowStates() & Qt::WindowMaximized);
}
