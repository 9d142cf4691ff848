#include "orders_server_model.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string_view>

namespace dosario::test {

std::string model_key(const std::string& number, std::int64_t instant) {
    return number + "@" + std::to_string(instant);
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
std::int64_t instant_of(const std::string& key) {
    return std::stoll(key.substr(key.rfind('@') + 1));
}

// Where the order read whose model_key is `key` stands in `list` (newest first), or the list's
// length: among the orders of its instant, found by halving the list.
std::size_t index_of(const std::vector<ModelOrder>& list, const std::string& key) {
    const std::int64_t instant = instant_of(key);
    const std::string_view number(key.data(), key.rfind('@'));
    auto it = std::partition_point(list.begin(), list.end(),
                                   [&](const ModelOrder& o) { return o.instant > instant; });
    for (; it != list.end() && it->instant == instant; ++it) {
        if (it->readable && it->number == number)
            return static_cast<std::size_t>(it - list.begin());
    }
    return list.size();
}

}  // namespace

void OrdersServerModel::change_before(int press) {
    const auto due = changes.find(press);
    if (due == changes.end()) return;
    for (const Change& c : due->second) {
        if (c.kind == Change::Kind::Leave) {
            // Each leaving order is the one at `at`, modulo the list's length as it is then: a
            // run of orders from `at` while the list is longer.
            for (std::size_t left = c.count; left > 0 && !list.empty();) {
                const std::size_t run =
                    c.at < list.size() ? std::min(left, list.size() - c.at) : std::size_t{1};
                const auto first = list.begin() + static_cast<std::ptrdiff_t>(c.at % list.size());
                for (auto it = first; it != first + static_cast<std::ptrdiff_t>(run); ++it) {
                    left_instants.insert(it->instant);
                }
                list.erase(first, first + static_cast<std::ptrdiff_t>(run));
                left -= run;
            }
            continue;
        }
        // New orders: at the top, newer than every order; in the middle, between two orders
        // at instants no order has, each newer than the one that joined before it.
        const std::size_t at =
            c.kind == Change::Kind::JoinTop || list.empty() ? 0 : c.at % list.size();
        std::vector<ModelOrder> joining;  // oldest first
        for (std::size_t k = 0; k < c.count; ++k) {
            std::int64_t instant = 0;
            if (at == 0) {
                const std::int64_t newest =
                    !joining.empty() ? joining.back().instant
                                     : (list.empty() ? 50'000'000 : list.front().instant);
                instant = newest + 60;
            } else {
                const std::int64_t newer = list[at - 1].instant;
                const std::int64_t older =
                    joining.empty() ? list[at].instant : joining.back().instant;
                if (newer - older < 2) break;
                instant = older + (newer - older) / 2;
            }
            ModelOrder o;
            o.number = "NEW-" + std::to_string(++joined);
            o.instant = instant;
            o.line = 900'000 + static_cast<std::uint64_t>(joined);
            joining.push_back(o);
        }
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), joining.rbegin(),
                    joining.rend());
    }
}

std::size_t OrdersServerModel::tied_at(std::int64_t instant) const {
    // Newest first: the orders of one instant stand together.
    const auto newer = std::partition_point(
        list.begin(), list.end(), [&](const ModelOrder& o) { return o.instant > instant; });
    const auto tied = std::partition_point(
        newer, list.end(), [&](const ModelOrder& o) { return o.instant == instant; });
    return static_cast<std::size_t>(tied - newer);
}

ModelAnswer OrdersServerModel::answer(const gui::WalkRequest& request) {
    ++answers;
    if (before_answer) before_answer(*this, request);
    ModelAnswer a;
    a.total = total_said.value_or(total());
    if (refuses_above > 0 && request.limit > refuses_above) {
        broke = true;
        a.total = 0;
        a.error = gui::OrdersLoadError{gui::OrdersLoadError::Kind::Status, 400,
                                       "Server returned error: 400"};
        return a;
    }
    const bool up = request.ascending && !ignores_ascending;
    auto order = [&](std::size_t i) { return at(up, i); };
    const std::size_t size = list.size();
    std::size_t start = 0;
    if (request.cursor && !ignores_cursor) {
        // Instants are whole seconds; a cursor between two seconds falls on no order.
        const std::int64_t c = request.cursor->seconds;
        const bool between_seconds = request.cursor->nanos != 0;
        auto past = [&](std::int64_t t) {
            if (between_seconds) return up ? t > c : t <= c;
            return beyond(t, c, up) || (inclusive_cursor && t == c);
        };
        // The first order past the cursor: the list runs by instant either way.
        std::size_t lo = 0, hi = size;
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            const std::int64_t t = list[order(mid)].instant;
            if (past(t)) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        start = lo;
        if (!inclusive_cursor && !between_seconds) {
            // A strict cursor on an instant that other orders share passes over them without a
            // trace: only then can this server lose orders unseen.
            const std::size_t at_cursor = tied_at(c);
            if (at_cursor > 1) broke = hides_losses = true;
            // Where an order of the cursor's instant left the list, it may be the cursor's own:
            // the one that stays there is passed over unseen.
            if (at_cursor == 1 && left_instants.count(c) > 0) {
                const auto it = std::partition_point(
                    list.begin(), list.end(), [&](const ModelOrder& o) { return o.instant > c; });
                passed_unseen.insert(model_key(it->number, it->instant));
            }
        }
        if (inclusive_cursor && !between_seconds) {
            for (std::size_t i = start; i < size && list[order(i)].instant == c; ++i) {
                // Lines not read of the cursor's instant come again where no rule can know
                // them from new ones.
                if (!list[order(i)].readable) broke = hides_losses = true;
            }
        }
        const std::size_t back = std::min(overlap, start);
        for (std::size_t i = start - back; i < start; ++i) {
            if (!list[order(i)].readable) broke = hides_losses = true;
        }
        start -= back;
    }
    std::int64_t limit = std::max<std::int64_t>(request.limit, 0);
    if (cap > 0) limit = std::min(limit, cap);
    const std::size_t count = static_cast<std::size_t>(limit) + extra;
    std::size_t sent = 0;
    bool unread_sent = false;
    for (std::size_t i = start; i < size && i < start + count; ++i) {
        const ModelOrder& o = list[order(i)];
        ++sent;
        unread_sent = unread_sent || !o.readable;
        const int times = every_line_twice || (twice && *twice == order(i)) ? 2 : 1;
        if (times == 2 && !o.readable) broke = hides_losses = true;
        for (int k = 0; k < times; ++k) a.lines.push_back(place(o));
    }
    // More orders than asked for, with lines not read among them: where the answer holds no
    // more orders read than asked for, those lines cannot be told from lines that are none.
    if (sent > static_cast<std::size_t>(limit) && unread_sent) broke = hides_losses = true;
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
    if (once != Once::None && answers == once_at) {
        broke = true;
        switch (once) {
            case Once::Empty:
                a.lines.clear();
                break;
            case Once::Cut:
                a.lines.resize(a.lines.size() / 2);
                a.error = gui::OrdersLoadError{gui::OrdersLoadError::Kind::Stream, 0,
                                               "Network stream error: cut"};
                break;
            case Once::Html:
                a.lines.clear();
                a.stray_lines = 5;
                a.total = 0;
                break;
            case Once::None:
                break;
        }
    }
    if (after_answer) after_answer(a, request);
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
                i > 0 && s.list[s.at(ascending, k - 1)].instant == o.instant ? tied_[k - 1] + 1 : 1;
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
    while (auto request = read.next_request()) {
        const ModelAnswer a = server.answer(*request);
        read.total(a.total);
        for (const auto& line : a.lines) {
            if (line.order) {
                (void)read.order(*line.order);
            } else {
                read.unread(line.line);
            }
        }
        read.stray_lines(a.stray_lines);
        if (a.error) read.failed(*a.error);
        (void)read.end_answer();
    }
    requests = server.answers - answers;
    const gui::PageEnd& e = read.end();
    if (e.failed_before_rows()) {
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
    end = e;
    walk = shown_walk = read.walk();
    step = e.step;
    if (e.total) total = *e.total;
    pages = walk.page_count(total);
    page = walk.page;
    before = e.places_before;
    rows.clear();
    for (const auto& o : e.rows) rows.push_back(model_key(o.order_number, o.created_at.seconds));
}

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
    auto long_length = [&] {
        return static_cast<std::int64_t>(std::exp(
            std::uniform_real_distribution<>(std::log(static_cast<double>(kShortestLong)),
                                             std::log(static_cast<double>(kLongest)))(rng)));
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
    // lies tells little of its place.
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
                burst = between(1, 200);
                return between(3600, 3 * kDay);
            case Spacing::Uneven:
                return static_cast<std::int64_t>(
                    std::exp(std::uniform_real_distribution<>(0, std::log(2.0 * kDay))(rng)));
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
        // Without a total, the page where the cursor stops is the last one can see.
        if (*s.total_said == 0) s.hides_losses = true;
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
        s.list[b].number = s.list[a].number;
        // Tied as well, the two are one order to anyone who reads them.
        if (s.list[a].instant == s.list[b].instant) s.broke = s.hides_losses = true;
        what << ", places " << a + 1 << " and " << b + 1 << " share a number";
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
    // more follow: one that answers with less, or with orders again, hides them.
    if (s.total_said && *s.total_said < n &&
        (s.cap > 0 || s.overlap > 0 || s.twice || s.every_line_twice || s.inclusive_cursor ||
         s.once != OrdersServerModel::Once::None)) {
        s.hides_losses = true;
    }
    // Lines not read that share their bytes, from a server that does not go on from its cursor
    // or sort as asked: a line sent again cannot be told from the next one.
    if (unread != 0 && alike && (s.ignores_cursor || s.ignores_ascending)) s.hides_losses = true;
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
    // many places as they bring past what each opens with again (and where a search from the
    // page finds it, which is not asked).
    constexpr std::int64_t kFewAnswers = 30;
    const std::int64_t near_budget = near_read.reach(kFewAnswers);
    const std::int64_t far_budget = far_read.reach(kFewAnswers);
    auto reachable = [&](std::int64_t place, bool from_far_end) {
        const bool by_near = place <= near_reach;
        const bool by_far = place > total - far_reach;
        if (from_far_end) return by_far || (by_near && place <= near_budget);
        return by_near || (by_far && total - place < far_budget);
    };

    const bool live = !server.changes.empty();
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

    struct Walk {
        const char* name;
        std::set<std::string> shown;
        bool told = false;
        bool strong = true;
        bool from_far_end = false;
        /// The list as the walk began, for a list that changes: those of its orders that are in
        /// the list still when the walk ends stayed in it all the walk long.
        std::vector<ModelOrder> begun{};
        /// Orders past this instant, in the user's direction, are no page's of the walk.
        std::optional<std::int64_t> edge{};
        /// The places judged, in the user's order: the whole list, or those of the pages a walk
        /// of a long list went through.
        std::int64_t from_place = 1;
        std::int64_t to_place = 0;
        /// Of a changing long list, the orders judged lie strictly between these instants, in
        /// the user's direction (none: from the list's end); with no row shown, none are.
        std::optional<std::int64_t> judged_after{};
        std::optional<std::int64_t> judged_before{};
        bool judges_none = false;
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
        /// Orders that a cursor from the walk's end could not reach at some press of it.
        std::set<std::string> out_of_reach{};
        /// Orders past the count the server gives, after a line not read past it, at some press.
        std::set<std::string> past_count{};
    };
    // The answers a page's own cursor takes for its places, and one that looks past them. From
    // a server that keeps its list and answers as asked, as many as a cursor takes from the last
    // order read before the page; from any other, one for each of the page's places at most, as
    // each answer that goes on takes an order read, and one that takes none.
    auto own_answers = [&](const Walk& w, std::int32_t page, bool strong) -> std::size_t {
        const std::int64_t from = (static_cast<std::int64_t>(page) - 1) * size;
        const std::int64_t to = std::min(total, from + size);
        if (!strong || pager.failed || pager.none_left || to <= from) {
            return static_cast<std::size_t>(size + 2);
        }
        const std::int64_t answers = w.from_far_end ? far_read.answers(total - to, total - from)
                                                    : near_read.answers(from, to);
        return static_cast<std::size_t>(answers + 1);
    };
    auto check_page = [&](Walk& w, std::int32_t expected_page) {
        const bool strong = !server.broke && !live;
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
        w.strong = w.strong && strong;
        w.told = w.told || pager.tells_a_loss();
        if (!pager.failed && !pager.none_left) {
            if (w.first_page == 0) w.first_page = pager.page;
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
            if (OrdersServerModel::beyond(instant_of(pager.rows[i - 1]), instant_of(pager.rows[i]),
                                          g.ascending)) {
                fail(w.name, pager.rows[i] + " out of the user's order");
            }
        }
        for (const auto& r : pager.rows) {
            if (!w.shown.insert(r).second) fail(w.name, r + " shown twice");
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
        for (const auto& r : pager.rows) {
            const auto p = place_of(r);
            if (p < first || p > last) fail(w.name, r + " at place " + std::to_string(p));
            if (p < previous) fail(w.name, r + " out of order");
            previous = p;
        }
        if (!end.short_of_orders && share > 0) {
            std::int64_t unread = 0;
            for (auto p = first; p <= last; ++p) unread += readable_at[p] ? 0 : 1;
            if (unread != end.unreadable_orders) {
                fail(w.name, std::to_string(unread) + " orders not read there");
            }
        }
    };
    auto check_walk = [&](const Walk& w) {
        if (live) {
            // Judged order by order, over the orders that stayed in the list all the walk long.
            // Walking on from a cursor holds each of them wherever the list changes; read again
            // from where their pages began (back, and back towards the far end), orders that
            // joined before them push them past their pages, and only the loss is told; so it
            // is where lines not read stop the cursor, and the page is finished from the far
            // end by a count that no longer holds.
            // Read back from where its pages began, a changing list whose answers also hold
            // lines sent again or lines not read is judged by what is told: an order pushed
            // past where the page after it begins is then told short, not shown.
            const bool plain = server.overlap == 0 && !server.inclusive_cursor &&
                               !server.every_line_twice && !server.twice && server.extra == 0 &&
                               server.cap == 0 && server.junk == 0 &&
                               std::all_of(g.server.list.begin(), g.server.list.end(),
                                           [](const ModelOrder& o) { return o.readable; });
            // A walk from the far end runs its cursor from the list's other end.
            const bool cursor_walk = (w.from_far_end ? far_reach : near_reach) == total &&
                                     (plain || std::string_view(w.name) != "back");
            if (w.judges_none) return;
            for (const ModelOrder& o : w.begun) {
                if (!o.readable) continue;
                if (w.edge && OrdersServerModel::beyond(o.instant, *w.edge, g.ascending)) continue;
                if (w.judged_after &&
                    !OrdersServerModel::beyond(o.instant, *w.judged_after, g.ascending)) {
                    continue;
                }
                if (w.judged_before &&
                    !OrdersServerModel::beyond(*w.judged_before, o.instant, g.ascending)) {
                    continue;
                }
                const std::string key = model_key(o.number, o.instant);
                if (index_of(server.list, key) == server.list.size()) continue;  // it left
                if (w.shown.count(key) > 0 || server.passed_unseen.count(key) > 0) continue;
                if (cursor_walk && !server.broke && !server.hides_losses &&
                    w.out_of_reach.count(key) == 0) {
                    fail(w.name, key + " stayed in the list, never shown");
                } else if (!w.told && !server.hides_losses && w.past_count.count(key) == 0) {
                    fail(w.name, key + " stayed in the list, never shown, and not told");
                }
            }
            return;
        }
        std::int64_t from = w.from_place, to = w.to_place;
        if (total > kWalkedWhole && !w.strong) {
            // A server that breaks its list may put orders a few places from where they are:
            // a walk of a few of its pages is judged between the places of its rows.
            std::int64_t first = total + 1, last = 0;
            for (const auto& r : w.shown) {
                const std::int64_t p = place_of(r);
                if (p < 0) continue;
                first = std::min(first, p);
                last = std::max(last, p);
            }
            if (!w.from_far_end) to = std::min(to, last);
            if (w.from_far_end || from > 1) from = std::max(from, first);
        }
        for (std::int64_t p = from; p <= to; ++p) {
            const ModelOrder& o = list[g.server.at(g.ascending, static_cast<std::size_t>(p - 1))];
            if (!o.readable) continue;
            const std::string number = model_key(o.number, o.instant);
            const bool shown = w.shown.count(number) > 0;
            // What a cursor reaches from either end is shown; past that, a search for where a
            // page lies may reach more, and an order it does not reach is told by its page.
            if (w.strong && reachable(p, w.from_far_end) && !shown) {
                fail(w.name, number + " at place " + std::to_string(p) + " never shown");
            }
            if (!shown && !server.hides_losses && (w.strong ? !w.tells(p) : !w.told)) {
                fail(w.name, number + " at place " + std::to_string(p) +
                                 " never shown, and not told by its page");
            }
        }
    };
    // What the walk cannot show of the list as it is at a press. Orders leaving from between
    // lines not read bring those lines together: a run that fills an answer stops a cursor
    // before the orders past it.
    auto note_press = [&](Walk& w) {
        if (!live) return;
        const bool up = w.from_far_end ? !g.ascending : g.ascending;
        const std::size_t n = server.list.size();
        for (auto i = static_cast<std::size_t>(server.reach(up, size)); i < n; ++i) {
            const ModelOrder& o = server.list[server.at(up, i)];
            if (o.readable) w.out_of_reach.insert(model_key(o.number, o.instant));
        }
        // A list that grew past the count its server gives: past the count only orders read are
        // sure to be orders, and a line not read there looks like a line that is none, so the
        // orders after it go untold.
        if (!server.total_said || *server.total_said <= 0) return;
        bool unread_past = false;
        for (auto i = static_cast<std::size_t>(*server.total_said); i < n; ++i) {
            const ModelOrder& o = server.list[server.at(up, i)];
            if (!o.readable) unread_past = true;
            if (o.readable && unread_past) w.past_count.insert(model_key(o.number, o.instant));
        }
    };
    // The orders of the list as a walk begins: those that stay in the list to the walk's end
    // are each on exactly one of its pages, whatever joins or leaves. An order that leaves does
    // not come back.
    auto begin_walk = [&](Walk& w) {
        server.change_before(++presses);
        if (live) w.begun = server.list;
        server.passed_unseen.clear();
        note_press(w);
    };
    auto press = [&](Walk& w, auto move, int step) {
        const std::int32_t page = pager.page;
        server.change_before(++presses);
        note_press(w);
        // ">" reads a page that broke off again, and so does "<" from the far end.
        const bool again = pager.step.ask_again && (step > 0 || pager.walk.from_far_end);
        // A page asked for again replaces what it showed.
        if (again) {
            for (const auto& r : pager.rows) w.shown.erase(r);
        }
        move();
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
    auto shown_span = [&](const Walk& w) -> std::optional<std::pair<std::int64_t, std::int64_t>> {
        if (w.shown.empty()) return std::nullopt;
        std::int64_t nearest = instant_of(*w.shown.begin()), farthest = nearest;
        for (const auto& r : w.shown) {
            const std::int64_t t = instant_of(r);
            if (OrdersServerModel::beyond(nearest, t, g.ascending)) nearest = t;
            if (OrdersServerModel::beyond(t, farthest, g.ascending)) farthest = t;
        }
        return std::pair{nearest, farthest};
    };
    const auto places_of = [&](std::int32_t page) {
        return std::max<std::int64_t>(0, static_cast<std::int64_t>(page) - 1) * size;
    };

    Walk forward{"forward", {}};
    forward.to_place = total;
    begin_walk(forward);
    pager.first();
    check_page(forward, 1);
    for (int moves = 0; pager.can_go_forward() && moves < forward_pages + server.joined + 8 &&
                        (whole || pager.page < forward_pages);
         ++moves) {
        press(
            forward, [&] { pager.next(); }, 1);
    }
    if (forward.strong && pager.page != forward_pages) {
        fail(forward.name, whole ? std::string("the last page not reached")
                                 : "page " + std::to_string(forward_pages) + " not reached");
    }
    if (!whole) {
        forward.to_place = std::min(total, places_of(forward.high_page + 1));
        const auto span = shown_span(forward);
        forward.judges_none = !span;
        if (span) forward.judged_before = span->second;
    }
    check_walk(forward);

    // The walk back retraces the walk forward from its last page: what that walk told of its
    // pages holds for the pages after them.
    Walk back{"back", {}, forward.told, !server.broke && !live};
    back.shown.insert(pager.rows.begin(), pager.rows.end());
    back.to_place = forward.to_place;
    back.low_page = back.high_page = pager.page;
    if (pager.tells_a_loss() && !pager.failed && !pager.none_left) {
        back.told_at.push_back(pager.label());
    }
    if (live) back.begun = server.list;
    server.passed_unseen.clear();
    note_press(back);
    // The walk back covers the places up to the last row the walk forward showed: orders that
    // joined past it are no page's of it.
    if (!pager.rows.empty()) back.edge = instant_of(pager.rows.back());
    for (int moves = 0;
         pager.can_go_back() && moves < pages + server.joined + 8 && (whole || moves < kPagesBack);
         ++moves) {
        press(
            back, [&] { pager.previous(); }, -1);
    }
    if (!whole) {
        back.from_place = places_of(back.low_page) + 1;
        const auto span = shown_span(back);
        back.edge.reset();
        back.judges_none = !span || forward.judges_none;
        if (span) back.judged_after = span->first;
        back.judged_before = forward.judged_before;
    }
    check_walk(back);

    if (pager.can_go_forward() || pages > 1) {
        Walk far{"from the far end", {}};
        far.from_far_end = true;
        far.to_place = total;
        begin_walk(far);
        pager.last();
        check_page(far, pages);
        const std::int32_t to_page = pages - far_pages + 1;
        for (int moves = 0; pager.can_go_back() && moves < pages + server.joined + 8 &&
                            (whole || pager.page > to_page);
             ++moves) {
            press(
                far, [&] { pager.previous(); }, -1);
        }
        if (far.strong && pager.page != to_page) {
            fail(far.name, whole ? std::string("the first page not reached")
                                 : "page " + std::to_string(to_page) + " not reached");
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
    if (failures == 0) return "";
    std::ostringstream head;
    head << server.what << (g.server.broke || server.broke || live ? " (breaks its list)" : "")
         << ":\n"
         << out.str();
    if (failures > 6) head << "  and " << failures - 6 << " more\n";
    return head.str();
}

}  // namespace dosario::test
