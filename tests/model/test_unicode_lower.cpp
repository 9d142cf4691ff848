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
    };
    for (const auto& [text, lower] : cases) {
        EXPECT_EQ(to_lower_full(text), lower) << text;
    }
}
