/*
 * Joins endpoint paths onto a fixed base address and passes requests to the shared HTTP client,
 * extending the error text when a failure to build the address can be traced to that base.
 */
#include "gui/api/api_client.hpp"

#include "gui/http/http_client.hpp"

namespace dosario::gui {

ApiClient::ApiClient(const std::shared_ptr<HttpClient>& http_client, std::string base_url,
                     Uuid pharmacy_id)
    : base_url_(std::move(base_url)), http_client_(http_client), pharmacy_id_(pharmacy_id) {}

std::shared_ptr<ApiClient> ApiClient::create(const std::shared_ptr<HttpClient>& http_client,
                                             std::string base_url, Uuid pharmacy_id) {
    return std::make_shared<ApiClient>(http_client, std::move(base_url), pharmacy_id);
}

std::string ApiClient::url(std::string_view path) const {
    std::string out = base_url_;
    out += path;
    return out;
}

std::string ApiClient::users_url() const {
    // The UUID is only hex digits and hyphens, so it goes into the query without percent-encoding.
    return url("auth/v1/users") + "?pharmacy_id=" + pharmacy_id_.to_string();
}

std::string ApiClient::base_url_problem() const {
    // An empty base address fails this test too and is reported as a problem.
    if (base_url_.ends_with('/')) return {};
    return "the server address in the settings (url: \"" + base_url_ +
           "\") does not end with \"/\", so each request path is glued to its last character";
}

HttpResult<HttpResponse> ApiClient::send(const HttpRequest& request) const {
    auto response = http_client_->send(request);
    // Responses and errors of other kinds pass through untouched, since the base address is
    // checked only after a Builder failure.
    if (!response && response.error().kind == HttpError::Kind::Builder) {
        if (auto problem = base_url_problem(); !problem.empty()) {
            // Works on a copy, so the kind stays Builder for callers that test it and the client's
            // own message comes before the added reason.
            auto error = response.error();
            error.message += "; " + problem;
            return error;
        }
    }
    return response;
}

}  // namespace dosario::gui
