#include "gui/lists/page_buttons.hpp"

#include <algorithm>
#include <limits>
#include <string>

namespace dosario::gui {
namespace {

PageButton number(std::int32_t page, std::int32_t current) {
    return {std::to_string(page), page, page == current};
}

PageButton ellipsis() {
    return {"...", -1, false};
}

}  // namespace

std::vector<PageButton> page_buttons(std::int32_t pages, std::int32_t current) {
    std::vector<PageButton> out;
    if (pages < 8) {
        for (std::int32_t p = 1; p <= pages; ++p) out.push_back(number(p, current));
        return out;
    }
    if (current < 5) {
        for (std::int32_t p = 1; p <= 5; ++p) out.push_back(number(p, current));
        out.push_back(ellipsis());
        out.push_back(number(pages, current));
    } else if (current >= pages - 3) {
        out.push_back(number(1, current));
        out.push_back(ellipsis());
        for (std::int32_t p = pages - 4; p <= pages; ++p) out.push_back(number(p, current));
    } else {
        out.push_back(number(1, current));
        out.push_back(ellipsis());
        for (std::int32_t p = current - 1; p <= current + 1; ++p) {
            out.push_back(number(p, current));
        }
        out.push_back(ellipsis());
        out.push_back(number(pages, current));
    }
    return out;
}

std::int32_t page_count(std::int64_t count, std::int32_t page_size) {
    const std::int64_t size = std::max<std::int32_t>(page_size, 1);
    const std::int64_t pages = std::max<std::int64_t>((count + size - 1) / size, 1);
    return static_cast<std::int32_t>(std::min<std::int64_t>(pages, INT32_MAX));
}

}  // namespace dosario::gui
