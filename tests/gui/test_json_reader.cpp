// The reader's string scan: every kind of byte a string can hold, met by each of the scan's
// paths (sixteen bytes at a time where SSE2 is there, eight at a time, one at a time), reads as
// nlohmann-json reads it: the same verdict and the same text.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gui/json/json_reader.hpp"
#include "gui/utf8.hpp"

namespace {

using dosario::gui::is_valid_utf8;
using dosario::gui::json::JsonError;
using dosario::gui::json::JsonReader;

/// @brief A string's reading: refused, or accepted with its decoded text.
struct Reading {
    bool accepted = false;
    std::string text;
    bool operator==(const Reading&) const = default;
};

void PrintTo(const Reading& r, std::ostream* os) {
    *os << (r.accepted ? "accepted " + testing::PrintToString(r.text) : "refused");
}

/// Our reader on a document that is one string.
Reading ours(const std::string& doc, bool check_utf8) {
    try {
        JsonReader r(doc, check_utf8);
        if (r.peek() != '"') return {};
        std::string scratch;
        std::string text(r.read_string(scratch));
        r.expect_end();
        return {true, std::move(text)};
    } catch (const JsonError&) {
        return {};
    }
}

/// The orders decoder's way: the whole line is checked for UTF-8 first, then read unchecked.
Reading as_an_orders_line(const std::string& doc) {
    return is_valid_utf8(doc) ? ours(doc, false) : Reading{};
}

Reading nlohmanns(const std::string& doc) {
    const auto j = nlohmann::json::parse(doc, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return {};
    return {true, j.get<std::string>()};
}

/// @brief Bytes placed inside a string, and whether a string holding them reads.
struct Piece {
    std::string name;
    std::string bytes;
    bool accepted;
};

// The scan starts after the opening quote, and again after each escape. A byte `at` bytes past
// where it starts, in a document that ends `span` bytes past there, is met by the path named
// here (the eight-byte path stops at a word holding it and leaves it to the byte path).
const char* path_meeting(std::size_t at, std::size_t span) {
    std::size_t wide = 0;
#if defined(__SSE2__)
    wide = span / 16 * 16;
    if (at < wide) return "16-byte path";
#endif
    if (at < wide + (span - wide) / 8 * 8) return "8-byte path";
    return "byte path";
}

constexpr std::size_t kMostPlaces = 40;
constexpr std::size_t kLoggedPerPiece = 3;

// Each piece in the documents `"` lead, k bytes, the piece, tail bytes, for k and tail from 0 to
// 40, where the tail is the rest of the string and its closing quote (none when 0): the piece
// sits at each offset from the scan's start across two sixteen-byte blocks and a half, and at
// each distance from the end of the document, so that each path meets it at each of its
// sixteen and eight offsets. The lead is nothing, or an escape after which the scan starts
// again. Each document reads as nlohmann reads it, both by the reader that checks UTF-8 and as
// the orders decoder reads a line (UTF-8 checked over the whole line first).
void reads_as_nlohmann_does(const std::vector<Piece>& pieces) {
    for (const auto& p : pieces) {
        const std::string whole = "\"aaa" + p.bytes + "xxx\"";
        EXPECT_EQ(nlohmanns(whole).accepted, p.accepted) << p.name;
        std::size_t mismatches = 0;
        for (const std::string lead : {"", "\\t"}) {
            for (std::size_t k = 0; k <= kMostPlaces; ++k) {
                for (std::size_t tail = 0; tail <= kMostPlaces; ++tail) {
                    const std::string doc = "\"" + lead + std::string(k, 'a') + p.bytes +
                                            (tail == 0 ? "" : std::string(tail - 1, 'x') + "\"");
                    const Reading want = nlohmanns(doc);
                    const Reading checked = ours(doc, true);
                    const Reading line = as_an_orders_line(doc);
                    if (checked == want && line == want) continue;
                    if (++mismatches > kLoggedPerPiece) continue;
                    const std::size_t scan_start = 1 + lead.size();
                    ADD_FAILURE() << p.name << " met by the "
                                  << path_meeting(k, doc.size() - scan_start) << " (" << k
                                  << " bytes after the scan's start, " << tail << " after it"
                                  << (lead.empty() ? "" : ", after \\t") << ") in "
                                  << testing::PrintToString(doc)
                                  << "\n  nlohmann: " << testing::PrintToString(want)
                                  << "\n  ours: " << testing::PrintToString(checked)
                                  << "\n  as an orders line: " << testing::PrintToString(line);
                }
            }
        }
        EXPECT_EQ(mismatches, 0u) << p.name
                                  << ": documents read otherwise than nlohmann reads them";
    }
}

TEST(JsonStringScan, EscapesReadAsNlohmannReadsThem) {
    reads_as_nlohmann_does({
        {"\\\"", R"(\")", true},
        {"\\\\", R"(\\)", true},
        {"\\/", R"(\/)", true},
        {"\\b", R"(\b)", true},
        {"\\f", R"(\f)", true},
        {"\\n", R"(\n)", true},
        {"\\r", R"(\r)", true},
        {"\\t", R"(\t)", true},
        {"\\u0041", R"(\u0041)", true},
        {"\\u00e9", R"(\u00e9)", true},
        {"\\u20AC", R"(\u20AC)", true},
        {"\\u0000", R"(\u0000)", true},
        {"\\u001F", R"(\u001F)", true},
        {"surrogate pair", R"(\uD83D\uDE00)", true},
        {"last surrogate pair", R"(\udbff\udfff)", true},
        {"two escapes apart", R"(\n0123456789abcdef\t)", true},
        {"lone leading surrogate", R"(\uD83D)", false},
        {"lone trailing surrogate", R"(\uDE00)", false},
        {"leading surrogate then a letter", R"(\uD83D\u0041)", false},
        {"leading surrogate then another escape", R"(\uD83D\n)", false},
        {"two leading surrogates", R"(\uD83D\uD83D)", false},
        {"short hex escape", R"(\u00e)", false},
        {"bad hex digit", R"(\u12G4)", false},
        {"unknown escape", R"(\q)", false},
        {"hex byte escape", R"(\x41)", false},
        {"capital U", R"(\U0041)", false},
        {"single quote", R"(\')", false},
        {"escaped control character", "\\\x01", false},
        {"escaped space", "\\ ", false},
    });
}

TEST(JsonStringScan, ControlCharactersAreRefusedAndDeleteAccepted) {
    std::vector<Piece> pieces;
    for (int c = 0; c < 0x20; ++c) {
        char name[16];
        std::snprintf(name, sizeof name, "control 0x%02X", c);
        pieces.push_back({name, std::string(1, static_cast<char>(c)), false});
    }
    pieces.push_back({"control after an escape", "\\n\x1F", false});
    pieces.push_back({"0x7F", "\x7F", true});
    pieces.push_back({"space", " ", true});
    pieces.push_back({"lone double quote", "\"", false});
    reads_as_nlohmann_does(pieces);
}

TEST(JsonStringScan, MultiByteCharactersAreCheckedAsNlohmannChecksThem) {
    reads_as_nlohmann_does({
        {"U+0080", "\xC2\x80", true},
        {"two bytes", "\xC3\xA9", true},
        {"U+07FF", "\xDF\xBF", true},
        {"U+0800", "\xE0\xA0\x80", true},
        {"three bytes", "\xE2\x82\xAC", true},
        {"U+D7FF", "\xED\x9F\xBF", true},
        {"byte-order mark", "\xEF\xBB\xBF", true},
        {"U+FFFF", "\xEF\xBF\xBF", true},
        {"U+10000", "\xF0\x90\x80\x80", true},
        {"four bytes", "\xF0\x9F\x92\x8A", true},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
        {"all lengths with escapes between", "\xC3\xA9\\n\xE2\x82\xAC\\u00e9\xF0\x9F\x92\x8A",
         true},
        {"lone continuation byte", "\x80", false},
        {"last continuation byte", "\xBF", false},
        {"overlong two bytes", "\xC0\xAF", false},
        {"overlong C1", "\xC1\xBF", false},
        {"lone lead byte", "\xC3", false},
        {"lead byte then ASCII", "\xC3(", false},
        {"lead byte then an escape", "\xC3\\n", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"overlong U+07FF", "\xE0\x9F\xBF", false},
        {"surrogate U+D800", "\xED\xA0\x80", false},
        {"surrogate U+DFFF", "\xED\xBF\xBF", false},
        {"three bytes cut short", "\xE2\x82", false},
        {"overlong four bytes", "\xF0\x80\x80\x80", false},
        {"four bytes cut short", "\xF0\x9F\x92", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead byte F5", "\xF5\x80\x80\x80", false},
        {"five bytes", "\xF8\x88\x80\x80\x80", false},
        {"byte FE", "\xFE", false},
        {"byte FF", "\xFF", false},
    });
}

}  // namespace
