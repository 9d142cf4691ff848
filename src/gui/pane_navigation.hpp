#pragma once
// Page navigation of the two content panes: which pages each pane lists and which one it shows.

#include <cstddef>
#include <string>
#include <string_view>

namespace dosario::gui {

/// The side text that names the left pane; any other text names the right pane.
inline constexpr std::string_view kLeftSide = "left";
/// The page the left pane falls back to when nothing is open and the window is not split.
inline constexpr std::string_view kDashboardPage = "Dashboard";

// The operations below work on any page list and any holder of the pane keys with these members:
//   List:  size(), at(i) -> string, append(string), remove_at(i), clear()
//   Keys:  split(), set_split(bool), left_page(), set_left_page(string),
//          right_page(), set_right_page(string)
// The handlers pass the list models installed in `PaneState` and the `PaneState` facade; tests
// pass plain values. Page keys are compared as whole texts, byte for byte.

namespace pane_detail {
template <class List>
[[nodiscard]] std::size_t find(const List& list, std::size_t count, const std::string& page) {
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        if (list.at(i) == page) return i;
    }
    return count;
}
}  // namespace pane_detail

/// @brief Opens `page` on `side`: lists it once in that pane and shows it; a page opened on the
/// right also shows the right pane.
template <class List, class Keys>
void open_pane_page(List& left, List& right, Keys& keys, const std::string& side,
                    const std::string& page) {
    const bool on_left = side == kLeftSide;
    List& list = on_left ? left : right;
    if (pane_detail::find(list, list.size(), page) == list.size()) list.append(page);
    if (on_left) {
        keys.set_left_page(page);
    } else {
        keys.set_right_page(page);
        keys.set_split(true);
    }
}

/// @brief Closes `page` in the left pane. When the left pane has nothing left while the window is
/// split, the right pane's pages move into the left pane and the right pane closes.
template <class List, class Keys>
void close_left_pane_page(List& left, List& right, Keys& keys, const std::string& page) {
    const std::size_t count = left.size();
    const std::size_t at = pane_detail::find(left, count, page);
    if (at < count) {
        left.remove_at(at);
        if (keys.left_page() == page) {
            if (left.size() > 0) {
                keys.set_left_page(left.at(left.size() - 1));
            } else {
                keys.set_left_page(keys.split() ? std::string() : std::string(kDashboardPage));
            }
        }
    }
    if (left.size() == 0 && keys.split()) {
        keys.set_split(false);
        for (std::size_t i = 0; i < right.size(); ++i) left.append(right.at(i));
        right.clear();
        keys.set_left_page(keys.right_page());
        keys.set_right_page(std::string());
    }
}

/// @brief Closes `page` in the right pane; the right pane closes when it lists nothing more.
template <class List, class Keys>
void close_right_pane_page(List& right, Keys& keys, const std::string& page) {
    const std::size_t count = right.size();
    const std::size_t at = pane_detail::find(right, count, page);
    if (at < count) {
        right.remove_at(at);
        if (keys.right_page() == page) {
            keys.set_right_page(right.size() > 0 ? right.at(right.size() - 1) : std::string());
        }
    }
    if (right.size() == 0) keys.set_split(false);
}

/// @brief Closes `page` on `side` ("left", or any other text for the right pane).
template <class List, class Keys>
void close_pane_page(List& left, List& right, Keys& keys, const std::string& side,
                     const std::string& page) {
    if (side == kLeftSide) {
        close_left_pane_page(left, right, keys, page);
    } else {
        close_right_pane_page(right, keys, page);
    }
}

}  // namespace dosario::gui
