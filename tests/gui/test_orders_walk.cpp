// The walk through the orders list: named servers that answer as real ones have been seen to,
// each walked page by page with what each page shows; then thousands of generated servers, each
// walked forward, back and from the far end, with what must hold of every page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gui/api/page_read.hpp"
#include "support/orders_server_model.hpp"
#include "support/orders_walk_report.hpp"

namespace dosario::gui {
namespace {

using test::ModelAnswer;
using test::ModelOrder;
using test::ModelPager;
using test::OrdersServerModel;

// A list of `n` orders, newest first: "PED-n" down to "PED-1", a minute apart; those in `bad`
// cannot be read (each its own line, or all one line when `alike`).
std::vector<ModelOrder> numbered(int n, const std::set<int>& bad = {}, bool alike = false) {
    std::vector<ModelOrder> list;
    for (int k = n; k >= 1; --k) {
        ModelOrder o;
        o.number = "PED-" + std::to_string(k);
        o.instant = 1'000'000 + 60 * k;
        o.readable = bad.count(k) == 0;
        o.line = alike ? 7 : 100 + static_cast<std::uint64_t>(k);
        list.push_back(o);
    }
    return list;
}

std::set<int> range(int from, int to) {
    std::set<int> out;
    for (int k = from; k <= to; ++k) out.insert(k);
    return out;
}

// The places of an answer's lines of orders `a` and `b`, changed.
void swap_orders(ModelAnswer& answer, const std::string& a, const std::string& b) {
    auto find = [&](const std::string& number) {
        return std::find_if(answer.lines.begin(), answer.lines.end(), [&](const OrderPlace& l) {
            return l.order && l.order->order_number == number;
        });
    };
    const auto first = find(a), second = find(b);
    if (first != answer.lines.end() && second != answer.lines.end()) std::iter_swap(first, second);
}

// What a page shows, in the notation of the tables: its label, and its rows as a count and the
// first and last order numbers, with the orders not read.
std::string shown(const ModelPager& p) {
    const auto [first, last] = p.label();
    std::ostringstream out;
    out << first << " - " << last << " de " << p.total << ": " << p.rows.size() << " rows";
    if (!p.rows.empty()) {
        out << " " << ModelPager::number_of(p.rows.front()) << ".."
            << ModelPager::number_of(p.rows.back());
    }
    if (p.end.unreadable_orders > 0) out << ", " << p.end.unreadable_orders << " not read";
    if (p.end.missing > 0) out << ", " << p.end.missing << " missing";
    if (p.end.short_of_orders) out << ", short";
    if (p.end.past_total) out << ", past total";
    if (p.end.stray_lines > 0) out << ", " << p.end.stray_lines << " no orders";
    return out.str();
}

// Each page "<" shows from where `pager` stands to the first, as shown() tells it.
std::vector<std::string> pages_back(ModelPager& pager) {
    std::vector<std::string> pages;
    while (pager.can_go_back() && pages.size() < 10) {
        pager.previous();
        pages.push_back(shown(pager));
    }
    return pages;
}

struct Named {
    const char* what;
    OrdersServerModel server;
    std::vector<const char*> forward;  // each page from the first with ">"
    std::vector<const char*> far;      // from ">>", then each page with "<"
    std::int64_t page_size = 25;
};

/// A server that answers the requests `at` picks with markup: stray lines, no order, no count.
std::function<void(ModelAnswer&, const WalkRequest&)> markup_where(
    std::function<bool(const WalkRequest&)> at) {
    return [at = std::move(at)](ModelAnswer& a, const WalkRequest& r) {
        if (!at(r)) return;
        a.lines.clear();
        a.stray_lines = 5;
        a.total = 0;
    };
}

OrdersServerModel server_of(std::vector<ModelOrder> list) {
    OrdersServerModel s;
    s.list = std::move(list);
    return s;
}

TEST(OrdersWalk, NamedServersGiveEachOrderOnceInItsPlace) {
    // How a list of 60 orders read whole is walked, forward and from the far end.
    const std::vector<const char*> whole_forward{"1 - 25 de 60: 25 rows PED-60..PED-36",
                                                 "26 - 50 de 60: 25 rows PED-35..PED-11",
                                                 "51 - 60 de 60: 10 rows PED-10..PED-1"};
    const std::vector<const char*> whole_far(whole_forward.rbegin(), whole_forward.rend());
    std::vector<Named> cases;
    {
        auto s = server_of(numbered(60));
        s.every_line_twice = true;
        cases.push_back({"every line sent twice", s, whole_forward, whole_far});
    }
    for (const std::size_t twice : {std::size_t{29}, std::size_t{24}}) {
        auto s = server_of(numbered(60));
        s.twice = twice;
        cases.push_back({twice == 29 ? "one order's line twice in its answer"
                                     : "the last order of page 1 twice",
                         s, whole_forward, whole_far});
    }
    {
        auto s = server_of(numbered(60));
        s.overlap = 2;
        cases.push_back({"answers open again with the two orders before the cursor", s,
                         whole_forward, whole_far});
    }
    {
        auto s = server_of(numbered(60));
        s.ignores_cursor = true;
        cases.push_back({"a cursor ignored: no order twice, the loss told",
                         s,
                         {"1 - 25 de 60: 25 rows PED-60..PED-36",
                          "26 - 50 de 60: 15 rows PED-25..PED-11, 10 missing, short",
                          "51 - 60 de 60: 10 rows PED-10..PED-1"},
                         {"51 - 60 de 60: 10 rows PED-10..PED-1",
                          "26 - 50 de 60: 15 rows PED-25..PED-11, 10 missing, short",
                          "1 - 25 de 60: 25 rows PED-60..PED-36"}});
    }
    // Order n sits at place 61 - n.
    cases.push_back({"places 31-55 not read",
                     server_of(numbered(60, range(6, 30))),
                     {"1 - 25 de 60: 25 rows PED-60..PED-36",
                      "26 - 50 de 60: 5 rows PED-35..PED-31, 20 not read",
                      "51 - 60 de 60: 5 rows PED-5..PED-1, 5 not read"},
                     {"51 - 60 de 60: 5 rows PED-5..PED-1, 5 not read",
                      "26 - 50 de 60: 5 rows PED-35..PED-31, 20 not read",
                      "1 - 25 de 60: 25 rows PED-60..PED-36"}});
    cases.push_back({"places 27-51 not read",
                     server_of(numbered(60, range(10, 34))),
                     {"1 - 25 de 60: 25 rows PED-60..PED-36",
                      "26 - 50 de 60: 1 rows PED-35..PED-35, 24 not read",
                      "51 - 60 de 60: 9 rows PED-9..PED-1, 1 not read"},
                     {"51 - 60 de 60: 9 rows PED-9..PED-1, 1 not read",
                      "26 - 50 de 60: 1 rows PED-35..PED-35, 24 not read",
                      "1 - 25 de 60: 25 rows PED-60..PED-36"}});
    cases.push_back({"places 36-60 not read, all one line",
                     server_of(numbered(60, range(1, 25), true)),
                     {"1 - 25 de 60: 25 rows PED-60..PED-36",
                      "26 - 50 de 60: 10 rows PED-35..PED-26, 15 not read",
                      "51 - 60 de 60: 0 rows, 10 not read"},
                     {"51 - 60 de 60: 0 rows, 10 not read",
                      "26 - 50 de 60: 10 rows PED-35..PED-26, 15 not read",
                      "1 - 25 de 60: 25 rows PED-60..PED-36"}});
    // Places 2-52 are one run of lines not read: page 2's first answer opens again with the 24
    // of page 1 and takes place 26, the far end's answers take places 50 to 28 before they too
    // bring nothing new, and place 27 lies between what either end reached.
    cases.push_back({"places 2-52 not read: place 27 out of reach from either end",
                     server_of(numbered(60, range(9, 59))),
                     {"1 - 25 de 60: 1 rows PED-60..PED-60, 24 not read",
                      "26 - 50 de 60: 0 rows, 24 not read, 1 missing, short",
                      "51 - 60 de 60: 8 rows PED-8..PED-1, 2 not read"},
                     {"51 - 60 de 60: 8 rows PED-8..PED-1, 2 not read",
                      "26 - 50 de 60: 0 rows, 24 not read, 1 missing, short",
                      "1 - 25 de 60: 1 rows PED-60..PED-60, 24 not read"}});
    {
        auto s = server_of(numbered(60, {51}));
        s.extra = 15;
        cases.push_back(
            {"40 lines for 25 asked, order 10 not read",
             s,
             {"1 - 25 de 60: 24 rows PED-60..PED-36, 1 not read",
              "26 - 50 de 60: 25 rows PED-35..PED-11", "51 - 60 de 60: 10 rows PED-10..PED-1"},
             {"51 - 60 de 60: 10 rows PED-10..PED-1", "26 - 50 de 60: 25 rows PED-35..PED-11",
              "1 - 25 de 60: 24 rows PED-60..PED-36, 1 not read"}});
    }
    {
        auto s = server_of(numbered(60, {35, 36, 37}, true));
        s.extra = 15;
        // At the list's end such an answer holds no more orders read than its room, and a line
        // not read in it cannot be told from a copy of another: the page says it is short.
        cases.push_back({"40 lines for 25 asked, places 24-26 one line not read",
                         s,
                         {"1 - 25 de 60: 23 rows PED-60..PED-38, 2 not read",
                          "26 - 50 de 60: 24 rows PED-34..PED-11, 1 not read",
                          "51 - 60 de 60: 10 rows PED-10..PED-1"},
                         {"51 - 60 de 60: 10 rows PED-10..PED-1",
                          "26 - 50 de 60: 24 rows PED-34..PED-11, 1 not read",
                          "1 - 24 de 60: 23 rows PED-60..PED-38, 1 not read, short"}});
    }
    {
        auto s = server_of(numbered(60, {31}));
        s.total_said = 45;
        // No order is left off a page for the count: the labels go by the places seen. From the
        // far end, the page numbered 1 takes in what lies past the count, so that "<" moves the
        // box by one.
        cases.push_back({"a total of 45 with 60 sent, order 30 not read",
                         s,
                         {"1 - 25 de 45: 25 rows PED-60..PED-36",
                          "26 - 50 de 50: 24 rows PED-35..PED-11, 1 not read, past total",
                          "51 - 60 de 60: 10 rows PED-10..PED-1, past total"},
                         {"26 - 45 de 45: 20 rows PED-20..PED-1",
                          "1 - 40 de 60: 39 rows PED-60..PED-21, 1 not read, past total"}});
    }
    {
        auto s = server_of(numbered(60));
        s.total_said = 50;
        cases.push_back({"a total of 50 with 60 sent: what lies past it is told",
                         s,
                         {"1 - 25 de 50: 25 rows PED-60..PED-36",
                          "26 - 50 de 50: 25 rows PED-35..PED-11, past total",
                          "51 - 60 de 60: 10 rows PED-10..PED-1, past total"},
                         {"26 - 50 de 50: 25 rows PED-25..PED-1",
                          "1 - 35 de 60: 35 rows PED-60..PED-26, past total"}});
    }
    {
        auto s = server_of(numbered(60));
        s.total_said = 70;
        cases.push_back(
            // Read from the far end, the page that comes to the list's start is its first.
            {"a total of 70 with 60 sent",
             s,
             {"1 - 25 de 70: 25 rows PED-60..PED-36", "26 - 50 de 70: 25 rows PED-35..PED-11",
              "51 - 60 de 70: 10 rows PED-10..PED-1, short"},
             {"51 - 70 de 70: 20 rows PED-20..PED-1", "26 - 50 de 70: 25 rows PED-45..PED-21",
              "1 - 15 de 70: 15 rows PED-60..PED-46, short"}});
    }
    {
        auto s = server_of(numbered(60));
        s.junk = 100;
        s.junk_at = 10;
        s.junk_order_shaped = true;
        // The list's end, either way, is read with one answer more, which shows nothing follows:
        // its lines count too.
        cases.push_back({"a hundred order-shaped lines after the tenth order of each answer",
                         s,
                         {"1 - 25 de 60: 25 rows PED-60..PED-36, 100 no orders",
                          "26 - 50 de 60: 25 rows PED-35..PED-11, 100 no orders",
                          "51 - 60 de 60: 10 rows PED-10..PED-1, 200 no orders"},
                         {"51 - 60 de 60: 10 rows PED-10..PED-1, 100 no orders",
                          "26 - 50 de 60: 25 rows PED-35..PED-11, 100 no orders",
                          "1 - 25 de 60: 25 rows PED-60..PED-36, 200 no orders"}});
    }
    {
        // Copies of lines not read are the same lines again: no lines that were no orders, and
        // the page finished from the far end meets the one it follows.
        auto s = server_of(numbered(60, range(11, 35)));
        s.every_line_twice = true;
        cases.push_back(
            {"every line twice, places 26-50 not read",
             s,
             {"1 - 25 de 60: 25 rows PED-60..PED-36", "26 - 50 de 60: 0 rows, 25 not read",
              "51 - 60 de 60: 10 rows PED-10..PED-1"},
             {"51 - 60 de 60: 10 rows PED-10..PED-1", "26 - 50 de 60: 0 rows, 25 not read",
              "1 - 25 de 60: 25 rows PED-60..PED-36"}});
    }
    {
        auto s = server_of(numbered(60, {40}));
        s.twice = 20;
        cases.push_back(
            {"an order not read sent twice",
             s,
             {"1 - 25 de 60: 24 rows PED-60..PED-36, 1 not read",
              "26 - 50 de 60: 25 rows PED-35..PED-11", "51 - 60 de 60: 10 rows PED-10..PED-1"},
             {"51 - 60 de 60: 10 rows PED-10..PED-1", "26 - 50 de 60: 25 rows PED-35..PED-11",
              "1 - 25 de 60: 24 rows PED-60..PED-36, 1 not read"}});
    }
    {
        auto s = server_of(numbered(12));
        s.cap = 4;
        s.twice = 3;
        s.total_said = 8;
        // A server caps the orders it sends, not their lines: an answer with an order twice is
        // no longer for it, and four orders that end at the count may have more after them.
        cases.push_back({"capped at 4 with one order sent twice, a total of 8 with 12 sent",
                         s,
                         {"1 - 8 de 8: 8 rows PED-12..PED-5, past total",
                          "9 - 12 de 12: 4 rows PED-4..PED-1, past total"},
                         {"1 - 8 de 8: 8 rows PED-8..PED-1, past total",
                          "1 - 4 de 12: 4 rows PED-12..PED-9, past total"},
                         8});
    }
    {
        // Newest first whatever it is asked, with no two orders read in an answer to show it:
        // the far end's answer is the lines page 1 took, which cannot be page 2's.
        auto s = server_of(numbered(10, range(2, 10)));
        s.ignores_ascending = true;
        cases.push_back(
            {"the sort ignored, places 1-9 not read",
             s,
             {"1 - 5 de 10: 0 rows, 5 not read", "6 - 10 de 10: 0 rows, 5 missing, short"},
             {"6 - 10 de 10: 0 rows, 5 not read", "1 - 5 de 10: 0 rows, 5 missing, short"},
             5});
    }
    {
        // PED-5 shares PED-6's instant and comes as the order more than asked for: a cursor
        // that does not hold its own instant never sends it again, and the next page shows it.
        auto list = numbered(8);
        list[3].instant = list[2].instant;
        auto s = server_of(list);
        s.extra = 1;
        cases.push_back({"a tie past an answer's room, from a cursor that passes its instant",
                         s,
                         {"1 - 3 de 8: 3 rows PED-8..PED-6", "4 - 6 de 8: 4 rows PED-5..PED-2",
                          "7 - 7 de 8: 1 rows PED-1..PED-1, short"},
                         {"7 - 8 de 8: 2 rows PED-2..PED-1", "4 - 6 de 8: 3 rows PED-5..PED-3",
                          "1 - 3 de 8: 3 rows PED-8..PED-6"},
                         3});
    }
    {
        // The answer that takes the count's last places brings only lines not read: its cursor
        // cannot pass them, and one answer from the list's other end shows the orders past them.
        auto s = server_of(numbered(10, range(3, 6)));
        s.total_said = 8;
        cases.push_back({"a total of 8 with 10 sent, the count's last places not read",
                         s,
                         {"1 - 4 de 8: 4 rows PED-10..PED-7",
                          "5 - 8 de 8: 2 rows PED-2..PED-1, 4 not read, past total"},
                         {"5 - 8 de 8: 2 rows PED-2..PED-1, 2 not read",
                          "1 - 4 de 8: 4 rows PED-10..PED-7, 2 not read, short, past total"},
                         4});
    }
    {
        // The count's last place holds an order, and the look past it brings only lines not
        // read: the cursor cannot pass them either, and one answer from the list's other end
        // shows the orders past them.
        auto s = server_of(numbered(10, range(3, 6)));
        s.total_said = 4;
        cases.push_back({"a total of 4 with 10 sent, lines not read past the count",
                         s,
                         {"1 - 4 de 4: 6 rows PED-10..PED-1, short, past total"},
                         {"1 - 4 de 4: 6 rows PED-10..PED-1, 2 not read, past total"},
                         4});
    }
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersServerModel server = c.server;
        ModelPager pager(server, c.page_size);
        pager.first();
        std::vector<std::string> forward{shown(pager)};
        while (pager.can_go_forward() && forward.size() < 10) {
            pager.next();
            forward.push_back(shown(pager));
        }
        EXPECT_EQ(forward, std::vector<std::string>(c.forward.begin(), c.forward.end()));
        server = c.server;
        ModelPager far(server, c.page_size);
        far.first();
        far.last();
        std::vector<std::string> back{shown(far)};
        for (auto& page : pages_back(far)) back.push_back(std::move(page));
        EXPECT_EQ(back, std::vector<std::string>(c.far.begin(), c.far.end()));
    }
}

// A page whose cursor stops behind lines not read is finished from the list's other end, whose
// answers must show, past the far reader's places, the lines the near reader took and then its
// cursor's order. Where the answers from the two ends differ there, the halves do not meet and the
// page says it is short; where an answer ends right at the junction, one more answer shows it.
TEST(OrdersWalk, TheHalvesOfAPageFinishedFromTheFarEndMeetOrItIsShort) {
    struct Case {
        const char* what;
        std::set<int> bad;  // orders that cannot be read
        int other_line;     // read oldest first, this order comes as other bytes (0: none)
        int page;           // reached with ">"
        const char* shown;
        std::size_t requests;
        bool alike = false;  // the lines not read carry the same bytes
    } const cases[] = {
        // Places 27-51 not read: page 3's cursor stands behind 25 of them, and its far answer
        // holds 16 of them past its 9 orders; the look once more holds all 25.
        {"the far answer's lines past its places are the near reader's", range(10, 34), 0, 3,
         "51 - 60 de 60: 9 rows PED-9..PED-1, 1 not read", 3},
        {"a line past the far reader's places differs, in its first answer", range(10, 34), 20, 3,
         "51 - 60 de 60: 9 rows PED-9..PED-1, 1 not read, short", 2},
        {"a line past the far reader's places differs, seen asking once more", range(10, 34), 30, 3,
         "51 - 60 de 60: 9 rows PED-9..PED-1, 1 not read, short", 3},
        // Places 11-35 not read: page 2's far answer ends with its last place, and only the
        // answer after it shows what lies past.
        {"the far answer ends at the junction, which holds", range(26, 50), 0, 2,
         "26 - 50 de 60: 15 rows PED-25..PED-11, 10 not read", 3},
        {"the far answer ends at the junction, which does not hold", range(26, 50), 40, 2,
         "26 - 50 de 60: 15 rows PED-25..PED-11, 10 not read, short", 3},
        // Lines of the same bytes tell only by the cursor's order where the near reader's end;
        // one of other bytes is none of them, and until that order comes the halves may not meet.
        {"lines of the same bytes past the far reader's places", range(10, 34), 0, 3,
         "51 - 60 de 60: 9 rows PED-9..PED-1, 1 not read", 3, true},
        {"one of other bytes among the same, in its first answer", range(10, 34), 20, 3,
         "51 - 60 de 60: 9 rows PED-9..PED-1, 1 not read, short", 3, true},
        {"one of other bytes among the same, the far answer ending at the junction", range(26, 50),
         40, 2, "26 - 50 de 60: 15 rows PED-25..PED-11, 10 not read, short", 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersServerModel server = server_of(numbered(60, c.bad, c.alike));
        if (c.other_line != 0) {
            const auto at = static_cast<std::size_t>(60 - c.other_line);
            server.before_answer = [at, line = server.list[at].line](OrdersServerModel& s,
                                                                     const WalkRequest& r) {
                s.list[at].line = r.ascending ? line + 1000 : line;
            };
        }
        ModelPager pager(server, 25);
        pager.first();
        while (pager.page < c.page && pager.can_go_forward()) pager.next();
        EXPECT_EQ(shown(pager), c.shown);
        EXPECT_EQ(pager.requests, c.requests);
    }
}

// A page whose cursor stands behind lines that cannot be read, far from the list's other end, is
// finished by a search over cursor instants near it: a few dozen requests at most, whatever the
// list's size and however its instants are spaced, the same again when "<" and ">" come back to
// it. Where no request can finish it (the search cannot tell the lines apart, answers of one
// order, a server that refuses the search's cursors), the page names what it lacks, ">" asks for
// it again rather than pass over pages no request reaches, and the orders past it are each shown
// from the far end.
TEST(OrdersWalk, APageStuckFarFromTheOtherEndIsFinishedInFewRequests) {
    // Place p of n holds PED-(n + 1 - p); places 31-56 cannot be read.
    auto stuck = [](int n, bool alike = false) {
        return numbered(n, range(n - 55, n - 30), alike);
    };
    // Instants in bursts a second or two apart, with hours or days between them: the bursts hold
    // `sizes` orders in turn, newest first, the gaps after them last `gaps` seconds in turn.
    auto in_bursts = [](std::vector<ModelOrder> list, const std::vector<int>& sizes,
                        const std::vector<std::int64_t>& gaps) {
        std::int64_t instant = 500'000'000;
        std::size_t burst = 0, gap = 0;
        int left = sizes[0];
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i].instant = instant;
            instant -= 1 + static_cast<std::int64_t>(i % 2);
            if (--left > 0) continue;
            instant -= gaps[gap++ % gaps.size()];
            left = sizes[++burst % sizes.size()];
        }
        return list;
    };
    constexpr std::int64_t kHour = 3600, kDay = 86'400;
    const std::vector<int> kSizes{131, 7, 64, 1, 250, 33, 2};
    const std::vector<std::int64_t> kGaps{246'240, 3 * kHour, 19 * kHour, 6 * kDay, kHour};
    // Places 301-401 cannot be read either: a read from the list's other end stops there.
    auto two_runs = [](int n) {
        auto bad = range(n - 55, n - 30);
        for (const int k : range(n - 400, n - 300)) bad.insert(k);
        return numbered(n, bad);
    };
    // Bursts of 40, a second apart, days between them.
    auto bursts_of_40 = [&](int n) {
        auto list = stuck(n);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto k = static_cast<std::int64_t>(list.size() - i);
            list[i].instant = 1'000'000 + (k / 40) * kDay * (1 + k % 7) + k % 40;
        }
        for (std::size_t i = 1; i < list.size(); ++i) {
            list[i].instant = std::min(list[i].instant, list[i - 1].instant - 1);
        }
        return list;
    };
    // A pair of page 1 that every answer holding both sends the other way.
    auto pair_out_of_order = [](OrdersServerModel& s) {
        const std::string a = s.list[4].number, b = s.list[5].number;
        s.after_answer = [a, b](ModelAnswer& answer, const WalkRequest&) {
            swap_orders(answer, a, b);
        };
    };
    auto capped = [](std::int64_t cap) { return [cap](OrdersServerModel& s) { s.cap = cap; }; };
    auto refusing = [](OrdersServerModel& s) { s.refuses_unknown_cursor = true; };
    struct Case {
        const char* what;
        std::vector<ModelOrder> list;
        std::function<void(OrdersServerModel&)> serve = nullptr;  // besides its list
        bool far = false;       // reached by ">>" and "<" from the oldest
        std::int32_t page = 3;  // counted from the end the walk began at
        const char* shown = "";
        // No request reaches past the page: ">" asks for it again, and the server's refusal is
        // what the page names (0: none).
        bool stays = false;
        std::int32_t refusal = 0;
    };
    const Case cases[] = {
        // Page 1 cannot be read at all: page 2 has no cursor to go on from, and is the rest of
        // an answer from the list's end asked for both pages.
        {"the first page of 2,000 not read", numbered(2000, range(1976, 2000)), nullptr, false, 2,
         "26 - 50 de 2000: 25 rows PED-1975..PED-1951"},
        {"instants a minute apart", stuck(100'000), nullptr, false, 3,
         "51 - 75 de 100000: 19 rows PED-99944..PED-99926, 6 not read"},
        {"instants in bursts of 40", bursts_of_40(100'000), nullptr, false, 3,
         "51 - 75 de 100000: 19 rows PED-99944..PED-99926, 6 not read"},
        // The first burst holds the page, a gap of 2.85 days follows it: guesses from the
        // instants known land in the gap, and the search halves its span past them.
        {"2,000 orders in bursts of many sizes, hours to days apart",
         in_bursts(stuck(2000), kSizes, kGaps), nullptr, false, 3,
         "51 - 75 de 2000: 19 rows PED-1944..PED-1926, 6 not read"},
        // Near enough the other end that the search leaves most of the budget for reading from
        // there, which lines not read stop on its way: the search goes on with what is left.
        {"1,500 orders in bursts, a second run of lines not read on the way from the other end",
         in_bursts(two_runs(1500), kSizes, kGaps), nullptr, false, 3,
         "51 - 75 de 1500: 19 rows PED-1444..PED-1426, 6 not read"},
        // Reading from the other end nearly fits the budget and leaves the search a few probes:
        // past the burst the page lies in, a gap of days, every cursor of which brings the same
        // answer, which says where the gap ends.
        {"1,400 orders in bursts, answers that open with two orders before the cursor",
         in_bursts(stuck(1400), kSizes, kGaps), [](OrdersServerModel& s) { s.overlap = 2; }, false,
         3, "51 - 75 de 1400: 19 rows PED-1344..PED-1326, 6 not read"},
        {"100,000 orders in bursts of many sizes, from the far end",
         in_bursts(numbered(100'000, range(31, 56)), {2, 300, 45, 1, 120},
                   {5 * kDay, 7 * kHour, 246'240, 2 * kDay}),
         nullptr, true, 3, "99926 - 99950 de 100000: 19 rows PED-75..PED-57, 6 not read"},
        {"answers capped at 5", stuck(100'000), capped(5), false, 3,
         "51 - 75 de 100000: 19 rows PED-99944..PED-99926, 6 not read"},
        // The cursor stands an order back from then on, before one it placed.
        {"2,000 orders, a pair of page 1 sent the other way", stuck(2000), pair_out_of_order, false,
         3, "51 - 75 de 2000: 19 rows PED-1944..PED-1926, 6 not read"},
        {"from the far end", numbered(100'000, range(31, 56)), nullptr, true, 3,
         "99926 - 99950 de 100000: 19 rows PED-75..PED-57, 6 not read"},
        // One order an answer shows nothing of where it lies next to a line not read, and the
        // list's other end is too far for the budget: page 2 is as far as any request reaches.
        {"answers of one order", stuck(2000), capped(1), false, 2,
         "26 - 50 de 2000: 5 rows PED-1975..PED-1971, 1 not read, 19 missing, short", true},
        {"lines that cannot be read all alike", stuck(2000, true), nullptr, false, 3,
         "51 - 75 de 2000: 0 rows, 5 not read, 20 missing, short", true},
        {"2,000 orders, a cursor at no order's instant refused with 400", stuck(2000), refusing,
         false, 3, "51 - 75 de 2000: 0 rows, 5 not read, 20 missing", true, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersServerModel server = server_of(c.list);
        if (c.serve) c.serve(server);
        ModelPager pager(server, 25);
        pager.first();
        // Towards `page`, until a press leaves the box where it was.
        auto to_page = [&](std::int32_t page) {
            if (c.far && pager.page != pager.pages) pager.last();
            for (std::int32_t at = 0; pager.page != page && pager.page != at;) {
                at = pager.page;
                if (c.far && pager.can_go_back()) pager.previous();
                if (!c.far && pager.can_go_forward()) pager.next();
            }
        };
        const std::int32_t page = c.far ? pager.pages - c.page + 1 : c.page;
        to_page(page);
        EXPECT_EQ(pager.page, page);
        EXPECT_EQ(shown(pager), c.shown);
        EXPECT_LE(pager.requests, 66U);
        EXPECT_EQ(pager.step.ask_again, c.stays);
        EXPECT_EQ(pager.end.error ? pager.end.error->status : 0, c.refusal);
        // Away from it and back; or, where no request reaches past it, on from it.
        if (c.stays) {
            pager.next();
        } else if (c.far) {
            pager.previous();
            pager.next();
        } else {
            pager.next();
            pager.previous();
        }
        EXPECT_EQ(pager.page, page);
        EXPECT_EQ(shown(pager), c.shown);
        EXPECT_LE(pager.requests, 66U);
        if (!c.stays) continue;
        // From the far end with "<" to the first page: every order that can be read.
        std::set<std::string> shown_back;
        pager.last();
        for (std::int32_t at = 0; pager.page != at;) {
            at = pager.page;
            for (const auto& r : pager.rows) shown_back.insert(ModelPager::number_of(r));
            if (pager.can_go_back()) pager.previous();
        }
        EXPECT_EQ(pager.page, 1);
        int unseen = 0;
        for (const auto& o : c.list) unseen += o.readable && shown_back.count(o.number) == 0;
        EXPECT_EQ(unseen, 0);
    }
}

// Lines that cannot be read and carry the same bytes cannot be told apart: a search near a stuck
// page that took one of them for another would put the orders next to it in the wrong places.
// Walked as the generated servers are, each page holds its own orders, or says what it lacks.
TEST(OrdersWalk, LinesOfTheSameBytesAreNotToldApartByThem) {
    // Instants unevenly apart, oldest first two a page: a probe near page 2 meets one line not
    // read, which is not the one the near reader stands before.
    test::GeneratedServer g;
    const std::int64_t instants[] = {99820, 99700, 99520, 99340, 99220, 99100, 99040,
                                     98860, 98740, 98680, 98500, 98440, 98380};
    g.server = server_of(numbered(13, {1, 3, 4, 10}, true));
    for (std::size_t i = 0; i < g.server.list.size(); ++i) {
        g.server.list[i].instant = 49'900'000 + instants[i];
    }
    g.server.inclusive_cursor = true;
    g.page_size = 2;
    g.ascending = true;
    EXPECT_EQ(test::walk_failures(g), "");
}

// Orders that join while the page shown ends with lines not read come before those lines in the
// next answer: the lines are the ones the page took, however few of them the answer had room for,
// and the next page goes on past them to the order after them. They join at the top while a page
// of lines not read is shown, or right after the cursor's order, before the line not read that
// the page ended with, also where the answer sends those lines in another order than the page
// took them in.
TEST(OrdersWalk, OrdersJoiningBeforeLinesNotReadTakeNoneOfThemForNew) {
    using Change = OrdersServerModel::Change;
    struct Case {
        const char* what;
        int orders;
        std::set<int> bad;
        bool inclusive;
        std::int32_t page_size;
        std::vector<std::string> before;  // the pages shown before the change
        Change change;
        std::vector<std::string> after;    // the pages ">" shows after it
        std::vector<std::size_t> swapped;  // lines of each answer swapped with the next
    };
    const std::vector<Case> cases = {
        {"at the top, over a page of lines not read",
         5,
         {5, 4, 3, 1},
         false,
         3,
         {"1 - 3 de 5: 0 rows, 3 not read"},
         Change{Change::Kind::JoinTop, 0, 2},
         {"4 - 6 de 7: 3 rows NEW-2..PED-2"},
         {}},
        {"right after the cursor, before its line not read",
         6,
         {3},
         true,
         2,
         {"1 - 2 de 6: 2 rows PED-6..PED-5", "3 - 4 de 6: 1 rows PED-4..PED-4, 1 not read"},
         Change{Change::Kind::JoinMiddle, 3, 1},
         {"5 - 6 de 7: 2 rows NEW-1..PED-2", "7 - 7 de 7: 1 rows PED-1..PED-1"},
         {}},
        // Each answer swaps its third line with its fourth: the lines come again in another
        // order than the page took them in.
        {"right after the cursor, before its lines not read, neighbours swapped",
         10,
         {8, 7, 6},
         false,
         5,
         {"1 - 5 de 10: 2 rows PED-10..PED-9, 3 not read"},
         Change{Change::Kind::JoinMiddle, 2, 1},
         {"6 - 10 de 11: 5 rows NEW-1..PED-2", "11 - 11 de 11: 1 rows PED-1..PED-1"},
         {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersServerModel server = server_of(numbered(c.orders, c.bad));
        server.inclusive_cursor = c.inclusive;
        server.swapped = c.swapped;
        ModelPager pager(server, c.page_size);
        for (std::size_t i = 0; i < c.before.size(); ++i) {
            if (i == 0)
                pager.first();
            else
                pager.next();
            ASSERT_EQ(shown(pager), c.before[i]);
        }
        server.changes[1] = {c.change};
        server.change_before(1);
        for (const auto& page : c.after) {
            pager.next();
            EXPECT_EQ(shown(pager), page);
        }
    }
}

// Read again on the way back, a page ends where the page after it began when shown. While page 3
// is shown orders leave and one joins at the top: where the one that left is PED-36, after which
// page 2 began, page 1 read again ends at PED-37, whole, and cannot tell that it reached page 2,
// so it says the list changed; where it was on page 1, the pages still join. Where every order
// after page 1 has left, page 2 read again finds none: it says so and "<" goes on to page 1.
TEST(OrdersWalk, APageReadAgainOnTheWayBackJoinsThePageAfterIt) {
    struct Case {
        const char* what;
        int leaves, count;  // the orders that leave while page 3 is shown, from the newest
        std::vector<const char*> back;
        int joins = 1;           // and those that join at the top
        std::size_t at = 0;      // or, where not 0, before this order of the list, newest first
        std::size_t before = 0;  // the orders before its cursor an answer opens with
    } const cases[] = {
        {"the order page 2 began after leaves",
         36,
         1,
         {"26 - 50 de 60: 25 rows PED-35..PED-11", "1 - 25 de 60: 25 rows NEW-1..PED-37"}},
        {"an order of page 1 leaves",
         50,
         1,
         {"26 - 50 de 60: 25 rows PED-35..PED-11", "1 - 25 de 60: 25 rows NEW-1..PED-36"}},
        {"every order after page 1 leaves",
         35,
         35,
         {"26 - 26 de 60: 0 rows, 1 missing, short", "1 - 26 de 60: 26 rows NEW-1..PED-36"}},
        // Only orders leave: the page that lost them holds fewer places, none missing.
        {"an order of page 1 leaves, none joins",
         50,
         1,
         {"26 - 50 de 60: 25 rows PED-35..PED-11", "1 - 24 de 60: 24 rows PED-60..PED-36"},
         0},
        {"nine orders of page 1 leave, none joins",
         50,
         9,
         {"26 - 50 de 60: 25 rows PED-35..PED-11", "1 - 16 de 60: 16 rows PED-60..PED-36"},
         0},
        // Page 2's answer opens with the two that joined last, before its cursor: page 1's.
        {"three orders join at the end of page 1, answers open with two before the cursor",
         0,
         0,
         {"26 - 50 de 63: 25 rows PED-35..PED-11", "1 - 28 de 63: 28 rows PED-60..PED-36"},
         3,
         24,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersServerModel server = server_of(numbered(60));
        server.overlap = c.before;
        ModelPager pager(server, 25);
        pager.first();
        pager.next();
        pager.next();
        ASSERT_EQ(shown(pager), "51 - 60 de 60: 10 rows PED-10..PED-1");
        using Change = OrdersServerModel::Change;
        server.changes[1] = {Change{Change::Kind::Leave, static_cast<std::size_t>(60 - c.leaves),
                                    static_cast<std::size_t>(c.count)},
                             Change{c.at > 0 ? Change::Kind::JoinMiddle : Change::Kind::JoinTop,
                                    c.at, static_cast<std::size_t>(c.joins)}};
        server.change_before(1);
        ASSERT_EQ(server.total(), 60 + c.joins - c.count);
        EXPECT_EQ(pages_back(pager), std::vector<std::string>(c.back.begin(), c.back.end()));
    }
}

// Read again on the way back, a page takes in the orders that joined before where the page after
// it began, reading on past its places within the budget of a finish from the list's other end:
// where more joined than that reaches, it names the places up to there missing.
TEST(OrdersWalk, APageReadAgainOnTheWayBackTakesInWhatJoinedWithinABudget) {
    struct Case {
        int joins;  // orders that join at the top while page 3 is shown
        std::vector<const char*> back;
        std::size_t requests;  // page 1's
    } const cases[] = {
        {40,
         {"26 - 50 de 100: 25 rows PED-35..PED-11", "1 - 65 de 100: 65 rows NEW-40..PED-36"},
         65},
        {150,
         {"26 - 50 de 210: 25 rows PED-35..PED-11",
          "1 - 175 de 210: 89 rows NEW-150..NEW-62, 86 missing, short"},
         89},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.joins);
        OrdersServerModel server = server_of(numbered(60));
        server.cap = 1;
        ModelPager pager(server, 25);
        pager.first();
        pager.next();
        pager.next();
        ASSERT_EQ(shown(pager), "51 - 60 de 60: 10 rows PED-10..PED-1");
        using Change = OrdersServerModel::Change;
        server.changes[1] = {Change{Change::Kind::JoinTop, 0, static_cast<std::size_t>(c.joins)}};
        server.change_before(1);
        EXPECT_EQ(pages_back(pager), std::vector<std::string>(c.back.begin(), c.back.end()));
        EXPECT_EQ(pager.requests, c.requests);
    }
}

// A list that changes between presses: orders that leave take no order after them off its page,
// and the page says the list changed, not that the server counts wrong.
TEST(OrdersWalk, OrdersLeavingMidWalkHideNoneAfterThem) {
    struct Case {
        const char* what;
        int from, count;  // places that leave while page 2 is shown
        const char* page3;
    } const cases[] = {
        {"place 10 leaves", 10, 1, "51 - 60 de 60: 10 rows PED-10..PED-1"},
        {"places 20 to 30 leave", 20, 11, "51 - 60 de 60: 10 rows PED-10..PED-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersServerModel server = server_of(numbered(60));
        ModelPager pager(server, 25);
        pager.first();
        pager.next();
        EXPECT_EQ(shown(pager), "26 - 50 de 60: 25 rows PED-35..PED-11");
        server.list.erase(server.list.begin() + (c.from - 1),
                          server.list.begin() + (c.from - 1 + c.count));
        pager.next();
        EXPECT_EQ(shown(pager), c.page3);
        EXPECT_TRUE(pager.end.list_changed);
        EXPECT_FALSE(pager.end.past_total);
        EXPECT_EQ(pager.page, 3);
        EXPECT_FALSE(pager.can_go_forward());
        // Back to the first page: every order still in the list once, "<" while pages are left;
        // the pages that hold what the count gives them say nothing of the change again, the one
        // that lost orders says so.
        std::set<std::string> seen(pager.rows.begin(), pager.rows.end());
        while (pager.can_go_back()) {
            pager.previous();
            const bool lost = pager.rows.size() < 25;
            EXPECT_EQ(pager.end.list_changed, lost) << shown(pager);
            EXPECT_FALSE(pager.end.past_total);
            for (const auto& r : pager.rows) EXPECT_TRUE(seen.insert(r).second) << r;
        }
        EXPECT_EQ(pager.page, 1);
        EXPECT_EQ(seen.size(), 60U - static_cast<std::size_t>(c.count));
    }
}

// Page 2 takes the lines not read after page 1's last order; then page 1's orders leave, and the
// count leaves page 3 no place. Its cursor still cannot pass those lines: the answer from the
// list's other end shows the orders past them on page 3, the walk's last, rather than ">" read
// an empty page again at each press.
TEST(OrdersWalk, OrdersLeavingBeforeLinesNotReadHideNoneAfterThem) {
    OrdersServerModel server = server_of(numbered(12, range(5, 8)));
    ModelPager pager(server, 4);
    pager.first();
    pager.next();
    ASSERT_EQ(shown(pager), "5 - 8 de 12: 0 rows, 4 not read");
    server.list.erase(server.list.begin(), server.list.begin() + 4);
    pager.next();
    EXPECT_EQ(shown(pager), "0 - 0 de 8: 4 rows PED-4..PED-1");
    EXPECT_TRUE(pager.end.list_changed);
    EXPECT_FALSE(pager.step.ask_again);
    EXPECT_FALSE(pager.can_go_forward());
}

// Orders that leave from a page already shown leave as many orders past the places the count
// gives the walk: a look past the last page that comes back empty, its lines lost on the way, is
// no end of the list where the count went down since the walk began, and an answer from the
// list's other end brings what lies there.
TEST(OrdersWalk, OrdersThatLeftAShownPageLeaveOrdersPastTheCount) {
    struct Case {
        const char* what;
        bool look_lost;  // the look past page 4 comes back empty
        std::vector<const char*> pages;
    } const cases[] = {
        {"the look brings them",
         false,
         {"6 - 10 de 20: 5 rows PED-18..PED-14", "11 - 15 de 20: 5 rows PED-13..PED-9",
          "16 - 20 de 20: 5 rows PED-8..PED-4", "21 - 23 de 23: 3 rows PED-3..PED-1"}},
        {"the look comes back empty",
         true,
         {"6 - 10 de 20: 5 rows PED-18..PED-14", "11 - 15 de 20: 5 rows PED-13..PED-9",
          "16 - 20 de 20: 8 rows PED-8..PED-1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersServerModel server = server_of(numbered(23));
        if (c.look_lost) {
            server.once = OrdersServerModel::Once::Empty;
            server.once_at = 5;
        }
        ModelPager pager(server, 5);
        pager.first();
        ASSERT_EQ(shown(pager), "1 - 5 de 23: 5 rows PED-23..PED-19");
        server.list.erase(server.list.begin() + 1, server.list.begin() + 4);
        std::vector<std::string> pages;
        std::set<std::string> seen(pager.rows.begin(), pager.rows.end());
        while (pager.can_go_forward() && pages.size() < 6) {
            pager.next();
            pages.push_back(shown(pager));
            seen.insert(pager.rows.begin(), pager.rows.end());
        }
        EXPECT_EQ(pages, std::vector<std::string>(c.pages.begin(), c.pages.end()));
        EXPECT_EQ(seen.size(), 23U);
    }
}

// Read from the far end while the list or only its count changes, each "<" moves the page box by
// one, and each label begins where the one before ended but for the page where the change shows,
// which says so; the page numbered 1 is the list's first, with the orders that joined there.
TEST(OrdersWalk, FromTheFarEndEachPressMovesTheBoxByOne) {
    using Change = OrdersServerModel::Change;
    struct Case {
        const char* what;
        std::function<void(OrdersServerModel&)> after_last;  // once ">>" has shown its page
        std::vector<const char*> pages;                      // box, label and rows, then "<"...
    };
    const Case cases[] = {
        {"nothing changes",
         [](OrdersServerModel&) {},
         {"3: 51 - 60 de 60: 10 rows PED-10..PED-1", "2: 26 - 50 de 60: 25 rows PED-35..PED-11",
          "1: 1 - 25 de 60: 25 rows PED-60..PED-36"}},
        {"an order created at the top",
         [](OrdersServerModel& s) {
             s.changes[1] = {Change{Change::Kind::JoinTop, 0, 1}};
             s.change_before(1);
         },
         {"3: 51 - 60 de 60: 10 rows PED-10..PED-1", "2: 26 - 50 de 61: 25 rows PED-35..PED-11",
          "1: 1 - 26 de 61: 26 rows NEW-1..PED-36, changed"}},
        {"an order of page 2 leaves",
         [](OrdersServerModel& s) { s.list.erase(s.list.begin() + 30); },
         {"3: 51 - 60 de 60: 10 rows PED-10..PED-1", "2: 26 - 50 de 59: 25 rows PED-36..PED-11",
          "1: 1 - 24 de 59: 24 rows PED-60..PED-37, changed"}},
        {"only the count moves, 59, 60 and 61 in turn",
         [](OrdersServerModel& s) {
             s.before_answer = [n = 0](OrdersServerModel& m, const WalkRequest&) mutable {
                 m.total_said = 59 + n++ % 3;
             };
         },
         {"3: 51 - 60 de 60: 10 rows PED-10..PED-1", "2: 26 - 50 de 59: 25 rows PED-35..PED-11",
          "1: 1 - 25 de 60: 25 rows PED-60..PED-36"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersServerModel server = server_of(numbered(60));
        ModelPager pager(server, 25);
        pager.first();
        pager.last();
        auto page = [&] {
            return std::to_string(pager.page) + ": " + shown(pager) +
                   (pager.end.list_changed ? ", changed" : "");
        };
        std::vector<std::string> pages{page()};
        c.after_last(server);
        while (pager.can_go_back() && pages.size() < 6) {
            pager.previous();
            pages.push_back(page());
        }
        EXPECT_EQ(pages, std::vector<std::string>(c.pages.begin(), c.pages.end()));
    }
}

// A server that answers newest first whatever it is asked: what it sends for ">>", or for a walk
// oldest first, is put in no place, and the page shown before stays.
TEST(OrdersWalk, AnAnswerThatRunsTheWrongWayIsShownNowhere) {
    OrdersServerModel server = server_of(numbered(60));
    server.ignores_ascending = true;
    ModelPager pager(server, 25);
    pager.first();
    EXPECT_EQ(shown(pager), "1 - 25 de 60: 25 rows PED-60..PED-36");
    pager.last();
    EXPECT_TRUE(pager.failed);
    EXPECT_EQ(shown(pager), "1 - 25 de 60: 25 rows PED-60..PED-36");
    EXPECT_EQ(pager.page, 1);

    ModelPager oldest_first(server, 25);
    oldest_first.walk.sort_ascending = true;
    oldest_first.first();
    EXPECT_TRUE(oldest_first.failed);
    EXPECT_TRUE(oldest_first.rows.empty());

    // Its first answer empty, page 1 is read from the far end, which it sorts as asked. The
    // answer for page 2 then holds only orders before its cursor, newest first, and lines not
    // read: the orders it passes over show the sort, and page 2 is shown nowhere.
    OrdersServerModel unsorted = server_of(numbered(12, range(1, 4)));
    unsorted.ignores_ascending = true;
    unsorted.once = OrdersServerModel::Once::Empty;
    unsorted.once_at = 1;
    ModelPager cursor_walk(unsorted, 10);
    cursor_walk.walk.sort_ascending = true;
    cursor_walk.first();
    EXPECT_EQ(shown(cursor_walk), "1 - 10 de 12: 6 rows PED-5..PED-10, 4 not read");
    cursor_walk.next();
    EXPECT_TRUE(cursor_walk.failed);
    EXPECT_EQ(cursor_walk.page, 1);
}

// Two orders that share a number are two orders: each is on its page.
TEST(OrdersWalk, OrdersSharingANumberAreEachShown) {
    for (const int twin : {45, 6}) {
        SCOPED_TRACE(twin);
        auto list = numbered(60);
        list[static_cast<std::size_t>(60 - twin)].number = "PED-5";  // order 5's number
        OrdersServerModel server = server_of(list);
        ModelPager pager(server, 25);
        pager.first();
        std::set<std::string> seen(pager.rows.begin(), pager.rows.end());
        while (pager.can_go_forward()) {
            pager.next();
            seen.insert(pager.rows.begin(), pager.rows.end());
        }
        EXPECT_EQ(seen.size(), 60U);
        EXPECT_FALSE(pager.end.short_of_orders);
    }
}

// A server that answers newest first from the list's start whatever it is asked, and more than
// it is asked for. Walked oldest first from the far end, each page's answers from its other end
// meet the orders of the page before at once: the orders past them that no page has fill no
// more places than the page has, none is on two pages, and what no page shows a page tells.
TEST(OrdersWalk, OrdersPastWhereTheEndsMetFillNoMoreThanThePage) {
    for (const int n : {3, 6, 12}) {
        for (const std::size_t extra : {2U, 3U}) {
            for (const std::int64_t size : {1, 2}) {
                SCOPED_TRACE(std::to_string(n) + " orders, " + std::to_string(extra) +
                             " more than asked for, " + std::to_string(size) + " a page");
                auto server = server_of(numbered(n));
                server.ignores_cursor = server.ignores_ascending = true;
                server.extra = extra;
                ModelPager pager(server, size);
                pager.walk.sort_ascending = true;
                pager.shown_walk = pager.walk;
                pager.first();
                pager.last();
                std::set<std::string> on_pages;
                bool told = false;
                for (int pages = 0; pages < 2 * n; ++pages) {
                    if (!pager.failed) {
                        EXPECT_LE(pager.end.places + pager.end.missing, size)
                            << "page " << pager.page << ": " << shown(pager);
                        for (const auto& r : pager.rows) {
                            EXPECT_TRUE(on_pages.insert(r).second) << r << " on two pages";
                        }
                    }
                    told = told || pager.tells_a_loss();
                    if (!pager.can_go_back()) break;
                    pager.previous();
                }
                // What the walk cannot show of a server that ignores its cursor, a page tells.
                EXPECT_TRUE(on_pages.size() == server.list.size() || told);
            }
        }
    }
}

// Servers that ignore the cursor, with totals from none to more than they hold and an answer cut
// anywhere: whatever they lose is told by a page, as far as a page can tell.
TEST(OrdersWalk, ServersThatIgnoreTheCursorLoseNothingUntold) {
    int failed = 0;
    // A list shorter than a page and one of several; one order a page, a few, more than the
    // list; no total, none, one short, right, too many; whole answers, and one cut.
    for (const int n : {7, 30}) {
        for (const std::int64_t size : {1, 3, 8}) {
            for (const bool ascending : {false, true}) {
                for (const int total : {-1, 0, n - 1, n, n + 3}) {
                    for (const std::size_t cut : {0U, 2U}) {
                        test::GeneratedServer g;
                        g.server = server_of(numbered(n));
                        g.server.ignores_cursor = true;
                        g.server.broke = true;
                        if (total >= 0) g.server.total_said = total;
                        if (cut > 0) {
                            g.server.once = OrdersServerModel::Once::Cut;
                            g.server.once_at = cut;
                            // Cut where a count too small ends, an answer cannot show that
                            // more follow.
                            if (total >= 0 && total < n) g.server.hides_losses = true;
                        }
                        g.page_size = size;
                        g.ascending = ascending;
                        std::ostringstream what;
                        what << n << " orders, " << size << " a page"
                             << (ascending ? ", oldest first" : "") << ", a total of " << total
                             << ", answer " << cut << " cut";
                        g.server.what = what.str();
                        const std::string failures = test::walk_failures(g);
                        if (!failures.empty() && ++failed <= 5) ADD_FAILURE() << failures;
                    }
                }
            }
        }
    }
    EXPECT_EQ(failed, 0);
    // Every answer is the list's first lines the way asked, the lines not read all one line:
    // oldest first, the line page 2 holds opens each answer as the line after the cursor would,
    // and the orders before the cursor after it show that it is not.
    test::GeneratedServer g;
    g.server = server_of(numbered(24, {1, 23}, true));
    g.server.ignores_cursor = true;
    g.server.what = "24 orders, 23 a page, the lines not read all one line";
    g.page_size = 23;
    EXPECT_EQ(test::walk_failures(g), "");
}

// Capped at one order an answer, with tied instants: a strict cursor on a tie leaves an order
// for the list's other end to read, and the page still shows its rows in the user's order.
TEST(OrdersWalk, APageFinishedFromBothEndsRunsTheUsersWay) {
    test::GeneratedServer g;
    const std::int64_t instants[] = {820, 820, 760, 760, 640, 520, 520, 460, 280, 160, 160};
    for (int k = 11; k >= 1; --k) {
        ModelOrder o;
        o.number = "PED-" + std::to_string(k);
        o.instant = 1'000'000 + instants[11 - k];
        g.server.list.push_back(o);
    }
    g.server.cap = 1;
    g.server.what = "11 orders with ties, capped at 1, 13 a page, oldest first";
    g.page_size = 13;
    g.ascending = true;
    EXPECT_EQ(test::walk_failures(g), "");
}

// A server that sends at most 4 orders an answer, whose count then says one order fewer than it
// holds: a walk begun again, by ">>" or "<<", goes by the room the walk before found, so that a
// first answer that fills it, with the count's places taken, is no sign of the list's end. From
// the far end, "<" shows the order the look past the page brought.
TEST(OrdersWalk, AWalkBegunAgainGoesByTheRoomTheServerShowed) {
    struct Case {
        const char* what;
        void (ModelPager::*move)();
        std::vector<const char*> pages;  // the move's, then each "<"
    };
    const Case cases[] = {
        {"\">>\"",
         &ModelPager::last,
         {"1 - 4 de 4: 4 rows PED-4..PED-1, past total",
          "1 - 1 de 5: 1 rows PED-5..PED-5, past total"}},
        {"\"<<\"", &ModelPager::first, {"1 - 5 de 5: 5 rows PED-5..PED-1, past total"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersServerModel server = server_of(numbered(5));
        server.cap = 4;
        ModelPager pager(server, 5);
        pager.first();
        ASSERT_EQ(shown(pager), "1 - 5 de 5: 5 rows PED-5..PED-1");
        server.total_said = 4;
        (pager.*c.move)();
        std::vector<std::string> pages{shown(pager)};
        while (pager.can_go_back() && pages.size() < 4) {
            pager.previous();
            pages.push_back(shown(pager));
        }
        EXPECT_EQ(pages, std::vector<std::string>(c.pages.begin(), c.pages.end()));
    }
}

// A server as the tables below set it up: a list and its ways of answering, walked at a page size.
struct Peer {
    const char* what;
    OrdersServerModel server;
    std::int64_t page_size = 25;
    /// What must hold of each page besides the rules every page keeps ("" when it holds).
    std::function<std::string(const ModelPager&)> page = nullptr;
    /// Orders each walk must show, by number.
    std::vector<std::string> shown{};
    /// The pages ">" shows from the first and "<" from ">>", where the rules fix them.
    std::vector<const char*> forward{};
    std::vector<const char*> far{};
};

// What one walk of a table's row showed, press by press.
struct PeerWalk {
    std::vector<std::string> pages;  // as shown() tells them
    std::set<std::string> numbers;   // the rows of its pages
};

// Walks `peer` from its first page with ">" to its last (`far`: from ">>" with "<" to the
// first), the server's changes due before each press counted from 1 (">>" is press 2), and
// gives the first thing that did not hold of a page: an order twice in the walk, a box that did
// not move by one, a label that shares places with the page
// before or skips some, or what the row asks of each page.
std::string walk_peer(const Peer& peer, bool far, PeerWalk& walk) {
    OrdersServerModel server = peer.server;
    ModelPager pager(server, peer.page_size);
    int presses = 0;
    std::set<std::string> seen;
    std::int32_t box = 0;
    std::pair<std::int64_t, std::int64_t> label{0, 0};
    std::vector<std::string> page_rows;
    std::int64_t anchor = 0, anchor_length = 0;
    std::uint64_t version = 0;
    auto check = [&](bool again, int step) -> std::string {
        const std::string at = "page " + std::to_string(pager.page) + " \"" + shown(pager) + "\": ";
        walk.pages.push_back(pager.failed      ? "failed"
                             : pager.none_left ? "none left"
                                               : shown(pager));
        if (pager.failed || pager.none_left) return peer.page ? peer.page(pager) : "";
        if (again) {
            for (const auto& r : page_rows) seen.erase(r);
        } else if (box != 0 && pager.page != box + step) {
            return at + "the box should say " + std::to_string(box + step);
        }
        const auto now = pager.label();
        // Read from the far end, the page that holds the list's start begins at its first place:
        // where the count the walk's first page went by was not the list's length, or the list
        // changed since, the labels before it went by that count and this one cannot follow.
        if (box == 0) {
            anchor = pager.total;
            anchor_length = server.total();
            version = server.version;
        }
        const bool start_again = pager.walk.from_far_end && now.first == 1 &&
                                 (anchor != anchor_length || version != server.version);
        if (!again && box != 0 && now.first != 0 && label.first != 0 && !start_again &&
            (step > 0 ? now.first != label.second + 1 : now.second != label.first - 1)) {
            return at + "its label does not follow " + std::to_string(label.first) + " - " +
                   std::to_string(label.second);
        }
        for (const auto& r : pager.rows) {
            if (!seen.insert(r).second) return at + r + " shown twice";
            walk.numbers.insert(ModelPager::number_of(r));
        }
        page_rows = pager.rows;
        box = pager.page;
        if (now.first != 0) label = now;
        return peer.page ? peer.page(pager) : "";
    };
    auto press = [&](auto move, int step) {
        server.change_before(++presses);
        const bool again = pager.step.ask_again && (step > 0 || pager.walk.from_far_end);
        move();
        return check(again, step);
    };
    std::string fault = press([&] { pager.first(); }, 1);
    if (far && fault.empty()) {
        box = 0;
        seen.clear();
        walk = PeerWalk{};
        fault = press([&] { pager.last(); }, -1);
    }
    for (int moves = 0; fault.empty() && moves < 12; ++moves) {
        if (far ? !pager.can_go_back() : !pager.can_go_forward()) break;
        fault = far ? press([&] { pager.previous(); }, -1) : press([&] { pager.next(); }, 1);
    }
    if (!fault.empty()) return fault;
    for (const auto& number : peer.shown) {
        if (walk.numbers.count(number) == 0) return number + " on no page";
    }
    return "";
}

// The pages a walk showed, for a failure's message.
std::string told(const PeerWalk& walk, bool far) {
    std::string out = far ? "from the far end:" : "forward:";
    for (const auto& page : walk.pages) out += "\n  " + page;
    return out;
}

// Runs each row of `peers`: the pages each walk shows where the row fixes them, what must hold
// of every page, and the generated servers' judgement of the same server walked forward, back
// and from the far end. A row that fails tells its first fault and the next row runs.
void walk_peers(const std::vector<Peer>& peers) {
    for (const auto& peer : peers) {
        SCOPED_TRACE(peer.what);
        for (const bool far : {false, true}) {
            PeerWalk walk;
            EXPECT_EQ(walk_peer(peer, far, walk), "") << told(walk, far);
            const auto& fixed = far ? peer.far : peer.forward;
            if (!fixed.empty()) {
                EXPECT_EQ(walk.pages, std::vector<std::string>(fixed.begin(), fixed.end()))
                    << (far ? "from the far end" : "forward");
            }
        }
        test::GeneratedServer g;
        g.server = peer.server;
        g.server.what = peer.what;
        g.page_size = peer.page_size;
        EXPECT_EQ(test::walk_failures(g), "");
    }
}

// How a list of 60 orders read whole is walked, forward and from the far end.
const std::vector<const char*> kWholeForward{"1 - 25 de 60: 25 rows PED-60..PED-36",
                                             "26 - 50 de 60: 25 rows PED-35..PED-11",
                                             "51 - 60 de 60: 10 rows PED-10..PED-1"};
const std::vector<const char*> kWholeFar{kWholeForward.rbegin(), kWholeForward.rend()};

std::vector<std::string> numbers(int from, int to) {
    std::vector<std::string> out;
    for (int k = from; k >= to; --k) out.push_back("PED-" + std::to_string(k));
    return out;
}

// A real server's sort is often not exactly the creation instant: another column, orders within
// one second, text dates with different offsets, a replica, a record sent again. Every order of
// a list whose answers are a little out of order is on exactly one page of each walk: a line
// that repeats an order is no disorder, and the cursor moves on from what the page placed.
TEST(OrdersWalk, AnswersALittleOutOfOrderShowEachOrderOnce) {
    std::vector<Peer> peers;
    {
        auto s = server_of(numbered(60));
        // Places 24 and 25 of page 1's answer come the other way.
        s.after_answer = [](ModelAnswer& a, const WalkRequest& r) {
            if (!r.cursor && !r.ascending) swap_orders(a, "PED-37", "PED-36");
        };
        peers.push_back({"two neighbours of page 1 the other way",
                         s,
                         25,
                         nullptr,
                         {},
                         kWholeForward,
                         kWholeFar});
    }
    {
        auto s = server_of(numbered(60));
        s.first_again_at_end = true;
        peers.push_back({"each answer ending with its first line again",
                         s,
                         25,
                         nullptr,
                         {},
                         kWholeForward,
                         kWholeFar});
    }
    {
        // Places 49 and 50, 789 ns apart within one second, come the other way in page 2's
        // answer.
        auto list = numbered(60);
        list[48].instant = list[49].instant;
        list[48].nanos = 789;
        auto s = server_of(list);
        s.after_answer = [](ModelAnswer& a, const WalkRequest& r) {
            if (r.cursor && !r.ascending) swap_orders(a, "PED-12", "PED-11");
        };
        peers.push_back({"two orders of page 2, 789 ns apart, the other way",
                         s,
                         25,
                         nullptr,
                         {},
                         kWholeForward,
                         kWholeFar});
    }
    {
        auto s = server_of(numbered(60));
        s.after_answer = [](ModelAnswer& a, const WalkRequest& r) {
            if (!r.cursor || r.ascending) return;
            for (const std::size_t k : {0U, 10U, 20U}) {
                if (k + 1 < a.lines.size()) std::swap(a.lines[k], a.lines[k + 1]);
            }
        };
        peers.push_back({"three pairs swapped in page 2's answer",
                         s,
                         25,
                         nullptr,
                         {},
                         kWholeForward,
                         kWholeFar});
    }
    {
        // Each answer of four comes 3, 1, 4, 2: most of its pairs, and its ends, run the other
        // way, and still its orders are those from where it was asked.
        auto s = server_of(numbered(12));
        s.swapped = {1, 0, 2};
        peers.push_back({"answers of four, their lines swapped with the next at 1, 0, 2",
                         s,
                         4,
                         nullptr,
                         {},
                         {"1 - 4 de 12: 4 rows PED-12..PED-9", "5 - 8 de 12: 4 rows PED-8..PED-5",
                          "9 - 12 de 12: 4 rows PED-4..PED-1"},
                         {"9 - 12 de 12: 4 rows PED-4..PED-1", "5 - 8 de 12: 4 rows PED-8..PED-5",
                          "1 - 4 de 12: 4 rows PED-12..PED-9"}});
    }
    {
        // Answers of four with their lines swapped with the next at 1 and 4; the third answer
        // breaks off after its second line, the order it opened with again and one past the
        // cursor that takes page 2's last place. The order that came out of its place before
        // that one never came: the cursor stands back over the order it opened with again.
        auto s = server_of(numbered(12));
        s.swapped = {1, 4};
        s.once = OrdersServerModel::Once::Cut;
        s.once_at = 3;
        peers.push_back({"answers swapped at 1 and 4, the third cut right after its last place",
                         s,
                         4,
                         nullptr,
                         numbers(12, 1),
                         {"1 - 4 de 12: 4 rows PED-12..PED-9", "5 - 8 de 12: 4 rows PED-8..PED-4",
                          "9 - 12 de 12: 4 rows PED-5..PED-1"},
                         {}});
    }
    {
        // Page 1's answer comes 12 (not read), 9, 10, 11: its three orders run wholly the other
        // way, and still they are those from where it was asked.
        auto s = server_of(numbered(12, {12}));
        s.swapped = {2, 1, 2};
        peers.push_back({"answers of four, a line not read first, swapped with the next at 2, 1, 2",
                         s,
                         4,
                         nullptr,
                         {},
                         {"1 - 4 de 12: 3 rows PED-11..PED-9, 1 not read",
                          "5 - 8 de 12: 4 rows PED-8..PED-5", "9 - 12 de 12: 4 rows PED-4..PED-1"},
                         {"9 - 12 de 12: 4 rows PED-4..PED-1", "5 - 8 de 12: 4 rows PED-8..PED-5",
                          "1 - 4 de 12: 3 rows PED-11..PED-9, 1 not read"}});
    }
    {
        auto s = server_of(numbered(60));
        // Places 49 and 50 come the other way wherever an answer holds both.
        s.after_answer = [](ModelAnswer& a, const WalkRequest&) {
            swap_orders(a, "PED-12", "PED-11");
        };
        peers.push_back(
            {"places 49 and 50 the other way", s, 25, nullptr, {}, kWholeForward, kWholeFar});
    }
    {
        // Sorted by the text of `created_at`: PED-31 at 10:00:30+01:00 comes before PED-32 at
        // 09:00:45Z, newer, of the same minute. The cursor still filters by instant.
        auto list = numbered(60);
        list[29].instant = list[28].instant - 15;
        std::swap(list[28], list[29]);
        auto s = server_of(list);
        s.loosely_sorted = s.loose = true;
        peers.push_back({"sorted by the created_at text, two offsets in one minute", s, 25, nullptr,
                         numbers(60, 1), kWholeForward, kWholeFar});
    }
    {
        auto s = server_of(numbered(60));
        s.earlier_at = 10;
        peers.push_back({"an order of page 1 sent again inside later answers",
                         s,
                         25,
                         nullptr,
                         {},
                         kWholeForward,
                         kWholeFar});
    }
    {
        // Page 2 opens with eight lines not read; the order page 1 began with comes again after
        // three of them, which are new all the same.
        auto s = server_of(numbered(60, range(28, 35)));
        s.earlier_at = 3;
        peers.push_back({"an order of page 1 sent again after lines not read",
                         s,
                         25,
                         nullptr,
                         {},
                         {"1 - 25 de 60: 25 rows PED-60..PED-36",
                          "26 - 50 de 60: 17 rows PED-27..PED-11, 8 not read",
                          "51 - 60 de 60: 10 rows PED-10..PED-1"},
                         {"51 - 60 de 60: 10 rows PED-10..PED-1",
                          "26 - 50 de 60: 17 rows PED-27..PED-11, 8 not read",
                          "1 - 25 de 60: 25 rows PED-60..PED-36"}});
    }
    {
        // Page 1 ends with three lines not read; the order it began with comes again right after
        // the first of them, past the cursor, where no server sends what lies before it.
        auto s = server_of(numbered(60, range(33, 38)));
        s.earlier_at = 1;
        peers.push_back({"an order of page 1 sent again after a line past the cursor",
                         s,
                         25,
                         nullptr,
                         {},
                         {"1 - 25 de 60: 22 rows PED-60..PED-39, 3 not read",
                          "26 - 50 de 60: 22 rows PED-32..PED-11, 3 not read",
                          "51 - 60 de 60: 10 rows PED-10..PED-1"},
                         {"51 - 60 de 60: 10 rows PED-10..PED-1",
                          "26 - 50 de 60: 22 rows PED-32..PED-11, 3 not read",
                          "1 - 25 de 60: 22 rows PED-60..PED-39, 3 not read"}});
    }
    {
        // Instants with a fraction; the two orders an answer repeats before its cursor come
        // written to the millisecond.
        auto list = numbered(60);
        for (auto& o : list) o.nanos = 123'456'789;
        auto s = server_of(list);
        s.overlap = 2;
        s.coarse_repeats = true;
        peers.push_back({"the orders repeated before the cursor to the millisecond",
                         s,
                         25,
                         nullptr,
                         {},
                         kWholeForward,
                         kWholeFar});
    }
    {
        // Answers of two from a cursor that holds its own instant: PED-9 and PED-8 share one,
        // and an answer from PED-9 sends both again, to the millisecond, where they were sent
        // before. Page 1 ends with PED-8, which only that answer brought.
        auto list = numbered(12);
        for (auto& o : list) o.nanos = 123'456'789;
        list[4].instant = list[3].instant;
        auto s = server_of(list);
        s.inclusive_cursor = true;
        s.coarse_repeats = true;
        s.cap = 2;
        peers.push_back({"a tie at an answer's cursor sent again to the millisecond",
                         s,
                         5,
                         nullptr,
                         {},
                         {"1 - 5 de 12: 5 rows PED-12..PED-8", "6 - 10 de 12: 5 rows PED-7..PED-3",
                          "11 - 12 de 12: 2 rows PED-2..PED-1"},
                         {"11 - 12 de 12: 2 rows PED-2..PED-1", "6 - 10 de 12: 5 rows PED-7..PED-3",
                          "1 - 5 de 12: 5 rows PED-12..PED-8"}});
    }
    {
        // Answers of two from a cursor that holds its own instant, each opening with the order
        // before it; PED-10 to PED-7 share one instant, PED-6 and PED-5 another, PED-4 to PED-1
        // a third. Page 2, finished from the list's other end, brings PED-10 to the nanosecond
        // and hands it on; page 3's answer sends it again, to the millisecond. Page 3 ends with
        // it at the instant it came with, so that page 4 asks for the rest of its tie, PED-9
        // and PED-8, which no answer of two reaches: that page names them.
        auto list = numbered(15);
        for (auto& o : list) o.nanos = 123'456'789;
        // PED-k stands at 15 - k.
        for (const int k : {1, 2, 3}) list[15 - k].instant = list[11].instant;
        list[9].instant = list[10].instant;
        for (const int k : {8, 9, 10}) list[15 - k].instant = list[8].instant;
        auto s = server_of(list);
        s.inclusive_cursor = true;
        s.overlap = 1;
        s.coarse_repeats = true;
        peers.push_back(
            {"a tie handed on to the nanosecond and sent again to the millisecond", s, 2});
    }
    walk_peers(peers);
    // Each of them oldest first too: each order once, on the page its label names.
    for (const auto& peer : peers) {
        test::GeneratedServer g;
        g.server = peer.server;
        g.server.what = peer.what;
        g.page_size = peer.page_size;
        g.ascending = true;
        EXPECT_EQ(test::walk_failures(g), "") << "oldest first";
    }
}

// Answers of four with their lines swapped with the next at 1 and 3, over a list where two
// orders in every five cannot be read: a line not read that comes before the cursor's order in
// one answer lies after it in the list, and one that came after it may come again past an order
// read; the next answer sends both again. Places 52-55 cannot be read either, so the page they
// stop is finished from the list's other end, which counts its places by those lines: each is
// one place, however often it comes.
TEST(OrdersWalk, ALineNotReadSwappedWithAnOrderTakesOnePlace) {
    std::set<int> bad = range(6, 9);
    for (int k = 16; k <= 56; k += 5) bad.insert({k, k + 1});
    for (const bool ascending : {false, true}) {
        test::GeneratedServer g;
        g.server = server_of(numbered(60, bad));
        g.server.swapped = {1, 3};
        g.server.what = "two lines in every five not read, lines swapped with the next at 1 3";
        g.page_size = 4;
        g.ascending = ascending;
        EXPECT_EQ(test::walk_failures(g), "") << (ascending ? "oldest first" : "newest first");
    }
}

// Places 31-56 cannot be read: page 3 is finished from the far end, whatever the count did since
// the walk began or between the page's own requests. The far answer's orders take places by its
// own count; a failed or refused request of the finish is asked again by ">", which completes it;
// each notice names what happened.
TEST(OrdersWalk, APageFinishedFromTheFarEndIsFinishedWhateverTheCountDid) {
    using Change = OrdersServerModel::Change;
    auto stuck = [] { return server_of(numbered(60, range(5, 30))); };
    // The orders that can be read: 60 to 31 and 4 to 1.
    auto readable = numbers(60, 31);
    for (auto& n : numbers(4, 1)) readable.push_back(n);
    auto says_no_change = [](const ModelPager& p) -> std::string {
        return !p.failed && p.end.list_changed ? "says the list changed" : "";
    };
    // Page 3 as ">" shows it, and whether it says the list changed; `cut`: as it shows where its
    // finish broke off and ">" reads it again.
    // Page 3 as ">" shows it, where given, and whether it says the list changed; `cut`: as it
    // shows where its finish broke off and ">" reads it again.
    auto page3 = [](std::string text, bool changed, std::string cut = "") {
        return [=](const ModelPager& p) -> std::string {
            if (p.page != 3 || p.failed || p.walk.from_far_end) return "";
            const std::string now = shown(p);
            const std::string& want = p.step.ask_again ? cut : text;
            if (!want.empty() && now != want) return "page 3 shows " + now;
            if (p.step.ask_again || p.end.list_changed == changed) return "";
            return changed ? "page 3 does not say the list changed"
                           : "page 3 says the list changed";
        };
    };
    std::vector<Peer> peers;
    auto changed_before_page3 = [&](const char* what, Change c, std::string text, bool changed) {
        auto s = stuck();
        s.changes[3] = {c};
        peers.push_back({what, s, 25, page3(std::move(text), changed), numbers(4, 1)});
    };
    changed_before_page3("one order created at the top", {Change::Kind::JoinTop, 0, 1},
                         "51 - 60 de 61: 4 rows PED-4..PED-1, 6 not read", true);
    changed_before_page3("one order leaving behind the walk", {Change::Kind::Leave, 9, 1},
                         "51 - 60 de 60: 4 rows PED-4..PED-1, 6 not read", true);
    changed_before_page3("three old orders joining behind the walk",
                         {Change::Kind::JoinMiddle, 20, 3},
                         "51 - 60 de 63: 4 rows PED-4..PED-1, 6 not read", true);
    changed_before_page3("three old orders joining at the oldest end",
                         {Change::Kind::JoinBottom, 0, 3},
                         "51 - 63 de 63: 7 rows PED-4..NEW-3, 6 not read", false);
    {
        auto s = stuck();
        s.before_answer = [](OrdersServerModel& m, const WalkRequest&) {
            if (m.press >= 3) m.total_said = 61;
        };
        s.loose = true;
        peers.push_back({"only the count reading 61 for the same list", s, 25,
                         page3("51 - 60 de 61: 4 rows PED-4..PED-1, 6 not read", true),
                         numbers(4, 1)});
    }
    auto changed_within_page3 = [&](const char* what, Change c, std::string text) {
        auto s = stuck();
        s.changes_within[3] = {c};
        s.mid_answer = 2;
        peers.push_back({what, s, 25, page3(std::move(text), true), numbers(4, 1)});
    };
    changed_within_page3("3 joining at the far end between the near and the far answer",
                         {Change::Kind::JoinBottom, 0, 3},
                         "51 - 63 de 63: 7 rows PED-4..NEW-3, 6 not read");
    changed_within_page3("10 joining at the far end between the near and the far answer",
                         {Change::Kind::JoinBottom, 0, 10},
                         "51 - 70 de 70: 14 rows PED-4..NEW-10, 6 not read");
    changed_within_page3("10 joining between places 58 and 59 between the near and the far answer",
                         {Change::Kind::JoinMiddle, 58, 10}, "");
    {
        auto s = stuck();
        s.far_fault = OrdersServerModel::FarFault::Status;
        peers.push_back({"the far finish's request answers 500 once", s, 25,
                         page3("51 - 60 de 60: 4 rows PED-4..PED-1, 6 not read", false,
                               "51 - 55 de 60: 0 rows, 5 not read"),
                         readable});
    }
    {
        auto s = stuck();
        s.refuses_unknown_cursor = s.loose = true;
        peers.push_back(
            {"a cursor at no order's instant refused with 400", s, 25, says_no_change, readable});
    }
    {
        // A live list outgrows its said total of 30, and the look past that total answers with
        // markup: the page cannot tell it is the last.
        auto s = server_of(numbered(30));
        s.total_said = 30;
        s.broke = true;
        s.changes[2] = {Change{Change::Kind::JoinBottom, 0, 5}};
        s.after_answer = markup_where([](const WalkRequest& r) {
            return r.cursor && !r.ascending && r.cursor->seconds <= 1'000'060;
        });
        peers.push_back({"a look past the said total answers HTML", s, 25,
                         [](const ModelPager& p) -> std::string {
                             if (p.page != 2 || p.failed || p.walk.from_far_end) return "";
                             const bool says = p.step.ask_again || p.end.cut ||
                                               p.end.short_of_orders || p.end.total_unknown;
                             return says || p.rows.size() == 10 ? "" : "the list's end untold";
                         }});
    }
    {
        // One order an answer: from the far end, page 1's cursor stops behind two lines not read
        // after one place, and reading its 78 places left from the list's start takes more
        // requests than the finish has. Those the budget reads, from the start, are shown.
        auto s = server_of(numbered(150, {72, 73}));
        s.cap = 1;
        peers.push_back(
            {"capped at 1, a page's places left too many to read from the other end", s, 80});
    }
    {
        // Two orders shown on page 1 leave: the count of 30 makes page 3 the last, its first
        // answer fills it with PED-12..PED-3, and the look past it, which would bring PED-2 and
        // PED-1, is answered with markup.
        auto s = server_of(numbered(32));
        s.changes[2] = {Change{Change::Kind::Leave, 0, 2}};
        s.after_answer = markup_where([](const WalkRequest& r) {
            return r.cursor && !r.ascending && r.cursor->seconds == 1'000'000 + 60 * 3;
        });
        peers.push_back({"orders left before the page, and the answer past it is HTML", s, 10,
                         [](const ModelPager& p) -> std::string {
                             if (p.page != 3 || p.failed || p.walk.from_far_end) return "";
                             const bool says =
                                 p.step.ask_again || p.end.cut || p.end.short_of_orders;
                             return says ? "" : "the orders past the page untold";
                         }});
    }
    walk_peers(peers);

    // On 100,000 orders page 3 is finished by a search between orders: a server that refuses
    // such a cursor leaves the page with its places named, as missing where not read.
    {
        Peer peer{"100,000 orders, a cursor at no order's instant refused with 400",
                  server_of(numbered(100'000, range(100'000 - 55, 100'000 - 30)))};
        peer.server.refuses_unknown_cursor = peer.server.loose = true;
        peer.page = [](const ModelPager& p) -> std::string {
            if (p.failed) return p.page == 3 ? "page 3 not shown" : "";
            const auto places =
                static_cast<std::int64_t>(p.rows.size()) + p.end.unreadable_orders + p.end.missing;
            if (p.end.list_changed) return "says the list changed";
            return places == 25 ? "" : "a page of " + std::to_string(places) + " places";
        };
        for (const bool far : {false, true}) {
            PeerWalk walk;
            EXPECT_EQ(walk_peer(peer, far, walk), "") << peer.what << ", " << told(walk, far);
        }
    }
    // On 100,000 orders the same changes: page 3 finished, the pages after it each shown, and
    // from the far end each "<" a page of its own.
    constexpr int kOrders = 100'000;
    for (const Change c :
         {Change{Change::Kind::JoinTop, 0, 1}, Change{Change::Kind::Leave, 9, 1}}) {
        SCOPED_TRACE(c.kind == Change::Kind::JoinTop ? "100,000 orders, one created at the top"
                                                     : "100,000 orders, one leaving behind");
        Peer peer{"", server_of(numbered(kOrders, range(kOrders - 55, kOrders - 30)))};
        peer.server.changes[3] = {c};
        // Each page holds its 25 places but for the one that joined or left.
        peer.page = [](const ModelPager& p) -> std::string {
            const auto places = static_cast<std::int64_t>(p.rows.size()) + p.end.unreadable_orders;
            return p.failed || places >= 24 ? ""
                                            : "a page of " + std::to_string(places) + " places";
        };
        for (const bool far : {false, true}) {
            PeerWalk walk;
            EXPECT_EQ(walk_peer(peer, far, walk), "") << told(walk, far);
        }
    }
}

// Each press moves the box by one, consecutive labels neither share nor skip places, and each
// notice says what happened: no "none left" where orders only joined, no change of the list
// where only the header moved or a request failed, no short page the server sent whole, no
// orders past the total where the count was right.
TEST(OrdersWalk, BoxesLabelsAndNoticesFitWhatHappened) {
    using Change = OrdersServerModel::Change;
    auto no_word = [](const char* word, bool PageEnd::*flag) {
        return [word, flag](const ModelPager& p) -> std::string {
            return !p.failed && !p.none_left && p.end.*flag ? std::string("says ") + word : "";
        };
    };
    std::vector<Peer> peers;
    for (const Change c :
         {Change{Change::Kind::JoinTop, 0, 1}, Change{Change::Kind::Leave, 30, 1}}) {
        auto s = server_of(numbered(60));
        s.changes[3] = {c};
        peers.push_back({c.kind == Change::Kind::Leave ? "an order leaves during the walk"
                                                       : "an order joins during the walk",
                         s});
    }
    for (const std::int64_t said : {50, 1, 0}) {
        auto s = server_of(numbered(60));
        s.total_said = said;
        // Judged as the generated servers that count wrong.
        s.broke = true;
        s.hides_losses = said == 0;
        peers.push_back({said == 50  ? "a total of 50 with 60 sent"
                         : said == 1 ? "a total of 1 with 60 sent"
                                     : "a total of 0 with 60 sent",
                         s, 25, nullptr, numbers(60, 1)});
    }
    {
        auto s = server_of(numbered(60));
        s.changes[3] = {Change{Change::Kind::JoinTop, 0, 3}};
        peers.push_back(
            {"orders join at the top only: none have left", s, 25,
             [](const ModelPager& p) -> std::string { return p.none_left ? "none left" : ""; },
             numbers(60, 1)});
    }
    {
        auto s = server_of(numbered(60));
        s.count_wobbles = s.loose = true;
        // The list has not changed: no page that holds what its count gives says it did.
        peers.push_back({"only the header moves: 60, 61, 59", s, 25,
                         [](const ModelPager& p) -> std::string {
                             if (p.failed || p.none_left || !p.end.list_changed) return "";
                             const auto [first, last] = p.label();
                             const std::int64_t share =
                                 std::min<std::int64_t>(25, p.total - (first - 1));
                             return last - first + 1 == share ? "says the list changed" : "";
                         },
                         numbers(60, 1)});
    }
    {
        auto s = server_of(numbered(60));
        s.overlap = 2;
        s.first_again_at_end = true;
        peers.push_back({"pages sent whole, with repeats", s, 25,
                         no_word("the server did not send all orders", &PageEnd::short_of_orders),
                         numbers(60, 1), kWholeForward, kWholeFar});
    }
    {
        // While page 2 is shown, two orders of page 1 leave and two join behind the cursor: the
        // count stays right.
        auto s = server_of(numbered(60));
        s.changes[3] = {Change{Change::Kind::Leave, 4, 2}, Change{Change::Kind::JoinMiddle, 10, 2}};
        peers.push_back({"orders left and joined behind the cursor, the count right", s, 25,
                         no_word("the server sent more than its total", &PageEnd::past_total),
                         numbers(35, 1)});
    }
    {
        auto s = server_of(numbered(60));
        s.total_said = 70;
        s.broke = true;
        peers.push_back({"a total of 70 with 60 sent, from the far end", s, 25,
                         [](const ModelPager& p) -> std::string {
                             const auto [first, last] = p.label();
                             const auto places =
                                 static_cast<std::int64_t>(p.rows.size()) + p.end.unreadable_orders;
                             return p.failed || last - first + 1 == places || p.end.short_of_orders
                                        ? ""
                                        : "places its rows do not fill, untold";
                         },
                         numbers(60, 1)});
    }
    {
        // From the far end, the page after one finished from the list's other end asks from a
        // cursor before the lines that finish took: an answer of those is no stale cursor.
        auto s = server_of(numbered(60, range(6, 30)));
        s.swapped = {2};
        std::vector<std::string> read = numbers(60, 31);
        for (auto& n : numbers(5, 1)) read.push_back(n);
        peers.push_back({"places 31-55 not read, each answer's third line after the fourth", s, 25,
                         no_word("the server sent orders again", &PageEnd::stale_cursor), read});
    }
    walk_peers(peers);

    // From the far end of a long list, one order joining: each "<" a page further.
    Peer long_list{"100,000 orders, one joining", server_of(numbered(100'000))};
    long_list.server.changes[4] = {Change{Change::Kind::JoinTop, 0, 1}};
    PeerWalk walk;
    EXPECT_EQ(walk_peer(long_list, true, walk), "") << told(walk, true);
}

// Answers a little out of order, past what they were asked for: an order shown as it came may
// lose its place on the page to one that came after it, and come again in the page's next answer.
// As a page arrives, the screen's list takes each order once; one it took that the page's rows
// leave out is on a later page, and each order of the list is on one page.
TEST(OrdersWalk, AnOrderShownAsItCameIsShownOnceAndOnAPageOfItsOwn) {
    struct Case {
        const char* what;
        OrdersServerModel server;
        std::int64_t page_size;
    };
    auto sent_out_of_order = [](std::vector<ModelOrder> list, bool inclusive) {
        auto s = server_of(std::move(list));
        s.extra = 1;
        s.swapped = {inclusive ? 1U : 0U};
        s.inclusive_cursor = inclusive;
        return s;
    };
    // Two orders numbered PED-1, a minute apart.
    auto twins = numbered(2);
    twins[0].number = "PED-1";
    const Case cases[] = {
        {"two orders of one number, the newer sent second", sent_out_of_order(twins, false), 1},
        {"each answer from a cursor opening with its order, the next two the other way",
         sent_out_of_order(numbered(12), true), 2},
        {"the first two lines of each answer the other way", sent_out_of_order(numbered(12), false),
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersServerModel server = c.server;
        ModelPager pager(server, c.page_size);
        std::set<std::string> shown, owed;
        pager.first();
        for (int pages = 1;; ++pages) {
            SCOPED_TRACE("page " + std::to_string(pages));
            std::set<std::string> came;
            for (const auto& r : pager.came) EXPECT_TRUE(came.insert(r).second) << r << " twice";
            for (const auto& r : pager.rows) {
                EXPECT_TRUE(shown.insert(r).second) << r << " on two pages";
                owed.erase(r);
            }
            for (const auto& r : came) {
                if (shown.count(r) == 0) owed.insert(r);
            }
            if (!pager.can_go_forward() || pages > 20) break;
            pager.next();
        }
        EXPECT_EQ(owed, std::set<std::string>{});
        EXPECT_EQ(shown.size(), c.server.list.size());
    }
}

// The first page of a walk fails before it takes a place: its first answer empty or broken
// off, then the next request fails, or the first request fails outright. Nothing of the list
// was shown before it, so ">" reads it again; where its answers gave the list's count, the page
// is shown with that count and no row, not "0 - 0 de 0", and the walk goes on from there.
TEST(OrdersWalk, AFirstPageThatFailedBeforeItsRowsIsReadAgainByNext) {
    using FarFault = OrdersServerModel::FarFault;
    const OrdersLoadError server_error{OrdersLoadError::Kind::Status, 500, "Server returned 500"};
    const OrdersLoadError cut_off{OrdersLoadError::Kind::Stream, 0, "Network stream error: cut"};
    // The first answer as `first` makes it; the others as the list has them.
    auto first_answer = [](std::function<void(ModelAnswer&)> first) {
        auto s = server_of(numbered(60));
        s.after_answer = [first, answers = 0](ModelAnswer& a, const WalkRequest&) mutable {
            if (++answers == 1) first(a);
        };
        return s;
    };
    auto empty = [](ModelAnswer& a) { a.lines.clear(); };
    struct Case {
        const char* what;
        OrdersServerModel server;
        const char* first;  // the first page as shown() tells it, or "failed"
    };
    // An empty first answer, and the next request, the far finish's, fails.
    auto then_far = [&](FarFault fault) {
        auto s = first_answer(empty);
        s.far_fault = fault;
        return s;
    };
    // A first answer that fails: the server is held to no page of it.
    auto failing_first = [&](OrdersLoadError error, bool with_count) {
        auto s = first_answer([error, with_count](ModelAnswer& a) {
            a.lines.clear();
            if (!with_count) a.total = 0;
            a.error = error;
        });
        s.broke = true;
        return s;
    };
    const Case cases[] = {
        {"an empty first answer, and the next request answers 500", then_far(FarFault::Status),
         "0 - 0 de 60: 0 rows"},
        {"an empty first answer, and the next request breaks off", then_far(FarFault::Cut),
         "0 - 0 de 60: 0 rows"},
        {"an empty first answer, and the next request answers HTML", then_far(FarFault::Html),
         "0 - 0 de 60: 0 rows, 5 no orders"},
        {"the first answer breaks off after its count", failing_first(cut_off, true), "failed"},
        {"the first request answers 500", failing_first(server_error, false), "failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OrdersServerModel server = c.server;
        ModelPager pager(server, 25);
        pager.first();
        EXPECT_EQ(pager.failed ? std::string("failed") : shown(pager), c.first);
        EXPECT_TRUE(pager.step.ask_again);
        EXPECT_TRUE(pager.can_go_forward());
        EXPECT_FALSE(pager.can_go_back());
        std::vector<std::string> pages;
        while (pager.can_go_forward() && pages.size() < 5) {
            pager.next();
            pages.push_back(shown(pager));
        }
        EXPECT_EQ(pages, std::vector<std::string>(kWholeForward.begin(), kWholeForward.end()));
        test::GeneratedServer g;
        g.server = c.server;
        g.server.what = c.what;
        EXPECT_EQ(test::walk_failures(g), "");
    }
}

// Servers drawn from seeds past those walked below that once showed a fault.
TEST(OrdersWalk, ServersThatOnceShowedAFaultAreWalkedRight) {
    const struct {
        const char* what;
        std::vector<std::uint64_t> seeds;
    } cases[] = {
        {"a far finish that met the near end shows an order its answer sent twice once",
         {20261228005566ULL, 20261228007410ULL, 20261228009369ULL, 20261228020094ULL}},
        {"read again on the way back, a page whose answers stop before the order it ended with "
         "says orders may be missing",
         {20261228016297ULL, 20261228002864ULL, 20261228009480ULL}},
        {"read from the far end, the page numbered 1 takes the orders that joined at the list's "
         "start while it was read",
         {20261228010792ULL, 20261228003145ULL, 20261228007375ULL}},
        {"an order an answer sends a second time takes no line not read before it for a repeat",
         {20261228010146ULL, 20261228009374ULL, 20261228012688ULL, 20261228015316ULL}},
        {"after a page finished from the far end, an answer that opens with the cursor's order "
         "again counts it against its room",
         {20261228001166ULL, 20261228006942ULL, 20261228020692ULL}},
        {"from the far end, a page that names its places missing down to the first its label "
         "gives is numbered 1",
         {20261229144264ULL}},
        {"a page whose places left begin at the list's other end reads those the budget reaches "
         "from there",
         {20261229039460ULL}},
        {"a page stuck behind lines not read, capped at one line an answer, reads from the "
         "list's other end where the budget reaches past the pages that end holds",
         {20270101033361ULL}},
        {"an answer with more than asked for whose room lines the walk has took whole places "
         "the orders past it, which the same request would bring again",
         {20261231194899ULL, 20261231042199ULL, 20270101120195ULL}},
        {"a page finished from the other end with counts that differ between its answers, its "
         "halves not shown to meet, says the list changed",
         {20261229059883ULL}},
        {"read again by \"<\", the order the page ended with, sent again to the millisecond, is "
         "still that order",
         {20261229196410ULL}},
        {"asked from a cursor, lines not read at an answer's head followed by orders before the "
         "cursor are no lines after it",
         {20261229088632ULL, 20261229096379ULL}},
        {"a page read again on the way back ends where the page after it began, whatever share "
         "a count that moves alone gives it",
         {20261229004162ULL, 20261229006409ULL, 20261229010502ULL, 20261229016435ULL,
          20261230021463ULL}},
        {"read again on the way back and short of where the page after it began, a page names as "
         "missing the places the count gained since, as it leaves out those it lost",
         {20261230008006ULL, 20261230001216ULL}},
        {"two pages meet at one place: the page after a page begins past the last place its "
         "label names, and read again on the way back the page ends there, past it only by what "
         "a count that keeps still between its answers gained",
         {20261229123315ULL, 20261230031428ULL, 20261230135806ULL, 20261230005137ULL}},
        {"an order tied with the cursor's that a strict cursor passed over past the last page "
         "is no order of the walk back, which reads nothing past that page",
         {20261230006910ULL}},
        {"a tie past an answer's room sent again to the millisecond keeps the cursor on the tie",
         {20261229092300ULL}},
        {"a line not read sent twice past an answer's room is one line to the search too",
         {20261229032279ULL, 20261229188547ULL, 20261229002479ULL, 20261229165690ULL}},
        {"an order of the first page sent again after the cursor's own is a line more",
         {20261228001007ULL}},
        {"two orders sent again among many lines not read tell nothing of how the server sorts",
         {20261228009414ULL}},
        {"where answers came out of order, an order before the cursor that no page placed is new",
         {20261228016308ULL}},
        {"an answer whose room what the cursor stood back over took goes on from the farthest "
         "order placed",
         {20261228008382ULL, 20261228014762ULL, 20261228019828ULL, 20261228021884ULL}},
        {"an order an answer brought that took no place and that no later page brings again is "
         "shown on the page that brought it",
         {88890332ULL, 20261229000378ULL, 20261229002702ULL, 20261229004426ULL, 20261229004550ULL,
          20261229004853ULL}},
        {"an order received past a page's cursor that the next page's answers do not bring is "
         "shown by the next page",
         {20261229004113ULL, 20261229004654ULL, 20261229004998ULL, 20261229010284ULL,
          20261229011978ULL, 20261229014704ULL, 20261229016408ULL}},
        {"read again on the way back, a page finished from the other end when shown is finished "
         "from there again past where its cursor stopped",
         {20261229001237ULL, 20261229006143ULL, 20261229012892ULL}},
        {"read again on the way back, a page shows what its answers brought before where the "
         "page after it ended, rather than hand it on to a page the walk back reads no more",
         {20261229014002ULL, 20261229034862ULL, 20261229038489ULL, 20261229182919ULL}},
        {"an order with a place on a page before, brought by a page that \"<\" leaves, is "
         "shown by the page before read again where its answers no longer place it",
         {20261229140298ULL, 20261229148412ULL, 20261229157874ULL, 20261230017781ULL}},
        {"read again on the way back up to where the page after it began, a page whose reader "
         "from the other end came upon that page's orders still names its places up to there",
         {20261229004786ULL, 20261229027477ULL, 20261229196790ULL}},
        {"a \">>\" that failed before its rows is asked for again by \">>\", and the walk from "
         "the far end goes on from there",
         {20261229005940ULL, 20261229026862ULL, 20261229157478ULL}},
        {"a first page cut short is read again by \">\", from the far end and on the way back",
         {20261229071736ULL, 20261229078158ULL}},
        {"asked from the list's start, an answer that opens with another line than the one line "
         "not read the walk stands behind takes its places from the start",
         {20261229135714ULL, 20261229138590ULL, 20261229177766ULL}},
        {"an answer with more than its room, a little out of order, owes the room the orders "
         "nearest the cursor",
         {16057968122468984974ULL, 20261228004356ULL, 20261228014293ULL}},
        {"read again on the way back, a page short of where the page after it began names the "
         "places up to there that the count did not lose as missing",
         {20261229036334ULL, 20261229046707ULL, 20261229127443ULL, 20261229014002ULL,
          20261229017928ULL}},
        {"a page whose answers count places past it, from a cursor behind lines not read, is not "
         "the last, and \">\" shows what its answers bring past them",
         {20261229000489ULL}},
        {"after a page finished from the other end, an answer that opens with orders of that "
         "page before the cursor's order counts them against its room",
         {20261229030216ULL, 20261229113401ULL}},
        {"a line not read that an answer swapped before the cursor's order, sent again by the "
         "next answer past an order read, is counted once",
         {20261229088572ULL, 20261229155040ULL, 20261229173171ULL, 20261229185075ULL}},
        {"from the far end, the press that reaches the page numbered 1 after the count dropped "
         "moves the box to 1, though the first page's count leaves places before it",
         {20261229019811ULL, 20261229117355ULL}},
        {"a page that reaches the count with lines not read its cursor cannot pass, after a full "
         "answer, shows the orders that an answer from the list's other end brings past them",
         {20261229133736ULL, 20261229006090ULL, 20261229146354ULL, 20261229139216ULL}},
        {"on the last page the count gives, orders shown that took no place are told as past "
         "its total",
         {20261229156291ULL}},
        {"a look past the last page that comes back empty, with a count that leaves places past "
         "it, is followed by an answer from the list's other end",
         {20261229138849ULL}},
        {"a page the count leaves no place, its cursor behind no line not read, asks nothing of "
         "the list's other end, and the walk ends on the page before",
         {20261229023403ULL, 20261229094001ULL}},
        {"a few orders that run wholly the other way for neighbours swapped are checked by an "
         "answer from the first of them, not refused",
         {20261230003254ULL}},
        {"orders of the instant of any answer's cursor, sent again to the millisecond, keep the "
         "cursor's instant",
         {20261230006659ULL, 20261230021220ULL}},
        {"a page finished from the other end whose places went on past the count's over lines "
         "that came before the near reader's, and met none of those, says it may lack orders",
         {20261229127443ULL, 20261229176612ULL}},
        {"a page finished from the other end whose answers never came past its places to the "
         "near reader's lines says it may lack orders there",
         {20261229001194ULL, 20261229003721ULL}},
        {"an answer after a page's first that reads nothing and gives no count leaves the page to "
         "be read again",
         {20261229069490ULL}},
        {"orders that joined before the walk where no cursor of the page's size passes them are "
         "told missing by their pages",
         {20261229105623ULL, 20261229144389ULL}},
        {"a list sorted loosely whose count breaks too loses only orders no answer brought",
         {20261229160055ULL, 20261229183253ULL}},
        {"a look from the list's other end whose answer runs the other way than asked tells "
         "nothing of what follows the page, which says it may lack orders",
         {20261229113565ULL}},
        {"a look from the list's other end whose full answer brings only orders no page has "
         "reads on from its last order to the page's lines, and the page shows what lies between",
         {20261230139321ULL}},
        {"a page at the count whose answer from its cursor holds only orders the walk has, as "
         "from inside a tie as long as an answer, shows what an answer from the other end brings",
         {20261229081330ULL}},
        {"a page finished from the other end whose answer came past its places to other orders "
         "than the near reader's lines reads on from there to those lines, and shows what lies "
         "between",
         {20261229163122ULL, 20261230066397ULL, 20261230137317ULL, 20261230002942ULL,
          20261230004283ULL, 20261229144025ULL, 20261230112778ULL}},
        {"every line twice with neighbours swapped, the search near a stuck page takes a copy "
         "of a line not read past the next line for the same line, not for another place",
         {20261229031828ULL}},
        {"a search near a stuck page whose answer from the list's other end holds only lines "
         "not read goes out from the known lines, twice as far each time, until it passes them",
         {20261229109543ULL}},
        {"a walk of a few pages that comes to a page whose answer broke off presses \">\" as its "
         "notice asks, and the page read again shows its places past the failed request",
         {20261229046664ULL}},
        {"an order written to the millisecond of an instant other orders came with to the "
         "nanosecond takes their instant: a cursor from it asks for the rest of their tie",
         {20261229162268ULL}},
        {"an order written to the millisecond keeps the place the server sent it in among the "
         "orders of that millisecond",
         {20261229127375ULL}},
        {"a page that either press reads again, and that no page follows, shows the orders the "
         "page before handed on to it",
         {20261230131704ULL}},
        {"read again on the way back, a page shows what its answers bring past the cursor of the "
         "walk's last page, which ran to the list's end",
         {20261230076346ULL}},
        {"an answer that broke off after it took the last places the count leaves leaves the page "
         "to be read again: what follows them is not known",
         {20261230045500ULL, 20261230092866ULL}},
        {"a look past the last page that comes back empty, where the count went down since the "
         "page before, is followed by an answer from the list's other end, and an order it brings "
         "past the count says the list changed",
         {20261230195464ULL}},
        {"an answer from a cursor that stood back opens with the orders it stood back over, and "
         "the server counts each against the limit",
         {20261230075860ULL}},
        {"where the cursor stood back at a new order before one the answer opened with again, "
         "it still stands back over that order, and an answer from it that brings nothing new "
         "goes on from there",
         {20270106076712ULL}},
        {"an order first written to the millisecond and sent again to the nanosecond takes the "
         "finer instant among the rows of its second",
         {20261230070900ULL}},
        {"from the far end, a press that comes to the list's start with no place left moves the "
         "box by one",
         {20261230191779ULL}},
        {"two tied orders swapped in an answer at the walk's farthest row stand either way",
         {20261230080360ULL}},
        {"from the far end, the page numbered 1 names missing the places up to where the page "
         "after it began by its label that no order filled, where its answers did not come to "
         "the list's end",
         {20261230103561ULL, 20261229136170ULL, 20261230002942ULL}},
        {"a press to a page where the list's orders have left keeps the number it moved the box "
         "to, whatever the count leaves: from the far end, and forward to a page that shows only "
         "orders that took no place",
         {20261231095396ULL, 20261231004128ULL, 20261231178593ULL}},
        {"read again on the way back, a page shows an order its answers brought that no page "
         "after it showed on the way back, though it lies past where the page after it ended",
         {20261231022071ULL, 20270101151076ULL}},
        {"read again on the way back from a page stuck in a tie, a page hands on the orders of "
         "the tie that no page showed: they may lie past the page it stepped back from",
         {20261229097362ULL}},
        {"a walk from the far end of a long list that comes to a page whose request the server "
         "refuses at each press ends within its few pages, not one press for each page of the "
         "list",
         {20261229089983ULL}},
        {"an empty answer after the page shown, where the reader from the list's other end passed "
         "orders on its way to the next page, is no end of the list: that page is shown, and "
         "says what it lacks",
         {20261229006419ULL, 20261229008652ULL, 20261229013077ULL}},
        {"read again on the way back, a page whose answer broke off or held nothing of the list "
         "names missing the places up to where the page after it began",
         {20261229002208ULL, 20261229004559ULL, 20261229017958ULL, 20261229022862ULL,
          20261229016053ULL, 20261229019786ULL}},
        {"an answer of only the orders it opens with again, one short of the one answer that an "
         "order of an earlier page sent again made the longest, is no sign of the list's end",
         {20261230011917ULL}},
        {"a page finished from the list's other end by answers of one line each, with no lines "
         "of the near reader to meet, says it may lack orders: what lies past its places is not "
         "known",
         {20261230127261ULL, 20261231078063ULL}},
        {"a page finished from the list's other end, where orders joined or left before the "
         "cursor, whose far reader came past its places to other orders than the near reader's "
         "lines names a place between the two missing, whatever the count leaves",
         {20261231054882ULL, 20261231078063ULL, 20261231181827ULL}},
        {"read again on the way back, a page that comes to the cursor the page after it began "
         "from holds the places up to there, those it named missing when shown among them",
         {20270101163092ULL}},
        {"a look past the last places the count leaves that brings only lines not read past the "
         "page's own lines not read is followed by an answer from the list's other end: the "
         "orders it brings past them are the page's",
         {20270101196095ULL}},
        {"from the far end, a page short of its share whose reader from the list's other end met "
         "the orders of the page before names the rest of its share missing, and the next label "
         "follows it",
         {20261231064849ULL, 20270101172598ULL}},
        {"where the far reader's places meet the near reader's lines, a line not read sent twice "
         "past the answer's room is one line, not one of the far reader's places",
         {20261231189870ULL}},
        {"a look from the list's other end whose answer runs the other way and ends with its "
         "first order again says the page may lack orders",
         {20261231048963ULL}},
        {"an answer that runs the other way again from the order an earlier check was asked "
         "from goes by that check's answer, and the page keeps to its requests",
         {20270101172193ULL}},
        {"a row written without a fraction, among rows of its first millisecond, keeps the "
         "place the server sent it in among them",
         {20270101063034ULL}},
        {"rows handed on from other pages, some written to the millisecond, run by the finest "
         "instant the page knew each by, those written so after the row they came after",
         {20270106010775ULL}},
        {"a search near a stuck page, its instants in bursts and answers that open with orders "
         "before the cursor, crosses the gaps between bursts within its budget",
         {20270103143414ULL}},
        {"read again on the way back, a page hands orders that joined before where it begins to "
         "the page before it",
         {20270102169794ULL}},
        {"orders of one instant past a run of lines not read, more than an answer holds with two "
         "of the run's lines, are told missing by their page",
         {20261230023143ULL}},
        {"an order that joins right after the cursor's, before the line not read the page shown "
         "ended with, leaves that line behind it: the line takes no second place",
         {20270101106686ULL}},
        {"where the cursor stood back over an order it placed, the lines not read placed after "
         "that order since, over several answers and pages, follow it when the cursor goes on "
         "from it, and take no second place",
         {20261231168001ULL}},
        {"an order that a strict cursor passed over unseen while the first page loaded, its tied "
         "neighbours having left, is no order of the walk back that begins with that page",
         {20270101066524ULL}},
        {"from the far end of a long list, a page past lines not read that carry the bytes of "
         "others, found by a search that placed them by their bytes, and the pages after it, "
         "are held to what holds of any page: a list with those lines elsewhere answers alike",
         {20261231026133ULL, 20261231089387ULL}},
        {"the last page by a count that dropped as orders left, finished from the list's other "
         "end by that count alone, says it is short and names missing the places up to the count "
         "its label gives, where orders past lines not read lie",
         {20270101071519ULL}},
        {"a look past the page's last order that brings only lines not read, at the count, is "
         "followed by an answer from the list's other end",
         {20270102130943ULL, 20270103061294ULL}},
        {"a page the count leaves no place, its cursor behind lines not read as orders left, "
         "shows the orders the list's other end brings past them",
         {20270102122125ULL}},
        {"past its places the far reader comes to orders no page has, in the answer that looks "
         "for the near reader's lines, or after placing only lines not read: the page reads on "
         "to those lines",
         {20270102179986ULL, 20270103050909ULL, 20270102118512ULL}},
        {"read again on the way back, a page whose reader from the list's other end comes upon "
         "the page after it before the near reader gets there names the places between missing",
         {799679028ULL}},
        {"an answer asked from the list's end without a cursor, full of orders that joined "
         "before the lines not read it stood behind, leaves those lines after its last order: "
         "the next answer brings them again as the reader's, not as new places",
         {20270102161398ULL, 20270102118512ULL}},
        {"read from the far end over orders that joined behind the walk, an order is judged on "
         "the page whose label names its place counted from that end",
         {20270102166217ULL, 20270103172901ULL}},
        {"a reader whose answer from where its cursor stood back brings nothing new goes on from "
         "the farthest order placed, also while it still passes the places before its page: "
         "from the list's other end, and behind the places the page before named missing",
         {20261231124008ULL, 20261229178194ULL}},
        {"read again on the way back, a page finished from the list's other end goes by how far "
         "that end lay past the page after's start, not by a count that orders joining before it "
         "moved; where orders joined on the pages after it instead, the page says what it lacks",
         {20261230121429ULL, 20261231154501ULL}},
        {"a page that reaches its count behind lines not read after a full answer asks once "
         "from the list's other end, also where another of its answers counted more",
         {20270102093847ULL}},
        {"a page that took no place, which each press reads again, shows the orders the pages "
         "before it handed it past its places",
         {20270103172901ULL}},
        {"a walk begun again goes by the room the server's answers showed before: from the far "
         "end, a first answer that fills it is no sign of the list's end",
         {20270103072534ULL}},
        {"a look past the last page that comes back empty, where the count went down on an "
         "earlier page, is followed by an answer from the list's other end",
         {20270103162290ULL}},
        {"an answer cut right after the last place it took, of a walk whose answers came a little "
         "out of order, leaves the cursor standing back over the order it opened with again",
         {20270102182489ULL}},
        {"read again on the way back, a page that reads on past its places to where the page "
         "after it began keeps to the budget of a finish from the list's other end",
         {20270102059288ULL}},
        {"past the far reader's places, a line not read of other bytes than the near reader's "
         "one line is none of the near reader's: until the cursor's order comes, the halves may "
         "not meet and the page says it may lack orders",
         {799774511ULL}},
        {"past the far reader's places, its own last line sent again past the answer's room is "
         "no line of the list's, and is not taken for the near reader's line of the same bytes",
         {799733617ULL}},
        {"from a server that sends every line twice, a line not read that an answer sends again "
         "right after itself is one line, also where its first copy is the line the cursor "
         "stands behind and the count, moving alone, leaves room for another",
         {799769694ULL, 799691700ULL}},
        {"an order that joins right after the cursor's, before the lines not read the page shown "
         "ended with, sent with neighbours swapped otherwise than before, leaves those lines "
         "behind it: they take no second place",
         {799737857ULL}},
        {"read again on the way back, a page whose places all hold orders its answers brought, "
         "though they stopped before the order it ended with when shown, names that order's "
         "place missing",
         {799655339ULL}},
        {"an answer from the list's other end that broke off right after the near reader's first "
         "line leaves the junction unknown, not broken: the page ends where the two meet, and "
         "read again on the way back it ends there still",
         {13290467896162015895ULL}},
        {"an answer that runs the other way by one pair, all of it before its cursor, is checked "
         "by an answer with room for as many orders before the check's cursor, and the walk back "
         "goes on",
         {20270104004519ULL}},
        {"an answer from the list's other end that broke off after the page's last places, "
         "before it came to the near reader's lines, leaves the page to be read again: where "
         "the halves meet is what the rest of it would have told",
         {20270105168649ULL}},
        {"from the far end, an answer that fills the room a short answer showed is full, though "
         "answers that sent an order out of its place held more: it is no sign of the list's "
         "start, and the page keeps its number",
         {20270105081273ULL}},
        {"a page at the count, after orders left before it, whose answer past the order it took "
         "holds only lines not read looks from the list's other end for the orders past them",
         {12841689108194167993ULL}},
        {"a server that ignores the sort, asked for one order at the list's other end as an order "
         "joins right after the near cursor's and the near end's first leaves, is held to what its "
         "answers could show",
         {20270104028426ULL}},
        {"read again on the way back, the list's first page, whose answers took orders that "
         "joined at the list's start and stopped before the order it began with when shown, "
         "names a place between them missing whatever the count does, and its label spans the "
         "orders of its own the page after it handed back",
         {20270106167392ULL}},
        {"read again on the way back, a page whose answers stopped short of where the page after "
         "it began takes as its own only the orders handed back from before that start, not one "
         "tied with it, which the page after it holds",
         {20270106171625ULL}},
        {"from the far end, an order of a tie at a page's edge that the page's answer sends again "
         "to the millisecond keeps the instant it came with to the page before, which handed it "
         "on: the cursor stands on the tie, and the tie's order past the page is the next page's",
         {2261372273304048115ULL}},
        {"an order handed on with the instant of another order of its millisecond has none of "
         "its own: the page that gets it does not give that instant to the order's line sent "
         "again to the millisecond",
         {20261231021963ULL}},
    };
    for (const auto& c : cases) {
        for (const std::uint64_t seed : c.seeds) {
            EXPECT_EQ(test::walk_failures(test::generated_server(seed)), "")
                << c.what << ": seed " << seed;
        }
    }
}

// Servers drawn from seeds, each walked three ways; DOSARIO_WALK_SEED and DOSARIO_WALK_SERVERS
// choose others (the failing seed is printed, to be run alone).
TEST(OrdersWalk, EveryGeneratedServerIsWalkedRight) {
    std::uint64_t first = 1;
    std::uint64_t count = 3000;
    if (const char* s = std::getenv("DOSARIO_WALK_SEED")) first = std::strtoull(s, nullptr, 10);
    if (const char* s = std::getenv("DOSARIO_WALK_SERVERS")) count = std::strtoull(s, nullptr, 10);
    int failed = 0;
    if (count == 1) {
        // One server alone: its list and its walks, page by page.
        test::print_walk(test::generated_server(first), std::cout);
    }
    for (std::uint64_t seed = first; seed < first + count; ++seed) {
        const std::string failures = test::walk_failures(test::generated_server(seed));
        if (failures.empty()) continue;
        if (++failed <= (std::getenv("DOSARIO_WALK_ALL") ? 100000 : 5)) {
            ADD_FAILURE() << "seed " << seed << ": " << failures;
        }
    }
    EXPECT_EQ(failed, 0) << "of " << count << " servers from seed " << first;
}

}  // namespace
}  // namespace dosario::gui
