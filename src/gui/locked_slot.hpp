#pragma once
// LockedSlot<T>: an optional value behind its own lock, held only for one copy, store or take.

#include <memory>
#include <mutex>
#include <optional>

namespace dosario::gui {

/// @brief A shared optional value; every operation takes the lock once and releases it.
template <class T>
class LockedSlot final {
  public:
    [[nodiscard]] static std::shared_ptr<LockedSlot> create() {
        return std::make_shared<LockedSlot>();
    }

    void set(T value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    void set(std::optional<T> value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    [[nodiscard]] std::optional<T> get() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    /// Takes the value out, leaving the slot empty.
    [[nodiscard]] std::optional<T> take() {
        std::lock_guard lock(mutex_);
        auto v = std::move(value_);
        value_.reset();
        return v;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        value_.reset();
    }

  private:
    mutable std::mutex mutex_;
    std::optional<T> value_;
};

}  // namespace dosario::gui
