// Full Unicode lower-casing: plain letters, Spanish accents, special casing and final sigma.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "model/unicode_lower.hpp"

using dosario::model::to_lower_full;

TEST(UnicodeLower, FullMapping) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"CINFA Kern 712345", "cinfa kern 712345"},
        {"Cápsulas DURAS", "cápsulas duras"},
        {"ÁÉÍÓÚÑÜ áéíóúñü", "áéíóúñü áéíóúñü"},
        {"ÇÀ", "çà"},
        {"\xC4\xB0stanbul", "i\xCC\x87stanbul"},  // İ lower-cases to i and a combining dot
        {"ΟΔΟΣ", "οδος"},                         // final sigma at the end of a word
        {"ΟΔΟΣ ΑΣΑ", "οδος ασα"},                 // ... but not inside one
        {"Σ", "σ"},                               // a lone sigma has no cased letter before it
        {"ÅNGSTRÖM Ǆ", "ångström ǆ"},
        {"a\xFF", "a\xEF\xBF\xBD"},  // ill-formed bytes become U+FFFD
        // Longer texts, read eight ASCII bytes at a time up to each other character.
        {"COMPRIMIDOS RECUBIERTOS CON PELÍCULA", "comprimidos recubiertos con película"},
        {"@AZ[`az{ABCDEFGHIJKLMNOPQRSTUVWXYZ\x7F", "@az[`az{abcdefghijklmnopqrstuvwxyz\x7F"},
        {"ÁCIDO ACETILSALICÍLICO \xC4\xB0\xE2\x84\xAA\xE1\xBA\x9E\xFF\xFF\xFF\xFFXY",
         "ácido acetilsalicílico i\xCC\x87k\xC3\x9F\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
         "\xEF\xBF\xBDxy"},
        {"LABORATORIOS DEL ΟΔΟΣ ΑΣΑ", "laboratorios del οδος ασα"},
        // What stands before a sigma, read backwards: a combining accent is passed over, a letter
        // of four bytes is a letter, an ill-formed byte is none.
        {"Α\xCC\x81Σ", "α\xCC\x81ς"},
        {"\xF0\x90\x90\x80Σ", "\xF0\x90\x90\xA8ς"},
        {"Α\x80Σ", "α\xEF\xBF\xBDσ"},
    };
    std::string kept;
    for (const auto& [text, lower] : cases) {
        EXPECT_EQ(to_lower_full(text), lower) << text;
        // The same into a buffer kept from text to text, longer and shorter ones.
        to_lower_full(text, kept);
        EXPECT_EQ(kept, lower) << text;
    }
}
