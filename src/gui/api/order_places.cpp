/*
 * Sorts the lines of each answer into new places and repeats of what the walk has counted, then
 * moves the cursor over those that took places. An answer runs from begin_answer() through order()
 * and unread(), in stream order, to end_answer(). The line calls only queue lines and judge them
 * against the cursor as the answer began; taken_ and the cursor change in end_answer() alone, and
 * carry over to the page's next answer.
 */
#include "gui/api/order_places.hpp"

#include <algorithm>
#include <utility>

namespace dosario::gui {

OrderPlaces::OrderPlaces(WalkPoint start, std::int64_t holds)
    : start_(std::move(start)),
      holds_(std::max<std::int64_t>(holds, 0)),
      after_(start_.after),
      at_cursor_(start_.at_cursor),
      unread_after_(start_.unread_after) {}

void OrderPlaces::set_total(std::int64_t total, std::int64_t holds) {
    total_ = std::max<std::int64_t>(total, 0);
    holds_ = std::max<std::int64_t>(holds, 0);
}

void OrderPlaces::begin_answer(std::int64_t limit) {
    limit_ = std::max<std::int64_t>(limit, 0);
    lines_.clear();
    repeatable_.clear();
    // Counted, not just listed: with a hash twice in unread_after_, two opening lines of that hash
    // are repeats and a third takes a place.
    for (const std::uint64_t line : unread_after_) ++repeatable_[line];
    repeats_ = 0;
    unread_repeats_ = 0;
    held_ = 0;
    unread_seen_ = false;
    head_ = true;
    moved_on_ = false;
    stuck_ = false;
}

OrderPlaces::Verdict OrderPlaces::order(std::string_view number, const UtcDateTime& created_at) {
    if (after_ && created_at == *after_ &&
        std::find(at_cursor_.begin(), at_cursor_.end(), number) != at_cursor_.end()) {
        ++repeats_;
        return Verdict::Dropped;
    }
    head_ = false;
    // Lines not read before it may turn out to be no order's, which moves it forward; nothing
    // moves it back.
    const auto place = taken_ + static_cast<std::int64_t>(lines_.size()) + 1;
    Line line;
    line.read = true;
    line.number = std::string(number);
    line.created_at = created_at;
    Verdict verdict = Verdict::Dropped;
    // Held even past the page's end: with skip 0 and holds 2, an order after an unread line and
    // another order has place 3, but place 2 if the unread line is struck out.
    if (place > skip_end() && unread_seen_) {
        line.held = held_++;
        verdict = Verdict::Held;
    } else if (place > skip_end() && place <= skip_end() + holds_) {
        line.shown = true;
        verdict = Verdict::Shown;
    }
    lines_.push_back(std::move(line));
    return verdict;
}

void OrderPlaces::unread(std::uint64_t hash) {
    if (head_) {
        const auto it = repeatable_.find(hash);
        if (it != repeatable_.end() && it->second > 0) {
            --it->second;
            ++repeats_;
            ++unread_repeats_;
            return;
        }
    }
    unread_seen_ = true;
    Line line;
    line.hash = hash;
    lines_.push_back(std::move(line));
}

std::vector<std::size_t> OrderPlaces::end_answer() {
    // The orders the answer can hold past its repeats: what it was asked for, and what the
    // total leaves after the places passed.
    std::int64_t room = limit_ - repeats_;
    if (total_ > 0) room = std::min(room, total_ - walked());
    // With limit 10, 2 repeats and 9 lines, room is 8 and excess 1: the first line not read is
    // struck out. Orders read never are.
    auto excess = static_cast<std::int64_t>(lines_.size()) - std::max<std::int64_t>(room, 0);
    std::vector<bool> no_order(lines_.size(), false);
    for (std::size_t i = 0; i < lines_.size() && excess > 0; ++i) {
        if (lines_[i].read) continue;
        no_order[i] = true;
        ++no_order_lines_;
        --excess;
    }
    std::vector<std::size_t> released;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (no_order[i]) continue;
        if (taken_ >= skip_end() + holds_) {
            // The lines left take no place and do not move the cursor, so they fall to the page
            // that follows.
            overflowed_ = true;
            break;
        }
        Line& line = lines_[i];
        ++taken_;
        if (taken_ > skip_end()) {
            if (!line.read) ++unread_places_;
            if (line.held) released.push_back(*line.held);
        }
        if (!line.read) {
            unread_after_.push_back(line.hash);
            continue;
        }
        moved_on_ = true;
        if (after_ && *after_ == *line.created_at) {
            at_cursor_.push_back(std::move(line.number));
        } else {
            // A new instant puts the cursor past the unread lines before this order, so their
            // hashes go; at an equal instant they stay.
            after_ = line.created_at;
            at_cursor_ = {std::move(line.number)};
            unread_after_.clear();
        }
    }
    stuck_ = lines_.empty() && unread_repeats_ > 0;
    lines_.clear();
    return released;
}

WalkPoint OrderPlaces::next_start() const {
    WalkPoint next;
    next.after = after_;
    // walked() includes the places skipped, so next.skip stays 0.
    next.places = walked();
    next.at_cursor = at_cursor_;
    next.unread_after = unread_after_;
    return next;
}

}  // namespace dosario::gui
