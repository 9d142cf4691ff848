#include "gui/app_setup.hpp"

#include <QCoreApplication>
#include <future>

#include "gui/api/api_client.hpp"
#include "gui/api/stock_client.hpp"
#include "gui/app_state.hpp"
#include "gui/biometrics/biometric_service.hpp"
#include "gui/fatal.hpp"
#include "gui/handlers/biometrics.hpp"
#include "gui/handlers/drugs.hpp"
#include "gui/handlers/enrollment.hpp"
#include "gui/handlers/login.hpp"
#include "gui/handlers/orders.hpp"
#include "gui/handlers/products.hpp"
#include "gui/handlers/registration.hpp"
#include "gui/http/http_client.hpp"
#include "gui/prescriptions_setup.hpp"
#include "gui/ui/app_window.hpp"
#include "model/log.hpp"

namespace dosario::gui {

PendingBiometrics start_biometric_load(Runtime& runtime) {
    return runtime.submit_blocking(
        [] { return BiometricService::create(BiometricService::Options::from_environment()); });
}

namespace {

/// The service once its load has ended; an error when the runtime stopped before running it.
Result<std::shared_ptr<BiometricService>> wait_for(PendingBiometrics& biometrics) {
    if (!biometrics.valid()) return Error{"the face models were never requested"};
    try {
        return biometrics.get();
    } catch (const std::future_error&) {
        return Error{"the face models' load was dropped before it ran"};
    }
}

}  // namespace

void setup_application(AppWindow& window, std::shared_ptr<Runtime> runtime,
                       std::shared_ptr<SharedSettings> settings,
                       PendingBiometrics biometrics_pending) {
    // The settings are read once; later changes to the file take effect at the next start.
    const ApplicationSettings app = settings->read();

    // Server clients: one HTTP client (a failure ends the program), then the API client, the
    // token and region cells (in this order) and the stock client that shares them.
    auto http_client = build_http_client(app);
    auto api_client = ApiClient::create(http_client, app.url, app.pharmacy_id);
    if (auto problem = api_client->base_url_problem(); !problem.empty()) {
        DLOG_WARN(log::get("dosario_gui"), "Sign-in requests will fail: {}", problem);
    }
    auto session_token = SessionCell::create();
    auto session_region = SessionCell::create();
    auto stock_client = StockClient::create(http_client, app.url, session_region, session_token);

    // The face models (downloaded on a first start) have been loading beside the window; it
    // cannot show before they are in. The medicines database is opened only after them.
    auto biometrics = wait_for(biometrics_pending);
    if (!biometrics) fatal("Failed to initialize BiometricService", biometrics.error().message);

    // The medicines database is opened once; it stays open, read-only, until the program ends.
    auto prescriptions = open_prescriptions_or_exit(app.prescription_db_path);

    auto state = std::make_shared<AppState>();
    state->api_client = std::move(api_client);
    state->stock_client = std::move(stock_client);
    state->http_client = std::move(http_client);
    state->session_token = std::move(session_token);
    state->session_region = std::move(session_region);
    state->runtime = std::move(runtime);
    state->settings_cell = settings;
    state->prescription_pool = std::move(prescriptions);
    state->biometric_service = std::move(biometrics).value();
    // Results of work started before a sign-out are dropped: follow the final session cell.
    state->session_epoch_link =
        advance_on_session_change(*state->session_user, state->session_epoch);

    handlers::register_login_callback(window, state);
    handlers::register_order_handlers(window, state);
    handlers::register_registration_handlers(window, state);
    handlers::spawn_user_list_load(window, state);
    handlers::start_camera_loop(window, state);
    handlers::register_enrollment_handlers(window, state);
    handlers::register_session_handlers(window, state);
    handlers::spawn_token_renewal(window, state);
    handlers::register_product_handlers(window);
    handlers::register_drug_handlers(window, state);
}

void close_application(std::shared_ptr<AppWindow> window, Runtime& runtime) {
    runtime.shutdown();
    // The handlers registered on the window hold the application state; it goes with them.
    window.reset();
    // Results posted while the threads wound down find no window to show them in; they are
    // dropped here so that what they hold is released now, not inside the application's
    // destructor.
    if (auto* app = QCoreApplication::instance()) {
        QCoreApplication::removePostedEvents(app, QEvent::MetaCall);
    }
}

}  // namespace dosario::gui
