#pragma once
// Reading wire records: the object form (any member order), the array form, and lists.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <fmt/format.h>

#include "gui/json/json_reader.hpp"

namespace dosario::gui::json {

/// @brief Shape of one record: its name, its keys in declared order and which are required.
struct StructSpec {
    std::string_view name;         ///< "UserInfo" (messages say "struct UserInfo")
    const std::string_view* keys;  ///< declared order
    std::size_t count;             ///< at most 32
    std::uint32_t required;        ///< bit i set: keys[i] must appear in the object form
};

/// @brief Reads one record: members in any order, unknown keys read over, a repeated key refused,
/// the first absent required member reported; or the array form with one element per member.
/// `member(reader, index)` reads the value of member `index`.
template <class F>
void read_struct(JsonReader& r, const StructSpec& spec, F&& member) {
    const int c = r.peek();
    if (c == '{') {
        r.enter();
        r.advance();
        std::uint32_t seen = 0;
        std::string scratch;
        if (r.peek() == '}') {
            r.advance();
        } else {
            do {
                const std::string_view key = r.read_key(scratch);
                std::size_t idx = spec.count;
                for (std::size_t i = 0; i < spec.count; ++i) {
                    if (spec.keys[i] == key) {
                        idx = i;
                        break;
                    }
                }
                if (idx == spec.count) {
                    r.skip_value();
                    continue;
                }
                const std::uint32_t bit = 1u << idx;
                if (seen & bit) r.fail(fmt::format("duplicate field `{}`", spec.keys[idx]));
                seen |= bit;
                member(r, idx);
            } while (r.object_next());
        }
        r.leave();
        for (std::size_t i = 0; i < spec.count; ++i) {
            const std::uint32_t bit = 1u << i;
            if ((spec.required & bit) && !(seen & bit)) {
                r.fail(fmt::format("missing field `{}`", spec.keys[i]));
            }
        }
        return;
    }
    if (c == '[') {
        r.enter();
        r.advance();
        auto short_by = [&](std::size_t found) {
            r.fail(fmt::format("invalid length {}, expected struct {} with {} elements", found,
                               spec.name, spec.count));
        };
        for (std::size_t i = 0; i < spec.count; ++i) {
            const int d = r.peek();
            if (d == ']') short_by(i);
            if (i > 0) {
                if (d == ',') {
                    r.advance();
                    if (r.peek() == ']') r.fail("trailing comma");
                } else if (d == -1) {
                    r.fail("EOF while parsing a list");
                } else {
                    r.fail("expected `,` or `]`");
                }
            }
            member(r, i);
        }
        const int e = r.peek();
        if (e == ']') {
            r.advance();
        } else if (e == ',') {
            r.advance();
            if (r.peek() == ']') r.fail("trailing comma");
            r.fail("trailing characters");
        } else if (e == -1) {
            r.fail("EOF while parsing a list");
        } else {
            r.fail("expected `,` or `]`");
        }
        r.leave();
        return;
    }
    r.invalid_type(fmt::format("struct {}", spec.name));
}

/// @brief Reads a JSON array, calling `element(reader)` for each element in order.
template <class F>
void read_seq(JsonReader& r, F&& element) {
    if (r.peek() != '[') r.invalid_type("a sequence");
    r.enter();
    r.advance();
    if (r.peek() == ']') {
        r.advance();
        r.leave();
        return;
    }
    do {
        element(r);
    } while (r.array_next());
    r.leave();
}

}  // namespace dosario::gui::json
