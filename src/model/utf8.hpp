#pragma once
// UTF-8 decoding and validation shared by every layer that reads outside text.

#include <cstddef>
#include <string>
#include <string_view>

namespace dosario::model {

/// @brief True when every byte of `s` is ASCII (below 0x80).
[[nodiscard]] bool is_ascii(std::string_view s) noexcept;

/// @brief True when `s` is well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
[[nodiscard]] bool is_valid_utf8(std::string_view s) noexcept;

/// @brief One step of decoding: the code point at a position and the bytes it takes.
struct Utf8Char {
    char32_t code_point;  ///< U+FFFD for an ill-formed sequence
    std::size_t length;   ///< bytes taken, at least 1 (an ill-formed sequence's maximal subpart)
    bool valid;
};

/// @brief Decodes the character that starts at byte `pos` of `s` (pos < s.size()).
[[nodiscard]] Utf8Char decode_utf8_at(std::string_view s, std::size_t pos) noexcept;

/// @brief Appends the UTF-8 form of the code point `cp` to `out`.
void append_utf8(std::string& out, char32_t cp);

/// @brief `s` as well-formed UTF-8: each ill-formed sequence (maximal subpart) becomes U+FFFD.
[[nodiscard]] std::string utf8_lossy(std::string_view s);

/// @brief `s` as well-formed UTF-8: each byte that does not start a well-formed sequence becomes
/// U+FFFD, and decoding resumes at the next byte.
[[nodiscard]] std::string utf8_lossy_per_byte(std::string_view s);

}  // namespace dosario::model
