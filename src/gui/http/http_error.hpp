#pragma once
// HttpError: what went wrong with a request, with the connection and time-out classes.

#include <string>
#include <utility>
#include <variant>

namespace dosario::gui {

/// @brief Failure of an HTTP request; `message` is the whole text, causes included.
struct HttpError {
    enum class Kind {
        Builder,  ///< the request could not be built (address, header value)
        Request,  ///< sending or receiving the head failed
        Body,     ///< reading the body failed after the head arrived
        Decode,   ///< the body did not decode
    };
    Kind kind = Kind::Request;
    std::string message;
    bool connect = false;  ///< no connection to the server could be made
    bool timeout = false;  ///< the request ran out of its time

    [[nodiscard]] bool is_connect() const { return connect; }
    [[nodiscard]] bool is_timeout() const { return timeout; }
};

/// @brief A value of T or an HttpError.
template <class T>
class [[nodiscard]] HttpResult {
  public:
    HttpResult(T value) : v_(std::in_place_index<0>, std::move(value)) {}          // NOLINT
    HttpResult(HttpError error) : v_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

    [[nodiscard]] bool ok() const noexcept { return v_.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }
    [[nodiscard]] T& value() & { return std::get<0>(v_); }
    [[nodiscard]] const T& value() const& { return std::get<0>(v_); }
    [[nodiscard]] T&& value() && { return std::get<0>(std::move(v_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    [[nodiscard]] const HttpError& error() const { return std::get<1>(v_); }

  private:
    std::variant<T, HttpError> v_;
};

}  // namespace dosario::gui
