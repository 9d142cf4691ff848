#pragma once
// ascii_preview: bytes as one printable line, for logging beside their hexadecimal form.

#include <cstdint>
#include <span>
#include <string>

namespace dosario::gui {

/// @brief One character per byte: 32–126 as themselves, every other byte as ".".
[[nodiscard]] std::string ascii_preview(std::span<const std::uint8_t> bytes);

}  // namespace dosario::gui
