#pragma once
// UTF-8 helpers for text that comes from the environment or from files.

#include <cstddef>
#include <string>
#include <string_view>

#include "model/utf8.hpp"

namespace dosario::gui {

using model::append_utf8;
using model::decode_utf8_at;
using model::is_valid_utf8;
using model::utf8_lossy;
using model::utf8_lossy_per_byte;
using model::Utf8Char;

/// @brief True for the characters with the Unicode White_Space property.
[[nodiscard]] bool is_unicode_white_space(char32_t c) noexcept;

/// @brief `text` when it has at most `max_chars` characters; else its start and its end with "…"
/// between them, `max_chars` characters in all (the start one longer when they differ).
[[nodiscard]] std::string elide_middle(std::string_view text, std::size_t max_chars);

}  // namespace dosario::gui
