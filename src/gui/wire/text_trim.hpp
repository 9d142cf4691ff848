#pragma once
// Trimming of Unicode white space at both ends of UTF-8 text.

#include <string_view>

namespace dosario::gui {

/// @brief `text` without the Unicode white space (White_Space property) at either end; bytes that
/// are not well-formed UTF-8 count as text, not as space.
[[nodiscard]] std::string_view trim_unicode_space(std::string_view text);

}  // namespace dosario::gui
