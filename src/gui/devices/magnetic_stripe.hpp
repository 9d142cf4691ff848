#pragma once
// Finds the track frame inside the text that a keyboard-wedge stripe reader typed.

#include <optional>
#include <string_view>

namespace dosario::gui::devices {

/// @brief The track frame inside `text` (a view into it): from the first "%" up to the first
/// "_" when the text after the "%" holds an "&", else the 79 bytes from the "%" when the first
/// "?" after it is the 78th byte; nothing otherwise.
[[nodiscard]] std::optional<std::string_view> split_stripe_fields(std::string_view text);

/// @brief The fixed-form frame inside `text`: the 79 bytes from the first "%" when the first "?"
/// after it is the 78th byte and the cut ends on a character boundary; nothing otherwise.
[[nodiscard]] std::optional<std::string_view> find_track_frame(std::string_view text);

}  // namespace dosario::gui::devices
