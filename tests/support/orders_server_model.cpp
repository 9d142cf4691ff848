#include "orders_server_model.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

namespace dosario::test {

std::string model_key(const std::string& number, Stamp at) {
    std::string key = number + "@" + std::to_string(at.seconds);
    if (at.nanos != 0) {
        char fraction[16];
        std::snprintf(fraction, sizeof fraction, ".%09u", static_cast<unsigned>(at.nanos));
        key += fraction;
    }
    return key;
}

namespace {

/// The share of generated servers with a long list, and how long.
constexpr double kLongLists = 0.03;
constexpr std::int64_t kShortestLong = 2000;
constexpr std::int64_t kLongest = 100'000;
/// A long list's lines not read, repeats and changes mostly lie this many pages of one of its
/// ends or nearer, where its walks go.
constexpr std::int64_t kPagesNearAnEnd = 30;

// The instant of a model_key.
Stamp stamp_of(const std::string& key) {
    const std::size_t at = key.rfind('@');
    const std::size_t dot = key.find('.', at);
    Stamp s;
    s.seconds =
        std::stoll(key.substr(at + 1, dot == std::string::npos ? std::string::npos : dot - at - 1));
    if (dot != std::string::npos)
        s.nanos = static_cast<std::uint32_t>(std::stoul(key.substr(dot + 1)));
    return s;
}

// An instant written to the millisecond.
Stamp to_millis(Stamp s) {
    return Stamp{s.seconds, s.nanos / 1'000'000 * 1'000'000};
}

// Where the order read whose model_key is `key` stands in `list` (newest first), or the list's
// length: among the orders of its instant, found by halving the list; in a short list sorted
// loosely, wherever it stands.
std::size_t index_of(const std::vector<ModelOrder>& list, const std::string& key) {
    const Stamp instant = stamp_of(key);
    const std::string_view number(key.data(), key.rfind('@'));
    auto it = std::partition_point(list.begin(), list.end(),
                                   [&](const ModelOrder& o) { return o.stamp() > instant; });
    for (; it != list.end() && it->stamp() == instant; ++it) {
        if (it->readable && it->number == number)
            return static_cast<std::size_t>(it - list.begin());
    }
    if (list.size() <= 1000) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].readable && list[i].stamp() == instant && list[i].number == number)
                return i;
        }
    }
    return list.size();
}

}  // namespace

void OrdersServerModel::note_numbers() {
    numbers.clear();
    for (const ModelOrder& o : list) numbers.emplace(o.number, o.stamp());
}

std::size_t OrdersServerModel::find(const std::string& key) const {
    return index_of(list, key);
}

std::string OrdersServerModel::key_of(const gui::OrderDto& row) const {
    if (!coarse_repeats) return model_key(row.order_number, row.created_at);
    const auto [first, end] = numbers.equal_range(row.order_number);
    for (auto it = first; it != end; ++it) {
        if (it->second == row.created_at) return model_key(row.order_number, it->second);
    }
    for (auto it = first; it != end; ++it) {
        if (to_millis(it->second) == row.created_at) return model_key(row.order_number, it->second);
    }
    return model_key(row.order_number, row.created_at);
}

void OrdersServerModel::change_before(int p) {
    press = p;
    press_answers = 0;
    press_ascending.reset();
    const auto due = changes.find(p);
    if (due == changes.end()) return;
    for (const Change& c : due->second) apply(c);
}

void OrdersServerModel::apply(const Change& c) {
    ++version;
    churn += c.count;
    if (c.kind == Change::Kind::Leave) {
        // Each leaving order is the one at `at`, modulo the list's length as it is then: a
        // run of orders from `at` while the list is longer.
        for (std::size_t left = c.count; left > 0 && !list.empty();) {
            const std::size_t run =
                c.at < list.size() ? std::min(left, list.size() - c.at) : std::size_t{1};
            const auto first = list.begin() + static_cast<std::ptrdiff_t>(c.at % list.size());
            for (auto it = first; it != first + static_cast<std::ptrdiff_t>(run); ++it) {
                left_instants.insert(it->stamp());
            }
            list.erase(first, first + static_cast<std::ptrdiff_t>(run));
            left -= run;
        }
        return;
    }
    // New orders: at the top, newer than every order; at the end, older than every order; in
    // the middle, between two orders at instants no order has, each newer than the one that
    // joined before it.
    const bool bottom = c.kind == Change::Kind::JoinBottom && !list.empty();
    const std::size_t at = bottom                                            ? list.size()
                           : c.kind == Change::Kind::JoinTop || list.empty() ? 0
                                                                             : c.at % list.size();
    std::vector<ModelOrder> joining;  // oldest first
    std::int64_t oldest = std::numeric_limits<std::int64_t>::max();
    for (const ModelOrder& o : list) oldest = std::min(oldest, o.instant);
    for (std::size_t k = 0; k < c.count; ++k) {
        std::int64_t instant = 0;
        if (bottom) {
            // Each older than the one that joined before it, so that they stand oldest last.
            instant = (joining.empty() ? oldest : joining.front().instant) - 60;
        } else if (at == 0) {
            std::int64_t newest = list.empty() ? 50'000'000 : list.front().instant;
            for (const ModelOrder& o : list) newest = std::max(newest, o.instant);
            if (!joining.empty()) newest = joining.back().instant;
            instant = newest + 60;
        } else {
            const std::int64_t newer = list[at - 1].instant;
            const std::int64_t older = joining.empty() ? list[at].instant : joining.back().instant;
            if (newer - older < 2) break;
            instant = older + (newer - older) / 2;
        }
        ModelOrder o;
        o.number = "NEW-" + std::to_string(++joined);
        o.instant = instant;
        o.line = 900'000 + static_cast<std::uint64_t>(joined);
        if (!numbers.empty()) numbers.emplace(o.number, o.stamp());
        if (bottom) {
            joining.insert(joining.begin(), o);
        } else {
            joining.push_back(o);
        }
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), joining.rbegin(), joining.rend());
}

bool OrdersServerModel::shares_bytes(std::uint64_t line) {
    if (!alike_known) {
        alike_known = true;
        std::set<std::uint64_t> seen;
        for (const ModelOrder& o : list) {
            if (!o.readable && !seen.insert(o.line).second) alike_lines.insert(o.line);
        }
    }
    return alike_lines.count(line) > 0;
}

std::size_t OrdersServerModel::tied_at(Stamp instant) const {
    if (loosely_sorted) {
        return static_cast<std::size_t>(std::count_if(
            list.begin(), list.end(), [&](const ModelOrder& o) { return o.stamp() == instant; }));
    }
    // Newest first: the orders of one instant stand together.
    const auto newer = std::partition_point(
        list.begin(), list.end(), [&](const ModelOrder& o) { return o.stamp() > instant; });
    const auto tied = std::partition_point(
        newer, list.end(), [&](const ModelOrder& o) { return o.stamp() == instant; });
    return static_cast<std::size_t>(tied - newer);
}

ModelAnswer OrdersServerModel::answer(const gui::WalkRequest& request) {
    ++answers;
    ++press_answers;
    // Changes within the press come between its answers.
    if (press_answers == mid_answer) {
        const auto due = changes_within.find(press);
        if (due != changes_within.end()) {
            for (const Change& c : due->second) apply(c);
        }
    }
    if (before_answer) before_answer(*this, request);
    const bool first_of_press = !press_ascending.has_value();
    if (first_of_press) press_ascending = request.ascending;
    ModelAnswer a;
    a.total = total_said.value_or(total());
    if (count_wobbles && !total_said) {
        const std::int64_t wobble[] = {0, 1, -1};
        a.total = std::max<std::int64_t>(0, total() + wobble[answers % 3]);
    }
    if (refuses_above > 0 && request.limit > refuses_above) {
        broke = true;
        a.total = 0;
        a.error = gui::OrdersLoadError{gui::OrdersLoadError::Kind::Status, 400,
                                       "Server returned error: 400"};
        return a;
    }
    const bool unknown_cursor = request.cursor && !ignores_cursor && tied_at(*request.cursor) == 0;
    // Refused past the press's first request: a search's probe, or a far finish from an order
    // that left.
    if (refuses_unknown_cursor && unknown_cursor && !first_of_press) {
        a.total = 0;
        a.error = gui::OrdersLoadError{gui::OrdersLoadError::Kind::Status, 400,
                                       "Server returned error: 400"};
        return a;
    }
    // The press's request in the other direction than its first, or a probe between orders.
    const bool far_request = !first_of_press && (request.ascending != *press_ascending ||
                                                 (request.cursor && tied_at(*request.cursor) == 0));
    // Once, between a press's answers from its two ends: the order of the near end's last cursor
    // leaves as another joins at the far end, so that the count stays and the far answer does
    // not meet the near one.
    if (cursor_order_replaced && !cursor_order_gone && !first_of_press &&
        request.ascending != *press_ascending && press_cursor) {
        const auto it = std::find_if(list.begin(), list.end(), [&](const ModelOrder& o) {
            return o.readable && o.stamp() == *press_cursor;
        });
        if (it != list.end() && !order_after_cursor) {
            cursor_order_gone = true;
            ++churn;
            left_instants.insert(it->stamp());
            list.erase(it);
            apply(
                Change{request.ascending ? Change::Kind::JoinBottom : Change::Kind::JoinTop, 0, 1});
        } else if (it != list.end()) {
            // Or an order joins right after the cursor's, before the lines the near end stands
            // before, as the first order of the near end leaves.
            const auto at = static_cast<std::size_t>(it - list.begin());
            const bool near_down = !*press_ascending;  // the near end reads newest first
            const std::size_t after = near_down ? at + 1 : at;
            if (after > 0 && after < list.size() &&
                list[after - 1].instant - list[after].instant >= 2) {
                cursor_order_gone = true;
                ++version;
                churn += 2;
                ModelOrder o;
                o.number = "NEW-" + std::to_string(++joined);
                o.instant =
                    list[after].instant + (list[after - 1].instant - list[after].instant) / 2;
                o.line = 900'000 + static_cast<std::uint64_t>(joined);
                if (!numbers.empty()) numbers.emplace(o.number, o.stamp());
                list.insert(list.begin() + static_cast<std::ptrdiff_t>(after), o);
                const std::size_t first = near_down ? 0 : list.size() - 1;
                left_instants.insert(list[first].stamp());
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(first));
            }
        }
    }
    if (first_of_press || request.ascending == *press_ascending) press_cursor = request.cursor;
    const bool far_fault_now = far_fault != FarFault::None && far_faults == 0 && far_request;
    if (far_fault_now) {
        ++far_faults;
        if (far_fault == FarFault::Status) {
            a.total = 0;
            a.error = gui::OrdersLoadError{gui::OrdersLoadError::Kind::Status, 500,
                                           "Server returned error: 500"};
            return a;
        }
    }
    const bool up = request.ascending && !ignores_ascending;
    auto order = [&](std::size_t i) { return at(up, i); };
    const std::size_t size = list.size();
    // The answer's orders, by their index in the order it runs, and which of them it sends
    // again (before the cursor, at it).
    std::vector<std::size_t> picked;
    std::size_t resent_before = 0;
    std::int64_t limit = std::max<std::int64_t>(request.limit, 0);
    if (cap > 0) limit = std::min(limit, cap);
    const std::size_t count = static_cast<std::size_t>(limit) + extra;
    std::size_t start = 0;
    if (request.cursor && !ignores_cursor) {
        const Stamp c = *request.cursor;
        auto past = [&](Stamp t) { return beyond(t, c, up) || (inclusive_cursor && t == c); };
        if (loosely_sorted) {
            // The list runs by another key: the cursor filters by instant whatever it runs by.
            std::vector<std::size_t> passing;
            for (std::size_t i = 0; i < size; ++i) {
                if (past(list[order(i)].stamp())) passing.push_back(i);
            }
            if (!passing.empty()) {
                const std::size_t first = passing.front();
                const std::size_t back = std::min(overlap, first);
                for (std::size_t i = first - back; i < first; ++i) picked.push_back(i);
                resent_before = back;
            }
            for (std::size_t k = 0; k < passing.size() && k + resent_before < count; ++k) {
                picked.push_back(passing[k]);
            }
        } else {
            // The first order past the cursor: the list runs by instant either way.
            std::size_t lo = 0, hi = size;
            while (lo < hi) {
                const std::size_t mid = (lo + hi) / 2;
                if (past(list[order(mid)].stamp())) {
                    hi = mid;
                } else {
                    lo = mid + 1;
                }
            }
            start = lo;
        }
        if (!inclusive_cursor && !unknown_cursor) {
            // A strict cursor on an instant that other orders share passes over them without a
            // trace: only then can this server lose orders unseen.
            const std::size_t at_cursor = tied_at(c);
            if (at_cursor > 1) broke = hides_losses = true;
        }
        // Where an order of the cursor's instant left the list, it may be the cursor's own: the
        // one that stays there is passed over unseen by a strict cursor.
        if (!inclusive_cursor && tied_at(c) == 1 && left_instants.count(c) > 0) {
            for (const ModelOrder& o : list) {
                if (o.stamp() == c) passed_unseen.insert(o.key());
            }
        }
        if (inclusive_cursor && !unknown_cursor && !loosely_sorted) {
            for (std::size_t i = start; i < size && list[order(i)].stamp() == c; ++i) {
                // Lines not read of the cursor's instant come again where no rule can know
                // them from new ones.
                if (!list[order(i)].readable) broke = hides_losses = true;
            }
        }
        if (!loosely_sorted) {
            const std::size_t back = std::min(overlap, start);
            for (std::size_t i = start - back; i < start; ++i) {
                if (!list[order(i)].readable) broke = hides_losses = true;
            }
            start -= back;
            resent_before = back;
        }
    }
    if (!request.cursor || ignores_cursor || !loosely_sorted) {
        for (std::size_t i = start; i < size && i < start + count; ++i) {
            picked.push_back(i);
        }
    }
    std::size_t sent = 0;
    bool unread_sent = false;
    for (std::size_t k = 0; k < picked.size(); ++k) {
        const std::size_t i = picked[k];
        const ModelOrder& o = list[order(i)];
        const bool again = k < resent_before ||
                           (inclusive_cursor && request.cursor && o.stamp() == *request.cursor);
        ++sent;
        unread_sent = unread_sent || !o.readable;
        const int times = every_line_twice || (twice && *twice == order(i)) ? 2 : 1;
        // A line not read sent twice where a cap counts orders, where an answer may be cut
        // after it, or where other lines not read carry its bytes: the copy cannot be told from
        // the next line.
        if (times == 2 && !o.readable &&
            (cap > 0 || once == Once::Cut || far_fault == FarFault::Cut || shares_bytes(o.line))) {
            broke = hides_losses = true;
        }
        // Written with less precision only where sent before: a server writes what it sends
        // again otherwise than the first time.
        const bool sent_before = coarse_repeats && !sent_keys.insert(o.key()).second;
        for (int t = 0; t < times; ++t) {
            a.lines.push_back(place(o, coarse_repeats && ((again && sent_before) || t > 0)));
        }
    }
    // More orders than asked for, with lines not read among them: where the answer holds no
    // more orders read than asked for, those lines cannot be told from lines that are none.
    if (sent > static_cast<std::size_t>(limit) && unread_sent) broke = hides_losses = true;
    // Presentation only: neighbours swapped, the first line again at the end, a line of an
    // earlier page sent again.
    for (const std::size_t k : swapped) {
        if (k + 1 >= a.lines.size()) continue;
        // A line not read has no instant to put it back in its place by, nor have two orders of
        // one instant: where such lines change places, each page may be the one next to it.
        if (!a.lines[k].order || !a.lines[k + 1].order ||
            a.lines[k].order->created_at == a.lines[k + 1].order->created_at) {
            loose = unread_swapped = true;
        }
        std::swap(a.lines[k], a.lines[k + 1]);
        // Out of order, the lines not read placed before the cursor's order may lie after it and
        // come again: where they carry the bytes of other lines not read, a new line cannot be
        // told from one of them.
        if (std::any_of(a.lines.begin(), a.lines.end(), [&](const gui::OrderPlace& l) {
                return !l.order && shares_bytes(l.line);
            })) {
            broke = hides_losses = true;
        }
    }
    auto& first_line_here = first_line[up ? 1 : 0];
    if (!request.cursor && !first_line_here && !a.lines.empty() && a.lines.front().order) {
        first_line_here = a.lines.front();
    }
    // Inside the answer: one that opens with the list's first order looks like a server that
    // starts from the list's end again.
    // Only in answers the walk's own way: an order of the page before it, sent again.
    if (earlier_at && request.cursor && first_line_here && a.lines.size() > 1 && press_ascending &&
        up == *press_ascending) {
        gui::OrderPlace line = *first_line_here;
        if (coarse_repeats) line.order->created_at = to_millis(line.order->created_at);
        // Among the answer's own orders, past those it opens with again.
        const auto at = static_cast<std::ptrdiff_t>(
            std::clamp<std::size_t>(*earlier_at, resent_before + 1, a.lines.size() - 1));
        a.lines.insert(a.lines.begin() + at, line);
    }
    if (first_again_at_end && !a.lines.empty()) {
        gui::OrderPlace line = a.lines.front();
        // A line not read sent again where a cap counts orders, where an answer may be cut, or
        // where other lines not read carry its bytes: the copy cannot be told from the next line.
        if (!line.order && (cap > 0 || once == Once::Cut || far_fault == FarFault::Cut ||
                            shares_bytes(line.line))) {
            broke = hides_losses = true;
        }
        if (coarse_repeats && line.order)
            line.order->created_at = to_millis(line.order->created_at);
        a.lines.push_back(line);
    }
    if (junk > 0) {
        const auto at = static_cast<std::ptrdiff_t>(std::min(junk_at, a.lines.size()));
        if (junk_order_shaped) {
            std::vector<gui::OrderPlace> lines;
            for (std::size_t j = 0; j < junk; ++j) {
                lines.push_back(gui::OrderPlace{std::nullopt, junk_alike ? 7U : 1000 + j});
            }
            a.lines.insert(a.lines.begin() + at, lines.begin(), lines.end());
        } else {
            a.stray_lines += junk;
        }
    }
    // An answer that breaks off halfway, or a page of HTML in place of the lines.
    const auto cut = [&a] {
        a.lines.resize(a.lines.size() / 2);
        a.error = gui::OrdersLoadError{gui::OrdersLoadError::Kind::Stream, 0,
                                       "Network stream error: cut"};
    };
    const auto html = [&a] {
        a.lines.clear();
        a.stray_lines = 5;
        a.total = 0;
    };
    if (far_fault_now && far_fault == FarFault::Cut) cut();
    if (far_fault_now && far_fault == FarFault::Html) html();
    if (after_answer) after_answer(a, request);
    if (once != Once::None && answers == once_at) {
        broke = true;
        if (once == Once::Empty) a.lines.clear();
        if (once == Once::Cut) cut();
        if (once == Once::Html) html();
    }
    return a;
}

namespace {

/// @brief A server's list in the order answers that run one way read it, as a cursor goes
/// through it with answers of one size: where the last order read at or before each index is,
/// and how many orders share its instant up to it, so that each answer is worked out at once.
class CursorRead {
  public:
    CursorRead(const OrdersServerModel& s, bool ascending, std::int64_t limit)
        : s_(s), n_(s.total()) {
        // What an answer brings that can take places: what was asked for, or what a capped
        // server sends with its extra lines.
        window_ = std::max<std::int64_t>(limit, 0);
        if (s.cap > 0) window_ = std::min(window_, s.cap + static_cast<std::int64_t>(s.extra));
        last_read_.resize(static_cast<std::size_t>(n_));
        tied_.resize(static_cast<std::size_t>(n_));
        for (std::int64_t i = 0; i < n_; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const ModelOrder& o = s.list[s.at(ascending, k)];
            last_read_[k] = o.readable ? i : (i > 0 ? last_read_[k - 1] : -1);
            tied_[k] =
                i > 0 && s.list[s.at(ascending, k - 1)].stamp() == o.stamp() ? tied_[k - 1] + 1 : 1;
        }
    }

    /// Places a cursor can reach from the list's end, as OrdersServerModel::reach says, with at
    /// most `answers` answers.
    [[nodiscard]] std::int64_t reach(
        std::int64_t answers = std::numeric_limits<std::int64_t>::max()) const {
        std::int64_t cursor = -1;  // index of the cursor's order; -1: the list's end
        for (std::int64_t count = 1;; ++count) {
            const std::int64_t room = room_after(cursor);
            if (room <= 0) return cursor + 1;
            const std::int64_t hi = std::min(n_ - 1, cursor + room);
            if (hi == n_ - 1) return n_;
            const std::int64_t read = last_read_[static_cast<std::size_t>(hi)];
            if (read <= cursor || count == answers) return hi + 1;
            cursor = read;
        }
    }

    /// The answers a cursor takes for the places [first, end) of this order (from 0), from the
    /// last order read before them: until an answer reaches the last of them or the list's end,
    /// or brings no order read past the cursor.
    [[nodiscard]] std::int64_t answers(std::int64_t first, std::int64_t end) const {
        std::int64_t cursor = first > 0 ? last_read_[static_cast<std::size_t>(first - 1)] : -1;
        for (std::int64_t count = 1;; ++count) {
            const std::int64_t room = room_after(cursor);
            if (room <= 0) return count;
            const std::int64_t hi = std::min(n_ - 1, cursor + room);
            if (hi >= end - 1 || hi == n_ - 1) return count;
            const std::int64_t read = last_read_[static_cast<std::size_t>(hi)];
            if (read <= cursor) return count;
            cursor = read;
        }
    }

  private:
    /// What an answer from the order at `cursor` brings past it: the window, less the orders it
    /// opens with again (those of the cursor's instant for an inclusive cursor, and those before
    /// it that the server repeats).
    [[nodiscard]] std::int64_t room_after(std::int64_t cursor) const {
        if (cursor < 0) return window_;
        std::int64_t resent = s_.inclusive_cursor ? tied_[static_cast<std::size_t>(cursor)] : 0;
        resent += std::min<std::int64_t>(static_cast<std::int64_t>(s_.overlap), cursor + 1);
        return window_ - resent;
    }

    const OrdersServerModel& s_;
    std::int64_t n_;
    std::int64_t window_ = 0;
    std::vector<std::int64_t> last_read_;  ///< -1: none
    std::vector<std::int64_t> tied_;
};

}  // namespace

std::int64_t OrdersServerModel::reach(bool ascending, std::int64_t limit) const {
    return CursorRead(*this, ascending, limit).reach();
}

void ModelPager::load() {
    gui::PageRead read(walk, total);
    const std::size_t answers = server.answers;
    if (server.coarse_repeats && server.numbers.empty()) server.note_numbers();
    brought.clear();
    came.clear();
    first_request.reset();
    while (auto request = read.next_request()) {
        if (!first_request) first_request = *request;
        const ModelAnswer a = server.answer(*request);
        if (trace) {
            *trace << "    ask " << (request->ascending ? "asc" : "desc") << " "
                   << (request->cursor ? std::to_string(request->cursor->seconds) + "." +
                                             std::to_string(request->cursor->nanos)
                                       : std::string("-"))
                   << " limit " << request->limit << " -> total " << a.total
                   << (a.error ? " error" : "") << ":";
            for (const auto& line : a.lines) {
                *trace << " " << (line.order ? server.key_of(*line.order).substr(4) : "x");
            }
            *trace << "\n";
        }
        for (const auto& line : a.lines) {
            if (!record_brought || !line.order) continue;
            const std::string key = server.key_of(*line.order);
            const std::size_t i = server.find(key);
            if (i == server.list.size()) continue;
            const auto n = static_cast<std::int64_t>(server.list.size());
            const auto newest_first = static_cast<std::int64_t>(i);
            brought.emplace_back(key, walk.sort_ascending ? n - newest_first : newest_first + 1);
        }
        read.total(a.total);
        last_count = a.total;
        for (const auto& line : a.lines) {
            if (line.order) {
                if (auto shown = read.order(*line.order)) came.push_back(server.key_of(*shown));
            } else {
                read.unread(line.line);
            }
        }
        read.stray_lines(a.stray_lines);
        if (a.error) read.failed(*a.error);
        for (const auto& o : read.end_answer()) came.push_back(server.key_of(o));
    }
    requests = server.answers - answers;
    const gui::PageEnd& e = read.end();
    if (e.keeps_page_shown(loaded)) {
        failed = true;
        walk = shown_walk;
        return;
    }
    if (e.nothing_left) {
        // The page shown stays, as the last one.
        failed = false;
        none_left = true;
        shown_walk.last_page = shown_walk.page;
        walk = shown_walk;
        pages = page;
        step.ask_again = false;
        return;
    }
    none_left = false;
    failed = false;
    loaded = true;
    end = e;
    walk = shown_walk = read.walk();
    step = e.step;
    if (e.total) total = *e.total;
    pages = walk.page_count(total);
    page = walk.page;
    before = e.places_before;
    rows.clear();
    for (const auto& o : e.rows) rows.push_back(server.key_of(o));
}

namespace {

// The ways of answering that real servers add to the ones above: answers a little out of order
// or sorted by something close to the instant, changes between the requests of one press, a
// count that moves alone, orders joining at the list's old end, and a far finish's request that
// fails. Drawn from a stream of their own, so that what the seed drew above stays as it was.
void add_answers_a_little_out_of_order(GeneratedServer& g, std::uint64_t seed,
                                       std::ostringstream& what, bool long_list) {
    std::mt19937_64 rng(seed ^ 0x5eed'0f00'a11e'0dd5ULL);
    auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(rng) < p; };
    auto between = [&](std::int64_t a, std::int64_t b) {
        return std::uniform_int_distribution<std::int64_t>(a, b)(rng);
    };
    OrdersServerModel& s = g.server;
    using Change = OrdersServerModel::Change;
    auto& list = s.list;
    const auto n = static_cast<std::int64_t>(list.size());
    // Near one of a long list's ends, where its walks go; on a short list, anywhere.
    auto place = [&](std::int64_t last) {
        if (!long_list) return between(0, last);
        const std::int64_t k = between(0, std::min(last, kPagesNearAnEnd * g.page_size));
        return chance(0.5) ? k : last - k;
    };
    // A long list stuck a page or two from one of its ends, far from the other: a run of lines
    // not read longer than an answer, all of one bytes, of three bytes at random, or each its own,
    // that a search near the page must get past; for some, a second run a few pages on, and
    // between the near and the far answer of a press an order joining next to the first run
    // while one leaves at the list's other end, the count staying as it was.
    if (long_list && chance(0.5)) {
        const bool near_end = chance(0.5);
        const char* kinds[] = {", one line", ", lines of three bytes", ""};
        auto run = [&](std::int64_t from, std::int64_t length) {
            // 0: one line, 1: three bytes at random, 2: each its own
            const auto bytes = between(0, 2);
            for (std::int64_t k = from; k < std::min(n, from + length); ++k) {
                ModelOrder& o = list[static_cast<std::size_t>(near_end ? k : n - 1 - k)];
                o.readable = false;
                if (bytes == 0) o.line = 7;
                if (bytes == 1) o.line = 7 + static_cast<std::uint64_t>(between(0, 2));
            }
            what << ", places " << from + 1 << " to " << from + length << " from the "
                 << (near_end ? "newest" : "oldest") << " not read" << kinds[bytes];
        };
        const std::int64_t from = between(g.page_size / 2, 3 * g.page_size);
        const std::int64_t length = between(g.page_size + 1, 2 * g.page_size + 3);
        run(from, length);
        if (chance(0.5)) {
            run(from + length + between(2, 4) * g.page_size,
                between(g.page_size + 1, 2 * g.page_size + 3));
        }
        if (chance(0.3)) {
            const auto before_run = static_cast<std::size_t>(near_end ? from : n - from);
            s.changes_within[static_cast<int>(between(2, 6))] = {
                Change{Change::Kind::JoinMiddle, before_run, 1},
                Change{Change::Kind::Leave, near_end ? static_cast<std::size_t>(n - 1) : 0, 1}};
            s.mid_answer = 2;
            what << ", one order joining before the run and one leaving at the other end within a "
                    "press";
        }
    }
    // Instants with a fraction of a second: orders tied at a second stay tied, or stand a
    // fraction apart within it, newest first.
    const bool fractions = chance(0.25);
    if (fractions) {
        const bool split_ties = chance(0.5);
        for (std::size_t k = 0; k < list.size(); ++k) {
            if (k > 0 && list[k].instant == list[k - 1].instant) {
                const std::uint32_t newer = list[k - 1].nanos;
                list[k].nanos = split_ties && newer > 0
                                    ? static_cast<std::uint32_t>(between(0, newer - 1))
                                    : newer;
            } else {
                list[k].nanos = static_cast<std::uint32_t>(between(1, 999'999'999));
            }
        }
        what << ", instants with fractions" << (split_ties ? ", ties a fraction apart" : "");
    }
    // Sorted by something close to the instant: a few orders stand up to d places from their
    // instant's rank.
    if (!long_list && n > 1 && chance(0.05)) {
        s.loosely_sorted = s.loose = true;
        const std::int64_t d = between(1, 3);
        s.loose_places = d;
        for (std::int64_t i = 0; i + 1 < n;) {
            if (!chance(0.15)) {
                ++i;
                continue;
            }
            const std::int64_t k = std::min(d, n - 1 - i);
            const auto first = list.begin() + i;
            std::rotate(first, first + k, first + k + 1);
            i += k + 1;
        }
        what << ", sorted loosely (" << d << " places at most)";
    }
    if (chance(0.06)) {
        for (auto k = between(1, 3); k > 0; --k) {
            s.swapped.push_back(static_cast<std::size_t>(between(0, g.page_size)));
        }
        what << ", lines swapped with the next at";
        for (const std::size_t k : s.swapped) what << " " << k;
    }
    if (chance(0.04)) {
        s.first_again_at_end = true;
        what << ", each answer ends with its first line again";
    }
    if (chance(0.04)) {
        s.earlier_at = static_cast<std::size_t>(between(1, g.page_size));
        what << ", an order of the first page again at " << *s.earlier_at;
    }
    if (fractions && chance(0.25)) {
        s.coarse_repeats = true;
        if (s.overlap == 0 && chance(0.5)) s.overlap = static_cast<std::size_t>(between(1, 2));
        what << ", orders sent again to the millisecond"
             << (s.overlap > 0
                     ? ", answers open with " + std::to_string(s.overlap) + " before the cursor"
                     : "");
    }
    const char* kinds[] = {"leave", "join at the top", "join in the middle", "join at the end"};
    if (n > 0 && chance(0.05)) {
        Change c{
            Change::Kind::JoinBottom, 0,
            static_cast<std::size_t>(chance(0.3) ? between(1, 2 * g.page_size) : between(1, 3))};
        const int press = static_cast<int>(between(1, 12));
        s.changes[press].push_back(c);
        what << ", " << c.count << " join at the end before press " << press;
    }
    if (n > 0 && chance(0.06)) {
        s.mid_answer = static_cast<std::size_t>(between(2, 4));
        for (auto k = between(1, 2); k > 0; --k) {
            Change c;
            c.kind = static_cast<Change::Kind>(between(0, 3));
            c.at = static_cast<std::size_t>(place(n));
            c.count =
                static_cast<std::size_t>(chance(0.3) ? between(1, 2 * g.page_size) : between(1, 3));
            const int press = static_cast<int>(between(1, 12));
            s.changes_within[press].push_back(c);
            what << ", " << c.count << " " << kinds[static_cast<int>(c.kind)] << " at " << c.at
                 << " before answer " << s.mid_answer << " of press " << press;
        }
    }
    if (std::any_of(list.begin(), list.end(), [](const ModelOrder& o) { return !o.readable; }) &&
        chance(0.08)) {
        s.cursor_order_replaced = true;
        s.order_after_cursor = chance(0.5);
        what << (s.order_after_cursor
                     ? ", an order joining right after the near cursor's as the first leaves, "
                       "within a press"
                     : ", the near cursor's order replaced by one at the far end within a press");
    }
    if (!s.total_said && chance(0.04)) {
        s.count_wobbles = s.loose = true;
        what << ", a count that moves alone";
    }
    // Lines not read that share their bytes leave a page finished from the far end to its count
    // alone, which a change within the press moves: orders next to them go where nothing tells,
    // and so do orders that join or leave among them: which of them a page has seen is not told.
    if ((s.cursor_order_replaced || !s.changes_within.empty() || !s.changes.empty()) &&
        std::any_of(list.begin(), list.end(),
                    [&](const ModelOrder& o) { return !o.readable && s.shares_bytes(o.line); })) {
        s.hides_losses = true;
    }
    if (chance(0.06)) {
        s.far_fault = static_cast<OrdersServerModel::FarFault>(between(1, 3));
        const char* names[] = {"", "a 500", "a cut answer", "an HTML answer"};
        what << ", " << names[static_cast<int>(s.far_fault)]
             << " to the first request of a press in its other direction or between orders";
    }
    if (chance(0.03)) {
        s.refuses_unknown_cursor = s.loose = true;
        what << ", a cursor at no order's instant refused";
    }
}

}  // namespace

GeneratedServer generated_server(std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(rng) < p; };
    auto between = [&](std::int64_t a, std::int64_t b) {
        return std::uniform_int_distribution<std::int64_t>(a, b)(rng);
    };
    GeneratedServer g;
    OrdersServerModel& s = g.server;
    std::ostringstream what;
    const double size_of_list = std::uniform_real_distribution<>(0, 1)(rng);
    // A few lists are long, from 2,000 to 100,000 orders (as many of each order of magnitude):
    // their walks go a few pages from each end, where a page stuck behind lines not read lies
    // far from the list's other end.
    const bool long_list = size_of_list >= 1 - kLongLists;
    // A number between `a` and `b` as likely small as large: as likely between 10 and 100 as
    // between 100 and 1,000.
    auto log_between = [&](double a, double b) {
        return static_cast<std::int64_t>(
            std::exp(std::uniform_real_distribution<>(std::log(a), std::log(b))(rng)));
    };
    auto long_length = [&] {
        return log_between(static_cast<double>(kShortestLong), static_cast<double>(kLongest));
    };
    const std::int64_t n = size_of_list < 0.1    ? between(0, 3)
                           : size_of_list < 0.65 ? between(1, 60)
                           : !long_list          ? between(61, 300)
                                                 : long_length();
    const double size_of_page = std::uniform_real_distribution<>(0, 1)(rng);
    g.page_size = size_of_page < 0.3   ? between(1, 5)
                  : size_of_page < 0.7 ? between(6, 30)
                                       : between(31, 100);
    if (!long_list) g.page_size = std::max<std::int64_t>(g.page_size, (n + 79) / 80);
    // Where a long list's walks go, near one of its ends; on a short list, anywhere.
    auto place = [&](std::int64_t last) {
        if (!long_list) return between(0, last);
        const double where = std::uniform_real_distribution<>(0, 1)(rng);
        const std::int64_t k = between(0, std::min(last, kPagesNearAnEnd * g.page_size));
        if (where < 0.45) return k;
        if (where < 0.9) return last - k;
        return between(0, last);
    };
    g.ascending = chance(0.25);
    what << n << " orders, " << g.page_size << " a page" << (g.ascending ? ", oldest first" : "");

    const bool ties = chance(0.2);
    // Lines not read: none, alone here and there, or in runs, maybe longer than a page.
    const auto unread = between(0, 2);
    const double alone = 0.05 + 0.25 * std::uniform_real_distribution<>(0, 1)(rng);
    std::vector<bool> bad(static_cast<std::size_t>(n), false);
    if (unread == 1) {
        for (auto&& b : bad) b = chance(alone);
    } else if (unread == 2 && n > 0) {
        for (auto runs = between(1, 3); runs > 0; --runs) {
            const auto from = place(n - 1);
            const auto length = between(1, 2 * g.page_size + 3);
            for (auto k = from; k < std::min(n, from + length); ++k) {
                bad[static_cast<std::size_t>(k)] = true;
            }
        }
    }
    const bool alike = chance(0.3);
    if (unread != 0) what << ", lines not read " << (unread == 1 ? "here and there" : "in runs");
    if (unread != 0 && alike) what << ", all one line";
    if (ties) what << ", tied creation times";
    // A long list's instants: a few minutes apart, in bursts a second or two apart with hours or
    // days between them, or anything from a second to two days apart, so that where an instant
    // lies tells little of its place. Bursts hold from one order to a few hundred and the gaps
    // run from an hour to a week, each as likely small as large, so that a page's places may lie
    // in one burst or across several, next to a gap of any length.
    enum class Spacing { Even, Bursts, Uneven };
    const auto spacing = long_list ? static_cast<Spacing>(between(0, 2)) : Spacing::Even;
    if (spacing == Spacing::Bursts) what << ", instants in bursts";
    if (spacing == Spacing::Uneven) what << ", instants spread unevenly";
    constexpr std::int64_t kDay = 86'400;
    std::int64_t burst = 0;
    auto gap = [&]() -> std::int64_t {
        switch (spacing) {
            case Spacing::Bursts:
                if (burst-- > 0) return between(1, 2);
                burst = log_between(1, 400);
                return log_between(3600, 7 * kDay);
            case Spacing::Uneven:
                return log_between(1, 2.0 * kDay);
            case Spacing::Even:
                break;
        }
        return 60 * between(1, 3);
    };
    std::int64_t instant = 50'000'000 + (long_list ? n * 3 * kDay : 0);
    s.list.reserve(static_cast<std::size_t>(n));
    for (std::int64_t k = 0; k < n; ++k) {
        ModelOrder o;
        o.number = "PED-" + std::to_string(n - k);
        if (!(k > 0 && ties && chance(0.3))) instant -= gap();
        o.instant = instant;
        o.readable = !bad[static_cast<std::size_t>(k)];
        o.line = alike ? 7 : 100 + static_cast<std::uint64_t>(k);
        s.list.push_back(std::move(o));
    }

    if (chance(0.15)) {
        s.inclusive_cursor = true;
        what << ", an inclusive cursor";
    }
    if (chance(0.05)) {
        s.ignores_cursor = true;
        s.broke = true;
        what << ", the cursor ignored";
    }
    if (chance(0.1)) {
        s.overlap = static_cast<std::size_t>(between(1, 3));
        what << ", answers open with " << s.overlap << " before the cursor";
    }
    if (chance(0.07)) {
        s.every_line_twice = true;
        what << ", every line twice";
    } else if (chance(0.1) && n > 0) {
        s.twice = static_cast<std::size_t>(place(n - 1));
        what << ", place " << *s.twice + 1 << " sent twice";
    }
    if (chance(0.1)) {
        s.extra = static_cast<std::size_t>(between(1, g.page_size));
        what << ", " << s.extra << " more than asked for";
    }
    if (chance(0.1) && g.page_size > 1) {
        s.cap = between(1, g.page_size - 1);
        what << ", capped at " << s.cap;
    }
    if (chance(0.03) && g.page_size > 1) {
        s.refuses_above = between(1, g.page_size - 1);
        what << ", refuses a limit above " << s.refuses_above;
    }
    if (chance(0.15)) {
        s.junk = static_cast<std::size_t>(between(1, 120));
        s.junk_at = static_cast<std::size_t>(between(0, g.page_size + 1));
        s.junk_order_shaped = chance(0.4);
        s.junk_alike = chance(0.5);
        if (s.junk_order_shaped) s.broke = s.hides_losses = true;
        what << ", " << s.junk << (s.junk_order_shaped ? " order-shaped" : "") << " junk lines at "
             << s.junk_at;
    }
    if (chance(0.07)) {
        s.total_said = std::max<std::int64_t>(0, n + (chance(0.5) ? 1 : -1) * between(1, 15));
        if (*s.total_said != n) s.broke = true;
        // Lines not read past a total that is too small look like lines that are no orders.
        if (*s.total_said < n && unread != 0) s.hides_losses = true;
        what << ", a total of " << *s.total_said;
    } else if (chance(0.05)) {
        // No count that can be read: missing, negative or malformed.
        s.total_said = gui::kUnknownTotal;
        s.broke = true;
        // Without a count, the page where the cursor stops is the last one can see.
        if (unread != 0) s.hides_losses = true;
        what << ", no total";
    }
    if (chance(0.04)) {
        s.ignores_ascending = true;
        s.broke = true;
        what << ", the sort ignored";
    }
    // Two orders that share a number, each with its own instant.
    if (chance(0.05) && n > 2) {
        const auto a = static_cast<std::size_t>(place(n - 2));
        const auto b = static_cast<std::size_t>(between(
            static_cast<std::int64_t>(a) + 1,
            long_list
                ? std::min<std::int64_t>(n - 1, static_cast<std::int64_t>(a) + 2 * g.page_size)
                : n - 1));
        // Of one second too, they are one order to any client: a number is shared only across
        // seconds.
        if (s.list[b].instant != s.list[a].instant) {
            s.list[b].number = s.list[a].number;
            what << ", places " << a + 1 << " and " << b + 1 << " share a number";
        }
    }
    // A live list: orders leave, or join at the top or in the middle, between presses.
    if (chance(0.2) && n > 0) {
        using Kind = OrdersServerModel::Change::Kind;
        for (auto k = between(1, 4); k > 0; --k) {
            OrdersServerModel::Change c;
            c.kind = static_cast<Kind>(between(0, 2));
            c.at = static_cast<std::size_t>(place(n));
            c.count =
                static_cast<std::size_t>(chance(0.3) ? between(1, 2 * g.page_size) : between(1, 3));
            s.changes[static_cast<int>(between(1, 12))].push_back(c);
        }
        what << ", a live list (";
        for (const auto& [press, cs] : s.changes) {
            for (const auto& c : cs) {
                const char* kinds[] = {"leave", "join at the top", "join in the middle"};
                what << " " << c.count << " " << kinds[static_cast<int>(c.kind)] << " at " << c.at
                     << " before press " << press << ";";
            }
        }
        what << " )";
    }
    if (chance(0.1)) {
        s.once = static_cast<OrdersServerModel::Once>(between(1, 3));
        s.once_at = static_cast<std::size_t>(between(1, 8));
        const char* names[] = {"", "an empty", "a cut", "an HTML"};
        what << ", " << names[static_cast<int>(s.once)] << " answer " << s.once_at;
    }
    // Past a total that is too small, only an answer that holds all it was asked for shows that
    // more follow: one that answers with less, or with orders again, hides the orders past the
    // count.
    if (s.total_said && *s.total_said < n &&
        (s.cap > 0 || s.overlap > 0 || s.twice || s.every_line_twice || s.inclusive_cursor ||
         s.once != OrdersServerModel::Once::None)) {
        s.hides_past_total = true;
    }
    add_answers_a_little_out_of_order(g, seed, what, long_list);
    s.what = what.str();
    return g;
}

namespace {

/// The requests a page may take besides its own cursor's, to finish what that cursor cannot
/// reach, the search for where to begin included: the walk's budget for it.
constexpr std::size_t kFarFinishRequests = 64;
/// A long list's walk from one end goes this many pages past the first page that lines not
/// read stop its cursor on, and at least kFewPages, but no more than kMostPages; the walk back
/// goes kPagesBack.
constexpr std::int32_t kPagesPast = 3;
constexpr std::int32_t kFewPages = 6;
constexpr std::int32_t kPagesBack = 4;

}  // namespace

std::int64_t walked_places(const GeneratedServer& g) {
    const std::int64_t total = g.server.total();
    if (total <= kWalkedWhole) return total;
    return std::min(total, (kMostPages + 1) * std::max<std::int64_t>(g.page_size, 1));
}

std::string walk_failures(const GeneratedServer& g, std::ostream* trace) {
    OrdersServerModel server = g.server;
    ModelPager pager(server, g.page_size);
    pager.trace = trace;
    pager.walk.sort_ascending = g.ascending;
    pager.shown_walk = pager.walk;
    const std::int64_t size = g.page_size;
    const std::int64_t total = server.total();
    const std::int32_t pages = gui::orders_page_count(static_cast<std::uint64_t>(total), size);
    // The list as it was before the walks changed it.
    const std::vector<ModelOrder>& list = g.server.list;
    // The user's place (from 1) of an order read of that list, by its model_key; -1 for none.
    auto place_of = [&](const std::string& key) -> std::int64_t {
        const std::size_t i = index_of(list, key);
        if (i == list.size()) return -1;
        const auto newest_first = static_cast<std::int64_t>(i);
        return g.ascending ? total - newest_first : newest_first + 1;
    };
    std::vector<bool> readable_at(list.size() + 1, false);
    for (std::size_t i = 0; i < list.size(); ++i) {
        readable_at[i + 1] = list[g.server.at(g.ascending, i)].readable;
    }
    const CursorRead near_read(g.server, g.ascending, size);
    const CursorRead far_read(g.server, !g.ascending, size);
    const std::int64_t near_reach = near_read.reach();
    const std::int64_t far_reach = far_read.reach();
    // Reading from the list's other end for a page has a budget of requests: what a walk's own
    // cursor cannot reach is shown where it lies within a few dozen answers of that end, as
    // many places as they bring past what each opens with again.
    constexpr std::int64_t kFewAnswers = 30;
    const std::int64_t near_budget = near_read.reach(kFewAnswers);
    const std::int64_t far_budget = far_read.reach(kFewAnswers);
    // On a long list, a page behind lines not read is found by a search near it wherever the
    // server answers the search's probes with the list's lines as they are, however its instants
    // are spaced: answers of three lines or more (two to meet what is known, one past it), runs
    // of lines not read that a few such answers get past, lines not read told apart by their
    // bytes, no line sent twice, and a cursor that stops at nothing but lines not read.
    const std::int64_t answer_lines = server.cap > 0 ? std::min(size, server.cap) : size;
    auto short_runs = [&] {
        std::int64_t run = 0;
        for (const ModelOrder& o : server.list) {
            run = o.readable ? 0 : run + 1;
            if (run > 2 * answer_lines + 3) return false;
        }
        return true;
    };
    auto stops_only_at_unread = [&] {
        OrdersServerModel all_read = g.server;
        for (ModelOrder& o : all_read.list) o.readable = true;
        return CursorRead(all_read, g.ascending, size).reach() == total &&
               CursorRead(all_read, !g.ascending, size).reach() == total;
    };
    // A search places an answer by two lines not read it shares with what is known, or by an
    // order it knows. Orders of one instant that a cursor reading `up` comes to right past a run
    // of lines not read begin no answer but all together, from a cursor before their instant:
    // where that answer's room leaves fewer than two of the run's lines after them, and no
    // answer opens with orders before its cursor, no answer that holds the last of them meets
    // the run's lines, and no client can tell where they stand but by reading on to them.
    auto ties_past_runs = [&](bool up) {
        if (g.server.overlap > 0) return false;
        const std::int64_t window =
            g.server.cap > 0 ? std::min<std::int64_t>(
                                   size, g.server.cap + static_cast<std::int64_t>(g.server.extra))
                             : size;
        const std::size_t n = g.server.list.size();
        bool past_run = false;
        for (std::size_t i = 0; i < n; ++i) {
            const ModelOrder& o = g.server.list[g.server.at(up, i)];
            if (!o.readable) {
                past_run = true;
                continue;
            }
            if (!std::exchange(past_run, false)) continue;
            std::int64_t tied = 0;
            for (std::size_t j = i; j < n; ++j) {
                const ModelOrder& t = g.server.list[g.server.at(up, j)];
                if (!t.readable || t.stamp() != o.stamp()) break;
                ++tied;
            }
            if (window - tied <= 1) return true;
        }
        return false;
    };
    const bool searched = total > kWalkedWhole && answer_lines >= 3 && short_runs() &&
                          !server.every_line_twice && !server.twice && !server.first_again_at_end &&
                          std::none_of(server.list.begin(), server.list.end(),
                                       [&](const ModelOrder& o) {
                                           return !o.readable && server.shares_bytes(o.line);
                                       }) &&
                          stops_only_at_unread();
    const bool searched_near = searched && !ties_past_runs(g.ascending);
    const bool searched_far = searched && !ties_past_runs(!g.ascending);
    auto reachable = [&](std::int64_t place, bool from_far_end) {
        if (from_far_end ? searched_far : searched_near) return true;
        const bool by_near = place <= near_reach;
        const bool by_far = place > total - far_reach;
        if (from_far_end) return by_far || (by_near && place <= near_budget);
        return by_near || (by_far && total - place < far_budget);
    };

    const bool live = server.live();
    // A server whose places and counts cannot be held page by page, or a request of whose that
    // finishes a page fails, that breaks its list no other way: each order its answers brought
    // is judged by itself.
    const bool judged_by_answers =
        (live || server.loose || server.far_fault != OrdersServerModel::FarFault::None) &&
        !server.broke;
    std::size_t far_faults = 0;
    bool replaced_seen = false;
    std::uint64_t churn_seen = 0;
    pager.record_brought = judged_by_answers || server.loosely_sorted;
    int presses = 0;
    std::ostringstream out;
    int failures = 0;
    auto fail = [&](const char* walk, const std::string& why) {
        if (++failures > 6) return;
        const auto [first, last] = pager.label();
        out << "  " << walk << ", page " << pager.page << " \"" << first << " - " << last << " de "
            << pager.total << "\" (" << pager.rows.size() << " rows, "
            << pager.end.unreadable_orders << " not read, " << pager.end.missing
            << " missing): " << why << "\n";
    };
    // What did not hold of a walk as a whole, told once it is done.
    auto fail_walk = [&](const char* walk, const std::string& why) {
        if (++failures > 6) return;
        out << "  " << walk << ": " << why << "\n";
    };

    struct Walk {
        const char* name;
        std::set<std::string> shown;
        bool told = false;
        bool strong = true;
        /// A page of it lay next to lines not read that carry the bytes of others.
        bool alike_passed = false;
        /// Orders that an answer of one order from the list's other end stood for where a server
        /// that ignores the sort sent instead an order that had just joined next to the near
        /// cursor's.
        std::set<std::string> blind_far{};
        bool from_far_end = false;
        /// The list as the walk began, for a list that changes: those of its orders that are in
        /// the list still when the walk ends stayed in it all the walk long.
        std::vector<ModelOrder> begun{};
        /// Orders past this instant, in the user's direction, are no page's of the walk.
        std::optional<Stamp> edge{};
        /// The places judged, in the user's order: the whole list, or those of the pages a walk
        /// of a long list went through.
        std::int64_t from_place = 1;
        std::int64_t to_place = 0;
        /// Of a changing long list, the orders judged lie strictly between these instants, in
        /// the user's direction (none: from the list's end); with no row shown, none are.
        std::optional<Stamp> judged_after{};
        std::optional<Stamp> judged_before{};
        bool judges_none = false;
        /// The walk stopped at a page no request got past: only the places from `from_place` to
        /// `to_place` are its.
        bool stopped = false;
        [[nodiscard]] bool past_stop(const std::set<std::int64_t>& places) const {
            return stopped && std::none_of(places.begin(), places.end(), [&](std::int64_t p) {
                       return from_place <= p && p <= to_place;
                   });
        }
        /// The page numbers the walk showed: its first, its lowest and its highest.
        std::int32_t first_page = 0;
        std::int32_t low_page = std::numeric_limits<std::int32_t>::max();
        std::int32_t high_page = 0;
        /// The places of the pages that told a loss, as their labels name them.
        std::vector<std::pair<std::int64_t, std::int64_t>> told_at{};
        [[nodiscard]] bool tells(std::int64_t place) const {
            return std::any_of(told_at.begin(), told_at.end(), [&](const auto& span) {
                return span.first <= place && place <= span.second;
            });
        }
        /// The orders the walk's answers brought, each with its places in the list when they did.
        std::map<std::string, std::set<std::int64_t>> brought{};
        /// The places of the pages that said orders were missing from them.
        std::vector<std::pair<std::int64_t, std::int64_t>> short_at{};
        [[nodiscard]] bool says_missing(const std::set<std::int64_t>& places) const {
            return std::any_of(short_at.begin(), short_at.end(), [&](const auto& span) {
                return places.lower_bound(span.first) != places.upper_bound(span.second);
            });
        }
        /// The last press: its step (0 for the walk's first page), whether it read the page
        /// shown again; the label of the page shown and of the one before it.
        int step = 0;
        bool again = false;
        std::pair<std::int64_t, std::int64_t> label{0, 0};
        std::pair<std::int64_t, std::int64_t> label_before{0, 0};
        std::uint64_t begin_version = 0;  ///< the list's changes as the walk began
        /// The count the walk's first page went by, and the list's length as it was shown.
        std::int64_t anchor = 0;
        std::int64_t anchor_length = 0;
        /// Of a changing list, the places in the user's direction each order held during the
        /// walk, as the list stood at its start and after each change; and the changes seen.
        std::map<std::string, std::set<std::int64_t>> held{};
        std::uint64_t version = 0;
        /// Orders past the count the server gives, after a line not read past it, at some press.
        std::set<std::string> past_count{};
        /// Rows shown on a page whose label does not name their place: each its place and page.
        struct Misplaced {
            std::string row;
            std::int64_t place = 0;
            std::string page;
        };
        std::vector<Misplaced> misplaced{};
    };
    // The answers a page's own cursor takes for its places, and one that looks past them, from
    // the last order the walk read before the page: the cursor its first request asked from.
    // Where the page before was finished from the list's other end, that order may lie before
    // the page's first place, by as many places as that page's own cursor did not reach (a
    // page's worth at most), and the cursor passes them again on its way. From a server that
    // keeps its list and answers as asked, as many as a cursor takes from that order; from any
    // other, one for each place from it at most, as each answer that goes on takes an order
    // read, and one that takes none.
    auto own_answers = [&](const Walk& w, std::int32_t page, bool strong) -> std::size_t {
        const std::int64_t from = (static_cast<std::int64_t>(page) - 1) * size;
        const std::int64_t to = std::min(total, from + size);
        std::int64_t behind = 0;
        if (pager.first_request && pager.first_request->cursor) {
            const Stamp cursor = *pager.first_request->cursor;
            const bool up = pager.first_request->ascending;
            const auto read_to =
                std::count_if(server.list.begin(), server.list.end(), [&](const ModelOrder& o) {
                    return !OrdersServerModel::beyond(o.stamp(), cursor, up);
                });
            const std::int64_t first = w.from_far_end ? total - to : from;
            behind = std::clamp<std::int64_t>(first - read_to, 0, size);
        }
        if (!strong || pager.failed || pager.none_left || to <= from) {
            return static_cast<std::size_t>(size + behind + 2);
        }
        const std::int64_t answers = w.from_far_end
                                         ? far_read.answers(total - to - behind, total - from)
                                         : near_read.answers(from - behind, to);
        return static_cast<std::size_t>(answers + 1);
    };
    // The places each order of a changing list holds now, in the user's direction: of a long
    // list only those near its ends, where its walks go.
    const auto near_an_end = static_cast<std::size_t>(walked_places(g) + 2 * size);
    // Where the list changed during a load (`churn` orders joined or left meanwhile), no client
    // can tell which of the places its answers had passed moved: an order no answer brought held
    // any place as far from where it stands as they are many, as for an order an answer brought.
    // Read from the far end, the walk counts its places from that end and labels them by the
    // count its first page went by, so that its labels follow one another whatever the count
    // does after (as checked below): orders that joined or left between that end and an order
    // move the order's place as that walk counts it, not its place from the list's start, and
    // no label of that walk could name the latter and still follow the one before it. So the
    // place it holds counted from that end, as the list stood at the walk's first page, is one
    // of its places too.
    auto note_places = [&](Walk& w, std::int64_t churn = 0) {
        w.version = server.version;
        const std::size_t n = server.list.size();
        const std::int64_t far_shift = w.from_far_end && w.anchor_length > 0
                                           ? w.anchor_length - static_cast<std::int64_t>(n)
                                           : 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (i == near_an_end && n > 2 * near_an_end) i = n - near_an_end;
            const ModelOrder& o = server.list[server.at(g.ascending, i)];
            if (!o.readable) continue;
            const auto p = static_cast<std::int64_t>(i) + 1;
            for (std::int64_t q = p - churn; q <= p + churn; ++q) w.held[o.key()].insert(q);
            if (far_shift == 0) continue;
            for (std::int64_t q = p + far_shift - churn; q <= p + far_shift + churn; ++q) {
                w.held[o.key()].insert(q);
            }
        }
    };
    auto check_page = [&](Walk& w, std::int32_t expected_page) {
        if (w.version != server.version) {
            note_places(w, static_cast<std::int64_t>(server.churn - churn_seen));
        }
        // A page one of whose requests failed as the server was set up to is held to telling
        // it, the walks to going on from it as from any other.
        const bool faulted = server.far_faults != far_faults;
        far_faults = server.far_faults;
        // A server that ignores the sort answers an ascending request with its newest orders.
        // Asked so from the list's other end for one order, as the near cursor's order, the
        // near end's first, leaves and an order joins right after it, it sends the order that
        // joined: to any client the oldest order, older than the cursor's and before the lines
        // not read the near end stands behind, as in a list that keeps its order, so that the
        // answer shows neither its direction nor that it lacks the oldest.
        const bool replaced_now = server.cursor_order_gone && !replaced_seen;
        replaced_seen = server.cursor_order_gone;
        const std::int64_t answer_room =
            server.cap > 0 ? std::min<std::int64_t>(server.cap, size) : size;
        if (replaced_now && server.order_after_cursor && server.ignores_ascending &&
            answer_room == 1 && server.extra == 0 && server.press_ascending &&
            !*server.press_ascending && !server.list.empty() &&
            server.list.front().number == "NEW-" + std::to_string(server.joined)) {
            w.blind_far.insert(server.list.back().key());
        }
        // On a long list a page behind lines not read is found by a search that places those
        // lines by their bytes. Where lines not read near the page carry the bytes of others, a
        // list with fewer of them there and as many more orders where no request looked gives
        // every answer alike, and the page, and each the walk goes on to from it, holds what
        // that list holds there: they are held only to what holds of any page.
        bool alike_near = w.alike_passed;
        const auto [lo, hi] = pager.label();
        const bool past_cursor = w.from_far_end ? lo <= total - far_reach : hi > near_reach;
        if (total > kWalkedWhole && !live && !alike_near && past_cursor) {
            for (std::int64_t p = std::max<std::int64_t>(1, lo - size);
                 p <= std::min(total, hi + size) && lo != 0 && !alike_near; ++p) {
                const ModelOrder& o = list[server.at(g.ascending, static_cast<std::size_t>(p - 1))];
                alike_near = !o.readable && server.shares_bytes(o.line);
            }
        }
        w.alike_passed = alike_near;
        // Held to its places page by page, but for lines of alike bytes near it.
        const bool by_places = !server.broke && !live && !server.loose && !faulted;
        const bool strong = by_places && !alike_near;
        // Where the list changed during the load, an order's place as it was read is as
        // uncertain as the orders that joined or left meanwhile.
        const auto churn = static_cast<std::int64_t>(server.churn - churn_seen);
        churn_seen = server.churn;
        for (const auto& [key, p] : pager.brought) {
            for (std::int64_t q = p - churn; q <= p + churn; ++q) w.brought[key].insert(q);
        }
        const std::size_t allowed = kFarFinishRequests + own_answers(w, expected_page, strong);
        if (pager.requests > allowed) {
            fail(w.name, std::to_string(pager.requests) + " requests, more than the " +
                             std::to_string(allowed) + " the page may take");
        }
        if (trace) {
            const auto [a, b] = pager.label();
            *trace << w.name << (pager.failed ? " (failed)" : "") << " page " << pager.page << "/"
                   << pager.pages << " \"" << a << " - " << b << " de " << pager.total << "\" rows";
            for (const auto& r : pager.rows) *trace << " " << ModelPager::number_of(r).substr(4);
            *trace << " | not read " << pager.end.unreadable_orders << ", missing "
                   << pager.end.missing << (pager.end.short_of_orders ? ", short" : "")
                   << (pager.end.past_total ? ", past total" : "")
                   << (pager.step.ask_again ? ", ask again" : "") << ", " << pager.requests
                   << " requests\n";
        }
        w.strong = w.strong && (by_places || faulted);
        w.told = w.told || pager.tells_a_loss();
        if (!pager.failed && !pager.none_left &&
            (pager.end.missing > 0 || pager.end.short_of_orders || pager.end.cut)) {
            w.short_at.push_back(pager.label());
        }
        if (faulted && !server.broke && !live && !server.count_wobbles && !pager.failed &&
            pager.end.list_changed) {
            fail(w.name, "a request failed, and the page says the list changed");
        }
        if (!pager.failed && !pager.none_left) {
            if (w.first_page == 0) {
                w.first_page = pager.page;
                w.anchor = pager.total;
                w.anchor_length = server.total();
            }
            w.low_page = std::min(w.low_page, pager.page);
            w.high_page = std::max(w.high_page, pager.page);
        }
        if (pager.tells_a_loss() && !pager.failed && !pager.none_left) {
            w.told_at.push_back(pager.label());
        }
        if (pager.failed) {
            // The page shown before stays, and says why.
            if (strong) fail(w.name, "the load failed");
            return;
        }
        if (pager.none_left) {
            // Nothing after the page shown, which stays as the last: a list that keeps its own
            // has the page after it.
            if (strong) fail(w.name, "nothing after the page shown");
            return;
        }
        const auto [first, last] = pager.label();
        const gui::PageEnd& end = pager.end;
        // Whatever the server sends, a page's rows run the user's way.
        for (std::size_t i = 1; i < pager.rows.size(); ++i) {
            if (OrdersServerModel::beyond(stamp_of(pager.rows[i - 1]), stamp_of(pager.rows[i]),
                                          g.ascending)) {
                fail(w.name, pager.rows[i] + " out of the user's order");
            }
        }
        for (const auto& r : pager.rows) {
            if (!w.shown.insert(r).second) fail(w.name, r + " shown twice");
        }
        // Each press moves the box by one, and the labels of consecutive pages neither share
        // places nor skip any, however the list or its count changed; a page read again
        // replaces the one it reads. Places count from the walk's end: walking back towards it
        // over pages whose starts were found before the list changed, a page read again holds
        // the orders that joined before it, more than its share, and only the pages away from
        // that end keep their places.
        // A list that runs by something close to the instant has pages a place or two off
        // their share where a cursor passed over an order, or an answer brought one early.
        // Read from the far end, pages are numbered and labelled by the count: one that moves
        // alone by one moves them by a place.
        const bool far_by_count = w.from_far_end && server.count_wobbles;
        if (!server.broke && !server.loosely_sorted && !server.unread_swapped && !far_by_count &&
            w.step != 0) {
            // Read from the far end, the page that holds the list's start begins at its first
            // place and is numbered 1: where the count the walk's first page went by was not
            // the list's length, or the list changed since, the labels and boxes before it went
            // by that count and this one cannot follow them.
            const bool start_again =
                w.from_far_end && first == 1 &&
                (w.anchor != w.anchor_length || w.begin_version != server.version);
            if (!strong && !w.again && pager.page != expected_page &&
                !(start_again && pager.page == 1)) {
                fail(w.name, "the box should say " + std::to_string(expected_page));
            }
            const auto& before = w.again ? w.label_before : w.label;
            const bool away = (w.step > 0) != w.from_far_end;
            if ((away || w.begin_version == server.version) && !start_again && first != 0 &&
                before.first != 0 &&
                (w.step > 0 ? first != before.second + 1 : last != before.first - 1)) {
                fail(w.name, "the label does not follow \"" + std::to_string(before.first) + " - " +
                                 std::to_string(before.second) + "\"");
            }
        }
        // A page of no places stands where its places would begin: the page after it, and the
        // one "<" goes back to from it, join it there. Else a walk back from it would hold the
        // page before it to following itself.
        if (first != 0 || (pager.total >= 1 && w.label.first != 0)) {
            if (!w.again) w.label_before = w.label;
            w.label =
                first != 0 ? std::pair{first, last} : std::pair{pager.before + 1, pager.before};
        }
        if (!strong) return;
        if (pager.total != total) fail(w.name, "total " + std::to_string(pager.total));
        if (pager.pages != pages) fail(w.name, std::to_string(pager.pages) + " pages");
        if (pager.page != expected_page) {
            fail(w.name, "the box should say " + std::to_string(expected_page));
        }
        const std::int64_t from = (static_cast<std::int64_t>(pager.page) - 1) * size;
        const std::int64_t share = total == 0 ? 0 : std::min(size, total - from);
        if (end.places < share && !end.short_of_orders) fail(w.name, "short and not told");
        if (!end.short_of_orders && share > 0 && (first != from + 1 || last != from + share)) {
            fail(w.name, "not the page's places");
        }
        if (end.missing > 0 && !end.short_of_orders) fail(w.name, "places missing, not told");
        std::int64_t previous = 0;
        std::optional<Stamp> previous_at;
        for (const auto& r : pager.rows) {
            const auto p = place_of(r);
            // An order that its own page of the walk tells missing may come on another page, one
            // whose answers brought it: shown out of its place rather than never. Whether its
            // page tells it is known once the walk is done.
            if (p < first || p > last) {
                w.misplaced.push_back({r, p,
                                       "page " + std::to_string(pager.page) + " \"" +
                                           std::to_string(first) + " - " + std::to_string(last) +
                                           "\""});
            }
            // Orders of one instant have nothing to tell their order by but how they came.
            if (p < previous && !(previous_at && *previous_at == stamp_of(r))) {
                fail(w.name, r + " out of order");
            }
            previous = p;
            previous_at = stamp_of(r);
        }
        if (!end.short_of_orders && share > 0) {
            std::int64_t unread = 0;
            for (auto p = first; p <= last; ++p) unread += readable_at[p] ? 0 : 1;
            if (unread != end.unreadable_orders) {
                fail(w.name, std::to_string(unread) + " orders not read there");
            }
        }
    };
    // Each order that stayed in the list all the walk long and came in an answer the walk
    // received is shown, or its own page, the one whose label names its place when it came,
    // says that orders are missing from it.
    // Of a server that hides what lies past a count too small, whether the place `p` (in the
    // user's direction, of `n`) lies past that count from the walk's end.
    auto past_said_total = [&](std::int64_t p, bool from_far_end, std::int64_t n = -1) {
        if (!server.hides_past_total || !server.total_said) return false;
        if (n < 0) n = total;
        return (from_far_end ? n - p + 1 : p) > *server.total_said;
    };
    // Each order that stayed in the list all the walk long and came in an answer the walk
    // received is shown, or its own page, the one whose label names its place when it came, says
    // that orders are missing from it.
    const bool all_readable = std::all_of(server.list.begin(), server.list.end(),
                                          [](const ModelOrder& o) { return o.readable; });
    auto check_brought = [&](const Walk& w) {
        if (judged_by_answers && !server.broke && !server.hides_losses && !w.judges_none) {
            for (const auto& [key, places] : w.brought) {
                if (w.shown.count(key) > 0 || server.passed_unseen.count(key) > 0) continue;
                if (server.find(key) == server.list.size()) continue;            // it left
                if (live && index_of(w.begun, key) == w.begun.size()) continue;  // it joined
                const Stamp t = stamp_of(key);
                if (w.edge && OrdersServerModel::beyond(t, *w.edge, g.ascending)) continue;
                if (w.judged_after && !OrdersServerModel::beyond(t, *w.judged_after, g.ascending)) {
                    continue;
                }
                if (w.judged_before &&
                    !OrdersServerModel::beyond(*w.judged_before, t, g.ascending)) {
                    continue;
                }
                if (!live && total > kWalkedWhole) {
                    const std::int64_t p = place_of(key);
                    if (p < w.from_place || p > w.to_place) continue;
                }
                if (w.says_missing(places) || w.past_stop(places)) continue;
                // In a list sorted loosely, a cursor passes over orders next to where it stands,
                // and a line not read has a page finished from the other end, where the count
                // puts its orders: the places the two ends give differ by what the cursors
                // passed over. So they do where answers are too short to show how far orders
                // stand out of their places. Else an order's page is one within that reach.
                if (server.loosely_sorted) {
                    const std::int64_t d = server.loose_places;
                    const std::int64_t answer =
                        server.cap > 0 ? std::min<std::int64_t>(server.cap, g.page_size)
                                       : g.page_size;
                    if (!all_readable || answer <= d + 1) continue;
                    std::set<std::int64_t> near;
                    for (const std::int64_t p : places) {
                        for (std::int64_t q = p - d; q <= p + d; ++q) near.insert(q);
                    }
                    if (w.says_missing(near)) continue;
                }
                // Where the list changed since the walk began, its labels count places as the
                // walk found them: a page that names a place the order held during the walk is
                // its own.
                if (w.begin_version != server.version) {
                    const auto held = w.held.find(key);
                    if (held != w.held.end() && w.says_missing(held->second)) continue;
                }
                fail_walk(w.name, key + " came in an answer at place " +
                                      std::to_string(*places.begin()) +
                                      ", never shown, and its page does not say it is missing");
            }
        }
    };
    // Of a count that moves alone, the orders past the count the walk forward's last load gave,
    // in the list as that walk ended.
    std::set<std::string> past_forward_count;
    auto check_walk = [&](const Walk& w) {
        for (const auto& m : w.misplaced) {
            if (!w.says_missing({m.place})) {
                fail_walk(w.name, m.page + ": " + m.row + " at place " + std::to_string(m.place));
            }
        }
        if (live) {
            // Judged order by order, over the orders that stayed in the list all the walk long.
            // Walking on from a cursor holds each of them wherever the list changes; read again
            // from where their pages began (back, and back towards the far end), orders that
            // joined before them push them past their pages, and only the loss is told; so it
            // is where lines not read stop the cursor, and the page is finished from the far
            // end by a count that no longer holds.
            // A walk from the far end runs its cursor from the list's other end.
            // It must do so of the list as the walk began too: orders that joined before it may
            // stand where no cursor of the page's size passes them, its answers taken by what
            // they open with again (an inclusive cursor, orders before the cursor sent again, a
            // line sent twice), and the page whose places they hold can only tell them missing.
            const auto reaches_begun = [&] {
                OrdersServerModel begun = server;
                begun.list = w.begun;
                return CursorRead(begun, w.from_far_end != g.ascending, size).reach() ==
                       begun.total();
            };
            const bool cursor_walk =
                (w.from_far_end ? far_reach : near_reach) == total && reaches_begun();
            if (w.judges_none) return;
            const bool all_read = std::all_of(g.server.list.begin(), g.server.list.end(),
                                              [](const ModelOrder& o) { return o.readable; });
            for (const ModelOrder& o : w.begun) {
                if (!o.readable) continue;
                if (w.edge && OrdersServerModel::beyond(o.stamp(), *w.edge, g.ascending)) continue;
                if (w.judged_after &&
                    !OrdersServerModel::beyond(o.stamp(), *w.judged_after, g.ascending)) {
                    continue;
                }
                if (w.judged_before &&
                    !OrdersServerModel::beyond(*w.judged_before, o.stamp(), g.ascending)) {
                    continue;
                }
                const std::string key = o.key();
                if (index_of(server.list, key) == server.list.size()) continue;  // it left
                if (w.shown.count(key) > 0 || server.passed_unseen.count(key) > 0) continue;
                if (server.hides_losses) continue;
                // A cursor walk over orders that can all be read, of a list that runs by their
                // instants, goes on from each page to the next: every order that stays is on its
                // page.
                if (cursor_walk && all_read && !server.broke && !server.loosely_sorted) {
                    fail_walk(w.name, key + " stayed in the list, never shown");
                    continue;
                }
                // Otherwise each order is shown or its own page says orders are missing from
                // it: the one whose label names the place it had when an answer brought it (see
                // check_brought), or, for one no answer brought, a place it held in the list
                // during the walk.
                if (w.blind_far.count(key) > 0) continue;
                if (server.broke) {
                    // A server that also breaks its list can lose orders anywhere: only the loss
                    // is told, by one of the walk's pages. But a cursor that filters by instant
                    // a list that runs by something else passes over an order next to where it
                    // stands before any answer brings it: nothing of the walk's answers shows it
                    // was there, and no count that breaks too tells it either.
                    if (server.loosely_sorted && w.brought.count(key) == 0) continue;
                    const std::size_t i = index_of(server.list, key);
                    const auto n = static_cast<std::int64_t>(server.list.size());
                    const std::int64_t p = g.ascending ? n - static_cast<std::int64_t>(i)
                                                       : static_cast<std::int64_t>(i) + 1;
                    if (!w.told && w.past_count.count(key) == 0 &&
                        !past_said_total(p, w.from_far_end, n)) {
                        fail_walk(w.name, key + " stayed in the list, never shown, and not told");
                    }
                    continue;
                }
                if (w.brought.count(key) > 0) continue;
                // A cursor that filters by instant a list that runs by something else passes
                // over an order next to where it stands before any answer brings it.
                if (server.loosely_sorted) continue;
                const auto held = w.held.find(key);
                if (held != w.held.end() &&
                    (w.says_missing(held->second) || w.past_stop(held->second))) {
                    continue;
                }
                if (w.past_count.count(key) > 0) continue;
                if (server.count_wobbles) {
                    // A count that moves alone by one either way puts what a page finished from
                    // the other end holds up to two places off where the list has it, as for an
                    // order an answer brought.
                    if (held != w.held.end() && !all_read) {
                        std::set<std::int64_t> near;
                        for (const std::int64_t p : held->second) {
                            for (std::int64_t q = p - 2; q <= p + 2; ++q) near.insert(q);
                        }
                        if (w.says_missing(near)) continue;
                    }
                    // And the walk forward ends by the count its last load gave: one place short
                    // of the list where the count moved down, as a list that lost an order would
                    // answer. The order past it has no page of that walk, nor of the walk back
                    // that retraces it.
                    if (!w.from_far_end && past_forward_count.count(key) > 0) continue;
                }
                // Where a line not read, or an order tied with another, changed places with its
                // neighbour in an answer, nothing puts them back: the pages next to it may each
                // be a place off, and an order's own page is one a place from where it stood.
                if (held != w.held.end() && server.unread_swapped) {
                    std::set<std::int64_t> near;
                    for (const std::int64_t p : held->second) {
                        for (std::int64_t q = p - 1; q <= p + 1; ++q) near.insert(q);
                    }
                    if (w.says_missing(near)) continue;
                }
                fail_walk(w.name, key + " stayed in the list, came in no answer, and no page " +
                                      "of its places says it is missing");
            }
            return;
        }
        std::int64_t from = w.from_place, to = w.to_place;
        std::int64_t first = total + 1, last = 0;
        if (total > kWalkedWhole && !w.strong) {
            // A server that breaks its list may put orders a few places from where they are:
            // a walk of a few of its pages is judged between the places of its rows.
            for (const auto& r : w.shown) {
                const std::int64_t p = place_of(r);
                if (p < 0) continue;
                first = std::min(first, p);
                last = std::max(last, p);
            }
            if (!w.from_far_end) to = std::min(to, last);
            if (w.from_far_end || from > 1) from = std::max(from, first);
        }
        const auto order_at = [&](std::int64_t p) -> const ModelOrder& {
            return list[g.server.at(g.ascending, static_cast<std::size_t>(p - 1))];
        };
        for (std::int64_t p = from; p <= to; ++p) {
            const ModelOrder& o = order_at(p);
            if (!o.readable) continue;
            const std::string number = o.key();
            const bool shown = w.shown.count(number) > 0;
            // Two orders of one instant that the server swapped in its answers stand in either
            // order for any client, as a valid list may hold a tie either way: where the one
            // shown is the walk's farthest row, the other lies past the walk's end.
            const std::int64_t farther = w.from_far_end ? p - 1 : p + 1;
            if (!shown && server.unread_swapped && farther == (w.from_far_end ? first : last) &&
                farther >= 1 && farther <= total && order_at(farther).stamp() == o.stamp() &&
                w.shown.count(order_at(farther).key()) > 0) {
                continue;
            }
            // What a cursor reaches from either end is shown; past that, a search for where a
            // page lies may reach more, and an order it does not reach is told by its page.
            if (w.strong && reachable(p, w.from_far_end) && !shown) {
                fail(w.name, number + " at place " + std::to_string(p) + " never shown");
            }
            // A cursor that filters by instant a list that runs by something else passes over an
            // order next to where it stands before any answer brings it.
            const bool passed_by_cursor = server.loosely_sorted && w.brought.count(number) == 0;
            if (!shown && !server.hides_losses && !past_said_total(p, w.from_far_end) &&
                !passed_by_cursor && (w.strong ? !w.tells(p) : !w.told)) {
                fail(w.name, number + " at place " + std::to_string(p) +
                                 " never shown, and not told by its page");
            }
        }
    };
    // What the walk cannot tell of the list as it is at a press.
    auto note_press = [&](Walk& w) {
        if (!live) return;
        const bool up = w.from_far_end ? !g.ascending : g.ascending;
        const std::size_t n = server.list.size();
        // A list that grew past the count its server gives: past the count only orders read are
        // sure to be orders, and a line not read there looks like a line that is none, so the
        // orders after it go untold.
        if (!server.total_said || *server.total_said <= 0) return;
        bool unread_past = false;
        for (auto i = static_cast<std::size_t>(*server.total_said); i < n; ++i) {
            const ModelOrder& o = server.list[server.at(up, i)];
            if (!o.readable) unread_past = true;
            if (o.readable && unread_past) w.past_count.insert(o.key());
        }
    };
    // The list as the load of the page shown began: the walk back begins with that page.
    std::vector<ModelOrder> list_at_load;
    // The orders a strict cursor passed over unseen since that load: loads that failed, or found
    // nothing after the page shown, left that page shown.
    std::set<std::string> unseen_since_load;
    // The orders of the list as a walk begins: those that stay in the list to the walk's end
    // are each on exactly one of its pages, whatever joins or leaves. An order that leaves does
    // not come back.
    auto begin_walk = [&](Walk& w) {
        server.change_before(++presses);
        if (live) w.begun = list_at_load = server.list;
        w.begin_version = server.version;
        churn_seen = server.churn;
        server.passed_unseen.clear();
        note_press(w);
        note_places(w);
    };
    auto press = [&](Walk& w, auto move, int step) {
        const std::int32_t page = pager.page;
        server.change_before(++presses);
        std::vector<ModelOrder> before_load = live ? server.list : std::vector<ModelOrder>{};
        note_press(w);
        // ">" reads a page that broke off again, and so does "<" from the far end.
        const bool again = pager.step.ask_again && (step > 0 || pager.walk.from_far_end);
        // A page asked for again replaces what it showed.
        if (again) {
            for (const auto& r : pager.rows) w.shown.erase(r);
        }
        // A page read again is judged by the press that moved to it, whichever reads it again.
        if (!again || w.step == 0) w.step = step;
        w.again = again;
        churn_seen = server.churn;
        const std::set<std::string> unseen_before = server.passed_unseen;
        move();
        // A load that failed, or found nothing after the page shown, leaves that page shown.
        const bool loaded = !pager.failed && !pager.none_left;
        if (live && loaded) list_at_load = std::move(before_load);
        if (loaded) unseen_since_load.clear();
        for (const auto& key : server.passed_unseen) {
            if (unseen_before.count(key) == 0) unseen_since_load.insert(key);
        }
        check_page(w, again ? page : page + step);
    };

    // A long list is walked a few pages from each end: from its start with ">" to a few pages
    // past the first page its cursor stops on (the page holding the place after `reach`, from
    // that end, whose first page holds `first_holds`), a few back with "<", and from the far
    // end with ">>" and "<" as far. Each walk is judged over the places of its pages.
    const bool whole = total <= kWalkedWhole;
    auto pages_from_an_end = [&](std::int64_t reach, std::int64_t first_holds) {
        if (whole) return pages;
        std::int64_t stuck = 0;
        if (reach < total) stuck = reach < first_holds ? 1 : 2 + (reach - first_holds) / size;
        return static_cast<std::int32_t>(std::min<std::int64_t>(
            pages, std::clamp<std::int64_t>(stuck + kPagesPast, kFewPages, kMostPages)));
    };
    const std::int32_t forward_pages = pages_from_an_end(near_reach, size);
    const std::int32_t far_pages =
        pages_from_an_end(far_reach, total - (static_cast<std::int64_t>(pages) - 1) * size);
    // The instants of the rows a walk showed nearest its end and farthest from it, in the
    // user's direction: between them lie the orders of a changing list it is judged by.
    auto shown_span = [&](const Walk& w) -> std::optional<std::pair<Stamp, Stamp>> {
        if (w.shown.empty()) return std::nullopt;
        Stamp nearest = stamp_of(*w.shown.begin()), farthest = nearest;
        for (const auto& r : w.shown) {
            const Stamp t = stamp_of(r);
            if (OrdersServerModel::beyond(nearest, t, g.ascending)) nearest = t;
            if (OrdersServerModel::beyond(t, farthest, g.ascending)) farthest = t;
        }
        return std::pair{nearest, farthest};
    };
    const auto places_of = [&](std::int32_t page) {
        return std::max<std::int64_t>(0, static_cast<std::int64_t>(page) - 1) * size;
    };

    // A page that a few presses in a row read again, each time no further, is where the walk
    // ends.
    constexpr int kAsksAgain = 3;
    // At the box numbered 1 "<" does nothing: a page there that asks to be read again is read
    // by ">", as its notice says and as at any box, a few times as a user would. It replaces
    // the page shown and follows the same label.
    auto reads_again = [&] { return !pager.can_go_back() && pager.step.ask_again; };
    auto read_first_page_again = [&](Walk& w) {
        for (int tries = 0; reads_again() && tries < kAsksAgain; ++tries) {
            press(
                w, [&] { pager.next(); }, 1);
        }
    };

    Walk forward{"forward", {}};
    forward.to_place = total;
    begin_walk(forward);
    pager.first();
    // The first page is a load as any press's: what its cursor passed over unseen lies past the
    // page, where a walk back that begins with it reads nothing.
    unseen_since_load = server.passed_unseen;
    check_page(forward, 1);
    // Nor does a walk of a few pages end on a page whose answer broke off: its notice asks for
    // ">", which reads it again, and a user presses it. The cut page's label spans the places it
    // shows, and no client can show those after the failed request on it.
    const auto broke_off = [&] { return pager.step.ask_again && pager.end.cut; };
    int again = 0;
    for (int moves = 0; pager.can_go_forward() && moves < forward_pages + server.joined + 8 &&
                        (whole || pager.page < forward_pages || broke_off()) && again < kAsksAgain;
         ++moves) {
        press(
            forward, [&] { pager.next(); }, 1);
        again = forward.again && pager.step.ask_again ? again + 1 : 0;
    }
    // A walk may end at a page that names places no request reached past the lines its cursor
    // cannot pass, or a request that the server refuses each time, where ">" asks for it again:
    // the walk from the other end shows what lies past it. On a long list a search finds what
    // lies there wherever the server answers it.
    auto stopped = [&] {
        return pager.failed || (!pager.none_left && pager.step.ask_again &&
                                (pager.end.cut || pager.end.missing > 0));
    };
    const bool forward_stopped = stopped();
    if (forward.strong && pager.page != forward_pages && !(forward_stopped && !searched_near)) {
        fail(forward.name, whole ? std::string("the last page not reached")
                                 : "page " + std::to_string(forward_pages) + " not reached");
    }
    if (forward_stopped) {
        forward.stopped = true;
        forward.to_place = std::min(total, places_of(forward.high_page + 1));
        const auto span = shown_span(forward);
        forward.judges_none = !span;
        if (span) forward.edge = span->second;
    }
    if (!whole) {
        forward.to_place = std::min(total, places_of(forward.high_page + 1));
        const auto span = shown_span(forward);
        forward.judges_none = !span;
        if (span) forward.judged_before = span->second;
    }
    if (server.count_wobbles) {
        const std::size_t n = server.list.size();
        for (auto i = static_cast<std::size_t>(std::max<std::int64_t>(pager.last_count, 0)); i < n;
             ++i) {
            past_forward_count.insert(server.list[server.at(g.ascending, i)].key());
        }
    }
    check_walk(forward);

    // The walk back retraces the walk forward from its last page: what that walk told of its
    // pages holds for the pages after them.
    Walk back{"back", {}, forward.told, !server.broke && !live && !server.loose};
    back.shown.insert(pager.rows.begin(), pager.rows.end());
    back.to_place = forward.to_place;
    back.low_page = back.high_page = pager.page;
    back.label = forward.label;
    // The walk forward may end on a page of no places, right after the last page with a label:
    // the first page back is that page again, and ends where the page of no places began.
    if (pager.label().first == 0 && forward.label.first != 0) {
        back.label = {forward.label.second + 1, forward.label.second};
    }
    back.begin_version = forward.begin_version;
    // Retracing the walk forward, the places its orders held then are theirs too.
    back.held = forward.held;
    if (pager.tells_a_loss() && !pager.failed && !pager.none_left) {
        back.told_at.push_back(pager.label());
    }
    // So does a page where the walk forward stopped, that says orders are missing from it; the
    // walk back retraces no place past it.
    if (forward_stopped && !forward.short_at.empty())
        back.short_at.push_back(forward.short_at.back());
    // The walk back begins at the page shown: what it says is missing from it, it says for the
    // walk back too.
    if (!pager.failed && !pager.none_left &&
        (pager.end.missing > 0 || pager.end.short_of_orders || pager.end.cut)) {
        back.short_at.push_back(pager.label());
    }
    back.stopped = forward.stopped;
    // Its first page is that one, as the walk forward loaded it: orders that joined while that
    // load was under way, or after it, joined during the walk back. No request of the walk back
    // reads that page again, and no client could tell from it what joined at places its answers
    // had passed.
    if (live) back.begun = list_at_load;
    // What the walk forward's cursor passed over unseen after it loaded that page lies past it,
    // where the walk back reads nothing: a list where that order left and the cursor's own
    // stayed gives the same answers, and no request of the walk back could tell them apart.
    server.passed_unseen = unseen_since_load;
    note_press(back);
    note_places(back);
    // The walk back covers the places up to the last row the walk forward showed: orders that
    // joined past it are no page's of it.
    if (!pager.rows.empty()) back.edge = stamp_of(pager.rows.back());
    if (pager.rows.empty() && forward_stopped) {
        back.edge = forward.edge;
        back.judges_none = forward.judges_none;
    }
    for (int moves = 0;
         pager.can_go_back() && moves < pages + server.joined + 8 && (whole || moves < kPagesBack);
         ++moves) {
        press(
            back, [&] { pager.previous(); }, -1);
    }
    read_first_page_again(back);
    if (!whole) {
        back.from_place = places_of(back.low_page) + 1;
        const auto span = shown_span(back);
        back.edge.reset();
        back.judges_none = !span || forward.judges_none;
        if (span) back.judged_after = span->first;
        back.judged_before = forward.judged_before;
    }
    check_walk(back);

    Walk far{"from the far end", {}};
    const bool far_walked = pager.can_go_forward() || pages > 1;
    if (far_walked) {
        far.from_far_end = true;
        far.to_place = total;
        begin_walk(far);
        pager.last();
        check_page(far, pages);
        // A ">>" that failed before its rows leaves the page shown, and the walk, as they were:
        // no press but ">>" again asks for what failed, and a walk that stopped there has shown
        // nothing from the far end to be judged by.
        for (int tries = 0; pager.failed && tries < kAsksAgain; ++tries) {
            server.change_before(++presses);
            note_press(far);
            pager.last();
            check_page(far, pages);
        }
        const std::int32_t to_page = pages - far_pages + 1;
        again = 0;
        // As many presses as the walk forward's: pages a press cannot get past, as one whose
        // request the server refuses each time, end a long list's walk within its few pages.
        for (int moves = 0;
             (pager.can_go_back() || reads_again()) && moves < far_pages + server.joined + 8 &&
             (whole || pager.page > to_page || reads_again() || broke_off()) && again < kAsksAgain;
             ++moves) {
            if (reads_again()) {
                press(
                    far, [&] { pager.next(); }, 1);
            } else {
                press(
                    far, [&] { pager.previous(); }, -1);
            }
            again = far.again && pager.step.ask_again ? again + 1 : 0;
        }
        read_first_page_again(far);
        const bool far_stopped = stopped();
        if (far.strong && pager.page != to_page && !(far_stopped && !searched_far)) {
            fail(far.name, whole ? std::string("the first page not reached")
                                 : "page " + std::to_string(to_page) + " not reached");
        }
        if (far_stopped) {
            far.stopped = true;
            // A walk whose ">>" never loaded has shown nothing from the far end: the page still
            // shown is another walk's, and no place is this one's.
            far.from_place =
                far.first_page == 0 ? total + 1 : std::max<std::int64_t>(1, pager.label().first);
            const auto span = shown_span(far);
            far.judges_none = !span;
            if (span) far.judged_after = span->first;
        }
        if (!whole && far.first_page > 0) {
            // Counted from the far end: the first page's places, as the server's count gives
            // them, then a page's size for each page after it.
            const std::int64_t counted =
                g.server.total_said && *g.server.total_said > 0 ? *g.server.total_said : total;
            const std::int64_t first_holds = std::clamp<std::int64_t>(
                counted -
                    places_of(gui::orders_page_count(static_cast<std::uint64_t>(counted), size)),
                1, size);
            const std::int64_t covered = first_holds + places_of(far.first_page - far.low_page + 1);
            far.from_place = std::max<std::int64_t>(1, total - covered + 1);
        }
        if (!whole) {
            const auto span = shown_span(far);
            far.judges_none = !span;
            if (span) far.judged_after = span->first;
        }
        check_walk(far);
    }
    // Whether the server broke its list is known once every walk is done.
    check_brought(forward);
    check_brought(back);
    if (far_walked) check_brought(far);
    if (failures == 0) return "";
    std::ostringstream head;
    head << server.what << (g.server.broke || server.broke || live ? " (breaks its list)" : "")
         << ":\n"
         << out.str();
    if (failures > 6) head << "  and " << failures - 6 << " more\n";
    return head.str();
}

}  // namespace dosario::test
