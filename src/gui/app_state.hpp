#pragma once
// AppState: the one shared record that every handler registration and background task holds.

#include <memory>

#include "gui/configuration.hpp"
#include "gui/observable.hpp"
#include "gui/request_counter.hpp"
#include "gui/runtime.hpp"

namespace dosario::common {
class PrescriptionDb;
}

namespace dosario::gui {

class HttpClient;
class ApiClient;
class StockClient;
class BiometricService;

/// @brief Long-lived services of the running program; built once at set-up, never modified.
struct AppState {
    std::shared_ptr<Runtime> runtime;
    std::shared_ptr<ApiClient> api_client;
    std::shared_ptr<StockClient> stock_client;
    std::shared_ptr<BiometricService> biometric_service;
    std::shared_ptr<HttpClient> http_client;
    std::shared_ptr<SessionCell> session_token = SessionCell::create();
    std::shared_ptr<SessionCell> session_user = SessionCell::create();
    std::shared_ptr<SessionCell> session_region = SessionCell::create();
    /// Advances whenever the session user changes: results of work started in an earlier session
    /// carry an outdated ticket of it and are not shown (see post_to_ui_if_current).
    std::shared_ptr<RequestCounter> session_epoch = RequestCounter::create();
    std::shared_ptr<void> session_epoch_link =
        advance_on_session_change(*session_user, session_epoch);
    std::shared_ptr<common::PrescriptionDb> prescription_pool;
    std::shared_ptr<SharedSettings> settings_cell;
};

}  // namespace dosario::gui
