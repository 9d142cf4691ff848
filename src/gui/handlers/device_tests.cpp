#include "gui/handlers/device_tests.hpp"

#include "gui/app_state.hpp"
#include "gui/devices/magnetic_stripe.hpp"
#include "gui/devices/printer.hpp"
#include "gui/devices/ses_card.hpp"
#include "gui/devices/smart_card.hpp"
#include "gui/runtime.hpp"
#include "gui/ui/app_window.hpp"
#include "model/log.hpp"

namespace dosario::gui::handlers {
namespace {

std::shared_ptr<spdlog::logger> callbacks_log() {
    return log::get("dosario_gui::handlers::callbacks");
}

std::string holder_block(const devices::SesCardData& card) {
    const std::string surnames =
        card.apellido2.empty() ? card.apellido1 : card.apellido1 + " " + card.apellido2;
    return "Nombre: " + card.nombre + " " + surnames + "\n" + "Primer Apellido: " + card.apellido1 +
           "\n" + "Segundo Apellido: " + card.apellido2 + "\n" + "CIP Autonómico: " + card.cip_aut +
           "\n" + "CIP Nacional (SNS): " + card.cip_sns + "\n" + "CITE: " + card.cite;
}

}  // namespace

StripeDialogTexts stripe_dialog_texts(std::string_view raw) {
    const auto frame = devices::split_stripe_fields(raw);
    if (!frame) {
        return {"Formato de tarjeta no reconocido.",
                "No se encontró el formato Track 1 (debe comenzar con '%' y terminar con '?')"};
    }
    auto card = devices::parse_boe_track(*frame);
    if (!card) return {"Error al decodificar la tarjeta.", "Error: " + card.error().message};
    return {"¡Lectura exitosa!", holder_block(*card)};
}

void printer_test_job() {
    auto log = callbacks_log();
    if (auto printed = devices::printer_test(devices::kPrinterPort); printed) {
        DLOG_INFO(log, "Print test completed successfully");
    } else {
        DLOG_ERROR(log, "Print test failed: {}", printed.error().message);
    }
}

void start_printer_test(Runtime& runtime) {
    runtime.spawn_blocking(printer_test_job);
}

void card_reader_test_job() {
    auto log = callbacks_log();
    if (auto scanned = devices::read_smart_cards(); scanned) {
        DLOG_INFO(log, "Smart Card Reader test completed successfully");
    } else {
        DLOG_ERROR(log, "Smart Card Reader test failed: {}", scanned.error().message);
    }
}

void start_card_reader_test(Runtime& runtime) {
    runtime.spawn_blocking(card_reader_test_job);
}

void open_stripe_test(const WeakWindow<AppWindow>& window) {
    auto w = window.upgrade();
    if (!w) return;
    w->set_stripe_dialog_open(true);
    w->set_stripe_status_text(kStripePrompt);
    w->set_stripe_raw_data("");
    w->set_stripe_decoded_text("");
}

void stripe_read_result(const WeakWindow<AppWindow>& window, const std::string& raw) {
    auto w = window.upgrade();
    if (!w) return;
    w->set_stripe_raw_data(raw);
    const auto texts = stripe_dialog_texts(raw);
    w->set_stripe_status_text(texts.status);
    w->set_stripe_decoded_text(texts.decoded);
}

void register_device_handlers(AppWindow& window, const std::shared_ptr<AppState>& state) {
    // The device jobs only need the runtime's blocking pool; the handlers do not keep the
    // runtime alive.
    const std::weak_ptr<Runtime> runtime = state->runtime;
    const WeakWindow<AppWindow> weak(window.shared_from_this());
    window.on_printer_test_requested([runtime] {
        if (auto rt = runtime.lock()) start_printer_test(*rt);
    });
    window.on_stripe_test_requested([weak] { open_stripe_test(weak); });
    window.on_stripe_data_received(
        [weak](const std::string& raw) { stripe_read_result(weak, raw); });
    window.on_card_reader_test_requested([runtime] {
        if (auto rt = runtime.lock()) start_card_reader_test(*rt);
    });
}

}  // namespace dosario::gui::handlers
