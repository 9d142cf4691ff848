// The orders stream: bytes in chunks of a size the input chooses, split into lines and decoded;
// the total-count header.

#include <algorithm>

#include "fuzz/fuzz_target.hpp"
#include "gui/api/orders_stream.hpp"

DOSARIO_FUZZ_TARGET(orders_lines) {
    using namespace dosario::gui;
    dosario::fuzz::check_log_lines();
    (void)parse_total_count(dosario::fuzz::line_of(input, 0));
    if (input.empty()) return;
    const std::size_t chunk = 1 + static_cast<unsigned char>(input[0]) % 64;
    std::string_view rest = input.substr(1);
    std::size_t delivered = 0;
    OrderLineDecoder decoder([&delivered](OrderDto) {
        ++delivered;
        return true;
    });
    while (!rest.empty()) {
        const auto n = std::min(chunk, rest.size());
        FUZZ_CHECK(decoder.push(rest.substr(0, n)).ok());
        rest.remove_prefix(n);
    }
    decoder.finish();
    // Every line is delivered, counted as unreadable or blank: never more than the lines there are.
    FUZZ_CHECK(delivered + decoder.unreadable_lines() <=
               static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n')) + 1);
}
