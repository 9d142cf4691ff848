#pragma once
// Hexadecimal text forms of raw bytes for the device logs.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dosario::gui::devices {

/// @brief One text per byte, in order: two upper-case hexadecimal digits ("05", "AB").
[[nodiscard]] std::vector<std::string> hex_bytes(std::span<const std::uint8_t> bytes);

/// @brief The texts of `hex_bytes` joined with `separator` ("" for an ATR, " " for file data).
[[nodiscard]] std::string hex_text(std::span<const std::uint8_t> bytes, std::string_view separator);

}  // namespace dosario::gui::devices
