#include "gui/runtime.hpp"

#include <atomic>
#include <string>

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
    asio::post(workers_, std::move(fn));
}

void Runtime::spawn_blocking(std::function<void()> fn) {
    asio::post(blocking_, std::move(fn));
}

TimerHandle Runtime::after(std::chrono::steady_clock::duration delay, std::function<void()> fn) {
    auto timer = std::make_shared<asio::steady_timer>(workers_, delay);
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    timer->async_wait([timer, cancelled, fn = std::move(fn)](const std::error_code& ec) {
        if (!ec && !*cancelled) fn();
    });
    return TimerHandle(timer, cancelled);
}

void Runtime::shutdown() {
    if (stopped_) return;
    stopped_ = true;
    workers_guard_.reset();
    blocking_guard_.reset();
    workers_.stop();
    // Blocking work already running is waited for; queued work is dropped.
    blocking_.stop();
    for (auto& t : threads_) {
        if (t.joinable()) t.join();
    }
    Runtime* self = this;
    g_current.compare_exchange_strong(self, nullptr);
}

}  // namespace dosario::gui
