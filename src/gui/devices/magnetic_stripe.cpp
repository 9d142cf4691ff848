#include "gui/devices/magnetic_stripe.hpp"

namespace dosario::gui::devices {
namespace {

constexpr std::size_t kEndSentinelOffset = 77;

bool is_continuation_byte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

/// `rest` starts at a "%": the fixed-form frame when its first "?" sits at offset 77.
std::optional<std::string_view> fixed_frame(std::string_view rest) {
    const auto d = rest.find('?');
    if (d == std::string_view::npos || d != kEndSentinelOffset) return std::nullopt;
    const auto end = d + 2;
    if (rest.size() < end) return std::nullopt;
    if (rest.size() > end && is_continuation_byte(rest[end])) return std::nullopt;
    return rest.substr(0, end);
}

}  // namespace

std::optional<std::string_view> split_stripe_fields(std::string_view text) {
    const auto start = text.find('%');
    if (start == std::string_view::npos) return std::nullopt;
    const auto rest = text.substr(start);
    if (rest.find('&') != std::string_view::npos) {
        const auto underscore = rest.find('_');
        if (underscore == std::string_view::npos) return std::nullopt;
        return rest.substr(0, underscore + 1);
    }
    return fixed_frame(rest);
}

std::optional<std::string_view> find_track_frame(std::string_view text) {
    const auto start = text.find('%');
    if (start == std::string_view::npos) return std::nullopt;
    return fixed_frame(text.substr(start));
}

}  // namespace dosario::gui::devices
