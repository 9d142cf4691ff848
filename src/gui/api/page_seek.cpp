#include "gui/api/page_seek.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace dosario::gui {
namespace {

/// Seconds, about 35,000 years, past which a probe going out from the known lines finds no order.
constexpr std::int64_t kFarthestOutward = std::int64_t{1} << 40;

long double seconds_of(const UtcDateTime& t) {
    return static_cast<long double>(t.seconds) + static_cast<long double>(t.nanos) / 1e9L;
}

/// An instant strictly between `a` and `b`, either way round: half a second past a whole second
/// where they lie two seconds or more apart, so that it falls on no instant a server keeps to the
/// second, the millisecond or the microsecond.
std::optional<UtcDateTime> between(UtcDateTime a, UtcDateTime b) {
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

}  // namespace

PageRead::Seek::Seek(bool ascending, UtcDateTime near_cursor, std::string cursor_key,
                     std::int64_t cursor_place, std::vector<Token> after, std::int64_t page_end,
                     std::int64_t total, const SeenOrders& seen, const OrderNumbers& page_seen,
                     std::size_t budget)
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
    for (Token& line : after) add(std::move(line), 0);
}

std::optional<std::vector<PageRead::Seek::Token>> PageRead::Seek::lines_after(
    const WalkPoint& near) {
    // The lines not read after the cursor, and the orders an answer a little out of order placed
    // after it, where the cursor stood back: the orders placed last give those their places.
    const std::size_t lines = near.unread_after.size() + near.read_after;
    const std::int64_t cursor_place = near.reached - static_cast<std::int64_t>(lines);
    std::vector<Token> after(lines);
    std::vector<bool> read(lines, false);
    std::size_t placed = 0;
    for (const WalkPoint::Placed& p : near.recent) {
        const std::int64_t i = p.place - cursor_place - 1;
        if (i < 0 || i >= static_cast<std::int64_t>(lines) || read[static_cast<std::size_t>(i)]) {
            continue;
        }
        after[static_cast<std::size_t>(i)] = Token{true, 0, p.key, {}};
        read[static_cast<std::size_t>(i)] = true;
        ++placed;
    }
    // One of them no longer among the orders placed last: the search cannot know their places.
    if (placed != near.read_after) return std::nullopt;
    auto line = near.unread_after.begin();
    for (std::size_t i = 0; i < lines; ++i) {
        if (!read[i]) after[i] = Token{false, *line++, {}, {}};
    }
    return after;
}

std::optional<WalkRequest> PageRead::Seek::request(std::int64_t limit) {
    if (found_ || failed_) return std::nullopt;
    if (requests_ >= budget_) {
        failed_ = out_of_budget_ = true;
        return std::nullopt;
    }
    if (beyond_.empty() && outward_ > 0) {
        // The list's other end brought no instant to bound the search by: probes go out from the
        // known lines, twice as far each time, until one brings lines past them. Past any
        // instant a list holds, the search gives up.
        if (outward_ > kFarthestOutward) {
            failed_ = true;
            return std::nullopt;
        }
        const std::int64_t step = ascending_ ? -outward_ : outward_;
        asked_ = UtcDateTime{near_.seconds + step, 500'000'000};
        outward_ *= 2;
    } else if (beyond_.empty()) {
        // The list's other end first: its answer lies past what is known, unless the list is
        // short.
        asked_.reset();
    } else {
        asked_ = exhausted() ? std::nullopt : guess();
        if (!asked_) {
            failed_ = true;
            return std::nullopt;
        }
    }
    ++requests_;
    limit_ = limit;
    return WalkRequest{asked_, ascending_, limit};
}

void PageRead::Seek::order(const OrderDto& order, std::string key) {
    // The same order twice in one answer is one line.
    if (!answer_keys_.insert(key).second) return;
    if (asked_ && !farther(*asked_, order.created_at)) {
        ++against_cursor_;
        if (gap_open_) gap_unsure_ = false;
    } else if (asked_) {
        note_gap(order.created_at);
    }
    // Orders the walk has placed tell nothing of how the server sorts: a server that sends the
    // same answer whatever it is asked is told by what it repeats.
    if (!seen_.contains(key) && page_seen_.count(key) == 0) {
        sort_.add(order.created_at, key);
        last_read_ = order.created_at;
    }
    answer_.push_back(Token{true, 0, std::move(key), order});
}

void PageRead::Seek::note_gap(const UtcDateTime& t) {
    // No order lies between the cursor and the answer's first order past it: a cursor anywhere
    // between the two brings the same answer. Where instants come in bursts, most of a span
    // between two probes is such a gap, which halving it would take many probes to cross. An
    // order past the cursor nearer to it than the first one tells that the answer does not run
    // by its instants here, and nothing is taken from it.
    if (std::exchange(gap_open_, false)) {
        if (!gap_unsure_) gap_end_ = t;
    } else if (gap_end_ && farther(t, *gap_end_)) {
        gap_end_.reset();
    }
}

void PageRead::Seek::drop_copies() {
    // The same order twice is one line already, and orders the answer opens with before its
    // cursor count against the room as the server counts them. A line not read whose bytes came
    // earlier in the answer is that line sent again, wherever it comes: a server that sends
    // every line twice and swaps neighbours puts a copy past the next line. The first copies
    // go, as many as the answer holds past its room, as the readers pass them over.
    auto excess = static_cast<std::int64_t>(answer_.size()) - limit_;
    std::unordered_set<std::uint64_t> came;
    for (std::size_t i = 0; i < answer_.size() && excess > 0;) {
        if (!answer_[i].read && !came.insert(answer_[i].hash).second) {
            answer_.erase(answer_.begin() + static_cast<std::ptrdiff_t>(i));
            --excess;
            continue;
        }
        ++i;
    }
}

void PageRead::Seek::end_answer() {
    drop_copies();
    // One pair the other way tells nothing: the search that cannot place an answer gives up.
    if (sort_.surely_wrong_way()) wrong_way_ = true;
    // Every line an order that does not lie past its cursor: the server does not go by the
    // cursor, and no probe can tell more.
    if (!answer_.empty() && against_cursor_ == answer_.size()) {
        failed_ = true;
        return;
    }
    // A probe that brought the same lines as the one before it found no order between their
    // cursors: a gap between instants, which the guesses cannot see. The search halves the span
    // from then on.
    if (!answer_.empty() && answer_.size() == last_answer_.size() &&
        std::equal(answer_.begin(), answer_.end(), last_answer_.begin(), same_line)) {
        halving_ = true;
    }
    last_answer_ = answer_;
    longest_ = std::max(longest_, static_cast<std::int64_t>(answer_.size()));
    if (answer_.empty()) {
        // Nothing past the cursor, where the near reader's cursor itself lies past it: the list
        // is not what the walk knows of it.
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
    keep_beyond();
}

void PageRead::Seek::keep_beyond() {
    if (!asked_) {
        if (!last_read_) {
            // Only lines not read at the list's other end: no instant of theirs bounds the
            // search, and probes go out from the known lines instead.
            outward_ = 1;
            return;
        }
        // Counted from the list's other end, its last order read gives a guess of where instants
        // run.
        const auto index = static_cast<std::int64_t>(
                               std::distance(std::find_if(answer_.rbegin(), answer_.rend(),
                                                          [](const Token& t) { return t.read; }),
                                             answer_.rend())) -
                           1;
        far_end_ = Anchor{total_ - index, *last_read_};
    }
    // A probe's answer bounds the search from its first order past its cursor, where nothing
    // lies between the two.
    UtcDateTime bound = asked_ ? *asked_ : *last_read_;
    if (asked_ && gap_end_ && farther(*gap_end_, near_)) bound = *gap_end_;
    if (!farther(bound, near_)) {
        // Orders nearer the walk's end than its cursor, where none are known: the list is not
        // what the walk knows of it.
        failed_ = true;
        return;
    }
    beyond_.push_back(Kept{asked_, bound, std::move(answer_)});
}

std::optional<UtcDateTime> PageRead::Seek::guess() {
    const UtcDateTime far = beyond_.back().bound;
    const long double width = std::fabs(seconds_of(far) - seconds_of(near_));
    // A guess that did not halve the span tells that instants run unevenly here: each probe
    // halves it from then on, so that every probe but that one halves the span.
    if (last_width_ > 0 && width > last_width_ / 2) halving_ = true;
    last_width_ = width;
    if (!halving_ && far_end_ && far_end_->place > near_read_.place) {
        // The place sought: within what an answer can hold past the known lines, at or past the
        // page's end where it reaches that far.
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

bool PageRead::Seek::meets(const std::vector<Token>& answer, std::int64_t first) const {
    const auto m = static_cast<std::int64_t>(answer.size());
    const std::int64_t from = std::max<std::int64_t>(0, first - last_known());
    const std::int64_t to = std::min<std::int64_t>(m - 1, first - base_);
    if (from > to) return false;
    for (std::int64_t i = from; i <= to; ++i) {
        const Token& a = answer[static_cast<std::size_t>(i)];
        const Token& k = known_[static_cast<std::size_t>(first - i - base_)];
        if (!same_line(a, k)) return false;
    }
    return true;
}

bool PageRead::Seek::two_lines_meet(const std::vector<Token>& answer, std::int64_t first) const {
    std::optional<std::uint64_t> one;
    for (std::size_t i = 0; i < answer.size(); ++i) {
        const std::int64_t place = first - static_cast<std::int64_t>(i);
        if (place < base_ || place > last_known() || answer[i].read) continue;
        if (one && *one != answer[i].hash) return true;
        one = answer[i].hash;
    }
    return false;
}

std::optional<std::int64_t> PageRead::Seek::locate(const std::vector<Token>& answer,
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
    // Lines not read are told apart by their bytes only where the known ones are each alike no
    // other, and the answer meets them with two lines of other bytes at least: one line could be
    // any of the list's lines that carry the same bytes.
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

void PageRead::Seek::take(std::int64_t first, std::optional<UtcDateTime> asked,
                          const std::vector<Token>& answer) {
    learn(first, answer);
    if (first >= page_end_ || !asked) {
        found_ = true;
        return;
    }
    near_ = *asked;
    near_lines_ = answer;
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
        near_lines_ = std::move(kept.lines);
    }
}

bool PageRead::Seek::exhausted() const {
    // The answer from the far bound is the near bound's, one line farther: the one order between
    // the two cursors begins the one or the other, and no cursor between them brings more.
    const std::vector<Token>& far = beyond_.back().lines;
    if (far.size() < 2 || near_lines_.size() < far.size() - 1) return false;
    return std::equal(far.begin() + 1, far.end(), near_lines_.begin(), same_line);
}

void PageRead::Seek::learn(std::int64_t first, const std::vector<Token>& answer) {
    for (std::int64_t place = last_known() + 1; place <= first; ++place) {
        add(answer[static_cast<std::size_t>(first - place)], place);
    }
}

void PageRead::Seek::add(Token t, std::int64_t place) {
    if (t.read) {
        places_by_key_.emplace(t.key, place);
        if (t.order) near_read_ = Anchor{place, t.order->created_at};
    } else if (!unread_known_.insert(t.hash).second) {
        distinct_ = false;
    }
    known_.push_back(std::move(t));
}

}  // namespace dosario::gui
