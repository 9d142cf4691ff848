#pragma once
// Uuid: 128-bit identifier with the standard text forms.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/result.hpp"

namespace dosario::gui {

/// @brief A UUID held as its 16 bytes.
class Uuid {
  public:
    Uuid() = default;
    explicit Uuid(std::array<std::uint8_t, 16> bytes) : bytes_(bytes) {}

    /// Accepts 32 hex digits, the hyphenated 8-4-4-4-12 form, that form in braces, or
    /// "urn:uuid:" before it; either case of digit; nothing before or after.
    [[nodiscard]] static Result<Uuid> parse(std::string_view text);

    /// A fresh random (version 4) identifier.
    [[nodiscard]] static Uuid new_v4();

    /// Lower-case hyphenated form, 36 characters.
    [[nodiscard]] std::string to_string() const;
    /// Lower-case 32 digits without hyphens.
    [[nodiscard]] std::string to_simple() const;

    [[nodiscard]] const std::array<std::uint8_t, 16>& bytes() const noexcept { return bytes_; }
    [[nodiscard]] bool is_nil() const noexcept;

    friend bool operator==(const Uuid&, const Uuid&) = default;

  private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace dosario::gui
