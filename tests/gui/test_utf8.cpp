// UTF-8 helpers of the GUI layer: eliding the middle of a long text.

#include <gtest/gtest.h>

#include <string>

#include "gui/utf8.hpp"

using dosario::gui::elide_middle;

// A text past the limit keeps its start and end around "…", the limit in characters in all, and
// is never cut inside a character; one within the limit stays as it is.
TEST(ElideMiddle, KeepsBothEndsWithinTheLimit) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t max_chars;
        std::string want;
    };
    const Case cases[] = {
        {"within the limit", "/home/ana", 9, "/home/ana"},
        {"one past the limit", "/home/anas", 9, "/hom…anas"},
        {"an even limit", "abcdefghij", 6, "abc…ij"},
        {"two-byte characters", "ñññññññññññ", 5, "ññ…ññ"},
        {"characters of three and four bytes", "€€€😀😀😀€€€", 4, "€€…€"},
        {"an ill-formed byte counts as one",
         "ab\xFF"
         "cdefgh",
         6,
         "ab\xFF"
         "…gh"},
        {"a limit of one", "abc", 1, "…"},
        {"a limit of none", "abc", 0, ""},
        {"empty", "", 3, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(elide_middle(c.text, c.max_chars), c.want) << c.what;
}
