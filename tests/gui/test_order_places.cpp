// Which line of an orders answer takes a place of a page: a table of walks, each a few pages of
// answers as a server sends them, with what each page shows and counts.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "gui/api/order_places.hpp"

namespace dosario::gui {
namespace {

// An instant of the list: minute `n` after 8:00 on 1 May 2026.
UtcDateTime minute(int n) {
    return UtcDateTime::from_civil({2026, 5, 1}, 8 + n / 60, n % 60, 0);
}

/// One page of a walk: its answers, each a line of tokens ("7" an order read created at minute
/// 7, "7@6" one created at minute 6, a letter a line not read whose bytes that letter names),
/// and what the page ends with.
struct Page {
    std::vector<const char*> answers;
    /// The orders shown, in order; "+" marks one held until its answer's end.
    const char* rows;
    std::int64_t unread = 0;
    std::size_t no_order = 0;
    bool overflowed = false;
    bool stuck = false;  ///< its last answer brought nothing but repeats of lines not read
};

struct Walk {
    const char* what;
    std::vector<Page> pages;
    std::int64_t holds = 3;
    std::int64_t limit = 3;
    std::int64_t total = 0;
    WalkPoint start = {};
};

// Runs `page` from `start`; gives what it showed in the notation of Page::rows.
std::string run(OrderPlaces& places, const Page& page, std::int64_t limit) {
    std::string rows;
    auto add = [&](const std::string& row) { rows += (rows.empty() ? "" : " ") + row; };
    for (const char* answer : page.answers) {
        places.begin_answer(limit);
        std::vector<std::string> held;
        std::istringstream tokens(answer);
        for (std::string t; tokens >> t;) {
            if (std::isalpha(static_cast<unsigned char>(t[0]))) {
                places.unread(static_cast<std::uint64_t>(t[0]));
                continue;
            }
            const auto at = t.find('@');
            const std::string number = t.substr(0, at);
            const int instant = std::stoi(at == std::string::npos ? t : t.substr(at + 1));
            switch (places.order(number, minute(instant))) {
                case OrderPlaces::Verdict::Shown:
                    add(number);
                    break;
                case OrderPlaces::Verdict::Held:
                    held.push_back(number);
                    break;
                case OrderPlaces::Verdict::Dropped:
                    break;
            }
        }
        for (const std::size_t i : places.end_answer()) add(held.at(i) + "+");
    }
    return rows;
}

TEST(OrderPlaces, EachLineTakesItsPlaceOnceAndLinesPastTheRoomAreNoOrders) {
    WalkPoint skipping;
    skipping.skip = 2;
    const Walk walks[] = {
        {"an answer of orders read", {{{"1 2 3"}, "1 2 3"}, {{"4 5 6"}, "4 5 6"}, {{"7"}, "7"}}},
        {"identical lines not read: only the one the cursor could not pass comes again",
         {{{"1 2 x"}, "1 2", 1},
          {{"x x 4", "5"}, "4+ 5", 1},
          {{"6 x", "x"}, "6", 1, 0, false, true}}},
        {"a line the cursor passed is no repeat, whatever its bytes",
         {{{"x 1 2"}, "1+ 2+", 1}, {{"x 3 4"}, "3+ 4+", 1}}},
        {"lines not read that end an answer come again as many as they were",
         {{{"1 x x"}, "1", 2}, {{"x x x 2 3"}, "2+ 3+", 1}},
         3,
         5},
        {"a repeat is known at the answer's head only",
         {{{"1 2 x"}, "1 2", 1}, {{"3 x 4"}, "3 4+", 1}}},
        {"lines that open an answer before its repeat",
         {{{"1 2 x"}, "1 2", 1}, {{"a x 3 b 4"}, "3+ 4+", 0, 2}}},
        {"more lines than the limit asked for: the first not read are no orders",
         {{{"a 1 b 2 3"}, "1+ 2+ 3+", 0, 2}}},
        {"more lines than the total leaves",
         {{{"1 2 3"}, "1 2 3"}, {{"a 4 b"}, "4+", 0, 2}},
         3,
         3,
         4},
        {"orders read past the total are shown all the same",
         {{{"1 2 3"}, "1 2 3"}, {{"4 5"}, "4 5"}},
         3,
         3,
         4},
        {"ten lines not read among three orders asked for",
         {{{"1 a a a a a a a a a a 2 3"}, "1 2+ 3+", 0, 10}}},
        {"an inclusive cursor sends the orders of its instant again",
         {{{"1 2 3@2"}, "1 2 3"}, {{"2 3@2 4", "5 6"}, "4 5 6"}}},
        {"an order of the cursor's instant that was not shown is no repeat",
         {{{"1 2"}, "1 2"}, {{"2 3@2 4"}, "3 4"}},
         2},
        {"only repeats of lines not read after the cursor",
         {{{"x y"}, "", 2}, {{"x y"}, "", 0, 0, false, true}},
         2},
        {"an order held behind a line not read keeps the place it has at the end",
         {{{"a 1 2 3"}, "1+", 1, 0, true}},
         2,
         4},
        {"places passed over before the page",
         {{{"1 x 2 3 4"}, "2+ 3+", 0, 0, true}},
         2,
         5,
         0,
         skipping},
    };
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.what);
        WalkPoint start = walk.start;
        for (std::size_t p = 0; p < walk.pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            const Page& page = walk.pages[p];
            OrderPlaces places(start, walk.holds);
            places.set_total(walk.total, walk.holds);
            EXPECT_EQ(run(places, page, walk.limit), page.rows);
            EXPECT_EQ(places.unread_places(), page.unread);
            EXPECT_EQ(places.no_order_lines(), page.no_order);
            EXPECT_EQ(places.overflowed(), page.overflowed);
            EXPECT_EQ(places.answer_stuck(), page.stuck);
            // The page's places are its rows and its lines not read, never past the total.
            std::istringstream shown(page.rows);
            std::int64_t rows = 0;
            for (std::string r; shown >> r;) ++rows;
            EXPECT_EQ(places.places(), rows + page.unread);
            EXPECT_LE(places.places(), walk.holds);
            start = places.next_start();
        }
    }
}

}  // namespace
}  // namespace dosario::gui
