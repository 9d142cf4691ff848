// The orders stream: bytes in chunks of a size the input chooses, split into lines and decoded;
// the total-count header.

#include <algorithm>
#include <vector>

#include "fuzz/fuzz_target.hpp"
#include "gui/api/orders_stream.hpp"

namespace {

using dosario::gui::OrderLineDecoder;
using dosario::gui::OrderPlace;

/// What one stream gave: each order line's place in order, and the lines that were no order's.
struct Decoded {
    std::vector<OrderPlace> places;
    std::size_t stray_lines = 0;
};

Decoded decode(std::string_view body, std::size_t chunk) {
    Decoded out;
    const std::size_t records = dosario::fuzz::log_records();
    {
        OrderLineDecoder decoder([&out](OrderPlace place) {
            out.places.push_back(std::move(place));
            return true;
        });
        while (!body.empty()) {
            const auto n = std::min(chunk, body.size());
            FUZZ_CHECK(decoder.push(body.substr(0, n)).ok());
            body.remove_prefix(n);
        }
        decoder.finish();
        const auto unreadable = static_cast<std::size_t>(
            std::count(out.places.begin(), out.places.end(), std::nullopt));
        FUZZ_CHECK(unreadable == decoder.unreadable_orders());
        out.stray_lines = decoder.stray_lines();
    }
    // The failures of one stream take the first lines and one line that sums up the rest.
    FUZZ_CHECK(dosario::fuzz::log_records() - records <= OrderLineDecoder::kLoggedFailures + 1);
    return out;
}

}  // namespace

DOSARIO_FUZZ_TARGET(orders_lines) {
    using namespace dosario::gui;
    dosario::fuzz::check_log_lines();
    (void)parse_total_count(dosario::fuzz::line_of(input, 0));
    if (input.empty()) return;
    const std::size_t chunk = 1 + static_cast<unsigned char>(input[0]) % 64;
    const std::string_view body = input.substr(1);
    const Decoded decoded = decode(body, chunk);
    // Every line is an order, an order that could not be read, a stray line or blank: never
    // more than the lines there are.
    FUZZ_CHECK(decoded.places.size() + decoded.stray_lines <=
               static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n')) + 1);
    // A byte-order mark before the body changes nothing of what it gives.
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (!body.starts_with(kMark)) {
        const Decoded marked = decode(std::string(kMark) + std::string(body), chunk);
        FUZZ_CHECK(marked.places == decoded.places);
        FUZZ_CHECK(marked.stray_lines == decoded.stray_lines);
    }
}
