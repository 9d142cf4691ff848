/*
 * Turns single JSON values into Decimal, UtcDateTime and CalendarDate. Each reader peeks at the
 * next character, refuses a wrong JSON type, then hands the text to the parser of the target type.
 * Failures are reported through the JsonReader, and the results are dereferenced right after the
 * check, so the code relies on fail and invalid_type not returning.
 */
#include "gui/wire/wire_values.hpp"

#include <fmt/format.h>

namespace dosario::gui::wire {
namespace {
constexpr const char* kDecimalExpected = "a Decimal type representing a fixed-point number";
}

Decimal read_decimal(json::JsonReader& r) {
    const int c = r.peek();
    if (c == '"') {
        // Declared before the view because read_string may place the text here, so it has to live
        // as long as `text` is used.
        std::string scratch;
        const std::string_view text = r.read_string(scratch);
        auto d = Decimal::parse(text);
        if (!d) {
            r.fail(fmt::format("invalid value: {}, expected {}",
                               json::JsonReader::describe_string(text), kDecimalExpected));
        }
        return *d;
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
        const json::Number n = r.read_number();
        switch (n.kind) {
            case json::Number::Kind::Unsigned:
                return *Decimal::from_parts(n.u, false, 0);
            case json::Number::Kind::Negative:
                return Decimal::from_int(n.i);
            case json::Number::Kind::Float:
                break;
        }
        // A float goes through its decimal text, so 12.5 and "12.5" both end in Decimal::parse;
        // integers skip that step.
        const std::string text = json::format_float(n.f);
        auto d = Decimal::parse(text);
        if (!d) {
            r.fail(fmt::format("invalid value: floating point `{}`, expected {}", text,
                               kDecimalExpected));
        }
        return *d;
    }
    r.invalid_type(kDecimalExpected);
}

UtcDateTime read_utc_date_time(json::JsonReader& r) {
    if (r.peek() != '"') r.invalid_type("an RFC 3339 formatted date and time string");
    std::string scratch;
    auto t = UtcDateTime::parse_rfc3339(r.read_string(scratch));
    if (!t) r.fail(t.error().message);
    return *t;
}

CalendarDate read_calendar_date(json::JsonReader& r) {
    if (r.peek() != '"') r.invalid_type("a formatted date string");
    std::string scratch;
    auto d = CalendarDate::parse(r.read_string(scratch));
    if (!d) r.fail(d.error().message);
    return *d;
}

}  // namespace dosario::gui::wire
