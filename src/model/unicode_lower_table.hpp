#pragma once
// The generated tables behind to_lower_full (see scripts/make-unicode-lower).

#include <array>

namespace dosario::model::unicode_tables {

/// @brief A character whose lower case is one other character.
struct CaseMapping {
    char32_t from;
    char32_t to;
};

/// @brief A character whose lower case is two characters.
struct CaseExpansion {
    char32_t from;
    std::array<char32_t, 2> to;
};

/// @brief An inclusive range of code points.
struct CodeRange {
    char32_t first;
    char32_t last;
};

extern const std::array<CaseMapping, 1431> kLowerSingles;
extern const std::array<CaseExpansion, 1> kLowerExpansions;
extern const std::array<CodeRange, 149> kCased;
extern const std::array<CodeRange, 427> kCaseIgnorable;

}  // namespace dosario::model::unicode_tables
