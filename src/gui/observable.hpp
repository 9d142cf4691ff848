#pragma once
// ObservableCell<T>: a shared value that tasks read, write and follow.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

namespace dosario::gui {

/// @brief A thread-safe value cell whose changes can be waited for or followed.
///
/// `set` never compares with the old value, so setting an equal value still counts as a change.
/// Followers see the value current when they run, not every intermediate one.
template <class T>
class ObservableCell final : public std::enable_shared_from_this<ObservableCell<T>> {
  public:
    using Listener = std::function<void()>;

    [[nodiscard]] static std::shared_ptr<ObservableCell> create(T initial = T{}) {
        return std::shared_ptr<ObservableCell>(new ObservableCell(std::move(initial)));
    }

    [[nodiscard]] T get() const {
        std::shared_lock lock(mutex_);
        return value_;
    }

    void set(T value) {
        std::vector<std::shared_ptr<Listener>> listeners;
        {
            std::unique_lock lock(mutex_);
            value_ = std::move(value);
            ++version_;
            listeners = listeners_;
        }
        { std::lock_guard sync(wait_mutex_); }  // a waiter between its check and its wait
        changed_.notify_all();
        for (auto& l : listeners) (*l)();
    }

    /// Number of `set` calls so far.
    [[nodiscard]] std::uint64_t version() const {
        std::shared_lock lock(mutex_);
        return version_;
    }

    /// Blocks until the version differs from `seen` or `timeout` passes; returns the new version.
    template <class Rep, class Period>
    std::uint64_t wait_changed(std::uint64_t seen, std::chrono::duration<Rep, Period> timeout) {
        std::unique_lock lock(wait_mutex_);
        changed_.wait_for(lock, timeout, [&] { return version() != seen; });
        return version();
    }

    /// Calls `listener` after every `set`, on the setting thread, until the returned token dies.
    [[nodiscard]] std::shared_ptr<void> subscribe(Listener listener) {
        auto l = std::make_shared<Listener>(std::move(listener));
        {
            std::unique_lock lock(mutex_);
            listeners_.push_back(l);
        }
        std::weak_ptr<ObservableCell> weak = this->shared_from_this();
        return std::shared_ptr<void>(nullptr, [weak, l](void*) {
            if (auto self = weak.lock()) {
                std::unique_lock lock(self->mutex_);
                std::erase(self->listeners_, l);
            }
        });
    }

    /// Follows the cell: `deliver` receives the current value once at once and then after
    /// changes, through `post` (for example onto a runtime or the UI thread). Deliveries are
    /// coalesced: while one is queued, further sets only update what it will read.
    [[nodiscard]] std::shared_ptr<void> follow(std::function<void(std::function<void()>)> post,
                                               std::function<void(const T&)> deliver) {
        struct State {
            std::mutex m;
            bool queued = false;
        };
        auto state = std::make_shared<State>();
        std::weak_ptr<ObservableCell> weak = this->shared_from_this();
        auto schedule = [weak, state, post, deliver] {
            {
                std::lock_guard lock(state->m);
                if (state->queued) return;
                state->queued = true;
            }
            post([weak, state, deliver] {
                {
                    std::lock_guard lock(state->m);
                    state->queued = false;
                }
                if (auto self = weak.lock()) deliver(self->get());
            });
        };
        auto token = subscribe(schedule);
        schedule();
        return token;
    }

  private:
    explicit ObservableCell(T initial) : value_(std::move(initial)) {}

    mutable std::shared_mutex mutex_;
    std::mutex wait_mutex_;
    std::condition_variable_any changed_;
    T value_;
    std::uint64_t version_ = 0;
    std::vector<std::shared_ptr<Listener>> listeners_;
};

/// @brief Session values: absent until sign-in, emptied at sign-out.
using SessionCell = ObservableCell<std::optional<std::string>>;

}  // namespace dosario::gui
