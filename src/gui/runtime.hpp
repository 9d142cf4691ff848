#pragma once
// The asynchronous runtime: worker threads for tasks, a pool for blocking work, timers, and the
// long-running threads of the program (device loops, prompts, streams), all joined at shut-down.
//
// Where work goes:
// - `spawn`: short work that never waits on anything outside the process (posting to the UI,
//   following a session cell, flipping a switch). The workers are few; one that waits stalls
//   every task queued behind it.
// - `spawn_blocking`: anything that waits on the outside world — HTTP requests (sign-in, the user
//   list, token renewal, passkey ceremonies, orders, registration), SQLite queries, files, devices.
// - `spawn_thread`: work that runs for as long as the program or waits without bound (the camera
//   loop, the operating system's prompt, the orders stream), so that it never holds a pool thread.
//   It gets a name for the log and a stop token; shut-down asks it to stop and waits for it.
// No thread of the program is detached: shutdown() stops and joins every thread it started, and
// the program calls it before the application object is destroyed.

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

#include "model/result.hpp"

namespace dosario::gui {

/// @brief A cancellable timer started by Runtime::after / Runtime::every.
class TimerHandle {
  public:
    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<asio::steady_timer> timer,
                         std::shared_ptr<std::atomic<bool>> cancelled)
        : timer_(std::move(timer)), cancelled_(std::move(cancelled)) {}
    /// Stops the timer; a callback that has not started yet never runs.
    void cancel();

  private:
    std::shared_ptr<asio::steady_timer> timer_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
};

/// @brief Thread pools of the program: tasks run on workers, blocking jobs on their own pool.
class Runtime final {
  public:
    struct Options {
        unsigned workers = 0;   ///< 0: one per processor core
        unsigned blocking = 8;  ///< threads for blocking work (devices, files, databases)
    };

    /// Builds the runtime and starts its threads.
    [[nodiscard]] static Result<std::shared_ptr<Runtime>> build(Options options);
    [[nodiscard]] static Result<std::shared_ptr<Runtime>> build() { return build(Options{}); }

    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The runtime that is running, if any (set while a Runtime exists).
    [[nodiscard]] static Runtime* current() noexcept;

    /// Runs `fn` on a worker thread (dropped once the runtime has shut down).
    void spawn(std::function<void()> fn);
    /// Runs `fn` on the blocking pool (dropped once the runtime has shut down).
    void spawn_blocking(std::function<void()> fn);
    /// Runs `fn` on a thread of its own named `name` (in the log and for the system). shutdown()
    /// requests a stop through the token and joins the thread; `fn` is expected to return soon
    /// after. An error when the thread cannot be started or the runtime has shut down.
    [[nodiscard]] Result<void> spawn_thread(std::string name,
                                            std::function<void(std::stop_token)> fn);
    /// Threads started by spawn_thread that have not been joined yet (finished ones included
    /// until the next spawn_thread or shutdown()).
    [[nodiscard]] std::size_t thread_count() const;

    /// Runs `fn` on the blocking pool and gives its result as a future.
    template <class F>
    auto submit_blocking(F fn) -> std::future<std::invoke_result_t<F>> {
        using R = std::invoke_result_t<F>;
        auto task = std::make_shared<std::packaged_task<R()>>(std::move(fn));
        auto fut = task->get_future();
        spawn_blocking([task] { (*task)(); });
        return fut;
    }

    /// Runs `fn` once on a worker after `delay`.
    TimerHandle after(std::chrono::steady_clock::duration delay, std::function<void()> fn);

    /// Stops everything the runtime started: requests a stop of the own threads, lets running
    /// tasks finish and joins every thread; pending tasks and timers are dropped (and what they
    /// hold released) before it returns. Later spawns are dropped. Idempotent.
    void shutdown();

    [[nodiscard]] asio::io_context& io() noexcept { return workers_; }

  private:
    /// An io_context whose services can be shut down (dropping queued handlers) before it is
    /// destroyed.
    class Context : public asio::io_context {
      public:
        using asio::execution_context::shutdown;
    };
    /// A thread started by spawn_thread.
    struct OwnedThread {
        std::string name;
        std::shared_ptr<std::atomic<bool>> finished;
        std::jthread thread;
    };

    Runtime() = default;
    void start(Options options);
    /// Takes the finished threads out of `owned_` (called with `mutex_` held).
    std::list<OwnedThread> take_finished();

    Context workers_;
    Context blocking_;
    std::unique_ptr<asio::executor_work_guard<asio::io_context::executor_type>> workers_guard_;
    std::unique_ptr<asio::executor_work_guard<asio::io_context::executor_type>> blocking_guard_;
    std::vector<std::thread> threads_;
    mutable std::mutex mutex_;  ///< guards stopped_ and owned_
    std::list<OwnedThread> owned_;
    bool stopped_ = false;
};

}  // namespace dosario::gui
