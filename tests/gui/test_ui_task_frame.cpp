// The frame every handler uses: weak window handles, posting results to the UI thread, dropping
// results of superseded requests and of ended sessions, and the UI-thread state cell.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include "gui/request_counter.hpp"
#include "gui/ui/post_to_ui.hpp"
#include "gui/ui/ui_local.hpp"
#include "support/wait.hpp"

namespace {

using namespace dosario::gui;
using namespace std::chrono_literals;
using dosario::test::pump_until;

// Follows a worker's result to the window: a WeakWindow is copied into another thread, a callback
// is posted with it, and the callback runs once the test's thread processes events. Request and
// session tickets decide whether a posted callback may still run. FakeWindow only records what
// callbacks did, so a dropped result shows up as a missing string. The last two tests cover
// UiLocal, which lends out its value for the length of one callback.
struct FakeWindow {
    std::vector<std::string> shown;
};

// For tests that expect nothing to happen: with no condition to wait for, several rounds give an
// unwanted callback its chance to run.
void pump() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST(WeakWindow, UpgradesOnlyOnTheUiThreadAndNeverKeepsTheWindow) {
    auto window = std::make_shared<FakeWindow>();
    WeakWindow<FakeWindow> weak(window);
    EXPECT_EQ(weak.upgrade(), window);

    // Starts out non-null, so the null checked below can only come from the upgrade on the worker.
    std::shared_ptr<FakeWindow> from_worker = window;
    std::thread([&] { from_worker = weak.upgrade(); }).join();
    EXPECT_EQ(from_worker, nullptr) << "a worker thread never gets the window";

    window.reset();
    EXPECT_EQ(weak.upgrade(), nullptr);
    EXPECT_EQ(WeakWindow<FakeWindow>().upgrade(), nullptr);
}

TEST(PostToUi, ResultsFromWorkersRunOnTheUiThread) {
    auto window = std::make_shared<FakeWindow>();
    WeakWindow<FakeWindow> weak(window);
    std::atomic<bool> ran_on_ui{false};
    std::thread([weak, &ran_on_ui] {
        post_to_ui(weak, [&ran_on_ui](FakeWindow& w) {
            ran_on_ui = on_ui_thread();
            w.shown.push_back("rows");
        });
    }).join();
    ASSERT_TRUE(pump_until([&] { return !window->shown.empty(); }, 5s));
    EXPECT_TRUE(ran_on_ui);
}

TEST(PostToUi, ResultsArrivingAfterTheWindowIsGoneAreDropped) {
    auto window = std::make_shared<FakeWindow>();
    WeakWindow<FakeWindow> weak(window);
    bool ran = false;
    std::thread([weak, &ran] { post_to_ui(weak, [&ran](FakeWindow&) { ran = true; }); }).join();
    // The order matters: the callback was posted while the window lived, and the window goes
    // before any event is processed.
    window.reset();
    pump();
    EXPECT_FALSE(ran);
}

TEST(PostToUi, ResultsOfSupersededRequestsAreDropped) {
    auto window = std::make_shared<FakeWindow>();
    WeakWindow<FakeWindow> weak(window);
    auto searches = RequestCounter::create();

    const RequestTicket first = searches->start();
    const RequestTicket second = searches->start();
    EXPECT_FALSE(first.current());
    EXPECT_TRUE(second.current());
    EXPECT_FALSE(RequestTicket().current());

    // The older request answers last; only the newer one's result is shown.
    std::thread([&] {
        post_to_ui_if_current(
            weak, [](FakeWindow& w) { w.shown.push_back("second"); }, second);
        post_to_ui_if_current(
            weak, [](FakeWindow& w) { w.shown.push_back("first"); }, first);
    }).join();
    ASSERT_TRUE(pump_until([&] { return !window->shown.empty(); }, 5s));
    // The wait above ends as soon as one result is shown; these extra rounds let the older one
    // appear if it was not dropped.
    pump();
    EXPECT_EQ(window->shown, std::vector<std::string>{"second"});
}

TEST(PostToUi, ResultsOfAnEndedSessionAreDropped) {
    auto window = std::make_shared<FakeWindow>();
    WeakWindow<FakeWindow> weak(window);
    auto user = SessionCell::create();
    auto epoch = RequestCounter::create();
    auto link = advance_on_session_change(*user, epoch);

    user->set(std::string("ana"));
    const RequestTicket during_session = epoch->ticket();
    // Comes from a counter of its own, which the session link does not advance.
    const RequestTicket orders = RequestCounter::create()->start();

    // Still the same session: shown.
    post_to_ui_if_current(
        weak, [](FakeWindow& w) { w.shown.push_back("a"); }, during_session);
    ASSERT_TRUE(pump_until([&] { return window->shown.size() == 1; }, 5s));

    // Sign-out (and a new sign-in) between the start of the work and its result: dropped.
    user->set(std::nullopt);
    // The same name signs in again, so comparing users would see no change; the ticket is out of
    // date because the epoch moved on in between.
    user->set(std::string("ana"));
    post_to_ui_if_current(
        weak, [](FakeWindow& w) { w.shown.push_back("b"); }, during_session, orders);
    pump();
    EXPECT_EQ(window->shown, std::vector<std::string>{"a"});

    // The link ends with its token: later sign-outs no longer advance the epoch.
    link.reset();
    const auto before = epoch->value();
    user->set(std::nullopt);
    EXPECT_EQ(epoch->value(), before);
}

TEST(UiLocal, CreatedOnFirstUseAndKeptBetweenBorrows) {
    thread_local UiLocal<std::vector<int>> cell;
    cell.with([](std::vector<int>& v) { v.push_back(1); });
    // The first borrow left one element, so this one returns 2; a value created anew for each
    // borrow would give 1.
    const auto size = cell.with([](std::vector<int>& v) {
        v.push_back(2);
        return v.size();
    });
    EXPECT_EQ(size, 2u);
}

TEST(UiLocalDeathTest, ABorrowWhileBorrowedEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The inner borrow starts inside the outer callback, while the cell is still lent out. The
    // death test runs this in a child process, which must exit with code 101 and print the message
    // to stderr.
    EXPECT_EXIT(
        {
            thread_local UiLocal<int> cell;
            cell.with([](int&) { cell.with([](int&) {}); });
        },
        testing::ExitedWithCode(101), "borrowed twice");
}

}  // namespace
