#pragma once
// Full Unicode lower-casing of UTF-8 text, for searches that ignore case.

#include <string>
#include <string_view>

namespace dosario::model {

/// @brief `text` with the full Unicode lower-case mapping applied (special casing such as
/// U+0130 and the final form of a capital sigma included); no trimming, no accent folding.
/// Ill-formed UTF-8 sequences become U+FFFD.
[[nodiscard]] std::string to_lower_full(std::string_view text);

/// @brief The same, written into `out` (its content replaced, its capacity kept), for callers
/// that lower-case many texts one after another.
void to_lower_full(std::string_view text, std::string& out);

}  // namespace dosario::model
