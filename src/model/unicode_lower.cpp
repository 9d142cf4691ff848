#include "model/unicode_lower.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "model/unicode_lower_table.hpp"
#include "model/utf8.hpp"

namespace dosario::model {
namespace {

namespace t = unicode_tables;

constexpr char32_t kCapitalSigma = 0x3A3;
constexpr char32_t kSmallSigma = 0x3C3;
constexpr char32_t kFinalSigma = 0x3C2;

template <std::size_t N>
bool in_ranges(const std::array<t::CodeRange, N>& ranges, char32_t cp) {
    auto it = std::upper_bound(ranges.begin(), ranges.end(), cp,
                               [](char32_t v, const t::CodeRange& r) { return v < r.first; });
    return it != ranges.begin() && cp <= std::prev(it)->last;
}

bool is_cased(char32_t cp) {
    return in_ranges(t::kCased, cp);
}
bool is_case_ignorable(char32_t cp) {
    return in_ranges(t::kCaseIgnorable, cp);
}

/// The character that ends at byte `end` of `text` (end > 0), as decoding from the start reads it:
/// every byte that is not a continuation byte starts a character there, so it starts at the last
/// such byte, at most four bytes back; anything else before `end` is ill-formed (U+FFFD).
Utf8Char decode_utf8_before(std::string_view text, std::size_t end) {
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 &&
           (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
    }
    const auto ch = decode_utf8_at(text, start);
    if (start + ch.length == end) return ch;
    return {0xFFFD, 1, false};
}

// Final_Sigma, for the capital sigma at bytes [at, end) of `text`: a cased letter (past any
// case-ignorable ones) before it, and none after.
bool final_sigma(std::string_view text, std::size_t at, std::size_t end) {
    bool before = false;
    for (std::size_t pos = at; pos > 0;) {
        const auto ch = decode_utf8_before(text, pos);
        if (!is_case_ignorable(ch.code_point)) {
            before = is_cased(ch.code_point);
            break;
        }
        pos -= ch.length;
    }
    if (!before) return false;
    for (std::size_t pos = end; pos < text.size();) {
        const auto ch = decode_utf8_at(text, pos);
        if (!is_case_ignorable(ch.code_point)) return !is_cased(ch.code_point);
        pos += ch.length;
    }
    return true;
}

/// @brief The lower case of one code point: one code point, or two (U+0130).
struct Lower {
    std::array<char32_t, 2> cps;
    std::size_t size;
};

Lower lower_of(char32_t cp) {
    auto single = std::lower_bound(t::kLowerSingles.begin(), t::kLowerSingles.end(), cp,
                                   [](const t::CaseMapping& m, char32_t v) { return m.from < v; });
    if (single != t::kLowerSingles.end() && single->from == cp) return {{single->to, 0}, 1};
    for (const auto& e : t::kLowerExpansions) {
        if (e.from == cp) return {e.to, 2};
    }
    return {{cp, 0}, 1};
}

/// Writes the UTF-8 form of `cp` at `p` (room for four bytes); the end of what was written.
char* put_utf8(char* p, char32_t cp) {
    if (cp < 0x80) {
        *p++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *p++ = static_cast<char>(0xC0 | (cp >> 6));
        *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *p++ = static_cast<char>(0xE0 | (cp >> 12));
        *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *p++ = static_cast<char>(0xF0 | (cp >> 18));
        *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return p;
}

/// The lower case of each code point below U+0800 (UTF-8 of one and two bytes, every Latin
/// letter among them), or 0 where it is not one code point or depends on the context (U+0130,
/// the capital sigma).
const std::array<char32_t, 0x800>& short_lower() {
    static const auto table = [] {
        std::array<char32_t, 0x800> lower{};
        for (char32_t cp = 0; cp < lower.size(); ++cp) lower[cp] = cp;
        for (const auto& m : t::kLowerSingles) {
            if (m.from < lower.size()) lower[m.from] = m.to;
        }
        for (const auto& e : t::kLowerExpansions) {
            if (e.from < lower.size()) lower[e.from] = 0;
        }
        lower[kCapitalSigma] = 0;
        return lower;
    }();
    return table;
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

/// Eight ASCII bytes with A to Z lower-cased, all at once.
std::uint64_t ascii_lower(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    // Bit 7 of a byte is set in `from_a` when the byte is 'A' or past it, in `past_z` when it is
    // past 'Z'; no byte carries into the next, as every byte is below 0x80.
    const std::uint64_t from_a = word + kOnes * (0x80 - 'A');
    const std::uint64_t past_z = word + kOnes * (0x80 - 'Z' - 1);
    return word | (((from_a & ~past_z) & kHighBits) >> 2);
}

}  // namespace

void to_lower_full(std::string_view text, std::string& out) {
    // No character's lower case takes more than three bytes per byte of it (an ill-formed byte
    // becomes the three of U+FFFD), so everything is written in place, unchecked.
    if (out.size() < 3 * text.size() + 8) out.resize(3 * text.size() + 8);
    char* const begin = out.data();
    char* p = begin;
    const auto& lower = short_lower();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        if (i + 8 <= n) {
            // Eight bytes at a time while they are ASCII: the whole word, or the ASCII bytes
            // before the first that is not (all eight are written; the room allows it).
            std::uint64_t word = 0;
            std::memcpy(&word, s + i, 8);
            const std::uint64_t high = word & kHighBits;
            const std::uint64_t lowered = ascii_lower(word & ~kHighBits);
            std::memcpy(p, &lowered, 8);
            const auto ascii = static_cast<std::size_t>(high == 0 ? 8 : std::countr_zero(high) / 8);
            p += ascii;
            i += ascii;
            if (ascii == 8) continue;
        }
        const unsigned char c = s[i];
        if (c < 0x80) {
            *p++ = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            ++i;
            continue;
        }
        char32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            cp = static_cast<char32_t>(((c & 0x1F) << 6) | (s[i + 1] & 0x3F));
            i += 2;
        } else {
            const auto ch = decode_utf8_at(text, i);
            cp = ch.code_point;
            i += ch.length;
        }
        const char32_t l = cp < lower.size() ? lower[cp] : 0;
        if (l >= 0x80 && l < 0x800) {
            *p++ = static_cast<char>(0xC0 | (l >> 6));
            *p++ = static_cast<char>(0x80 | (l & 0x3F));
        } else if (l != 0) {
            p = put_utf8(p, l);
        } else if (cp == kCapitalSigma) {
            // It lower-cases by what stands around it (its two bytes end at `i`).
            p = put_utf8(p, final_sigma(text, i - 2, i) ? kFinalSigma : kSmallSigma);
        } else {
            const auto other = lower_of(cp);
            for (std::size_t k = 0; k < other.size; ++k) p = put_utf8(p, other.cps[k]);
        }
    }
    out.resize(static_cast<std::size_t>(p - begin));
}

std::string to_lower_full(std::string_view text) {
    std::string out;
    // Plain ASCII, the usual case, is written at its own size; other text takes the room the
    // buffer form asks for, given back once written, as results are often kept.
    if (is_ascii(text)) {
        out.reserve(text.size());
        for (char c : text) out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
        return out;
    }
    to_lower_full(text, out);
    out.shrink_to_fit();
    return out;
}

}  // namespace dosario::model
