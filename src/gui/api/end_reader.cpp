#include "gui/api/end_reader.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace dosario::gui {

void PageRead::EndReader::expect_junction(const std::vector<std::uint64_t>& unread,
                                          std::string number, std::size_t read_between) {
    // The near reader's lines after its cursor come in this reader's answers the other way.
    junction_ = Junction{{unread.rbegin(), unread.rend()}, std::move(number), false, read_between};
    const std::unordered_set<std::uint64_t> lines(unread.begin(), unread.end());
    junction_->telling = lines.size() >= 2 && lines.size() == unread.size();
}

void PageRead::EndReader::begin_answer(std::int64_t limit, std::int64_t total, bool probe) {
    limit_ = std::max<std::int64_t>(limit, 0) + lead_;
    total_left_ = total > 0 ? total - reached_ : std::numeric_limits<std::int64_t>::max();
    probe_ = probe;
    lines_.clear();
    answer_numbers_.clear();
    answer_unread_.clear();
    read_repeats_ = 0;
    repeated_.clear();
    repeatable_.clear();
    for (const std::uint64_t line : unread_after_) ++repeatable_[line];
    maybe_again_.clear();
    for (const std::uint64_t line : unread_maybe_) ++maybe_again_[line];
    request_after_ = after_;
    request_key_ = after_key_;
    request_unread_ = unread_after_;
    unread_run_ = 0;
    run_at_ = 0;
    run_lines_ = 0;
    unread_run_open_ =
        std::unordered_set<std::uint64_t>(unread_after_.begin(), unread_after_.end()).size() >= 2;
    run_telling_ = unread_run_open_;
    request_read_after_ = read_after_;
    sort_ = sort_all_ = SortCheck(ascending_);
    against_cursor_ = 0;
    answer_reads_.clear();
    repeats_ = 0;
    head_ = true;
    head_unread_.clear();
    head_unread_before_ = 0;
    unread_seen_ = false;
    past_cursor_ = false;
    opened_at_.reset();
    read_ = 0;
    over_ = false;
    took_read_ = false;
    moved_on_ = false;
    longest_before_ = longest_;
    answer_lines_ = 0;
    answer_copies_ = 0;
    repeat_mark_ = 0;
    junction_at_.reset();
    events_.clear();
}

PageRead::EndReader::Verdict PageRead::EndReader::order(const OrderDto& order) {
    ++answer_lines_;
    if (met_) {
        if (far_ && !echoed_) take_stray(order);
        return Verdict::Dropped;
    }
    std::string key = order_key(order);
    if (answer_lines_ == 1 && request_after_ && key == request_key_) cursor_again_ = true;
    // How the answer runs, repeats of orders the walk has included (a server that ignores the
    // direction shows it by them too), each order where it first came.
    if (answer_numbers_.count(key) == 0 && repeated_.count(key) == 0) {
        sort_all_.add(order.created_at, key);
        if (!repeat(order, key)) sort_.add(order.created_at, key);
        if (request_after_ && before(order.created_at, *request_after_)) ++against_cursor_;
    }
    // Asked from a cursor, an answer that opens with the order the walk began with, at
    // another instant than the cursor's: the server starts from the list's end again.
    if (answer_lines_ == 1 && request_after_ && !first_key_.empty() && key == first_key_ &&
        order.created_at != *request_after_) {
        stale_ = true;
    }
    if (repeat(order, key)) {
        if (head_ && !run_telling_ && !head_unread_.empty() && request_after_ &&
            key != request_key_ &&
            (ascending_ ? order.created_at.seconds < request_after_->seconds
                        : request_after_->seconds < order.created_at.seconds) &&
            ++head_unread_before_ == 2) {
            // Orders before the cursor, two of them, after lines not read at the answer's head,
            // where the lines after the cursor do not tell by their bytes which they are: the
            // server went on from before the cursor, or ignored it, and those lines lie before it
            // too. They are lines the walk passed, not those after the cursor, which may still
            // come. One such order alone may be an order sent again among the lines after it.
            for (const std::uint64_t line : head_unread_) ++repeatable_[line];
            head_unread_.clear();
            head_unread_before_ = 0;
            past_cursor_ = false;
        }
        // Past the page's places, an order the walk has is the list going on there: the
        // server counts it against the limit as any line.
        bool past_page = false;
        if (far_ && !own(key)) {
            const bool within = reached_ + static_cast<std::int64_t>(lines_.size()) < target_end_;
            past_page = !within;
            if (within && !junction_at_) {
                // An order of the page, or of a page before it, where the list should still
                // hold the page's places: the two ends have met, and the list is shorter
                // than its total says.
                met_ = true;
                return Verdict::Dropped;
            }
            event(Event::Kind::Other, 0, key);
        }
        // What the server counts against the limit: each order once, however often sent, where
        // the answer opens with the orders just before its cursor. One sent again among new
        // ones, or from elsewhere in the list, is a line more.
        // Sent again, the lines before it lie before it in the list: no more of them than the
        // places the walk has before it, and none of the lines after the cursor; the orders sent
        // again come in the order they were placed.
        bool opening = head_ && !past_cursor_ && recent_.empty();
        if (head_ && !past_cursor_ && !opening) {
            const auto it = std::find_if(recent_.begin(), recent_.end(),
                                         [&](const WalkPoint::Placed& p) { return p.key == key; });
            const auto index = static_cast<std::size_t>(it - recent_.begin());
            if (it != recent_.end() && (!opened_at_ || *opened_at_ < index)) {
                opened_at_ = index;
                const std::int64_t place = it->place;
                // Each line once: a server may send every line twice.
                std::unordered_set<std::uint64_t> lines;
                for (const Line& l : lines_) lines.insert(l.read ? 0 : l.hash);
                opening = static_cast<std::int64_t>(lines.size()) < place;
            }
        }
        if (!far_ || own(key)) {
            event(Event::Kind::Own, 0, {});
            // Lines not read before it are the reader's too, where the answer opens with what
            // the reader has (a server that sends the same lines again).
            if (opening) repeat_mark_ = lines_.size();
        }
        ++read_repeats_;
        if (!repeated_.insert(key).second) {
            ++answer_copies_;
        } else if (opening || past_page) {
            ++repeats_;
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
    start_moved();
    head_ = false;
    // How far out of its place the order came: the orders before it in the answer that come
    // after it the way asked.
    const auto displaced = static_cast<std::size_t>(
        std::count_if(answer_reads_.begin(), answer_reads_.end(),
                      [&](const UtcDateTime& t) { return before(order.created_at, t); }));
    disorder_ = std::max(disorder_, displaced);
    answer_reads_.push_back(order.created_at);
    const auto index = static_cast<std::int64_t>(lines_.size()) + 1;
    // Within what the answer was asked for past the repeats before it. The total does not
    // bound it: a list that changes, or a server that counts wrong, has orders past it.
    const bool within = index + repeats_ <= limit_;
    ++read_;
    // More orders read than the room: the answer sent more than it was asked for, and its
    // room is its first lines.
    if (read_ > limit_ - repeats_) over_ = true;
    if (!within && over_) {
        // Kept as the line it is: an answer a little out of order may owe the room an order
        // that came past it.
        Line past{true, false, false, 0, order};
        past.at = order.created_at;
        past.after_page = shown_after_.contains(key);
        past.key = std::move(key);
        lines_.push_back(std::move(past));
        return Verdict::Dropped;
    }
    Line line{true, within, false, 0, order};
    line.at = order.created_at;
    // An order of a page after this one that the walk showed counts as the line it is, but
    // takes no place of this page.
    line.after_page = shown_after_.contains(key);
    line.key = std::move(key);
    Verdict verdict = Verdict::Held;
    const std::int64_t place = reached_ + index;
    if (!unread_seen_ && within && !line.after_page && !junction_at_) {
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

void PageRead::EndReader::unread(std::uint64_t hash) {
    ++answer_lines_;
    if (met_) return;
    // The same line again in one answer: a copy, where the answer holds more than its room.
    const bool copy = !answer_unread_.insert(hash).second;
    // The lines not read after the cursor again, in their order, where orders that joined
    // right after the cursor come before them: they are the reader's too, where they tell by
    // their bytes which they are.
    const bool in_run = unread_run_open_ && unread_run_ < request_unread_.size() &&
                        request_unread_[unread_run_] == hash;
    if (in_run) {
        ++unread_run_;
        if (!head_ && repeatable_.count(hash) > 0 && repeatable_[hash] > 0) {
            if (run_lines_ == 0) run_at_ = lines_.size();
            ++run_lines_;
        }
    } else {
        unread_run_open_ = false;
    }
    // Where orders came out of their places by up to `disorder_`, a line not read just after
    // the cursor may come that many new lines past the answer's head.
    const bool near_head = disorder_ > 0 && lines_.size() <= disorder_;
    if (head_ || in_run || near_head) {
        const auto it = repeatable_.find(hash);
        if (it != repeatable_.end() && it->second > 0) {
            --it->second;
            ++repeats_;
            past_cursor_ = true;
            if (head_) head_unread_.push_back(hash);
            event(Event::Kind::Own, 0, {});
            return;
        }
    }
    if (const auto it = maybe_again_.find(hash); it != maybe_again_.end() && it->second > 0) {
        --it->second;
        ++repeats_;
        event(Event::Kind::Own, 0, {});
        return;
    }
    if (far_ && junction_ && junction_->telling && !junction_at_ &&
        reached_ + static_cast<std::int64_t>(lines_.size()) < target_end_ &&
        std::find(junction_->unread.begin(), junction_->unread.end(), hash) !=
            junction_->unread.end()) {
        if (hash == junction_->unread.front()) {
            // The near reader's last line not read, sooner than the count says: the page's
            // places end here, and the rest of the near reader's lines must follow.
            junction_at_ = lines_.size();
        } else {
            // Another line the near reader took after its cursor, where the list should still
            // hold the page's places: the server sent the near end's lines again, or the two
            // ends have met. The reader cannot tell its places from the near one's and stops,
            // and the places it did not take are missing.
            met_ = echoed_ = true;
            return;
        }
    }
    start_moved();
    event(Event::Kind::Line, lines_.size(), {});
    const auto index = static_cast<std::int64_t>(lines_.size()) + 1;
    unread_seen_ = true;
    // A line not read past what the total leaves is taken for no order's: only orders read
    // are known to be orders whatever the count says.
    lines_.push_back(
        Line{false, index + repeats_ <= limit_ && index <= total_left_, false, hash, std::nullopt});
    lines_.back().copy = copy;
}

void PageRead::EndReader::start_moved() {
    if (far_ || probe_ || request_after_ || !lines_.empty() || run_telling_) return;
    // Asked from the list's start without a cursor, an answer opens with the line not read the
    // reader stands behind. Another line before it means the list changed at its start (the
    // line left, or orders joined before it): one line alone cannot be told again among later
    // ones, so the answer's lines take the places from the list's start, and the line left
    // over is no longer the reader's to pass over.
    std::int64_t lacking = 0;
    for (auto& [line, left] : repeatable_) lacking += std::exchange(left, 0);
    reached_ -= std::min(lacking, reached_);
}

void PageRead::EndReader::take_stray(const OrderDto& order) {
    // Past where the two ends met, an order no page of the walk has: a cursor over a list that
    // runs a little off the instant passed over it, or it joined there. The page shows it where
    // it has room, once the answer's lines before that point have taken their places.
    const std::string key = order_key(order);
    // Nor one this answer brought before, whose line takes its place.
    if (page_seen_.count(key) > 0 || passed_.count(key) > 0 || seen_.contains(key) ||
        shown_after_.contains(key) || !answer_numbers_.insert(key).second) {
        return;
    }
    strays_.push_back(order);
}

std::vector<OrderDto> PageRead::EndReader::end_answer(std::vector<OrderDto>& rows) {
    std::vector<OrderDto> released = end_answer_lines(rows);
    for (OrderDto& stray : strays_) {
        // The page's places from where it begins, those of earlier answers' strays too: the two
        // ends may have met before the reader passed the places it was to skip.
        if (skip_to_ + static_cast<std::int64_t>(places_.size()) >= room_end_) break;
        std::string key = order_key(stray);
        page_seen_.insert(key);
        own_.insert(key);
        places_.push_back(Place{true, 0, stray.created_at, std::move(key)});
        rows.push_back(stray);
        released.push_back(std::move(stray));
    }
    strays_.clear();
    if (std::exchange(reclaim_due_, false)) reclaim(rows, released);
    return released;
}

std::vector<OrderDto> PageRead::EndReader::end_answer_lines(std::vector<OrderDto>& rows) {
    const std::int64_t dropped = drop_repeats_at_head();
    brought_new_ =
        std::any_of(lines_.begin(), lines_.end(), [](const Line& l) { return !l.repeat; });
    check_sort();
    put_in_order();
    bool left_over = false;
    const std::vector<bool> placed =
        over_ ? place_first_lines(left_over) : place_orders_read(dropped);
    note_stale_cursor();
    if (probe_) {
        end_look_past();
        return {};
    }
    std::vector<OrderDto> released;
    const std::optional<std::size_t> last_placed = take_places(placed, rows, released, left_over);
    if (reached_ >= target_end_ && left_over) overflowed_ = true;
    // Nothing new from where the cursor stood back: what it stood back over took the answer's
    // room, and the cursor goes on from the farthest order placed.
    if (!brought_new_ && read_after_ > 0 && ahead_ && !full() && reached_ >= skip_to_) {
        after_ = ahead_;
        after_key_ = ahead_key_;
        unread_after_ = ahead_unread_;
        read_after_ = 0;
        ahead_.reset();
        moved_on_ = true;
    }
    longest_ = std::max(longest_, answer_length());
    begin_junction_check(last_placed);
    hand_back_shown();
    lines_.clear();
    return released;
}

void PageRead::EndReader::hand_back_shown() {
    // An order given back as it came that took no place: the page read has no other copy of it.
    for (Line& l : lines_) {
        if (l.shown && l.order) left_.push_back(std::move(*l.order));
    }
}

std::int64_t PageRead::EndReader::drop_repeats_at_head() {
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
    return dropped;
}

void PageRead::EndReader::check_sort() {
    // Orders sent again tell how the server sorts only where the answer brought no new order
    // and most of its lines are orders on the wrong side of its cursor: it sent what lies
    // elsewhere. Lines not read that came with them may be new.
    const bool elsewhere = 2 * against_cursor_ > sort_all_.size() + answer_unread_.size();
    const SortCheck& sort = sort_.size() > 0 || !elsewhere ? sort_ : sort_all_;
    if (sort.wrong_way()) {
        // An answer from where it should begin tells which it is. Wholly the other way, it is
        // the way asked only where that answer opens with the order that comes next the way
        // asked: a few orders with neighbours swapped may run so, and a server that sorts the
        // other way sends others, or the same ones from their other end.
        sort_doubt_ = sort;
        sort_doubt_all_ = sort_all_;
        sort_doubt_unread_ = answer_unread_;
        sort_doubt_surely_ = sort.surely_wrong_way();
    }
}

void PageRead::EndReader::put_in_order() {
    if (!sort_.out_of_order()) return;
    // A little out of order, the answer's orders read take its places of orders read by their
    // instants, so that those nearest the cursor take the page's places left; the lines not read
    // keep theirs.
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].read && lines_[i].order) slots.push_back(i);
    }
    std::vector<Line> orders;
    orders.reserve(slots.size());
    for (const std::size_t i : slots) orders.push_back(lines_[i]);
    std::stable_sort(orders.begin(), orders.end(),
                     [&](const Line& a, const Line& b) { return before(a.at, b.at); });
    for (std::size_t k = 0; k < slots.size(); ++k) {
        Line& slot = lines_[slots[k]];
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
    std::vector<bool> placed(lines_.size(), false);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].repeat) continue;
        placed[i] = lines_[i].within;
        if (lines_[i].read && !lines_[i].within) left_over = true;
    }
    return placed;
}

std::vector<bool> PageRead::EndReader::place_orders_read(std::int64_t dropped) {
    // Each order read takes a place; lines not read fill what the room leaves, and the first of
    // the rest were no orders. The count bounds the room only while the orders read stay within
    // it.
    std::vector<bool> placed(lines_.size(), false);
    const auto n = static_cast<std::int64_t>(lines_.size()) - dropped;
    const std::int64_t counted_room =
        read_ > total_left_ ? limit_ - repeats_ : std::min(limit_ - repeats_, total_left_);
    const std::int64_t room = std::max(read_, counted_room);
    std::int64_t excess = n - room;
    // Past the room, lines sent again in the answer are copies, passed over first; the first of
    // the rest were no orders.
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
    return placed;
}

void PageRead::EndReader::note_stale_cursor() {
    // A full answer from a cursor of orders the walk has and nothing else: the server does not
    // go on from the cursor.
    if (request_after_ && limit_ > 0 && answer_length() >= limit_ && read_repeats_ > 0 &&
        std::all_of(lines_.begin(), lines_.end(), [](const Line& l) { return l.repeat; })) {
        stale_ = true;
    }
}

void PageRead::EndReader::end_look_past() {
    if (junction_check_ == Check::Pending) {
        // An answer from where the reader stands: its own lines after its cursor, then the
        // junction again from its start.
        junction_unread_ = 0;
        junction_skipped_ = 0;
        check_junction(0);
    }
    probe_found_read_ =
        probe_found_read_ || std::any_of(lines_.begin(), lines_.end(),
                                         [](const Line& l) { return !l.repeat && l.read; });
    probe_found_ = probe_found_ || std::any_of(lines_.begin(), lines_.end(),
                                               [](const Line& l) { return !l.repeat; });
    hand_back_shown();
    lines_.clear();
}

std::optional<std::size_t> PageRead::EndReader::take_places(const std::vector<bool>& placed,
                                                            std::vector<OrderDto>& rows,
                                                            std::vector<OrderDto>& released,
                                                            bool& left_over) {
    std::optional<std::size_t> last_placed;
    std::vector<bool> took(lines_.size(), false);
    std::vector<std::size_t> took_read;
    bool run_followed = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (run_lines_ > 0 && i == run_at_) {
            follow_cursor(i, took_read);
            run_followed = true;
        }
        // The near reader's lines begin here: the page's places end before them.
        if (junction_at_ && i >= *junction_at_) break;
        if (!placed[i]) continue;
        Line& line = lines_[i];
        // The order the page ended with is never past itself, written to the millisecond as an
        // order sent again may be.
        if (join_open() && line.read && line.key != join_->key &&
            beyond_join(line.order->created_at)) {
            // Past where the page after it began: the order the page ended with is gone.
            join_->reached = true;
            target_end_ = reached_;
        }
        if (reached_ >= target_end_ && !join_open()) {
            left_over = true;
            break;
        }
        if (line.after_page && reached_ + 1 > skip_to_) {
            // An order shown on a page after it, out of its place there, before where the page
            // ended when shown: it stays where it was shown.
            if (join_open() && line.read && !beyond_join(line.order->created_at)) continue;
            // Read again on the way back, an order of the page after it that comes before the
            // order the page began with when shown, and before any place of the page: the count
            // put the page's start too near, and its places move on past the order.
            if (far_join_ && line.read && reached_ == skip_to_ &&
                !before(far_join_->instant, line.at)) {
                ++skip_to_;
                ++target_end_;
                ++room_end_;
            } else {
                // Where the page's places lie, an order of a page after it: the server now
                // answers otherwise than when that page was shown.
                met_ = true;
                break;
            }
        }
        ++reached_;
        last_placed = i;
        took[i] = true;
        if (join_open() && line.read && line.key == join_->key) {
            // The order the page ended with when shown: the page ends there, with the lines not
            // read that followed it then and the places past them it took from the other end.
            join_->reached = true;
            target_end_ = reached_ + static_cast<std::int64_t>(join_->after) + join_->beyond;
        }
        if (line.read && reached_ == 1 && !far_) first_key_ = line.key;
        if (line.read) {
            took_read_ = true;
            took_read.push_back(i);
            recent_.push_back({line.key, reached_});
            while (static_cast<std::int64_t>(recent_.size()) > std::max<std::int64_t>(limit_, 1)) {
                recent_.pop_front();
            }
            after_ = line.order->created_at;
            after_key_ = line.key;
            unread_after_.clear();
            read_after_ = 0;
        } else {
            unread_after_.push_back(line.hash);
        }
        if (reached_ <= skip_to_) {
            // Passed over on the way to the page.
            if (far_) {
                const bool join = far_join_ && line.read && line.key == far_join_->key;
                pass(line);
                if (join) begin_at_join(rows, released);
            } else if (line.read) {
                page_seen_.insert(line.key);
            }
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
        line.order.reset();
    }
    if (run_lines_ > 0 && !run_followed) follow_cursor(run_at_, took_read);
    if (junction_at_) {
        target_end_ = reached_;
        reclaim(rows, released);
    }
    settle_cursor(took, took_read);
    return last_placed;
}

void PageRead::EndReader::begin_at_join(std::vector<OrderDto>& rows,
                                        std::vector<OrderDto>& released) {
    const auto own =
        static_cast<std::int64_t>(std::min(far_join_->after + 1, passed_lines_.size()));
    far_join_.reset();
    // The lines passed over since that order are the page's, and its places go on from them as
    // many as the count gave it.
    const std::int64_t wanted = wanted_;
    const std::int64_t skip = skip_to_;
    // The page begins at that order wherever the count put its start: the lines passed over
    // before it are those taken back, and no more.
    skip_to_ = reached_;
    wanted_ = static_cast<std::int64_t>(places_.size()) + own;
    reclaim(rows, released);
    wanted_ = wanted;
    const std::int64_t back = skip - skip_to_;
    target_end_ -= back;
    room_end_ -= back;
}

void PageRead::EndReader::follow_cursor(std::size_t at, const std::vector<std::size_t>& took_read) {
    if (far_ || took_read.empty() || took_read.back() >= at) return;
    const std::size_t from = request_unread_.size() >= unread_run_ ? unread_run_ - run_lines_ : 0;
    std::size_t to = from + run_lines_;
    // The answer ended within the run: the rest of the lines the reader had after its cursor
    // follow the orders that joined too, and the next answer opens with them again.
    if (unread_run_open_ && to == unread_run_) to = request_unread_.size();
    unread_after_.insert(unread_after_.end(),
                         request_unread_.begin() + static_cast<std::ptrdiff_t>(from),
                         request_unread_.begin() + static_cast<std::ptrdiff_t>(to));
}

void PageRead::EndReader::pass(const Line& line) {
    if (line.read) passed_.insert(line.key);
    passed_lines_.push_back(line);
    // Only as many as the page has room for can be its own.
    const auto room = static_cast<std::size_t>(std::max<std::int64_t>(0, room_end_ - skip_to_));
    while (passed_lines_.size() > room) {
        const Line& old = passed_lines_.front();
        if (old.read && (!passed_far_edge_ || !before(old.at, *passed_far_edge_))) {
            passed_far_edge_ = old.at;
        }
        passed_lines_.pop_front();
    }
    refresh_passed_edge();
}

void PageRead::EndReader::refresh_passed_edge() {
    passed_edge_ = passed_far_edge_;
    for (const Line& l : passed_lines_) {
        if (l.read && (!passed_edge_ || !before(l.at, *passed_edge_))) passed_edge_ = l.at;
    }
}

void PageRead::EndReader::reclaim(std::vector<OrderDto>& rows, std::vector<OrderDto>& released) {
    // The near reader's lines came sooner than the count said: the page's places are the lines
    // just before them, those this reader passed over on the way included, as many as the count
    // gave the page.
    const auto taken = static_cast<std::int64_t>(places_.size());
    const auto lacking =
        std::min<std::int64_t>(wanted_ - taken, static_cast<std::int64_t>(passed_lines_.size()));
    if (lacking <= 0) return;
    std::vector<Place> places;
    // Orders of pages after this one that the walk showed are theirs.
    if (std::any_of(passed_lines_.end() - lacking, passed_lines_.end(),
                    [](const Line& l) { return l.after_page; })) {
        return;
    }
    for (auto it = passed_lines_.end() - lacking; it != passed_lines_.end(); ++it) {
        Line& line = *it;
        if (!line.read) {
            places.push_back(Place{false, line.hash, std::nullopt, {}});
            continue;
        }
        places.push_back(Place{true, 0, line.at, line.key});
        passed_.erase(line.key);
        page_seen_.insert(line.key);
        own_.insert(line.key);
        rows.push_back(*line.order);
        released.push_back(std::move(*line.order));
    }
    passed_lines_.erase(passed_lines_.end() - lacking, passed_lines_.end());
    places_.insert(places_.begin(), places.begin(), places.end());
    skip_to_ -= lacking;
    refresh_passed_edge();
}

void PageRead::EndReader::settle_cursor(const std::vector<bool>& took,
                                        const std::vector<std::size_t>& took_read) {
    if (took_read.empty()) return;
    // The order read that the answer left without a place and that comes first: the cursor must
    // stand before it, or the next answer passes over it.
    std::optional<UtcDateTime> first_left;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        if (!l.read || took[i] || l.after_page) continue;
        if (!first_left || before(l.at, *first_left)) first_left = l.at;
    }
    // The cursor goes on to the farthest order the answer placed that no such order comes
    // before, the latest of its instant; in an answer that runs as asked, the last it placed.
    std::vector<std::size_t> allowed;
    for (const std::size_t i : took_read) {
        if (first_left && before(*first_left, lines_[i].at)) continue;
        allowed.push_back(i);
    }
    std::stable_sort(allowed.begin(), allowed.end(), [&](std::size_t a, std::size_t b) {
        return before(lines_[a].at, lines_[b].at);
    });
    // Where answers came out of order by some places, a list sorted by something close to the
    // instant may hold orders past the farthest placed that the cursor would pass over: it
    // stands as many orders back, and they come again as repeats.
    // An answer that placed no more orders than that goes on from its farthest, so that the
    // cursor moves.
    std::optional<std::size_t> pick;
    if (!allowed.empty()) {
        const std::size_t back = allowed.size() > disorder_ ? disorder_ : 0;
        pick = allowed[allowed.size() - 1 - back];
        ahead_.reset();
        if (back > 0) {
            const std::size_t farthest = allowed.back();
            ahead_ = lines_[farthest].at;
            ahead_key_ = lines_[farthest].key;
            ahead_unread_.clear();
            for (std::size_t i = farthest + 1; i < lines_.size(); ++i) {
                if (took[i] && !lines_[i].read) ahead_unread_.push_back(lines_[i].hash);
            }
        }
        // The latest of those of its instant.
        for (std::size_t k = allowed.size() - back; k < allowed.size(); ++k) {
            if (lines_[allowed[k]].at == lines_[*pick].at && allowed[k] > *pick) pick = allowed[k];
        }
    }
    // In an answer whose new orders came out of order, or of a walk that saw orders come out of
    // their places, the lines not read it placed just before the cursor's order, as far as
    // orders came out of their places, may lie after it in the list: the next answer may send
    // them again. A line not read swapped with an order shows nothing out of order by instants.
    unread_maybe_.clear();
    if (pick && (sort_.out_of_order() || disorder_ > 0)) {
        const std::size_t reach = disorder_ + 1;
        for (std::size_t i = *pick > reach ? *pick - reach : 0; i < *pick; ++i) {
            if (took[i] && !lines_[i].read) unread_maybe_.push_back(lines_[i].hash);
        }
    }
    if (pick == took_read.back()) return;
    if (!pick) {
        // Every order it placed comes after one it left: the cursor stays where the answer was
        // asked from, and they come again as repeats.
        after_ = request_after_;
        after_key_ = request_key_;
        unread_after_ = request_unread_;
        read_after_ = request_read_after_;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (!took[i]) continue;
            if (lines_[i].read) {
                ++read_after_;
            } else {
                unread_after_.push_back(lines_[i].hash);
            }
        }
        return;
    }
    after_ = lines_[*pick].at;
    after_key_ = lines_[*pick].key;
    unread_after_.clear();
    read_after_ = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (!took[i]) continue;
        if (lines_[i].read) {
            // Orders placed that come after the cursor come again.
            if (before(lines_[*pick].at, lines_[i].at)) ++read_after_;
        } else if (i > *pick) {
            unread_after_.push_back(lines_[i].hash);
        }
    }
}

void PageRead::EndReader::begin_junction_check(std::optional<std::size_t> last_placed) {
    if (!junction_ || !full() || junction_check_ != Check::None) return;
    // A reader whose places the count left none of still shows by its answer where the near
    // reader's lines begin.
    if (!last_placed && !junction_at_ && reached_ < target_end_) return;
    junction_check_ = Check::Pending;
    if (!last_placed) {
        check_junction(0);
        return;
    }
    const auto at = std::find_if(events_.begin(), events_.end(), [&](const Event& e) {
        return e.kind == Event::Kind::Line && e.line == *last_placed;
    });
    check_junction(at == events_.end() ? events_.size()
                                       : static_cast<std::size_t>(at - events_.begin()) + 1);
}

bool PageRead::EndReader::answer_full() const {
    if (limit_ <= 0) return false;
    const std::int64_t longest = longest_before_ > 0 ? std::min(longest_before_, limit_) : limit_;
    return answer_length() >= longest;
}

std::int64_t PageRead::EndReader::unread_places() const {
    return static_cast<std::int64_t>(
        std::count_if(places_.begin(), places_.end(), [](const Place& p) { return !p.read; }));
}

WalkPoint PageRead::EndReader::point() const {
    WalkPoint p;
    p.after = after_;
    p.after_key = after_key_;
    p.longest_answer = longest_;
    p.unread_after = unread_after_;
    p.read_after = read_after_;
    p.unread_maybe = unread_maybe_;
    p.disorder = disorder_;
    p.ahead = ahead_;
    p.ahead_key = ahead_key_;
    p.ahead_unread = ahead_unread_;
    p.recent.assign(recent_.begin(), recent_.end());
    p.reached = reached_;
    p.places = reached_;
    return p;
}

void PageRead::EndReader::check_junction(std::size_t from) {
    if (!junction_->telling && !junction_->number.empty()) {
        check_junction_by_cursor(from);
        return;
    }
    for (std::size_t i = from; i < events_.size(); ++i) {
        const Event& e = events_[i];
        if (e.kind == Event::Kind::Own) continue;
        if (e.kind == Event::Kind::Line && lines_[e.line].repeat) continue;
        // An order the near reader placed after its cursor, where an answer a little out of
        // order left the cursor before it.
        if (e.kind == Event::Kind::Other && e.number != junction_->number &&
            junction_skipped_ < junction_->read_between && page_seen_.count(e.number) > 0) {
            ++junction_skipped_;
            continue;
        }
        if (e.kind == Event::Kind::Line && !lines_[e.line].read) {
            const auto& want = junction_->unread;
            const std::uint64_t hash = lines_[e.line].hash;
            // A copy of the line just matched, or of this reader's last place, is the same line
            // sent again.
            const bool again =
                (junction_unread_ > 0 && want[junction_unread_ - 1] == hash) || sent_again(e.line);
            if (lines_[e.line].copy && again &&
                (junction_unread_ >= want.size() || want[junction_unread_] != hash)) {
                continue;
            }
            if (junction_unread_ >= want.size() || want[junction_unread_] != hash) {
                if (!extend_to_junction(i)) junction_check_ = Check::Broken;
                return;
            }
            ++junction_unread_;
            continue;
        }
        const bool held =
            junction_unread_ == junction_->unread.size() && e.number == junction_->number;
        if (!held && e.kind == Event::Kind::Line && extend_to_junction(i)) return;
        junction_check_ = held ? Check::Held : Check::Broken;
        return;
    }
    if (answer_full()) return;  // the next answer shows it
    const bool held = junction_unread_ == junction_->unread.size() && junction_->number.empty();
    junction_check_ = held ? Check::Held : Check::Broken;
}

void PageRead::EndReader::check_junction_by_cursor(std::size_t from) {
    // Lines not read that tell nothing by their bytes are counted up to the near reader's
    // cursor's order, which tells where the near reader's lines end.
    for (std::size_t i = from; i < events_.size(); ++i) {
        const Event& e = events_[i];
        if (e.kind == Event::Kind::Own) continue;
        if (e.kind == Event::Kind::Line && lines_[e.line].repeat) continue;
        if (e.kind == Event::Kind::Line && !lines_[e.line].read) {
            ++junction_unread_;
            continue;
        }
        if (e.kind == Event::Kind::Other && e.number == junction_->number) {
            const std::size_t want = junction_->unread.size();
            if (junction_unread_ == want) {
                junction_check_ = Check::Held;
            } else if (junction_unread_ < want) {
                // This reader took some of the near reader's lines for its own, the count being
                // off: they go back, and the lines it passed over just before take their places.
                junction_check_ = give_back(want - junction_unread_) ? Check::Held : Check::Broken;
            } else {
                // Lines of this reader's own before the near reader's, later than the count says.
                const auto more = static_cast<std::int64_t>(junction_unread_ - want);
                if (target_end_ + more <= room_end_) {
                    target_end_ += more;
                    extended_ = true;
                    junction_unread_ = 0;
                    junction_check_ = Check::None;
                } else {
                    junction_check_ = Check::Broken;
                }
            }
            return;
        }
        if (e.kind == Event::Kind::Line && junction_unread_ == 0 && extend_to_junction(i)) return;
        junction_check_ = Check::Broken;
        return;
    }
    if (answer_full()) return;  // the next answer shows it
    junction_check_ = Check::Broken;
}

bool PageRead::EndReader::give_back(std::size_t lines) {
    if (places_.size() < lines) return false;
    for (std::size_t k = 0; k < lines; ++k) {
        if (places_[places_.size() - 1 - k].read) return false;
    }
    places_.resize(places_.size() - lines);
    reached_ -= static_cast<std::int64_t>(lines);
    target_end_ = reached_;
    reclaim_due_ = true;
    return true;
}

bool PageRead::EndReader::extend_to_junction(std::size_t from) {
    // Only where nothing of the near reader's lines has come yet: lines of this reader's own
    // before them, later than the count says, are the page's places too, as far as it has room.
    if (junction_unread_ > 0 || junction_skipped_ > 0 || target_end_ >= room_end_) return false;
    std::int64_t lines = 0;
    for (std::size_t i = from; i < events_.size(); ++i) {
        const Event& e = events_[i];
        if (e.kind == Event::Kind::Own) continue;
        if (e.kind != Event::Kind::Line || lines_[e.line].repeat) break;
        const Line& l = lines_[e.line];
        if (!l.read && !junction_->unread.empty() && l.hash == junction_->unread.front()) break;
        if (sent_again(e.line)) continue;
        ++lines;
    }
    if (lines == 0) return false;
    target_end_ = std::min(room_end_, target_end_ + lines);
    junction_check_ = Check::None;
    extended_ = true;
    return true;
}

bool PageRead::EndReader::repeat(const OrderDto& order, std::string_view number) const {
    if (page_seen_.find(number) != page_seen_.end() || passed_.find(number) != passed_.end() ||
        seen_.contains(number)) {
        return true;
    }
    if (!request_after_) return false;
    // Where answers came out of order, one before the cursor that no page placed is one the
    // cursor passed over: it is new.
    if (disorder_ > 0) return false;
    // By the second: orders of one second may come in another order than their fractions.
    const std::int64_t at = order.created_at.seconds;
    return ascending_ ? at < request_after_->seconds : request_after_->seconds < at;
}

std::optional<WalkRequest> PageRead::EndReader::sort_check_request() const {
    if (!sort_doubt_ || sort_checking_) return std::nullopt;
    return WalkRequest{sort_doubt_->first_asked(), ascending_, 2};
}

void PageRead::EndReader::sort_check_order(const OrderDto& order) {
    const std::string key = order_key(order);
    // The order the check was asked from comes again where the cursor holds its own instant.
    if (key == sort_doubt_->first_asked_key()) return;
    const bool held =
        sort_doubt_surely_ ? key == sort_doubt_->second_asked_key() : sort_doubt_all_.holds(key);
    sort_check_held_ = sort_check_held_ || held;
}

void PageRead::EndReader::sort_check_unread(std::uint64_t line) {
    // A line not read that the answer held too goes on with it as well as an order does.
    const bool held = !sort_doubt_surely_ && sort_doubt_unread_.count(line) > 0;
    sort_check_held_ = sort_check_held_ || held;
}

void PageRead::EndReader::end_sort_check(bool failed) {
    sort_checking_ = false;
    if (failed) return;
    // An answer from there that goes on with the answer's other orders: the server sorts the
    // way asked, a little off. One that goes elsewhere, or nowhere: it runs the other way.
    if (!sort_check_held_) wrong_way_ = true;
    sort_doubt_.reset();
}

}  // namespace dosario::gui
