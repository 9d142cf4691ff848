#pragma once
// The one way results reach the UI: a queued call that first checks the window still exists.

#include <functional>
#include <memory>

namespace dosario::gui {

/// @brief Queues `fn` to run on the UI thread's event loop (from any thread).
void post_to_ui_thread(std::function<void()> fn);

/// @brief True when called on the thread that runs the UI.
[[nodiscard]] bool on_ui_thread();

/// @brief Runs `fn(window)` on the UI thread if the window still exists by then.
template <class Window, class F>
void post_to_ui(std::weak_ptr<Window> window, F fn) {
    post_to_ui_thread([window = std::move(window), fn = std::move(fn)]() mutable {
        if (auto w = window.lock()) fn(*w);
    });
}

}  // namespace dosario::gui
