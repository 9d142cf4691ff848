/*
 * Builds the stock addresses from the session's region, signs requests with its token and reports
 * a token the server refuses. Both cells are read anew for each request, so nothing about the
 * session is cached here. A registration goes through the same streaming call as other stock
 * requests, which adds the token and watches for a 401 before the caller's head handler runs. The
 * mutex guards the refusal handler alone, and is not held while that handler runs.
 */
#include "gui/api/stock_client.hpp"

#include <fmt/format.h>

#include "gui/http/http_client.hpp"
#include "gui/wire/form_urlencode.hpp"
#include "model/log.hpp"

namespace dosario::gui {

StockClient::StockClient(const std::shared_ptr<HttpClient>& http_client, std::string base_url,
                         std::shared_ptr<SessionCell> session_region,
                         std::shared_ptr<SessionCell> session_token)
    : base_url_(std::move(base_url)),
      http_client_(http_client),
      session_region_(std::move(session_region)),
      session_token_(std::move(session_token)) {}

std::shared_ptr<StockClient> StockClient::create(const std::shared_ptr<HttpClient>& http_client,
                                                 std::string base_url,
                                                 std::shared_ptr<SessionCell> session_region,
                                                 std::shared_ptr<SessionCell> session_token) {
    return std::make_shared<StockClient>(http_client, std::move(base_url),
                                         std::move(session_region), std::move(session_token));
}

Result<std::string> StockClient::endpoint_url(std::string_view path) const {
    std::string_view base = base_url_;
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    std::string region = session_region_->get().value_or(std::string());
    // A view into the local copy above, which must outlive it. A region made up of slashes alone
    // ends up empty and adds no segment.
    std::string_view r = region;
    while (!r.empty() && r.front() == '/') r.remove_prefix(1);
    while (!r.empty() && r.back() == '/') r.remove_suffix(1);
    // For example, base "host/api//", region "/north/" and path "stock/v1/providers" give
    // "host/api/north/stock/v1/providers".
    std::string out(base);
    out.push_back('/');
    if (!r.empty()) {
        // Percent-encoding leaves dots as they are, so these two would still be resolved as steps
        // within the path and change the endpoint addressed.
        if (r == "." || r == "..") {
            return Error{fmt::format("invalid session region \"{}\": not a path segment", r)};
        }
        out += encode_path_segment(r);
        out.push_back('/');
    }
    out += path;
    return out;
}

std::optional<std::string> StockClient::authorize(HttpRequest& request) const {
    // One read serves both the header and the result, so the caller gets the token really sent
    // even if the cell changes meanwhile.
    auto token = session_token_->get();
    if (token) request.header("Authorization", "Bearer " + *token);
    return token;
}

void StockClient::on_session_refused(RefusalHandler handler) {
    // Held by shared pointer so that a request can take its own reference under the lock and call
    // it later; an empty function becomes null, which turns reporting off.
    auto shared = handler ? std::make_shared<const RefusalHandler>(std::move(handler)) : nullptr;
    std::lock_guard lock(refusal_mutex_);
    refusal_handler_ = std::move(shared);
}

HttpResult<bool> StockClient::stream(HttpRequest request, const HttpClient::HeadHandler& on_head,
                                     const HttpClient::ChunkHandler& on_chunk) const {
    const auto token = authorize(request);
    return http_client_->stream(
        request,
        [&](const ResponseHead& head) {
            // A 401 to a request sent without a token says nothing about a session, so it is not
            // reported.
            if (head.status == 401 && token) {
                std::shared_ptr<const RefusalHandler> handler;
                {
                    // The lock covers just the copy of the pointer. The handler may thus install
                    // another one without deadlock, and stays alive if it is replaced during the
                    // call.
                    std::lock_guard lock(refusal_mutex_);
                    handler = refusal_handler_;
                }
                // The token passed is the one this request carried, not the cell's present one, so
                // a late refusal of an old token can be told from one of its successor.
                if (handler) (*handler)(*token);
            }
            return on_head(head);
        },
        on_chunk);
}

Result<ApiResponse<NoPayload>> StockClient::register_items(
    const std::vector<RegisterItem>& items) const {
    auto log = log::get("dosario_gui::stock");
    auto url = endpoint_url("stock/v1/register_items");
    if (!url) {
        DLOG_ERROR(log, "Failed to send request to {}: {}", "stock/v1/register_items",
                   url.error().message);
        return Error{fmt::format("Network error: {}", url.error().message)};
    }
    DLOG_DEBUG(log, "Registering items at URL: {}", *url);
    auto request = HttpRequest::post(*url);
    request.json_body(to_json(items));

    HttpResponse response;
    bool head_logged = false;
    auto sent = stream(
        std::move(request),
        [&](const ResponseHead& head) {
            response.head = head;
            head_logged = true;
            DLOG_DEBUG(log, "Response status from {}: {}", *url, head.status_text());
            // The body is read whatever the HTTP status, since the outcome is taken from the
            // decoded envelope, whose own status the caller has to check.
            return true;
        },
        [&](std::string_view chunk) {
            if (response.body.size() + chunk.size() > HttpClient::kMaxBodyBytes) return false;
            response.body.append(chunk);
            return true;
        });
    if (!sent && !head_logged) {
        DLOG_ERROR(log, "Failed to send request to {}: {}", *url, sent.error().message);
        return Error{fmt::format("Network error: {}", sent.error().message)};
    }
    // The head handler always lets the stream go on, so a false value here can come only from the
    // chunk handler's size limit.
    if (!sent || !*sent) {
        const std::string why =
            sent ? fmt::format("the body exceeds {} bytes", HttpClient::kMaxBodyBytes)
                 : sent.error().message;
        DLOG_ERROR(log, "Failed to read response body from {}: {}", *url, why);
        return Error{fmt::format("Error reading response: {}", why)};
    }
    const std::string body = response.text();
    DLOG_DEBUG(log, "Response body from {}: {}", *url, body);
    auto decoded = parse_register_items_response(body);
    if (!decoded) {
        DLOG_ERROR(log, "Failed to decode response body from {}: {}. Body: {}", *url,
                   decoded.error().message, body);
        return Error{fmt::format("Error decoding response body: {}. Body: {}",
                                 decoded.error().message, body)};
    }
    return decoded;
}

}  // namespace dosario::gui
