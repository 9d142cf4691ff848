#include "gui/api/orders_walk.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace dosario::gui {
namespace {

/// Requests one page may take: a server may keep sending new orders that are no use.
constexpr std::size_t kMaxRequestsPerPage = 1000;
/// Requests that finishing a page from the list's other end may take, the search for where to
/// begin included: past them the page is told short.
constexpr std::size_t kFarFinishRequests = 64;
/// Answers a read from the list's other end may pass over on its way to the page before a search
/// for a cursor near the page is cheaper.
constexpr std::int64_t kFarReadAnswers = 4;

std::int64_t at_least_one(std::int64_t n) {
    return std::max<std::int64_t>(n, 1);
}

/// Requests that reading `places` from the list's other end takes with answers of `answer`
/// lines, each but the first opening with the order the one before ended with where the
/// server's cursor holds its own instant (`again`), and one more that shows where it meets the
/// page.
std::size_t far_read_requests(std::int64_t places, std::int64_t answer, bool again) {
    const std::int64_t brought = again && answer > 1 ? answer - 1 : answer;
    return static_cast<std::size_t>(places / brought + 2);
}

}  // namespace

std::int32_t orders_list_total(std::int64_t total) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(total, 0, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t orders_page_count(std::uint64_t total, std::int64_t page_size) {
    if (total == 0) return 1;
    const double size = static_cast<double>(at_least_one(page_size));
    const double pages = std::ceil(static_cast<double>(total) / size);
    if (pages >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(pages);
}

std::string order_key(const OrderDto& order) {
    // The number first, then the instant in a fixed width: no two orders share a key. Written
    // into a key of its final size, with one allocation.
    const std::size_t n = order.order_number.size();
    std::string key(n + 12, '\0');
    std::copy(order.order_number.begin(), order.order_number.end(), key.begin());
    const auto seconds = static_cast<std::uint64_t>(order.created_at.seconds);
    for (int i = 0; i < 8; ++i) key[n + i] = static_cast<char>((seconds >> (56 - 8 * i)) & 0xff);
    const auto nanos = static_cast<std::uint32_t>(order.created_at.nanos);
    for (int i = 0; i < 4; ++i) key[n + 8 + i] = static_cast<char>((nanos >> (24 - 8 * i)) & 0xff);
    return key;
}

bool SeenOrders::contains(std::string_view number) const {
    for (const Node* n = last_.get(); n != nullptr; n = n->before.get()) {
        if (n->numbers.find(number) != n->numbers.end()) return true;
    }
    return false;
}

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
    return std::clamp<std::int64_t>(total - static_cast<std::int64_t>(pages - 1) * size, 1, size);
}

void OrdersWalk::begin_again(bool far_end) {
    history = {WalkPoint{}};
    last_total.reset();
    places_seen = 0;
    stepped = false;
    changed = false;
    last_page.reset();
    first_order.clear();
    shown_after = {};
    joins.reset();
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
    joins.reset();
    page = std::max(page + pages, 1);
}

void OrdersWalk::step_back(const WalkStep& shown, int pages) {
    joins.reset();
    if (history.size() > 1) {
        joins = std::move(history.back());
        history.pop_back();
        shown_after = shown_after.with(shown.shown);
    }
    page = std::max(page + pages, 1);
}

void OrdersWalk::next(const WalkStep& shown) {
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
        go_on(shown, -1);
    } else {
        step_back(shown, -1);
    }
}

/// @brief The lines of a page's answers from one end of the list: which take places, counted
/// from that end, and where its cursor stands.
class PageRead::Reader {
  public:
    using Place = PageRead::Place;

    /// `seen` and `page_seen`: the orders with places before the page and on it; a far reader
    /// keeps the orders it passes over to itself, as they belong to pages after this one.
    Reader(bool ascending, const WalkPoint& from, std::int64_t skip_to, std::int64_t target_end,
           const SeenOrders& seen, const SeenOrders& shown_after, OrderNumbers& page_seen, bool far)
        : ascending_(ascending),
          after_(from.after),
          after_key_(from.after_key),
          unread_after_(from.unread_after),
          reached_(from.reached),
          skip_to_(skip_to),
          target_end_(target_end),
          seen_(seen),
          shown_after_(shown_after),
          page_seen_(page_seen),
          far_(far),
          longest_(from.longest_answer) {}

    [[nodiscard]] WalkRequest request(std::int64_t limit) const {
        return WalkRequest{after_, ascending_, limit};
    }
    void set_target_end(std::int64_t end) { target_end_ = end; }
    /// A far reader's places end where the near reader's begin: past them its answers must hold
    /// as many lines not read as the near one took after its cursor, then the order of that
    /// cursor (or nothing more, without one).
    void expect_junction(const std::vector<std::uint64_t>& unread, std::string number) {
        // The near reader's lines after its cursor come in this reader's answers the other way.
        junction_ = Junction{{unread.rbegin(), unread.rend()}, std::move(number), false};
        const std::unordered_set<std::uint64_t> lines(unread.begin(), unread.end());
        junction_->telling = lines.size() >= 2 && lines.size() == unread.size();
    }
    /// The junction is still to be seen: an answer more from where the reader stands shows it.
    [[nodiscard]] bool junction_pending() const { return junction_check_ == Check::Pending; }
    /// Past its places the far reader found other orders than those the near one begins with.
    [[nodiscard]] bool junction_broken() const { return junction_check_ == Check::Broken; }

    void begin_answer(std::int64_t limit, std::int64_t total, bool probe) {
        limit_ = std::max<std::int64_t>(limit, 0);
        total_left_ = total > 0 ? total - reached_ : std::numeric_limits<std::int64_t>::max();
        probe_ = probe;
        lines_.clear();
        answer_numbers_.clear();
        answer_unread_.clear();
        read_repeats_ = 0;
        repeated_.clear();
        repeatable_.clear();
        for (const std::uint64_t line : unread_after_) ++repeatable_[line];
        request_after_ = after_;
        request_key_ = after_key_;
        last_instant_.reset();
        repeats_ = 0;
        head_ = true;
        unread_seen_ = false;
        read_ = 0;
        over_ = false;
        took_read_ = false;
        longest_before_ = longest_;
        answer_lines_ = 0;
        answer_copies_ = 0;
        repeat_mark_ = 0;
        events_.clear();
    }

    /// An order of the answer: whether it is shown now, held, or passed over.
    enum class Verdict { Shown, Held, Dropped };
    Verdict order(const OrderDto& order) {
        ++answer_lines_;
        if (met_) return Verdict::Dropped;
        std::string key = order_key(order);
        if (answer_lines_ == 1 && request_after_ && key == request_key_) cursor_again_ = true;
        // Orders newer than the one before them in an answer that runs from the newest, or older
        // in one that runs from the oldest, repeats too: the server sorts otherwise than it is
        // asked.
        if (last_instant_ &&
            (ascending_ ? order.created_at < *last_instant_ : *last_instant_ < order.created_at)) {
            wrong_way_ = true;
        }
        last_instant_ = order.created_at;
        // Asked from a cursor, an answer that opens with the order the walk began with, at
        // another instant than the cursor's: the server starts from the list's end again.
        if (answer_lines_ == 1 && request_after_ && !first_key_.empty() && key == first_key_ &&
            order.created_at != *request_after_) {
            stale_ = true;
        }
        if (repeat(order, key)) {
            if (far_ && !own(key)) {
                if (reached_ + static_cast<std::int64_t>(lines_.size()) < target_end_) {
                    // An order of the page, or of a page before it, where the list should still
                    // hold the page's places: the two ends have met, and the list is shorter
                    // than its total says.
                    met_ = true;
                    return Verdict::Dropped;
                }
                event(Event::Kind::Other, 0, key);
            } else {
                event(Event::Kind::Own, 0, {});
                repeat_mark_ = lines_.size();
            }
            ++read_repeats_;
            // What the server counts against the limit: each order once, however often sent.
            if (repeated_.insert(key).second) {
                ++repeats_;
            } else {
                ++answer_copies_;
            }
            return Verdict::Dropped;
        }
        // The same order twice in one answer: the second is passed over and counts for nothing.
        if (!answer_numbers_.insert(key).second) {
            ++answer_copies_;
            event(Event::Kind::Own, 0, {});
            return Verdict::Dropped;
        }
        event(Event::Kind::Line, lines_.size(), key);
        head_ = false;
        const auto index = static_cast<std::int64_t>(lines_.size()) + 1;
        // Within what the answer was asked for past the repeats before it. The total does not
        // bound it: a list that changes, or a server that counts wrong, has orders past it.
        const bool within = index + repeats_ <= limit_;
        ++read_;
        // More orders read than the room: the answer sent more than it was asked for, and its
        // room is its first lines.
        if (read_ > limit_ - repeats_) over_ = true;
        if (!within && over_) {
            lines_.push_back(Line{true, false, false, 0, std::nullopt});
            return Verdict::Dropped;
        }
        Line line{true, within, false, 0, order};
        // An order of a page after this one that the walk showed counts as the line it is, but
        // takes no place of this page.
        line.after_page = shown_after_.contains(key);
        line.key = std::move(key);
        Verdict verdict = Verdict::Held;
        const std::int64_t place = reached_ + index;
        if (!unread_seen_ && within && !line.after_page) {
            // Its place is sure: nothing before it in the answer can be taken out, and it is
            // within the room whichever way the answer ends.
            if (place <= skip_to_ || place > target_end_) {
                verdict = Verdict::Dropped;
            } else {
                line.shown = true;
                verdict = Verdict::Shown;
            }
        }
        lines_.push_back(std::move(line));
        return verdict;
    }

    void unread(std::uint64_t hash) {
        ++answer_lines_;
        if (met_) return;
        // The same line again in one answer: a copy, where the answer holds more than its room.
        const bool copy = !answer_unread_.insert(hash).second;
        if (head_) {
            const auto it = repeatable_.find(hash);
            if (it != repeatable_.end() && it->second > 0) {
                --it->second;
                ++repeats_;
                event(Event::Kind::Own, 0, {});
                return;
            }
        }
        if (far_ && junction_ && junction_->telling &&
            reached_ + static_cast<std::int64_t>(lines_.size()) < target_end_ &&
            std::find(junction_->unread.begin(), junction_->unread.end(), hash) !=
                junction_->unread.end()) {
            // A line the near reader took after its cursor, where the list should still hold the
            // page's places: the server sent the near end's lines again, or the two ends have
            // met. The reader cannot tell its places from the near one's and stops, and the
            // places it did not take are missing.
            met_ = echoed_ = true;
            return;
        }
        event(Event::Kind::Line, lines_.size(), {});
        const auto index = static_cast<std::int64_t>(lines_.size()) + 1;
        unread_seen_ = true;
        // A line not read past what the total leaves is taken for no order's: only orders read
        // are known to be orders whatever the count says.
        lines_.push_back(Line{false, index + repeats_ <= limit_ && index <= total_left_, false,
                              hash, std::nullopt});
        lines_.back().copy = copy;
    }

    /// Ends the answer: the held orders that took places of the page, in order; `rows` gets
    /// every order that took a place of the page, `places` every place.
    std::vector<OrderDto> end_answer(std::vector<OrderDto>& rows) {
        std::vector<OrderDto> released;
        // Repeats come first in an answer: a line not read that comes before an order the reader
        // has is one the reader has too (a server that sends the same lines again).
        std::int64_t dropped = 0;
        for (std::size_t i = 0; i < repeat_mark_; ++i) {
            if (lines_[i].read) continue;
            lines_[i].repeat = true;
            ++dropped;
        }
        repeats_ += dropped;
        if (read_ > limit_ - repeats_) over_ = true;
        const auto n = static_cast<std::int64_t>(lines_.size()) - dropped;
        std::vector<bool> placed(lines_.size(), false);
        bool left_over = false;
        if (over_) {
            // The room is the answer's first lines; orders read past it come again from the
            // cursor.
            for (std::size_t i = 0; i < lines_.size(); ++i) {
                if (lines_[i].repeat) continue;
                placed[i] = lines_[i].within;
                if (lines_[i].read && !lines_[i].within) left_over = true;
            }
        } else {
            // Each order read takes a place; lines not read fill what the room leaves, and the
            // first of the rest were no orders.
            // The count bounds the room only while the orders read stay within it.
            const std::int64_t counted_room =
                read_ > total_left_ ? limit_ - repeats_ : std::min(limit_ - repeats_, total_left_);
            const std::int64_t room = std::max(read_, counted_room);
            std::int64_t excess = n - room;
            // Past the room, lines sent again in the answer are copies, passed over first; the
            // first of the rest were no orders.
            std::vector<bool> copy_over(lines_.size(), false);
            for (std::size_t i = 0; i < lines_.size() && excess > 0; ++i) {
                if (lines_[i].repeat || lines_[i].read || !lines_[i].copy) continue;
                copy_over[i] = true;
                --excess;
            }
            for (std::size_t i = 0; i < lines_.size(); ++i) {
                if (lines_[i].repeat || copy_over[i]) continue;
                if (!lines_[i].read && excess > 0) {
                    --excess;
                    if (!probe_) ++no_order_lines_;
                    continue;
                }
                placed[i] = true;
            }
        }
        // A full answer from a cursor of orders the walk has and nothing else: the server does
        // not go on from the cursor.
        if (request_after_ && limit_ > 0 && answer_length() >= limit_ && read_repeats_ > 0 &&
            std::all_of(lines_.begin(), lines_.end(), [](const Line& l) { return l.repeat; })) {
            stale_ = true;
        }
        if (probe_) {
            if (junction_check_ == Check::Pending) {
                // An answer from where the reader stands: its own lines after its cursor, then
                // the junction again from its start.
                junction_unread_ = 0;
                check_junction(0);
            }
            probe_found_read_ =
                probe_found_read_ || std::any_of(lines_.begin(), lines_.end(),
                                                 [](const Line& l) { return !l.repeat && l.read; });
            probe_found_ = probe_found_ || std::any_of(lines_.begin(), lines_.end(),
                                                       [](const Line& l) { return !l.repeat; });
            lines_.clear();
            return released;
        }
        std::optional<std::size_t> last_placed;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (!placed[i]) continue;
            Line& line = lines_[i];
            if (join_open() && line.read && beyond_join(line.order->created_at)) {
                // Past where the page after it began: the order the page ended with is gone.
                join_->reached = true;
                target_end_ = reached_;
            }
            if (reached_ >= target_end_ && !join_open()) {
                left_over = true;
                break;
            }
            if (line.after_page && reached_ + 1 > skip_to_) {
                // Where the page's places lie, an order of a page after it: the server now
                // answers otherwise than when that page was shown.
                met_ = true;
                break;
            }
            ++reached_;
            last_placed = i;
            if (join_open() && line.read && line.key == join_->key) {
                // The order the page ended with when shown: the page ends there, with the lines
                // not read that followed it then.
                join_->reached = true;
                target_end_ = reached_ + static_cast<std::int64_t>(join_->unread_after);
            }
            if (line.read && reached_ == 1 && !far_) first_key_ = line.key;
            if (line.read) {
                took_read_ = true;
                after_ = line.order->created_at;
                after_key_ = line.key;
                unread_after_.clear();
            } else {
                unread_after_.push_back(line.hash);
            }
            if (reached_ <= skip_to_) {
                // Passed over on the way to the page.
                if (line.read) (far_ ? passed_ : page_seen_).insert(line.key);
                continue;
            }
            if (!line.read) {
                places_.push_back(Place{false, line.hash, std::nullopt, {}});
                continue;
            }
            places_.push_back(Place{true, 0, line.order->created_at, line.key});
            page_seen_.insert(line.key);
            own_.insert(line.key);
            // The line is done with: its order moves to where it is needed last.
            if (line.shown) {
                rows.push_back(std::move(*line.order));
            } else {
                rows.push_back(*line.order);
                released.push_back(std::move(*line.order));
            }
        }
        if (reached_ >= target_end_ && left_over) overflowed_ = true;
        longest_ = std::max(longest_, answer_length());
        if (junction_ && full() && last_placed && junction_check_ == Check::None) {
            junction_check_ = Check::Pending;
            const auto at = std::find_if(events_.begin(), events_.end(), [&](const Event& e) {
                return e.kind == Event::Kind::Line && e.line == *last_placed;
            });
            check_junction(at == events_.end()
                               ? events_.size()
                               : static_cast<std::size_t>(at - events_.begin()) + 1);
        }
        lines_.clear();
        return released;
    }

    [[nodiscard]] bool full() const { return reached_ >= target_end_ && !join_open(); }
    /// Read again on the way back, the page ends where the page after it began when shown,
    /// however many orders joined before it meanwhile: it reads until it takes `key`, the order
    /// at `instant` it ended with, or passes that instant.
    void end_at(std::string key, UtcDateTime instant, std::size_t unread_after) {
        join_ = Join{std::move(key), instant, unread_after, false};
    }
    /// The page's end is still to be read.
    [[nodiscard]] bool join_open() const { return join_ && !join_->reached && !met_; }
    [[nodiscard]] std::int64_t reached() const { return reached_; }
    /// An answer from a cursor opened with the cursor's own order.
    [[nodiscard]] bool cursor_again() const { return cursor_again_; }
    /// A far reader came upon the near one's places: the list is shorter than its count.
    [[nodiscard]] bool met() const { return met_ && !echoed_; }
    /// The last answer took no order read while the page has places left, or this reader met
    /// the other's places.
    [[nodiscard]] bool stuck() const { return met_ || (!took_read_ && !full()); }
    /// The last answer held no line at all: the list ends where the reader stands.
    [[nodiscard]] bool answer_empty() const { return answer_lines_ == 0; }
    /// An answer's orders ran the other way than asked.
    [[nodiscard]] bool wrong_way() const { return wrong_way_; }
    /// The last answer held as many orders as were asked for, or as the longest answer before it
    /// (a server that caps its answers), each order once however often sent: more may follow.
    [[nodiscard]] bool answer_full() const {
        if (limit_ <= 0) return false;
        const std::int64_t longest =
            longest_before_ > 0 ? std::min(longest_before_, limit_) : limit_;
        return answer_length() >= longest;
    }
    /// A look past the reader's places found lines of orders it does not have.
    [[nodiscard]] bool probe_found() const { return probe_found_; }
    /// An answer from a cursor opened with the walk's first order, or was full of orders the walk
    /// has and nothing else: the server does not go on from a cursor.
    [[nodiscard]] bool stale() const { return stale_; }
    void set_first_order(std::string key) { first_key_ = std::move(key); }
    [[nodiscard]] const std::string& first_order() const { return first_key_; }
    /// Such a look found orders read: past a count, lines not read may be no orders', these are.
    [[nodiscard]] bool probe_found_read() const { return probe_found_read_; }
    [[nodiscard]] bool overflowed() const { return overflowed_; }
    [[nodiscard]] std::size_t no_order_lines() const { return no_order_lines_; }
    [[nodiscard]] const std::vector<Place>& places() const { return places_; }
    [[nodiscard]] std::int64_t unread_places() const {
        return static_cast<std::int64_t>(
            std::count_if(places_.begin(), places_.end(), [](const Place& p) { return !p.read; }));
    }
    /// Where the reader stands, as a point of its walk.
    [[nodiscard]] WalkPoint point() const {
        WalkPoint p;
        p.after = after_;
        p.after_key = after_key_;
        p.longest_answer = longest_;
        p.unread_after = unread_after_;
        p.reached = reached_;
        p.places = reached_;
        return p;
    }

  private:
    struct Join {
        std::string key;
        UtcDateTime instant;
        std::size_t unread_after = 0;
        bool reached = false;
    };
    std::optional<Join> join_;
    [[nodiscard]] bool beyond_join(const UtcDateTime& t) const {
        return ascending_ ? join_->instant < t : t < join_->instant;
    }
    enum class Check { None, Pending, Held, Broken };
    struct Junction {
        std::vector<std::uint64_t> unread;  ///< the hashes of the lines not read, in order
        std::string number;                 ///< empty: the list's end
        /// Two or more lines not read, no two the same bytes: a line of those bytes is one of them.
        bool telling = false;
    };
    /// A line of the answer as it came, for the junction's check.
    struct Event {
        enum class Kind {
            Line,   ///< a line that is no repeat: `line` in lines_
            Own,    ///< a repeat of what this reader took, or a second copy
            Other,  ///< an order of the page's or the walk's other places
        };
        Kind kind;
        std::size_t line;
        std::string number;
    };
    void event(Event::Kind kind, std::size_t line, std::string number) {
        if (junction_ && junction_check_ != Check::Held && junction_check_ != Check::Broken) {
            events_.push_back(Event{kind, line, std::move(number)});
        }
    }
    // Reads the events from `from` on, past the reader's places: lines not read, then the first
    // order, which must be the near reader's cursor. An answer that ends before it without being
    // whole is the list's end.
    void check_junction(std::size_t from) {
        for (std::size_t i = from; i < events_.size(); ++i) {
            const Event& e = events_[i];
            if (e.kind == Event::Kind::Own) continue;
            if (e.kind == Event::Kind::Line && lines_[e.line].repeat) continue;
            if (e.kind == Event::Kind::Line && !lines_[e.line].read) {
                const auto& want = junction_->unread;
                const std::uint64_t hash = lines_[e.line].hash;
                // A copy of the line just matched is the same line sent again.
                if (lines_[e.line].copy && junction_unread_ > 0 &&
                    (junction_unread_ >= want.size() || want[junction_unread_] != hash) &&
                    want[junction_unread_ - 1] == hash) {
                    continue;
                }
                if (junction_unread_ >= want.size() || want[junction_unread_] != hash) {
                    junction_check_ = Check::Broken;
                    return;
                }
                ++junction_unread_;
                continue;
            }
            const bool held =
                junction_unread_ == junction_->unread.size() && e.number == junction_->number;
            junction_check_ = held ? Check::Held : Check::Broken;
            return;
        }
        if (answer_full()) return;  // the next answer shows it
        const bool held = junction_unread_ == junction_->unread.size() && junction_->number.empty();
        junction_check_ = held ? Check::Held : Check::Broken;
    }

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
    };

    // An order this reader took or passed over itself.
    [[nodiscard]] bool own(std::string_view number) const {
        return own_.find(number) != own_.end() || passed_.find(number) != passed_.end();
    }

    // An order with a place on the page or before it, one passed over on the way, or one on the
    // wrong side of the cursor the answer was asked from.
    [[nodiscard]] bool repeat(const OrderDto& order, std::string_view number) const {
        if (page_seen_.find(number) != page_seen_.end() || passed_.find(number) != passed_.end() ||
            seen_.contains(number)) {
            return true;
        }
        if (!request_after_) return false;
        return ascending_ ? order.created_at < *request_after_ : *request_after_ < order.created_at;
    }

    bool ascending_;
    std::optional<UtcDateTime> after_;
    std::string after_key_;
    std::vector<std::uint64_t> unread_after_;
    std::int64_t reached_;
    std::int64_t skip_to_;
    std::int64_t target_end_;
    const SeenOrders& seen_;
    SeenOrders shown_after_;  ///< a near reader's: the orders of the pages after the page
    OrderNumbers& page_seen_;
    bool far_;
    OrderNumbers passed_;  ///< a far reader's orders passed over
    OrderNumbers own_;     ///< the orders it placed on the page
    bool met_ = false;     ///< a far reader came upon the near one's places, or stopped
    bool echoed_ = false;  ///< stopped where an answer brought the near reader's lines
    std::optional<Junction> junction_;
    Check junction_check_ = Check::None;
    std::size_t junction_unread_ = 0;
    std::vector<Event> events_;
    std::vector<Place> places_;
    std::size_t no_order_lines_ = 0;
    bool probe_found_ = false;
    bool probe_found_read_ = false;
    bool stale_ = false;
    std::int64_t read_repeats_ = 0;  ///< lines of orders the walk has in the answer under way
    std::string first_key_;          ///< the walk's first order, once it has one
    bool wrong_way_ = false;
    std::optional<UtcDateTime> last_instant_;  ///< the last order read of the answer under way
    bool overflowed_ = false;
    // The answer under way.
    std::int64_t limit_ = 0;
    std::int64_t total_left_ = 0;  ///< places the count leaves past those reached
    bool probe_ = false;
    std::optional<UtcDateTime> request_after_;
    std::string request_key_;    ///< the order of the cursor the answer was asked from
    bool cursor_again_ = false;  ///< an answer opened with it
    std::vector<Line> lines_;    ///< its lines that are no repeats
    OrderNumbers answer_numbers_;
    std::unordered_set<std::uint64_t> answer_unread_;  ///< the lines not read of the answer
    OrderNumbers repeated_;                            ///< the orders of its repeats
    /// The lines not read that the answer may open with again, by hash, with how many times.
    std::unordered_map<std::uint64_t, std::size_t> repeatable_;
    std::int64_t repeats_ = 0;
    bool head_ = true;          ///< no line that is no repeat has come in this answer
    bool unread_seen_ = false;  ///< a line not read, no repeat, came in this answer
    std::int64_t read_ = 0;     ///< orders read in it that are no repeats
    bool over_ = false;         ///< more of them than its room
    bool took_read_ = false;
    std::int64_t answer_lines_ = 0;
    std::int64_t answer_copies_ = 0;  ///< its lines of an order it sent before
    /// Its length as a server counts it: each order once, however often sent.
    [[nodiscard]] std::int64_t answer_length() const { return answer_lines_ - answer_copies_; }
    std::size_t repeat_mark_ = 0;  ///< its lines that came before its last repeat
    std::int64_t longest_ = 0;     ///< the most orders an answer held, each once
    std::int64_t longest_before_ = 0;
};

/// @brief The search for what lies between a stuck cursor and the page's end, near the page,
/// so that the page is finished without reading the list from its other end.
///
/// Places are known only where answers meet lines the walk has placed: the near reader's cursor
/// and the lines not read after it, and what earlier answers of the search placed next to them.
/// Asked the far reader's way from a cursor between one whose answers begin short of the page's
/// end and one whose answers lie wholly past what is known, each probe guesses from the instants
/// known where the page ends, or halves the span where guesses do not narrow it. An answer that
/// meets the known lines adds what it holds past them, until the known lines reach the page's
/// end: then every place of the page left is known.
class PageRead::Seek {
  public:
    /// `ascending`: the far reader's way, which the search asks. The near reader's cursor
    /// `near_cursor` has its order, `cursor_key`, at place `cursor_place`, and `unread` follow it;
    /// the page ends at place `page_end` of a list of `total`. `seen` and `page_seen`: the orders
    /// with places before the page and on it; `budget`: the probes it may ask.
    Seek(bool ascending, UtcDateTime near_cursor, std::string cursor_key, std::int64_t cursor_place,
         const std::vector<std::uint64_t>& unread, std::int64_t page_end, std::int64_t total,
         const SeenOrders& seen, const OrderNumbers& page_seen, std::size_t budget)
        : seen_(seen),
          page_seen_(page_seen),
          ascending_(ascending),
          base_(cursor_place),
          page_end_(page_end),
          total_(total),
          budget_(budget),
          near_(near_cursor) {
        OrderDto cursor;
        cursor.created_at = near_cursor;
        add(Token{true, 0, std::move(cursor_key), std::move(cursor)}, cursor_place);
        for (const std::uint64_t line : unread) add(Token{false, line, {}, {}}, 0);
    }

    /// The next probe, or none once the known lines reach the page's end or the search has
    /// given up.
    [[nodiscard]] std::optional<WalkRequest> request(std::int64_t limit) {
        if (found_ || failed_) return std::nullopt;
        if (requests_ >= budget_) {
            failed_ = true;
            return std::nullopt;
        }
        if (beyond_.empty()) {
            // The list's other end first: its answer lies past what is known, unless the list
            // is short.
            asked_.reset();
        } else {
            asked_ = guess();
            if (!asked_) {
                failed_ = true;
                return std::nullopt;
            }
        }
        ++requests_;
        return WalkRequest{asked_, ascending_, limit};
    }

    void begin_answer() {
        answer_.clear();
        answer_keys_.clear();
        last_read_.reset();
    }
    void order(const OrderDto& order) {
        std::string key = order_key(order);
        // The same order twice in one answer is one line.
        if (!answer_keys_.insert(key).second) return;
        // Orders the walk has placed tell nothing of how the server sorts: a server that sends
        // the same answer whatever it is asked is told by what it repeats.
        if (!seen_.contains(key) && page_seen_.count(key) == 0) {
            if (last_read_ && farther(order.created_at, *last_read_)) wrong_way_ = true;
            last_read_ = order.created_at;
        }
        answer_.push_back(Token{true, 0, std::move(key), order});
    }
    void unread(std::uint64_t line) { answer_.push_back(Token{false, line, {}, {}}); }

    void end_answer() {
        longest_ = std::max(longest_, static_cast<std::int64_t>(answer_.size()));
        if (answer_.empty()) {
            // Nothing past the cursor, where the near reader's cursor itself lies past it: the
            // list is not what the walk knows of it.
            failed_ = true;
            return;
        }
        bool ambiguous = false;
        const std::optional<std::int64_t> first = locate(answer_, ambiguous);
        if (ambiguous) {
            failed_ = true;
            return;
        }
        if (first) {
            take(*first, asked_, answer_);
            return;
        }
        // Wholly past what is known; kept, as what becomes known may meet it.
        if (!asked_) {
            if (!last_read_) {
                failed_ = true;
                return;
            }
            // Counted from the list's other end, its last order read gives a guess of where
            // instants run.
            const auto index = static_cast<std::int64_t>(std::distance(
                                   std::find_if(answer_.rbegin(), answer_.rend(),
                                                [](const Token& t) { return t.read; }),
                                   answer_.rend())) -
                               1;
            far_end_ = Anchor{total_ - index, *last_read_};
        }
        const UtcDateTime bound = asked_ ? *asked_ : *last_read_;
        if (!farther(bound, near_)) {
            // Orders nearer the walk's end than its cursor, where none are known: the list is
            // not what the walk knows of it.
            failed_ = true;
            return;
        }
        beyond_.push_back(Kept{asked_, bound, std::move(answer_)});
    }

    /// The known lines reach the page's end, or the list's.
    [[nodiscard]] bool found() const { return found_; }
    [[nodiscard]] bool wrong_way() const { return wrong_way_; }
    [[nodiscard]] std::size_t requests() const { return requests_; }

    struct Token {
        bool read = false;
        std::uint64_t hash = 0;           ///< a line not read
        std::string key;                  ///< an order read
        std::optional<OrderDto> order{};  ///< an order read
    };
    /// The line known at `place`, if one is.
    [[nodiscard]] const Token* at(std::int64_t place) const {
        if (place < base_ || place > last_known()) return nullptr;
        return &known_[static_cast<std::size_t>(place - base_)];
    }

  private:
    /// An answer wholly past what is known, with the instant past which all answers are.
    struct Kept {
        std::optional<UtcDateTime> asked;
        UtcDateTime bound;
        std::vector<Token> lines;
    };
    /// An instant known at a place.
    struct Anchor {
        std::int64_t place = 0;
        UtcDateTime instant;
    };

    /// `a` lies farther from the walk's end than `b`.
    [[nodiscard]] bool farther(const UtcDateTime& a, const UtcDateTime& b) const {
        return ascending_ ? a < b : b < a;
    }

    [[nodiscard]] static long double seconds_of(const UtcDateTime& t) {
        return static_cast<long double>(t.seconds) + static_cast<long double>(t.nanos) / 1e9L;
    }

    /// An instant strictly between `a` and `b`, either way round: half a second past a whole
    /// second where they lie two seconds or more apart, so that it falls on no instant a server
    /// keeps to the second, the millisecond or the microsecond.
    [[nodiscard]] static std::optional<UtcDateTime> between(UtcDateTime a, UtcDateTime b) {
        if (b < a) std::swap(a, b);
        if (!(a < b)) return std::nullopt;
        const std::int64_t seconds = b.seconds - a.seconds;
        if (seconds >= 2) return UtcDateTime{a.seconds + seconds / 2, 500'000'000};
        const std::int64_t span = seconds * 1'000'000'000 + b.nanos - a.nanos;
        if (span < 2) return std::nullopt;
        const std::int64_t mid = a.nanos + span / 2;
        return UtcDateTime{a.seconds + mid / 1'000'000'000,
                           static_cast<std::uint32_t>(mid % 1'000'000'000)};
    }

    /// The next cursor to ask from, strictly between the two bounds: where the instants known
    /// say the answer would begin at the place sought, or the middle where the last guess did
    /// not halve the span.
    [[nodiscard]] std::optional<UtcDateTime> guess() {
        const UtcDateTime far = beyond_.back().bound;
        const long double width = std::fabs(seconds_of(far) - seconds_of(near_));
        const bool halve = last_width_ > 0 && width > last_width_ / 2;
        last_width_ = width;
        if (!halve && far_end_ && far_end_->place > near_read_.place) {
            // The place sought: within what an answer can hold past the known lines, at or past
            // the page's end where it reaches that far.
            const std::int64_t reach = last_known() + std::max<std::int64_t>(longest_ - 1, 1);
            const long double target =
                page_end_ <= reach
                    ? (static_cast<long double>(page_end_) + reach) / 2 + 0.5L
                    : static_cast<long double>(last_known()) +
                          static_cast<long double>(std::max<std::int64_t>(longest_, 2)) / 2;
            const long double t0 = seconds_of(near_read_.instant);
            const long double t1 = seconds_of(far_end_->instant);
            const long double at =
                t0 + (t1 - t0) * (target - static_cast<long double>(near_read_.place)) /
                         static_cast<long double>(far_end_->place - near_read_.place);
            const long double whole = std::floor(at);
            if (std::isfinite(at) && std::fabs(whole) < 9e15L) {
                const UtcDateTime x{static_cast<std::int64_t>(whole),
                                    static_cast<std::uint32_t>(std::clamp<long double>(
                                        std::floor((at - whole) * 1e9L), 0, 999'999'999))};
                if (farther(x, near_) && farther(far, x)) return x;
            }
        }
        return between(near_, far);
    }

    [[nodiscard]] std::int64_t last_known() const {
        return base_ + static_cast<std::int64_t>(known_.size()) - 1;
    }

    /// Whether the answer, its first line at place `first`, holds what is known where the two
    /// overlap, and overlaps at all.
    [[nodiscard]] bool meets(const std::vector<Token>& answer, std::int64_t first) const {
        const auto m = static_cast<std::int64_t>(answer.size());
        const std::int64_t from = std::max<std::int64_t>(0, first - last_known());
        const std::int64_t to = std::min<std::int64_t>(m - 1, first - base_);
        if (from > to) return false;
        for (std::int64_t i = from; i <= to; ++i) {
            const Token& a = answer[static_cast<std::size_t>(i)];
            const Token& k = known_[static_cast<std::size_t>(first - i - base_)];
            if (a.read != k.read || (a.read ? a.key != k.key : a.hash != k.hash)) return false;
        }
        return true;
    }

    /// Whether two lines of the answer, its first line at place `first`, with other bytes each,
    /// are known lines.
    [[nodiscard]] bool two_lines_meet(const std::vector<Token>& answer, std::int64_t first) const {
        std::optional<std::uint64_t> one;
        for (std::size_t i = 0; i < answer.size(); ++i) {
            const std::int64_t place = first - static_cast<std::int64_t>(i);
            if (place < base_ || place > last_known() || answer[i].read) continue;
            if (one && *one != answer[i].hash) return true;
            one = answer[i].hash;
        }
        return false;
    }

    /// The place of the answer's first line, where its lines meet the known ones: an order known
    /// by its key tells it, else the one run of known lines not read that the answer's lines
    /// match. `ambiguous` where the lines meet the known ones at more than one place.
    [[nodiscard]] std::optional<std::int64_t> locate(const std::vector<Token>& answer,
                                                     bool& ambiguous) const {
        const auto m = static_cast<std::int64_t>(answer.size());
        std::optional<std::int64_t> by_key;
        for (std::int64_t i = 0; i < m; ++i) {
            const Token& a = answer[static_cast<std::size_t>(i)];
            if (!a.read) continue;
            const auto it = places_by_key_.find(a.key);
            if (it == places_by_key_.end()) continue;
            const std::int64_t first = it->second + i;
            if (by_key && *by_key != first) {
                ambiguous = true;
                return std::nullopt;
            }
            by_key = first;
        }
        if (by_key) {
            if (!meets(answer, *by_key)) ambiguous = true;
            return by_key;
        }
        // Lines not read are told apart by their bytes only where the known ones are each
        // alike no other, and the answer meets them with two lines of other bytes at least: one
        // line could be any of the list's lines that carry the same bytes.
        std::optional<std::int64_t> found;
        for (std::int64_t first = base_; first <= last_known() + m - 1; ++first) {
            if (!meets(answer, first)) continue;
            if (!two_lines_meet(answer, first)) continue;
            if (found || !distinct_) {
                ambiguous = true;
                return std::nullopt;
            }
            found = first;
        }
        return found;
    }

    /// An answer asked from `asked` that meets the known lines, its first line at `first`: what
    /// it holds past them becomes known, which is enough when it begins at or past the page's
    /// end (or at the list's other end); else the answers kept from farther may now meet them.
    void take(std::int64_t first, std::optional<UtcDateTime> asked,
              const std::vector<Token>& answer) {
        learn(first, answer);
        if (first >= page_end_ || !asked) {
            found_ = true;
            return;
        }
        near_ = *asked;
        while (!beyond_.empty()) {
            bool ambiguous = false;
            const std::optional<std::int64_t> kept_first = locate(beyond_.back().lines, ambiguous);
            if (ambiguous) {
                failed_ = true;
                return;
            }
            if (!kept_first) return;
            Kept kept = std::move(beyond_.back());
            beyond_.pop_back();
            learn(*kept_first, kept.lines);
            if (*kept_first >= page_end_ || !kept.asked) {
                found_ = true;
                return;
            }
            near_ = *kept.asked;
        }
    }

    /// Takes in the answer's lines past the known ones, its first at place `first`.
    void learn(std::int64_t first, const std::vector<Token>& answer) {
        for (std::int64_t place = last_known() + 1; place <= first; ++place) {
            add(answer[static_cast<std::size_t>(first - place)], place);
        }
    }

    void add(Token t, std::int64_t place) {
        if (t.read) {
            places_by_key_.emplace(t.key, place);
            if (t.order) near_read_ = Anchor{place, t.order->created_at};
        } else if (!unread_known_.insert(t.hash).second) {
            distinct_ = false;
        }
        known_.push_back(std::move(t));
    }

    const SeenOrders& seen_;
    const OrderNumbers& page_seen_;
    bool ascending_;
    std::vector<Token> known_;  ///< lines by place from `base_` on, without a gap
    std::int64_t base_;
    std::unordered_map<std::string, std::int64_t, OrderNumberHash, std::equal_to<>> places_by_key_;
    std::unordered_set<std::uint64_t> unread_known_;  ///< the known lines not read
    bool distinct_ = true;                            ///< no two of them alike
    std::int64_t page_end_;
    std::int64_t total_;
    std::size_t budget_;  ///< the probes it may ask
    UtcDateTime near_;    ///< answers from here begin short of the page's end
    /// Answers wholly past what is known, the farthest first: the last one bounds the search.
    std::vector<Kept> beyond_;
    Anchor near_read_;               ///< the known order read farthest from the walk's end
    std::optional<Anchor> far_end_;  ///< the order read nearest the walk's end at the other end
    long double last_width_ = 0;
    std::int64_t longest_ = 0;          ///< the most lines an answer of the search held
    std::optional<UtcDateTime> asked_;  ///< the cursor of the answer under way
    std::vector<Token> answer_;
    OrderNumbers answer_keys_;
    std::optional<UtcDateTime> last_read_;
    bool found_ = false;
    bool failed_ = false;
    bool wrong_way_ = false;
    std::size_t requests_ = 0;
};

PageRead::PageRead(OrdersWalk walk, std::int32_t shown_total)
    : walk_(std::move(walk)),
      start_(walk_.history.empty() ? WalkPoint{} : walk_.history.back()),
      holds_(at_least_one(walk_.page_size)),
      requested_page_(walk_.page),
      shown_total_(shown_total) {
    near_ = std::make_unique<Reader>(walk_.query_ascending(), start_, start_.places,
                                     start_.places + holds_, start_.seen, walk_.shown_after,
                                     page_seen_, false);
    near_->set_first_order(walk_.first_order);
    // A page finished from the list's other end has its end where its cursor cannot reach.
    if (walk_.joins && walk_.joins->after && !walk_.joins->from_far_reader) {
        near_->end_at(walk_.joins->after_key, *walk_.joins->after,
                      walk_.joins->unread_after.size());
    }
}

PageRead::~PageRead() = default;

PageRead::Reader& PageRead::reading() {
    return far_ ? *far_ : *near_;
}

std::int64_t PageRead::expected() const {
    if (!total_ || *total_ <= 0) return holds_;
    return std::min<std::int64_t>(holds_, std::max<std::int64_t>(0, *total_ - start_.places));
}

std::int64_t PageRead::expected_places_before() const {
    if (!walk_.from_far_end) return start_.places;
    return std::max<std::int64_t>(0, label_total(start_.places) - start_.places - expected());
}

std::int32_t PageRead::label_total(std::int64_t reach) const {
    return orders_list_total(std::max({std::int64_t{server_total_}, walk_.places_seen, reach}));
}

bool PageRead::count_moved() const {
    return walk_.changed || totals_differ_ ||
           (walk_.stepped && walk_.last_total && *walk_.last_total != server_total_);
}

std::optional<std::int32_t> PageRead::list_total() const {
    if (!total_) return std::nullopt;
    return label_total(start_.places);
}

const OrdersWalk& PageRead::walk() const {
    return walk_;
}

void PageRead::number_pages(std::int32_t total) {
    const std::int32_t pages = walk_.page_count(total);
    // The first page read from the far end is the user's last page, whichever that is.
    walk_.page = walk_.from_far_end && walk_.history.size() <= 1
                     ? pages
                     : std::clamp(requested_page_, 1, pages);
}

std::int64_t PageRead::places_left() const {
    return expected() - static_cast<std::int64_t>(near_->places().size());
}

std::int64_t PageRead::far_skip() const {
    return std::max<std::int64_t>(0, *total_ - start_.places - expected());
}

std::int64_t PageRead::answer_size() const {
    const std::int64_t size = at_least_one(walk_.page_size);
    const std::int64_t longest = near_->point().longest_answer;
    return longest > 0 ? std::min(longest, size) : size;
}

std::size_t PageRead::far_read_cost() const {
    return far_read_requests(far_skip() + places_left(), answer_size(), near_->cursor_again());
}

void PageRead::start_far_reader() {
    if (places_left() <= 0 || !total_) return;
    const WalkPoint near = near_->point();
    const std::int64_t answer = answer_size();
    // Far from the list's other end, a search over the cursor's instants finds where to begin
    // near the page. Once the list has changed, orders that joined among the lines the pages
    // before it placed move the page's places where no answer shows it, and the page is told
    // short instead. An answer of one line cannot show where it lies next to a line not read.
    // Where reading from the other end fits the budget, the search leaves room for it.
    if (count_moved()) return;
    if (near.after && answer >= 2 && far_skip() > kFarReadAnswers * answer) {
        const auto unread = static_cast<std::int64_t>(near.unread_after.size());
        const std::size_t far_read = far_read_cost();
        // Twice what reading from there should take, where that fits: ties and lines sent again
        // make answers bring less than their length.
        std::size_t budget = kFarFinishRequests;
        if (2 * far_read <= kFarFinishRequests) {
            budget = kFarFinishRequests - 2 * far_read;
        } else if (far_read < kFarFinishRequests) {
            budget = kFarFinishRequests - far_read;
        }
        seek_ = std::make_unique<Seek>(!walk_.query_ascending(), *near.after, near.after_key,
                                       near.reached - unread, near.unread_after,
                                       start_.places + expected(), *total_, start_.seen, page_seen_,
                                       budget);
        return;
    }
    read_from_far_end();
}

void PageRead::read_from_far_end() {
    // The far end's places go by the count: once the list has changed they name no place of
    // this page, and the page is told short instead.
    if (count_moved()) return;
    const std::int64_t skip = far_skip();
    far_ =
        std::make_unique<Reader>(!walk_.query_ascending(), WalkPoint{}, skip, skip + places_left(),
                                 start_.seen, walk_.shown_after, page_seen_, true);
    // Where the walk took every place before the page, what lies past the far reader's places
    // is known: the near reader's lines after its cursor, then its cursor's order.
    if (start_.whole && start_.reached == start_.places) {
        const WalkPoint near = near_->point();
        far_->expect_junction(near.unread_after, near.after_key);
    }
}

std::optional<WalkRequest> PageRead::seek_on(std::int64_t limit) {
    if (auto probe = seek_->request(limit)) return probe;
    const bool found = seek_->found();
    const std::size_t used = seek_->requests();
    if (found) {
        // The search knows every line from the near reader's to the page's end: they take the
        // page's places left, from its end back.
        const auto from = start_.places + static_cast<std::int64_t>(near_->places().size());
        for (std::int64_t place = start_.places + expected(); place > from; --place) {
            const Seek::Token* t = seek_->at(place);
            if (t == nullptr) continue;  // past the list's end
            if (!t->read) {
                filled_.push_back(Place{false, t->hash, std::nullopt, {}});
                continue;
            }
            // An order with a place before the page, or on one after it shown: the list is
            // not what the search knows of it, and the page is told short.
            if (start_.seen.contains(t->key) || page_seen_.count(t->key) > 0 ||
                walk_.shown_after.contains(t->key)) {
                fill_broken_ = true;
                break;
            }
            filled_.push_back(Place{true, 0, t->order->created_at, t->key});
            page_seen_.insert(t->key);
            far_rows_.push_back(*t->order);
        }
        seek_.reset();
        finish();
        return std::nullopt;
    }
    seek_.reset();
    // The search found nothing near the page: the list's other end, where reading from it fits
    // what is left of the requests, else the page is told short.
    if (used + far_read_cost() <= kFarFinishRequests) read_from_far_end();
    if (far_) return far_->request(limit);
    seek_failed_ = true;
    finish();
    return std::nullopt;
}

std::optional<WalkRequest> PageRead::next_request() {
    if (done_) return std::nullopt;
    const std::int64_t limit = at_least_one(walk_.page_size);
    if (requests_ == 0) {
        ++requests_;
        return near_->request(limit);
    }
    auto finish_now = [&]() -> std::optional<WalkRequest> {
        finish();
        return std::nullopt;
    };
    if (error_ || !total_ || probing_ || requests_ >= kMaxRequestsPerPage || near_->wrong_way() ||
        (far_ && far_->wrong_way()) || (seek_ && seek_->wrong_way())) {
        return finish_now();
    }
    ++requests_;
    // A look past the page's places: whether orders follow a page that took them all.
    auto probe = [&]() -> std::optional<WalkRequest> {
        if (probed_) return finish_now();
        probed_ = true;
        probing_ = true;
        return near_->request(limit);
    };
    if (*total_ <= 0) {
        // Without a count there is no far end to read from, nor an end of the list to go by: a
        // page goes on while its answers are full, and one that they filled asks once more
        // whether orders follow.
        if (near_->stuck() || !near_->answer_full()) return finish_now();
        if (!near_->full()) return near_->request(limit);
        return probe();
    }
    if (!far_) {
        if (seek_) return seek_on(limit);
        if (near_->reached() >= *total_) {
            // Where the count ends: the list ends there only when an answer ends short of what
            // it was asked for. A list that changed, or a server that counts too few, has orders
            // past it, which the page takes as any others; one more answer tells whether a page
            // follows a page they filled.
            if (near_->stuck() || !near_->answer_full()) return finish_now();
            if (!near_->full()) return near_->request(limit);
            return probe();
        }
        if (near_->full()) return finish_now();
        if (!near_->stuck()) return near_->request(limit);
        near_requests_ = requests_ - 1;
        start_far_reader();
        if (seek_) return seek_on(limit);
        if (!far_) return finish_now();
        return far_->request(limit);
    }
    if (far_->full() && far_->junction_pending() && !probed_) {
        // One more answer shows where the far reader's places meet the near one's.
        probed_ = true;
        probing_ = true;
        return far_->request(limit);
    }
    // The finish keeps to its budget, the search's requests included, however few places each
    // answer takes: past it the page is told short.
    if (far_->full() || far_->reached() >= *total_ || far_->stuck() ||
        requests_ - near_requests_ > kFarFinishRequests) {
        return finish_now();
    }
    return far_->request(limit);
}

void PageRead::total(std::int64_t count) {
    const bool probe = probing_;
    const bool known = count >= 0;
    const std::int32_t counted = known ? orders_list_total(count) : 0;
    if (!total_) {
        total_known_ = known;
        server_total_ = counted;
        total_ = counted;
        holds_ = walk_.page_holds(*total_);
        near_->set_target_end(start_.places + holds_);
        number_pages(label_total(start_.places));
    } else if (!probe && (known != total_known_ || counted != server_total_)) {
        totals_differ_ = true;
    }
    if (seek_) {
        seek_->begin_answer();
    } else {
        reading().begin_answer(at_least_one(walk_.page_size), *total_, probe);
    }
    answer_begun_ = true;
}

std::optional<OrderDto> PageRead::order(OrderDto order) {
    order_lines_ = true;
    if (!answer_begun_) return std::nullopt;
    if (seek_) {
        seek_->order(order);
        return std::nullopt;
    }
    if (reading().order(order) != Reader::Verdict::Shown) return std::nullopt;
    return order;
}

void PageRead::unread(std::uint64_t line) {
    order_lines_ = true;
    if (!answer_begun_) return;
    if (seek_) {
        seek_->unread(line);
    } else {
        reading().unread(line);
    }
}

void PageRead::stray_lines(std::size_t lines) {
    if (!probing_ && !seek_) stray_lines_ += lines;
}

void PageRead::failed(const OrdersLoadError& error) {
    // A look past the page's places that fails takes nothing from the page, but leaves unknown
    // whether orders follow it: the page is read again.
    if (probing_) probe_failed_ = true;
    error_ = error;
}

std::vector<OrderDto> PageRead::end_answer() {
    if (!std::exchange(answer_begun_, false)) return {};
    if (seek_) {
        seek_->end_answer();
        return {};
    }
    return reading().end_answer(far_ ? far_rows_ : near_rows_);
}

void PageRead::finish() {
    done_ = true;
    PageEnd& end = end_;
    if (near_->wrong_way() || (far_ && far_->wrong_way()) || (seek_ && seek_->wrong_way())) {
        // Orders that run the other way than asked cannot be put in their places: nothing of the
        // page is shown, and the page shown before stays.
        end.error = OrdersLoadError{OrdersLoadError::Kind::Order, 0,
                                    "the server sorted its orders otherwise than asked"};
        end.total = total_;
        return;
    }
    end.error = error_;
    end.order_lines = order_lines_;
    const std::int64_t exp = expected();
    const auto near_places = static_cast<std::int64_t>(near_->places().size());
    // The places the page took from its end back: the far reader's, or those the search knew.
    const std::vector<Place>& far_taken = far_ ? far_->places() : filled_;
    const auto far_places = static_cast<std::int64_t>(far_taken.size());
    const bool filled = !filled_.empty() || fill_broken_;
    end.places = near_places + far_places;
    // An answer that broke off before the page's places were taken leaves unknown what else it
    // held, and so does a look past them that failed.
    end.cut = error_.has_value() && (end.places < exp || probe_failed_);
    end.unreadable_orders =
        near_->unread_places() +
        std::count_if(far_taken.begin(), far_taken.end(), [](const Place& p) { return !p.read; });
    end.stray_lines = stray_lines_ + near_->no_order_lines() + (far_ ? far_->no_order_lines() : 0);

    const std::int32_t counted = total_.value_or(0);
    // Orders after a page that took all its places make a page follow; past a count, only orders
    // read are sure to be orders.
    const bool found_past =
        total_known_ && counted > 0 ? near_->probe_found_read() : near_->probe_found();
    end.overflowed = near_->overflowed() || (!end.cut && found_past);
    end.stale_cursor = !end.cut && (near_->stale() || (far_ && far_->stale()));
    end.short_of_orders = !end.cut && counted > 0 && end.places < exp;
    // The far reader's places do not meet the near reader's: orders lie between them that no
    // answer put in their places.
    if (far_ && far_->junction_broken() && !end.cut) end.short_of_orders = true;
    if (fill_broken_ && !end.cut) end.short_of_orders = true;
    // Without a count, a page read from the far end cannot tell where it lies when orders follow
    // it, and says it may not hold all of its orders.
    if (!end.cut && counted <= 0 && near_->probe_found() && walk_.from_far_end) {
        end.short_of_orders = true;
    }
    // Without a total, a page that the page before it found and that takes no place: the server
    // did not send what followed.
    if (!end.cut && counted <= 0 && end.places == 0 && !end.read_nothing() && requested_page_ > 1 &&
        requested_page_ <= walk_.pages_found) {
        end.short_of_orders = true;
    }

    // The places the page holds, from the walk's end: those of the near reader from the page's
    // start on, and those of the far one back from the page's end.
    std::int64_t first = start_.places + 1;
    std::int64_t last = start_.places + near_places;
    if (far_places > 0 || seek_failed_ || filled) {
        // Finished from the other end, the page runs to its last place: what neither reader
        // took is named, and missing.
        last = start_.places + exp;
        // Where the far reader came upon the orders before the page, the list is shorter than
        // its count, and the page begins where the far reader's places do.
        const bool shorter = far_ && far_->met();
        if (near_places == 0 && far_places > 0 && shorter) first = last - far_places + 1;
        end.missing = near_places > 0 || !shorter ? exp - near_places - far_places : 0;
    }
    // The answers came to the list's end before the page's places were all taken: read from
    // the far end, the page is the list's first.
    const bool ran_out = !end.cut && !end.read_nothing() && !near_->full() &&
                         !near_->answer_full() && far_places == 0 &&
                         (!near_->stuck() || near_->answer_empty());
    if (end.places == 0 && end.short_of_orders && !end.read_nothing()) {
        // No request from either end reached any of the page's places: the label names them
        // all, and the page says they are missing.
        end.missing = exp;
        last = start_.places + exp;
    } else if (end.short_of_orders && !ran_out && !(far_ && far_->met()) &&
               end.places + end.missing < exp) {
        // Short of places the list still holds: the label names them too, as missing, so that
        // the page whose places hold an order not shown is the one that tells it.
        last = start_.places + exp;
        end.missing = exp - end.places;
    }
    const std::int64_t span = end.places + end.missing;
    // The count the labels go by: the server's, and never less than the places the walk has
    // seen, so that no order is left off a page for it nor a label runs past it.
    const std::int64_t reach = std::max(start_.places + near_places, span > 0 ? last : first - 1);
    const std::int32_t labelled = label_total(reach);
    walk_.places_seen = std::max(walk_.places_seen, reach);
    if (!walk_.from_far_end) {
        end.places_before = first - 1;
    } else if (ran_out) {
        end.places_before = 0;
    } else {
        end.places_before = std::max<std::int64_t>(0, labelled - (span > 0 ? last : first - 1));
    }
    end.total = labelled;
    end.total_unknown = !total_known_;
    // What the count says of the page is no fault of the server's where the list changed.
    end.list_changed = total_known_ && count_moved();
    end.past_total = total_known_ && !end.list_changed &&
                     (reach > server_total_ || (found_past && near_->reached() >= server_total_));

    // The rows in the walk's order, then in the user's.
    end.rows = near_rows_;
    end.rows.insert(end.rows.end(), far_rows_.rbegin(), far_rows_.rend());
    end.reordered = far_rows_.size() > 1;
    if (walk_.from_far_end) {
        std::reverse(end.rows.begin(), end.rows.end());
        end.reordered = end.rows.size() > 1;
    }
    // The two readers' halves join by place, and a cursor on tied instants can leave an order of
    // one half on the other's side: the rows go by their instants in the user's direction.
    if (!far_rows_.empty()) {
        std::stable_sort(end.rows.begin(), end.rows.end(),
                         [up = walk_.sort_ascending](const OrderDto& a, const OrderDto& b) {
                             return up ? a.created_at < b.created_at : b.created_at < a.created_at;
                         });
        end.reordered = true;
    }

    // Where the next page starts: past the page's last place. When the far reader reached it,
    // its last order read nearest the page's end is the cursor from there on; else the near
    // reader's cursor stands where it could get to.
    WalkPoint next = near_->point();
    const bool whole = !end.cut && !end.short_of_orders && end.missing == 0;
    next.whole = start_.whole && whole;
    if (far_ || filled) {
        next.places = start_.places + exp;
        const auto& far = far_taken;
        const auto read =
            std::find_if(far.begin(), far.end(), [](const auto& p) { return p.read; });
        // Only where the walk took every place up to there: a cursor of tied instants asks again
        // for every order of its instant, which the walk must know. The lines the search knew
        // run without a gap from the near reader's cursor, whatever came before.
        if (read != far.end() && (filled ? whole : next.whole)) {
            next.after = read->instant;
            next.after_key = read->key;
            next.unread_after.clear();
            for (auto it = std::make_reverse_iterator(read); it != far.rend(); ++it) {
                next.unread_after.push_back(it->line);
            }
            next.reached = next.places;
        } else if (read == far.end() && filled && whole &&
                   next.reached == start_.places + near_places) {
            // Only lines not read past the near reader's: its cursor stays, and they follow the
            // lines it had after it.
            for (auto it = far.rbegin(); it != far.rend(); ++it) {
                next.unread_after.push_back(it->line);
            }
            next.reached = next.places;
        }
        next.from_far_reader = true;
    } else if (seek_failed_) {
        next.places = start_.places + exp;
    }
    next.places = std::max(next.places, next.reached);
    // Read again on the way back, the page ends where the page after it began when shown (with
    // more places than then where orders joined before its end), or the server now answers
    // otherwise and the two pages do not join.
    if (walk_.joins && !end.cut &&
        (walk_.joins->after != next.after || walk_.joins->unread_after != next.unread_after ||
         (!walk_.joins->after && walk_.joins->places != next.places))) {
        end.short_of_orders = true;
    }
    for (const auto& o : end.rows) end.step.shown.insert(order_key(o));
    next.seen = start_.seen.with(std::move(page_seen_));
    page_seen_.clear();
    end.step.next_start = std::move(next);
    // A page cut short, or one whose answers told nothing of the list, is asked for again; one
    // that no request could reach is passed, and one at the list's end is the last.
    end.step.ask_again =
        end.cut || end.read_nothing() || (end.places == 0 && !end.short_of_orders && !ran_out);
    // Gone on from a page to the list's end with nothing after it: the orders that were left
    // have left the list. A page read again on the way back is no such step: it is shown, short
    // of the page after it, so that "<" goes on towards the first.
    end.nothing_left = ran_out && end.places == 0 && !walk_.from_far_end &&
                       walk_.history.size() > 1 && !walk_.joins;

    if (end.read_nothing()) {
        // Nothing of the list came: the page keeps its number by the total shown before.
        end.total = shown_total_;
        end.list_changed = end.past_total = end.total_unknown = false;
        number_pages(shown_total_);
    } else {
        walk_.first_order = near_->first_order();
        walk_.changed = end.list_changed;
        number_pages(labelled);
        if (ran_out && walk_.from_far_end) walk_.page = 1;
        if (ran_out && !walk_.from_far_end) walk_.last_page = walk_.page;
        walk_.stepped = false;
        if (total_known_) {
            walk_.last_total = server_total_;
        } else {
            walk_.last_total.reset();
        }
    }
    if (end.overflowed && !walk_.from_far_end) {
        walk_.pages_found = std::max(walk_.pages_found, requested_page_ + 1);
    }
    const bool more_before = end.places_before > 0 && !ran_out && !end.read_nothing();
    if ((end.overflowed || more_before) && walk_.from_far_end && walk_.page <= 1) {
        // Read from the far end, the list goes on past what its count gave the first page, or
        // the count leaves places before it: the page is numbered 2, so that "<" reaches what
        // follows.
        walk_.page = 2;
        walk_.pages_found = std::max(walk_.pages_found, 2);
    }
}

}  // namespace dosario::gui
