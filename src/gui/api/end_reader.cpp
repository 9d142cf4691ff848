#include "gui/api/end_reader.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace dosario::gui {
namespace {

/// Places a line not read may come off the order it came in before, where the server swaps
/// neighbouring lines: two swaps, one in each answer, put it two places off.
constexpr std::size_t kRunDisplacement = 2;

}  // namespace

void PageRead::EndReader::expect_junction(const std::vector<std::uint64_t>& unread,
                                          std::string number, std::size_t read_between) {
    // The near reader's lines after its cursor come in this reader's answers the other way.
    junction_.expected =
        Junction{{unread.rbegin(), unread.rend()}, std::move(number), false, read_between};
    const std::unordered_set<std::uint64_t> lines(unread.begin(), unread.end());
    junction_.expected->telling = lines.size() >= 2 && lines.size() == unread.size();
}

void PageRead::EndReader::begin_answer(std::int64_t limit, std::int64_t total, bool probe) {
    answer_ = Answer{
        .limit = std::max<std::int64_t>(limit, 0) + lead_,
        .total_left = total > 0 ? total - reached_ : std::numeric_limits<std::int64_t>::max(),
        .probe = probe,
        .request_after = cursor_.after,
        .request_key = cursor_.after_key,
        .request_unread = cursor_.unread_after,
        .request_read_after = cursor_.read_after,
        .sort = SortCheck(ascending_),
        .sort_all = SortCheck(ascending_),
        .longest_before = longest_,
        .longest_times_before = longest_times_,
    };
    for (const std::uint64_t line : cursor_.unread_after) ++answer_.repeatable[line];
    for (const std::uint64_t line : cursor_.unread_maybe) ++answer_.maybe_again[line];
    // Two lines not read or more, of different bytes, after the cursor: which they are shows.
    answer_.unread_run_open =
        std::unordered_set<std::uint64_t>(cursor_.unread_after.begin(), cursor_.unread_after.end())
            .size() >= 2;
    answer_.run_telling = answer_.unread_run_open;
}

PageRead::EndReader::Verdict PageRead::EndReader::order(const OrderDto& order,
                                                        const std::string& key) {
    ++answer_.line_count;
    answer_.last_unread.reset();
    if (passing_.met) {
        if (far_ && !passing_.echoed) take_stray(order, key);
        return Verdict::Dropped;
    }
    note_how_answer_runs(order, key);
    if (repeat(order, key)) return order_again(order, key);
    // The same order twice in one answer: the second is passed over and counts for nothing.
    if (!answer_.numbers.insert(key).second) {
        ++answer_.copies;
        event(Event::Kind::Own, 0, {});
        return Verdict::Dropped;
    }
    return new_order(order, key);
}

void PageRead::EndReader::note_how_answer_runs(const OrderDto& order, const std::string& key) {
    if (answer_.line_count == 1 && answer_.request_after && key == answer_.request_key)
        cursor_again_ = true;
    // How the answer runs, repeats of orders the walk has included (a server that ignores the
    // direction shows it by them too), each order where it first came.
    if (answer_.numbers.count(key) == 0 && answer_.repeated.count(key) == 0) {
        answer_.sort_all.add(order.created_at, key);
        if (!repeat(order, key)) answer_.sort.add(order.created_at, key);
        if (answer_.request_after && before(order.created_at, *answer_.request_after))
            ++answer_.against_cursor;
    }
    // Asked from a cursor, an answer that opens with the order the walk began with, at
    // another instant than the cursor's: the server starts from the list's end again.
    if (answer_.line_count == 1 && answer_.request_after && !first_key_.empty() &&
        key == first_key_ && order.created_at != *answer_.request_after) {
        stale_ = true;
    }
}

PageRead::EndReader::Verdict PageRead::EndReader::order_again(const OrderDto& order,
                                                              const std::string& key) {
    note_head_before_cursor(order, key);
    // Past the page's places, an order the walk has is the list going on there: the
    // server counts it against the limit as any line.
    bool past_page = false;
    if (far_ && !own(key)) {
        const bool within =
            reached_ + static_cast<std::int64_t>(answer_.lines.size()) < target_end_;
        past_page = !within;
        if (within && !answer_.junction_at) {
            // An order of the page, or of a page before it, where the list should still
            // hold the page's places: the two ends have met, and the list is shorter
            // than its total says.
            passing_.met = true;
            return Verdict::Dropped;
        }
        event(Event::Kind::Other, 0, key);
    }
    const bool stood_over = stood_back_over(order, key);
    const bool opening = opens_with_placed(key) || stood_over;
    if (!far_ || own(key)) {
        event(Event::Kind::Own, 0, {});
        // Lines not read before it are the reader's too, where the answer opens with what
        // the reader has (a server that sends the same lines again).
        if (opening) answer_.repeat_mark = answer_.lines.size();
    }
    ++answer_.read_repeats;
    if (!answer_.repeated.insert(key).second) {
        ++answer_.copies;
    } else if (opening || past_page) {
        ++answer_.repeats;
    }
    return Verdict::Dropped;
}

void PageRead::EndReader::note_head_before_cursor(const OrderDto& order, const std::string& key) {
    if (answer_.head && !answer_.run_telling && !answer_.head_unread.empty() &&
        answer_.request_after && key != answer_.request_key &&
        (ascending_ ? order.created_at.seconds < answer_.request_after->seconds
                    : answer_.request_after->seconds < order.created_at.seconds) &&
        ++answer_.head_unread_before == 2) {
        // Orders before the cursor, two of them, after lines not read at the answer's head,
        // where the lines after the cursor do not tell by their bytes which they are: the
        // server went on from before the cursor, or ignored it, and those lines lie before it
        // too. They are lines the walk passed, not those after the cursor, which may still
        // come. One such order alone may be an order sent again among the lines after it.
        for (const std::uint64_t line : answer_.head_unread) ++answer_.repeatable[line];
        answer_.head_unread.clear();
        answer_.head_unread_before = 0;
        answer_.past_cursor = false;
    }
}

bool PageRead::EndReader::stood_back_over(const OrderDto& order, const std::string& key) {
    // The orders read the cursor stood back over lie past it in the list: an answer from it
    // opens with them again, among the lines not read that it stood back over too, and the
    // server counts each against the limit as any line past the cursor.
    if (!answer_.head || !answer_.request_after ||
        answer_.stood_over >= answer_.request_read_after ||
        !before(*answer_.request_after, order.created_at)) {
        return false;
    }
    const bool placed = std::any_of(cursor_.recent.begin(), cursor_.recent.end(),
                                    [&](const WalkPoint::Placed& p) { return p.key == key; });
    if (placed) {
        ++answer_.stood_over;
        answer_.stood_orders.emplace_back(order.created_at, key);
    }
    return placed;
}

bool PageRead::EndReader::opens_with_placed(const std::string& key) {
    // What the server counts against the limit: each order once, however often sent, where
    // the answer opens with the orders just before its cursor. One sent again among new
    // ones, or from elsewhere in the list, is a line more.
    // Sent again, the lines before it lie before it in the list: no more of them than the
    // places the walk has before it, and none of the lines after the cursor; the orders sent
    // again come in the order they were placed.
    bool opening = answer_.head && !answer_.past_cursor && cursor_.recent.empty();
    if (answer_.head && !answer_.past_cursor && !opening) {
        const auto it = std::find_if(cursor_.recent.begin(), cursor_.recent.end(),
                                     [&](const WalkPoint::Placed& p) { return p.key == key; });
        const auto index = static_cast<std::size_t>(it - cursor_.recent.begin());
        if (it != cursor_.recent.end() && (!answer_.opened_at || *answer_.opened_at < index)) {
            answer_.opened_at = index;
            const std::int64_t place = it->place;
            // Each line once: a server may send every line twice.
            std::unordered_set<std::uint64_t> lines;
            for (const Line& l : answer_.lines) lines.insert(l.read ? 0 : l.hash);
            opening = static_cast<std::int64_t>(lines.size()) < place;
        }
    }
    return opening;
}

PageRead::EndReader::Verdict PageRead::EndReader::new_order(const OrderDto& order,
                                                            const std::string& key) {
    event(Event::Kind::Line, answer_.lines.size(), key);
    start_moved();
    answer_.head = false;
    note_displacement(order.created_at);
    const auto index = static_cast<std::int64_t>(answer_.lines.size()) + 1;
    // Within what the answer was asked for past the repeats before it. The total does not
    // bound it: a list that changes, or a server that counts wrong, has orders past it.
    const bool within = index + answer_.repeats <= answer_.limit;
    ++answer_.read;
    // More orders read than the room: the answer sent more than it was asked for, and its
    // room is its first lines.
    if (answer_.read > answer_.limit - answer_.repeats) answer_.over = true;
    Line line{true, within, false, 0, order};
    line.at = order.created_at;
    // An order of a page after this one that the walk showed counts as the line it is, but
    // takes no place of this page.
    line.after_page = shown_after_.contains(key);
    line.key = key;
    Verdict verdict = Verdict::Held;
    if (!within && answer_.over) {
        // Kept as the line it is: an answer a little out of order may owe the room an order
        // that came past it.
        verdict = Verdict::Dropped;
    } else if (!answer_.unread_seen && within && !line.after_page && !answer_.junction_at) {
        // Its place is sure: nothing before it in the answer can be taken out, and it is
        // within the room whichever way the answer ends.
        const std::int64_t place = reached_ + index;
        if (place <= skip_to_ || place > target_end_) {
            verdict = Verdict::Dropped;
        } else {
            line.shown = true;
            verdict = Verdict::Shown;
        }
    }
    answer_.lines.push_back(std::move(line));
    return verdict;
}

void PageRead::EndReader::note_displacement(const UtcDateTime& at) {
    // How far out of its place the order came: the orders before it in the answer that come
    // after it the way asked.
    const auto displaced = static_cast<std::size_t>(
        std::count_if(answer_.read_instants.begin(), answer_.read_instants.end(),
                      [&](const UtcDateTime& t) { return before(at, t); }));
    cursor_.disorder = std::max(cursor_.disorder, displaced);
    answer_.read_instants.push_back(at);
}

void PageRead::EndReader::unread(std::uint64_t hash) {
    ++answer_.line_count;
    if (passing_.met) return;
    if (sent_twice(hash)) return;
    answer_.last_unread = hash;
    // The same line again in one answer: a copy, where the answer holds more than its room.
    const bool copy = !answer_.unread.insert(hash).second;
    if (unread_again(hash, follows_request_run(hash))) return;
    if (meets_near_lines(hash)) return;
    start_moved();
    event(Event::Kind::Line, answer_.lines.size(), {});
    const auto index = static_cast<std::int64_t>(answer_.lines.size()) + 1;
    answer_.unread_seen = true;
    // A line not read past what the total leaves is taken for no order's: only orders read
    // are known to be orders whatever the count says.
    answer_.lines.push_back(
        Line{false, index + answer_.repeats <= answer_.limit && index <= answer_.total_left, false,
             hash, std::nullopt});
    answer_.lines.back().copy = copy;
}

bool PageRead::EndReader::sent_twice(std::uint64_t hash) {
    if (far_ || answer_.last_unread != hash) return false;
    // A server that sends every line twice sends a line not read twice in a row too, whether
    // its first copy was a repeat or took a place: the second is that line again, and takes
    // nothing, not even a repeat's share of the room. Two lines of the same bytes come so as
    // four. Which a server does shows by its orders: in this answer so far, or where it has
    // too few of them yet, in the walk's answer before it.
    const std::size_t orders = answer_.numbers.size() + answer_.repeated.size();
    const bool twice =
        orders >= 2 ? answer_.copies >= static_cast<std::int64_t>(orders) : lines_twice_;
    if (!twice) return false;
    answer_.last_unread.reset();
    return true;
}

bool PageRead::EndReader::follows_request_run(std::uint64_t hash) {
    // The lines not read after the cursor again, in their order, where orders that joined
    // right after the cursor come before them: they are the reader's too, where they tell by
    // their bytes which they are. A server that swaps neighbouring lines sends each of them up
    // to two places off the order it sent them in before: the line is one of the next few of
    // them that have not come again yet.
    bool in_run = false;
    if (answer_.unread_run_open && answer_.unread_run < answer_.request_unread.size()) {
        const std::vector<std::uint64_t>& asked = answer_.request_unread;
        std::vector<bool>& came = answer_.run_came;
        came.resize(asked.size(), false);
        std::size_t looked = 0;
        for (std::size_t i = 0; i < asked.size() && looked < kRunDisplacement + 1; ++i) {
            if (came[i]) continue;
            ++looked;
            if (asked[i] == hash) {
                came[i] = true;
                in_run = true;
                break;
            }
        }
    }
    if (in_run) {
        ++answer_.unread_run;
        if (!answer_.head && answer_.repeatable.count(hash) > 0 && answer_.repeatable[hash] > 0) {
            if (answer_.run_lines == 0) answer_.run_at = answer_.lines.size();
            ++answer_.run_lines;
        }
    } else {
        answer_.unread_run_open = false;
    }
    return in_run;
}

bool PageRead::EndReader::unread_again(std::uint64_t hash, bool in_run) {
    // Where orders came out of their places by up to `cursor_.disorder`, a line not read just
    // after the cursor may come that many new lines past the answer's head.
    const bool near_head = cursor_.disorder > 0 && answer_.lines.size() <= cursor_.disorder;
    if (answer_.head || in_run || near_head) {
        const auto it = answer_.repeatable.find(hash);
        if (it != answer_.repeatable.end() && it->second > 0) {
            --it->second;
            ++answer_.repeats;
            answer_.past_cursor = true;
            if (answer_.head) answer_.head_unread.push_back(hash);
            event(Event::Kind::Own, 0, {});
            return true;
        }
    }
    if (const auto it = answer_.maybe_again.find(hash);
        it != answer_.maybe_again.end() && it->second > 0) {
        --it->second;
        ++answer_.repeats;
        event(Event::Kind::Own, 0, {});
        return true;
    }
    return false;
}

bool PageRead::EndReader::meets_near_lines(std::uint64_t hash) {
    if (!far_ || !junction_.expected || !junction_.expected->telling || answer_.junction_at ||
        reached_ + static_cast<std::int64_t>(answer_.lines.size()) >= target_end_ ||
        std::find(junction_.expected->unread.begin(), junction_.expected->unread.end(), hash) ==
            junction_.expected->unread.end()) {
        return false;
    }
    if (hash == junction_.expected->unread.front()) {
        // The near reader's last line not read, sooner than the count says: the page's
        // places end here, and the rest of the near reader's lines must follow.
        answer_.junction_at = answer_.lines.size();
        return false;
    }
    // Another line the near reader took after its cursor, where the list should still
    // hold the page's places: the server sent the near end's lines again, or the two
    // ends have met. The reader cannot tell its places from the near one's and stops,
    // and the places it did not take are missing.
    passing_.met = passing_.echoed = true;
    return true;
}

void PageRead::EndReader::start_moved() {
    if (far_ || answer_.probe || answer_.request_after || !answer_.lines.empty() ||
        answer_.run_telling)
        return;
    // Asked from the list's start without a cursor, an answer opens with the line not read the
    // reader stands behind. Another line before it means the list changed at its start (the
    // line left, or orders joined before it): one line alone cannot be told again among later
    // ones, so the answer's lines take the places from the list's start, and the line left
    // over is no longer the reader's to pass over.
    std::int64_t lacking = 0;
    for (auto& [line, left] : answer_.repeatable) lacking += std::exchange(left, 0);
    reached_ -= std::min(lacking, reached_);
}

void PageRead::EndReader::take_stray(const OrderDto& order, const std::string& key) {
    // Past where the two ends met, an order no page of the walk has: a cursor over a list that
    // runs a little off the instant passed over it, or it joined there. The page shows it where
    // it has room, once the answer's lines before that point have taken their places.
    // Nor one this answer brought before, whose line takes its place.
    if (page_seen_.count(key) > 0 || passing_.numbers.count(key) > 0 || seen_.contains(key) ||
        shown_after_.contains(key) || !answer_.numbers.insert(key).second) {
        return;
    }
    passing_.strays.push_back(order);
}

std::vector<OrderDto> PageRead::EndReader::end_answer(std::vector<OrderDto>& rows, bool failed) {
    answer_.failed = failed;
    std::vector<OrderDto> released = end_answer_lines(rows);
    for (OrderDto& stray : passing_.strays) {
        // The page's places from where it begins, those of earlier answers' strays too: the two
        // ends may have met before the reader passed the places it was to skip.
        if (skip_to_ + static_cast<std::int64_t>(places_.size()) >= passing_.room_end) break;
        std::string key = order_key(stray);
        page_seen_.insert(key);
        own_.insert(key);
        places_.push_back(Place{true, 0, stray.created_at, std::move(key)});
        rows.push_back(stray);
        released.push_back(std::move(stray));
    }
    passing_.strays.clear();
    if (std::exchange(junction_.reclaim_due, false)) reclaim(rows, released);
    return released;
}

std::vector<OrderDto> PageRead::EndReader::end_answer_lines(std::vector<OrderDto>& rows) {
    if (const std::size_t orders = answer_.numbers.size() + answer_.repeated.size(); orders >= 2)
        lines_twice_ = answer_.copies >= static_cast<std::int64_t>(orders);
    const std::int64_t dropped = drop_repeats_at_head();
    brought_new_ = std::any_of(answer_.lines.begin(), answer_.lines.end(),
                               [](const Line& l) { return !l.repeat; });
    brought_only_unread_ =
        brought_new_ && std::none_of(answer_.lines.begin(), answer_.lines.end(),
                                     [](const Line& l) { return !l.repeat && l.read; });
    check_sort();
    put_in_order();
    bool left_over = false;
    const std::vector<bool> placed =
        answer_.over ? place_first_lines(left_over) : place_orders_read(dropped);
    note_stale_cursor();
    if (answer_.probe) {
        end_look_past();
        return {};
    }
    std::vector<OrderDto> released;
    const std::optional<std::size_t> last_placed = take_places(placed, rows, released, left_over);
    if (reached_ >= target_end_ && left_over) overflowed_ = true;
    // Nothing new from where the cursor stood back: what it stood back over took the answer's
    // room, and the cursor goes on from the farthest order placed. So too for a reader still
    // passing the places before its page (a far reader on its way past the pages after it, a
    // near one behind places the page before named missing): otherwise it stops there and
    // never reaches them.
    if (!brought_new_ && cursor_.read_after > 0 && cursor_.ahead && !full()) {
        cursor_.after = cursor_.ahead;
        cursor_.after_key = cursor_.ahead_key;
        cursor_.unread_after = cursor_.ahead_unread;
        cursor_.read_after = 0;
        cursor_.ahead.reset();
        answer_.moved_on = true;
    }
    if (answer_length() > longest_) {
        longest_ = answer_length();
        longest_times_ = 1;
    } else if (answer_length() == longest_ && longest_ > 0) {
        ++longest_times_;
    }
    begin_junction_check(last_placed);
    hand_back_shown();
    answer_.lines.clear();
    return released;
}

void PageRead::EndReader::hand_back_shown() {
    // An order given back as it came that took no place: the page read has no other copy of it.
    for (Line& l : answer_.lines) {
        if (l.shown && l.order) left_.push_back(std::move(*l.order));
    }
}

std::int64_t PageRead::EndReader::drop_repeats_at_head() {
    // Repeats come first in an answer: a line not read that comes before an order the reader
    // has is one the reader has too (a server that sends the same lines again).
    std::int64_t dropped = 0;
    for (std::size_t i = 0; i < answer_.repeat_mark; ++i) {
        if (answer_.lines[i].read) continue;
        answer_.lines[i].repeat = true;
        ++dropped;
    }
    answer_.repeats += dropped;
    if (answer_.read > answer_.limit - answer_.repeats) answer_.over = true;
    return dropped;
}

void PageRead::EndReader::check_sort() {
    // Orders sent again tell how the server sorts only where the answer brought no new order
    // and most of its lines are orders on the wrong side of its cursor: it sent what lies
    // elsewhere. Lines not read that came with them may be new.
    const bool elsewhere =
        2 * answer_.against_cursor > answer_.sort_all.size() + answer_.unread.size();
    const SortCheck& sort = answer_.sort.size() > 0 || !elsewhere ? answer_.sort : answer_.sort_all;
    if (sort.wrong_way()) {
        // An answer from where it should begin tells which it is. Wholly the other way, it is
        // the way asked only where that answer opens with the order that comes next the way
        // asked: a few orders with neighbours swapped may run so, and a server that sorts the
        // other way sends others, or the same ones from their other end.
        sort_check_.doubt = sort;
        sort_check_.doubt_all = answer_.sort_all;
        sort_check_.doubt_unread = answer_.unread;
        sort_check_.surely = sort.surely_wrong_way();
        sort_check_.before_cursor = static_cast<std::int64_t>(answer_.against_cursor);
        // Checked from the same order before, the same request would bring the same answer:
        // the doubt goes by that one.
        if (sort_check_.answered_from && *sort_check_.answered_from == sort.first_asked() &&
            sort_check_.answered_key == sort.first_asked_key()) {
            settle_sort_check();
        }
    }
}

void PageRead::EndReader::put_in_order() {
    if (!answer_.sort.out_of_order()) return;
    // A little out of order, the answer's orders read take its places of orders read by their
    // instants, so that those nearest the cursor take the page's places left; the lines not read
    // keep theirs.
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; i < answer_.lines.size(); ++i) {
        if (answer_.lines[i].read && answer_.lines[i].order) slots.push_back(i);
    }
    std::vector<Line> orders;
    orders.reserve(slots.size());
    for (const std::size_t i : slots) orders.push_back(answer_.lines[i]);
    std::stable_sort(orders.begin(), orders.end(),
                     [&](const Line& a, const Line& b) { return before(a.at, b.at); });
    for (std::size_t k = 0; k < slots.size(); ++k) {
        Line& slot = answer_.lines[slots[k]];
        Line& line = orders[k];
        slot.order = std::move(line.order);
        slot.key = std::move(line.key);
        slot.at = line.at;
        slot.after_page = line.after_page;
        if (slot.shown != line.shown) moved_shown_ = true;
        slot.shown = line.shown;
    }
}

std::vector<bool> PageRead::EndReader::place_first_lines(bool& left_over) const {
    // The room is the answer's first lines; orders read past it come again from the cursor.
    // Where lines the walk has took the whole room, the cursor stays where it stood and the
    // same request brings the same lines: the orders past the room take it instead.
    std::vector<bool> placed(answer_.lines.size(), false);
    bool any_within = false;
    for (std::size_t i = 0; i < answer_.lines.size(); ++i) {
        if (answer_.lines[i].repeat) continue;
        placed[i] = answer_.lines[i].within;
        any_within = any_within || placed[i];
        if (answer_.lines[i].read && !answer_.lines[i].within) left_over = true;
    }
    if (!any_within && left_over) {
        left_over = false;
        std::int64_t room = answer_.limit;
        for (std::size_t i = 0; i < answer_.lines.size(); ++i) {
            if (answer_.lines[i].repeat) continue;
            if (room-- > 0) {
                placed[i] = true;
            } else if (answer_.lines[i].read) {
                left_over = true;
            }
        }
    }
    return placed;
}

std::vector<bool> PageRead::EndReader::place_orders_read(std::int64_t dropped) {
    // Each order read takes a place; lines not read fill what the room leaves, and the first of
    // the rest were no orders. The count bounds the room only while the orders read stay within
    // it.
    std::vector<bool> placed(answer_.lines.size(), false);
    const auto n = static_cast<std::int64_t>(answer_.lines.size()) - dropped;
    const std::int64_t counted_room =
        answer_.read > answer_.total_left
            ? answer_.limit - answer_.repeats
            : std::min(answer_.limit - answer_.repeats, answer_.total_left);
    const std::int64_t room = std::max(answer_.read, counted_room);
    std::int64_t excess = n - room;
    // Past the room, lines sent again in the answer are copies, passed over first; the first of
    // the rest were no orders.
    std::vector<bool> copy_over(answer_.lines.size(), false);
    for (std::size_t i = 0; i < answer_.lines.size() && excess > 0; ++i) {
        if (answer_.lines[i].repeat || answer_.lines[i].read || !answer_.lines[i].copy) continue;
        copy_over[i] = true;
        answer_.lines[i].copy_over = true;
        --excess;
    }
    for (std::size_t i = 0; i < answer_.lines.size(); ++i) {
        if (answer_.lines[i].repeat || copy_over[i]) continue;
        if (!answer_.lines[i].read && excess > 0) {
            --excess;
            if (!answer_.probe) ++no_order_lines_;
            continue;
        }
        placed[i] = true;
    }
    return placed;
}

void PageRead::EndReader::note_stale_cursor() {
    // A full answer from a cursor of orders the walk has and nothing else: the server does not
    // go on from the cursor.
    if (answer_.request_after && answer_.limit > 0 && answer_length() >= answer_.limit &&
        answer_.read_repeats > 0 &&
        std::all_of(answer_.lines.begin(), answer_.lines.end(),
                    [](const Line& l) { return l.repeat; })) {
        stale_ = true;
    }
}

void PageRead::EndReader::end_look_past() {
    if (junction_.check == Check::Pending) {
        // An answer from where the reader stands: its own lines after its cursor, then the
        // junction again from its start.
        junction_.unread = 0;
        junction_.unsure = false;
        junction_.skipped = 0;
        check_junction(0);
    }
    probe_found_read_ =
        probe_found_read_ || std::any_of(answer_.lines.begin(), answer_.lines.end(),
                                         [](const Line& l) { return !l.repeat && l.read; });
    probe_found_ = probe_found_ || std::any_of(answer_.lines.begin(), answer_.lines.end(),
                                               [](const Line& l) { return !l.repeat; });
    hand_back_shown();
    answer_.lines.clear();
}

std::optional<std::size_t> PageRead::EndReader::take_places(const std::vector<bool>& placed,
                                                            std::vector<OrderDto>& rows,
                                                            std::vector<OrderDto>& released,
                                                            bool& left_over) {
    std::optional<std::size_t> last_placed;
    std::vector<bool> took(answer_.lines.size(), false);
    std::vector<std::size_t> took_read;
    bool run_followed = false;
    for (std::size_t i = 0; i < answer_.lines.size(); ++i) {
        if (answer_.run_lines > 0 && i == answer_.run_at) {
            follow_cursor(i, took_read);
            run_followed = true;
        }
        // The near reader's lines begin here: the page's places end before them.
        if (answer_.junction_at && i >= *answer_.junction_at) break;
        if (!placed[i]) continue;
        Line& line = answer_.lines[i];
        const Take take = may_take(line, left_over);
        if (take == Take::Stop) break;
        if (take == Take::Skip) continue;
        ++reached_;
        last_placed = i;
        took[i] = true;
        take_line(line);
        if (line.read) took_read.push_back(i);
        put_in_place(line, rows, released);
    }
    if (answer_.run_lines > 0 && !run_followed) follow_cursor(answer_.run_at, took_read);
    if (answer_.junction_at) {
        target_end_ = reached_;
        reclaim(rows, released);
    }
    settle_cursor(took, took_read);
    return last_placed;
}

PageRead::EndReader::Take PageRead::EndReader::may_take(const Line& line, bool& left_over) {
    // The order the page ended with is never past itself, written to the millisecond as an
    // order sent again may be.
    if (join_open() && line.read && line.key != join_->key && beyond_join(line.order->created_at) &&
        ++answer_.past_join > cursor_.disorder) {
        // Past where the page after it began: the order the page ended with is gone. Where the
        // walk met orders out of their places by up to `cursor_.disorder`, that many orders past
        // its instant may still come before it.
        join_->reached = true;
        target_end_ = reached_;
    }
    if (reached_ >= target_end_ && !join_open()) {
        left_over = true;
        return Take::Stop;
    }
    if (line.after_page && reached_ + 1 > skip_to_) {
        // An order shown on a page after it, out of its place there, before where the page
        // ended when shown: it stays where it was shown.
        if (join_open() && line.read && !beyond_join(line.order->created_at)) return Take::Skip;
        // Read again on the way back, an order of the page after it that comes before the
        // order the page began with when shown, and before any place of the page: the count
        // put the page's start too near, and its places move on past the order.
        if (far_join_ && line.read && reached_ == skip_to_ &&
            !before(far_join_->instant, line.at)) {
            ++skip_to_;
            ++target_end_;
            ++passing_.room_end;
        } else {
            // Where the page's places lie, an order of a page after it: the server now
            // answers otherwise than when that page was shown.
            passing_.met = true;
            return Take::Stop;
        }
    }
    return Take::Yes;
}

void PageRead::EndReader::take_line(const Line& line) {
    if (join_open() && line.read && line.key == join_->key) {
        // The order the page ended with when shown: the page ends there, with the lines not
        // read that followed it then and the places past them it took from the other end.
        join_->reached = true;
        target_end_ = reached_ + static_cast<std::int64_t>(join_->after) + join_->beyond;
    }
    if (line.read && reached_ == 1 && !far_) first_key_ = line.key;
    if (!line.read) {
        cursor_.unread_after.push_back(line.hash);
        // Where the cursor stood back, the line follows the order it would stand at too: going
        // on from there, it is one of the lines that order stands behind.
        if (cursor_.ahead) cursor_.ahead_unread.push_back(line.hash);
        return;
    }
    answer_.took_read = true;
    cursor_.recent.push_back({line.key, reached_});
    while (static_cast<std::int64_t>(cursor_.recent.size()) >
           std::max<std::int64_t>(answer_.limit, 1)) {
        cursor_.recent.pop_front();
    }
    cursor_.after = line.order->created_at;
    cursor_.after_key = line.key;
    cursor_.unread_after.clear();
    cursor_.read_after = 0;
}

void PageRead::EndReader::put_in_place(Line& line, std::vector<OrderDto>& rows,
                                       std::vector<OrderDto>& released) {
    if (reached_ <= skip_to_) {
        // Passed over on the way to the page.
        if (far_) {
            const bool join = far_join_ && line.read && line.key == far_join_->key;
            pass(line);
            if (join) begin_at_join(rows, released);
        } else if (line.read) {
            page_seen_.insert(line.key);
        }
        return;
    }
    if (!line.read) {
        places_.push_back(Place{false, line.hash, std::nullopt, {}});
        return;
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
    line.order.reset();
}

void PageRead::EndReader::begin_at_join(std::vector<OrderDto>& rows,
                                        std::vector<OrderDto>& released) {
    const auto own =
        static_cast<std::int64_t>(std::min(far_join_->after + 1, passing_.lines.size()));
    far_join_.reset();
    // The lines passed over since that order are the page's, and its places go on from them as
    // many as the count gave it.
    const std::int64_t wanted = passing_.wanted;
    const std::int64_t skip = skip_to_;
    // The page begins at that order wherever the count put its start: the lines passed over
    // before it are those taken back, and no more.
    skip_to_ = reached_;
    passing_.wanted = static_cast<std::int64_t>(places_.size()) + own;
    reclaim(rows, released);
    passing_.wanted = wanted;
    const std::int64_t back = skip - skip_to_;
    target_end_ -= back;
    passing_.room_end -= back;
}

void PageRead::EndReader::follow_cursor(std::size_t at, const std::vector<std::size_t>& took_read) {
    if (far_ || took_read.empty() || took_read.back() >= at) return;
    const std::size_t from = answer_.request_unread.size() >= answer_.unread_run
                                 ? answer_.unread_run - answer_.run_lines
                                 : 0;
    std::size_t to = from + answer_.run_lines;
    // The answer ended within the run: the rest of the lines the reader had after its cursor
    // follow the orders that joined too, and the next answer opens with them again.
    if (answer_.unread_run_open && to == answer_.unread_run) to = answer_.request_unread.size();
    cursor_.unread_after.insert(cursor_.unread_after.end(),
                                answer_.request_unread.begin() + static_cast<std::ptrdiff_t>(from),
                                answer_.request_unread.begin() + static_cast<std::ptrdiff_t>(to));
}

void PageRead::EndReader::pass(const Line& line) {
    if (line.read) passing_.numbers.insert(line.key);
    passing_.lines.push_back(line);
    // Only as many as the page has room for can be its own.
    const auto room =
        static_cast<std::size_t>(std::max<std::int64_t>(0, passing_.room_end - skip_to_));
    while (passing_.lines.size() > room) {
        const Line& old = passing_.lines.front();
        if (old.read && (!passing_.far_edge || !before(old.at, *passing_.far_edge))) {
            passing_.far_edge = old.at;
        }
        passing_.lines.pop_front();
    }
    refresh_passed_edge();
}

void PageRead::EndReader::refresh_passed_edge() {
    passing_.edge = passing_.far_edge;
    for (const Line& l : passing_.lines) {
        if (l.read && (!passing_.edge || !before(l.at, *passing_.edge))) passing_.edge = l.at;
    }
}

void PageRead::EndReader::reclaim(std::vector<OrderDto>& rows, std::vector<OrderDto>& released) {
    // The near reader's lines came sooner than the count said: the page's places are the lines
    // just before them, those this reader passed over on the way included, as many as the count
    // gave the page.
    const auto taken = static_cast<std::int64_t>(places_.size());
    const auto lacking = std::min<std::int64_t>(passing_.wanted - taken,
                                                static_cast<std::int64_t>(passing_.lines.size()));
    if (lacking <= 0) return;
    std::vector<Place> places;
    // Orders of pages after this one that the walk showed are theirs.
    if (std::any_of(passing_.lines.end() - lacking, passing_.lines.end(),
                    [](const Line& l) { return l.after_page; })) {
        return;
    }
    for (auto it = passing_.lines.end() - lacking; it != passing_.lines.end(); ++it) {
        Line& line = *it;
        if (!line.read) {
            places.push_back(Place{false, line.hash, std::nullopt, {}});
            continue;
        }
        places.push_back(Place{true, 0, line.at, line.key});
        passing_.numbers.erase(line.key);
        page_seen_.insert(line.key);
        own_.insert(line.key);
        rows.push_back(*line.order);
        released.push_back(std::move(*line.order));
    }
    passing_.lines.erase(passing_.lines.end() - lacking, passing_.lines.end());
    places_.insert(places_.begin(), places.begin(), places.end());
    skip_to_ -= lacking;
    refresh_passed_edge();
}

void PageRead::EndReader::settle_cursor(const std::vector<bool>& took,
                                        const std::vector<std::size_t>& took_read) {
    if (took_read.empty()) return;
    const std::vector<std::size_t> allowed = cursor_orders(took, took_read);
    if (stand_back_over_repeats(allowed, took)) return;
    const std::optional<std::size_t> pick = pick_cursor(allowed, took);
    note_unread_maybe(pick, took);
    if (!pick) {
        stay_at_request(took);
        return;
    }
    if (pick != took_read.back()) stand_at(*pick, took);
    keep_lines_still_to_come(*pick);
}

void PageRead::EndReader::keep_lines_still_to_come(std::size_t pick) {
    // The cursor moved on to a new order that came before the lines not read the answer's
    // cursor stood behind, and the answer ended with it: those lines did not come, and an order
    // that came before them lies before them in the list (one that joined right after the
    // cursor). They still follow the cursor, where they were placed already: the next answer
    // opens with them again. Those the answer opened with, at its head, came; the rest follow.
    // A run of them that came after the order is the cursor's already (follow_cursor).
    // So it is asked from the list's end without a cursor, where those lines tell by their
    // bytes which they are: one line alone there cannot be told from a line that joined.
    const std::vector<std::uint64_t>& asked = answer_.request_unread;
    const std::vector<std::uint64_t>& came = answer_.head_unread;
    if ((!answer_.request_after && !answer_.run_telling) || asked.size() <= came.size() ||
        answer_.run_lines > 0 || !cursor_.unread_after.empty() ||
        !std::equal(came.begin(), came.end(), asked.begin())) {
        return;
    }
    for (std::size_t i = pick + 1; i < answer_.lines.size(); ++i) {
        if (!answer_.lines[i].repeat) return;
    }
    std::unordered_map<std::uint64_t, std::size_t> left;
    for (auto it = asked.begin() + static_cast<std::ptrdiff_t>(came.size()); it != asked.end();
         ++it) {
        ++left[*it];
    }
    // None of the rest came anywhere else in the answer.
    for (const auto& [line, n] : left) {
        const auto it = answer_.repeatable.find(line);
        if (it == answer_.repeatable.end() || it->second < n) return;
    }
    cursor_.unread_after.assign(asked.begin() + static_cast<std::ptrdiff_t>(came.size()),
                                asked.end());
}

std::optional<UtcDateTime> PageRead::EndReader::first_left_unplaced(
    const std::vector<bool>& took) const {
    // The order read that the answer left without a place and that comes first: the cursor must
    // stand before it, or the next answer passes over it.
    std::optional<UtcDateTime> first_left;
    for (std::size_t i = 0; i < answer_.lines.size(); ++i) {
        const Line& l = answer_.lines[i];
        if (!l.read || took[i] || l.after_page) continue;
        if (!first_left || before(l.at, *first_left)) first_left = l.at;
    }
    return first_left;
}

std::vector<std::size_t> PageRead::EndReader::cursor_orders(
    const std::vector<bool>& took, const std::vector<std::size_t>& took_read) const {
    const std::optional<UtcDateTime> first_left = first_left_unplaced(took);
    // The cursor goes on to the farthest order the answer placed that no such order comes
    // before, the latest of its instant; in an answer that runs as asked, the last it placed.
    std::vector<std::size_t> allowed;
    for (const std::size_t i : took_read) {
        if (first_left && before(*first_left, answer_.lines[i].at)) continue;
        allowed.push_back(i);
    }
    std::stable_sort(allowed.begin(), allowed.end(), [&](std::size_t a, std::size_t b) {
        return before(answer_.lines[a].at, answer_.lines[b].at);
    });
    return allowed;
}

std::optional<std::size_t> PageRead::EndReader::pick_cursor(const std::vector<std::size_t>& allowed,
                                                            const std::vector<bool>& took) {
    // Where answers came out of order by some places, a list sorted by something close to the
    // instant may hold orders past the farthest placed that the cursor would pass over: it
    // stands as many orders back, and they come again as repeats.
    // An answer that placed no more orders than that goes on from its farthest, so that the
    // cursor moves.
    if (allowed.empty()) return std::nullopt;
    const std::size_t back = allowed.size() > cursor_.disorder ? cursor_.disorder : 0;
    std::size_t pick = allowed[allowed.size() - 1 - back];
    cursor_.ahead.reset();
    if (back > 0) note_ahead(allowed.back(), took);
    // The latest of those of its instant.
    for (std::size_t k = allowed.size() - back; k < allowed.size(); ++k) {
        if (answer_.lines[allowed[k]].at == answer_.lines[pick].at && allowed[k] > pick)
            pick = allowed[k];
    }
    return pick;
}

bool PageRead::EndReader::stand_back_over_repeats(const std::vector<std::size_t>& allowed,
                                                  const std::vector<bool>& took) {
    // An answer that placed no more orders than came out of their places would have the cursor
    // go on from its farthest, past orders that may still lie before it: where the answer ends,
    // cut short or capped, before it sends as many lines past its last place. The orders the
    // cursor stood back over that the answer opened with again lie past the cursor it was asked
    // from and have their places too: counted with the answer's, the cursor stands as many back
    // and still moves. Only where no line not read stood after that cursor, whose place among
    // them nothing tells.
    const std::size_t back = cursor_.disorder;
    const auto& stood = answer_.stood_orders;
    if (back == 0 || allowed.empty() || allowed.size() > back || stood.empty() ||
        !answer_.request_unread.empty()) {
        return false;
    }
    std::size_t last_took = 0;
    for (std::size_t i = 0; i < took.size(); ++i) {
        if (took[i]) last_took = i;
    }
    if (answer_.lines.size() - 1 - last_took >= back) return false;
    // None past an order the answer left without a place, as for the answer's own.
    const std::optional<UtcDateTime> first_left = first_left_unplaced(took);
    struct Candidate {
        UtcDateTime at;
        const std::string* key;
        std::optional<std::size_t> line;
    };
    std::vector<Candidate> candidates;
    for (const auto& [at, key] : stood) {
        if (!first_left || !before(*first_left, at)) candidates.push_back({at, &key, std::nullopt});
    }
    for (const std::size_t i : allowed) {
        candidates.push_back({answer_.lines[i].at, &answer_.lines[i].key, i});
    }
    if (candidates.size() <= back) return false;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const Candidate& a, const Candidate& b) { return before(a.at, b.at); });
    std::size_t pick = candidates.size() - 1 - back;
    // The latest of those of its instant.
    while (pick + 1 < candidates.size() && candidates[pick + 1].at == candidates[pick].at) ++pick;
    const Candidate& at = candidates[pick];
    // Where that is one of the answer's own orders, it stands there as it would have, with the
    // orders it stood back over past it still to come.
    if (at.line) {
        note_unread_maybe(at.line, took);
        stand_at(*at.line, took);
        for (const auto& [instant, key] : stood) {
            if (before(at.at, instant)) ++cursor_.read_after;
        }
    } else {
        cursor_.after = at.at;
        cursor_.after_key = *at.key;
        cursor_.unread_after.clear();
        cursor_.unread_maybe.clear();
        cursor_.read_after = 0;
        for (const auto& [instant, key] : stood) {
            if (before(at.at, instant)) ++cursor_.read_after;
        }
        // The answer's lines came after those it opened with again: what they placed is past it.
        for (std::size_t i = 0; i < answer_.lines.size(); ++i) {
            if (!took[i]) continue;
            if (!answer_.lines[i].read) {
                cursor_.unread_after.push_back(answer_.lines[i].hash);
            } else if (before(at.at, answer_.lines[i].at)) {
                ++cursor_.read_after;
            }
        }
    }
    // Where it would stand had it not stood back: the farthest of them, which may be one the
    // answer opened with again, followed by what the answer placed.
    const Candidate& farthest = candidates.back();
    if (farthest.line) {
        note_ahead(*farthest.line, took);
    } else {
        cursor_.ahead = farthest.at;
        cursor_.ahead_key = *farthest.key;
        cursor_.ahead_unread.clear();
        for (std::size_t i = 0; i < answer_.lines.size(); ++i) {
            if (took[i] && !answer_.lines[i].read)
                cursor_.ahead_unread.push_back(answer_.lines[i].hash);
        }
    }
    return true;
}

void PageRead::EndReader::note_ahead(std::size_t farthest, const std::vector<bool>& took) {
    cursor_.ahead = answer_.lines[farthest].at;
    cursor_.ahead_key = answer_.lines[farthest].key;
    cursor_.ahead_unread.clear();
    for (std::size_t i = farthest + 1; i < answer_.lines.size(); ++i) {
        if (took[i] && !answer_.lines[i].read)
            cursor_.ahead_unread.push_back(answer_.lines[i].hash);
    }
}

void PageRead::EndReader::note_unread_maybe(std::optional<std::size_t> pick,
                                            const std::vector<bool>& took) {
    // In an answer whose new orders came out of order, or of a walk that saw orders come out of
    // their places, the lines not read it placed just before the cursor's order, as far as
    // orders came out of their places, may lie after it in the list: the next answer may send
    // them again. A line not read swapped with an order shows nothing out of order by instants.
    cursor_.unread_maybe.clear();
    if (pick && (answer_.sort.out_of_order() || cursor_.disorder > 0)) {
        const std::size_t reach = cursor_.disorder + 1;
        for (std::size_t i = *pick > reach ? *pick - reach : 0; i < *pick; ++i) {
            if (took[i] && !answer_.lines[i].read)
                cursor_.unread_maybe.push_back(answer_.lines[i].hash);
        }
    }
}

void PageRead::EndReader::stay_at_request(const std::vector<bool>& took) {
    // Every order it placed comes after one it left: the cursor stays where the answer was
    // asked from, and they come again as repeats.
    cursor_.after = answer_.request_after;
    cursor_.after_key = answer_.request_key;
    cursor_.unread_after = answer_.request_unread;
    cursor_.read_after = answer_.request_read_after;
    for (std::size_t i = 0; i < answer_.lines.size(); ++i) {
        if (!took[i]) continue;
        if (answer_.lines[i].read) {
            ++cursor_.read_after;
        } else {
            cursor_.unread_after.push_back(answer_.lines[i].hash);
        }
    }
}

void PageRead::EndReader::stand_at(std::size_t pick, const std::vector<bool>& took) {
    cursor_.after = answer_.lines[pick].at;
    cursor_.after_key = answer_.lines[pick].key;
    cursor_.unread_after.clear();
    cursor_.read_after = 0;
    for (std::size_t i = 0; i < answer_.lines.size(); ++i) {
        if (!took[i]) continue;
        if (answer_.lines[i].read) {
            // Orders placed that come after the cursor come again.
            if (before(answer_.lines[pick].at, answer_.lines[i].at)) ++cursor_.read_after;
        } else if (i > pick) {
            cursor_.unread_after.push_back(answer_.lines[i].hash);
        }
    }
}

void PageRead::EndReader::begin_junction_check(std::optional<std::size_t> last_placed) {
    if (!junction_.expected || !full() || junction_.check != Check::None) return;
    // A reader whose places the count left none of still shows by its answer where the near
    // reader's lines begin.
    if (!last_placed && !answer_.junction_at && reached_ < target_end_) return;
    junction_.check = Check::Pending;
    if (!last_placed) {
        check_junction(0);
        return;
    }
    const auto at = std::find_if(answer_.events.begin(), answer_.events.end(), [&](const Event& e) {
        return e.kind == Event::Kind::Line && e.line == *last_placed;
    });
    check_junction(at == answer_.events.end()
                       ? answer_.events.size()
                       : static_cast<std::size_t>(at - answer_.events.begin()) + 1);
}

bool PageRead::EndReader::answer_full() const {
    if (answer_.limit <= 0) return false;
    std::int64_t longest = answer_.longest_before > 0
                               ? std::min(answer_.longest_before, answer_.limit)
                               : answer_.limit;
    // Where the walk knows the server's room, an answer that fills it is full: one that held
    // more sent an order out of its place past it, and is no measure of the room.
    if (room_ > 0) longest = std::min(longest, room_);
    // An answer of nothing but the orders it opens with again, one order short of the longest,
    // where a single answer ever came to that: one line past the server's room (an order of an
    // earlier page sent again) made that answer the longest, so it is no measure of the room, and
    // this answer filled it with its repeats. It is no sign of the list's end.
    const std::int64_t length = answer_length();
    if (answer_.head && length > 0 && length + 1 == longest && answer_.longest_times_before == 1) {
        return true;
    }
    return length >= longest;
}

std::int64_t PageRead::EndReader::unread_places() const {
    return static_cast<std::int64_t>(
        std::count_if(places_.begin(), places_.end(), [](const Place& p) { return !p.read; }));
}

WalkPoint PageRead::EndReader::point() const {
    WalkPoint p;
    p.after = cursor_.after;
    p.after_key = cursor_.after_key;
    p.longest_answer = longest_;
    p.longest_answers = longest_times_;
    p.lines_twice = lines_twice_;
    p.unread_after = cursor_.unread_after;
    p.read_after = cursor_.read_after;
    p.unread_maybe = cursor_.unread_maybe;
    p.disorder = cursor_.disorder;
    p.ahead = cursor_.ahead;
    p.ahead_key = cursor_.ahead_key;
    p.ahead_unread = cursor_.ahead_unread;
    p.recent.assign(cursor_.recent.begin(), cursor_.recent.end());
    p.reached = reached_;
    p.places = reached_;
    return p;
}

void PageRead::EndReader::check_junction(std::size_t from) {
    if (!junction_.expected->telling && !junction_.expected->number.empty()) {
        check_junction_by_cursor(from);
        return;
    }
    for (std::size_t i = from; i < answer_.events.size(); ++i) {
        const Event& e = answer_.events[i];
        if (e.kind == Event::Kind::Own) continue;
        if (e.kind == Event::Kind::Line && answer_.lines[e.line].repeat) continue;
        // A line sent again past the answer's room is no line of the list's, whatever its bytes.
        if (e.kind == Event::Kind::Line && answer_.lines[e.line].copy_over) continue;
        // An order the near reader placed after its cursor, where an answer a little out of
        // order left the cursor before it.
        if (e.kind == Event::Kind::Other && e.number != junction_.expected->number &&
            junction_.skipped < junction_.expected->read_between &&
            page_seen_.count(e.number) > 0) {
            ++junction_.skipped;
            continue;
        }
        if (e.kind == Event::Kind::Line && !answer_.lines[e.line].read) {
            const auto& want = junction_.expected->unread;
            const std::uint64_t hash = answer_.lines[e.line].hash;
            // A copy of the line just matched, or of this reader's last place, is the same line
            // sent again.
            const bool again =
                (junction_.unread > 0 && want[junction_.unread - 1] == hash) || sent_again(e.line);
            if (answer_.lines[e.line].copy && again &&
                (junction_.unread >= want.size() || want[junction_.unread] != hash)) {
                continue;
            }
            if (junction_.unread >= want.size() || want[junction_.unread] != hash) {
                if (!extend_to_junction(i)) junction_.check = Check::Broken;
                return;
            }
            ++junction_.unread;
            continue;
        }
        const bool held = junction_.unread == junction_.expected->unread.size() &&
                          e.number == junction_.expected->number;
        if (!held && e.kind == Event::Kind::Line && extend_to_junction(i)) return;
        junction_.check = held ? Check::Held : Check::Broken;
        return;
    }
    // The next answer shows it; one that broke off shows nothing of what followed its last line.
    if (answer_full() || answer_.failed) return;
    const bool held =
        junction_.unread == junction_.expected->unread.size() && junction_.expected->number.empty();
    junction_.check = held ? Check::Held : Check::Broken;
}

void PageRead::EndReader::check_junction_by_cursor(std::size_t from) {
    // Lines not read that tell nothing by their bytes are counted up to the near reader's
    // cursor's order, which tells where the near reader's lines end.
    for (std::size_t i = from; i < answer_.events.size(); ++i) {
        const Event& e = answer_.events[i];
        if (e.kind == Event::Kind::Own) continue;
        if (e.kind == Event::Kind::Line && answer_.lines[e.line].repeat) continue;
        // A line sent again past the answer's room is no line of the list's: counted, the near
        // reader's one line not read would count twice where the halves meet.
        if (e.kind == Event::Kind::Line && answer_.lines[e.line].copy_over) continue;
        if (e.kind == Event::Kind::Line && !answer_.lines[e.line].read) {
            // Bytes none of the near reader's lines carry are another line's: until the cursor's
            // order shows where they stand, the two readers' places may not meet.
            const auto& want = junction_.expected->unread;
            if (std::find(want.begin(), want.end(), answer_.lines[e.line].hash) == want.end()) {
                junction_.unsure = true;
            }
            ++junction_.unread;
            continue;
        }
        if (e.kind == Event::Kind::Other && e.number == junction_.expected->number) {
            const std::size_t want = junction_.expected->unread.size();
            if (junction_.unread == want) {
                junction_.check = Check::Held;
            } else if (junction_.unread < want) {
                // This reader took some of the near reader's lines for its own, the count being
                // off: they go back, and the lines it passed over just before take their places.
                junction_.check = give_back(want - junction_.unread) ? Check::Held : Check::Broken;
            } else {
                // Lines of this reader's own before the near reader's, later than the count says.
                const auto more = static_cast<std::int64_t>(junction_.unread - want);
                if (target_end_ + more <= passing_.room_end) {
                    target_end_ += more;
                    passing_.extended = true;
                    junction_.unread = 0;
                    junction_.unsure = false;
                    junction_.check = Check::None;
                } else {
                    junction_.check = Check::Broken;
                }
            }
            return;
        }
        if (e.kind == Event::Kind::Line && junction_.unread == 0 && extend_to_junction(i)) return;
        junction_.check = Check::Broken;
        return;
    }
    if (answer_full() || answer_.failed) return;  // as in check_junction
    junction_.check = Check::Broken;
}

bool PageRead::EndReader::give_back(std::size_t lines) {
    if (places_.size() < lines) return false;
    for (std::size_t k = 0; k < lines; ++k) {
        if (places_[places_.size() - 1 - k].read) return false;
    }
    places_.resize(places_.size() - lines);
    reached_ -= static_cast<std::int64_t>(lines);
    target_end_ = reached_;
    junction_.reclaim_due = true;
    return true;
}

bool PageRead::EndReader::extend_to_junction(std::size_t from) {
    // Only where nothing of the near reader's lines has come yet: lines of this reader's own
    // before them, later than the count says, are the page's places too, as far as it has room.
    if (junction_.unread > 0 || junction_.skipped > 0 || target_end_ >= passing_.room_end)
        return false;
    std::int64_t lines = 0;
    for (std::size_t i = from; i < answer_.events.size(); ++i) {
        const Event& e = answer_.events[i];
        if (e.kind == Event::Kind::Own) continue;
        if (e.kind != Event::Kind::Line || answer_.lines[e.line].repeat) break;
        const Line& l = answer_.lines[e.line];
        if (!l.read && !junction_.expected->unread.empty() &&
            l.hash == junction_.expected->unread.front())
            break;
        if (sent_again(e.line)) continue;
        ++lines;
    }
    if (lines == 0) return false;
    target_end_ = std::min(passing_.room_end, target_end_ + lines);
    junction_.check = Check::None;
    passing_.extended = true;
    return true;
}

bool PageRead::EndReader::repeat(const OrderDto& order, std::string_view number) const {
    if (page_seen_.find(number) != page_seen_.end() ||
        passing_.numbers.find(number) != passing_.numbers.end() || seen_.contains(number)) {
        return true;
    }
    if (!answer_.request_after) return false;
    // Where answers came out of order, one before the cursor that no page placed is one the
    // cursor passed over: it is new.
    if (cursor_.disorder > 0) return false;
    // By the second: orders of one second may come in another order than their fractions.
    const std::int64_t at = order.created_at.seconds;
    return ascending_ ? at < answer_.request_after->seconds : answer_.request_after->seconds < at;
}

std::optional<WalkRequest> PageRead::EndReader::sort_check_request() const {
    if (!sort_check_.doubt || sort_check_.checking) return std::nullopt;
    // The order next to it the way asked, past the room such orders before its cursor take:
    // else a server that opens with them sends nothing that tells.
    return WalkRequest{sort_check_.doubt->first_asked(), ascending_, 2 + sort_check_.before_cursor};
}

void PageRead::EndReader::sort_check_order(const std::string& key) {
    sort_check_.came.push_back(key);
}

void PageRead::EndReader::sort_check_unread(std::uint64_t line) {
    sort_check_.came_unread.push_back(line);
}

void PageRead::EndReader::end_sort_check(bool failed) {
    sort_check_.checking = false;
    if (failed) return;
    sort_check_.answered_from = sort_check_.doubt->first_asked();
    sort_check_.answered_key = sort_check_.doubt->first_asked_key();
    settle_sort_check();
}

void PageRead::EndReader::settle_sort_check() {
    SortDoubt& c = sort_check_;
    // The order the check was asked from comes again where the cursor holds its own instant. A
    // line not read that the answer held too goes on with it as well as an order does.
    const bool held = std::any_of(c.came.begin(), c.came.end(),
                                  [&](const std::string& key) {
                                      if (key == c.doubt->first_asked_key()) return false;
                                      return c.surely ? key == c.doubt->second_asked_key()
                                                      : c.doubt_all.holds(key);
                                  }) ||
                      (!c.surely && std::any_of(c.came_unread.begin(), c.came_unread.end(),
                                                [&](std::uint64_t line) {
                                                    return c.doubt_unread.count(line) > 0;
                                                }));
    // An answer from there that goes on with the answer's other orders: the server sorts the
    // way asked, a little off. One that goes elsewhere, or nowhere: it runs the other way.
    if (!held) c.wrong_way = true;
    c.doubt.reset();
}

}  // namespace dosario::gui
