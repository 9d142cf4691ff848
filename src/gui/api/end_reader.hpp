#pragma once
// A page's reader from one end of the list: the near one from the walk's end, the far one from
// the list's other end for what the near one could not reach.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "gui/api/page_read.hpp"

namespace dosario::gui {

/// @brief The lines of a page's answers from one end of the list: which take places, counted
/// from that end, and where its cursor stands.
class PageRead::EndReader {
  public:
    using Place = PageRead::Place;

    /// `seen` and `page_seen`: the orders with places before the page and on it; a far reader
    /// keeps the orders it passes over to itself, as they belong to pages after this one.
    EndReader(bool ascending, const WalkPoint& from, std::int64_t skip_to, std::int64_t target_end,
              const SeenOrders& seen, const SeenOrders& shown_after, OrderNumbers& page_seen,
              bool far)
        : ascending_(ascending),
          far_(far),
          seen_(seen),
          shown_after_(shown_after),
          page_seen_(page_seen),
          cursor_{.after = from.after,
                  .after_key = from.after_key,
                  .unread_after = from.unread_after,
                  .read_after = from.read_after,
                  .unread_maybe = from.unread_maybe,
                  .disorder = from.disorder,
                  .ahead = from.ahead,
                  .ahead_key = from.ahead_key,
                  .ahead_unread = from.ahead_unread,
                  .recent = std::deque<WalkPoint::Placed>(from.recent.begin(), from.recent.end())},
          reached_(from.reached),
          skip_to_(skip_to),
          target_end_(target_end),
          longest_(from.longest_answer),
          longest_times_(from.longest_answers),
          lines_twice_(from.lines_twice) {}

    [[nodiscard]] WalkRequest request(std::int64_t limit) const {
        return WalkRequest{cursor_.after, ascending_, limit + lead_};
    }
    /// Without a cursor, the lines not read that the reader stands behind from the list's end:
    /// the next answer from there is asked for as many more lines, and holds them before the
    /// page's own.
    [[nodiscard]] bool can_ask_past_lines() const {
        return !cursor_.after && !cursor_.unread_after.empty();
    }
    void ask_past_lines() { lead_ = static_cast<std::int64_t>(cursor_.unread_after.size()); }
    void set_target_end(std::int64_t end) { target_end_ = end; }
    /// A far reader's places: past the first `skip_to`, up to `target_end`, and no farther than
    /// `room_end` where its answers show that the near reader's lines come later than the count
    /// says.
    void retarget(std::int64_t skip_to, std::int64_t target_end, std::int64_t room_end) {
        skip_to_ = skip_to;
        target_end_ = target_end;
        passing_.room_end = room_end;
        passing_.wanted = target_end - skip_to;
    }
    /// Read again on the way back, a page finished from the far end begins, from that end, with
    /// the order `key` at `instant` it ended with when shown and the `after` lines that followed
    /// it then, wherever the count puts them now.
    void begin_at(std::string key, UtcDateTime instant, std::size_t after) {
        far_join_ = FarJoin{std::move(key), instant, after};
    }
    /// A far reader's places end where the near reader's begin: past them its answers must hold
    /// as many lines not read as the near one took after its cursor, then the order of that
    /// cursor (or nothing more, without one).
    /// `read_between`: orders the near reader placed after its cursor, where an answer a
    /// little out of order left it before them; they may come before that cursor's order.
    void expect_junction(const std::vector<std::uint64_t>& unread, std::string number,
                         std::size_t read_between);
    /// No junction to check: what lies past its places is not known of the near reader.
    [[nodiscard]] bool junction_unknown() const { return !junction_.expected; }
    /// The junction is still to be seen: an answer more from where the reader stands shows it.
    [[nodiscard]] bool junction_pending() const { return junction_.check == Check::Pending; }
    /// Past its places the far reader found other orders than those the near one begins with.
    [[nodiscard]] bool junction_broken() const { return junction_.check == Check::Broken; }
    /// Past its places the far reader found the near one's lines: the two halves meet.
    [[nodiscard]] bool junction_held() const { return junction_.check == Check::Held; }
    /// Its places went on past those the count gave it, over lines that came before the near
    /// reader's: only the near reader's lines past them show that they are the page's.
    [[nodiscard]] bool extended() const { return passing_.extended; }
    /// The near reader's lines came past its places as far as its answers went, one at least.
    /// None of them carries bytes the near reader's lines do not: such a line is another, and
    /// may be one between the two readers' places.
    [[nodiscard]] bool junction_agrees() const {
        return junction_.check == Check::Pending && junction_.unread > 0 && !junction_.unsure;
    }

    void begin_answer(std::int64_t limit, std::int64_t total, bool probe);

    /// An order of the answer: whether it is shown now, held, or passed over.
    enum class Verdict { Shown, Held, Dropped };
    /// `key`: the order's order_key.
    Verdict order(const OrderDto& order, const std::string& key);
    void unread(std::uint64_t hash);

    /// Ends the answer, `failed` where it broke off: the held orders that took places of the
    /// page, in order; `rows` gets every order that took a place of the page, `places` every
    /// place.
    std::vector<OrderDto> end_answer(std::vector<OrderDto>& rows, bool failed);
    /// The orders given back as shown when they came that then took no place, since the last
    /// call: the page read's only copy of them.
    [[nodiscard]] std::vector<OrderDto> take_left() { return std::exchange(left_, {}); }

    [[nodiscard]] bool full() const { return reached_ >= target_end_ && !join_open(); }
    /// Read again on the way back, the page ends where the page after it began when shown,
    /// however many orders joined before it meanwhile: it reads until it takes `key`, the order
    /// at `instant` the cursor stood at, and the `after` lines that followed it then, or passes
    /// that instant. `beyond`: places past those lines that the page took from the list's other
    /// end when shown, the cursor not reaching them: they are the page's still, and so read.
    void end_at(std::string key, UtcDateTime instant, std::size_t after, std::int64_t beyond) {
        join_ = Join{std::move(key), instant, after, beyond, false};
    }
    /// The page's end is still to be read.
    [[nodiscard]] bool join_open() const { return join_ && !join_->reached && !passing_.met; }
    /// Read again on the way back, the page came to where the page after it began.
    [[nodiscard]] bool joined() const { return join_ && join_->reached && !passing_.met; }
    [[nodiscard]] std::int64_t reached() const { return reached_; }
    /// The places a far reader passed over on its way to the page.
    [[nodiscard]] std::int64_t skipped() const { return skip_to_; }
    /// An answer from a cursor opened with the cursor's own order.
    [[nodiscard]] bool cursor_again() const { return cursor_again_; }
    /// A far reader came upon the near one's places: the list is shorter than its count.
    [[nodiscard]] bool met() const { return passing_.met && !passing_.echoed; }
    /// The last answer took no order read while the page has places left, or this reader met
    /// the other's places.
    [[nodiscard]] bool stuck() const {
        return passing_.met || (!answer_.took_read && !answer_.moved_on && !full());
    }
    /// The last answer held no line at all: the list ends where the reader stands.
    [[nodiscard]] bool answer_empty() const { return answer_.line_count == 0; }
    /// The last answer held a line that was no repeat.
    [[nodiscard]] bool brought_new() const { return brought_new_; }
    /// Of the last answer's lines that were no repeat, one at least, none was an order read.
    [[nodiscard]] bool brought_only_unread() const { return brought_only_unread_; }
    /// The last answer's length as a server counts it: each order once, however often sent.
    [[nodiscard]] std::int64_t answer_length() const { return answer_.line_count - answer_.copies; }
    /// An answer's orders ran the other way than asked, as a whole.
    [[nodiscard]] bool wrong_way() const { return sort_check_.wrong_way; }
    /// An answer ran the other way, a pair of it or the whole: the request that tells whether
    /// the server sorts the other way, from its order that comes first the way asked, once.
    [[nodiscard]] std::optional<WalkRequest> sort_check_request() const;
    void begin_sort_check() {
        sort_check_.checking = true;
        sort_check_.came.clear();
        sort_check_.came_unread.clear();
    }
    [[nodiscard]] bool sort_checking() const { return sort_check_.checking; }
    void sort_check_order(const std::string& key);
    void sort_check_unread(std::uint64_t line);
    void end_sort_check(bool failed);
    /// The last answer held as many orders as were asked for, or as the longest answer before it
    /// (a server that caps its answers), each order once however often sent: more may follow.
    [[nodiscard]] bool answer_full() const;
    /// A look past the reader's places found lines of orders it does not have.
    [[nodiscard]] bool probe_found() const { return probe_found_; }
    /// An answer from a cursor opened with the walk's first order, or was full of orders the walk
    /// has and nothing else: the server does not go on from a cursor.
    [[nodiscard]] bool stale() const { return stale_; }
    void set_first_order(std::string key) { first_key_ = std::move(key); }
    /// The server's room as the walk knows it (OrdersWalk::capped_answer; 0: not known).
    void set_room(std::int64_t room) { room_ = room; }
    [[nodiscard]] const std::string& first_order() const { return first_key_; }
    /// Such a look found orders read: past a count, lines not read may be no orders', these are.
    [[nodiscard]] bool probe_found_read() const { return probe_found_read_; }
    [[nodiscard]] bool overflowed() const { return overflowed_; }
    /// Orders of an answer out of order shown as they came may have no place on the page.
    [[nodiscard]] bool moved_shown() const { return moved_shown_; }
    [[nodiscard]] std::size_t no_order_lines() const { return no_order_lines_; }
    /// A far reader's orders passed over on the way to the page: the instant of theirs nearest
    /// the page.
    [[nodiscard]] const std::optional<UtcDateTime>& passed_edge() const { return passing_.edge; }
    [[nodiscard]] const std::vector<Place>& places() const { return places_; }
    [[nodiscard]] std::int64_t unread_places() const;
    /// Where the reader stands, as a point of its walk.
    [[nodiscard]] WalkPoint point() const;
    /// The lines not read its cursor stands behind (those of `point()`, without building it).
    [[nodiscard]] const std::vector<std::uint64_t>& unread_after() const {
        return cursor_.unread_after;
    }

  private:
    std::int64_t lead_ = 0;  ///< lines asked for past the limit, to come before the page's
    struct Join {
        std::string key;
        UtcDateTime instant;
        std::size_t after = 0;    ///< lines that followed that order
        std::int64_t beyond = 0;  ///< places past them the page took from the other end
        bool reached = false;
    };
    std::optional<Join> join_;
    struct FarJoin {
        std::string key;
        UtcDateTime instant;
        std::size_t after = 0;
    };
    std::optional<FarJoin> far_join_;
    /// The far reader passed the order its page ended with when shown: the page begins there.
    void begin_at_join(std::vector<OrderDto>& rows, std::vector<OrderDto>& released);
    [[nodiscard]] bool beyond_join(const UtcDateTime& t) const {
        return ascending_ ? join_->instant < t : t < join_->instant;
    }
    enum class Check { None, Pending, Held, Broken };
    struct Junction {
        std::vector<std::uint64_t> unread;  ///< the hashes of the lines not read, in order
        std::string number;                 ///< empty: the list's end
        /// Two or more lines not read, no two the same bytes: a line of those bytes is one of them.
        bool telling = false;
        std::size_t read_between = 0;
    };
    /// A line of the answer as it came, for the junction's check.
    struct Event {
        enum class Kind {
            Line,   ///< a line that is no repeat: `line` in answer_.lines
            Own,    ///< a repeat of what this reader took, or a second copy
            Other,  ///< an order of the page's or the walk's other places
        };
        Kind kind;
        std::size_t line;
        std::string number;
    };
    void event(Event::Kind kind, std::size_t line, std::string number) {
        if (junction_.expected && junction_.check != Check::Held &&
            junction_.check != Check::Broken) {
            answer_.events.push_back(Event{kind, line, std::move(number)});
        }
    }
    // Reads the events from `from` on, past the reader's places: lines not read, then the first
    // order, which must be the near reader's cursor. An answer that ends before it without being
    // whole is the list's end.
    void check_junction(std::size_t from);
    /// The same where the near reader's lines not read tell nothing by their bytes: they are
    /// counted up to its cursor's order.
    void check_junction_by_cursor(std::size_t from);
    /// The answer's line at `line` is a line not read that copies the line just before it: the
    /// same line sent again (a server that sends every line twice).
    [[nodiscard]] bool sent_again(std::size_t line) const {
        return line > 0 && answer_.lines[line].copy && !answer_.lines[line].read &&
               !answer_.lines[line - 1].read &&
               answer_.lines[line - 1].hash == answer_.lines[line].hash;
    }
    /// This reader's last `lines` places, lines not read, were the near reader's: they go back.
    bool give_back(std::size_t lines);
    /// Where the lines from the event `from` on are this reader's own before the near reader's:
    /// its places go on over them. Whether they do.
    bool extend_to_junction(std::size_t from);

    struct Line {
        bool read = false;
        bool within = false;  ///< within what the answer was asked for and the total leaves
        bool shown = false;
        std::uint64_t hash = 0;
        std::optional<OrderDto> order;  ///< an order read within the room
        bool repeat = false;            ///< a line not read that came before a repeat
        bool after_page = false;        ///< an order of a page after this one, shown
        std::string key{};              ///< an order read: its order_key
        bool copy = false;              ///< a line not read that came before in the answer
        bool copy_over = false;         ///< such a copy past the answer's room: it takes no place
        UtcDateTime at{};               ///< an order read: its creation instant
    };
    /// `a` comes before `b` in the direction this reader reads.
    [[nodiscard]] bool before(const UtcDateTime& a, const UtcDateTime& b) const {
        return ascending_ ? a < b : b < a;
    }

    /// The answer's lines, once its orders past where the two ends met are the page's.
    std::vector<OrderDto> end_answer_lines(std::vector<OrderDto>& rows);
    /// Asked from the list's start, the answer's first line is not the one line not read the
    /// reader stands behind: its lines take their places from the list's start.
    void start_moved();
    /// A far reader's order past where the two ends met that no page of the walk has.
    void take_stray(const OrderDto& order, const std::string& key);
    // The steps of order, each the rule it applies.
    /// Whether the answer opens with the cursor's order or the walk's first, and how it runs.
    void note_how_answer_runs(const OrderDto& order, const std::string& key);
    /// An order the walk has, or one on the wrong side of the cursor: no line of the page.
    Verdict order_again(const OrderDto& order, const std::string& key);
    /// Orders before the cursor after lines not read at the answer's head: those lines too.
    void note_head_before_cursor(const OrderDto& order, const std::string& key);
    /// The answer opens with orders the reader placed last: the server counts them too.
    bool opens_with_placed(const std::string& key);
    /// The answer opens again with an order placed past its cursor, which stood back over it:
    /// a line the server counts too. Whether it is one.
    bool stood_back_over(const OrderDto& order, const std::string& key);
    /// An order new to the answer: a line that may take a place.
    Verdict new_order(const OrderDto& order, const std::string& key);
    /// How far out of its place an order came, the most of the walk.
    void note_displacement(const UtcDateTime& at);
    // The steps of unread, each the rule it applies.
    /// The line comes in the run of lines not read after the cursor asked from; whether it does.
    bool follows_request_run(std::uint64_t hash);
    /// The line not read just before sent again, by a server that sends every line twice:
    /// nothing of the answer. Whether it is so.
    bool sent_twice(std::uint64_t hash);
    /// A line not read that the reader has, after its cursor or where it may come again: a
    /// repeat. Whether it is one.
    bool unread_again(std::uint64_t hash, bool in_run);
    /// A far reader's line of the near reader's, sooner than the count says: the places end
    /// there, or the reader stops. Whether it stopped.
    bool meets_near_lines(std::uint64_t hash);
    // The steps of end_answer, each the rule it applies.
    /// Lines not read before the answer's last repeat are repeats too; gives how many.
    std::int64_t drop_repeats_at_head();
    /// Whether the answer runs the other way, surely or to be checked.
    void check_sort();
    /// An answer out of order: its orders read go by their instants.
    void put_in_order();
    /// Where the answer sent more orders read than its room: its first lines take places.
    [[nodiscard]] std::vector<bool> place_first_lines(bool& left_over) const;
    /// Otherwise each order read takes a place, and lines not read fill what the room leaves.
    [[nodiscard]] std::vector<bool> place_orders_read(std::int64_t dropped);
    /// A full answer from a cursor of orders the walk has and nothing else.
    void note_stale_cursor();
    /// A look past the reader's places: what it found, nothing placed.
    void end_look_past();
    /// The lines that take places, in order; gives the last that did.
    std::optional<std::size_t> take_places(const std::vector<bool>& placed,
                                           std::vector<OrderDto>& rows,
                                           std::vector<OrderDto>& released, bool& left_over);
    enum class Take { Yes, Skip, Stop };
    /// Whether a line placed takes the reader's next place: past the page's end when shown,
    /// or where the places run out, or an order of a page after it, it does not.
    Take may_take(const Line& line, bool& left_over);
    /// A line taking the next place: the cursor moves past it, and the page's end may show.
    void take_line(const Line& line);
    /// The line's order goes to the page's rows, or is passed over on the way to the page.
    void put_in_place(Line& line, std::vector<OrderDto>& rows, std::vector<OrderDto>& released);
    /// A far reader's line passed over on the way to the page, kept while the page has room for
    /// it: the near reader's lines may show that it is the page's.
    void pass(const Line& line);
    /// The instant nearest the page of the orders passed over, of those kept and those before.
    void refresh_passed_edge();
    /// The near reader's lines came sooner than the count said: the lines passed over just
    /// before them take the page's places the count gave it.
    void reclaim(std::vector<OrderDto>& rows, std::vector<OrderDto>& released);
    /// Where the cursor stands once the answer's lines took their places: past the last order
    /// placed, unless the answer, a little out of order, left an order before it without a place.
    void settle_cursor(const std::vector<bool>& took, const std::vector<std::size_t>& took_read);
    /// The instant of the order read that the answer left without a place and that comes first.
    [[nodiscard]] std::optional<UtcDateTime> first_left_unplaced(
        const std::vector<bool>& took) const;
    /// The orders placed that the cursor may stand at, by their instants: none past an order
    /// the answer left without a place.
    [[nodiscard]] std::vector<std::size_t> cursor_orders(
        const std::vector<bool>& took, const std::vector<std::size_t>& took_read) const;
    /// Of them, the one the cursor stands at: as many back as orders came out of their places.
    std::optional<std::size_t> pick_cursor(const std::vector<std::size_t>& allowed,
                                           const std::vector<bool>& took);
    /// Where the answer placed no more orders than came out of their places, the cursor stands
    /// as many back among them and those it stood back over that the answer opened with again,
    /// where that moves it; whether it did.
    bool stand_back_over_repeats(const std::vector<std::size_t>& allowed,
                                 const std::vector<bool>& took);
    /// Where the cursor would stand had it not stood back: at the order placed at `farthest`,
    /// the lines not read placed past it after it.
    void note_ahead(std::size_t farthest, const std::vector<bool>& took);
    /// The lines not read placed just before that order that may come again after it.
    void note_unread_maybe(std::optional<std::size_t> pick, const std::vector<bool>& took);
    /// The lines not read the answer's cursor stood behind that did not come, where the answer
    /// ended with the new order at `pick` the cursor moved to: they follow it still.
    void keep_lines_still_to_come(std::size_t pick);
    /// No order placed may be the cursor: it stays where the answer was asked from.
    void stay_at_request(const std::vector<bool>& took);
    /// The cursor stands at the order placed at `pick`, the lines placed past it after it.
    void stand_at(std::size_t pick, const std::vector<bool>& took);
    /// A far reader that filled its places looks past them for the near reader's lines.
    void begin_junction_check(std::optional<std::size_t> last_placed);
    /// The answer's lines given back as shown that took no place go to `left_`.
    void hand_back_shown();
    std::vector<OrderDto> left_;

    // An order this reader took or passed over itself.
    [[nodiscard]] bool own(std::string_view number) const {
        return own_.find(number) != own_.end() ||
               passing_.numbers.find(number) != passing_.numbers.end();
    }

    // An order with a place on the page or before it, one passed over on the way, or one on the
    // wrong side of the cursor the answer was asked from.
    [[nodiscard]] bool repeat(const OrderDto& order, std::string_view number) const;

    /// The lines not read after the cursor asked from that came after an order read
    /// (`answer_.run_at`): an order read before them became the cursor, and they follow it.
    void follow_cursor(std::size_t at, const std::vector<std::size_t>& took_read);

    bool ascending_;
    bool far_;
    const SeenOrders& seen_;
    SeenOrders shown_after_;  ///< a near reader's: the orders of the pages after the page
    OrderNumbers& page_seen_;

    /// Where the cursor stands: the next answer is asked from there.
    struct Cursor {
        std::optional<UtcDateTime> after;
        std::string after_key;
        std::vector<std::uint64_t> unread_after;
        std::size_t read_after = 0;               ///< orders read that took places after it
        std::vector<std::uint64_t> unread_maybe;  ///< lines not read that may come again
        std::size_t disorder = 0;  ///< the most places an order came out of its place, in the walk
        std::optional<UtcDateTime> ahead;  ///< where it would stand had it not stood back
        std::string ahead_key;
        std::vector<std::uint64_t> ahead_unread;
        std::deque<WalkPoint::Placed>
            recent;  ///< the orders read placed last, up to an answer's size
    };
    Cursor cursor_;

    /// The reader's places: those reached, those passed over on the way, where they end.
    std::int64_t reached_;
    std::int64_t skip_to_;
    std::int64_t target_end_;
    std::vector<Place> places_;
    OrderNumbers own_;  ///< the orders it placed on the page

    /// The answer under way: all of it starts afresh with each answer.
    struct Answer {
        std::int64_t limit = 0;
        std::int64_t total_left = 0;  ///< places the count leaves past those reached
        bool probe = false;           ///< a look past the reader's places
        bool failed = false;          ///< it broke off: what followed its last line is unknown
        std::optional<UtcDateTime> request_after{};
        std::string request_key{};  ///< the order of the cursor the answer was asked from
        std::vector<std::uint64_t> request_unread{};  ///< the lines not read after that cursor
        std::size_t request_read_after = 0;           ///< the orders read after it
        std::size_t stood_over = 0;  ///< of them, those the answer opened with again
        /// Those orders, each with its instant, as they came.
        std::vector<std::pair<UtcDateTime, std::string>> stood_orders{};
        /// Its orders read past the instant of the order the page ended with when shown.
        std::size_t past_join = 0;
        /// How many of those came first in the answer, in their order, orders read among them.
        std::size_t unread_run = 0;
        bool unread_run_open = false;
        /// Which of the lines not read after the cursor have come again in the run.
        std::vector<bool> run_came{};
        /// Those of them that came after an order read: the line of the answer they came
        /// before, and how many.
        std::size_t run_at = 0;
        std::size_t run_lines = 0;
        bool run_telling = false;   ///< the lines the answer was asked behind tell which they are
        std::vector<Line> lines{};  ///< its lines that are no repeats
        OrderNumbers numbers{};
        std::unordered_set<std::uint64_t> unread{};  ///< the lines not read of the answer
        OrderNumbers repeated{};                     ///< the orders of its repeats
        /// The lines not read that the answer may open with again, by hash, with how many times.
        std::unordered_map<std::uint64_t, std::size_t> repeatable{};
        /// Those that may come again anywhere in it, after an answer out of order.
        std::unordered_map<std::uint64_t, std::size_t> maybe_again{};
        std::int64_t read_repeats = 0;  ///< lines of orders the walk has
        std::int64_t repeats = 0;
        std::size_t repeat_mark = 0;  ///< its lines that came before its last repeat
        SortCheck sort{};             ///< how it runs, by the orders the walk has not
        SortCheck sort_all{};         ///< and by all of them
        std::vector<UtcDateTime>
            read_instants{};             ///< the instants of its orders read, as they came
        std::size_t against_cursor = 0;  ///< its orders on the wrong side of its cursor
        bool head = true;                ///< no line that is no repeat has come in it
        bool unread_seen = false;        ///< a line not read, no repeat, came in it
        bool past_cursor = false;        ///< a line not read after the cursor came again in it
        /// The lines not read at its head taken for those after the cursor, while head holds,
        /// and the orders before the cursor that came after them.
        std::vector<std::uint64_t> head_unread{};
        std::size_t head_unread_before = 0;
        /// Of the orders placed last, the latest it opened with again.
        std::optional<std::size_t> opened_at{};
        std::int64_t read = 0;  ///< orders read in it that are no repeats
        bool over = false;      ///< more of them than its room
        bool took_read = false;
        bool moved_on = false;  ///< it brought nothing new and the cursor went ahead
        std::int64_t line_count = 0;
        std::int64_t copies = 0;  ///< its lines of an order it sent before
        /// The line just before, where it was a line not read that took a place or was a repeat.
        std::optional<std::uint64_t> last_unread{};
        std::int64_t longest_before = 0;        ///< the longest answer before it
        std::int64_t longest_times_before = 0;  ///< how many answers before it held as many
        /// The index in lines where the near reader's lines begin, sooner than the count says.
        std::optional<std::size_t> junction_at{};
        std::vector<Event> events{};  ///< its lines as they came, for the junction's check
    };
    Answer answer_;

    /// A far reader's passing over the places of pages after its page, on the way to it.
    struct Passing {
        OrderNumbers numbers;  ///< the orders passed over
        /// Of them, the instant that comes last in the reader's direction: nearest the page.
        std::optional<UtcDateTime> edge;
        /// The last of them, as many as the page has room for, and the edge of those before.
        std::deque<Line> lines;
        std::optional<UtcDateTime> far_edge;
        std::int64_t wanted = 0;       ///< the places the count gives it
        std::int64_t room_end = 0;     ///< its places go no farther
        bool extended = false;         ///< they went past those the count gave it
        bool met = false;              ///< it came upon the near reader's places, or stopped
        bool echoed = false;           ///< stopped where an answer brought the near reader's lines
        std::vector<OrderDto> strays;  ///< orders past that point in the answer under way
    };
    Passing passing_;

    /// Where a far reader's places meet the near reader's: what it must find past them.
    struct JunctionWatch {
        std::optional<Junction> expected;
        Check check = Check::None;  ///< what the answers past its places showed of it
        std::size_t unread = 0;     ///< the near reader's lines not read found there, in order
        bool unsure = false;        ///< of those, one may be another line (junction_agrees)
        std::size_t skipped = 0;    ///< orders of the page between it, passed over
        bool reclaim_due = false;   ///< places given back: the lines passed over take them
    };
    JunctionWatch junction_;

    /// Whether the server sorts the other way, by an answer that ran so, checked once.
    struct SortDoubt {
        bool wrong_way = false;
        std::optional<SortCheck> doubt;                  ///< the answer that ran the other way
        SortCheck doubt_all;                             ///< and all its orders, repeats too
        std::unordered_set<std::uint64_t> doubt_unread;  ///< and its lines not read
        bool surely = false;                             ///< it ran wholly the other way
        /// Its orders on the wrong side of its cursor: a server that opens its answers with
        /// the orders before the cursor may open the check's answer with as many.
        std::int64_t before_cursor = 0;
        bool checking = false;
        /// The lines the check's answer brought, in order.
        std::vector<std::string> came;
        std::vector<std::uint64_t> came_unread;
        /// The order the last check that came whole was asked from: a doubt from the same order
        /// goes by what that answer brought, without asking again.
        std::optional<UtcDateTime> answered_from;
        std::string answered_key;
    };
    /// Whether the check's answer goes on with the doubted answer's orders: the server sorts
    /// the way asked. Ends the doubt either way.
    void settle_sort_check();
    SortDoubt sort_check_;

    /// What the answers showed of the server.
    std::size_t no_order_lines_ = 0;
    bool probe_found_ = false;
    bool probe_found_read_ = false;
    bool stale_ = false;
    std::string first_key_;  ///< the walk's first order, once it has one
    bool overflowed_ = false;
    bool moved_shown_ = false;
    bool brought_new_ = false;
    bool brought_only_unread_ = false;
    bool cursor_again_ = false;       ///< an answer opened with the cursor's own order
    std::int64_t longest_ = 0;        ///< the most orders an answer held, each once
    std::int64_t longest_times_ = 0;  ///< how many answers held as many
    std::int64_t room_ = 0;           ///< the server's room, where the walk knows it
    /// The server sends every line twice, as the walk's last answer of two orders or more did.
    bool lines_twice_ = false;
};

}  // namespace dosario::gui
