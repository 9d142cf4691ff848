// The orders stream: bytes in chunks of a size the input chooses, split into lines and decoded;
// the total-count header.

#include <algorithm>
#include <vector>

#include "fuzz/fuzz_target.hpp"
#include "gui/api/orders_stream.hpp"
#include "gui/api/page_read.hpp"

namespace {

using dosario::gui::OrderLineDecoder;
using dosario::gui::OrderPlace;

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

/// Reads a page with `answer` as the answer to each of its requests, with the list's `total`:
/// whatever it holds, the page's places are its rows and its lines not read, never more than it
/// holds or than the labels count, and an order is shown at most once.
dosario::gui::PageEnd read_page(const dosario::gui::OrdersWalk& walk,
                                const std::vector<OrderPlace>& answer, std::int64_t total) {
    using namespace dosario::gui;
    PageRead read(walk);
    std::vector<std::string> shown;
    while (auto request = read.next_request()) {
        // A page's own requests ask for its size; the one that tells whether the server sorts
        // the other way asks for two orders.
        FUZZ_CHECK(request->limit == walk.page_size || request->limit == 2);
        read.total(total);
        for (const auto& p : answer) {
            if (!p.order) {
                read.unread(p.line);
            } else if (auto order = read.order(*p.order)) {
                shown.push_back(order->order_number);
            }
        }
        for (const auto& order : read.end_answer()) shown.push_back(order.order_number);
    }
    const PageEnd& end = read.end();
    if (end.error && end.error->kind == OrdersLoadError::Kind::Order) {
        // Orders that ran the other way than asked: the page takes no place, and the page shown
        // before stays.
        FUZZ_CHECK(end.failed_before_rows() && end.rows.empty());
        return end;
    }
    FUZZ_CHECK(end.places <= read.walk().page_holds(total));
    // The labels' count is never below what the page holds.
    FUZZ_CHECK(end.total && end.places + end.missing <= *end.total);
    FUZZ_CHECK(end.places == static_cast<std::int64_t>(end.rows.size()) + end.unreadable_orders);
    // The rows are those shown as they came, unless the page's rows replace them: an answer out
    // of order gave some of those no place.
    if (!end.reordered) FUZZ_CHECK(end.rows.size() == shown.size());
    std::vector<std::string> rows;
    for (const auto& o : end.rows) rows.push_back(o.order_number);
    std::sort(rows.begin(), rows.end());
    std::sort(shown.begin(), shown.end());
    FUZZ_CHECK(std::adjacent_find(rows.begin(), rows.end()) == rows.end());
    FUZZ_CHECK(std::adjacent_find(shown.begin(), shown.end()) == shown.end());
    return end;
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
    // The lines as the answers of each request of two pages, the second from where the first
    // ends, from either end of the list.
    {
        OrdersWalk walk;
        walk.page_size = 1 + static_cast<unsigned char>(input[0]) % 5;
        walk.from_far_end = (static_cast<unsigned char>(input[0]) & 0x80) != 0;
        const std::int64_t total = static_cast<unsigned char>(input[0]) % 11;
        const PageEnd first = read_page(walk, decoded.places, total);
        walk.history.push_back(first.step.next_start);
        (void)read_page(walk, decoded.places, total);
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
