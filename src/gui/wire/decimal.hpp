#pragma once
// Decimal: an exact decimal number, 96-bit unsigned mantissa, a sign and a scale of 0 to 28.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/result.hpp"

namespace dosario::gui {

/// @brief An exact decimal value (mantissa × 10^-scale) that keeps the scale it was written with.
class Decimal {
  public:
    __extension__ using Mantissa = unsigned __int128;
    static constexpr unsigned kMaxScale = 28;

    Decimal() = default;  ///< zero, scale 0

    /// Fails when the mantissa needs more than 96 bits or the scale is above 28.
    [[nodiscard]] static std::optional<Decimal> from_parts(Mantissa mantissa, bool negative,
                                                           unsigned scale);
    [[nodiscard]] static Decimal from_int(std::int64_t v);
    /// Decimal text (optional sign, digits, optional point and fraction), else scientific
    /// notation (that form, then e or E and an exponent). Values the type cannot hold fail.
    [[nodiscard]] static Result<Decimal> parse(std::string_view text);

    /// The value with its scale: "12.50", "-3", "0.1".
    [[nodiscard]] std::string to_string() const;
    [[nodiscard]] double to_double() const;

    [[nodiscard]] Mantissa mantissa() const { return mantissa_; }
    [[nodiscard]] bool negative() const { return negative_; }
    [[nodiscard]] unsigned scale() const { return scale_; }
    [[nodiscard]] bool is_zero() const { return mantissa_ == 0; }

    /// Sum and product; none when the result does not fit.
    [[nodiscard]] std::optional<Decimal> checked_add(const Decimal& other) const;
    [[nodiscard]] std::optional<Decimal> checked_mul(const Decimal& other) const;
    /// Rounded to `dp` decimal places, halves away from zero (a smaller scale is kept).
    [[nodiscard]] Decimal round_dp(unsigned dp) const;

    /// Numeric order (12.5 == 12.50).
    [[nodiscard]] std::strong_ordering compare(const Decimal& other) const;
    /// Same value and same scale.
    friend bool operator==(const Decimal&, const Decimal&) = default;

  private:
    Mantissa mantissa_ = 0;
    bool negative_ = false;
    unsigned scale_ = 0;
};

}  // namespace dosario::gui
