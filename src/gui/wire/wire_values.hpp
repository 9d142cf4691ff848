#pragma once
// Readers of the decimal, date-time and calendar-date member kinds of the wire records.

#include "gui/json/json_reader.hpp"
#include "gui/wire/date_time.hpp"
#include "gui/wire/decimal.hpp"

namespace dosario::gui::wire {

/// A JSON string holding a decimal (or scientific) text, or a JSON number.
[[nodiscard]] Decimal read_decimal(json::JsonReader& r);
/// A JSON string holding an RFC 3339 date and time with an offset; kept as the UTC instant.
[[nodiscard]] UtcDateTime read_utc_date_time(json::JsonReader& r);
/// A JSON string holding year-month-day.
[[nodiscard]] CalendarDate read_calendar_date(json::JsonReader& r);

}  // namespace dosario::gui::wire
