#include "gui/wire/text_trim.hpp"

#include "gui/utf8.hpp"

namespace dosario::gui {

std::string_view trim_unicode_space(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto ch = decode_utf8_at(text, begin);
        if (!ch.valid || !is_unicode_white_space(ch.code_point)) break;
        begin += ch.length;
    }
    // From the end: step back to the last character's first byte and decode it from there.
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        const auto ch = decode_utf8_at(text, start);
        if (!ch.valid || ch.length != end - start || !is_unicode_white_space(ch.code_point)) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

}  // namespace dosario::gui
