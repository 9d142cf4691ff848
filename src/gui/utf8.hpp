#pragma once
// UTF-8 validation for text that comes from the environment or from files.

#include <string_view>

namespace dosario::gui {

/// @brief True when `s` is well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
[[nodiscard]] bool is_valid_utf8(std::string_view s) noexcept;

}  // namespace dosario::gui
