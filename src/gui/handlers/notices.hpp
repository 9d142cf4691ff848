#pragma once
// The transient notice lines of the proposal and products screens: shown at once, emptied three
// seconds later (the error flag keeps its value).

#include <chrono>
#include <string>

#include "gui/ui/weak_window.hpp"

namespace dosario::gui {
class AppWindow;
}  // namespace dosario::gui

namespace dosario::gui::handlers {

/// @brief How long a notice stays.
inline constexpr std::chrono::seconds kNoticeLifetime{3};

/// @brief Empties `OrderingState.noticeText` after kNoticeLifetime, on the UI thread, while the
/// window exists. Never cancelled: it empties whatever notice is shown then.
void clear_proposal_status_later(const WeakWindow<AppWindow>& window);

/// @brief As clear_proposal_status_later, for `ProductsState.noticeText`.
void clear_product_status_later(const WeakWindow<AppWindow>& window);

/// @brief Sets the proposal screens' notice (flag first, then text) and starts its clearing.
void set_proposal_notice(const WeakWindow<AppWindow>& window, const std::string& text, bool error);

/// @brief Sets the products screen's notice (flag first, then text) and starts its clearing.
void set_product_notice(const WeakWindow<AppWindow>& window, const std::string& text, bool error);

}  // namespace dosario::gui::handlers
