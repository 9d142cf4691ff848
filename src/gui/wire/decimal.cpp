#include "gui/wire/decimal.hpp"

#include <algorithm>
#include <cmath>

namespace dosario::gui {
namespace {

using M = Decimal::Mantissa;
constexpr M kMaxMantissa = (static_cast<M>(1) << 96) - 1;

M pow10(unsigned n) {
    M v = 1;
    for (unsigned i = 0; i < n; ++i) v *= 10;
    return v;
}

/// Multiplies by 10^n within 96 bits.
std::optional<M> scale_up(M v, unsigned n) {
    for (unsigned i = 0; i < n; ++i) {
        if (v > kMaxMantissa / 10) return std::nullopt;
        v *= 10;
    }
    return v;
}

struct Parsed {
    M mantissa = 0;
    bool negative = false;
    unsigned scale = 0;
};

/// Optional sign, digits, optional point and fraction; at least one digit.
std::optional<Parsed> parse_plain(std::string_view s) {
    Parsed p;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        p.negative = s[i] == '-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.') {
            if (point) return std::nullopt;
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        digits = true;
        // Within 96 bits, with no division of the wide mantissa per digit.
        constexpr M kTenth = kMaxMantissa / 10;
        constexpr auto kLastDigit = static_cast<unsigned>(kMaxMantissa % 10);
        const auto digit = static_cast<unsigned>(c - '0');
        if (p.mantissa > kTenth || (p.mantissa == kTenth && digit > kLastDigit)) {
            return std::nullopt;
        }
        p.mantissa = p.mantissa * 10 + digit;
        if (point) {
            if (++p.scale > Decimal::kMaxScale) return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    return p;
}

std::optional<Parsed> parse_scientific(std::string_view s) {
    const auto e = s.find_first_of("eE");
    if (e == std::string_view::npos) return std::nullopt;
    auto base = parse_plain(s.substr(0, e));
    if (!base) return std::nullopt;
    std::string_view exp = s.substr(e + 1);
    bool neg = false;
    if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
        neg = exp[0] == '-';
        exp.remove_prefix(1);
    }
    if (exp.empty() || exp.size() > 4) return std::nullopt;
    long x = 0;
    for (char c : exp) {
        if (c < '0' || c > '9') return std::nullopt;
        x = x * 10 + (c - '0');
    }
    long scale = static_cast<long>(base->scale) + (neg ? x : -x);
    if (scale > static_cast<long>(Decimal::kMaxScale)) return std::nullopt;
    if (scale < 0) {
        auto m = scale_up(base->mantissa, static_cast<unsigned>(-scale));
        if (!m) return std::nullopt;
        base->mantissa = *m;
        scale = 0;
    }
    base->scale = static_cast<unsigned>(scale);
    return base;
}

std::string mantissa_digits(M v) {
    if (v == 0) return "0";
    std::string d;
    while (v != 0) {
        d.push_back(static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    std::reverse(d.begin(), d.end());
    return d;
}

}  // namespace

std::optional<Decimal> Decimal::from_parts(Mantissa mantissa, bool negative, unsigned scale) {
    if (mantissa > kMaxMantissa || scale > kMaxScale) return std::nullopt;
    Decimal d;
    d.mantissa_ = mantissa;
    d.negative_ = negative && mantissa != 0;
    d.scale_ = scale;
    return d;
}

Decimal Decimal::from_int(std::int64_t v) {
    const bool neg = v < 0;
    const M m = neg ? static_cast<M>(-(v + 1)) + 1 : static_cast<M>(v);
    return *from_parts(m, neg, 0);
}

Result<Decimal> Decimal::parse(std::string_view text) {
    auto p = parse_plain(text);
    if (!p) p = parse_scientific(text);
    if (!p) return Error{"invalid decimal: " + std::string(text)};
    return *from_parts(p->mantissa, p->negative, p->scale);
}

std::string Decimal::to_string() const {
    std::string digits = mantissa_digits(mantissa_);
    if (scale_ > 0) {
        if (digits.size() <= scale_) digits.insert(0, scale_ - digits.size() + 1, '0');
        digits.insert(digits.size() - scale_, 1, '.');
    }
    if (negative_) digits.insert(0, 1, '-');
    return digits;
}

double Decimal::to_double() const {
    const double v = static_cast<double>(mantissa_) / std::pow(10.0, static_cast<double>(scale_));
    return negative_ ? -v : v;
}

std::optional<Decimal> Decimal::checked_add(const Decimal& other) const {
    const unsigned s = std::max(scale_, other.scale_);
    auto a = scale_up(mantissa_, s - scale_);
    auto b = scale_up(other.mantissa_, s - other.scale_);
    if (!a || !b) return std::nullopt;
    if (negative_ == other.negative_) {
        const M sum = *a + *b;
        return from_parts(sum, negative_, s);
    }
    if (*a >= *b) return from_parts(*a - *b, negative_, s);
    return from_parts(*b - *a, other.negative_, s);
}

std::optional<Decimal> Decimal::checked_mul(const Decimal& other) const {
    const unsigned s = scale_ + other.scale_;
    if (s > kMaxScale) return std::nullopt;
    if (mantissa_ != 0 && other.mantissa_ > kMaxMantissa / mantissa_) return std::nullopt;
    return from_parts(mantissa_ * other.mantissa_, negative_ != other.negative_, s);
}

Decimal Decimal::round_dp(unsigned dp) const {
    if (dp >= scale_) return *this;
    const M div = pow10(scale_ - dp);
    M q = mantissa_ / div;
    const M r = mantissa_ % div;
    if (r * 2 >= div) ++q;
    return *from_parts(q, negative_, dp);
}

std::strong_ordering Decimal::compare(const Decimal& other) const {
    const bool an = negative_ && mantissa_ != 0;
    const bool bn = other.negative_ && other.mantissa_ != 0;
    if (an != bn) return an ? std::strong_ordering::less : std::strong_ordering::greater;
    // Compare magnitudes at a common scale; 128 bits hold 96 bits times 10^28 only partly, so
    // compare integer parts first, then fractions.
    const M da = pow10(scale_);
    const M db = pow10(other.scale_);
    const M ia = mantissa_ / da;
    const M ib = other.mantissa_ / db;
    std::strong_ordering mag = std::strong_ordering::equal;
    if (ia != ib) {
        mag = ia < ib ? std::strong_ordering::less : std::strong_ordering::greater;
    } else {
        // Fractions below 10^28 each: scale both to 28 digits (fits in 128 bits).
        const M fa = (mantissa_ % da) * pow10(kMaxScale - scale_);
        const M fb = (other.mantissa_ % db) * pow10(kMaxScale - other.scale_);
        if (fa != fb) mag = fa < fb ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    if (an) {
        if (mag == std::strong_ordering::less) return std::strong_ordering::greater;
        if (mag == std::strong_ordering::greater) return std::strong_ordering::less;
    }
    return mag;
}

}  // namespace dosario::gui
