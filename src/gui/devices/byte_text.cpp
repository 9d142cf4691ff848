#include "gui/devices/byte_text.hpp"

namespace dosario::gui::devices {

std::vector<std::string> hex_bytes(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::vector<std::string> out;
    out.reserve(bytes.size());
    for (const auto b : bytes) out.push_back({kDigits[b >> 4], kDigits[b & 0x0F]});
    return out;
}

std::string hex_text(std::span<const std::uint8_t> bytes, std::string_view separator) {
    std::string out;
    bool first = true;
    for (const auto& pair : hex_bytes(bytes)) {
        if (!first) out += separator;
        out += pair;
        first = false;
    }
    return out;
}

}  // namespace dosario::gui::devices
