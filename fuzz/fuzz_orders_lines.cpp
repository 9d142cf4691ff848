// The orders stream: bytes in chunks of a size the input chooses, split into lines and decoded;
// the total-count header.

#include <algorithm>
#include <vector>

#include "fuzz/fuzz_target.hpp"
#include "gui/api/order_places.hpp"
#include "gui/api/orders_stream.hpp"

namespace {

using dosario::gui::OrderLineDecoder;
using dosario::gui::OrderPlace;
using dosario::gui::OrderPlaces;

/// What one stream gave: each order line's place in order, and the lines that were no order's.
struct Decoded {
    std::vector<OrderPlace> places;
    std::size_t stray_lines = 0;
    friend bool operator==(const Decoded&, const Decoded&) = default;
};

Decoded decode(std::string_view body, std::size_t chunk, std::size_t max_line) {
    Decoded out;
    const std::size_t records = dosario::fuzz::log_records();
    {
        OrderLineDecoder decoder(
            [&out](OrderPlace place) {
                out.places.push_back(std::move(place));
                return true;
            },
            max_line);
        while (!body.empty()) {
            const auto n = std::min(chunk, body.size());
            decoder.push(body.substr(0, n));
            body.remove_prefix(n);
        }
        decoder.finish();
        const auto unreadable = static_cast<std::size_t>(std::count_if(
            out.places.begin(), out.places.end(), [](const OrderPlace& p) { return !p.order; }));
        FUZZ_CHECK(unreadable == decoder.unreadable_orders());
        out.stray_lines = decoder.stray_lines();
    }
    // The failures of one stream take the first lines and one line that sums up the rest.
    FUZZ_CHECK(dosario::fuzz::log_records() - records <= OrderLineDecoder::kLoggedFailures + 1);
    return out;
}

/// Gives `answer` to a page of `places` as one answer asked with `limit`: whatever it holds, the
/// page's places are its rows and its lines not read, never more than it holds, and each held
/// order takes a place at most once.
void take_answer(OrderPlaces& places, const std::vector<OrderPlace>& answer, std::int64_t limit,
                 std::int64_t holds) {
    const std::int64_t before = places.places();
    const std::int64_t unread_before = places.unread_places();
    places.begin_answer(limit);
    std::int64_t shown = 0;
    std::size_t held = 0;
    for (const auto& p : answer) {
        if (!p.order) {
            places.unread(p.line);
            continue;
        }
        switch (places.order(p.order->order_number, p.order->created_at)) {
            case OrderPlaces::Verdict::Shown:
                ++shown;
                break;
            case OrderPlaces::Verdict::Held:
                ++held;
                break;
            case OrderPlaces::Verdict::Dropped:
                break;
        }
    }
    const auto released = places.end_answer();
    for (std::size_t i = 0; i < released.size(); ++i) {
        FUZZ_CHECK(released[i] < held && (i == 0 || released[i - 1] < released[i]));
    }
    shown += static_cast<std::int64_t>(released.size());
    FUZZ_CHECK(places.places() <= holds);
    FUZZ_CHECK(places.places() - before == shown + places.unread_places() - unread_before);
}

}  // namespace

DOSARIO_FUZZ_TARGET(orders_lines) {
    using namespace dosario::gui;
    dosario::fuzz::check_log_lines();
    (void)parse_total_count(dosario::fuzz::line_of(input, 0));
    if (input.empty()) return;
    const std::size_t chunk = 1 + static_cast<unsigned char>(input[0]) % 64;
    const std::string_view body = input.substr(1);
    const Decoded decoded = decode(body, chunk, kMaxOrderLineBytes);
    // Every line is an order, an order that could not be read, a stray line or blank: never
    // more than the lines there are (a line feed, a carriage return or both end one).
    const auto ends = static_cast<std::size_t>(
        std::count_if(body.begin(), body.end(), [](char c) { return c == '\n' || c == '\r'; }));
    FUZZ_CHECK(decoded.places.size() + decoded.stray_lines <= ends + 1);
    // The lines as the answers of two pages, the second from where the first ends.
    {
        const auto limit = static_cast<std::int64_t>(static_cast<unsigned char>(input[0]) % 7);
        const std::int64_t holds = 1 + static_cast<unsigned char>(input[0]) % 5;
        OrderPlaces first({}, holds);
        first.set_total(static_cast<unsigned char>(input[0]) % 11, holds);
        take_answer(first, decoded.places, limit, holds);
        take_answer(first, decoded.places, limit, holds);
        OrderPlaces second(first.next_start(), holds);
        take_answer(second, decoded.places, limit, holds);
    }
    // How the body is cut into chunks changes nothing of what it gives.
    FUZZ_CHECK(decode(body, body.size() + 1, kMaxOrderLineBytes) == decoded);
    // A byte-order mark before the body changes nothing of what it gives.
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (!body.starts_with(kMark)) {
        FUZZ_CHECK(decode(std::string(kMark) + std::string(body), chunk, kMaxOrderLineBytes) ==
                   decoded);
    }
    // Lines past a short limit are read over: whatever the chunks, the same places, and no more
    // of them than of lines.
    constexpr std::size_t kShortLimit = 48;
    const Decoded capped = decode(body, chunk, kShortLimit);
    FUZZ_CHECK(decode(body, body.size() + 1, kShortLimit) == capped);
    FUZZ_CHECK(capped.places.size() + capped.stray_lines <= ends + 1);
    for (std::size_t i = 0, j = 0; i < capped.places.size(); ++i) {
        // An order read under the short limit is read under the long one as well, in order.
        if (!capped.places[i].order) continue;
        while (j < decoded.places.size() && decoded.places[j] != capped.places[i]) ++j;
        FUZZ_CHECK(j < decoded.places.size());
        ++j;
    }
}
