#pragma once
// HttpClient: the program's one HTTP client (libcurl), shared by every task and thread.

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

#include "gui/configuration.hpp"
#include "gui/http/http_error.hpp"
#include "gui/http/http_message.hpp"

namespace dosario::gui {

/// @brief HTTP/1.1 and HTTP/2 (where the server offers it over TLS) client with one shared
/// connection pool; safe to use from several threads at once.
///
/// The one time limit applies as connect time-out, as read time-out (no byte for that long) and
/// as the limit of the whole request. TLS peers are always verified; only http and https
/// addresses are accepted, redirects included.
class HttpClient final {
  public:
    using HeadHandler = std::function<bool(const ResponseHead&)>;
    using ChunkHandler = std::function<bool(std::string_view)>;

    /// Builds a client whose requests are limited to `timeout`.
    [[nodiscard]] static HttpResult<std::shared_ptr<HttpClient>> build(
        std::chrono::milliseconds timeout);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Sends `request` and streams the answer: `on_head` once with the final status and headers,
    /// then `on_chunk` for each piece of the body as it arrives. A handler that returns false
    /// stops the transfer; the result is then false (not an error). Errors before the head are
    /// of kind Builder or Request; errors while reading the body are of kind Body.
    HttpResult<bool> stream(const HttpRequest& request, const HeadHandler& on_head,
                            const ChunkHandler& on_chunk);
    /// Sends `request` and reads the whole body.
    HttpResult<HttpResponse> send(const HttpRequest& request);

    [[nodiscard]] std::chrono::milliseconds timeout() const { return timeout_; }

    /// Largest body that `send` collects.
    static constexpr std::size_t kMaxBodyBytes = 64u << 20;

  private:
    explicit HttpClient(std::chrono::milliseconds timeout);
    struct Share;
    std::unique_ptr<Share> share_;
    std::chrono::milliseconds timeout_;
};

/// @brief The program's HTTP client with `request_timeout_millis` as its time limit; ends the
/// program when it cannot be built.
[[nodiscard]] std::shared_ptr<HttpClient> build_http_client(const ApplicationSettings& settings);

}  // namespace dosario::gui
