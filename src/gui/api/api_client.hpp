#pragma once
// ApiClient: what the authentication calls need to reach the server.

#include <memory>
#include <string>
#include <string_view>

#include "gui/http/http_error.hpp"
#include "gui/http/http_message.hpp"
#include "gui/uuid.hpp"

namespace dosario::gui {

class HttpClient;

/// @brief Base address, HTTP client and pharmacy of the authentication endpoints; adds no token.
class ApiClient final {
  public:
    /// Copies the base address and the UUID, shares the HTTP client. Makes no request.
    ApiClient(const std::shared_ptr<HttpClient>& http_client, std::string base_url,
              Uuid pharmacy_id);
    [[nodiscard]] static std::shared_ptr<ApiClient> create(
        const std::shared_ptr<HttpClient>& http_client, std::string base_url, Uuid pharmacy_id);

    [[nodiscard]] const std::string& base_url() const { return base_url_; }
    [[nodiscard]] const std::shared_ptr<HttpClient>& http_client() const { return http_client_; }
    [[nodiscard]] const Uuid& pharmacy_id() const { return pharmacy_id_; }

    /// The address of an authentication endpoint: the base address immediately followed by
    /// `path` (no leading slash), nothing inserted or removed between them.
    [[nodiscard]] std::string url(std::string_view path) const;
    /// `auth/v1/users?pharmacy_id=<lower-case hyphenated UUID>` under the base address.
    [[nodiscard]] std::string users_url() const;

    /// Sends `request` (to one of its addresses) with the shared HTTP client. An address that
    /// cannot be built because the base address lacks its final "/" fails with an error that
    /// says so, naming the setting and its value.
    [[nodiscard]] HttpResult<HttpResponse> send(const HttpRequest& request) const;

    /// Why the base address yields wrong addresses (it lacks its final "/"), naming the setting
    /// and its value; empty when it is well formed.
    [[nodiscard]] std::string base_url_problem() const;

  private:
    std::string base_url_;
    std::shared_ptr<HttpClient> http_client_;
    Uuid pharmacy_id_;
};

}  // namespace dosario::gui
