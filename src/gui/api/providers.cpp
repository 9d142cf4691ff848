/*
 * Asks the server for the provider list and gathers the streamed body in memory, up to a size cap,
 * before decoding it. The start function puts the fetch on a pool thread, the fetch waits for the
 * request there, and a decoded list goes on to the callback. The stream handlers leave what they
 * find in local flags, which are read in a fixed order afterwards to tell which step failed.
 */
#include "gui/api/providers.hpp"

#include <fmt/format.h>

#include "gui/api/stock_client.hpp"
#include "gui/app_state.hpp"
#include "gui/http/http_client.hpp"
#include "gui/wire/api_response.hpp"
#include "model/log.hpp"

namespace dosario::gui {

Result<std::vector<ProviderDto>> request_providers(const StockClient& stock) {
    auto log = log::get("dosario_gui::stock");
    auto url = stock.endpoint_url("stock/v1/providers");
    if (!url) {
        DLOG_ERROR(log, "Failed to send request to {}: {}", "stock/v1/providers",
                   url.error().message);
        return Error{fmt::format("Network error: {}", url.error().message)};
    }
    DLOG_DEBUG(log, "Fetching providers from URL: {}", *url);
    HttpResponse response;
    bool head_seen = false;
    std::optional<std::string> status_error;
    bool too_large = false;
    auto sent = stock.stream(
        HttpRequest::get(*url),
        [&](const ResponseHead& head) {
            head_seen = true;
            response.head = head;
            DLOG_DEBUG(log, "Response status from {}: {}", *url, head.status_text());
            if (!head.is_success()) {
                DLOG_ERROR(log, "GET {} returned status {}", *url, head.status_text());
                // Kept so that the checks after the stream can tell a refused status from a
                // transport failure; returning false then gives up the body.
                status_error = head.status_text();
                return false;
            }
            return true;
        },
        [&](std::string_view chunk) {
            // Tested before the append, so the body never grows past the cap; one of exactly that
            // size still passes.
            if (response.body.size() + chunk.size() > HttpClient::kMaxBodyBytes) {
                too_large = true;
                return false;
            }
            response.body.append(chunk);
            return true;
        });
    if (status_error) return Error{fmt::format("Server returned error: {}", *status_error)};
    // Without a head no answer had begun, hence a network error; a failure after the head counts
    // as one of reading the body.
    if (!sent && !head_seen) {
        DLOG_ERROR(log, "Failed to send request to {}: {}", *url, sent.error().message);
        return Error{fmt::format("Network error: {}", sent.error().message)};
    }
    if (!sent || too_large) {
        // The size flag is looked at first: a stream stopped by the handler may hold a value, and
        // then there is no error to read.
        const std::string why =
            too_large ? fmt::format("the body exceeds {} bytes", HttpClient::kMaxBodyBytes)
                      : sent.error().message;
        DLOG_ERROR(log, "Failed to read response body from {}: {}", *url, why);
        return Error{fmt::format("Error reading response: {}", why)};
    }
    const std::string body = response.text();
    auto decoded = parse_providers_response(body);
    if (!decoded) {
        DLOG_ERROR(log, "Failed to decode providers from {}: {}. Body: {}", *url,
                   decoded.error().message, body);
        return Error{fmt::format("Error decoding providers: {}", decoded.error().message)};
    }
    return std::move(decoded->data).value_or(std::vector<ProviderDto>{});
}

void fetch_providers(const std::shared_ptr<AppState>& app_state,
                     const std::function<void(std::vector<ProviderDto>)>& show) {
    auto providers = request_providers(*app_state->stock_client);
    if (!providers) {
        DLOG_ERROR(log::get("dosario_gui::handlers::orders"), "Failed to fetch providers: {}",
                   providers.error().message);
        return;
    }
    if (show) show(std::move(providers).value());
}

void start_providers_load(const std::shared_ptr<AppState>& app_state,
                          std::function<void(std::vector<ProviderDto>)> show) {
    // The captured pointer keeps the application state alive until the task has run.
    app_state->runtime->spawn_blocking(
        [app_state, show = std::move(show)] { fetch_providers(app_state, show); });
}

}  // namespace dosario::gui
