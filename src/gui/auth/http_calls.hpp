#pragma once
// Sends a request and decodes the whole answer with an envelope decoder.

#include "gui/http/http_client.hpp"
#include "gui/http/json_body.hpp"
#include "gui/wire/api_response.hpp"

namespace dosario::gui {

/// @brief The decoded envelope, or the client's error (a decoding failure included). `client`
/// is the HTTP client or the `ApiClient` whose address the request goes to.
template <class Client, class T>
HttpResult<ApiResponse<T>> send_and_decode(Client& client, const HttpRequest& request,
                                           Result<ApiResponse<T>> (*parse)(std::string_view)) {
    auto response = client.send(request);
    if (!response) return response.error();
    return decode_json_body(*response, parse);
}

/// @brief "kind: message" of an HTTP client error, its debug form in the log.
[[nodiscard]] inline std::string debug_text(const HttpError& e) {
    static constexpr const char* kKinds[] = {"Builder", "Request", "Body", "Decode"};
    return std::string("HttpError { kind: ") + kKinds[static_cast<int>(e.kind)] + ", message: \"" +
           e.message + "\" }";
}

}  // namespace dosario::gui
