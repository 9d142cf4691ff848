// Units typed into a proposal line: the parser agrees with a plain reading of an optional sign
// and decimal digits in 64-bit arithmetic, and gives 0 for anything else.

#include <cstdint>
#include <limits>
#include <optional>

#include "fuzz/fuzz_target.hpp"
#include "gui/proposals/proposal_model.hpp"

namespace {

/// The value of [+-]?[0-9]+ when it fits in 32 bits, else nothing.
std::optional<std::int32_t> plain_reading(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > std::int64_t{1} << 32) value = std::int64_t{1} << 32;  // past any int32
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

DOSARIO_FUZZ_TARGET(proposal_units) {
    dosario::fuzz::check_log_lines();
    const std::int32_t units = dosario::gui::proposals::parse_units_text(input);
    FUZZ_CHECK(units == plain_reading(input).value_or(0));
}
