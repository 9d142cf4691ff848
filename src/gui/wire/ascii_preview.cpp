#include "gui/wire/ascii_preview.hpp"

namespace dosario::gui {

std::string ascii_preview(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const std::uint8_t b : bytes) {
        out.push_back(b >= 32 && b <= 126 ? static_cast<char>(b) : '.');
    }
    return out;
}

}  // namespace dosario::gui
