#include "gui/utf8.hpp"

#include <vector>

namespace dosario::gui {

bool is_unicode_white_space(char32_t c) noexcept {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::string elide_middle(std::string_view text, std::size_t max_chars) {
    // Where each character starts, so that a cut never falls inside one.
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size(); at += decode_utf8_at(text, at).length) {
        starts.push_back(at);
    }
    if (starts.size() <= max_chars) return std::string(text);
    if (max_chars == 0) return {};
    const std::size_t kept = max_chars - 1;
    const std::size_t tail = kept / 2;
    const std::size_t head = kept - tail;
    std::string out(text.substr(0, starts[head]));
    out += "…";
    if (tail > 0) out += text.substr(starts[starts.size() - tail]);
    return out;
}

}  // namespace dosario::gui
