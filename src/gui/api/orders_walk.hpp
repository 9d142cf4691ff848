#pragma once
// The walk through the orders list, one page at a time, free of threads and of the UI: which
// request a page needs next, which line of each answer takes which place of the list, and where
// the page after it starts, whatever the server sends.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "gui/api/orders_stream.hpp"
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

/// An order's identity in a walk: its number and its creation instant together. A line with both
/// the same is the same order sent again; two orders that share a number are two orders.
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
};

/// @brief What a page leaves for the moves from it.
struct WalkStep {
    /// Where the page after it starts.
    WalkPoint next_start;
    /// Moving on from the page would skip orders or name its stretch again: its answers broke
    /// off before all its places were taken, or it took no place at all. Such a move asks for
    /// the page again.
    bool ask_again = false;
    /// The orders the page shows.
    OrderNumbers shown;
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
    /// The server's count as the page shown last gave it (none when it gave none).
    std::optional<std::int32_t> last_total;
    /// The most places from the walk's end that a page of it reached: the labels' count is
    /// never less.
    std::int64_t places_seen = 0;
    /// The page to read is reached by "<" or ">" from the page shown last, whose count it is
    /// held to; a page loaded again as it is compares with none.
    bool stepped = false;
    /// The list changed since the walk began.
    bool changed = false;
    /// The page at which the walk came to the list's end: none follow it.
    std::optional<std::int32_t> last_page;
    /// The first order the walk read from its end, by its order_key.
    std::string first_order;
    /// Stepping back: where the page after the page to read started when the walk showed it.
    /// The page read again must end there, else the two do not join and the page says so.
    std::optional<WalkPoint> joins;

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

/// @brief A request that a page needs: a page's size from the cursor, one way or the other.
struct WalkRequest {
    std::optional<UtcDateTime> cursor;
    bool ascending = false;
    std::int64_t limit = 25;
};

/// @brief How a page read ended.
struct PageEnd {
    /// The answer that failed, if one did; the page's places taken until then stay.
    std::optional<OrdersLoadError> error;
    /// The count the labels and the page count go by: the list's total as the first answer
    /// gave it, or the places the walk has seen when more (none when no answer came).
    std::optional<std::int32_t> total;
    /// The first answer gave no count that could be read.
    bool total_unknown = false;
    /// The server's count changed since the page before, or between the page's answers: the
    /// list changed while it was walked.
    bool list_changed = false;
    /// An answer broke off before all of the page's places were taken.
    bool cut = false;
    /// Places the total leaves for the page that no request could fill: the server sent fewer
    /// orders than its total says, or none that could be read stood before them.
    bool short_of_orders = false;
    /// Places the page holds: its rows and its orders not read.
    std::int64_t places = 0;
    /// Places between those it holds that no request from either end could reach.
    std::int64_t missing = 0;
    /// Places of the list before the page's first, in the user's direction.
    std::int64_t places_before = 0;
    /// Places of the page taken by orders that could not be read.
    std::int64_t unreadable_orders = 0;
    /// Lines of the answers that were no order's.
    std::size_t stray_lines = 0;
    /// Orders came past the list's total, which did not change: the server sends more than it
    /// counts.
    bool past_total = false;
    /// An answer from the page's cursor brought only orders the walk had shown, where the list
    /// goes on or should end: the server does not go on from a cursor, and orders may be missing.
    bool stale_cursor = false;
    /// ">" came to the list's end with no order after the page shown: the orders the count
    /// left for the page have left the list, and that page is the last.
    bool nothing_left = false;
    /// More orders came than the page had places for: a page follows it.
    bool overflowed = false;
    /// The page's orders in the user's order.
    std::vector<OrderDto> rows;
    /// The rows as they came differ from `rows` in order.
    bool reordered = false;
    /// What the moves from this page need.
    WalkStep step;
    /// Lines of orders came, read or not, repeats too.
    bool order_lines = false;
    /// The answers held lines, none of them an order's (a sign-in page answered with 200): they
    /// tell nothing of the list, not even its total.
    [[nodiscard]] bool read_nothing() const {
        return !cut && !order_lines && places == 0 && stray_lines > 0;
    }
    /// An answer failed before the page took any place: the page shown before stays.
    [[nodiscard]] bool failed_before_rows() const { return error && places == 0; }
};

/// @brief One page of a walk read from the server: as many requests as it takes, each for a
/// page's size, and the lines of their answers in stream order.
///
/// Requests go from the page's start while the page has places left, the total says orders are
/// left and each answer takes an order read. An answer that takes none stands before orders the
/// cursor cannot reach: the rest of the page is found by a search over cursor instants near it,
/// or read from the list's other end where that lies near, within a budget of requests; past it
/// the page names its places not reached and says it is short. Each order
/// number takes at most one place in the walk: a line of an order with a place on the page or on
/// the pages before it, or of one on the wrong side of the cursor, is a repeat wherever it comes,
/// and so is a line not read that the cursor could not pass, at the head of an answer. Repeats
/// are passed over and counted nowhere. An answer holds what it was asked for past its repeats
/// and no more than the total leaves: when it holds more orders read, its room is its first
/// lines; otherwise each order read takes a place and lines not read fill what the room leaves,
/// the first of the rest told as lines that were no orders.
class PageRead {
  public:
    /// Reads the page `walk` names; `shown_total` is the list's total as the page shown before
    /// gave it, which numbers the page when its answers tell nothing of the list.
    explicit PageRead(OrdersWalk walk, std::int32_t shown_total = 0);
    ~PageRead();
    PageRead(const PageRead&) = delete;
    PageRead& operator=(const PageRead&) = delete;

    /// The next request, or none when the page is done.
    [[nodiscard]] std::optional<WalkRequest> next_request();

    // The answer to the last request, in the order the orders stream reports it.
    /// The answer's total (negative: none could be read); the first answer's is the list's.
    void total(std::int64_t count);
    /// An order of the answer: given back when it takes a place of the page now; an order whose
    /// place is not sure yet is held until end_answer().
    [[nodiscard]] std::optional<OrderDto> order(OrderDto order);
    /// A line of an order that could not be read, known by the hash of its line.
    void unread(std::uint64_t line);
    /// Lines of the answer that were no orders at all.
    void stray_lines(std::size_t lines);
    void failed(const OrdersLoadError& error);
    /// Ends the answer: the held orders that took places of the page, in order.
    [[nodiscard]] std::vector<OrderDto> end_answer();

    /// The count the labels go by, once the first answer has given the list's.
    [[nodiscard]] std::optional<std::int32_t> list_total() const;
    /// The walk with the page number the total gives it and the pages the page found.
    [[nodiscard]] const OrdersWalk& walk() const;
    /// Where the page starts in the user's direction, as far as can be told before its end.
    [[nodiscard]] std::int64_t expected_places_before() const;
    /// The places the page is to hold, as far as can be told before its end.
    [[nodiscard]] std::int64_t expected_places() const { return expected(); }
    /// How the page ended, once next_request() has given none.
    [[nodiscard]] const PageEnd& end() const { return end_; }

  private:
    /// One place of the page a reader took, in the order it took them.
    struct Place {
        bool read = false;
        std::uint64_t line = 0;              ///< a line not read: its hash
        std::optional<UtcDateTime> instant;  ///< an order read: its creation instant
        std::string key;                     ///< an order read: its order_key
    };
    class Reader;
    class Seek;
    /// The places of the page left once the near reader stopped.
    [[nodiscard]] std::int64_t places_left() const;
    /// The places a reader from the list's other end passes over on its way to the page.
    [[nodiscard]] std::int64_t far_skip() const;
    /// The lines an answer holds: a page's size, or fewer where the server caps its answers.
    [[nodiscard]] std::int64_t answer_size() const;
    /// The requests reading the page's places left from the list's other end takes.
    [[nodiscard]] std::size_t far_read_cost() const;
    void start_far_reader();
    void read_from_far_end();
    /// The search's next probe, or the far reader's first request once it has ended.
    [[nodiscard]] std::optional<WalkRequest> seek_on(std::int64_t limit);
    void number_pages(std::int32_t total);
    void finish();
    [[nodiscard]] std::int64_t expected() const;
    /// The count differs from the one the page before gave, or between the page's answers, or
    /// did so earlier in the walk: the list changed while it was walked.
    [[nodiscard]] bool count_moved() const;
    /// The labels' count with the page reaching `reach` places from the walk's end.
    [[nodiscard]] std::int32_t label_total(std::int64_t reach) const;
    [[nodiscard]] Reader& reading();

    OrdersWalk walk_;
    WalkPoint start_;
    std::int64_t holds_ = 0;
    std::int32_t requested_page_ = 1;
    std::int32_t shown_total_ = 0;
    std::optional<std::int32_t> total_;  ///< the server's count, 0 when it gave none
    std::int32_t server_total_ = 0;
    bool total_known_ = false;
    bool totals_differ_ = false;  ///< an answer of the page gave another count than the first
    std::optional<OrdersLoadError> error_;
    std::size_t stray_lines_ = 0;
    std::size_t requests_ = 0;
    std::size_t near_requests_ = 0;  ///< those of the near reader, once the far finish began
    bool answer_begun_ = false;      ///< the answer under way has given its total
    bool probing_ =
        false;  ///< the last request looks past the list's end for orders past the total
    bool probed_ = false;
    bool probe_failed_ = false;
    bool done_ = false;
    bool order_lines_ = false;  ///< lines of orders came, read or not
    PageEnd end_;
    /// Numbers with a place on the page, or before it passed over on the way.
    OrderNumbers page_seen_;
    std::unique_ptr<Reader> near_;  ///< from the walk's end
    std::unique_ptr<Reader> far_;   ///< from the list's other end, for what the near one could not
    std::unique_ptr<Seek> seek_;    ///< the search for where the far reader begins, under way
    bool seek_failed_ = false;      ///< it found no cursor near the page
    /// The places the search knew, from the page's end back, that the page took.
    std::vector<Place> filled_;
    bool fill_broken_ = false;  ///< one of them held an order of another page
    std::vector<OrderDto> near_rows_;
    std::vector<OrderDto> far_rows_;  ///< in the order they came: the far end's
};

}  // namespace dosario::gui
