// The orders stream: bytes in chunks of a size the input chooses, split into lines and decoded;
// the total-count header.

#include <algorithm>
#include <string>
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

/// A page read: how it ended, the walk as it numbered it, and the orders shown as they came,
/// each by its order_key (number and second), as the walk tells orders apart.
struct PageShown {
    dosario::gui::PageEnd end;
    dosario::gui::OrdersWalk walk;
    std::vector<std::string> shown;
};

/// Reads a page with `answer` as the answer to each of its requests, with the list's `total`:
/// whatever it holds, the page's places are its rows and its lines not read, never more than it
/// holds (but for the far walk's first page, which says the list ran past its count) or than
/// the labels count, and an order, told by its number and second as the walk tells
/// orders, is shown at most once.
PageShown read_page(const dosario::gui::OrdersWalk& walk, const std::vector<OrderPlace>& answer,
                    std::int64_t total) {
    using namespace dosario::gui;
    PageRead read(walk);
    std::vector<std::string> shown;
    while (auto request = read.next_request()) {
        // A page's own requests ask for its size; the one that tells whether the server sorts
        // the other way asks for two orders past those the doubted answer held before its
        // cursor, which are some of the answer's.
        FUZZ_CHECK(request->limit == walk.page_size ||
                   (request->limit >= 2 &&
                    request->limit <= 2 + static_cast<std::int64_t>(answer.size())));
        read.total(total);
        for (const auto& p : answer) {
            if (!p.order) {
                read.unread(p.line);
            } else if (auto order = read.order(*p.order)) {
                shown.push_back(order_key(*order));
            }
        }
        for (const auto& order : read.end_answer()) shown.push_back(order_key(order));
    }
    PageShown out{read.end(), read.walk(), std::move(shown)};
    const PageEnd& end = out.end;
    if (end.error && end.error->kind == OrdersLoadError::Kind::Order) {
        // Orders that ran the other way than asked: the page takes no place, and the page shown
        // before stays.
        FUZZ_CHECK(end.failed_before_rows() && end.rows.empty());
        return out;
    }
    // Read from the far end, the page numbered 1 that "<" comes to is the list's start: it reads
    // on past its share, and says so, where the list holds more than its count leaves for it.
    const bool far_first = walk.from_far_end && walk.history.size() > 1 && walk.page <= 1;
    FUZZ_CHECK(end.places <= out.walk.page_holds(total) || (far_first && end.past_total));
    // The labels' count is never below what the page holds.
    FUZZ_CHECK(end.total && end.places + end.missing <= *end.total);
    FUZZ_CHECK(end.places + end.unplaced ==
               static_cast<std::int64_t>(end.rows.size()) + end.unreadable_orders);
    // The rows are those shown as they came, unless the page's rows replace them: an answer out
    // of order gave some of those no place.
    if (!end.reordered) FUZZ_CHECK(end.rows.size() == out.shown.size());
    std::vector<std::string> rows;
    for (const auto& o : end.rows) rows.push_back(order_key(o));
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> came = out.shown;
    std::sort(came.begin(), came.end());
    FUZZ_CHECK(std::adjacent_find(rows.begin(), rows.end()) == rows.end());
    FUZZ_CHECK(std::adjacent_find(came.begin(), came.end()) == came.end());
    return out;
}

/// Pages a walk in the harness goes through: enough for the few orders an input holds to each
/// find their page.
constexpr int kWalkedPages = 12;

/// Walks the list from the page `walk` names on, each request answered with `answer`, a second
/// page read past the first whatever the paging offers: an order shown as it came that its
/// page's rows replaced is on a later page, unless the walk ends before it has gone through
/// kWalkedPages.
void walk_pages(dosario::gui::OrdersWalk walk, const std::vector<OrderPlace>& answer,
                std::int64_t total) {
    using namespace dosario::gui;
    OrderNumbers owed;
    bool offered = true;  // the paging offered the move to the page read
    for (int pages = 1; pages <= kWalkedPages; ++pages) {
        const PageShown page = read_page(walk, answer, total);
        const PageEnd& end = page.end;
        if (end.error && end.error->kind == OrdersLoadError::Kind::Order) return;
        OrderNumbers rows;
        for (const auto& o : end.rows) rows.insert(order_key(o));
        for (const auto& key : rows) owed.erase(key);
        for (const auto& key : page.shown) {
            if (rows.count(key) == 0) owed.insert(key);
        }
        // On from the page in the walk's own direction, as ">" does (or "<" from the far end),
        // while the paging offers that move; a page to be read again is read again.
        walk = page.walk;
        const bool more = end.step.ask_again ||
                          (walk.from_far_end ? walk.page >= 2
                                             : walk.page < walk.page_count(end.total.value_or(0)));
        if (!more) {
            if (offered) FUZZ_CHECK(owed.empty());
            if (pages >= 2) return;
            offered = false;
        }
        if (walk.from_far_end) {
            walk.previous(end.step);
        } else {
            walk.next(end.step);
        }
    }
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
    // The lines as the answers of each request of the pages of a walk, each from where the one
    // before ends, from either end of the list.
    {
        OrdersWalk walk;
        walk.page_size = 1 + static_cast<unsigned char>(input[0]) % 5;
        const std::int64_t total = static_cast<unsigned char>(input[0]) % 11;
        if ((static_cast<unsigned char>(input[0]) & 0x80) != 0) {
            walk.to_last(orders_page_count(static_cast<std::uint64_t>(total), walk.page_size));
        }
        walk_pages(walk, decoded.places, total);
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
