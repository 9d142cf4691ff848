#pragma once
// Unicode letters and digits, for file names built from user names.

namespace dosario::gui {

/// @brief True for alphabetic characters and characters of the number categories (Nd, Nl, No).
[[nodiscard]] bool is_letter_or_digit(char32_t c);

}  // namespace dosario::gui
