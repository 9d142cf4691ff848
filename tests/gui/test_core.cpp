// Runtime, observable cells, channels and UUID text forms.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "gui/channel.hpp"
#include "gui/observable.hpp"
#include "gui/runtime.hpp"
#include "gui/uuid.hpp"
#include "model/log.hpp"

using namespace dosario::gui;
using namespace std::chrono_literals;

TEST(Runtime, RunsTasksBlockingJobsAndTimers) {
    auto rt = Runtime::build({2, 2});
    ASSERT_TRUE(rt.ok());
    EXPECT_EQ(Runtime::current(), rt->get());
    std::atomic<int> n{0};
    auto [tx, rx] = make_channel<int>();
    (*rt)->spawn([&, tx = tx] {
        n += 1;
        tx.send(1);
    });
    (*rt)->spawn_blocking([&, tx = tx] {
        n += 10;
        tx.send(2);
    });
    (*rt)->after(10ms, [&, tx = tx] {
        n += 100;
        tx.send(3);
    });
    auto cancelled = (*rt)->after(10ms, [&] { n += 1000; });
    cancelled.cancel();
    EXPECT_EQ((*rt)->submit_blocking([] { return 42; }).get(), 42);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(rx.recv_for(5s).has_value());
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(n.load(), 111);
    // A task that throws does not stop the workers.
    (*rt)->spawn([] { throw std::runtime_error("boom"); });
    (*rt)->spawn([tx = tx] { tx.send(4); });
    EXPECT_EQ(rx.recv_for(5s), 4);
    (*rt)->shutdown();
    EXPECT_EQ(Runtime::current(), nullptr);
}

TEST(Runtime, OwnThreadsAreNamedStoppedAndJoined) {
    auto rt = Runtime::build({1, 1});
    ASSERT_TRUE(rt.ok());
    std::atomic<bool> loop_returned{false};
    std::string name_seen;
    std::atomic<bool> named{false};
    ASSERT_TRUE((*rt)->spawn_thread("probe-loop", [&](std::stop_token stop) {
        name_seen = dosario::log::thread_name();
        named = true;
        while (!stop.stop_requested()) std::this_thread::sleep_for(1ms);
        loop_returned = true;
    }));
    // A thread that ends by itself (and one that throws) is reaped at the next start.
    ASSERT_TRUE((*rt)->spawn_thread("short", [](std::stop_token) {}));
    ASSERT_TRUE(
        (*rt)->spawn_thread("throws", [](std::stop_token) { throw std::runtime_error("x"); }));
    // How soon they end depends on the machine: start short threads until one start finds
    // every earlier one ended, leaving the loop and the newest.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    std::size_t count = 0;
    do {
        std::this_thread::sleep_for(10ms);
        ASSERT_TRUE((*rt)->spawn_thread("short-2", [](std::stop_token) {}));
        count = (*rt)->thread_count();
    } while (count != 2u && std::chrono::steady_clock::now() < deadline);
    EXPECT_EQ(count, 2u);
    ASSERT_TRUE(named.load());
    EXPECT_EQ(name_seen, "probe-loop");

    (*rt)->shutdown();
    EXPECT_TRUE(loop_returned.load()) << "shutdown returned before the thread ended";
    EXPECT_EQ((*rt)->thread_count(), 0u);
    // Nothing starts once the runtime has shut down; what a dropped task holds is released.
    EXPECT_FALSE((*rt)->spawn_thread("late", [](std::stop_token) {}));
    auto held = std::make_shared<int>(0);
    (*rt)->spawn([held] {});
    (*rt)->spawn_blocking([held] {});
    (*rt)->after(1ms, [held] {});
    EXPECT_EQ(held.use_count(), 1);
}

TEST(Runtime, ShutdownWaitsForRunningWorkAndReleasesQueuedWork) {
    auto rt = Runtime::build({1, 1});
    ASSERT_TRUE(rt.ok());
    std::atomic<bool> go{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> started{false};
    (*rt)->spawn_blocking([&] {
        started = true;
        while (!go) std::this_thread::sleep_for(1ms);
        finished = true;
    });
    auto queued = std::make_shared<int>(0);
    std::atomic<bool> queued_ran{false};
    (*rt)->spawn_blocking([queued, &queued_ran] { queued_ran = true; });
    (*rt)->after(1h, [queued] {});
    while (!started) std::this_thread::sleep_for(1ms);
    std::thread opener([&] {
        std::this_thread::sleep_for(50ms);
        go = true;
    });
    (*rt)->shutdown();
    opener.join();
    EXPECT_TRUE(finished.load());
    EXPECT_FALSE(queued_ran.load());
    EXPECT_EQ(queued.use_count(), 1) << "queued work still held after shutdown";
}

TEST(ObservableCell, SetAlwaysSignalsAndFollowersCoalesce) {
    auto cell = SessionCell::create();
    EXPECT_FALSE(cell->get().has_value());
    const auto v0 = cell->version();
    cell->set(std::string("ana"));
    cell->set(std::string("ana"));  // equal value still counts
    EXPECT_EQ(cell->version(), v0 + 2);

    std::vector<std::function<void()>> queue;
    std::vector<std::optional<std::string>> seen;
    auto token = cell->follow([&](std::function<void()> f) { queue.push_back(std::move(f)); },
                              [&](const std::optional<std::string>& v) { seen.push_back(v); });
    ASSERT_EQ(queue.size(), 1u);  // first value queued at once
    cell->set(std::string("luis"));
    cell->set(std::nullopt);
    EXPECT_EQ(queue.size(), 1u);  // coalesced while one delivery is pending
    queue[0]();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].has_value());  // the value current when it ran
    cell->set(std::string("eva"));
    ASSERT_EQ(queue.size(), 2u);
    queue[1]();
    EXPECT_EQ(seen.back(), std::optional<std::string>("eva"));
    token.reset();
    cell->set(std::string("x"));
    EXPECT_EQ(queue.size(), 2u);  // unsubscribed
}

TEST(ObservableCell, WaitChangedWakesOnSet) {
    auto cell = SessionCell::create();
    const auto v = cell->version();
    std::thread t([&] {
        std::this_thread::sleep_for(10ms);
        cell->set(std::string("tok"));
    });
    EXPECT_NE(cell->wait_changed(v, 5s), v);
    t.join();
}

TEST(Channel, SendFailsOnceTheReceiverIsGone) {
    auto [tx, rx] = make_channel<int>();
    EXPECT_FALSE(rx.try_recv().has_value());
    EXPECT_TRUE(tx.send(7));
    EXPECT_EQ(rx.try_recv(), 7);
    { auto dropped = std::move(rx); }
    EXPECT_FALSE(tx.send(8));
}

TEST(Uuid, TextForms) {
    auto id = Uuid::parse("{6F1C2A4E-8B3D-4C5E-9F70-112233445566}");
    ASSERT_TRUE(id.ok());
    EXPECT_EQ(id->to_string(), "6f1c2a4e-8b3d-4c5e-9f70-112233445566");
    EXPECT_EQ(id->to_simple(), "6f1c2a4e8b3d4c5e9f70112233445566");
    for (const char* bad :
         {"", "6f1c2a4e-8b3d-4c5e-9f70_112233445566", "6f1c2a4e8b3d4c5e9f7011223344556g",
          "urn:uuid:6f1c2a4e8b3d4c5e9f70112233445566xxxx",
          "{6f1c2a4e-8b3d-4c5e-9f70-112233445566"}) {
        EXPECT_FALSE(Uuid::parse(bad).ok()) << bad;
    }
    const auto a = Uuid::new_v4(), b = Uuid::new_v4();
    EXPECT_NE(a, b);
    EXPECT_EQ(a.to_string()[14], '4');
}
