#pragma once
// WindowWithHandlers: the test fixture of the handler tests, the real main window on a runtime of
// its own with the shared state that its handlers read.

#include <gtest/gtest.h>

#include <memory>

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSize>
#include <QTest>

#include "gui/app_state.hpp"
#include "gui/runtime.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_window_host.hpp"

namespace dosario::test {

/// @brief The real main window on a small runtime of its own, with the shared state its handlers
/// read. A test installs its handlers in `install_handlers`; the window goes before the runtime
/// stops.
class WindowWithHandlers : public ::testing::Test {
  protected:
    /// `blocking`: the threads of the runtime's pool for blocking work.
    explicit WindowWithHandlers(unsigned blocking = 1) : blocking_(blocking) {}

    void SetUp() override {
        auto runtime = gui::Runtime::build({.workers = 1, .blocking = blocking_});
        ASSERT_TRUE(runtime.ok()) << runtime.error().message;
        state = std::make_shared<gui::AppState>();
        state->runtime = runtime.value();
        auto created = gui::AppWindow::create();
        ASSERT_TRUE(created.ok()) << created.error().message;
        window = created.value();
        install_handlers();
    }

    void TearDown() override {
        window.reset();
        if (state && state->runtime) state->runtime->shutdown();
    }

    /// Installs the handlers under test on `window` (none by default).
    virtual void install_handlers() {}

    [[nodiscard]] QQuickWindow* quick() const { return window->host().window(); }

    /// Signs in and shows the window at `size`, then waits until it is the active window (the one
    /// that takes the keys).
    void show_active(QSize size = {1280, 800}) {
        window->set_logged_in(true);
        quick()->resize(size);
        window->show();
        quick()->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(quick()));
    }

    std::shared_ptr<gui::AppState> state;
    std::shared_ptr<gui::AppWindow> window;

  private:
    unsigned blocking_;
};

}  // namespace dosario::test
