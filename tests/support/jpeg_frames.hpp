#pragma once
// JPEG camera frames for tests: a flat grey picture, and the same bytes with another size in
// their header (what a corrupt frame from a camera looks like).

#include <cstdint>
#include <vector>

namespace dosario::test {

/// @brief A baseline JPEG of width × height in flat mid-grey (128).
[[nodiscard]] std::vector<std::uint8_t> grey_jpeg(int width, int height);

/// @brief `jpeg` with the size in its frame header replaced by width × height; the rest of the
/// bytes stay as they were.
[[nodiscard]] std::vector<std::uint8_t> with_jpeg_size(std::vector<std::uint8_t> jpeg,
                                                       std::uint16_t width, std::uint16_t height);

}  // namespace dosario::test
