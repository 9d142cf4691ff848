#pragma once
// RequestCounter: numbers requests of one kind so that only the latest one's results are shown.

#include <atomic>
#include <cstdint>
#include <memory>

#include "gui/observable.hpp"

namespace dosario::gui {

class RequestCounter;

/// @brief The number a request got when it started; still current until a newer one starts.
class RequestTicket final {
  public:
    RequestTicket() = default;
    RequestTicket(std::shared_ptr<const RequestCounter> counter, std::uint64_t number)
        : counter_(std::move(counter)), number_(number) {}

    /// True while no newer request of the same counter has started (false for an empty ticket).
    [[nodiscard]] bool current() const;
    [[nodiscard]] std::uint64_t number() const noexcept { return number_; }

  private:
    std::shared_ptr<const RequestCounter> counter_;
    std::uint64_t number_ = 0;
};

/// @brief A shared, thread-safe request number; starting a request supersedes the earlier ones.
class RequestCounter final : public std::enable_shared_from_this<RequestCounter> {
  public:
    [[nodiscard]] static std::shared_ptr<RequestCounter> create() {
        return std::shared_ptr<RequestCounter>(new RequestCounter());
    }

    /// Starts a new request: every earlier ticket stops being current.
    [[nodiscard]] RequestTicket start() {
        return {shared_from_this(), number_.fetch_add(1, std::memory_order_acq_rel) + 1};
    }
    /// The ticket of the request running now, without superseding it.
    [[nodiscard]] RequestTicket ticket() const {
        return {shared_from_this(), number_.load(std::memory_order_acquire)};
    }
    /// Supersedes every ticket given so far.
    void advance() { number_.fetch_add(1, std::memory_order_acq_rel); }

    [[nodiscard]] std::uint64_t value() const noexcept {
        return number_.load(std::memory_order_acquire);
    }

  private:
    RequestCounter() = default;
    std::atomic<std::uint64_t> number_{0};
};

inline bool RequestTicket::current() const {
    return counter_ != nullptr && counter_->value() == number_;
}

/// @brief Advances `epoch` whenever the session user is set (sign-in, sign-out), so that the
/// tickets taken during the session that ended stop being current. Lives as long as the token.
[[nodiscard]] inline std::shared_ptr<void> advance_on_session_change(
    SessionCell& user, const std::shared_ptr<RequestCounter>& epoch) {
    std::weak_ptr<RequestCounter> weak = epoch;
    return user.subscribe([weak] {
        if (auto e = weak.lock()) e->advance();
    });
}

}  // namespace dosario::gui
