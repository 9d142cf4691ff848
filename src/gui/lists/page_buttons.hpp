#pragma once
// The page selector of the paged lists: numbered buttons with ellipses for long runs.

#include <cstdint>
#include <vector>

#include "gui/ui/models/rows.hpp"

namespace dosario::gui {

/// @brief Buttons for `pages` pages with `current` shown: every page below 8 pages, else the
/// first, the last and a window around the current page, ellipses (page -1) between.
[[nodiscard]] std::vector<PageButton> page_buttons(std::int32_t pages, std::int32_t current);

/// @brief `count` items in pages of `page_size` (below 1 counts as 1): at least one page.
[[nodiscard]] std::int32_t page_count(std::int64_t count, std::int32_t page_size);

}  // namespace dosario::gui
