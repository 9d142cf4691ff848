/*
 * Turns the filter texts of the orders list into a server query. A date key becomes a range of
 * calendar days, its ends become the first and last second of those days in local time, and
 * local_to_utc converts these to instants. The other filters are copied or matched against fixed
 * keys. Today's date is passed in, so apart from its arguments the result depends only on the
 * process's time zone.
 */
#include "gui/handlers/orders_filters.hpp"

#include <ctime>
#include <utility>

namespace dosario::gui::handlers {
namespace {

// Whether `t` is `date` at hour:minute:second local time.
bool shows_local(std::time_t t, const CalendarDate& date, unsigned hour, unsigned minute,
                 unsigned second) {
    // Converts the instant back to local time and compares each field, which shows whether mktime
    // had to move the time it was given.
    std::tm out{};
    if (localtime_r(&t, &out) == nullptr) return false;
    return out.tm_year + 1900 == date.year && static_cast<unsigned>(out.tm_mon + 1) == date.month &&
           static_cast<unsigned>(out.tm_mday) == date.day &&
           static_cast<unsigned>(out.tm_hour) == hour &&
           static_cast<unsigned>(out.tm_min) == minute &&
           static_cast<unsigned>(out.tm_sec) == second;
}

CalendarDate add_days(const CalendarDate& d, std::int64_t days) {
    return CalendarDate::from_days(d.days_since_epoch() + days);
}

// Monday 0 … Sunday 6 (1 January 1970 was a Thursday).
int weekday_from_monday(const CalendarDate& d) {
    // Day 0 gives (0 + 7 + 3) % 7 = 3, Thursday. The remainder of a negative day count is negative
    // in C++, hence the added 7: day -1 gives (-1 + 7 + 3) % 7 = 2, Wednesday.
    const std::int64_t days = d.days_since_epoch();
    return static_cast<int>(((days % 7) + 7 + 3) % 7);
}

CalendarDate last_of_month(int year, unsigned month) {
    // One day before the first of the next month, so month lengths and leap years need no table:
    // for February 2024, 1 March less a day is the 29th.
    const CalendarDate next =
        month == 12 ? CalendarDate{year + 1, 1, 1} : CalendarDate{year, month + 1, 1};
    return add_days(next, -1);
}

std::optional<UtcDateTime> day_start(const std::optional<CalendarDate>& d) {
    if (!d) return std::nullopt;
    return local_to_utc(*d, 0, 0, 0);
}

std::optional<UtcDateTime> day_end(const std::optional<CalendarDate>& d) {
    if (!d) return std::nullopt;
    return local_to_utc(*d, 23, 59, 59);
}

std::optional<CalendarDate> typed_date(const std::string& text) {
    auto d = CalendarDate::parse(text);
    if (!d) return std::nullopt;
    return *d;
}

// First and last day of the range a date filter key names (either may be absent).
std::pair<std::optional<CalendarDate>, std::optional<CalendarDate>> date_range(
    const OrderFilters& f, const CalendarDate& today) {
    const std::string& key = f.date_filter;
    if (key == "today") return {today, today};
    if (key == "yesterday") {
        const auto d = add_days(today, -1);
        return {d, d};
    }
    // On Wednesday 3 June 2026 the weekday is 2, so Monday is 1 June: the current week runs from 1
    // to 7 June and the last one from 25 to 31 May.
    const CalendarDate monday = add_days(today, -weekday_from_monday(today));
    if (key == "current_week") return {monday, add_days(monday, 6)};
    if (key == "last_week") return {add_days(monday, -7), add_days(monday, -1)};
    if (key == "current_month") {
        return {CalendarDate{today.year, today.month, 1}, last_of_month(today.year, today.month)};
    }
    if (key == "last_month") {
        // January has to step back a year as well: in January 2026 the last month is December
        // 2025.
        const int year = today.month == 1 ? today.year - 1 : today.year;
        const unsigned month = today.month == 1 ? 12 : today.month - 1;
        return {CalendarDate{year, month, 1}, last_of_month(year, month)};
    }
    if (key == "current_year") {
        return {CalendarDate{today.year, 1, 1}, CalendarDate{today.year, 12, 31}};
    }
    if (key == "last_year") {
        return {CalendarDate{today.year - 1, 1, 1}, CalendarDate{today.year - 1, 12, 31}};
    }
    // A typed date that cannot be parsed gives an absent bound, so the query is left open on that
    // side.
    if (key == "equal") return {typed_date(f.date_from), typed_date(f.date_from)};
    if (key == "greater_than") return {typed_date(f.date_from), std::nullopt};
    if (key == "less_than") return {std::nullopt, typed_date(f.date_from)};
    if (key == "between") return {typed_date(f.date_from), typed_date(f.date_to)};
    return {};
}

}  // namespace

std::optional<UtcDateTime> local_to_utc(const CalendarDate& date, unsigned hour, unsigned minute,
                                        unsigned second) {
    std::optional<std::time_t> best;
    // Try the wall-clock time as standard and as summer time: a time that occurs twice matches
    // both, one that does not occur matches neither.
    for (int dst : {0, 1}) {
        // Filled afresh for each try, because mktime rewrites the structure it is given.
        std::tm in{};
        in.tm_year = date.year - 1900;
        in.tm_mon = static_cast<int>(date.month) - 1;
        in.tm_mday = static_cast<int>(date.day);
        in.tm_hour = static_cast<int>(hour);
        in.tm_min = static_cast<int>(minute);
        in.tm_sec = static_cast<int>(second);
        in.tm_isdst = dst;
        // With the wrong summer-time flag mktime shifts the hour, and on failure it returns -1,
        // which is also a real instant. The check that follows settles both cases.
        const std::time_t t = std::mktime(&in);
        if (!shows_local(t, date, hour, minute, second)) continue;
        // When clocks go back from 03:00 to 02:00, 02:30 comes first in summer time, which is
        // tried second, so the two instants must be compared.
        if (!best || t < *best) best = t;
    }
    if (!best) return std::nullopt;
    UtcDateTime out;
    out.seconds = static_cast<std::int64_t>(*best);
    return out;
}

OrdersQuery orders_query_from_filters(const OrderFilters& filters,
                                      std::optional<std::int64_t> provider_id,
                                      std::int64_t page_size, const OrderPosition& position,
                                      bool ascending, const CalendarDate& today) {
    OrdersQuery q;
    const auto [from, to] = date_range(filters, today);
    q.date_from = day_start(from);
    q.date_to = day_end(to);
    if (filters.type == "normal") q.order_type = OrderType::Normal;
    if (filters.type == "customer_requested") q.order_type = OrderType::CustomerRequested;
    if (filters.incidence == "true") q.has_incidence = true;
    if (filters.incidence == "false") q.has_incidence = false;
    if (filters.state == "ongoing") q.state = OrderState::Ongoing;
    if (filters.state == "delivered") q.state = OrderState::Delivered;
    if (filters.state == "problems") q.state = OrderState::Problems;
    if (filters.state == "cancelled") q.state = OrderState::Cancelled;
    if (!filters.order_number.empty()) q.order_number = filters.order_number;
    // The filters hold only the provider's name; load_orders looks up the id among the loaded
    // providers and passes it in.
    q.provider_id = provider_id;
    q.limit = page_size;
    q.cursor = position;
    q.ascending = ascending;
    return q;
}

}  // namespace dosario::gui::handlers
