#pragma once
// The walk through the orders list, one page at a time, free of threads and of the UI: the
// points where its pages start and the moves between them. How one page is read is PageRead's
// (page_read.hpp).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "gui/wire/date_time.hpp"
#include "gui/wire/order_records.hpp"

namespace dosario::gui {

/// The total the orders list counts with, from the server's count: a negative count is 0, a
/// count past the 32-bit signed range (the list's counters, its label and its page box) is
/// that range's largest value, so that the pages, the rows of the last page and the label are
/// all worked out from one figure.
[[nodiscard]] std::int32_t orders_list_total(std::int64_t total);

/// @brief Pages of `total` orders at `page_size` a page: at least one, at most INT32_MAX.
[[nodiscard]] std::int32_t orders_page_count(std::uint64_t total, std::int64_t page_size);

/// An order's identity in a walk: its number and the second of its creation instant together. A
/// line with both the same is the same order sent again, also where its instant is written with
/// less precision than before (to the millisecond, to the second); two orders that share a number
/// are two orders.
[[nodiscard]] std::string order_key(const OrderDto& order);

/// @brief A set of order keys that hashes a string view as it hashes a string.
struct OrderNumberHash {
    using is_transparent = void;
    [[nodiscard]] std::size_t operator()(std::string_view s) const noexcept {
        return std::hash<std::string_view>{}(s);
    }
};
using OrderNumbers = std::unordered_set<std::string, OrderNumberHash, std::equal_to<>>;

/// @brief The order numbers that have a place on the pages of a walk before one page: each page
/// adds its own to those of the pages before it, which the walk's points share.
class SeenOrders {
  public:
    [[nodiscard]] bool contains(std::string_view number) const;
    /// These numbers and `numbers`.
    [[nodiscard]] SeenOrders with(OrderNumbers numbers) const;

  private:
    struct Node {
        std::shared_ptr<const Node> before;
        OrderNumbers numbers;
    };
    std::shared_ptr<const Node> last_;
};

/// @brief A point of a walk through the list, where a page starts.
struct WalkPoint {
    /// The cursor: the creation instant of the last order read from the walk's end (none at
    /// that end).
    std::optional<UtcDateTime> after;
    /// The cursor's order, by its order_key.
    std::string after_key;
    /// The lines not read that took places after the cursor, in order: the cursor cannot pass
    /// them, so the next answer opens with them again.
    std::vector<std::uint64_t> unread_after;
    /// Orders read that took places after the cursor: an answer a little out of order left the
    /// cursor before them, so that it passes over none it left without a place.
    std::size_t read_after = 0;
    /// Lines not read that such an answer placed before the cursor's order: they may lie after
    /// it in the list and come again.
    std::vector<std::uint64_t> unread_maybe;
    /// The most places an answer of the walk sent an order out of its place: the cursor stands
    /// that many orders back.
    std::size_t disorder = 0;
    /// Where the cursor would stand had it not stood back: the farthest order placed, and the
    /// lines not read placed after it. An answer from the cursor that brings nothing new, its
    /// room taken by what the cursor stood back over, goes on from there.
    std::optional<UtcDateTime> ahead;
    std::string ahead_key;
    std::vector<std::uint64_t> ahead_unread;
    /// An order read placed before it: its order_key, and its place from the walk's end.
    struct Placed {
        std::string key;
        std::int64_t place = 0;
    };
    /// The orders read placed last before it, up to an answer's size: an answer that opens with
    /// them again counts them against what it was asked for, as a server that sends the orders
    /// before its cursor again does.
    std::vector<Placed> recent;
    /// Places the answers from the cursor have taken, counted from the walk's end.
    std::int64_t reached = 0;
    /// Places of the list before the page, from the walk's end: more than `reached` when the
    /// page before was finished from the list's other end.
    std::int64_t places = 0;
    /// The orders with a place before the page.
    SeenOrders seen;
    /// Every place before the page was taken by its line.
    bool whole = true;
    /// The page before it was finished from the list's other end: this point is where that
    /// reader stood.
    bool from_far_reader = false;
    /// The most orders an answer of the walk held, each once however often sent: a server may
    /// send fewer than asked.
    std::int64_t longest_answer = 0;
    /// How many answers of the walk held that many.
    std::int64_t longest_answers = 0;
    /// The last answer of the walk with two orders or more sent each of them twice: the server
    /// sends every line twice.
    bool lines_twice = false;
    /// The server's count as the page before it was read (0 when it gave none).
    std::int32_t counted = 0;
    /// Orders the pages before received past the cursor, or of its own instant, and did not
    /// show: this page's answers bring them again, or else this page shows them, or hands on
    /// those that lie past its own end. Shared, as the walk's points are copied with each load.
    std::shared_ptr<const std::vector<OrderDto>> held;
    /// Of them, by order_key, those whose instant was taken from another order of their
    /// millisecond: no instant of their own.
    std::shared_ptr<const OrderNumbers> held_guessed;
};

/// @brief What a page leaves for the moves from it.
struct WalkStep {
    /// Where the page after it starts.
    WalkPoint next_start;
    /// Moving on from the page would skip orders or name its stretch again: its answers broke
    /// off before all its places were taken, or it took no place at all. Such a move asks for
    /// the page again. So does a move from no page at all, before any load has shown one: the
    /// page the walk names is still to be read.
    bool ask_again = true;
    /// The orders the page shows.
    OrderNumbers shown;
    /// Orders its answers brought that have places on the pages before it and that it does not
    /// show: stepping back, the page read next shows them, or hands them on back.
    std::shared_ptr<const std::vector<OrderDto>> held_back;
    /// The farthest creation instant the page covers, the walk's way: its cursor's, or that of a
    /// row it shows past it.
    std::optional<UtcDateTime> reach;
};

/// @brief The walk the user pages through: the page size and the user's direction, the end of
/// the list the walk began at, where each page of it started, and the page to read.
struct OrdersWalk {
    std::int64_t page_size = 25;
    bool sort_ascending = false;  ///< the direction the user chose
    /// The walk began at the far end of the user's direction (">>"), so its requests run the
    /// other way.
    bool from_far_end = false;
    /// The last entry is where the page to read starts: the page history of the walk.
    std::vector<WalkPoint> history{WalkPoint{}};
    /// The user's number of the page that the last entry reads.
    std::int32_t page = 1;
    /// Pages that the walk has found, whatever the total says: one past a page whose answers
    /// held more orders than the page had places for.
    std::int32_t pages_found = 0;
    /// The orders of the pages after the page to read that the walk has shown since it last went
    /// on: stepping back over them, a server that answers otherwise than before cannot show them
    /// twice.
    SeenOrders shown_after;
    /// And where the page the walk first stepped back from ended (WalkStep::reach, none for
    /// the walk's last page): the walk back has shown the pages up to there.
    bool stepped_back = false;
    std::optional<UtcDateTime> back_from;
    /// The server's count as the page shown last gave it (none when it gave none).
    std::optional<std::int32_t> last_total;
    /// The most places from the walk's end that a page of it reached: the labels' count is
    /// never less.
    std::int64_t places_seen = 0;
    /// The fewest orders an answer held, fewer than asked, after which the next one from its
    /// cursor brought new orders (0: none such): no more than the server's room, which a
    /// server that caps its answers keeps on every walk of the list, from either end. A walk
    /// begun again goes by it from its first answer on, so that a first answer that fills it is
    /// no sign of the list's end.
    std::int64_t capped_answer = 0;
    /// The page to read is reached by "<" or ">" from the page shown last, whose count it is
    /// held to; a page loaded again as it is compares with none.
    bool stepped = false;
    /// The count moved since the walk began: a page that holds other places than its count
    /// leaves for it may owe them to the list's changes.
    bool count_moved = false;
    /// The answers of one page gave different counts: the count moves by itself, and what it
    /// gained or lost between two pages tells nothing of orders that joined or left.
    bool count_unsteady = false;
    /// What the count went down by from page to page since the walk began: at least as many
    /// orders left the list, and where they left before the page shown, as many places the walk
    /// counted lie past the count still.
    std::int64_t count_lost = 0;
    /// Read from the far end: the count the first page's label went by, which labels the pages
    /// after it.
    std::optional<std::int32_t> far_anchor;
    /// The page at which the walk came to the list's end: none follow it.
    std::optional<std::int32_t> last_page;
    /// The first order the walk read from its end, by its order_key.
    std::string first_order;
    /// Stepping back: where the page after the page to read started when the walk showed it.
    /// The page read again must end there, else the two do not join and the page says so.
    std::optional<WalkPoint> joins;
    /// And where that page ended (WalkStep::reach): what lies between the two is that page's.
    std::optional<UtcDateTime> joins_end;
    /// And the orders it handed back (WalkStep::held_back).
    std::shared_ptr<const std::vector<OrderDto>> held_back;

    /// The direction the server is asked for.
    [[nodiscard]] bool query_ascending() const { return sort_ascending != from_far_end; }
    /// The page count that the walk goes by with `total` orders.
    [[nodiscard]] std::int32_t page_count(std::int64_t total) const;
    /// Places the page to read holds with `total` orders: a page's size, and for the user's last
    /// page read from the far end what the pages before it leave.
    [[nodiscard]] std::int64_t page_holds(std::int64_t total) const;

    /// Back to the first page in the user's direction ("<<", a page size, a sort, a filter).
    void restart();
    /// To the user's last page, `last`, read from the far end (">>").
    void to_last(std::int32_t last);
    /// ">" from the page shown, which left `shown`; the page again when it asks for that.
    void next(const WalkStep& shown);
    /// "<" from the page shown, which left `shown`.
    void previous(const WalkStep& shown);

  private:
    /// A new walk from one end: nothing of the one before.
    void begin_again(bool far_end);
    void go_on(const WalkStep& shown, int pages);
    void step_back(const WalkStep& shown, int pages);
};

}  // namespace dosario::gui
