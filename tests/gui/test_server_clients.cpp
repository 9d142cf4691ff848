// ApiClient and StockClient: addresses, the Authorization header and the shared session cells.

#include <gtest/gtest.h>

#include "gui/api/api_client.hpp"
#include "gui/api/stock_client.hpp"
#include "gui/http/http_client.hpp"
#include "support/backend.hpp"

using namespace std::chrono_literals;
using namespace dosario::gui;
using dosario::test::Backend;
using dosario::test::Route;

namespace {
std::shared_ptr<HttpClient> client() {
    return *HttpClient::build(2000ms);
}
}  // namespace

TEST(ServerClients, ApiClientGluesPathToBase) {
    const Uuid id = *Uuid::parse("5F0C6A8E-3B1D-4C2A-9E7F-0A1B2C3D4E5F");
    EXPECT_EQ(ApiClient(client(), "http://h/", id).url("auth/v1/login"), "http://h/auth/v1/login");
    EXPECT_EQ(ApiClient(client(), "http://h", id).url("auth/v1/login"), "http://hauth/v1/login");
    EXPECT_EQ(ApiClient(client(), "http://h/", id).users_url(),
              "http://h/auth/v1/users?pharmacy_id=5f0c6a8e-3b1d-4c2a-9e7f-0a1b2c3d4e5f");
}

// A base address without its final "/" glues the paths to its last character, as set; a request
// that then cannot be built says that the setting is at fault, and with which value.
TEST(ServerClients, ABaseAddressWithoutItsFinalSlashIsNamedWhenARequestFails) {
    Backend backend;
    ASSERT_TRUE(backend.start());
    const Uuid id = backend.pharmacy_id();
    std::string bare = backend.url();
    bare.pop_back();
    EXPECT_TRUE(ApiClient(client(), backend.url(), id).base_url_problem().empty());
    const ApiClient api(client(), bare, id);
    EXPECT_EQ(api.base_url_problem(),
              "the server address in the settings (url: \"" + bare +
                  "\") does not end with \"/\", so each request path is glued to its last "
                  "character");
    auto r = api.send(HttpRequest::get(api.users_url()));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().kind, HttpError::Kind::Builder);
    EXPECT_NE(r.error().message.find("Port number was not a decimal number between 0 and 65535; " +
                                     api.base_url_problem()),
              std::string::npos)
        << r.error().message;
    auto fine = ApiClient(client(), backend.url(), id);
    ASSERT_TRUE(fine.send(HttpRequest::get(fine.users_url())).ok());
}

TEST(ServerClients, StockEndpointUrl) {
    struct Case {
        const char* base;
        std::optional<std::string> region;
        const char* expected;  ///< nullptr: refused
    } cases[] = {
        {"http://h/", std::nullopt, "http://h/stock/v1/orders"},
        {"http://h///", std::nullopt, "http://h/stock/v1/orders"},
        {"http://h", std::nullopt, "http://h/stock/v1/orders"},
        {"///", std::nullopt, "/stock/v1/orders"},
        {"http://h/", "/centro/", "http://h/centro/stock/v1/orders"},
        {"http://h/", "centro", "http://h/centro/stock/v1/orders"},
        {"http://h/", "///", "http://h/stock/v1/orders"},
        {"http://h/", "", "http://h/stock/v1/orders"},
        {"http://h/api/", "a/b", "http://h/api/a%2Fb/stock/v1/orders"},
        {"http://h/", "norte?x=1#y", "http://h/norte%3Fx%3D1%23y/stock/v1/orders"},
        {"http://h/", "..", nullptr},
        {"http://h/", "/./", nullptr},
    };
    for (const auto& c : cases) {
        auto region = SessionCell::create(c.region);
        StockClient stock(client(), c.base, region, SessionCell::create());
        auto url = stock.endpoint_url("stock/v1/orders");
        if (c.expected) {
            ASSERT_TRUE(url.ok()) << c.base << " " << c.region.value_or("<none>");
            EXPECT_EQ(*url, c.expected);
        } else {
            EXPECT_FALSE(url.ok()) << c.region.value_or("<none>");
        }
    }
}

TEST(ServerClients, AuthorizationFollowsTheTokenCell) {
    auto token = SessionCell::create();
    StockClient stock(client(), "http://h/", SessionCell::create(), token);
    auto req = HttpRequest::get("http://h/");
    stock.authorize(req);
    EXPECT_FALSE(req.headers.contains("authorization"));
    token->set(std::string());
    req = HttpRequest::get("http://h/");
    stock.authorize(req);
    EXPECT_EQ(req.headers.get("Authorization"), "Bearer ");
    token->set("tok.en");
    req = HttpRequest::get("http://h/");
    stock.authorize(req);
    EXPECT_EQ(req.headers.get("authorization"), "Bearer tok.en");
}

TEST(ServerClients, SignInBetweenRequestsTakesEffectWithoutRebuilding) {
    Backend backend;
    ASSERT_TRUE(backend.start());
    backend.set_require_auth(false);
    auto http = client();
    auto region = SessionCell::create();
    auto token = SessionCell::create();
    StockClient stock(http, backend.url(), region, token);
    auto send = [&] {
        auto req = HttpRequest::get(*stock.endpoint_url("stock/v1/providers"));
        stock.authorize(req);
        return http->send(req);
    };
    ASSERT_TRUE(send().ok());
    region->set("sur");
    token->set("abc");
    ASSERT_TRUE(send().ok());
    token->set(std::string());
    ASSERT_TRUE(send().ok());
    const auto seen = backend.requests(Route::Providers);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].path, "/stock/v1/providers");
    EXPECT_FALSE(seen[0].header("Authorization").has_value());
    EXPECT_EQ(seen[1].path, "/sur/stock/v1/providers");
    EXPECT_EQ(seen[1].header("Authorization"), "Bearer abc");
    // An empty token still sends the header (the server may trim the trailing space).
    ASSERT_TRUE(seen[2].header("Authorization").has_value());
    EXPECT_EQ(seen[2].header("Authorization")->rfind("Bearer", 0), 0u);
}
