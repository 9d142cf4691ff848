// Device-test handlers: the stripe dialog's texts and the jobs' log records.

#include <gtest/gtest.h>

#include <filesystem>

#include "gui/handlers/device_tests.hpp"
#include "gui/runtime.hpp"
#include "support/captured_log.hpp"
#include "support/ses_track.hpp"

using namespace dosario::gui;
using dosario::test::CapturedLog;

namespace {

// Checks the device-test handlers without a window. One test feeds raw swipes to
// `stripe_dialog_texts` and compares the status and decoded texts it returns; the other starts
// printer jobs on a real runtime, whose outcome can be seen only in the log.
std::string fixed_frame(const std::string& name) {
    return dosario::test::ses_frame("1234567890123456", "ABCDEFGHIJKLMNOP", "07", name, ';');
}

}  // namespace

TEST(StripeDialog, TextsForEachOutcome) {
    struct Case {
        const char* label;
        std::string raw;
        const char* status;
        std::string decoded;
    };
    // In "bad separator", index 17 of the frame is reported as position 18: counting starts at one
    // and leaves out the five characters of "noise". In "full name", '$' decodes to 'Ñ' and the
    // slashes part first surname, second surname and given name. The alternative form splits at
    // '&': " BB " fills both CIP lines with its spaces kept, and the missing given name leaves a
    // second space before ROJO.
    const Case cases[] = {
        {"no track", "hello world", "Formato de tarjeta no reconocido.",
         "No se encontró el formato Track 1 (debe comenzar con '%' y terminar con '?')"},
        {"empty swipe", "", "Formato de tarjeta no reconocido.",
         "No se encontró el formato Track 1 (debe comenzar con '%' y terminar con '?')"},
        {"rejected track", "%A&B_", "Error al decodificar la tarjeta.",
         "Error: Expected at least 3 fields in alternative track, got 2"},
        {"bad separator", "noise" + fixed_frame("A/B").replace(17, 1, "X") + "\n",
         "Error al decodificar la tarjeta.",
         "Error: Expected separator '^' at position 18, got 'X'"},
        {"full name", "noise" + fixed_frame("GARC$A/LOPEZ/ANA MARIA") + "\n", "¡Lectura exitosa!",
         "Nombre: ANA MARIA GARCÑA LOPEZ\nPrimer Apellido: GARCÑA\nSegundo Apellido: LOPEZ\n"
         "CIP Autonómico: 1234567890123456\nCIP Nacional (SNS): ABCDEFGHIJKLMNOP\nCITE: 07"},
        {"no second surname", fixed_frame("SOL/ANA"), "¡Lectura exitosa!",
         "Nombre: ANA SOL\nPrimer Apellido: SOL\nSegundo Apellido: \n"
         "CIP Autonómico: 1234567890123456\nCIP Nacional (SNS): ABCDEFGHIJKLMNOP\nCITE: 07"},
        {"alternative form, values untrimmed", "%X& BB &ROJO&07_", "¡Lectura exitosa!",
         "Nombre:  ROJO\nPrimer Apellido: ROJO\nSegundo Apellido: \n"
         "CIP Autonómico:  BB \nCIP Nacional (SNS):  BB \nCITE: 07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto texts = handlers::stripe_dialog_texts(c.raw);
        EXPECT_EQ(texts.status, c.status);
        EXPECT_EQ(texts.decoded, c.decoded);
    }
}

TEST(DeviceTestJobs, PrinterJobLogsTheOpenFailure) {
    if (std::filesystem::exists("/dev/rfcomm0")) GTEST_SKIP() << "a printer port exists here";
    auto runtime = Runtime::build({.workers = 1, .blocking = 2});
    ASSERT_TRUE(runtime.ok());
    CapturedLog log;
    // Two requests start two jobs; the handler returns without waiting for either.
    handlers::start_printer_test(**runtime);
    handlers::start_printer_test(**runtime);
    // Waits for both jobs' errors; the two texts are equal, so the order of finishing does not
    // matter.
    const auto errors = log.wait_for("dosario_gui::handlers::callbacks", spdlog::level::err, 2);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Print test failed: Failed to open serial port: /dev/rfcomm0",
                          "Print test failed: Failed to open serial port: /dev/rfcomm0"}));
    // Read without a wait, so each job's info record has to be logged by the time the second error
    // is.
    EXPECT_TRUE(log.messages("dosario_gui::handlers::callbacks", spdlog::level::info).size() == 2);
}
