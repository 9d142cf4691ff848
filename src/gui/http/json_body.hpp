#pragma once
// The HTTP client's step that reads a whole body as JSON with one of the envelope decoders.

#include <string_view>

#include <fmt/format.h>

#include "gui/http/http_error.hpp"
#include "gui/http/http_message.hpp"
#include "model/result.hpp"

namespace dosario::gui {

/// @brief Decodes the body's bytes with `parse`; a failure is the client's body-decoding error
/// ("error decoding response body: " and the JSON reader's message).
template <class T>
HttpResult<T> decode_json_body(const HttpResponse& response, Result<T> (*parse)(std::string_view)) {
    auto decoded = parse(response.body);
    if (!decoded) {
        return HttpError{HttpError::Kind::Decode,
                         fmt::format("error decoding response body: {}", decoded.error().message)};
    }
    return std::move(decoded).value();
}

}  // namespace dosario::gui
