#include "gui/api/page_read.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <utility>

#include "gui/api/end_reader.hpp"
#include "gui/api/page_seek.hpp"

namespace dosario::gui {
namespace {

/// Whether `a` comes after `b` in a read that runs ascending (oldest first) or not.
bool comes_after(bool ascending, const UtcDateTime& a, const UtcDateTime& b) {
    return ascending ? b < a : a < b;
}

/// Requests one page may take: a server may keep sending new orders that are no use.
constexpr std::size_t kMaxRequestsPerPage = 1000;
/// Requests that finishing a page from the list's other end may take, the search for where to
/// begin included: past them the page is told short.
constexpr std::size_t kFarFinishRequests = 64;
/// Answers a read from the list's other end may pass over on its way to the page before a search
/// for a cursor near the page is cheaper.
constexpr std::int64_t kFarReadAnswers = 4;
/// Pages' worth of orders past its share that the page numbered 1 takes in, read from the far
/// end: those that joined at the list's start, or that a count too small leaves out.
constexpr std::int64_t kAbsorbedPages = 4;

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

PageRead::PageRead(OrdersWalk walk, std::int32_t shown_total)
    : walk_(std::move(walk)),
      start_(walk_.history.empty() ? WalkPoint{} : walk_.history.back()),
      holds_(at_least_one(walk_.page_size)),
      requested_page_(walk_.page),
      shown_total_(shown_total),
      brought_(start_.held ? *start_.held : std::vector<OrderDto>{}) {
    // Stepping back, the orders the page shown handed back come to this page as its own.
    if (walk_.held_back) {
        brought_.insert(brought_.end(), walk_.held_back->begin(), walk_.held_back->end());
    }
    handed_ = brought_.size();
    // The orders the pages before handed on came to the walk with their own instants: one of
    // them that an answer of the page sends again written to the millisecond is still of its
    // instant, so that a cursor from it asks for the rest of its tie. Not one whose instant was
    // taken from another order of its millisecond: it has none of its own.
    if (start_.held) {
        for (const OrderDto& o : *start_.held) {
            std::string key = order_key(o);
            if (o.created_at.nanos % 1'000 == 0 ||
                (start_.held_guessed && start_.held_guessed->count(key) > 0)) {
                continue;
            }
            fractions_.emplace(std::move(key), o.created_at.nanos);
        }
    }
    near_ = std::make_unique<EndReader>(walk_.query_ascending(), start_, start_.places,
                                        start_.places + holds_, start_.seen, walk_.shown_after,
                                        page_seen_, false);
    near_->set_first_order(walk_.first_order);
    near_->set_room(walk_.capped_answer);
    // Read from the far end, the walk's first page read again labels the pages by the count it
    // gets now, as it did when first read.
    if (walk_.from_far_end && walk_.history.size() <= 1) walk_.far_anchor.reset();
    // A page finished from the list's other end has its end where its cursor may not reach:
    // where it does, the page ends there all the same. Where the page after began past the
    // places the cursor had reached, those between are this page's, read as they were then.
    if (walk_.joins && walk_.joins->after) {
        near_->end_at(walk_.joins->after_key, *walk_.joins->after,
                      walk_.joins->unread_after.size() + walk_.joins->read_after,
                      std::max<std::int64_t>(0, walk_.joins->places - walk_.joins->reached));
    }
}

PageRead::~PageRead() = default;

PageRead::EndReader& PageRead::reading() {
    return far_ ? *far_ : *near_;
}

std::int64_t PageRead::expected() const {
    std::int64_t counted = far_total_ ? *far_total_ : total_.value_or(0);
    if (counted <= 0) return holds_;
    // A count that moved, and leaves nothing for a page whose places the walk has seen orders
    // in, gives it those places.
    if (!walk_.from_far_end && counted <= start_.places && count_moved()) {
        counted = std::max(counted, walk_.places_seen);
    }
    // Read again on the way back, where the answers from the page's start show that the list goes
    // on, the page holds the places up to where the page after it began when shown, whatever the
    // count says now: those it cannot fill it names as missing.
    if (walk_.joins && near_->answer_full()) counted = std::max(counted, walk_.joins->places);
    // And no more than those and what the count gained since: the places past them are the
    // page after's, which its label named.
    std::int64_t holds = holds_;
    if (walk_.joins && walk_.joins->places > start_.places) {
        holds = std::min(holds, walk_.joins->places - start_.places +
                                    std::max<std::int64_t>(0, count_gained_since_join()));
    }
    return std::min<std::int64_t>(holds, std::max<std::int64_t>(0, counted - start_.places));
}

std::int64_t PageRead::count_gained_since_join() const {
    // A count that moves by itself tells nothing of orders that joined or left, nor does that of
    // answers that held nothing of the list.
    if (!walk_.joins || walk_.joins->counted <= 0 || !total_known_ || totals_differ_ ||
        walk_.count_unsteady || end_.read_nothing()) {
        return 0;
    }
    return std::int64_t{server_total_} - walk_.joins->counted;
}

std::int64_t PageRead::expected_places_before() const {
    if (!walk_.from_far_end) return start_.places;
    const std::int64_t from =
        walk_.far_anchor ? *walk_.far_anchor : std::int64_t{label_total(start_.places)};
    return std::max<std::int64_t>(0, from - start_.places - expected());
}

std::int32_t PageRead::label_total(std::int64_t reach) const {
    return orders_list_total(std::max({std::int64_t{server_total_}, walk_.places_seen, reach}));
}

bool PageRead::first_from_far_end() const {
    return walk_.from_far_end && walk_.history.size() > 1 && requested_page_ <= 1;
}

std::int64_t PageRead::absorb_joined(std::int32_t counted) {
    // Read from the far end, the page numbered 1 is the list's first: orders that joined at the
    // list's start since the walk began are its own too, as far as a few pages' size.
    const std::int64_t room =
        kAbsorbedPages * at_least_one(walk_.page_size) - (holds_ - holds_counted_);
    const std::int64_t joined = std::min(room, std::int64_t{counted} - start_.places - holds_);
    if (joined <= 0) return 0;
    holds_ += joined;
    return joined;
}

std::int64_t PageRead::near_end() const {
    // The page numbered 1 read from the far end reads on past its places, as far as it could
    // take in orders that joined: so does what a count too small leaves out, or what joins while
    // it is read, until an answer ends short.
    if (first_from_far_end()) {
        return start_.places + holds_counted_ + kAbsorbedPages * at_least_one(walk_.page_size);
    }
    return start_.places + holds_;
}

bool PageRead::count_moved() const {
    return walk_.count_moved || totals_differ_ ||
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
    if (walk_.from_far_end && walk_.history.size() <= 1) {
        walk_.page = pages;
        return;
    }
    // A page that a press reached keeps the number the press gave it, whatever the count leaves
    // now: each press moves the box by one, also where orders left the list on the way.
    if (walk_.stepped) {
        walk_.page = std::max(requested_page_, 1);
        walk_.pages_found = std::max(walk_.pages_found, walk_.page);
        return;
    }
    walk_.page = std::clamp(requested_page_, 1, pages);
}

std::int64_t PageRead::near_places() const {
    return static_cast<std::int64_t>(near_->places().size());
}

std::int64_t PageRead::places_left() const {
    return expected() - near_places();
}

std::int64_t PageRead::far_end_count() const {
    const std::int64_t counted = far_total_ ? *far_total_ : *total_;
    // Read again on the way back, where the count gained orders since the page was shown, the
    // list's other end lies as far past the page as it lay past the page after's start then.
    // Orders that joined before the page's end move it on, not its distance from that end; those
    // that joined on the pages after it, read again just before it, come within its places as
    // orders of a page after it, where the far reader stops and the page says what it lacks.
    // Going by the count now instead would pass over the page's own orders unseen, as orders of
    // the pages after it, wherever orders joined before it.
    if (walk_.joins && walk_.joins->counted > 0 && count_gained_since_join() > 0) {
        return std::min<std::int64_t>(counted, std::int64_t{walk_.joins->counted} + start_.places +
                                                   expected() - walk_.joins->places);
    }
    return counted;
}

std::int64_t PageRead::far_skip() const {
    return std::max<std::int64_t>(0, far_end_count() - start_.places - expected());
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
    // near the page, whatever the count did: it goes by the lines it meets. An answer of one
    // line cannot show where it lies next to a line not read. Where reading from the other end
    // fits the budget, the search leaves room for it.
    std::optional<std::vector<Seek::Token>> after;
    if (near.after && answer >= 2 && far_skip() > kFarReadAnswers * answer) {
        after = Seek::lines_after(near);
    }
    if (after) {
        const auto lines = static_cast<std::int64_t>(after->size());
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
                                       near.reached - lines, std::move(*after),
                                       start_.places + expected(), far_end_count(), start_.seen,
                                       page_seen_, budget);
        return;
    }
    // Else the list's other end, where reading from it fits the budget: past it no request
    // reaches the page's places left, and the page is told short at once. Where the budget
    // reaches past the places other pages hold at that end, each answer past them takes some of
    // the page's: the budget reads those nearest that end, and the page names the rest missing.
    const std::size_t to_page = far_read_requests(far_skip(), answer_size(), near_->cursor_again());
    if (far_read_cost() <= kFarFinishRequests || to_page < kFarFinishRequests) {
        read_from_far_end();
    } else {
        seek_failed_ = true;
    }
}

void PageRead::read_from_far_end() {
    // The far end's places go by the count of its own answers, whatever the count did since
    // the page began (total() sets them again by the first of them); where the list has
    // changed, the near reader's lines past them show where the page's places end.
    const std::int64_t skip = far_skip();
    far_ = std::make_unique<EndReader>(!walk_.query_ascending(), WalkPoint{}, skip,
                                       skip + places_left(), start_.seen, walk_.shown_after,
                                       page_seen_, true);
    far_->retarget(skip, skip + places_left(), skip + holds_ - near_places());
    // Only where the far reader's order was the cursor the page after began from.
    if (walk_.joins && walk_.joins->after && walk_.joins->from_far_reader &&
        walk_.joins->reached >= walk_.joins->places) {
        far_->begin_at(walk_.joins->after_key, *walk_.joins->after,
                       walk_.joins->unread_after.size() + walk_.joins->read_after);
    }
    // Where the walk took every place before the page, what lies past the far reader's places
    // is known: the near reader's lines after its cursor, then its cursor's order.
    if (start_.whole && start_.reached == start_.places) {
        const WalkPoint near = near_->point();
        far_->expect_junction(near.unread_after, near.after_key, near.read_after);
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
    // The search found nothing near the page: the list's other end, where reading from it fits
    // what is left of the requests, else the page is told short. A search that only ran out of
    // the requests it left for that read waits: where lines not read stop the far reader on its
    // way, the search goes on with what the budget has left.
    if (!far_stuck_at_ && used + far_read_cost() <= kFarFinishRequests) read_from_far_end();
    if (far_) {
        if (seek_->out_of_budget()) parked_seek_ = std::move(seek_);
        seek_.reset();
        return far_->request(limit);
    }
    seek_.reset();
    seek_failed_ = true;
    // A server that refused the search's cursor: the refusal is what the page lacks its places
    // by, and the page says so.
    if (seek_refused_) error_ = seek_refused_;
    finish();
    return std::nullopt;
}

std::optional<WalkRequest> PageRead::next_request() {
    std::optional<WalkRequest> request = choose_request();
    // The search's cursors are instants of no order.
    asked_after_.reset();
    if (request && !seek_) asked_after_ = request->cursor;
    return request;
}

std::optional<WalkRequest> PageRead::choose_request() {
    if (done_) return std::nullopt;
    const std::int64_t limit = at_least_one(walk_.page_size);
    if (requests_ == 0) {
        ++requests_;
        return near_->request(limit);
    }
    if (error_ || finish_unreadable_ || !total_ || requests_ >= kMaxRequestsPerPage ||
        near_->wrong_way() || (far_ && far_->wrong_way()) || (seek_ && seek_->wrong_way())) {
        return end_requests();
    }
    // An answer with one pair the other way is checked before the page goes on, or ends.
    if (!seek_) {
        if (auto check = reading().sort_check_request()) {
            ++requests_;
            reading().begin_sort_check();
            return check;
        }
    }
    if (std::exchange(look_on_.again, false)) {
        ++requests_;
        return read_on(limit);
    }
    if (probing_) {
        // Past a count, only orders read are sure to be orders: a look that found nothing else
        // past the page's lines not read stands behind them still, and the other end tells.
        const bool found =
            total_known_ && *total_ > 0 ? near_->probe_found_read() : near_->probe_found();
        if (auto on = read_on_past_far(limit)) {
            ++requests_;
            return on;
        }
        if (!lost_look() && (!behind_unread() || found)) return end_requests();
        ++requests_;
        return look_from_far_end(limit);
    }
    ++requests_;
    if (*total_ <= 0) {
        // Without a count there is no far end to read from, nor an end of the list to go by: a
        // page goes on while its answers are full, and one that they filled asks once more
        // whether orders follow.
        if (near_->stuck() || !near_->answer_full()) return end_requests();
        if (!near_->full()) return near_->request(limit);
        return look_past(limit);
    }
    if (!far_) return near_request(limit);
    return far_request(limit);
}

std::optional<WalkRequest> PageRead::end_requests() {
    finish();
    return std::nullopt;
}

bool PageRead::behind_unread() const {
    // Lines not read that a full answer ended with at the end of the count leave the cursor
    // behind them: no answer from it can tell whether orders follow them, past a count that may
    // be too small or places that lines out of order may have moved. An answer of the page that
    // counted more only says so the more. One answer from the list's other end tells: the orders
    // of it that no page of the walk has are this page's. So where such an answer held only what
    // the walk has, as from a cursor inside a tie as long as an answer: it cannot pass them
    // either. And so where the page took its places up to an order and the look past them, or
    // an answer past the count that the page's room sent for, found lines not read and no order:
    // the cursor stands behind those lines as well, though no place holds them.
    const bool behind = !near_->unread_after().empty() || !near_->brought_new() ||
                        (near_->probe_found() && !near_->probe_found_read()) ||
                        (near_->stuck() && near_->brought_only_unread());
    return may_look() && *total_ > 0 && near_->reached() >= *total_ && near_->answer_full() &&
           behind;
}

bool PageRead::lost_look() const {
    // So where a look past them came back empty though its count leaves places past them: its
    // lines may have been lost on the way. Where the count went down since the walk began, the
    // places the walk counts hold orders that may have left before the page: the count leaves
    // as many more past them.
    const std::int64_t left =
        walk_.count_lost +
        (walk_.last_total && total_known_ ? std::max(0, *walk_.last_total - server_total_) : 0);
    return may_look() && near_->answer_empty() && look_counted_ + left > near_->reached();
}

bool PageRead::may_look() const {
    // A page that took places, or one whose cursor stands behind lines not read that the page
    // before ended with: where the count leaves it no place, as when orders left the list, what
    // follows those lines is still no page's, and no answer from the cursor ever reaches it.
    return !far_ && !seek_ && !looked_from_far_end_ &&
           (near_places() > 0 || !near_->unread_after().empty());
}

std::optional<WalkRequest> PageRead::look_from_far_end(std::int64_t limit) {
    looked_from_far_end_ = far_look_ = probed_ = probing_ = true;
    look_sort_ = SortCheck(!walk_.query_ascending());
    look_on_.from = requests_;
    look_on_.begun = true;
    return WalkRequest{std::nullopt, !walk_.query_ascending(), limit};
}

std::optional<WalkRequest> PageRead::read_on(std::int64_t limit) {
    far_look_ = true;
    look_sort_ = SortCheck(!walk_.query_ascending());
    return WalkRequest{look_on_.after, !walk_.query_ascending(), limit};
}

bool PageRead::walk_has(const std::string& key) const {
    return start_.seen.contains(key) || walk_.shown_after.contains(key);
}

bool PageRead::far_placed(std::string_view key) const {
    if (!far_) return false;
    const auto& places = far_->places();
    return std::any_of(places.begin(), places.end(),
                       [&](const Place& p) { return p.read && p.key == key; });
}

bool PageRead::far_brought_past() const {
    // Past the last order the far reader placed; where it placed only lines not read, past the
    // orders it passed over on its way to them.
    const auto& places = far_->places();
    const auto last = std::find_if(places.rbegin(), places.rend(),
                                   [](const Place& p) { return p.read && p.instant; });
    const std::optional<UtcDateTime> edge =
        last != places.rend() ? last->instant : far_->passed_edge();
    if (!edge) return false;
    const bool far_up = !walk_.query_ascending();
    return std::any_of(brought_.begin(), brought_.end(), [&](const OrderDto& o) {
        const std::string key = order_key(o);
        const bool past = comes_after(far_up, o.created_at, *edge);
        return past && page_seen_.count(key) == 0 && !walk_has(key);
    });
}

void PageRead::end_look(bool failed) {
    look_wrong_way_ = look_wrong_way_ || (!failed && look_sort_.wrong_way());
    LookOn& look = look_on_;
    const std::int64_t lines = std::exchange(look.lines, 0);
    const std::int64_t fresh = std::exchange(look.fresh, 0);
    if (failed || look_wrong_way_ || look.met) return;
    // An answer shorter than answers come holds the list's end: nothing lies between. A full
    // one of orders no page has leaves unknown what lies between them and the page's lines, and
    // the look reads on from its last order, within the finish's budget; past it, or where an
    // answer brings nothing new, the page says it may lack orders there.
    const std::int64_t limit = at_least_one(walk_.page_size);
    const std::int64_t longest = near_->point().longest_answer;
    const bool full = lines >= (longest > 0 ? std::min(longest, limit) : limit);
    if (!full) return;
    if (fresh > 0 && look.after && requests_ - look.from < kFarFinishRequests) {
        look.again = true;
        return;
    }
    look.unmet = true;
}

std::optional<WalkRequest> PageRead::look_past(std::int64_t limit) {
    // A look past the page's places: whether orders follow a page that took them all.
    if (probed_) return end_requests();
    probed_ = true;
    probing_ = true;
    return near_->request(limit);
}

std::optional<WalkRequest> PageRead::near_request(std::int64_t limit) {
    if (seek_) return seek_on(limit);
    // The page numbered 1 read from the far end reads past its share for as many answers as
    // it has room for pages: where they go on, what follows them is another page's. A page read
    // again on the way back reads on past its places to where the page after it began, taking in
    // the orders that joined before there, within the budget of a finish from the other end:
    // where they go on past it, the page stops short of that point and names the places up to
    // there missing.
    const bool to_join = walk_.joins && near_->join_open();
    const std::int64_t share =
        to_join ? std::max(start_.places + holds_, walk_.joins->places) : start_.places + holds_;
    if ((first_from_far_end() || to_join) && near_->reached() >= share) {
        if (!past_share_at_) past_share_at_ = requests_;
        const std::size_t past =
            first_from_far_end() ? static_cast<std::size_t>(kAbsorbedPages) : kFarFinishRequests;
        if (requests_ - *past_share_at_ >= past && !near_->stuck() && near_->answer_full()) {
            more_past_share_ = first_from_far_end();
            return end_requests();
        }
    }
    if (near_->reached() >= *total_) {
        // Where the count ends: the list ends there only when an answer ends short of what
        // it was asked for. A list that changed, or a server that counts too few, has orders
        // past it, which the page takes as any others; one more answer tells whether a page
        // follows a page they filled.
        if (near_->stuck() && behind_unread()) return look_from_far_end(limit);
        if (near_->stuck() || !near_->answer_full()) return end_requests();
        if (!near_->full()) return near_->request(limit);
        return look_past(limit);
    }
    // Read from the far end, the page numbered 1 that took all its places looks once past
    // them, where the count leaves some before it: whether it is the list's first.
    if (near_->full() && first_from_far_end()) return look_past(limit);
    if (near_->full()) return end_requests();
    if (!near_->stuck()) return near_->request(limit);
    return stuck_request(limit);
}

std::optional<WalkRequest> PageRead::stuck_request(std::int64_t limit) {
    // An answer short of what it was asked for that brought only what the walk has: the
    // list ends there. One that brought nothing at all may have lost its lines on the way:
    // the other end tells.
    if (!near_->answer_full() && !near_->answer_empty() && !near_->brought_new()) {
        return end_requests();
    }
    // Stuck from the list's end without a cursor, on a list too long to read from its other
    // end: the answer from the list's end asked for as many more lines as it stands behind
    // holds the page's own after them.
    if (!lead_asked_ && near_->can_ask_past_lines() && far_read_cost() > kFarFinishRequests) {
        lead_asked_ = true;
        near_->ask_past_lines();
        return near_->request(limit);
    }
    near_requests_ = requests_ - 1;
    start_far_reader();
    if (seek_) return seek_on(limit);
    if (!far_) return end_requests();
    return far_->request(limit);
}

std::optional<WalkRequest> PageRead::read_on_past_far(std::int64_t limit) {
    // Past its places the far reader came to orders no page has where the near reader's lines
    // should be: read on from the last order its answer brought, as the look from the list's
    // other end does; whatever lies between is the page's. So where the answer that showed it
    // was the one more that looks past its places for the near reader's lines.
    if (!far_ || !far_->junction_broken() || look_on_.begun || !far_->answer_full() || !far_last_ ||
        !far_brought_past()) {
        return std::nullopt;
    }
    look_on_.begun = true;
    look_on_.from = near_requests_;
    look_on_.after = far_last_;
    return read_on(limit);
}

std::optional<WalkRequest> PageRead::far_request(std::int64_t limit) {
    if (far_->full() && far_->junction_pending() && !probed_) {
        // One more answer shows where the far reader's places meet the near one's.
        probed_ = true;
        probing_ = true;
        return far_->request(limit);
    }
    // Lines not read stop the far reader before the page: the search near it, where it only ran
    // out of requests, goes on with those the finish has left.
    const bool far_blocked = far_->stuck() && !far_->met() && far_->places().empty() &&
                             far_->reached() < far_->skipped();
    if (far_blocked) far_stuck_at_ = far_->reached();
    const std::size_t finish_requests = requests_ - 1 - near_requests_;
    if (far_blocked && parked_seek_ && finish_requests < kFarFinishRequests) {
        far_.reset();
        far_total_.reset();
        far_counted_ = false;
        seek_ = std::move(parked_seek_);
        seek_->extend(kFarFinishRequests - finish_requests);
        return seek_on(limit);
    }
    if (auto on = read_on_past_far(limit)) return on;
    // The finish keeps to its budget, the search's requests included, however few places each
    // answer takes: past it the page is told short.
    if (far_->full() || far_->reached() >= *total_ || far_->stuck() ||
        requests_ - near_requests_ > kFarFinishRequests) {
        return end_requests();
    }
    return far_->request(limit);
}

void PageRead::total(std::int64_t count) {
    bool probe = probing_;
    const bool known = count >= 0;
    const std::int32_t counted = known ? orders_list_total(count) : 0;
    answer_counted_ = counted;
    // The look from the list's other end takes no place and its count tells nothing new.
    if (far_look_) {
        answer_counted_ = 0;
        answer_begun_ = true;
        return;
    }
    if (!total_) {
        total_known_ = known;
        server_total_ = counted;
        total_ = counted;
        holds_ = holds_counted_ = walk_.page_holds(*total_);
        if (first_from_far_end()) (void)absorb_joined(counted);
        near_->set_target_end(near_end());
        number_pages(label_total(start_.places));
    } else if (probe) {
        look_counted_ = counted;
    } else {
        // Compared once the answer has ended: a failed answer's count tells nothing of the list.
        answer_count_ = Count{known, counted};
    }
    if (far_ && !far_counted_ && !probe) {
        // The far reader's places go by its first answer's own count: orders that joined or left
        // since the near reader's answers move them.
        far_counted_ = true;
        if (known && counted > 0 && counted != *total_) {
            far_total_ = counted;
            const std::int64_t skip = far_skip();
            far_->retarget(skip, skip + places_left(), skip + holds_ - near_places());
        }
    }
    if (!seek_ && reading().sort_checking()) {
        answer_count_.reset();
    } else if (seek_) {
        seek_->begin_answer();
    } else {
        // The room an answer leaves for lines not read goes by its own count or by the first
        // count its reader was given, whichever leaves more: a count may move alone by one
        // either way, and one too low would take an order's line for a line that is no order.
        const std::int64_t first = far_ && far_total_ ? *far_total_ : *total_;
        const std::int64_t counted_now = std::max<std::int64_t>(first, known ? counted : 0);
        reading().begin_answer(at_least_one(walk_.page_size), counted_now, probe);
    }
    answer_begun_ = true;
}

std::optional<OrderDto> PageRead::order(OrderDto order) {
    order_lines_ = answer_order_lines_ = true;
    if (!answer_begun_) return std::nullopt;
    // The order's key, once for every step: the instant's fraction, which alone may change on
    // the way, is no part of it.
    std::string key = order_key(order);
    keep_first_instant(order, key);
    if (far_look_) {
        look_sort_.add(order.created_at, key);
        ++look_on_.lines;
        look_on_.after = order.created_at;
        const bool walks = walk_has(key);
        const bool own = page_seen_.count(key) > 0;
        if (!walks && !own) {
            if (look_on_.keys.insert(key).second) ++look_on_.fresh;
            brought_.push_back(std::move(order));
        } else if (walks || !far_placed(key)) {
            look_on_.met = true;
        }
        return std::nullopt;
    }
    if (far_ && !seek_) far_last_ = order.created_at;
    // Every order that is not shown as it comes is kept until the page's end, whatever the
    // readers make of it: the page then shows each that no page of the walk holds.
    if (seek_) {
        seek_->order(order, std::move(key));
    } else if (reading().sort_checking()) {
        reading().sort_check_order(key);
    } else if (reading().order(order, key) == EndReader::Verdict::Shown) {
        // Handed to the list once: one whose place an answer out of order gave to another, and
        // that comes again, is shown already.
        if (!handed_out_.insert(std::move(key)).second) return std::nullopt;
        return order;
    }
    brought_.push_back(std::move(order));
    return std::nullopt;
}

namespace {

/// Whether `coarse` is `fine` written to the microsecond, the millisecond or the second.
bool cut_of(std::uint32_t fine, std::uint32_t coarse) {
    for (const std::uint32_t unit : {1'000'000'000U, 1'000'000U, 1'000U}) {
        if (coarse % unit == 0) return fine / unit * unit == coarse;
    }
    return false;
}

}  // namespace

void PageRead::keep_first_instant(OrderDto& order, const std::string& key) {
    // A cursor built from the instant cut short would stand before the order it was built from,
    // and the order would come again after it: a server may write an order it sends again to
    // the millisecond or the second. So may it write the orders that share the instant of the
    // cursor the answer was asked from, past which a cursor cut short would pass over those of
    // them not yet placed: an instant of the cursor's millisecond (or microsecond) written so is
    // the cursor's. One of its whole second may be any order of that second. Orders of whole
    // seconds only cost nothing here.
    UtcDateTime& at = order.created_at;
    const std::optional<UtcDateTime>& cursor = asked_after_;
    const bool at_cursor = at.nanos != 0 && cursor && cursor->seconds == at.seconds &&
                           cursor->nanos != at.nanos && cut_of(cursor->nanos, at.nanos);
    if (at_cursor) {
        at.nanos = cursor->nanos;
        guessed_.insert(key);
        return;
    }
    if (at.nanos == 0 && fractions_.empty()) return;
    const auto it = fractions_.find(key);
    if (it != fractions_.end()) {
        if (cut_of(it->second, at.nanos)) {
            at.nanos = it->second;
        } else if (cut_of(at.nanos, it->second)) {
            // First written less precisely, sent again to the nanosecond: that is its instant.
            it->second = at.nanos;
        }
        return;
    }
    if (at.nanos % 1'000 != 0) {
        fractions_.emplace(key, at.nanos);
        if (std::find(fine_.begin(), fine_.end(), at) == fine_.end()) fine_.push_back(at);
        return;
    }
    // An order first written to the millisecond or the microsecond of an instant that other
    // orders of the page's answers came with to the nanosecond is of their instant, as orders
    // tied there are: a cursor built from the instant cut short would stand past the rest of
    // the tie, and ask for none of them. Of several such instants, the one nearest the list's
    // start the way the page is asked, which a cursor from it passes over least.
    if (at.nanos == 0) return;
    const UtcDateTime* like = nullptr;
    const bool up = walk_.query_ascending();
    for (const UtcDateTime& f : fine_) {
        if (f.seconds != at.seconds || !cut_of(f.nanos, at.nanos)) continue;
        if (like == nullptr || (up ? f < *like : *like < f)) like = &f;
    }
    if (like != nullptr) {
        at = *like;
        guessed_.insert(key);
    }
    fractions_.emplace(key, at.nanos);
}

void PageRead::unread(std::uint64_t line) {
    order_lines_ = answer_order_lines_ = true;
    if (far_look_ && answer_begun_) {
        // One of the lines the page ended with, or took a place with: the look has come to them.
        ++look_on_.lines;
        const auto& unread_after = near_->unread_after();
        const auto& places = near_->places();
        if (std::find(unread_after.begin(), unread_after.end(), line) != unread_after.end() ||
            std::any_of(places.begin(), places.end(),
                        [&](const Place& p) { return !p.read && p.line == line; })) {
            look_on_.met = true;
        }
        return;
    }
    if (!answer_begun_ || far_look_) return;
    if (seek_) {
        seek_->unread(line);
    } else if (reading().sort_checking()) {
        reading().sort_check_unread(line);
    } else {
        reading().unread(line);
    }
}

void PageRead::stray_lines(std::size_t lines) {
    answer_strays_ += lines;
    if (!probing_ && !seek_) stray_lines_ += lines;
}

void PageRead::failed(const OrdersLoadError& error) {
    answer_failed_ = true;
    // A server that refuses the search's cursor, an instant no order has: the page is finished
    // without the search.
    if (seek_ && error.kind == OrdersLoadError::Kind::Status && error.status >= 400 &&
        error.status < 500) {
        seek_->refused();
        seek_refused_ = error;
        return;
    }
    // A look past the page's places that fails, or a read on past the far reader's, takes
    // nothing from the page, but leaves unknown whether orders follow it: the page is read again.
    if (probing_ || far_look_) probe_failed_ = true;
    if (far_ && !probing_ && !far_look_) far_failed_ = true;
    error_ = error;
}

std::vector<OrderDto> PageRead::end_answer() {
    // A failed answer's count, or one of an answer that held no order's line (a sign-in page
    // answered with 200), tells nothing of the list.
    const bool failed = std::exchange(answer_failed_, false);
    if (requests_ == 1) first_whole_ = !failed;
    const bool told = std::exchange(answer_order_lines_, false);
    // An answer of the finish that held lines, none of them an order's (a sign-in page answered
    // with 200), leaves the page's far places unknown: the page is read again.
    // So does any answer after the page's first that held such lines and no count of the
    // list's, a look past the page's places too: what follows the places taken is left
    // unknown. Lines that are no orders' with the list's count are what a server sends past its
    // list's end.
    const bool strays = std::exchange(answer_strays_, 0) > 0;
    if (!told && strays && (far_ || seek_) && !probing_) finish_unreadable_ = true;
    if (!told && strays && !failed && requests_ > 1 && answer_counted_ <= 0 &&
        total_.value_or(0) > 0) {
        finish_unreadable_ = true;
    }
    answer_strays_ = 0;
    if (answer_count_ && !failed && told &&
        (answer_count_->known != total_known_ || answer_count_->counted != server_total_)) {
        totals_differ_ = true;
    }
    if (!failed && told) most_counted_ = std::max(most_counted_, answer_counted_);
    answer_counted_ = 0;
    answer_count_.reset();
    if (!std::exchange(answer_begun_, false)) return {};
    if (std::exchange(far_look_, false)) {
        end_look(failed);
        return {};
    }
    if (!seek_ && reading().sort_checking()) {
        reading().end_sort_check(failed);
        return {};
    }
    if (seek_) {
        seek_->end_answer();
        return {};
    }
    std::vector<OrderDto> released = reading().end_answer(far_ ? far_rows_ : near_rows_, failed);
    if (!far_) note_room(failed);
    for (OrderDto& left : reading().take_left()) brought_.push_back(std::move(left));
    std::erase_if(released,
                  [&](const OrderDto& o) { return !handed_out_.insert(order_key(o)).second; });
    return released;
}

void PageRead::note_room(bool failed) {
    // A near answer that held fewer orders than asked, after which the next one from its cursor
    // brought new orders, shows what the server's answers hold at most: the least such, kept for
    // the walks begun again, is no more than their room.
    const std::int64_t length = failed ? 0 : near_->answer_length();
    if (short_answer_ > 0 && near_->brought_new()) {
        walk_.capped_answer =
            walk_.capped_answer > 0 ? std::min(walk_.capped_answer, short_answer_) : short_answer_;
    }
    short_answer_ = length > 0 && length < at_least_one(walk_.page_size) ? length : 0;
}

void PageRead::finish() {
    done_ = true;
    if (refuse_wrong_way()) return;
    Tally t = count_places();
    tell_what_is_lacking(t);
    name_places(t);
    count_label(t);
    order_rows();
    start_next_page(t);
    set_moves(t);
    number_walk(t);
    show_what_came();
    name_places_before(t);
    // A page that shows orders its answers brought and no page shows is no step past the end.
    if (end_.unplaced > 0) end_.nothing_left = false;
    // Where the page ends the walk's way: its cursor, or a row it shows past it. The walk's last
    // page runs to the list's end: stepping back, what the page read next brings past it is
    // that page's own.
    const bool up = walk_.query_ascending();
    std::optional<UtcDateTime>& reach = end_.step.reach;
    reach.reset();
    if (!pages_follow()) return;
    reach = end_.step.next_start.after;
    for (const OrderDto& o : end_.rows) {
        if (!reach || (up ? *reach < o.created_at : o.created_at < *reach)) reach = o.created_at;
    }
}

bool PageRead::refuse_wrong_way() {
    if (!near_->wrong_way() && !(far_ && far_->wrong_way()) && !(seek_ && seek_->wrong_way())) {
        return false;
    }
    // Orders that run the other way than asked cannot be put in their places: nothing of the
    // page is shown, and the page shown before stays.
    end_.error = OrdersLoadError{OrdersLoadError::Kind::Order, 0,
                                 "the server sorted its orders otherwise than asked"};
    end_.total = total_;
    return true;
}

PageRead::Tally PageRead::count_places() {
    PageEnd& end = end_;
    Tally t;
    end.error = error_;
    end.counted = total_known_ && first_whole_;
    end.order_lines = order_lines_;
    t.expected = expected();
    t.near_places = static_cast<std::int64_t>(near_->places().size());
    // The places the page took from its end back: the far reader's, or those the search knew.
    t.far_taken = far_ ? &far_->places() : &filled_;
    t.far_places = static_cast<std::int64_t>(t.far_taken->size());
    t.filled = !filled_.empty() || fill_broken_;
    end.places = t.near_places + t.far_places;
    // An answer that broke off before the page's places were taken leaves unknown what else it
    // held, and so does a look past them that failed. So does one that took the last places the
    // count leaves: whether orders follow them is what the rest of it, or the look past them it
    // kept the page from, would have told.
    const bool at_count = total_.value_or(0) > 0 && !far_ && !t.filled && !seek_failed_ &&
                          near_->reached() >= *total_ && !near_->overflowed();
    // So does an answer of the far reader's that broke off before its places were seen to meet
    // the near reader's lines: its end is no end of the list, and what lies between the two is
    // what the rest of it would have told.
    const bool far_unmet = far_failed_ && far_ && !far_->junction_unknown() &&
                           !far_->junction_held() && !far_->junction_agrees();
    end.cut = (error_.has_value() &&
               (end.places < t.expected || probe_failed_ || at_count || far_unmet)) ||
              finish_unreadable_;
    end.finish_unreadable = finish_unreadable_;
    end.unreadable_orders =
        near_->unread_places() + std::count_if(t.far_taken->begin(), t.far_taken->end(),
                                               [](const Place& p) { return !p.read; });
    end.stray_lines = stray_lines_ + near_->no_order_lines() + (far_ ? far_->no_order_lines() : 0);
    t.counted = total_.value_or(0);
    return t;
}

void PageRead::tell_what_is_lacking(Tally& t) {
    PageEnd& end = end_;
    // Orders after a page that took all its places make a page follow; past a count, only orders
    // read are sure to be orders.
    t.found_past = total_known_ && t.counted > 0 ? near_->probe_found_read() : near_->probe_found();
    end.overflowed = near_->overflowed() || (!end.cut && t.found_past);
    // Where the page before was finished from the list's other end, the cursor stands before
    // the lines that finish took: answers from it that bring only those are no stale cursor.
    end.stale_cursor =
        !end.cut && ((near_->stale() && !start_.from_far_reader) || (far_ && far_->stale()));
    // Where the far reader's places meet the near reader's lines, the page holds every place
    // between its neighbours, however many the count gave it: fewer where the count moved are
    // no fault of the server's.
    t.halves_meet = far_ && t.far_places > 0 && (far_->junction_held() || far_->junction_agrees());
    // Read again on the way back up to where the page after it began, the page holds every
    // place between its neighbours: as many fewer places than it held when shown as the count
    // went down since, where its answers agree on the count, are orders that left.
    const auto gone = [&]() -> std::int64_t {
        if (far_ || !near_->joined() || walk_.joins->counted <= 0 || !total_known_ ||
            totals_differ_) {
            return 0;
        }
        const std::int64_t lost = walk_.joins->reached - start_.reached - end.places;
        return std::min<std::int64_t>(lost, walk_.joins->counted - server_total_);
    };
    const bool left = end.places < t.expected && t.expected - end.places <= gone();
    end.short_of_orders = !end.cut && t.counted > 0 && end.places < t.expected &&
                          !(t.halves_meet && count_moved()) && !left;
    // The far reader's places do not meet the near reader's: orders lie between them that no
    // answer put in their places.
    // So do they where its places went on past the count's over lines that came before the near
    // reader's, and no answer came to those; and where no answer came past its places at all,
    // as from a cursor behind its own lines not read: what lies between is not known. Nor is it
    // where the far reader has no near reader's lines to meet, placed by the count alone, and
    // its answers of one line each never show what follows its places; nor where the count
    // moved during the walk and the near reader took none of the page's places: the walk's
    // places before the page are counted by a list that is no longer there.
    const bool by_count_alone = far_ && far_->junction_unknown() &&
                                (answer_size() == 1 || (count_moved() && t.near_places == 0));
    if (far_ && !end.cut &&
        (far_->junction_broken() || (far_->extended() && !t.halves_meet) ||
         (far_->junction_pending() && !t.halves_meet && t.far_places > 0) ||
         (by_count_alone && !t.halves_meet && t.far_places > 0))) {
        end.short_of_orders = true;
    }
    if (fill_broken_ && !end.cut) end.short_of_orders = true;
    // A look from the list's other end whose answer ran the other way than asked came from the
    // wrong end: it tells nothing of whether orders follow the lines not read the page ended
    // with, and the page says it may lack orders.
    if (look_wrong_way_ && !end.cut) end.short_of_orders = true;
    // So does one that read on from the list's other end without coming to the page's lines.
    if (look_on_.unmet && !end.cut) end.short_of_orders = true;
    // Without a count, a page read from the far end cannot tell where it lies when orders follow
    // it, and says it may not hold all of its orders.
    if (!end.cut && t.counted <= 0 && near_->probe_found() && walk_.from_far_end) {
        end.short_of_orders = true;
    }
    // Without a total, a page that the page before it found and that takes no place: the server
    // did not send what followed.
    if (!end.cut && t.counted <= 0 && end.places == 0 && !end.read_nothing() &&
        requested_page_ > 1 && requested_page_ <= walk_.pages_found) {
        end.short_of_orders = true;
    }
}

void PageRead::name_places(Tally& t) {
    span_places(t);
    note_list_end(t);
    name_missing_to_share(t);
    t.last += miss_places_to_join();
}

void PageRead::span_places(Tally& t) {
    PageEnd& end = end_;
    const std::int64_t exp = t.expected;
    // The places the page holds, from the walk's end: those of the near reader from the page's
    // start on, and those of the far one back from the page's end.
    t.first = start_.places + 1;
    t.last = start_.places + t.near_places;
    if (t.halves_meet) {
        // The far reader's places meet the near reader's lines: the page is what the two took,
        // more or fewer places than the count gave it where the list changed.
        t.last = start_.places + t.near_places + t.far_places;
    } else if (t.far_places > 0 || seek_failed_ || t.filled) {
        // Finished from the other end, the page runs to its last place: what neither reader
        // took is named, and missing.
        t.last = start_.places + exp;
        // Where the far reader came upon the orders before the page, the list is shorter than
        // its count, and the page holds no more than the far reader's places, right after the
        // page before. Not read from the far end: there each page holds the share of the count
        // the walk's first page went by, and the user's first page what is left.
        const bool shorter = far_ && far_->met() && !walk_.from_far_end;
        if (t.near_places == 0 && t.far_places > 0 && shorter) {
            t.last = start_.places + t.far_places;
        }
        end.missing = t.near_places > 0 || !shorter ? exp - t.near_places - t.far_places : 0;
        // More places than the count gave the page: it runs as far as they do.
        if (end.missing < 0) {
            t.last = start_.places + t.near_places + t.far_places;
            end.missing = 0;
        }
        // Past its places the far reader came to other orders than the near reader's lines: a
        // place lies between the two that no answer filled, whatever the count leaves (a list
        // whose orders joined or left before the cursor counts the walk's places otherwise than
        // the far reader's). The page names it missing, so that an order there is told on it.
        // So where the count changed between presses and held within each (orders that joined
        // or left); a count that moves by itself leaves the far reader's places as they are.
        if (end.missing == 0 && far_ && t.far_places > 0 && far_->junction_broken() && !end.cut &&
            count_moved() && !walk_.count_unsteady && !totals_differ_) {
            end.missing = 1;
            t.last = start_.places + t.near_places + t.far_places + 1;
        }
    }
}

void PageRead::note_list_end(Tally& t) {
    PageEnd& end = end_;
    const std::int64_t exp = t.expected;
    // The answers came to the list's end before the page's places were all taken: read from
    // the far end, the page is the list's first. So did an answer short of what it was asked
    // for whose cursor stands behind lines not read, where the near reader took every place the
    // count leaves: no reader from the other end looks past them.
    const bool count_taken = !far_ && !seek_failed_ && !t.filled && t.near_places >= exp;
    // A reader from the other end that passed lines on its way to the page and never came upon
    // its places found the list going on past it: the near answer that ran short is no end.
    const bool far_passed = far_ && far_->reached() > 0 && !far_->met();
    t.ran_out = !end.cut && !end.read_nothing() && !near_->full() && !near_->answer_full() &&
                t.far_places == 0 && !far_passed &&
                (!near_->stuck() || near_->answer_empty() || !near_->brought_new() || count_taken);
    // A page past what the count leaves, with nothing in it, is past the list's end too, unless
    // its answer came full and its cursor stands behind lines not read: the list goes on past
    // the lines it sent again, whatever the count.
    const bool behind_unread = near_->answer_full() && !near_->unread_after().empty();
    if (!end.cut && !end.read_nothing() && exp == 0 && end.places == 0 && !behind_unread) {
        t.ran_out = true;
    }
    // Finished from the other end with nothing passed over on the way, the page holds the
    // list's end, whatever the count says.
    // So does one whose near reader reached what the far answer's own count leaves of the list.
    const bool near_to_far_count = far_total_ && start_.places + t.near_places >= *far_total_;
    t.holds_end = !end.cut && far_ && far_->skipped() == 0 &&
                  (t.far_places > 0 || t.halves_meet || far_->met() || near_to_far_count);
    // A look past them that found nothing: the page holds the list's end too, unless an answer
    // counted places past the page's: from a cursor behind lines not read, the look brings
    // those lines again and shows nothing of what follows.
    if (!end.cut && probed_ && !far_ && !seek_failed_ && !t.filled && near_->full() &&
        !near_->probe_found() && most_counted_ <= start_.places + t.near_places) {
        t.holds_end = true;
    }
}

void PageRead::name_missing_to_share(Tally& t) {
    PageEnd& end = end_;
    const std::int64_t exp = t.expected;
    // Read again on the way back, the page's places end where the page after it began when
    // shown, whatever share the count gives it now.
    const std::int64_t share =
        walk_.joins && walk_.joins->places > start_.places
            ? std::min(exp, std::max(walk_.joins->places - start_.places, end.places))
            : exp;
    // A page short of orders holds its share of the count its label gives, where the walk has
    // seen more places than the server counts now: the label names them, and a page of them.
    const std::int64_t labelled_share =
        walk_.from_far_end || walk_.joins
            ? share
            : std::max(share,
                       std::min<std::int64_t>(
                           holds_, std::int64_t{label_total(start_.places)} - start_.places));
    const bool shorter = far_ && far_->met() && !walk_.from_far_end;
    if (end.places == 0 && end.short_of_orders && !end.read_nothing()) {
        // No request from either end reached any of the page's places: the label names them
        // all, and the page says they are missing.
        end.missing = share;
        t.last = start_.places + share;
    } else if (end.short_of_orders && !t.ran_out && !(shorter && !walk_.joins) && !t.halves_meet &&
               end.places + end.missing < labelled_share) {
        // Short of places the list still holds: the label names them too, as missing, so that
        // the page whose places hold an order not shown is the one that tells it. Where the far
        // reader came upon the orders before the page, the list is shorter than its count, and
        // the page holds no more than what its readers took. But read again on the way back,
        // the page holds its places up to where the page after it began, whatever a reader from
        // the other end came upon, whether or not the near reader got there: coming from past
        // the page after, that reader meets its orders first, and the places between the near
        // reader's and theirs are this page's, so that an order there that no answer brought is
        // told on it. And so does a page read from the far end, whose share the count the walk's
        // first page went by gives.
        t.last = start_.places + labelled_share;
        end.missing = labelled_share - end.places;
    }
}

void PageRead::count_label(Tally& t) {
    PageEnd& end = end_;
    const std::int64_t span = end.places + end.missing;
    // The count the labels go by: the server's, and never less than the places the walk has
    // seen, so that no order is left off a page for it nor a label runs past it.
    t.reach = std::max(start_.places + t.near_places, span > 0 ? t.last : t.first - 1);
    // Lines the far reader passed on its way to the page lie past it: pages follow.
    if (far_ && !walk_.from_far_end && !end.cut && span > 0) {
        t.reach = std::max(t.reach, t.last + std::min(far_->skipped(), far_->reached()));
    }
    t.labelled = label_total(t.reach);
    // Where the page's answers counted more than its first did, the list goes on as far as the
    // larger count: a count that moves alone must not end the walk before places an answer gave.
    if (!walk_.from_far_end) t.labelled = std::max(t.labelled, most_counted_);
    walk_.places_seen = std::max(walk_.places_seen, t.reach);
    const std::int64_t end_place = span > 0 ? t.last : t.first - 1;
    if (!walk_.from_far_end) {
        end.places_before = t.first - 1;
    } else if (t.ran_out || t.holds_end) {
        end.places_before = 0;
    } else {
        // Read from the far end, the pages after the first are labelled by the count the first
        // went by, so that consecutive labels neither share nor skip places when only the count
        // moves.
        const std::int64_t from = walk_.far_anchor ? *walk_.far_anchor : t.labelled;
        end.places_before = std::max<std::int64_t>(0, from - end_place);
        // The label never names places past the count it gives.
        t.labelled = std::max(
            t.labelled, orders_list_total(end.places_before + std::max<std::int64_t>(span, 0)));
    }
    end.total = t.labelled;
    end.total_unknown = !total_known_;
    // What the count says of the page is no fault of the server's where the list changed: where
    // the count moved and the page holds other places than that count leaves for it. A count
    // that moves alone, with the page what it gives, tells nothing.
    const bool unchained = walk_.from_far_end && walk_.far_anchor &&
                           *walk_.far_anchor - end_place != end.places_before;
    // Finished from the other end with counts that differ between the page's answers, and the
    // halves not shown to meet: the far reader passed over as many places as a count the near
    // reader's did not give, and orders may lie between the two.
    const bool far_by_other_count = far_ && t.far_places > 0 && !t.halves_meet && totals_differ_;
    const bool count_tells = end.places != t.expected || end.places > holds_counted_ || unchained ||
                             t.reach > server_total_ ||
                             (t.found_past && near_->reached() >= server_total_) ||
                             far_by_other_count;
    end.list_changed = total_known_ && count_moved() && count_tells;
    end.past_total =
        total_known_ && !count_moved() &&
        (t.reach > server_total_ || (t.found_past && near_->reached() >= server_total_));
}

void PageRead::order_rows() {
    PageEnd& end = end_;
    // The rows in the walk's order, then in the user's.
    end.rows = near_rows_;
    end.rows.insert(end.rows.end(), far_rows_.rbegin(), far_rows_.rend());
    end.reordered = far_rows_.size() > 1;
    if (walk_.from_far_end) {
        std::reverse(end.rows.begin(), end.rows.end());
        end.reordered = end.rows.size() > 1;
    }
    // The rows go by their instants in the user's direction: a server's sort is often a little
    // off the creation instant, and the two readers' halves join by place, where a cursor on tied
    // instants can leave an order of one half on the other's side.
    // Orders shown as they came that an answer out of order gave no place: the page's rows
    // replace them.
    if (near_->moved_shown() || (far_ && far_->moved_shown())) end.reordered = true;
    sort_rows();
}

namespace {

/// The units an instant with a fraction may be written to short of the nanosecond.
constexpr std::array<std::uint32_t, 2> kCoarseUnits{1'000'000U, 1'000U};

/// `at` cut to a whole `unit` of nanoseconds.
UtcDateTime cut_to(UtcDateTime at, std::uint32_t unit) {
    at.nanos = at.nanos / unit * unit;
    return at;
}

}  // namespace

bool PageRead::take_finest_instant(OrderDto& order) const {
    const auto it = fractions_.find(order_key(order));
    if (it == fractions_.end() || it->second == order.created_at.nanos ||
        !cut_of(it->second, order.created_at.nanos)) {
        return false;
    }
    order.created_at.nanos = it->second;
    return true;
}

void PageRead::sort_rows() {
    PageEnd& end = end_;
    std::vector<OrderDto>& rows = end.rows;
    // A row that came with its instant written less precisely than a later line of the same
    // order wrote it takes the finer one: it is the order's own, and sorts it among the rows
    // of its second.
    for (OrderDto& r : rows) {
        if (take_finest_instant(r)) end.reordered = true;
    }
    // An instant written to the millisecond or the microsecond says nothing of which orders of
    // that millisecond (microsecond) came before it: those keep the order the server sent them
    // in. So each row goes by its instant cut to the coarsest unit that a row written to it
    // shares with it, else by its whole instant, and rows of one such key keep their order.
    // Keys compare as instants, so the order is sound whatever the units. Not a whole second:
    // an instant without a fraction is as often the order's own. But where another row falls
    // within its first millisecond, it may as well be one of that millisecond written to it,
    // and nothing tells which: it goes as one.
    std::vector<std::pair<std::uint32_t, UtcDateTime>> coarse;
    for (const OrderDto& r : rows) {
        if (r.created_at.nanos == 0) {
            const bool shares_millisecond =
                std::any_of(rows.begin(), rows.end(), [&](const OrderDto& o) {
                    return o.created_at.seconds == r.created_at.seconds && o.created_at.nanos > 0 &&
                           o.created_at.nanos < kCoarseUnits[0];
                });
            if (shares_millisecond) coarse.emplace_back(kCoarseUnits[0], r.created_at);
            continue;
        }
        for (const std::uint32_t unit : kCoarseUnits) {
            if (r.created_at.nanos % unit == 0) {
                coarse.emplace_back(unit, r.created_at);
                break;
            }
        }
    }
    const auto key_of = [&](const UtcDateTime& at) {
        for (const std::uint32_t unit : kCoarseUnits) {
            const UtcDateTime cut = cut_to(at, unit);
            if (std::find(coarse.begin(), coarse.end(), std::pair{unit, cut}) != coarse.end()) {
                return cut;
            }
        }
        return at;
    };
    std::vector<std::pair<UtcDateTime, std::size_t>> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) keys.emplace_back(key_of(rows[i].created_at), i);
    const auto before = [up = walk_.sort_ascending](const auto& a, const auto& b) {
        return up ? a.first < b.first : b.first < a.first;
    };
    std::stable_sort(keys.begin(), keys.end(), before);
    const auto order_within_key = [&](auto from, auto to) {
        using Key = std::pair<UtcDateTime, std::size_t>;
        std::vector<Key> fine;
        for (auto it = from; it != to; ++it) {
            if (rows[it->second].created_at != it->first) fine.push_back(*it);
        }
        const auto earlier = [&](const Key& a, const Key& b) {
            return before(std::pair{rows[a.second].created_at, 0},
                          std::pair{rows[b.second].created_at, 0});
        };
        if (std::is_sorted(fine.begin(), fine.end(), earlier)) return;
        std::stable_sort(fine.begin(), fine.end(), earlier);
        std::vector<Key> out = std::move(fine);
        for (auto it = from; it != to; ++it) {
            if (rows[it->second].created_at != it->first) continue;
            if (it == from) {
                out.insert(out.begin(), *it);
                continue;
            }
            const std::size_t came_after = std::prev(it)->second;
            const auto at = std::find_if(out.begin(), out.end(),
                                         [&](const Key& k) { return k.second == came_after; });
            out.insert(std::next(at), *it);
        }
        std::copy(out.begin(), out.end(), from);
    };
    // Within one such key, rows that came to the nanosecond still go by their instants: rows
    // handed on from other pages come in no order of the server's. Each row written to the unit
    // keeps to the row it came right after.
    for (auto run = keys.begin(); run != keys.end();) {
        const auto run_end =
            std::find_if(run, keys.end(), [&](const auto& k) { return k.first != run->first; });
        order_within_key(run, run_end);
        run = run_end;
    }
    const bool kept = std::all_of(keys.begin(), keys.end(), [&](const auto& k) {
        return k.second == static_cast<std::size_t>(&k - keys.data());
    });
    if (kept) return;
    std::vector<OrderDto> sorted;
    sorted.reserve(rows.size());
    for (const auto& k : keys) sorted.push_back(std::move(rows[k.second]));
    rows = std::move(sorted);
    end.reordered = true;
}

void PageRead::start_next_page(const Tally& t) {
    PageEnd& end = end_;
    // Where the next page starts: past the page's last place. When the far reader reached it,
    // its last order read nearest the page's end is the cursor from there on; else the near
    // reader's cursor stands where it could get to.
    WalkPoint next = near_->point();
    const bool whole = !end.cut && !end.short_of_orders && end.missing == 0;
    next.whole = start_.whole && whole;
    if (far_ || t.filled) {
        start_past_far_places(next, t, whole);
    } else if (seek_failed_) {
        next.places = start_.places + t.expected;
    }
    next.places = std::max(next.places, next.reached);
    // The page after it begins past the last place its label names: the places it names missing
    // past what its readers took are its own, and the next label follows them.
    if (end.places + end.missing > 0) next.places = std::max(next.places, t.last);
    // Read again on the way back, a page that comes to the cursor the page after it began from,
    // where that page began past the page's last place, holds the places up to there still:
    // those it named missing past its readers' when shown. Where the count went down since, the
    // page that lost orders holds fewer places, none missing.
    const WalkPoint* joins = walk_.joins ? &*walk_.joins : nullptr;
    if (joins && !end.cut && !walk_.from_far_end && joins->after && joins->after == next.after &&
        joins->unread_after == next.unread_after && joins->read_after == next.read_after &&
        joins->places > next.places && end.places + end.missing > 0 &&
        count_gained_since_join() >= 0) {
        end.missing += joins->places - next.places;
        end.short_of_orders = true;
        end.total = std::max(end.total.value_or(0),
                             orders_list_total(end.places_before + end.places + end.missing));
        next.places = joins->places;
    }
    check_join_with_next(next, t, whole);
    for (const auto& o : end.rows) end.step.shown.insert(order_key(o));
    next.counted = total_known_ ? server_total_ : 0;
    next.seen = start_.seen.with(std::move(page_seen_));
    page_seen_.clear();
    end.step.next_start = std::move(next);
}

void PageRead::start_past_far_places(WalkPoint& next, const Tally& t, bool whole) const {
    // Past the last place its label names, read from either end, so that the next label
    // follows it: where the far reader came upon the orders before the page, that is short of
    // what the count gave it, but read from the far end, where each page names its share.
    next.places = t.last;
    const auto& far = *t.far_taken;
    // The order read nearest the page's end, of those that come after every order the far
    // reader passed over on its way: the next page's answers must hold those.
    const UtcDateTime* edge = far_ && far_->passed_edge() ? &*far_->passed_edge() : nullptr;
    const bool far_up = !walk_.query_ascending();
    const auto read = std::find_if(far.begin(), far.end(), [&](const Place& p) {
        if (!p.read) return false;
        return edge == nullptr || !(far_up ? *p.instant < *edge : *edge < *p.instant);
    });
    // Only where the page took every place: a cursor of tied instants asks again for every
    // order of its instant, which the walk must know. Where an earlier page lacked some, the
    // next page goes on from here all the same, or every page after it is finished from the
    // other end again.
    if (read != far.end() && whole) {
        next.after = read->instant;
        next.after_key = read->key;
        // The cursor's order and the orders read before it on the page are those an answer
        // from it may open with again, each at its place, nearest the cursor last.
        next.recent.clear();
        for (auto it = far.end(); it != read;) {
            --it;
            if (it->read) next.recent.push_back({it->key, next.places - (it - far.begin())});
        }
        next.unread_after.clear();
        next.read_after = 0;
        // The cursor stands past the near reader's orders: none of them is where it would
        // stand instead.
        next.ahead.reset();
        for (auto it = std::make_reverse_iterator(read); it != far.rend(); ++it) {
            if (it->read) {
                ++next.read_after;
            } else {
                next.unread_after.push_back(it->line);
            }
        }
        next.reached = next.places;
    } else if (read == far.end() && t.filled && whole &&
               next.reached == start_.places + t.near_places) {
        // Only lines not read past the near reader's: its cursor stays, and they follow the
        // lines it had after it.
        for (auto it = far.rbegin(); it != far.rend(); ++it) {
            next.unread_after.push_back(it->line);
            if (next.ahead) next.ahead_unread.push_back(it->line);
        }
        next.reached = next.places;
    }
    next.from_far_reader = true;
}

void PageRead::check_join_with_next(const WalkPoint& next, const Tally& t, bool whole) {
    PageEnd& end = end_;
    // Read again on the way back, the page ends where the page after it began when shown (with
    // more places than then where orders joined before its end), or the server now answers
    // otherwise and the two pages do not join.
    if (!walk_.joins || end.cut ||
        (walk_.joins->after == next.after && walk_.joins->unread_after == next.unread_after &&
         walk_.joins->read_after == next.read_after &&
         (walk_.joins->after || walk_.joins->places == next.places))) {
        return;
    }
    // A page that holds all its places no longer meets the page after it: the list changed
    // between them. One that lacks some, or whose answers stopped before the order the page
    // ended with when shown, may have lost orders there.
    if (whole && end.places == t.expected && (far_ || !near_->join_open())) {
        end.list_changed = true;
        return;
    }
    end.short_of_orders = true;
    // Its label names them, as the label of a page short of them does.
    std::int64_t lacking = miss_places_to_join();
    // Where its places all hold orders its answers brought, though they stopped before the order
    // the page ended with when shown, that order's place lies past them, with any that joined
    // before it: the page names it missing, so that an order between the two is told on it. So
    // where the count changed between presses and held within each (orders that joined or
    // left); on a list that keeps its orders the page's answers came to that order. So where the
    // list's first order is another than the walk's was, whatever the count does: orders joined
    // at the list's start, before the order the page began with when shown.
    const bool start_joined = start_.places == 0 && !walk_.first_order.empty() &&
                              near_->first_order() != walk_.first_order;
    if (lacking == 0 && end.missing == 0 && !far_ && near_->join_open() &&
        ((count_moved() && !walk_.count_unsteady && !totals_differ_) || start_joined)) {
        end.missing = lacking = 1;
    }
    if (walk_.from_far_end) {
        end.places_before = std::max<std::int64_t>(0, end.places_before - lacking);
    }
    end.total = std::max(end.total.value_or(0),
                         orders_list_total(end.places_before + end.places + end.missing));
}

std::int64_t PageRead::miss_places_to_join() {
    // Read again on the way back, the page runs to where the page after it began when shown:
    // the places it held then that it did not take now are missing from it, and as many more as
    // the count gained since, which are orders that joined, or as many fewer as it lost, which
    // are orders that left, where the count tells that. Counted against what the page already says
    // it is missing, so that a page found short later on is told short of them once. So does a
    // page whose answer broke off: the walk back goes on from it, and no page it reads next
    // holds the places it did not take.
    PageEnd& end = end_;
    if (!walk_.joins || !(end.short_of_orders || end.cut)) return 0;
    const std::int64_t lacking =
        std::max<std::int64_t>(0, walk_.joins->places - start_.places - end.places - end.missing +
                                      count_gained_since_join());
    end.missing += lacking;
    return lacking;
}

void PageRead::set_moves(const Tally& t) {
    PageEnd& end = end_;
    // A page cut short, or one whose answers told nothing of the list, is asked for again; one
    // that no request could reach is passed, and one at the list's end is the last.
    // A page that took no place but whose look from the list's other end brought orders no page
    // has shows them: it is no page to read again, or ">" would bring them forever and never
    // show them.
    end.step.ask_again =
        end.cut || end.read_nothing() ||
        (end.places == 0 && !end.short_of_orders && !t.ran_out && look_on_.keys.empty());
    // Places past the lines the cursor cannot pass that no request reached, neither the search's
    // nor those from the list's other end: where the page after it, behind the same lines, cannot
    // be read from that end either (too far for the budget, or past where lines not read stopped
    // this page's far reader), ">" asks for this page again rather than pass over pages that no
    // request reaches. The orders past them are read from the list's other end.
    const bool unreached = seek_failed_ || (far_ && t.far_places == 0 && !far_->met());
    if (end.missing > 0 && near_->stuck() && unreached) {
        const std::int64_t next_skip = std::max<std::int64_t>(0, far_skip() - holds_);
        const bool blocked = far_stuck_at_ && *far_stuck_at_ < next_skip;
        const bool too_far = far_read_requests(far_skip(), answer_size(), near_->cursor_again()) >
                             kFarFinishRequests;
        if (blocked || too_far) end.step.ask_again = true;
    }
    // Gone on from a page to the list's end with nothing after it: the orders that were left
    // have left the list. A page read again on the way back is no such step: it is shown, short
    // of the page after it, so that "<" goes on towards the first.
    end.nothing_left = t.ran_out && end.places == 0 && !walk_.from_far_end &&
                       walk_.history.size() > 1 && !walk_.joins;
    // Orders have left only where the count went down since the page shown.
    end.count_dropped = walk_.last_total && total_known_ && server_total_ < *walk_.last_total;
}

void PageRead::number_walk(const Tally& t) {
    PageEnd& end = end_;
    if (end.read_nothing()) {
        // Nothing of the list came: the page keeps its number by the total shown before.
        end.total = shown_total_;
        end.list_changed = end.past_total = end.total_unknown = false;
        number_pages(shown_total_);
    } else {
        walk_.first_order = near_->first_order();
        walk_.count_moved = walk_.count_moved || (total_known_ && count_moved());
        walk_.count_unsteady = walk_.count_unsteady || (total_known_ && totals_differ_);
        if (walk_.from_far_end && walk_.history.size() <= 1) walk_.far_anchor = t.labelled;
        number_pages(t.labelled);
        // Read from the far end, a page that holds the list's start is numbered 1; one that
        // came to it holding no place keeps the number its press reached, as each press moves
        // the box by one: the next one reads there again.
        const bool empty_press = end.places + end.missing == 0 && walk_.history.size() > 1;
        if ((t.ran_out || t.holds_end) && walk_.from_far_end && !empty_press) walk_.page = 1;
        if ((t.ran_out || t.holds_end) && !walk_.from_far_end) walk_.last_page = walk_.page;
        walk_.stepped = false;
        if (walk_.last_total && total_known_ && server_total_ < *walk_.last_total) {
            walk_.count_lost += *walk_.last_total - server_total_;
        }
        if (total_known_) {
            walk_.last_total = server_total_;
        } else {
            walk_.last_total.reset();
        }
    }
    if (end.overflowed && !walk_.from_far_end) {
        walk_.pages_found = std::max(walk_.pages_found, requested_page_ + 1);
    }
    if (goes_on_before(t) && !first_from_far_end()) {
        // Read from the far end, the list goes on past what its count gave the first page, or
        // the count leaves places before it: the page is numbered 2, so that "<" reaches what
        // follows.
        walk_.page = 2;
        walk_.pages_found = std::max(walk_.pages_found, 2);
    }
    // A page that the next press reads again keeps the number it was asked for, whatever the
    // count says now: the press moved the box to it, and the press that reads it again reads
    // that page.
    if (end.step.ask_again && !(walk_.from_far_end && walk_.history.size() <= 1) &&
        walk_.page != requested_page_) {
        walk_.page = requested_page_;
        walk_.pages_found = std::max(walk_.pages_found, requested_page_);
    }
}

std::int64_t PageRead::end_place(const Tally& t) const {
    return end_.places + end_.missing > 0 ? t.last : t.first - 1;
}

bool PageRead::goes_on_before(const Tally& t) const {
    const PageEnd& end = end_;
    if (!walk_.from_far_end || walk_.page > 1) return false;
    // The count, not the label, tells what lies before the page: the label goes by the count
    // the walk's first page had, and where the count dropped since, the places it leaves before
    // the page are orders that left, so the page stays the one its press reached.
    // A page that names its places missing down to the first its label gives starts the list
    // by its label, whatever the count leaves before it: the box says so too.
    const bool named_to_start = end.missing > 0 && end.places_before == 0;
    const bool more_before = t.labelled > end_place(t) && !t.ran_out && !t.holds_end &&
                             !end.read_nothing() && !named_to_start;
    return end.overflowed || more_before || more_past_share_;
}

void PageRead::name_places_before(const Tally& t) {
    if (!walk_.from_far_end || walk_.history.size() <= 1 || walk_.page > 1) return;
    PageEnd& end = end_;
    // The page numbered 1 has no page before it: its label runs from the list's first place to
    // where the page after it began by that page's label. Where its answers did not come to the
    // list's end, the places of that span that no order filled are its own all the same, and
    // an order there that no answer brought is one this page tells missing: places its label
    // leaves before it, or, finished from the other end by a count that moved, places between
    // its halves that the count no longer gives it.
    const std::int64_t to_next = walk_.far_anchor ? *walk_.far_anchor - start_.places : 0;
    const std::int64_t gap = t.ran_out ? 0 : to_next - (end.places + end.unplaced + end.missing);
    if (!(first_from_far_end() && goes_on_before(t)) && gap <= 0) return;
    // Reached by "<" from the page numbered 2, the page numbered 1 stays so: each press moves
    // the box by one. The places the count leaves before it, past what it read and showed, or
    // those up to the page after it, are its own, named missing from the list's first place on;
    // where only its answers show that the list goes on, one at least.
    const std::int64_t left = std::max(t.labelled - end_place(t) - end.unplaced, gap);
    end.missing += std::max<std::int64_t>(left, 1);
    end.places_before = 0;
    end.short_of_orders = true;
    end.total =
        std::max(end.total.value_or(0), orders_list_total(end.places + end.unplaced + end.missing));
}

bool PageRead::pages_follow() const {
    return walk_.from_far_end ? walk_.page > 1
                              : walk_.page < walk_.page_count(end_.total.value_or(0));
}

void PageRead::show_what_came() {
    PageEnd& end = end_;
    // A page that either press reads again (read from the far end, both do) brings its own
    // orders again. Walked from the start, "<" steps back from it all the same: what belongs
    // before it goes back, as from any other page, and read again on the way back, what lies
    // before where the page after it ended is shown here, since no page the walk reads from here
    // on reaches it. The rest ">" brings again, reading this page again.
    if (brought_.empty()) return;
    // Whatever placed the lines, an order an answer brought that no page of the walk shows is
    // shown here, unless the next page's answers bring it again: it lies past the cursor the
    // next page is read from.
    WalkPoint& next = end.step.next_start;
    const bool up = walk_.query_ascending();
    const auto beyond = [up](const UtcDateTime& a, const UtcDateTime& b) {
        return comes_after(up, a, b);
    };
    // A page that took no place and that each press reads again hands what it was handed to
    // no page: the press reads it again, and its answers may never get past where it stands.
    // It shows what lies past it, as the walk's last page does.
    const bool goes_on = pages_follow() && !(end.step.ask_again && end.places + end.missing == 0);
    // Past the cursor, or of its own instant where only a cursor that holds it sends it again:
    // the next page's answers bring it, or else the next page shows it, as it is handed on.
    const auto comes_again = [&](const OrderDto& o, const std::string& key) {
        if (!goes_on || next.seen.contains(key)) return false;
        // Without a cursor the next page asks from where this one did.
        return !next.after || o.created_at == *next.after || beyond(o.created_at, *next.after);
    };
    OrderNumbers added;
    OrderNumbers handed_on;
    std::vector<OrderDto> held;
    // Of them, those whose instant is not their own: taken from another order of their
    // millisecond, here or on a page before, or handed back, where no page told.
    OrderNumbers held_guessed;
    const std::size_t handed_on_before = start_.held ? start_.held->size() : 0;
    const auto guessed = [&](std::size_t i, const std::string& key) {
        if (i >= handed_) return guessed_.count(key) > 0;
        return i >= handed_on_before ||
               (start_.held_guessed && start_.held_guessed->count(key) > 0);
    };
    OrderNumbers handed_back;
    std::vector<OrderDto> held_back;
    // Read again on the way back, the walk reads the pages after it no more: an order its
    // answers brought, whichever reader or page before handed it, that lies before where the
    // page after it ended when shown is shown here. Orders of that end's instant or past it are
    // the pages' after that one, as when the walk went on.
    const auto after_page = [&](const OrderDto& o) {
        return walk_.joins && (!walk_.joins_end || beyond(*walk_.joins_end, o.created_at));
    };
    // But where those pages were all shown on the way back, one that none of them showed would
    // be shown by no page of it, handed on: it is shown here too, up to where the page the walk
    // first stepped back from ended. Not of that end's instant, as with the page after: an order
    // of it that none of them showed may lie past that page, in a tie that goes on after it,
    // on a page the walk back never came to.
    const auto passed_back = [&](const OrderDto& o) {
        return walk_.joins && walk_.stepped_back &&
               (!walk_.back_from || beyond(*walk_.back_from, o.created_at));
    };
    // Read again on the way back, a page whose answers stopped short of where the page after it
    // began: an order that page handed back, that lies before where it began, holds one of this
    // page's places past those its answers reached, and the label spans it.
    const bool join_short = walk_.joins && walk_.joins->after && !walk_.from_far_end && !far_ &&
                            near_->join_open() && end.short_of_orders;
    std::int64_t own_places = 0;
    for (std::size_t i = 0; i < brought_.size(); ++i) {
        OrderDto& o = brought_[i];
        // Shown here or handed on, it goes with the finest instant the page came to know it by.
        take_finest_instant(o);
        std::string key = order_key(o);
        if (end.step.shown.count(key) > 0 || walk_.shown_after.contains(key)) continue;
        // An order with a place on a page before it: that page shows it, read again by "<" too.
        // So does, read again on the way back, one that lies before where the page begins, as
        // an order that joined there since the walk passed: "<" reads that page next.
        const bool before_page = walk_.joins && start_.after && beyond(*start_.after, o.created_at);
        if (start_.seen.contains(key) || before_page) {
            if (handed_back.insert(std::move(key)).second) held_back.push_back(std::move(o));
            continue;
        }
        // The page read again brings again what its own answers brought, but for what lies
        // before where the page after it ended, walking back. What pages before or after it
        // handed to it comes to it again however its answers go, and goes on as from any page:
        // where no page follows, it is shown here, as the page read again shows it again.
        const bool own = i >= handed_;
        if (end.step.ask_again && own && (walk_.from_far_end || !after_page(o))) continue;
        if (!after_page(o) && !passed_back(o) && comes_again(o, key)) {
            if (!handed_on.insert(key).second) continue;
            if (guessed(i, key)) held_guessed.insert(std::move(key));
            held.push_back(std::move(o));
            continue;
        }
        end.step.shown.insert(key);
        added.insert(std::move(key));
        if (join_short && i < handed_ && beyond(*walk_.joins->after, o.created_at)) {
            ++own_places;
        } else {
            ++end.unplaced;
        }
        end.rows.push_back(std::move(o));
    }
    brought_.clear();
    if (own_places > 0) {
        end.places += own_places;
        end.total = std::max(end.total.value_or(0),
                             orders_list_total(end.places_before + end.places + end.missing));
    }
    if (!held.empty()) next.held = std::make_shared<const std::vector<OrderDto>>(std::move(held));
    if (!held_guessed.empty()) {
        next.held_guessed = std::make_shared<const OrderNumbers>(std::move(held_guessed));
    }
    if (!held_back.empty()) {
        end.step.held_back = std::make_shared<const std::vector<OrderDto>>(std::move(held_back));
    }
    if (added.empty()) return;
    // On the last page the count gives, orders that took no place came past its total; where
    // the count moved, the list changed while it was walked.
    if (!goes_on && total_known_) (count_moved() ? end.list_changed : end.past_total) = true;
    // The rows change: the page's rows replace those shown as they came.
    end.reordered = true;
    sort_rows();
    next.seen = next.seen.with(std::move(added));
}

}  // namespace dosario::gui
