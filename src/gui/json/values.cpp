#include "gui/json/values.hpp"

#include <limits>
#include <type_traits>

#include <fmt/format.h>

namespace dosario::gui::json {
namespace {

/// Reads a whole number in [lo, hi]; `name` is the type in the messages.
template <class T>
T read_integer(JsonReader& r, std::string_view name) {
    const int c = r.peek();
    if (c != '-' && !(c >= '0' && c <= '9')) r.invalid_type(name);
    const Number n = r.read_number();
    constexpr auto lo = std::numeric_limits<T>::min();
    constexpr auto hi = std::numeric_limits<T>::max();
    switch (n.kind) {
        case Number::Kind::Float:
            r.fail(fmt::format("invalid type: {}, expected {}", JsonReader::describe(n), name));
        case Number::Kind::Unsigned:
            if (n.u > static_cast<std::uint64_t>(hi)) {
                r.fail(
                    fmt::format("invalid value: {}, expected {}", JsonReader::describe(n), name));
            }
            return static_cast<T>(n.u);
        case Number::Kind::Negative:
            if constexpr (std::is_unsigned_v<T>) {
                r.fail(
                    fmt::format("invalid value: {}, expected {}", JsonReader::describe(n), name));
            } else {
                if (n.i < static_cast<std::int64_t>(lo)) {
                    r.fail(fmt::format("invalid value: {}, expected {}", JsonReader::describe(n),
                                       name));
                }
                return static_cast<T>(n.i);
            }
    }
    return T{};
}

}  // namespace

std::string read_text(JsonReader& r) {
    if (r.peek() != '"') r.invalid_type("a string");
    std::string scratch;
    return std::string(r.read_string(scratch));
}

std::optional<std::string> read_optional_text(JsonReader& r) {
    if (r.peek() == 'n') {
        r.read_ident("null");
        return std::nullopt;
    }
    return read_text(r);
}

bool read_bool(JsonReader& r) {
    const int c = r.peek();
    if (c == 't') {
        r.read_ident("true");
        return true;
    }
    if (c == 'f') {
        r.read_ident("false");
        return false;
    }
    r.invalid_type("a boolean");
}

std::int32_t read_i32(JsonReader& r) {
    return read_integer<std::int32_t>(r, "i32");
}
std::int64_t read_i64(JsonReader& r) {
    return read_integer<std::int64_t>(r, "i64");
}
std::uint16_t read_u16(JsonReader& r) {
    return read_integer<std::uint16_t>(r, "u16");
}

Uuid read_uuid(JsonReader& r) {
    if (r.peek() != '"') r.invalid_type("a formatted UUID string");
    std::string scratch;
    const std::string_view text = r.read_string(scratch);
    auto parsed = Uuid::parse(text);
    if (!parsed) r.fail(fmt::format("UUID parsing failed: {}", parsed.error().message));
    return *parsed;
}

void read_unit(JsonReader& r) {
    if (r.peek() == 'n') {
        r.read_ident("null");
        return;
    }
    r.invalid_type("unit");
}

}  // namespace dosario::gui::json
