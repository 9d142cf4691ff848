#pragma once
// The asynchronous runtime: worker threads for tasks, a pool for blocking work, and timers.

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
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

    /// Runs `fn` on a worker thread.
    void spawn(std::function<void()> fn);
    /// Runs `fn` on the blocking pool.
    void spawn_blocking(std::function<void()> fn);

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

    /// Stops the pools: pending tasks are dropped, running ones are waited for.
    void shutdown();

    [[nodiscard]] asio::io_context& io() noexcept { return workers_; }

  private:
    Runtime() = default;
    void start(Options options);

    asio::io_context workers_;
    asio::io_context blocking_;
    std::unique_ptr<asio::executor_work_guard<asio::io_context::executor_type>> workers_guard_;
    std::unique_ptr<asio::executor_work_guard<asio::io_context::executor_type>> blocking_guard_;
    std::vector<std::thread> threads_;
    bool stopped_ = false;
};

}  // namespace dosario::gui
