#pragma once
// UiLocal<T>: view-model state kept on the UI thread between two callbacks.

#include <optional>
#include <utility>

#include "gui/fatal.hpp"
#include "gui/ui/post_to_ui.hpp"

namespace dosario::gui {

/// @brief A cell private to the UI thread: created empty on first use, borrowed for one
/// operation at a time. Declare it `thread_local` at namespace scope in a handler file.
///
/// A use off the UI thread, or a borrow while the cell is already borrowed (a handler re-entering
/// itself), is a programming error and ends the program.
template <class T>
class UiLocal final {
  public:
    /// Runs `fn(value)` with the cell's value, creating it on first use.
    template <class F>
    decltype(auto) with(F&& fn) {
        if (!on_ui_thread()) fatal("UI state used off the UI thread", "UiLocal::with");
        if (borrowed_) fatal("UI state borrowed twice", "UiLocal::with");
        borrowed_ = true;
        struct Release {
            bool& flag;
            ~Release() { flag = false; }
        } release{borrowed_};
        if (!value_) value_.emplace();
        return std::forward<F>(fn)(*value_);
    }

  private:
    std::optional<T> value_;
    bool borrowed_ = false;
};

}  // namespace dosario::gui
