#pragma once
// The one way results reach the UI: a queued call that first checks the window still exists.

#include <functional>
#include <memory>

#include "gui/request_counter.hpp"
#include "gui/ui/weak_window.hpp"

namespace dosario::gui {

/// @brief Queues `fn` to run on the UI thread's event loop (from any thread). Without a running
/// application the closure is dropped, silently.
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

/// @brief Runs `fn(window)` on the UI thread if the window still exists by then; a result that
/// finds no window is dropped without a report.
template <class Window, class F>
void post_to_ui(WeakWindow<Window> window, F fn) {
    post_to_ui_thread([window = std::move(window), fn = std::move(fn)]() mutable {
        if (auto w = window.upgrade()) fn(*w);
    });
}

/// @brief As above, but first drops the result when any of `tickets` is no longer current (a
/// newer request started, or the session it belongs to ended).
template <class Window, class F, class... Tickets>
void post_to_ui_if_current(WeakWindow<Window> window, F fn, Tickets... tickets) {
    post_to_ui_thread([window = std::move(window), fn = std::move(fn),
                       ... tickets = std::move(tickets)]() mutable {
        if (!(tickets.current() && ...)) return;
        if (auto w = window.upgrade()) fn(*w);
    });
}

}  // namespace dosario::gui
