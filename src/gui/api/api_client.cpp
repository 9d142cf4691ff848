#include "gui/api/api_client.hpp"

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
    return url("auth/v1/users") + "?pharmacy_id=" + pharmacy_id_.to_string();
}

}  // namespace dosario::gui
