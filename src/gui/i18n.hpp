#pragma once
// Messages that the code shows, looked up by key in the embedded Spanish Fluent catalogue.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/result.hpp"

namespace dosario::gui {

/// @brief A parsed Fluent resource: message keys with their text and placeables.
class FluentBundle {
  public:
    /// Parses the subset the catalogue uses: comments, `key = text { $arg } text` lines.
    [[nodiscard]] static Result<FluentBundle> parse(std::string_view ftl);

    struct Element {
        bool placeable;
        std::string text;  ///< literal text, or the argument name of a placeable
    };

    /// Formats `key` with the given arguments; the key itself when no such message exists.
    /// Arguments go in as they are, with no bidirectional isolation marks around them: the
    /// catalogue is Spanish, left to right, so what a screen reader reads is what is drawn.
    [[nodiscard]] std::string format(
        std::string_view key, const std::vector<std::pair<std::string, std::string>>& args) const;

  private:
    std::vector<std::pair<std::string, std::vector<Element>>> messages_;
};

/// @brief The message for `key`, or the key itself when the catalogue lacks it.
[[nodiscard]] std::string translate(std::string_view key);
/// @brief The message with integer arguments (e.g. `count`).
[[nodiscard]] std::string translate(std::string_view key,
                                    const std::vector<std::pair<std::string, std::int64_t>>& args);
/// @brief The message with text arguments (e.g. `name`).
[[nodiscard]] std::string translate(std::string_view key,
                                    const std::vector<std::pair<std::string, std::string>>& args);

}  // namespace dosario::gui
