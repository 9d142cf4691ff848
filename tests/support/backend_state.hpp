#pragma once
// Application state wired to the local backend: the API client's set-up and a fixture whose
// stock client is signed in.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "gui/api/api_client.hpp"
#include "gui/api/stock_client.hpp"
#include "gui/app_state.hpp"
#include "gui/http/http_client.hpp"
#include "gui/runtime.hpp"
#include "support/backend.hpp"

namespace dosario::test {

/// Gives `state` a runtime (two workers, two blocking threads), an HTTP client with `timeout`
/// and an API client of `backend`.
inline void connect_api(gui::AppState& state, const Backend& backend,
                        std::chrono::milliseconds timeout) {
    state.runtime = *gui::Runtime::build(gui::Runtime::Options{2, 2});
    state.http_client = *gui::HttpClient::build(timeout);
    state.api_client =
        gui::ApiClient::create(state.http_client, backend.url(), backend.pharmacy_id());
}

/// @brief The local backend and an AppState whose stock client talks to it.
class StockBackendTest : public ::testing::Test {
  protected:
    /// Starts the backend and signs in as "ana" of `region` (the token the stock client sends).
    void connect(const std::string& region) {
        ASSERT_TRUE(backend.start());
        state->stock_client =
            gui::StockClient::create(*gui::HttpClient::build(std::chrono::milliseconds(3000)),
                                     backend.url(), state->session_region, state->session_token);
        state->session_token->set(backend.issue_token("ana", region));
    }

    Backend backend;
    std::shared_ptr<gui::AppState> state = std::make_shared<gui::AppState>();
};

}  // namespace dosario::test
