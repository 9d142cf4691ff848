#pragma once
// WeakWindow: the window handle that handlers and tasks keep; it gives the window only on the UI
// thread and never keeps it alive.

#include <memory>
#include <thread>

namespace dosario::gui {

/// @brief A weak reference to a window together with the identity of the thread that made it.
///
/// Copies may travel to any thread, but `upgrade` gives the window only on the thread that made
/// the handle (the UI thread) and only while the window exists. Handlers stored in the window's
/// own callbacks can hold one without forming an ownership cycle.
template <class Window>
class WeakWindow final {
  public:
    WeakWindow() = default;
    /// Made on the UI thread from the live window.
    explicit WeakWindow(const std::shared_ptr<Window>& window)
        : window_(window), ui_thread_(std::this_thread::get_id()) {}

    /// The window, or nothing on another thread or once the window is gone.
    [[nodiscard]] std::shared_ptr<Window> upgrade() const {
        if (std::this_thread::get_id() != ui_thread_) return nullptr;
        return window_.lock();
    }

    /// The thread on which `upgrade` can succeed.
    [[nodiscard]] std::thread::id ui_thread() const noexcept { return ui_thread_; }

  private:
    std::weak_ptr<Window> window_;
    std::thread::id ui_thread_;
};

}  // namespace dosario::gui
