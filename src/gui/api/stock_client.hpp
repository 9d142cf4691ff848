#pragma once
// StockClient: addresses and authorisation of the stock endpoints, scoped by the session.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/http/http_client.hpp"
#include "gui/http/http_message.hpp"
#include "gui/observable.hpp"
#include "gui/wire/api_response.hpp"
#include "gui/wire/request_bodies.hpp"
#include "model/result.hpp"

namespace dosario::gui {

/// @brief Base address, HTTP client and the session's region and token cells (shared, not
/// copied), so a sign-in, renewal or sign-out takes effect on the next request.
class StockClient final {
  public:
    StockClient(const std::shared_ptr<HttpClient>& http_client, std::string base_url,
                std::shared_ptr<SessionCell> session_region,
                std::shared_ptr<SessionCell> session_token);
    [[nodiscard]] static std::shared_ptr<StockClient> create(
        const std::shared_ptr<HttpClient>& http_client, std::string base_url,
        std::shared_ptr<SessionCell> session_region, std::shared_ptr<SessionCell> session_token);

    /// Base address without trailing "/", then "/" + region + "/" when a region is set, then
    /// `path` (no leading slash). The region, stripped of surrounding slashes, goes in as one
    /// percent-encoded path segment; "." and ".." are refused.
    [[nodiscard]] Result<std::string> endpoint_url(std::string_view path) const;
    /// Adds `Authorization: Bearer <token>` when the token cell holds a value; gives that token.
    std::optional<std::string> authorize(HttpRequest& request) const;

    /// What a token the server no longer accepts is reported to, from the thread of the request.
    using RefusalHandler = std::function<void(const std::string& token)>;
    /// Installs the handler of refused tokens, replacing the previous one (none: not reported).
    void on_session_refused(RefusalHandler handler);

    /// Sends `request` with the session's token (HttpClient::stream). A 401 answer to a request
    /// that carried a token means the server no longer knows the session: the token is reported
    /// to the refusal handler before `on_head` sees the answer.
    HttpResult<bool> stream(HttpRequest request, const HttpClient::HeadHandler& on_head,
                            const HttpClient::ChunkHandler& on_chunk) const;

    /// POST stock/v1/register_items with `items`; the decoded envelope or an error text that
    /// names the failing step.
    [[nodiscard]] Result<ApiResponse<NoPayload>> register_items(
        const std::vector<RegisterItem>& items) const;

    [[nodiscard]] const std::string& base_url() const { return base_url_; }
    [[nodiscard]] const std::shared_ptr<HttpClient>& http_client() const { return http_client_; }
    [[nodiscard]] const std::shared_ptr<SessionCell>& session_region() const {
        return session_region_;
    }
    [[nodiscard]] const std::shared_ptr<SessionCell>& session_token() const {
        return session_token_;
    }

  private:
    std::string base_url_;
    std::shared_ptr<HttpClient> http_client_;
    std::shared_ptr<SessionCell> session_region_;
    std::shared_ptr<SessionCell> session_token_;
    mutable std::mutex refusal_mutex_;
    std::shared_ptr<const RefusalHandler> refusal_handler_;
};

}  // namespace dosario::gui
