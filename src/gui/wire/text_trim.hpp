#pragma once
// Trimming of Unicode white space at both ends of UTF-8 text.

#include <string_view>

namespace dosario::gui {

/// @brief `text` without the Unicode white space (White_Space property) at either end; `text`
/// must be valid UTF-8.
[[nodiscard]] std::string_view trim_unicode_space(std::string_view text);

}  // namespace dosario::gui
