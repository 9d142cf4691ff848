// Decimal numbers, RFC 3339 instants and calendar dates: what parses, prints and parses again
// to the same value.

#include "fuzz/fuzz_target.hpp"
#include "gui/wire/date_time.hpp"
#include "gui/wire/decimal.hpp"

DOSARIO_FUZZ_TARGET(decimal_time) {
    using namespace dosario::gui;
    dosario::fuzz::check_log_lines();
    if (const auto d = Decimal::parse(input)) {
        const auto back = Decimal::parse(d->to_string());
        FUZZ_CHECK(back.ok() && *back == *d);
        FUZZ_CHECK(d->compare(*back) == std::strong_ordering::equal);
        (void)d->to_double();
        (void)d->checked_add(*d);
        (void)d->checked_mul(*d);
        FUZZ_CHECK(d->round_dp(2).scale() <= 2);
    }
    if (const auto t = UtcDateTime::parse_rfc3339(input)) {
        FUZZ_CHECK(t->nanos < 1'000'000'000u);
        const auto back = UtcDateTime::parse_rfc3339(t->to_rfc3339());
        FUZZ_CHECK(back.ok() && *back == *t);
    }
    if (const auto date = CalendarDate::parse(input)) {
        FUZZ_CHECK(CalendarDate::valid(date->year, date->month, date->day));
        FUZZ_CHECK(CalendarDate::from_days(date->days_since_epoch()) == *date);
        const auto back = CalendarDate::parse(date->to_string());
        FUZZ_CHECK(back.ok() && *back == *date);
    }
}
