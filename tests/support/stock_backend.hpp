#pragma once
// StockBackendTest: a fixture whose application state has a stock client signed in to the local
// backend.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "gui/api/stock_client.hpp"
#include "gui/app_state.hpp"
#include "gui/http/http_client.hpp"
#include "support/backend.hpp"

namespace dosario::test {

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
