#pragma once
// A model of an orders server, seeded: a list of orders and the ways servers have been seen to
// answer for it, combined at random; and a pager that walks it as the orders screen does, with
// what must hold of every page it shows.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gui/api/orders_stream.hpp"
#include "gui/api/page_read.hpp"

namespace dosario::test {

/// An order's creation instant: whole seconds and a fraction.
using Stamp = gui::UtcDateTime;

/// An order as the walks tell it from others: its number and its instant (the fraction only
/// where it is not 0).
[[nodiscard]] std::string model_key(const std::string& number, Stamp at);

/// @brief One order of the model's list.
struct ModelOrder {
    std::string number;
    std::int64_t instant = 0;  ///< seconds: newer is larger
    std::uint32_t nanos = 0;   ///< the fraction of its second
    bool readable = true;
    std::uint64_t line = 0;  ///< the hash of its line, for one that cannot be read
    [[nodiscard]] Stamp stamp() const { return Stamp{instant, nanos}; }
    [[nodiscard]] std::string key() const { return model_key(number, stamp()); }
};

/// @brief What one answer holds, as the orders stream reports it.
struct ModelAnswer {
    std::int64_t total = 0;
    std::vector<gui::OrderPlace> lines;
    std::size_t stray_lines = 0;
    std::optional<gui::OrdersLoadError> error;
};

/// @brief A server over a list of orders, newest first, that answers as it is set up to.
struct OrdersServerModel {
    std::vector<ModelOrder> list;  ///< newest first; ties keep this order (and its reverse)

    // How it answers.
    bool inclusive_cursor = false;  ///< the cursor's own instant is in the answer
    bool ignores_cursor = false;
    bool ignores_ascending = false;  ///< answers newest first whatever it is asked
    std::size_t overlap = 0;  ///< an answer from a cursor opens with this many orders before it
    bool every_line_twice = false;
    std::optional<std::size_t> twice;  ///< the order of the list at this index is sent twice
    std::size_t extra = 0;             ///< orders sent past what was asked for
    std::int64_t cap = 0;              ///< sends at most this many (0: what is asked)
    std::int64_t refuses_above = 0;    ///< a limit above this is refused with 400 (0: none)
    // Lines that are no orders, added to each answer before its order at `junk_at` (at the end
    // when it has fewer): markup, or objects that name an order's member, alike or not.
    std::size_t junk = 0;
    std::size_t junk_at = 0;
    bool junk_order_shaped = false;
    bool junk_alike = false;
    std::optional<std::int64_t> total_said;  ///< what it says its total is
    /// Its count moves on its own, the list staying as it is: n, n + 1, n - 1 in turn.
    bool count_wobbles = false;
    // One answer that goes wrong: the `once_at`-th (from 1).
    enum class Once { None, Empty, Cut, Html };
    Once once = Once::None;
    std::size_t once_at = 0;

    // Answers a little out of order, the list kept as it is.
    /// Each answer's lines at these indexes change places with the line after them.
    std::vector<std::size_t> swapped;
    /// Each answer ends with its first line again.
    bool first_again_at_end = false;
    /// Answers from a cursor hold, at this index, the first line of the first answer in their
    /// direction that had none: an order of an earlier page sent again.
    std::optional<std::size_t> earlier_at;
    /// Lines that send an order again (before the cursor, at the cursor, a copy) write its
    /// instant to the millisecond.
    bool coarse_repeats = false;
    /// A line not read, or an order tied with another, changed places in an answer: nothing
    /// puts them back, and the pages next to them may each be a place off.
    bool unread_swapped = false;
    /// The orders it has sent, by key: what it sends again is what it sent before.
    std::set<std::string> sent_keys;
    /// The list runs by something close to the instant, not the instant itself: an order may
    /// stand a few places from its instant's rank. A cursor still filters by instant, so that
    /// an order newer than the cursor that stands after it is passed over.
    bool loosely_sorted = false;
    std::int64_t loose_places = 0;  ///< sorted loosely: how far an order stands from its rank

    // Requests of one press.
    /// The request of the press under way that another made before it in the other direction,
    /// or whose cursor is at no order's instant (a search's probe), fails once as this says.
    enum class FarFault { None, Status, Cut, Html };
    FarFault far_fault = FarFault::None;
    /// A cursor at no order's instant is refused with 400.
    bool refuses_unknown_cursor = false;
    /// Times the far fault came.
    std::size_t far_faults = 0;

    /// The list changes while it is walked: before the press of each number (counted from 1
    /// across the walks), orders leave, or new ones join at the top, in the middle or at the
    /// end that holds the oldest.
    struct Change {
        enum class Kind { Leave, JoinTop, JoinMiddle, JoinBottom };
        Kind kind = Kind::Leave;
        std::size_t at = 0;  ///< where in the list, newest first (taken modulo its length)
        std::size_t count = 1;
    };
    std::map<int, std::vector<Change>> changes;
    /// Changes made within a press, between its answers: before the `mid_answer`-th answer of
    /// the press of each number.
    std::map<int, std::vector<Change>> changes_within;
    std::size_t mid_answer = 2;
    /// Orders that joined so far, for their numbers.
    int joined = 0;
    /// Changes made to the list so far, and the orders that joined or left in them.
    std::uint64_t version = 0;
    std::uint64_t churn = 0;
    /// Applies the changes due before press `press`, which begins.
    void change_before(int press);
    void apply(const Change& c);
    /// Once within a press, the order of its near end's last cursor leaves as one joins at the
    /// far end, between the answers from the two ends.
    bool cursor_order_replaced = false;
    /// Instead, an order joins right after the cursor's as the near end's first order leaves.
    bool order_after_cursor = false;
    bool cursor_order_gone = false;
    std::optional<Stamp> press_cursor;
    [[nodiscard]] bool live() const {
        return !changes.empty() || !changes_within.empty() || cursor_order_replaced;
    }

    /// Runs before each answer, with its request: a list that differs between the reads from
    /// one end and from the other, or from one answer to the next.
    std::function<void(OrdersServerModel&, const gui::WalkRequest&)> before_answer;
    /// Runs on each answer once it is made: a server that sends what its list holds otherwise
    /// than the list runs (lines a little out of order, an order sent again, an instant written
    /// with less precision).
    std::function<void(ModelAnswer&, const gui::WalkRequest&)> after_answer;

    /// Answers given so far.
    std::size_t answers = 0;
    /// The press under way, its answers so far and the direction of its first request.
    int press = 0;
    std::size_t press_answers = 0;
    std::optional<bool> press_ascending;
    /// The first line of the first answer from no cursor in each direction (descending,
    /// ascending).
    std::optional<gui::OrderPlace> first_line[2];
    /// It did what no client can follow exactly: from then on only the rules that hold for every
    /// server apply.
    bool broke = false;
    /// Its places and counts cannot be held page by page (a list sorted loosely, a count that
    /// moves alone, refused cursors), but each order its answers brought is shown or told
    /// missing by its own page.
    bool loose = false;
    /// It may lose orders where no client can see it: a strict cursor skips orders of the
    /// cursor's instant without a trace, and lines not read that carry the same bytes, or junk
    /// that looks like orders, have nothing to tell one from another by.
    bool hides_losses = false;
    /// Past a count that is too small it answers with less than asked, or with orders again:
    /// orders past the count, from either end, may go untold.
    bool hides_past_total = false;
    /// Whether another line not read carries the bytes of `line`, worked out once.
    [[nodiscard]] bool shares_bytes(std::uint64_t line);
    bool alike_known = false;
    std::set<std::uint64_t> alike_lines;
    /// Instants of orders that left the list.
    std::set<Stamp> left_instants;
    /// Orders that a strict cursor passed over without a trace, by model_key: the cursor's order
    /// left the list, and they share its instant. The walk under way cannot show them.
    std::set<std::string> passed_unseen;
    std::string what;  ///< its behaviours, for a failure's message

    [[nodiscard]] std::int64_t total() const { return static_cast<std::int64_t>(list.size()); }
    /// The orders at `at`.
    [[nodiscard]] std::size_t tied_at(Stamp at) const;
    /// Where the order `key` stands in the list (newest first), or the list's length.
    [[nodiscard]] std::size_t find(const std::string& key) const;
    /// The model_key of the order a row read stands for: its own, or where a line wrote its
    /// instant to the millisecond, that of the order of its number at that millisecond.
    [[nodiscard]] std::string key_of(const gui::OrderDto& row) const;
    /// Orders ever in the list by number, with their instants: kept where lines write instants
    /// to the millisecond, from the first load on.
    std::multimap<std::string, Stamp> numbers;
    void note_numbers();

    /// The list's index at `i` in the order an answer runs (ascending: oldest first).
    [[nodiscard]] std::size_t at(bool ascending, std::size_t i) const {
        return ascending ? list.size() - 1 - i : i;
    }
    [[nodiscard]] static bool beyond(Stamp t, Stamp cursor, bool ascending) {
        return ascending ? t > cursor : t < cursor;
    }
    [[nodiscard]] static bool beyond(std::int64_t t, std::int64_t cursor, bool ascending) {
        return ascending ? t > cursor : t < cursor;
    }

    ModelAnswer answer(const gui::WalkRequest& request);

    [[nodiscard]] static gui::OrderPlace place(const ModelOrder& o, bool coarse = false) {
        if (!o.readable) return gui::OrderPlace{std::nullopt, o.line};
        gui::OrderDto dto;
        dto.order_number = o.number;
        dto.created_at =
            gui::UtcDateTime{o.instant, coarse ? o.nanos / 1'000'000 * 1'000'000 : o.nanos};
        return gui::OrderPlace{dto, 0};
    }

    /// Places of the list, counted from the end that answers `ascending` read first, that a
    /// cursor can reach from that end with answers of `limit` orders: up to the last order read
    /// before a run of lines not read that fills what an answer brings past its repeats, and
    /// that run.
    [[nodiscard]] std::int64_t reach(bool ascending, std::int64_t limit) const;
};

/// @brief The orders screen's paging as the handlers run it, over a model server: each move
/// reads its page with PageRead and shows it as the screen does.
struct ModelPager {
    OrdersServerModel& server;
    gui::OrdersWalk walk;        ///< the walk of the next load
    gui::OrdersWalk shown_walk;  ///< the walk of the page shown
    gui::WalkStep step;
    std::int32_t total = 0;
    std::int32_t pages = 1;
    // The page shown.
    std::int32_t page = 1;
    std::int64_t before = 0;
    gui::PageEnd end;
    std::vector<std::string> rows;  ///< each as model_key gives it
    /// What the screen's list took in as the last load's page arrived, before the page's own
    /// rows replaced it: the orders given back as they came, each as model_key gives it.
    std::vector<std::string> came;
    /// The number of a row of `rows`.
    [[nodiscard]] static std::string number_of(const std::string& row) {
        return row.substr(0, row.find('@'));
    }
    bool loaded = false;       ///< a load has shown a page: before one, ">" reads the first
    bool failed = false;       ///< the last load failed before its rows: the page shown stayed
    bool none_left = false;    ///< the last load found nothing after the page shown, which stayed
    std::size_t requests = 0;  ///< asked by the last load
    /// The last load's first request: where the page's own cursor stood.
    std::optional<gui::WalkRequest> first_request;
    std::int64_t last_count = 0;  ///< the count the last load's last answer gave
    /// The orders the last load's answers brought that were in the list then, by model_key,
    /// each with its place then in the user's direction (from 1).
    std::vector<std::pair<std::string, std::int64_t>> brought;
    bool record_brought = false;
    /// Where each request and its answer are written, when set.
    std::ostream* trace = nullptr;

    explicit ModelPager(OrdersServerModel& s, std::int64_t page_size) : server(s) {
        walk.page_size = page_size;
        shown_walk = walk;
    }

    void load();

    /// ">": pages are left, or the page shown broke off and is read again.
    [[nodiscard]] bool can_go_forward() const { return page < pages || step.ask_again; }
    [[nodiscard]] bool can_go_back() const { return page >= 2; }
    void first() {
        walk.restart();
        load();
    }
    void next() {
        walk = shown_walk;
        walk.next(step);
        load();
    }
    void previous() {
        walk = shown_walk;
        walk.previous(step);
        load();
    }
    void last() {
        walk.to_last(pages);
        load();
    }
    /// The label's places, first and last (0 and 0 for a page of none).
    [[nodiscard]] std::pair<std::int64_t, std::int64_t> label() const {
        const std::int64_t span = end.places + end.missing;
        if (total < 1 || span < 1) return {0, 0};
        return {before + 1, before + span};
    }
    /// The page tells that something is lacking: it is short, cut, or the server sent orders
    /// past its total or nothing that could be read.
    [[nodiscard]] bool tells_a_loss() const {
        return failed || none_left || end.short_of_orders || end.cut || end.past_total ||
               end.read_nothing() || end.list_changed || end.stale_cursor;
    }
};

}  // namespace dosario::test

namespace dosario::test {

/// @brief A server drawn from a seed, with the page size and direction it is walked in.
struct GeneratedServer {
    OrdersServerModel server;
    std::int64_t page_size = 25;
    bool ascending = false;  ///< the user's direction: oldest first
};

/// @brief A server over 0 to 300 orders, or for a few seeds 2,000 to 100,000, that combines, as
/// `seed` draws them, the ways of answering servers have been seen to have.
[[nodiscard]] GeneratedServer generated_server(std::uint64_t seed);

/// Lists of more orders than this are walked a few pages from each end, not page by page.
inline constexpr std::int64_t kWalkedWhole = 1000;
/// The most pages a walk of a long list goes through from one end.
inline constexpr std::int32_t kMostPages = 40;

/// @brief The places from each end of `g`'s list that its walks may show: all of a list walked
/// whole, else those of the most pages a walk goes through and one more.
[[nodiscard]] std::int64_t walked_places(const GeneratedServer& g);

/// @brief Walks `g` forward with ">" to the last page, back with "<" to the first, and from the
/// far end with ">>" and then "<", and gives what did not hold ("" when everything did); a long
/// list only a few pages each way, to a few past the first page on which its cursor stops, each
/// walk judged over the places of its pages. Every server: no order twice in a walk, no
/// page taking more requests than its own cursor needs for its places, one look past them and
/// the budget of the far finish, and an order of the list that a walk did not show is told by
/// one of its pages. A list that changes as it is walked, a server whose places or counts
/// cannot be held page by page, or one a request of whose fails while it finishes a page, and
/// that breaks its list no other way: each order that stays in the list all a walk long and
/// came in an answer the walk received is shown, or its own page (the one whose label names
/// its place when it came) says orders are missing from it; of a changing list, each order that
/// came in no answer is shown or a page of its places says so; each press moves the box by one
/// and the labels of consecutive pages neither share nor skip places. A server that keeps its
/// own list: each order that a cursor can reach
/// from one end is on exactly one page of each walk, the one whose label names its place, in the
/// list's order; each page is the page its box names, with the label the page's places give; a
/// page short of its share says so; ">" is enabled exactly while pages are left.
[[nodiscard]] std::string walk_failures(const GeneratedServer& g, std::ostream* trace = nullptr);

}  // namespace dosario::test
