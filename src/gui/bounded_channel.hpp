#pragma once
// Bounded single-producer channel and one-shot channel between two tasks on different threads.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace dosario::gui {

namespace detail {
template <class T>
struct BoundedState {
    std::mutex m;
    std::condition_variable not_full;
    std::condition_variable not_empty;
    std::deque<T> queue;
    std::size_t capacity = 1;
    bool sender_alive = true;
    bool receiver_alive = true;
};
}  // namespace detail

/// @brief Sending end of a bounded channel; move-only. Dropping it closes the channel.
template <class T>
class BoundedSender {
  public:
    explicit BoundedSender(std::shared_ptr<detail::BoundedState<T>> s) : s_(std::move(s)) {}
    BoundedSender(BoundedSender&&) noexcept = default;
    BoundedSender& operator=(BoundedSender&& other) noexcept {
        close();
        s_ = std::move(other.s_);
        return *this;
    }
    BoundedSender(const BoundedSender&) = delete;
    BoundedSender& operator=(const BoundedSender&) = delete;
    ~BoundedSender() { close(); }

    /// Waits while the channel is full; false (value dropped) once the receiver is gone.
    bool send(T value) {
        std::unique_lock lock(s_->m);
        s_->not_full.wait(lock,
                          [&] { return !s_->receiver_alive || s_->queue.size() < s_->capacity; });
        if (!s_->receiver_alive) return false;
        s_->queue.push_back(std::move(value));
        s_->not_empty.notify_one();
        return true;
    }
    /// Whether the receiving end still exists.
    [[nodiscard]] bool is_open() const {
        std::lock_guard lock(s_->m);
        return s_->receiver_alive;
    }
    void close() {
        if (!s_) return;
        std::lock_guard lock(s_->m);
        s_->sender_alive = false;
        s_->not_empty.notify_all();
    }

  private:
    std::shared_ptr<detail::BoundedState<T>> s_;
};

/// @brief Receiving end of a bounded channel; move-only. Dropping it makes `send` fail.
template <class T>
class BoundedReceiver {
  public:
    explicit BoundedReceiver(std::shared_ptr<detail::BoundedState<T>> s) : s_(std::move(s)) {}
    BoundedReceiver(BoundedReceiver&&) noexcept = default;
    BoundedReceiver(const BoundedReceiver&) = delete;
    BoundedReceiver& operator=(const BoundedReceiver&) = delete;
    ~BoundedReceiver() {
        if (!s_) return;
        std::lock_guard lock(s_->m);
        s_->receiver_alive = false;
        s_->queue.clear();
        s_->not_full.notify_all();
    }

    /// Waits for the next value; none once the channel is closed and empty.
    std::optional<T> recv() {
        std::unique_lock lock(s_->m);
        s_->not_empty.wait(lock, [&] { return !s_->queue.empty() || !s_->sender_alive; });
        if (s_->queue.empty()) return std::nullopt;
        T v = std::move(s_->queue.front());
        s_->queue.pop_front();
        s_->not_full.notify_one();
        return v;
    }

  private:
    std::shared_ptr<detail::BoundedState<T>> s_;
};

/// @brief A channel that holds at most `capacity` values between one sender and one receiver.
template <class T>
std::pair<BoundedSender<T>, BoundedReceiver<T>> make_bounded_channel(std::size_t capacity) {
    auto s = std::make_shared<detail::BoundedState<T>>();
    s->capacity = capacity == 0 ? 1 : capacity;
    return {BoundedSender<T>(s), BoundedReceiver<T>(s)};
}

/// @brief One-shot channel: one value, or closed when the sender is dropped without sending.
template <class T>
std::pair<BoundedSender<T>, BoundedReceiver<T>> make_oneshot() {
    return make_bounded_channel<T>(1);
}

}  // namespace dosario::gui
