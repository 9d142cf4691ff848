#pragma once
// Unbounded multi-producer, single-consumer channel.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace dosario::gui {

template <class T>
class Receiver;

/// @brief Sending end; cheap to copy. `send` fails once the receiver is gone.
template <class T>
class Sender {
  public:
    /// Queues `value`; false when the receiving end no longer exists.
    bool send(T value) const {
        auto s = state_.lock();
        if (!s) return false;
        {
            std::lock_guard lock(s->mutex);
            s->queue.push_back(std::move(value));
        }
        s->cv.notify_one();
        return true;
    }

  private:
    template <class U>
    friend std::pair<Sender<U>, Receiver<U>> make_channel();
    struct State {
        std::mutex mutex;
        std::condition_variable cv;
        std::deque<T> queue;
    };
    std::weak_ptr<State> state_;
    friend class Receiver<T>;
};

/// @brief Receiving end; owns the queue.
template <class T>
class Receiver {
  public:
    /// Takes one value without waiting.
    [[nodiscard]] std::optional<T> try_recv() {
        std::lock_guard lock(state_->mutex);
        if (state_->queue.empty()) return std::nullopt;
        T v = std::move(state_->queue.front());
        state_->queue.pop_front();
        return v;
    }

    /// Waits up to `timeout` for one value.
    template <class Rep, class Period>
    [[nodiscard]] std::optional<T> recv_for(std::chrono::duration<Rep, Period> timeout) {
        std::unique_lock lock(state_->mutex);
        if (!state_->cv.wait_for(lock, timeout, [&] { return !state_->queue.empty(); }))
            return std::nullopt;
        T v = std::move(state_->queue.front());
        state_->queue.pop_front();
        return v;
    }

  private:
    template <class U>
    friend std::pair<Sender<U>, Receiver<U>> make_channel();
    std::shared_ptr<typename Sender<T>::State> state_;
};

/// @brief Creates a connected sender/receiver pair.
template <class T>
std::pair<Sender<T>, Receiver<T>> make_channel() {
    auto state = std::make_shared<typename Sender<T>::State>();
    Sender<T> tx;
    tx.state_ = state;
    Receiver<T> rx;
    rx.state_ = state;
    return {tx, std::move(rx)};
}

}  // namespace dosario::gui
