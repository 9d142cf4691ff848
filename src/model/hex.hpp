#pragma once
// Hexadecimal digits in text.

#include <cstddef>
#include <string_view>

namespace dosario::model {

/// @brief The value of one hexadecimal digit (either case), or -1 for any other character.
[[nodiscard]] constexpr int hex_digit_value(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// @brief Whether `s` is `size` lower-case hexadecimal digits (a commit id, a SHA-256 in hex).
[[nodiscard]] constexpr bool is_lower_hex(std::string_view s, std::size_t size) noexcept {
    if (s.size() != size) return false;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace dosario::model
