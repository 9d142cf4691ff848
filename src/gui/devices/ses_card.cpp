/*
 * Turns the text of a health card's track into the holder fields, or into an error naming the
 * broken rule. An "&" anywhere picks the alternative form, which is split at "&" and takes its
 * field order from the length of the first field. Any other text is checked for its length and
 * five marker characters, then cut at fixed positions. Both forms use `split`, whose parts are
 * views, so the text behind them must stay alive and unchanged until they are copied into the
 * card.
 */
#include "gui/devices/ses_card.hpp"

#include <vector>

#include <fmt/format.h>

#include "gui/utf8.hpp"
#include "gui/wire/text_trim.hpp"

namespace dosario::gui::devices {
namespace {

constexpr std::size_t kFixedLength = 79;

/// The text cut into characters: well-formed UTF-8 sequences, or single stray bytes.
std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto ch = decode_utf8_at(text, i);
        out.push_back(text.substr(i, ch.length));
        i += ch.length;
    }
    return out;
}

/// Characters `first`..`last` (1-based, inclusive) joined; positions past the end give nothing.
std::string char_range(const std::vector<std::string_view>& chars, std::size_t first,
                       std::size_t last) {
    std::string out;
    for (std::size_t p = first; p <= last && p <= chars.size(); ++p) out.append(chars[p - 1]);
    return out;
}

// Gives at least one part: empty text yields one empty part, and "A//B" yields "A", "" and "B", so
// callers can rely on field positions.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto at = text.find(sep);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return parts;
}

std::vector<std::string> split_white_space(std::string_view s) {
    std::vector<std::string> words;
    std::string current;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto ch = decode_utf8_at(s, i);
        if (ch.valid && is_unicode_white_space(ch.code_point)) {
            // Skipping an empty word makes a run of spaces count as one separator. The `clear`
            // below gives the moved-from string a known state again.
            if (!current.empty()) words.push_back(std::move(current));
            current.clear();
        } else {
            current.append(s.substr(i, ch.length));
        }
        i += ch.length;
    }
    if (!current.empty()) words.push_back(std::move(current));
    return words;
}

Result<SesCardData> parse_fixed(std::string_view text) {
    // Counts bytes, while the positions below count characters. One two-byte character leaves 78
    // characters, so everything after it sits one position lower and the mark checks decide.
    if (text.size() != kFixedLength) {
        return Error{
            fmt::format("Expected 79-character BOE string, got {} characters", text.size())};
    }
    const auto chars = characters(text);
    struct Mark {
        std::size_t position;
        std::string_view expected;
        const char* message;
    };
    static constexpr Mark kMarks[] = {
        {1, "%", "Expected start sentinel '%' at position 1, got '{}'"},
        {18, "^", "Expected separator '^' at position 18, got '{}'"},
        {35, "^", "Expected separator '^' at position 35, got '{}'"},
        {38, "^", "Expected separator '^' at position 38, got '{}'"},
        {78, "?", "Expected end sentinel '?' at position 78, got '{}'"},
    };
    for (const auto& mark : kMarks) {
        // A frame with multi-byte characters has fewer than 79 characters; a missing position
        // counts as a mismatch with nothing found there.
        const std::string_view found =
            mark.position <= chars.size() ? chars[mark.position - 1] : std::string_view{};
        if (found != mark.expected) return Error{fmt::format(fmt::runtime(mark.message), found)};
    }

    SesCardData card;
    // The ranges are the gaps between the marks: 2 to 17 and 19 to 34 hold 16 characters each, 36
    // to 37 hold two, and 39 to 77 the padded name.
    card.cip_aut = decode_enye(char_range(chars, 2, 17));
    card.cip_sns = decode_enye(char_range(chars, 19, 34));
    card.cite = char_range(chars, 36, 37);

    std::string name = char_range(chars, 39, 77);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    const auto parts = split(name, '/');
    // The given name is the last part, so "A/B" fills `apellido1` and `nombre`, not `apellido2`.
    // Four or more parts leave the three name fields empty, and the card is still returned.
    switch (parts.size()) {
        case 1:
            card.apellido1 = decode_enye(parts[0]);
            break;
        case 2:
            card.apellido1 = decode_enye(parts[0]);
            card.nombre = decode_enye(parts[1]);
            break;
        case 3:
            card.apellido1 = decode_enye(parts[0]);
            card.apellido2 = decode_enye(parts[1]);
            card.nombre = decode_enye(parts[2]);
            break;
        default:
            break;
    }
    return card;
}

/// The first two bytes of `s`, extended to the end of a character that the cut would split.
std::string first_two_bytes(std::string_view s) {
    std::size_t end = 0;
    while (end < s.size() && end < 2) end += decode_utf8_at(s, end).length;
    return std::string(s.substr(0, end));
}

Result<SesCardData> parse_alternative(std::string_view text) {
    while (!text.empty() && text.front() == '%') text.remove_prefix(1);
    while (!text.empty() && text.back() == '_') text.remove_suffix(1);
    const auto fields = split(text, '&');
    // Empty fields count too, so "a&&" passes. This check is what allows `fields[0]` to
    // `fields[2]` to be used below without a test.
    if (fields.size() < 3) {
        return Error{
            fmt::format("Expected at least 3 fields in alternative track, got {}", fields.size())};
    }

    SesCardData card;
    std::string name_text;
    // With a 16-byte first field the order is code, code, card code, name. Otherwise the first
    // field is ignored, the second fills both codes, the third is the name and the fourth, if
    // present, the card code.
    if (fields[0].size() == 16) {
        card.cip_aut = fields[0];
        card.cip_sns = fields[1];
        card.cite = trim_unicode_space(fields[2]);
        if (fields.size() > 3) name_text = fields[3];
    } else {
        card.cip_aut = fields[1];
        card.cip_sns = fields[1];
        name_text = fields[2];
        if (fields.size() > 3) card.cite = first_two_bytes(trim_unicode_space(fields[3]));
    }

    for (auto& c : name_text) {
        if (c == '-') c = ' ';
    }
    auto words = split_white_space(name_text);
    if (words.size() == 1) {
        card.apellido1 = std::move(words[0]);
    } else if (words.size() == 2) {
        card.apellido1 = std::move(words[0]);
        card.nombre = std::move(words[1]);
    } else if (words.size() >= 3) {
        card.apellido1 = std::move(words[0]);
        card.apellido2 = std::move(words[1]);
        // From the third word on, the words are rejoined into the given name: "A-B C D" gives
        // `apellido1` "A", `apellido2` "B" and `nombre` "C D", the hyphen having become a space
        // above.
        for (std::size_t i = 2; i < words.size(); ++i) {
            if (i > 2) card.nombre += ' ';
            card.nombre += words[i];
        }
    }
    return card;
}

}  // namespace

Result<SesCardData> parse_boe_track(std::string_view text) {
    if (text.find('&') != std::string_view::npos) return parse_alternative(text);
    return parse_fixed(text);
}

std::string decode_enye(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Going byte by byte cannot split a character, because the byte of "$" never occurs inside a
    // multi-byte UTF-8 sequence.
    for (char c : text) {
        if (c == '$') {
            out += "\xC3\x91";  // Ñ
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace dosario::gui::devices
