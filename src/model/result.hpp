#pragma once
// Result<T>: a success value or an Error whose message says what failed.

#include <string>
#include <utility>
#include <variant>

namespace dosario {

/// @brief Failure of an operation, carrying a human-readable description.
struct Error {
    std::string message;
};

/// @brief Either a value of T or an error (an Error unless a layer has a richer one); the
/// project's return type for anything that can fail.
template <class T, class E = Error>
class [[nodiscard]] Result {
  public:
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}  // NOLINT(implicit)
    Result(E error) : v_(std::in_place_index<1>, std::move(error)) {}  // NOLINT(implicit)

    [[nodiscard]] bool ok() const noexcept { return v_.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    [[nodiscard]] T& value() & { return std::get<0>(v_); }
    [[nodiscard]] const T& value() const& { return std::get<0>(v_); }
    [[nodiscard]] T&& value() && { return std::get<0>(std::move(v_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    [[nodiscard]] const E& error() const { return std::get<1>(v_); }

  private:
    std::variant<T, E> v_;
};

/// @brief Result of an operation that yields nothing on success.
template <class E>
class [[nodiscard]] Result<void, E> {
  public:
    Result() = default;
    Result(E error) : error_(std::move(error)), ok_(false) {}  // NOLINT(implicit)

    [[nodiscard]] bool ok() const noexcept { return ok_; }
    explicit operator bool() const noexcept { return ok_; }
    [[nodiscard]] const E& error() const { return error_; }

  private:
    E error_;
    bool ok_ = true;
};

inline Result<void> success() {
    return {};
}

}  // namespace dosario
