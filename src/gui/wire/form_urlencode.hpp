#pragma once
// application/x-www-form-urlencoded encoding of query pairs, and path-segment encoding.

#include <string>
#include <string_view>

namespace dosario::gui {

/// @brief Letters, digits and "*-._" stay, space becomes "+", every other byte "%XX".
[[nodiscard]] std::string form_urlencode(std::string_view text);
/// @brief Appends `name=value` (both encoded) to `query`, with "&" when it is not empty.
void append_query_pair(std::string& query, std::string_view name, std::string_view value);
/// @brief Encodes `text` as one URL path segment: unreserved characters stay, every other byte
/// (including "/") becomes "%XX".
[[nodiscard]] std::string encode_path_segment(std::string_view text);

}  // namespace dosario::gui
