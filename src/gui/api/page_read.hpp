#pragma once
// One page of the orders walk read from the server: the requests it takes, the place each line
// of their answers takes, and how the page ended.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "gui/api/orders_stream.hpp"
#include "gui/api/orders_walk.hpp"
#include "gui/wire/date_time.hpp"
#include "gui/wire/order_records.hpp"

namespace dosario::gui {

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
    /// The first answer came whole, with a count that could be read: the list's count is known,
    /// whatever failed after it.
    bool counted = false;
    /// The server's count changed since the page before, or between the page's answers: the
    /// list changed while it was walked.
    bool list_changed = false;
    /// An answer broke off before all of the page's places were taken.
    bool cut = false;
    /// Of those, an answer that finished the page from the list's other end, or looked past its
    /// places, held no order's line.
    bool finish_unreadable = false;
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
    /// Rows besides the page's places: orders its answers brought that took no place and that
    /// no page of the walk shows or brings again.
    std::int64_t unplaced = 0;
    /// Lines of the answers that were no order's.
    std::size_t stray_lines = 0;
    /// Orders came past the list's total, which did not change: the server sends more than it
    /// counts.
    bool past_total = false;
    /// An answer from the page's cursor brought only orders the walk had shown, where the list
    /// goes on or should end: the server does not go on from a cursor, and orders may be missing.
    bool stale_cursor = false;
    /// ">" came to the list's end with no order after the page shown, though the count left
    /// some for the page: that page is the last.
    bool nothing_left = false;
    /// The count went down since the page shown: orders left the list.
    bool count_dropped = false;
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
    /// An answer failed, or one of the finish held no order's line, before the page took any
    /// place.
    [[nodiscard]] bool failed_before_rows() const {
        return (error || finish_unreadable) && places == 0;
    }
    /// The page that was shown stays in place of this one, which failed before its rows. Where
    /// no load has shown a page (`page_shown` false), a page that knows the list's count is
    /// shown all the same, cut before its first row: its label counts the list, and ">" reads it
    /// again.
    [[nodiscard]] bool keeps_page_shown(bool page_shown) const {
        return failed_before_rows() && (page_shown || !counted);
    }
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
    /// @brief Whether an answer's orders run the other way than asked as a whole, as from a
    /// server that ignores the direction: a server's sort is often a little off the creation
    /// instant (orders of one second, another column, an order sent again), and a pair or a few
    /// out of order tell nothing of the direction. Each order counts once, where it first came.
    /// Orders the walk has shown count only where an answer brings no new order and most of its
    /// orders lie on the wrong side of its cursor: an order sent again is no disorder, but a
    /// server that ignores the direction may send nothing else.
    class SortCheck {
      public:
        explicit SortCheck(bool ascending = false) : ascending_(ascending) {}
        void add(const UtcDateTime& t, const std::string& key) {
            // An order sent again, as an answer that ends with its first line again sends it,
            // is no pair of the answer's order.
            if (!keys_.insert(key).second) return;
            if (last_) {
                if (beyond(*last_, t)) ++wrong_;
                if (beyond(t, *last_)) ++right_;
            } else {
                first_ = t;
            }
            last_ = t;
            if (!head_ || beyond(*head_, t)) {
                next_key_ = std::move(head_key_);
                next_ = head_;
                head_ = t;
                head_key_ = key;
            } else if (!next_ || beyond(*next_, t)) {
                next_ = t;
                next_key_ = key;
            }
        }
        /// Some pair of it runs the other way.
        [[nodiscard]] bool out_of_order() const { return wrong_ > 0; }
        /// The orders it went by.
        [[nodiscard]] std::size_t size() const { return keys_.size(); }
        /// Most of its pairs run the other way, and so do its ends.
        [[nodiscard]] bool wrong_way() const {
            return wrong_ > right_ && first_ && beyond(*first_, *last_);
        }
        /// So it runs with two pairs or more and none the way asked: one pair, of two orders or
        /// of orders tied but one, is as likely a server's sort a little off the instant, and so
        /// is an answer whose neighbours are swapped here and there. A few orders swapped so
        /// may run wholly the other way too: only an answer from the first of them the way asked
        /// that brings the one next to it tells them from a server that sorts the other way.
        [[nodiscard]] bool surely_wrong_way() const {
            return wrong_way() && wrong_ >= 2 && right_ == 0;
        }
        /// Its order that comes first the way asked.
        [[nodiscard]] const UtcDateTime& first_asked() const { return *head_; }
        [[nodiscard]] const std::string& first_asked_key() const { return head_key_; }
        /// Its order that comes next after that one the way asked.
        [[nodiscard]] const std::string& second_asked_key() const { return next_key_; }
        /// Whether `key` is one of its orders.
        [[nodiscard]] bool holds(const std::string& key) const { return keys_.count(key) > 0; }

      private:
        /// `a` comes after `b` in the direction asked.
        [[nodiscard]] bool beyond(const UtcDateTime& a, const UtcDateTime& b) const {
            return ascending_ ? b < a : a < b;
        }
        bool ascending_;
        std::optional<UtcDateTime> first_;
        std::optional<UtcDateTime> last_;
        std::optional<UtcDateTime> head_;
        std::string head_key_;
        std::optional<UtcDateTime> next_;
        std::string next_key_;
        OrderNumbers keys_;
        std::size_t wrong_ = 0;
        std::size_t right_ = 0;
    };
    class EndReader;
    class Seek;
    /// The places of the page left once the near reader stopped.
    [[nodiscard]] std::int64_t places_left() const;
    /// The places the near reader took.
    [[nodiscard]] std::int64_t near_places() const;
    /// The count the places from the list's other end go by.
    [[nodiscard]] std::int64_t far_end_count() const;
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
    /// The request next_request() gives.
    [[nodiscard]] std::optional<WalkRequest> choose_request();
    // The steps of choose_request, each the rule it applies.
    /// No request more: the page is finished.
    std::optional<WalkRequest> end_requests();
    /// The page may look once from the list's other end for what follows its places.
    [[nodiscard]] bool may_look() const;
    /// A full answer at the end of every count left the cursor behind lines not read.
    [[nodiscard]] bool behind_unread() const;
    /// A look past the places came back empty though its count leaves places past them.
    [[nodiscard]] bool lost_look() const;
    /// One answer from the list's other end: its orders no page of the walk has are the page's.
    std::optional<WalkRequest> look_from_far_end(std::int64_t limit);
    /// The next answer of the look, from the last order the answer before it brought.
    std::optional<WalkRequest> read_on(std::int64_t limit);
    /// Ends an answer of the look, or of the read on past the far reader's places: whether the
    /// next request reads on, and whether the page says it may lack orders there.
    void end_look(bool failed);
    /// Whether the far reader's answers brought an order past its places that no page has.
    [[nodiscard]] bool far_brought_past() const;
    /// Whether a page the walk has shown, or one after this page, holds the order.
    [[nodiscard]] bool walk_has(const std::string& key) const;
    /// Whether `key` took one of the far reader's places.
    [[nodiscard]] bool far_placed(std::string_view key) const;
    /// A look past the page's places, once.
    std::optional<WalkRequest> look_past(std::int64_t limit);
    /// The near reader's next request, with a count and no far reader.
    std::optional<WalkRequest> near_request(std::int64_t limit);
    /// The near reader's last answer took nothing: the list ends, or the other end tells.
    std::optional<WalkRequest> stuck_request(std::int64_t limit);
    /// The look on past the far reader's places, where they do not meet the near reader's lines.
    std::optional<WalkRequest> read_on_past_far(std::int64_t limit);
    /// The far reader's next request, or the search's, or none.
    std::optional<WalkRequest> far_request(std::int64_t limit);
    void number_pages(std::int32_t total);
    /// What the near reader's answer that ended shows of the server's room
    /// (OrdersWalk::capped_answer).
    void note_room(bool failed);

    /// What finishing the page works out once, for the steps after.
    struct Tally {
        std::int64_t expected = 0;     ///< the places the page is to hold
        std::int64_t near_places = 0;  ///< those the near reader took
        /// The places taken from the page's end back: the far reader's, or the search's.
        const std::vector<Place>* far_taken = nullptr;
        std::int64_t far_places = 0;
        bool filled = false;        ///< the search filled the page's places left
        bool halves_meet = false;   ///< the far reader's places meet the near reader's lines
        bool holds_end = false;     ///< finished from the other end, it holds the list's end
        std::int32_t counted = 0;   ///< the server's count, 0 when it gave none
        bool found_past = false;    ///< orders follow the page's places
        std::int64_t first = 0;     ///< the page's first place, from the walk's end
        std::int64_t last = 0;      ///< and its last
        bool ran_out = false;       ///< the answers came to the list's end
        std::int64_t reach = 0;     ///< the farthest place of the list the page reached
        std::int32_t labelled = 0;  ///< the count the labels go by
    };
    // The page's end, worked out in steps, each the rule it applies, in this order.
    void finish();
    /// Answers that ran the other way than asked: nothing of the page is shown.
    [[nodiscard]] bool refuse_wrong_way();
    /// The places the page took, and what broke off.
    [[nodiscard]] Tally count_places();
    /// Whether orders follow the page, and what it lacks of its share.
    void tell_what_is_lacking(Tally& t);
    /// The page's first and last places, with those no request reached named as missing.
    void name_places(Tally& t);
    /// The places the two readers took, and those between them named as missing.
    void span_places(Tally& t);
    /// Whether the page's answers came to the list's end, or the page holds it.
    void note_list_end(Tally& t);
    /// A page short of orders names the places of its share no request reached, as missing.
    void name_missing_to_share(Tally& t);
    /// The count the label goes by, the places before the page, and what the count tells.
    void count_label(Tally& t);
    /// The rows in the user's order.
    void order_rows();
    /// The rows sorted by their instants in the user's direction, where they are not.
    void sort_rows();
    /// Where the page after it starts; read again on the way back, whether the two still join.
    void start_next_page(const Tally& t);
    /// Finished from the other end, the next page starts past the far places, from the order
    /// read nearest the page's end where the page took every place.
    void start_past_far_places(WalkPoint& next, const Tally& t, bool whole) const;
    /// Read again on the way back, a page that no longer meets the page after it: the list
    /// changed, or the page lacks the places up to there.
    void check_join_with_next(const WalkPoint& next, const Tally& t, bool whole);
    /// Read again on the way back and short: the places up to where the page after it began
    /// that it did not take, with what the count gained or lost since, are added to those it
    /// is missing; gives how many. The one place the page's missing grows by them.
    std::int64_t miss_places_to_join();
    /// What the moves from the page do: ask for it again, or stop at the list's end.
    void set_moves(const Tally& t);
    /// The page number and what the walk learnt of the list.
    void number_walk(const Tally& t);
    /// The last place the page's label names, from the walk's end.
    [[nodiscard]] std::int64_t end_place(const Tally& t) const;
    /// Read from the far end as the page numbered 1, the list goes on before the page: past what
    /// the count gave it, or where the count leaves places before it.
    [[nodiscard]] bool goes_on_before(const Tally& t) const;
    /// Read from the far end, the page numbered 1 reached by "<": the places up to where the
    /// page after it began that no order filled, and where the list goes on before it those the
    /// count leaves there, named missing.
    void name_places_before(const Tally& t);
    /// Every order the page's answers brought that no page of the walk shows and no later page
    /// brings again: shown on this page. Those with places on the pages before it go back with
    /// "<", to be shown by the page read next where its answers no longer place them.
    void show_what_came();
    /// Pages follow this one the walk's way, by its number and the pages the walk counts.
    [[nodiscard]] bool pages_follow() const;
    /// An order sent again with its instant written less precisely (to the microsecond, the
    /// millisecond or the second) takes the instant it first came with.
    void keep_first_instant(OrderDto& order, const std::string& key);
    /// An order that came with its instant written less precisely than a line of it the page's
    /// answers brought takes the finer one; whether it changed.
    bool take_finest_instant(OrderDto& order) const;
    [[nodiscard]] std::int64_t expected() const;
    /// Read again on the way back: what the count gained since the page was shown (lost, where
    /// less than 0), where the count tells it.
    [[nodiscard]] std::int64_t count_gained_since_join() const;
    /// The count differs from the one the page before gave, or between the page's answers, or
    /// did so earlier in the walk: the list changed while it was walked.
    [[nodiscard]] bool count_moved() const;
    /// Read from the far end, the page to read is the one numbered 1, after the walk's first.
    [[nodiscard]] bool first_from_far_end() const;
    /// Of a count of `counted`, the orders that joined at the list's start that such a page
    /// takes in besides its share, as far as it has room for: how many more.
    std::int64_t absorb_joined(std::int32_t counted);
    /// Where the near reader's places end, from the walk's end.
    [[nodiscard]] std::int64_t near_end() const;
    /// The labels' count with the page reaching `reach` places from the walk's end.
    [[nodiscard]] std::int32_t label_total(std::int64_t reach) const;
    [[nodiscard]] EndReader& reading();

    OrdersWalk walk_;
    WalkPoint start_;
    std::int64_t holds_ = 0;
    std::int64_t holds_counted_ = 0;  ///< the places the count gives the page, before any more
    std::int32_t requested_page_ = 1;
    std::int32_t shown_total_ = 0;
    std::optional<std::int32_t> total_;  ///< the server's count, 0 when it gave none
    std::int32_t server_total_ = 0;
    bool total_known_ = false;
    bool totals_differ_ = false;       ///< an answer of the page gave another count than the first
    std::int32_t most_counted_ = 0;    ///< the largest count a whole answer of the page gave
    std::int32_t answer_counted_ = 0;  ///< the count of the answer under way, probes too
    /// The count of the answer under way, until it ends.
    struct Count {
        bool known = false;
        std::int32_t counted = 0;
    };
    std::optional<Count> answer_count_;
    bool answer_failed_ = false;       ///< the answer under way failed
    bool first_whole_ = false;         ///< the first answer ended without failing
    bool answer_order_lines_ = false;  ///< it held lines of orders, read or not
    std::size_t answer_strays_ = 0;    ///< and lines that were no orders
    bool finish_unreadable_ = false;   ///< an answer of the finish or a look held no order line
    /// The far reader's first answer's count, where it differs from the near reader's.
    std::optional<std::int32_t> far_total_;
    bool far_counted_ = false;
    std::optional<OrdersLoadError> error_;
    std::size_t stray_lines_ = 0;
    std::size_t requests_ = 0;
    /// The near reader's last answer, where it held fewer orders than asked (0: none such).
    std::int64_t short_answer_ = 0;
    /// The cursor of the answer under way, where it is an order's instant (none for the search's).
    std::optional<UtcDateTime> asked_after_;
    std::size_t near_requests_ = 0;  ///< those of the near reader, once the far finish began
    bool answer_begun_ = false;      ///< the answer under way has given its total
    bool probing_ =
        false;  ///< the last request looks past the list's end for orders past the total
    bool probed_ = false;
    /// The page asked once from the list's other end whether orders follow the lines not read
    /// its last answer ended with; `far_look_` while that answer is under way.
    bool looked_from_far_end_ = false;
    bool far_look_ = false;
    SortCheck look_sort_;          ///< the order of that answer's orders
    bool look_wrong_way_ = false;  ///< it ran the other way than asked
    /// The look reads on from the last order of its answer until it comes to the lines the page
    /// ended with, or to an order of the walk's: what lies between is this page's.
    struct LookOn {
        std::size_t from = 0;              ///< the page's requests when the look began
        std::optional<UtcDateTime> after;  ///< the last order its last answer brought
        OrderNumbers keys;                 ///< the orders its answers brought
        std::int64_t lines = 0;            ///< lines of the answer under way
        std::int64_t fresh = 0;            ///< of them, orders no answer of the look brought
        bool met = false;                  ///< it came to the page's lines or the walk's orders
        bool begun = false;                ///< the page began one
        bool again = false;                ///< the next request reads on
        bool unmet = false;                ///< it ended without coming to them
    } look_on_;
    std::int32_t look_counted_ = 0;  ///< the count a look past the page's places gave
    bool lead_asked_ = false;  ///< the near end asked once more, past the lines before the page
    /// Read from the far end, the page numbered 1: the request that came past its share, and
    /// whether its answers went on past as many as it reads there.
    std::optional<std::size_t> past_share_at_;
    bool more_past_share_ = false;
    bool probe_failed_ = false;
    /// An answer of the far reader's own broke off.
    bool far_failed_ = false;
    bool done_ = false;
    bool order_lines_ = false;  ///< lines of orders came, read or not
    PageEnd end_;
    /// Numbers with a place on the page, or before it passed over on the way.
    OrderNumbers page_seen_;
    std::unique_ptr<EndReader> near_;  ///< from the walk's end
    std::unique_ptr<EndReader>
        far_;                     ///< from the list's other end, for what the near one could not
    std::unique_ptr<Seek> seek_;  ///< the search for where the far reader begins, under way
    /// The search, out of the requests it left for reading from the other end, while that runs.
    std::unique_ptr<Seek> parked_seek_;
    /// Where lines not read stopped the far reader before the page, from the list's other end.
    std::optional<std::int64_t> far_stuck_at_;
    /// Neither the search nor a read from the other end within the budget reached the page's
    /// places left.
    bool seek_failed_ = false;
    /// The server refused one of its cursors, an instant no order has: what the page names where
    /// nothing else finished it.
    std::optional<OrdersLoadError> seek_refused_;
    /// The places the search knew, from the page's end back, that the page took.
    std::vector<Place> filled_;
    bool fill_broken_ = false;  ///< one of them held an order of another page
    /// The orders the answers brought that were not shown as they came, and those shown that
    /// then took no place.
    std::vector<OrderDto> brought_;
    /// Of them, the first ones: those the pages before or after it handed to the page.
    std::size_t handed_ = 0;
    /// The orders given back to be shown as they came, by order_key: an order whose place an
    /// answer out of order gave to another, and that comes again, is shown already.
    OrderNumbers handed_out_;
    /// The fraction of the second each order with one first came with, by order_key.
    std::unordered_map<std::string, std::uint32_t, OrderNumberHash, std::equal_to<>> fractions_;
    /// The instants written to the nanosecond that the page's answers brought.
    std::vector<UtcDateTime> fine_;
    /// The orders of its answers that took the instant of another order of their millisecond.
    OrderNumbers guessed_;
    std::vector<OrderDto> near_rows_;
    std::vector<OrderDto> far_rows_;       ///< in the order they came: the far end's
    std::optional<UtcDateTime> far_last_;  ///< the last order the far reader's answers brought
};

}  // namespace dosario::gui
