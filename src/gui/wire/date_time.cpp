#include "gui/wire/date_time.hpp"

#include <ctime>

#include <fmt/format.h>

namespace dosario::gui {
namespace {

constexpr const char* kOutOfRange = "input is out of range";
constexpr const char* kInvalid = "input contains invalid characters";
constexpr const char* kTooShort = "premature end of input";
constexpr const char* kTooLong = "trailing input";

// Days from civil and back (Howard Hinnant's algorithms).
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CalendarDate civil_from_days(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return CalendarDate{static_cast<int>(y + (m <= 2)), m, d};
}

/// A cursor over the text with the date library's failure kinds.
struct Scanner {
    std::string_view s;
    std::size_t i = 0;
    const char* error = nullptr;

    bool at_end() const { return i >= s.size(); }
    bool digits(unsigned count, unsigned& out) {
        out = 0;
        for (unsigned k = 0; k < count; ++k) {
            if (at_end()) return fail(kTooShort);
            const char c = s[i];
            if (c < '0' || c > '9') return fail(kInvalid);
            out = out * 10 + static_cast<unsigned>(c - '0');
            ++i;
        }
        return true;
    }
    bool literal(char c) {
        if (at_end()) return fail(kTooShort);
        if (s[i] != c) return fail(kInvalid);
        ++i;
        return true;
    }
    bool fail(const char* e) {
        if (!error) error = e;
        return false;
    }
    void skip_space() {
        while (!at_end() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
    }
};

bool scan_date(Scanner& sc, CalendarDate& out) {
    unsigned y = 0, m = 0, d = 0;
    if (!sc.digits(4, y) || !sc.literal('-') || !sc.digits(2, m) || !sc.literal('-') ||
        !sc.digits(2, d)) {
        return false;
    }
    if (m < 1 || m > 12 || d < 1 || d > 31) return sc.fail(kOutOfRange);
    if (!CalendarDate::valid(static_cast<int>(y), m, d)) return sc.fail(kOutOfRange);
    out = CalendarDate{static_cast<int>(y), m, d};
    return true;
}

}  // namespace

bool CalendarDate::valid(int year, unsigned month, unsigned day) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const unsigned max = month == 2 && leap ? 29 : kDays[month - 1];
    return day <= max;
}

Result<CalendarDate> CalendarDate::parse(std::string_view text) {
    Scanner sc{text};
    CalendarDate d;
    if (!scan_date(sc, d)) return Error{sc.error};
    if (!sc.at_end()) return Error{kTooLong};
    return d;
}

std::string CalendarDate::to_string() const {
    if (year >= 0 && year <= 9999) return fmt::format("{:04}-{:02}-{:02}", year, month, day);
    return fmt::format("{:+05}-{:02}-{:02}", year, month, day);
}

std::int64_t CalendarDate::days_since_epoch() const {
    return days_from_civil(year, month, day);
}

CalendarDate CalendarDate::from_days(std::int64_t days) {
    return civil_from_days(days);
}

Result<UtcDateTime> UtcDateTime::parse_rfc3339(std::string_view text) {
    Scanner sc{text};
    CalendarDate date;
    if (!scan_date(sc, date)) return Error{sc.error};
    if (sc.at_end()) return Error{kTooShort};
    const char sep = sc.s[sc.i];
    if (sep != 'T' && sep != 't' && sep != ' ') return Error{kInvalid};
    ++sc.i;
    unsigned h = 0, mi = 0, se = 0;
    if (!sc.digits(2, h) || !sc.literal(':') || !sc.digits(2, mi) || !sc.literal(':') ||
        !sc.digits(2, se)) {
        return Error{sc.error};
    }
    if (h > 23 || mi > 59 || se > 60) return Error{kOutOfRange};
    std::uint32_t nanos = 0;
    if (!sc.at_end() && sc.s[sc.i] == '.') {
        ++sc.i;
        unsigned count = 0;
        while (!sc.at_end() && sc.s[sc.i] >= '0' && sc.s[sc.i] <= '9') {
            if (count < 9) nanos = nanos * 10 + static_cast<std::uint32_t>(sc.s[sc.i] - '0');
            ++count;
            ++sc.i;
        }
        if (count == 0) return Error{sc.at_end() ? kTooShort : kInvalid};
        for (unsigned k = count; k < 9; ++k) nanos *= 10;
    }
    sc.skip_space();
    if (sc.at_end()) return Error{kTooShort};
    std::int64_t offset = 0;
    const char c = sc.s[sc.i];
    if (c == 'Z' || c == 'z') {
        ++sc.i;
    } else if (c == 'U' || c == 'u') {
        const std::string_view rest = sc.s.substr(sc.i, 3);
        if (rest.size() < 3) return Error{kTooShort};
        auto lower = [](char x) { return static_cast<char>(x >= 'A' && x <= 'Z' ? x + 32 : x); };
        if (lower(rest[0]) != 'u' || lower(rest[1]) != 't' || lower(rest[2]) != 'c') {
            return Error{kInvalid};
        }
        sc.i += 3;
    } else if (c == '+' || c == '-') {
        ++sc.i;
        unsigned oh = 0, om = 0;
        if (!sc.digits(2, oh)) return Error{sc.error};
        if (!sc.at_end() && sc.s[sc.i] == ':') ++sc.i;
        if (!sc.digits(2, om)) return Error{sc.error};
        if (oh > 23 || om > 59) return Error{kOutOfRange};
        offset = static_cast<std::int64_t>(oh) * 3600 + om * 60;
        if (c == '-') offset = -offset;
    } else {
        return Error{kInvalid};
    }
    sc.skip_space();
    if (!sc.at_end()) return Error{kTooLong};
    // A leap second (:60) is the first instant of the next minute.
    UtcDateTime t = from_civil(date, h, mi, 0, nanos);
    t.seconds += se - offset;
    // The offset can carry the instant out of the four-digit years, which no RFC 3339 text in
    // UTC can write: such a value could not be sent back as it came.
    const int year = t.date().year;
    if (year < 0 || year > 9999) return Error{kOutOfRange};
    return t;
}

UtcDateTime UtcDateTime::from_civil(const CalendarDate& date, unsigned hour, unsigned minute,
                                    unsigned second, std::uint32_t nanos) {
    UtcDateTime t;
    t.seconds = date.days_since_epoch() * 86400 + hour * 3600 + minute * 60 + second;
    t.nanos = nanos;
    return t;
}

CalendarDate UtcDateTime::date() const {
    std::int64_t days = seconds / 86400;
    if (seconds % 86400 < 0) --days;
    return civil_from_days(days);
}

namespace {
std::int64_t second_of_day(std::int64_t s) {
    const std::int64_t r = s % 86400;
    return r < 0 ? r + 86400 : r;
}
}  // namespace

unsigned UtcDateTime::hour() const {
    return static_cast<unsigned>(second_of_day(seconds) / 3600);
}
unsigned UtcDateTime::minute() const {
    return static_cast<unsigned>(second_of_day(seconds) % 3600 / 60);
}
unsigned UtcDateTime::second() const {
    return static_cast<unsigned>(second_of_day(seconds) % 60);
}

std::string UtcDateTime::to_rfc3339() const {
    std::string out = date().to_string();
    out += fmt::format("T{:02}:{:02}:{:02}", hour(), minute(), second());
    if (nanos != 0) {
        if (nanos % 1000000 == 0) {
            out += fmt::format(".{:03}", nanos / 1000000);
        } else if (nanos % 1000 == 0) {
            out += fmt::format(".{:06}", nanos / 1000);
        } else {
            out += fmt::format(".{:09}", nanos);
        }
    }
    out += "+00:00";
    return out;
}

CalendarDate local_today() {
    const std::time_t now = std::time(nullptr);
    std::tm out{};
    localtime_r(&now, &out);
    return CalendarDate{out.tm_year + 1900, static_cast<unsigned>(out.tm_mon + 1),
                        static_cast<unsigned>(out.tm_mday)};
}

}  // namespace dosario::gui
