/*
 * Works out page counts and moves a walk through the orders list from page to page. The walk is a
 * stack of starting points: going on pushes the point the shown page left, stepping back pops it,
 * and the last entry is where the page to read begins. A walk begun at the far end runs against
 * the user's direction, so the two buttons swap these moves.
 */
#include "gui/api/orders_walk.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace dosario::gui {
namespace {

std::int64_t at_least_one(std::int64_t n) {
    return std::max<std::int64_t>(n, 1);
}

}  // namespace

std::int32_t orders_list_total(std::int64_t total) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(total, 0, std::numeric_limits<std::int32_t>::max()));
}

// Rounds up: 51 orders at 25 a page give 3 pages. A page size below 1 counts as 1, so nothing
// divides by zero.
std::int32_t orders_page_count(std::uint64_t total, std::int64_t page_size) {
    if (total == 0) return 1;
    const double size = static_cast<double>(at_least_one(page_size));
    const double pages = std::ceil(static_cast<double>(total) / size);
    // Tested before the cast, since converting a double outside the 32-bit range is undefined.
    if (pages >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(pages);
}

std::string order_key(const OrderDto& order) {
    // The number first, then the second in a fixed width: no two orders share a key. Written
    // into a key of its final size, with one allocation.
    const std::size_t n = order.order_number.size();
    std::string key(n + 8, '\0');
    std::copy(order.order_number.begin(), order.order_number.end(), key.begin());
    const auto seconds = static_cast<std::uint64_t>(order.created_at.seconds);
    // Most significant byte first: i = 0 shifts by 56, i = 7 by 0.
    for (int i = 0; i < 8; ++i) key[n + i] = static_cast<char>((seconds >> (56 - 8 * i)) & 0xff);
    return key;
}

bool SeenOrders::contains(std::string_view number) const {
    for (const Node* n = last_.get(); n != nullptr; n = n->before.get()) {
        if (n->numbers.find(number) != n->numbers.end()) return true;
    }
    return false;
}

// Adds one node that points at the existing chain, so earlier points stay unchanged and share it;
// an empty set adds no node for contains() to visit.
SeenOrders SeenOrders::with(OrderNumbers numbers) const {
    if (numbers.empty()) return *this;
    SeenOrders out;
    out.last_ = std::make_shared<const Node>(Node{last_, std::move(numbers)});
    return out;
}

std::int32_t OrdersWalk::page_count(std::int64_t total) const {
    // Where the walk came to the list's end, the list ends, whatever its count says.
    if (last_page && !from_far_end) return *last_page;
    return std::max(
        orders_page_count(static_cast<std::uint64_t>(std::max<std::int64_t>(total, 0)), page_size),
        pages_found);
}

std::int64_t OrdersWalk::page_holds(std::int64_t total) const {
    const std::int64_t size = at_least_one(page_size);
    if (!from_far_end || history.size() > 1 || total <= 0) return size;
    const std::int32_t pages = orders_page_count(static_cast<std::uint64_t>(total), size);
    // With 51 orders at 25 a page, the far end's first page holds 51 - 2 * 25 = 1; with 50 it
    // holds a full 25.
    return std::clamp<std::int64_t>(total - static_cast<std::int64_t>(pages - 1) * size, 1, size);
}

// Leaves page for the caller to set, and keeps the page size, the sort and capped_answer.
void OrdersWalk::begin_again(bool far_end) {
    history = {WalkPoint{}};
    history.front().longest_answer = capped_answer;
    last_total.reset();
    places_seen = 0;
    stepped = false;
    count_moved = false;
    count_unsteady = false;
    count_lost = 0;
    far_anchor.reset();
    last_page.reset();
    first_order.clear();
    shown_after = {};
    stepped_back = false;
    back_from.reset();
    joins.reset();
    joins_end.reset();
    held_back.reset();
    from_far_end = far_end;
    pages_found = 0;
}

void OrdersWalk::restart() {
    begin_again(false);
    page = 1;
}

void OrdersWalk::to_last(std::int32_t last) {
    begin_again(true);
    page = std::max(last, 1);
}

void OrdersWalk::go_on(const WalkStep& shown, int pages) {
    // A page cut short, or one that took no place, is asked for again under its own number.
    if (shown.ask_again) return;
    history.push_back(shown.next_start);
    shown_after = {};
    stepped_back = false;
    back_from.reset();
    joins.reset();
    joins_end.reset();
    held_back.reset();
    page = std::max(page + pages, 1);
}

void OrdersWalk::step_back(const WalkStep& shown, int pages) {
    joins.reset();
    joins_end.reset();
    held_back = shown.held_back;
    if (history.size() > 1) {
        joins_end = shown.reach;
        // Only the first of a run of steps back records back_from; go_on() ends the run.
        if (!std::exchange(stepped_back, true)) back_from = shown.reach;
        // Taken before the pop, which makes the entry below it the start of the page to read. The
        // first entry is never popped.
        joins = std::move(history.back());
        history.pop_back();
        shown_after = shown_after.with(shown.shown);
    }
    page = std::max(page + pages, 1);
}

void OrdersWalk::next(const WalkStep& shown) {
    // Set even when the page is asked for again, so the reread counts as reached by a press.
    stepped = true;
    // A page cut short is read again by ">", whichever way the walk runs: its notice says so.
    if (shown.ask_again) return;
    if (from_far_end) {
        step_back(shown, 1);
    } else {
        go_on(shown, 1);
    }
}

void OrdersWalk::previous(const WalkStep& shown) {
    stepped = true;
    if (from_far_end) {
        // From the far end, "<" leads further into the walk, so it pushes a point while the page
        // number falls.
        go_on(shown, -1);
    } else {
        step_back(shown, -1);
    }
}

}  // namespace dosario::gui
