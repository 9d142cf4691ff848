#include "gui/json/json_reader.hpp"

#include <charconv>
#include <cstring>
#include <system_error>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <fmt/format.h>

#include "gui/utf8.hpp"
#include "model/hex.hpp"

namespace dosario::gui::json {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

/// First byte in [p, end) that is '"', '\\' or a control character; `end` when none.
const char* find_string_special(const char* p, const char* end) {
#if defined(__SSE2__)
    // Sixteen bytes at a time: the first that is one of them, by the mask of the comparisons.
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i last_control = _mm_set1_epi8(0x1F);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(v, last_control), v);
        const __m128i hit = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)), control);
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    auto has_zero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHigh; };
    while (end - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        const std::uint64_t quote = has_zero(w ^ (kOnes * '"'));
        const std::uint64_t backslash = has_zero(w ^ (kOnes * '\\'));
        const std::uint64_t control = (w - kOnes * 0x20) & ~w & kHigh;
        if (quote | backslash | control) break;
        p += 8;
    }
    while (p < end) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\' || c < 0x20) return p;
        ++p;
    }
    return end;
}

}  // namespace

std::string format_float(double v) {
    char buf[1200];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string out(buf, res.ptr);
    if (out.find_first_of(".ni") == std::string::npos) out += ".0";
    return out;
}

void JsonReader::fail(std::string_view message) const {
    std::size_t line = 1;
    std::size_t line_start = 0;
    const std::size_t end = pos_ < s_.size() ? pos_ : s_.size();
    for (std::size_t i = 0; i < end; ++i) {
        if (s_[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    const std::size_t column = end - line_start + (pos_ < s_.size() ? 1 : 0);
    throw JsonError(fmt::format("{} at line {} column {}", message, line, column));
}

void JsonReader::check_string_chars(std::size_t from, std::size_t to) {
    if (!check_utf8_) return;
    if (!is_valid_utf8(s_.substr(from, to - from))) {
        pos_ = from;
        fail("invalid unicode code point");
    }
}

void JsonReader::read_hex_escape(std::string& out) {
    // pos_ is just after "\u".
    auto read4 = [this]() -> unsigned {
        if (pos_ + 4 > s_.size()) {
            pos_ = s_.size();
            fail("unexpected end of hex escape");
        }
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const int d = model::hex_digit_value(s_[pos_]);
            if (d < 0) fail("invalid escape");
            v = (v << 4) | static_cast<unsigned>(d);
            ++pos_;
        }
        return v;
    };
    const unsigned first = read4();
    if (first >= 0xDC00 && first <= 0xDFFF) fail("invalid unicode code point");
    if (first >= 0xD800 && first <= 0xDBFF) {
        if (pos_ + 2 > s_.size() || s_[pos_] != '\\' || s_[pos_ + 1] != 'u') {
            if (pos_ + 2 > s_.size()) {
                pos_ = s_.size();
                fail("unexpected end of hex escape");
            }
            fail("lone leading surrogate in hex escape");
        }
        pos_ += 2;
        const unsigned second = read4();
        if (second < 0xDC00 || second > 0xDFFF) fail("invalid unicode code point");
        append_utf8(out, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
        return;
    }
    append_utf8(out, first);
}

std::string_view JsonReader::read_string(std::string& scratch) {
    ++pos_;  // opening quote
    const std::size_t start = pos_;
    const std::size_t n = s_.size();
    // Fast path: no escape.
    const std::size_t i =
        static_cast<std::size_t>(find_string_special(s_.data() + start, s_.data() + n) - s_.data());
    if (i < n && s_[i] == '"') {
        check_string_chars(start, i);
        pos_ = i + 1;
        return s_.substr(start, i - start);
    }
    scratch.assign(s_.data() + start, i - start);
    check_string_chars(start, i);
    pos_ = i;
    for (;;) {
        if (pos_ >= n) fail("EOF while parsing a string");
        const auto c = static_cast<unsigned char>(s_[pos_]);
        if (c == '"') {
            ++pos_;
            return scratch;
        }
        if (c < 0x20) fail("control character (\\u0000-\\u001F) found while parsing a string");
        if (c == '\\') {
            ++pos_;
            if (pos_ >= n) fail("EOF while parsing a string");
            const char e = s_[pos_++];
            switch (e) {
                case '"':
                    scratch.push_back('"');
                    break;
                case '\\':
                    scratch.push_back('\\');
                    break;
                case '/':
                    scratch.push_back('/');
                    break;
                case 'b':
                    scratch.push_back('\b');
                    break;
                case 'f':
                    scratch.push_back('\f');
                    break;
                case 'n':
                    scratch.push_back('\n');
                    break;
                case 'r':
                    scratch.push_back('\r');
                    break;
                case 't':
                    scratch.push_back('\t');
                    break;
                case 'u':
                    read_hex_escape(scratch);
                    break;
                default:
                    --pos_;
                    fail("invalid escape");
            }
            continue;
        }
        const std::size_t j = static_cast<std::size_t>(
            find_string_special(s_.data() + pos_, s_.data() + n) - s_.data());
        check_string_chars(pos_, j);
        scratch.append(s_.data() + pos_, j - pos_);
        pos_ = j;
    }
}

Number JsonReader::read_number() {
    const std::size_t start = pos_;
    const std::size_t n = s_.size();
    bool negative = false;
    if (s_[pos_] == '-') {
        negative = true;
        ++pos_;
    }
    if (pos_ >= n) fail("EOF while parsing a value");
    bool overflow = false;
    std::uint64_t u = 0;
    std::size_t int_start = pos_;
    if (s_[pos_] == '0') {
        ++pos_;
        if (pos_ < n && is_digit(s_[pos_])) fail("invalid number");
    } else if (is_digit(s_[pos_])) {
        while (pos_ < n && is_digit(s_[pos_])) {
            const unsigned d = static_cast<unsigned>(s_[pos_] - '0');
            if (!overflow) {
                if (u > (UINT64_MAX - d) / 10) {
                    overflow = true;
                } else {
                    u = u * 10 + d;
                }
            }
            ++pos_;
        }
    } else {
        fail("invalid number");
    }
    const std::string_view int_part = s_.substr(int_start, pos_ - int_start);
    bool is_float = false;
    bool negative_exponent = false;
    if (pos_ < n && s_[pos_] == '.') {
        is_float = true;
        ++pos_;
        if (pos_ >= n) fail("EOF while parsing a value");
        if (!is_digit(s_[pos_])) fail("invalid number");
        while (pos_ < n && is_digit(s_[pos_])) ++pos_;
    }
    if (pos_ < n && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
        is_float = true;
        ++pos_;
        if (pos_ < n && (s_[pos_] == '+' || s_[pos_] == '-')) {
            negative_exponent = s_[pos_] == '-';
            ++pos_;
        }
        if (pos_ >= n) fail("EOF while parsing a value");
        if (!is_digit(s_[pos_])) fail("invalid number");
        while (pos_ < n && is_digit(s_[pos_])) ++pos_;
    }
    Number num;
    num.text = s_.substr(start, pos_ - start);
    if (!is_float && !overflow) {
        if (!negative) {
            num.kind = Number::Kind::Unsigned;
            num.u = u;
            return num;
        }
        if (u <= static_cast<std::uint64_t>(INT64_MAX) + 1) {
            num.kind = Number::Kind::Negative;
            num.i = u == static_cast<std::uint64_t>(INT64_MAX) + 1 ? INT64_MIN
                                                                   : -static_cast<std::int64_t>(u);
            return num;
        }
    }
    num.kind = Number::Kind::Float;
    double v = 0;
    auto res = std::from_chars(num.text.data(), num.text.data() + num.text.size(), v,
                               std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        const bool tiny = negative_exponent || int_part == "0";
        if (!tiny) fail("number out of range");
        v = negative ? -0.0 : 0.0;
    } else if (res.ec != std::errc()) {
        fail("invalid number");
    }
    num.f = v;
    return num;
}

void JsonReader::read_ident(std::string_view word) {
    for (char c : word) {
        if (pos_ >= s_.size()) fail("EOF while parsing a value");
        if (s_[pos_] != c) fail("expected ident");
        ++pos_;
    }
}

std::string JsonReader::describe(const Number& n) {
    switch (n.kind) {
        case Number::Kind::Unsigned:
            return fmt::format("integer `{}`", n.u);
        case Number::Kind::Negative:
            return fmt::format("integer `{}`", n.i);
        case Number::Kind::Float:
            break;
    }
    return fmt::format("floating point `{}`", format_float(n.f));
}

std::string JsonReader::describe_string(std::string_view s) {
    std::string out = "string \"";
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case 0:
                out += "\\0";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += fmt::format("\\u{{{:x}}}", c);
                } else {
                    out.push_back(ch);
                }
        }
    }
    out += '"';
    return out;
}

void JsonReader::invalid_type(std::string_view expected) {
    const int c = peek();
    std::string found;
    switch (c) {
        case -1:
            fail("EOF while parsing a value");
        case '"': {
            std::string scratch;
            found = describe_string(read_string(scratch));
            break;
        }
        case 'n':
            read_ident("null");
            found = "null";
            break;
        case 't':
            read_ident("true");
            found = "boolean `true`";
            break;
        case 'f':
            read_ident("false");
            found = "boolean `false`";
            break;
        case '[':
            found = "sequence";
            break;
        case '{':
            found = "map";
            break;
        default:
            if (c == '-' || (c >= '0' && c <= '9')) {
                found = describe(read_number());
                break;
            }
            fail("expected value");
    }
    fail(fmt::format("invalid type: {}, expected {}", found, expected));
}

std::string_view JsonReader::read_key(std::string& scratch) {
    const int c = peek();
    if (c == -1) fail("EOF while parsing an object");
    if (c != '"') fail("key must be a string");
    const std::string_view key = read_string(scratch);
    const int colon = peek();
    if (colon == -1) fail("EOF while parsing an object");
    if (colon != ':') fail("expected `:`");
    ++pos_;
    return key;
}

bool JsonReader::object_next() {
    const int c = peek();
    if (c == ',') {
        ++pos_;
        if (peek() == '}') fail("trailing comma");
        return true;
    }
    if (c == '}') {
        ++pos_;
        return false;
    }
    if (c == -1) fail("EOF while parsing an object");
    fail("expected `,` or `}`");
}

bool JsonReader::array_next() {
    const int c = peek();
    if (c == ',') {
        ++pos_;
        if (peek() == ']') fail("trailing comma");
        return true;
    }
    if (c == ']') {
        ++pos_;
        return false;
    }
    if (c == -1) fail("EOF while parsing a list");
    fail("expected `,` or `]`");
}

void JsonReader::skip_value() {
    std::vector<char> stack;
    std::string scratch;
    for (;;) {
        // A value.
        bool closed = false;
        const int c = peek();
        switch (c) {
            case -1:
                fail("EOF while parsing a value");
            case '"':
                read_string(scratch);
                break;
            case 'n':
                read_ident("null");
                break;
            case 't':
                read_ident("true");
                break;
            case 'f':
                read_ident("false");
                break;
            case '[':
                ++pos_;
                if (peek() == ']') {
                    ++pos_;
                    break;
                }
                stack.push_back('[');
                continue;
            case '{':
                ++pos_;
                if (peek() == '}') {
                    ++pos_;
                    break;
                }
                read_key(scratch);
                stack.push_back('{');
                continue;
            default:
                if (c == '-' || (c >= '0' && c <= '9')) {
                    read_number();
                    break;
                }
                fail("expected value");
        }
        // After a value: close containers or move to the next element.
        while (!closed) {
            if (stack.empty()) return;
            if (stack.back() == '[') {
                if (array_next()) {
                    closed = true;
                } else {
                    stack.pop_back();
                }
            } else {
                if (object_next()) {
                    read_key(scratch);
                    closed = true;
                } else {
                    stack.pop_back();
                }
            }
        }
    }
}

void JsonReader::expect_end() {
    skip_ws();
    if (pos_ < s_.size()) fail("trailing characters");
}

}  // namespace dosario::gui::json
