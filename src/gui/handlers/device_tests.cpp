#include "gui/handlers/device_tests.hpp"

#include "gui/devices/magnetic_stripe.hpp"
#include "gui/devices/printer.hpp"
#include "gui/devices/ses_card.hpp"
#include "gui/devices/smart_card.hpp"
#include "gui/runtime.hpp"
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

}  // namespace dosario::gui::handlers
