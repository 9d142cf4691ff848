#pragma once
// RgbFrame: one camera picture as packed 8-bit RGB, rows top to bottom without padding.

#include <cstdint>
#include <vector>

namespace dosario::gui {

/// @brief A decoded picture: width × height × 3 bytes, R G B per pixel.
struct RgbFrame {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace dosario::gui
