#pragma once
// Which line of an orders answer takes a place on a page of the list: the rule that keeps the
// pages, their labels and the server's list in step whatever the server sends.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gui/wire/date_time.hpp"

namespace dosario::gui {

/// @brief A point of a walk through the list, where a page starts: the places the walk has
/// passed, the cursor (the creation instant of the last order read, none at the list's start),
/// and what the server may send again after that cursor. `skip` places more are passed over
/// before the page's own, for a page named by its number from one end of the list.
struct WalkPoint {
    std::optional<UtcDateTime> after;
    std::int64_t places = 0;
    std::int64_t skip = 0;
    /// Numbers of the orders read of the cursor's instant: a server whose cursor takes its own
    /// instant in sends them again.
    std::vector<std::string> at_cursor;
    /// The lines not read that took places since the first order of the cursor's instant (since
    /// the list's start without a cursor), in order: the cursor cannot pass them, so the next
    /// answer opens with them again.
    std::vector<std::uint64_t> unread_after;
    [[nodiscard]] bool at_list_start() const { return !after && places == 0 && skip == 0; }
};

/// @brief One page of the list as the answers to its requests arrive, in stream order.
///
/// Each line that is an order's takes the next place, unless it is a repeat: an order read of
/// the cursor's instant that the walk has read, or, at the head of an answer (before its first
/// order not read before), a line not read that the walk counted after the cursor, as many times
/// as it was counted. An answer holds no more orders than its `limit` asked for and than the
/// total leaves after the places passed: lines not read past that room are lines that were no
/// order's, the first of them first. The page's places are those past its start's `skip`, as
/// many as it holds; an order read is shown as soon as its place is sure (no line not read
/// before it in its answer), else held until its answer ends.
class OrderPlaces {
  public:
    /// What becomes of an order read.
    enum class Verdict {
        Shown,    ///< it takes a place of the page now
        Held,     ///< it may take one: end_answer() tells
        Dropped,  ///< a repeat, or a place before or after the page's
    };

    OrderPlaces(WalkPoint start, std::int64_t holds);

    /// The list's total (none when not known, or 0 and less), and the places the page holds.
    void set_total(std::int64_t total, std::int64_t holds);

    /// A new answer of the page, asked for with `limit`.
    void begin_answer(std::int64_t limit);
    [[nodiscard]] Verdict order(std::string_view number, const UtcDateTime& created_at);
    /// A line that was an order's but could not be read, known by the hash of its line.
    void unread(std::uint64_t line);
    /// Ends the answer under way: the orders held in it (counted from 0 in the order they came)
    /// that took places, in order.
    [[nodiscard]] std::vector<std::size_t> end_answer();

    /// Places of the page taken so far, by orders read and not read.
    [[nodiscard]] std::int64_t places() const {
        return taken_ > skip_end() ? taken_ - skip_end() : 0;
    }
    [[nodiscard]] std::int64_t unread_places() const { return unread_places_; }
    /// Lines that looked like orders but lay past an answer's room.
    [[nodiscard]] std::size_t no_order_lines() const { return no_order_lines_; }
    [[nodiscard]] bool full() const { return taken_ >= skip_end() + holds_; }
    /// A line took no place because the page was full: a page follows.
    [[nodiscard]] bool overflowed() const { return overflowed_; }
    /// The last answer moved the cursor: another request from it may bring more.
    [[nodiscard]] bool answer_moved_on() const { return moved_on_; }
    /// The last answer brought nothing but repeats of lines not read: the cursor stands before
    /// orders it cannot reach.
    [[nodiscard]] bool answer_stuck() const { return stuck_; }
    /// The places passed from the walk's start to the page's end so far.
    [[nodiscard]] std::int64_t walked() const { return start_.places + taken_; }
    /// Where the page's start leaves the walk: its places before the page's first.
    [[nodiscard]] std::int64_t places_before_page() const { return start_.places + start_.skip; }
    [[nodiscard]] const WalkPoint& start() const { return start_; }
    /// Where the page after this one starts.
    [[nodiscard]] WalkPoint next_start() const;

  private:
    struct Line {
        bool read = false;
        std::string number;
        std::optional<UtcDateTime> created_at;
        std::uint64_t hash = 0;
        std::optional<std::size_t> held;  ///< its number among the held
        bool shown = false;
    };
    [[nodiscard]] std::int64_t skip_end() const { return start_.skip; }

    WalkPoint start_;
    std::int64_t holds_;
    std::int64_t total_ = 0;
    std::int64_t taken_ = 0;  ///< places taken from the start, those skipped included
    std::int64_t unread_places_ = 0;
    std::size_t no_order_lines_ = 0;
    bool overflowed_ = false;
    // The cursor as the page has moved it.
    std::optional<UtcDateTime> after_;
    std::vector<std::string> at_cursor_;
    std::vector<std::uint64_t> unread_after_;
    // The answer under way.
    std::int64_t limit_ = 0;
    std::vector<Line> lines_;  ///< its lines that are no repeats
    /// The lines not read that the answer may open with again, by hash, with how many times.
    std::unordered_map<std::uint64_t, std::size_t> repeatable_;
    std::int64_t repeats_ = 0;
    std::int64_t unread_repeats_ = 0;
    std::size_t held_ = 0;
    bool unread_seen_ = false;  ///< a line not read, no repeat, came in this answer
    bool head_ = true;          ///< no order read that is no repeat has come in this answer
    bool moved_on_ = false;
    bool stuck_ = false;
};

}  // namespace dosario::gui
