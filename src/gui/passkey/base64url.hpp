#pragma once
// URL-safe base64 without padding (RFC 4648 section 5), strict on decoding.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/result.hpp"

namespace dosario::gui {

/// @brief Encodes bytes with the URL-safe alphabet, no "=" padding.
[[nodiscard]] std::string base64url_encode(std::span<const std::uint8_t> bytes);

/// @brief Decodes unpadded URL-safe base64. Fails on "=", "+", "/" or any character outside the
/// alphabet, on a lone last character, and on set bits the last character does not fill.
[[nodiscard]] Result<std::vector<std::uint8_t>> base64url_decode(std::string_view text);

/// @brief True when `text` is non-empty, unpadded URL-safe base64 that decodes.
[[nodiscard]] bool is_base64url(std::string_view text);

}  // namespace dosario::gui
