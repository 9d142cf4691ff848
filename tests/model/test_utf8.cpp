// The shared UTF-8 decoder: what is well-formed, and the two ways ill-formed input is replaced.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "model/utf8.hpp"

using namespace dosario::model;

TEST(Utf8, WellFormedAndIllFormed) {
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"receta 123 abcdefghijklmnop", true},    // ASCII runs past eight bytes
        {"ESPA\xC3\x91OL", true},                 // Ñ
        {"\xE2\x82\xAC \xF0\x9F\x92\x8A", true},  // € and a four-byte emoji
        {"\xF4\x8F\xBF\xBF", true},               // U+10FFFF, the last code point
        {"abcdefgh\xFF", false},                  // never a lead byte, after an ASCII run
        {"\xC0\xAF", false},                      // overlong '/'
        {"\xE0\x80\xAF", false},                  // overlong, three bytes
        {"\xED\xA0\x80", false},                  // surrogate U+D800
        {"\xF4\x90\x80\x80", false},              // past U+10FFFF
        {"\xC3", false},                          // cut short at the end
        {"\xE2\x28\xA1", false},                  // continuation byte missing
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(is_valid_utf8(text), valid) << testing::PrintToString(text);
        // The decoder agrees with the validator, character by character.
        bool all = true;
        for (std::size_t i = 0; i < text.size();) {
            const auto ch = decode_utf8_at(text, i);
            all = all && ch.valid;
            i += ch.length;
        }
        EXPECT_EQ(all, valid) << testing::PrintToString(text);
    }
    const auto euro = decode_utf8_at("x\xE2\x82\xAC", 1);
    EXPECT_TRUE(euro.valid);
    EXPECT_EQ(euro.code_point, U'\u20AC');
    EXPECT_EQ(euro.length, 3u);
}

TEST(Utf8, LossyReplacesBySubpartOrByByte) {
    // "\xE2\x82" is one truncated sequence (one U+FFFD by maximal subpart, two byte by byte).
    const std::string cut = "a\xE2\x82z";
    EXPECT_EQ(utf8_lossy(cut), "a\xEF\xBF\xBDz");
    EXPECT_EQ(utf8_lossy_per_byte(cut), "a\xEF\xBF\xBD\xEF\xBF\xBDz");
    // A lead byte followed by a valid character: only the stray byte is replaced.
    EXPECT_EQ(utf8_lossy("\xC3\xC3\xA9"), "\xEF\xBF\xBD\xC3\xA9");
    EXPECT_EQ(utf8_lossy_per_byte("\xC3\xC3\xA9"), "\xEF\xBF\xBD\xC3\xA9");
    EXPECT_EQ(utf8_lossy_per_byte("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(utf8_lossy_per_byte("\xFF\xFE"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}
