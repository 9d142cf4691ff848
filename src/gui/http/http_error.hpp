#pragma once
// HttpError: what went wrong with a request, with the connection and time-out classes.

#include <string>

#include "model/result.hpp"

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
using HttpResult = Result<T, HttpError>;

}  // namespace dosario::gui
