#pragma once
// UtcDateTime and CalendarDate: instants read from RFC 3339 text with an offset, and plain dates.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/result.hpp"

namespace dosario::gui {

/// @brief A calendar date without time of day or zone (proleptic Gregorian).
struct CalendarDate {
    int year = 1970;
    unsigned month = 1;
    unsigned day = 1;

    /// "year-month-day" (four-digit year) with nothing after it.
    [[nodiscard]] static Result<CalendarDate> parse(std::string_view text);
    [[nodiscard]] static bool valid(int year, unsigned month, unsigned day);
    /// 2027-05-31; years outside 0–9999 carry their sign and at least four digits.
    [[nodiscard]] std::string to_string() const;
    /// Days since 1970-01-01.
    [[nodiscard]] std::int64_t days_since_epoch() const;
    [[nodiscard]] static CalendarDate from_days(std::int64_t days);

    friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

/// @brief An instant in UTC, to the nanosecond.
struct UtcDateTime {
    std::int64_t seconds = 0;  ///< since 1970-01-01T00:00:00Z
    std::uint32_t nanos = 0;   ///< 0 … 999 999 999

    /// RFC 3339 with an offset: date, "T"/"t"/space, time with optional fraction, optional white
    /// space, then "Z"/"z", "UTC" (any case) or ±hh[:]mm; only white space may follow.
    [[nodiscard]] static Result<UtcDateTime> parse_rfc3339(std::string_view text);
    [[nodiscard]] static UtcDateTime from_civil(const CalendarDate& date, unsigned hour,
                                                unsigned minute, unsigned second,
                                                std::uint32_t nanos = 0);
    /// 2025-03-01T00:00:00+00:00; a fraction only when not zero, with 3, 6 or 9 digits.
    [[nodiscard]] std::string to_rfc3339() const;

    [[nodiscard]] CalendarDate date() const;
    [[nodiscard]] unsigned hour() const;
    [[nodiscard]] unsigned minute() const;
    [[nodiscard]] unsigned second() const;

    friend auto operator<=>(const UtcDateTime&, const UtcDateTime&) = default;
};

/// Today's date in the process's time zone.
[[nodiscard]] CalendarDate local_today();

}  // namespace dosario::gui
