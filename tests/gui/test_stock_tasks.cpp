// The providers task and the stock registration task against the local backend.

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <mutex>

#include "gui/api/orders_stream.hpp"
#include "gui/api/providers.hpp"
#include "gui/api/stock_client.hpp"
#include "gui/api/stock_registration.hpp"
#include "gui/app_state.hpp"
#include "gui/http/http_client.hpp"
#include "support/backend.hpp"
#include "support/backend_state.hpp"
#include "support/captured_log.hpp"

using namespace std::chrono_literals;
using namespace dosario::gui;
using dosario::test::Backend;
using dosario::test::CapturedLog;
using dosario::test::Fault;
using dosario::test::Route;

namespace {

class StockTasksTest : public dosario::test::StockBackendTest {
  protected:
    void SetUp() override { connect("centro"); }
    void answer(Route route, std::string body, int http_status = 200) {
        backend.set_fault(route, dosario::test::body_fault(std::move(body), http_status));
    }
    std::optional<std::vector<ProviderDto>> providers() {
        std::optional<std::vector<ProviderDto>> shown;
        fetch_providers(state, [&](std::vector<ProviderDto> list) { shown = std::move(list); });
        return shown;
    }
    struct Registered {
        bool build_error = false;
        std::optional<std::size_t> count;
        bool success = false;
        std::size_t rows_sent = 0;
    };
    Registered register_rows(const std::vector<RegistrationRow>& rows) {
        Registered out;
        register_items(rows, state,
                       {[&] { out.build_error = true; },
                        [&](std::size_t count, bool ok, std::size_t rows_sent) {
                            out.count = count;
                            out.success = ok;
                            out.rows_sent = rows_sent;
                        }});
        return out;
    }
};

const RegistrationRow kRowA{"0847000123456", "270531", 2};
const RegistrationRow kRowB{"0847000654321", "", 1};

}  // namespace

TEST_F(StockTasksTest, ProvidersInServerOrder) {
    backend.add_provider(3, "Suministros Boreal");
    backend.add_provider(1, "Distribuciones Alcor");
    auto shown = providers();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(*shown,
              (std::vector<ProviderDto>{{3, "Suministros Boreal"}, {1, "Distribuciones Alcor"}}));
    EXPECT_EQ(backend.requests(Route::Providers).back().path, "/stock/v1/providers");

    for (const char* body :
         {R"({"status":200,"message":"m","data":[]})",
          R"({"status":200,"message":"m","data":null})", R"({"status":200,"message":"m"})"}) {
        answer(Route::Providers, body);
        auto empty = providers();
        ASSERT_TRUE(empty.has_value()) << body;
        EXPECT_TRUE(empty->empty());
    }
    // Only data counts, not the envelope's status.
    answer(Route::Providers, R"({"status":500,"message":"m","data":[{"id":9,"name":"X"}]})");
    EXPECT_EQ(providers(), (std::vector<ProviderDto>{{9, "X"}}));
}

TEST_F(StockTasksTest, ProviderFailuresPostNothing) {
    CapturedLog log;
    const std::string body = R"({"status":200,"message":"m","data":[]} <html>)";
    answer(Route::Providers, body);
    EXPECT_FALSE(providers().has_value());
    auto stock = log.messages("dosario_gui::stock", spdlog::level::err);
    ASSERT_EQ(stock.size(), 1u);
    EXPECT_EQ(stock[0],
              "Failed to decode providers from " + backend.url() +
                  "stock/v1/providers: trailing characters at line 1 column 40. Body: " + body);
    auto orders = log.messages("dosario_gui::handlers::orders", spdlog::level::err);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0],
              "Failed to fetch providers: Error decoding providers: trailing "
              "characters at line 1 column 40");

    log.clear();
    backend.clear_faults();
    state->session_token->set(std::nullopt);
    EXPECT_FALSE(providers().has_value());
    EXPECT_FALSE(backend.requests(Route::Providers).back().header("Authorization").has_value());
    EXPECT_EQ(log.messages("dosario_gui::stock", spdlog::level::err),
              std::vector<std::string>{"GET " + backend.url() +
                                       "stock/v1/providers returned status 401 Unauthorized"});
    EXPECT_EQ(log.messages("dosario_gui::handlers::orders", spdlog::level::err),
              std::vector<std::string>{
                  "Failed to fetch providers: Server returned error: 401 Unauthorized"});
}

TEST_F(StockTasksTest, RegistrationSendsOneItemPerPack) {
    CapturedLog log;
    state->session_region->set("centro");
    const RegistrationRow no_national{"5012345678900", "", 3};
    const auto out = register_rows({kRowA, no_national, kRowB, {"0847000111111", "", 0}});
    EXPECT_FALSE(out.build_error);
    EXPECT_EQ(out.count, 3u);
    EXPECT_TRUE(out.success);
    EXPECT_EQ(out.rows_sent, 4u);
    const auto seen = backend.requests(Route::RegisterItems);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/centro/stock/v1/register_items");
    const std::string a =
        R"({"Other":{"product_code":"08470001234568","national_number":"123456","expire_at":"2027-05-31"}})";
    const std::string b =
        R"({"Other":{"product_code":"08470006543214","national_number":"654321","expire_at":null}})";
    EXPECT_EQ(seen[0].body, "[" + a + "," + a + "," + b + "]");
    EXPECT_EQ(log.messages("dosario_gui::handlers::registration", spdlog::level::err),
              std::vector<std::string>{"Failed to build DTO for 5012345678900: Invalid national "
                                       "code"});

    // Nothing to send: no request at all.
    const auto none = register_rows({{"0847000123456", "", 0}});
    EXPECT_TRUE(none.build_error);
    EXPECT_FALSE(none.count.has_value());
    EXPECT_EQ(backend.requests(Route::RegisterItems).size(), 1u);
}

TEST_F(StockTasksTest, RegistrationOutcomeFollowsTheEnvelope) {
    CapturedLog log;
    answer(Route::RegisterItems, R"({"status":200,"message":"ok","data":null})", 500);
    EXPECT_TRUE(register_rows({kRowB}).success);

    answer(Route::RegisterItems, R"({"status":400,"message":"Lote caducado","data":null})");
    auto refused = register_rows({kRowB});
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.count, 1u);
    EXPECT_EQ(log.messages("dosario_gui::handlers::registration", spdlog::level::err).back(),
              "Batch registration failed: Lote caducado");

    log.clear();
    const std::string body = R"({"status":200,"message":"ok","data":{}})";
    answer(Route::RegisterItems, body);
    EXPECT_FALSE(register_rows({kRowB}).success);
    const std::string why = "invalid type: map, expected unit at line 1 column 37";
    EXPECT_EQ(log.messages("dosario_gui::stock", spdlog::level::err),
              std::vector<std::string>{"Failed to decode response body from " + backend.url() +
                                       "stock/v1/register_items: " + why + ". Body: " + body});
    EXPECT_EQ(log.messages("dosario_gui::handlers::registration", spdlog::level::err),
              std::vector<std::string>{"Batch registration error: Error decoding response body: " +
                                       why + ". Body: " + body});

    Backend closed;
    ASSERT_TRUE(closed.start());
    const std::string dead = closed.url();
    closed.stop();
    state->stock_client = StockClient::create(*HttpClient::build(3000ms), dead,
                                              state->session_region, state->session_token);
    EXPECT_FALSE(register_rows({kRowB}).success);
    EXPECT_EQ(log.messages("dosario_gui::handlers::registration", spdlog::level::err)
                  .back()
                  .rfind("Batch registration error: Network error: error sending request", 0),
              0u);
}

TEST_F(StockTasksTest, RegistrationsDoNotOverlap) {
    auto runtime = *Runtime::build({1, 2});
    state->runtime = runtime;
    Fault slow;
    slow.delay = 300ms;
    backend.set_fault(Route::RegisterItems, slow);
    std::promise<bool> done;
    ASSERT_TRUE(start_register_items(
        {kRowB}, state, {nullptr, [&](std::size_t, bool ok, std::size_t) { done.set_value(ok); }}));
    EXPECT_TRUE(registration_running());
    EXPECT_FALSE(start_register_items({kRowB}, state, {}));
    auto f = done.get_future();
    ASSERT_EQ(f.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(f.get());
    for (int i = 0; i < 200 && registration_running(); ++i) std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(registration_running());
    EXPECT_EQ(backend.requests(Route::RegisterItems).size(), 1u);
}

// Every stock request reports a 401 answer to the token it carried: the server no longer knows
// the session. Other refusals, and a 401 to a request without a token, are no such report.
TEST_F(StockTasksTest, RefusedTokensAreReportedByEveryStockRequest) {
    state->runtime = *Runtime::build({1, 1});  // the orders load runs its network task there
    std::mutex m;
    std::vector<std::string> refused;
    state->stock_client->on_session_refused([&](const std::string& token) {
        std::lock_guard lock(m);
        refused.push_back(token);
    });
    auto reports = [&] {
        std::lock_guard lock(m);
        return std::exchange(refused, {});
    };
    auto load_orders = [&] {
        std::promise<void> done;
        consume_orders(state, OrdersQuery{}, {{}, {}, [&] { done.set_value(); }, {}, {}, {}});
        done.get_future().wait();
    };
    const struct {
        const char* what;
        std::function<void()> request;
    } requests[] = {
        {"orders", load_orders},
        {"providers", [&] { (void)providers(); }},
        {"registration", [&] { (void)register_rows({kRowA}); }},
    };

    const std::string token = *state->session_token->get();
    for (const auto& r : requests) {
        r.request();
        EXPECT_TRUE(reports().empty()) << r.what << ": a known session";
    }
    backend.forget_sessions();
    for (const auto& r : requests) {
        r.request();
        EXPECT_EQ(reports(), std::vector<std::string>{token}) << r.what;
    }
    backend.clear_faults();
    state->session_token->set(std::nullopt);
    for (const auto& r : requests) {
        r.request();
        EXPECT_TRUE(reports().empty()) << r.what << ": no token sent";
    }
    state->session_token->set(token);
    for (const Route route : {Route::Orders, Route::Providers, Route::RegisterItems}) {
        answer(route, R"({"message":"no","status":403})", 403);
    }
    for (const auto& r : requests) {
        r.request();
        EXPECT_TRUE(reports().empty()) << r.what << ": refused, but not for the session";
    }
    state->runtime->shutdown();
}

TEST(ProductItemFromRow, BuildsTheOtherItem) {
    auto item = product_item_from_row({"0847000123456", "270531", 1});
    ASSERT_TRUE(item.ok());
    const auto& p = std::get<dosario::model::ProductItemDto>(item->value);
    EXPECT_EQ(p.product_code.text(), "08470001234568");
    EXPECT_EQ(p.national_number, "123456");
    ASSERT_TRUE(p.expire_at.has_value());
    EXPECT_EQ(static_cast<int>(p.expire_at->year()), 2027);
    auto bad_expiry = product_item_from_row({"0847000123456", "27AB31", 1});
    ASSERT_TRUE(bad_expiry.ok());
    EXPECT_FALSE(std::get<dosario::model::ProductItemDto>(bad_expiry->value).expire_at);
    EXPECT_FALSE(product_item_from_row({"12", "", 1}).ok());
}
