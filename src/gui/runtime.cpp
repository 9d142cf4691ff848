#include "gui/runtime.hpp"

#include <atomic>
#include <string>
#include <utility>

#include "model/log.hpp"

namespace dosario::gui {
namespace {
std::atomic<Runtime*> g_current{nullptr};

void run_loop(asio::io_context& io, const std::string& name) {
    log::set_thread_name(name);
    for (;;) {
        try {
            io.run();
            return;
        } catch (const std::exception& e) {
            // A task that throws must not take its thread with it.
            DLOG_ERROR(log::get("dosario_gui::runtime"), "Task failed: {}", e.what());
        }
    }
}
}  // namespace

void TimerHandle::cancel() {
    if (cancelled_) *cancelled_ = true;
    if (timer_) asio::post(timer_->get_executor(), [t = timer_] { t->cancel(); });
}

Result<std::shared_ptr<Runtime>> Runtime::build(Options options) {
    try {
        std::shared_ptr<Runtime> rt(new Runtime());
        rt->start(options);
        return rt;
    } catch (const std::exception& e) {
        return Error{e.what()};
    }
}

void Runtime::start(Options options) {
    unsigned n = options.workers != 0 ? options.workers : std::thread::hardware_concurrency();
    if (n == 0) n = 2;
    workers_guard_ = std::make_unique<asio::executor_work_guard<asio::io_context::executor_type>>(
        workers_.get_executor());
    blocking_guard_ = std::make_unique<asio::executor_work_guard<asio::io_context::executor_type>>(
        blocking_.get_executor());
    for (unsigned i = 0; i < n; ++i) {
        threads_.emplace_back([this, i] { run_loop(workers_, "worker-" + std::to_string(i)); });
    }
    for (unsigned i = 0; i < std::max(1u, options.blocking); ++i) {
        threads_.emplace_back([this, i] { run_loop(blocking_, "blocking-" + std::to_string(i)); });
    }
    Runtime* expected = nullptr;
    g_current.compare_exchange_strong(expected, this);
}

Runtime::~Runtime() {
    shutdown();
}

Runtime* Runtime::current() noexcept {
    return g_current.load();
}

void Runtime::spawn(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    asio::post(workers_, std::move(fn));
}

void Runtime::spawn_blocking(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    asio::post(blocking_, std::move(fn));
}

std::list<Runtime::OwnedThread> Runtime::take_finished() {
    std::list<OwnedThread> finished;
    for (auto it = owned_.begin(); it != owned_.end();) {
        const auto next = std::next(it);
        if (it->finished->load()) finished.splice(finished.end(), owned_, it);
        it = next;
    }
    return finished;
}

Result<void> Runtime::spawn_thread(std::string name, std::function<void(std::stop_token)> fn) {
    std::list<OwnedThread> finished;  // joined (at once: they have returned) after the lock
    std::lock_guard lock(mutex_);
    if (stopped_) return Error{"the runtime has shut down; thread " + name + " not started"};
    finished = take_finished();
    auto done = std::make_shared<std::atomic<bool>>(false);
    try {
        std::jthread thread([name, done, fn = std::move(fn)](std::stop_token stop) {
            log::set_thread_name(name);
            try {
                fn(std::move(stop));
            } catch (const std::exception& e) {
                DLOG_ERROR(log::get("dosario_gui::runtime"), "Thread {} failed: {}", name,
                           e.what());
            }
            done->store(true);
        });
        owned_.push_back({std::move(name), std::move(done), std::move(thread)});
    } catch (const std::system_error& e) {
        return Error{e.what()};
    }
    return success();
}

std::size_t Runtime::thread_count() const {
    std::lock_guard lock(mutex_);
    return owned_.size();
}

TimerHandle Runtime::after(std::chrono::steady_clock::duration delay, std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    auto timer = std::make_shared<asio::steady_timer>(workers_, delay);
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    if (stopped_) return TimerHandle(timer, cancelled);
    timer->async_wait([timer, cancelled, fn = std::move(fn)](const std::error_code& ec) {
        if (!ec && !*cancelled) fn();
    });
    return TimerHandle(timer, cancelled);
}

void Runtime::shutdown() {
    std::list<OwnedThread> owned;
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        stopped_ = true;
        owned.swap(owned_);
    }
    auto log = log::get("dosario_gui::runtime");
    // The own threads are asked first, so that they wind down while the pools finish.
    for (auto& t : owned) t.thread.request_stop();
    workers_guard_.reset();
    blocking_guard_.reset();
    workers_.stop();
    // Blocking work already running is waited for; queued work is dropped.
    blocking_.stop();
    const auto self_id = std::this_thread::get_id();
    for (auto& t : owned) {
        if (t.thread.get_id() == self_id) {
            // Called from this very thread: it ends when the caller returns.
            t.thread.detach();
            continue;
        }
        if (t.thread.joinable()) t.thread.join();
        DLOG_DEBUG(log, "Joined thread {}", t.name);
    }
    for (auto& t : threads_) {
        if (t.joinable()) t.join();
    }
    // Queued tasks and pending timers are destroyed now, so that whatever they hold is released
    // while the program's other parts (the application object among them) still exist.
    workers_.shutdown();
    blocking_.shutdown();
    DLOG_DEBUG(log, "Runtime stopped");
    Runtime* self = this;
    g_current.compare_exchange_strong(self, nullptr);
}

}  // namespace dosario::gui
