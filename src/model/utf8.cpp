/*
 * Checks, decodes, repairs and writes UTF-8. Validation and both lossy conversions step through
 * the text with decode_utf8_at, so they agree on what is ill-formed and how far to advance; its
 * length is at least 1, which keeps their loops moving. The ASCII test and the encoder stand apart
 * from it. No state is kept between calls.
 */
#include "model/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace dosario::model {

bool is_ascii(std::string_view s) noexcept {
    std::size_t i = 0;
    // Eight bytes at a time.
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word = 0;
        // Copying with memcpy allows a start at any alignment, and the mask is the same in each
        // byte, so byte order does not matter.
        std::memcpy(&word, s.data() + i, 8);
        if ((word & 0x8080808080808080ULL) != 0) return false;
    }
    for (; i < s.size(); ++i) {
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    }
    return true;
}

bool is_valid_utf8(std::string_view s) noexcept {
    std::size_t i = 0;
    const auto n = s.size();
    while (i < n) {
        // ASCII runs, eight bytes at a time.
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            if (word & 0x8080808080808080ULL) break;
            i += 8;
        }
        // The word loop can stop exactly at the end of the text, where s[i] below would read past
        // it.
        if (i >= n) break;
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const auto ch = decode_utf8_at(s, i);
        if (!ch.valid) return false;
        i += ch.length;
    }
    return true;
}

Utf8Char decode_utf8_at(std::string_view s, std::size_t pos) noexcept {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto c = static_cast<unsigned char>(s[pos]);
    if (c < 0x80) return {c, 1, true};
    std::size_t len = 0;
    char32_t cp = 0;
    // Bounds of the second byte exclude overlongs, surrogates and values past U+10FFFF.
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return {kReplacement, 1, false};
    }
    for (std::size_t k = 1; k < len; ++k) {
        // A sequence cut off by the end of the text takes the bytes that are there: E2 82 at the
        // end gives length 2.
        if (pos + k >= s.size()) return {kReplacement, k, false};
        const auto cc = static_cast<unsigned char>(s[pos + k]);
        const unsigned char min = k == 1 ? lo : 0x80;
        const unsigned char max = k == 1 ? hi : 0xBF;
        // The offending byte is not counted, so the caller decodes it next: in E2 41 the length is
        // 1 and the 'A' survives.
        if (cc < min || cc > max) return {kReplacement, k, false};
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (cc & 0x3F);
    }
    return {cp, len, true};
}

namespace {

/// `s` with each ill-formed sequence replaced by U+FFFD: its maximal subpart, or only its first
/// byte when `per_byte` (decoding then resumes at the next byte).
std::string lossy(std::string_view s, bool per_byte) {
    std::string out;
    // Only a starting size: a lone bad byte grows to three.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto ch = decode_utf8_at(s, i);
        if (ch.valid) {
            out.append(s.substr(i, ch.length));
        } else {
            out.append("\xEF\xBF\xBD");
        }
        // For E2 82 41 this steps 2 and then 1, giving one U+FFFD and 'A'; per byte it steps 1
        // each time, giving two and 'A'.
        i += ch.valid || !per_byte ? ch.length : 1;
    }
    return out;
}

}  // namespace

std::string utf8_lossy(std::string_view s) {
    return lossy(s, false);
}

std::string utf8_lossy_per_byte(std::string_view s) {
    return lossy(s, true);
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace dosario::model
