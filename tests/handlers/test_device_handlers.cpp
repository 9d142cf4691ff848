// The "Dispositivos" menu and the stripe dialog wired to their handlers on a real main window.

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include <QCoreApplication>
#include <QMetaObject>
#include <QQuickWindow>

#include "gui/app_state.hpp"
#include "gui/handlers/device_tests.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "support/captured_log.hpp"
#include "support/pcscd_instance.hpp"
#include "support/ses_track.hpp"
#include "support/window_with_handlers.hpp"

namespace dosario::gui {
namespace {

using dosario::test::CapturedLog;

// Drives the device menu and the stripe dialog through the window's own QML objects, then reads
// the outcome back from the window's properties or from the log. The fixture registers the
// handlers and signs in; `choose` and `swipe` then emit the signals a user's action would and
// process events before the test checks anything. Stripe results end up in three window texts,
// while the printer and smart-card tests leave only log records.
std::string fixed_frame(const std::string& name) {
    return dosario::test::ses_frame("1234567890123456", "ABCDEFGHIJKLMNOP", "07", name, ';');
}

class DeviceHandlersTest : public dosario::test::WindowWithHandlers {
  protected:
    DeviceHandlersTest() : WindowWithHandlers(2) {}

    void install_handlers() override {
        handlers::register_device_handlers(*window, state);
        window->set_logged_in(true);  // the menus exist only while signed in
        QCoreApplication::processEvents();
    }

    // Searches by object name through all descendants of the window and gives null when there is
    // no match, so callers check before use.
    QObject* find(const char* name) {
        return window->host().window()->findChild<QObject*>(QString::fromLatin1(name));
    }
    void choose(const char* menu_item) {
        auto* item = find(menu_item);
        // A failed ASSERT leaves only this helper; the test body carries on after it.
        ASSERT_NE(item, nullptr) << menu_item;
        QMetaObject::invokeMethod(item, "triggered");
        QCoreApplication::processEvents();
    }
    /// Types `raw` into the dialog's field and presses Enter, as a keyboard-wedge reader does.
    void swipe(const std::string& raw) {
        auto* field = find("stripe-swipe-field");
        ASSERT_NE(field, nullptr);
        // Replaces the whole text, so swipes do not add up, and has to come before `accepted`,
        // which submits what the field holds.
        field->setProperty("text", QString::fromStdString(raw));
        QMetaObject::invokeMethod(field, "accepted");
        QCoreApplication::processEvents();
    }
};

}  // namespace

TEST_F(DeviceHandlersTest, StripeDialogShowsEachSwipe) {
    choose("menu-prueba-banda");
    EXPECT_TRUE(window->get_stripe_dialog_open());
    EXPECT_EQ(window->get_stripe_status_text(), "Por favor, deslice su tarjeta SES en el lector.");
    EXPECT_EQ(window->get_stripe_raw_data(), "");
    EXPECT_EQ(window->get_stripe_decoded_text(), "");

    const std::string good = fixed_frame("SOL/ANA");
    // The name field holds the surname first: SOL/ANA is shown as "ANA SOL", and with no second
    // surname that line stays empty.
    swipe(good);
    EXPECT_EQ(window->get_stripe_raw_data(), good);
    EXPECT_EQ(window->get_stripe_status_text(), "¡Lectura exitosa!");
    EXPECT_EQ(window->get_stripe_decoded_text(),
              "Nombre: ANA SOL\nPrimer Apellido: SOL\nSegundo Apellido: \n"
              "CIP Autonómico: 1234567890123456\nCIP Nacional (SNS): ABCDEFGHIJKLMNOP\nCITE: 07");

    // A garbled swipe replaces all three texts.
    swipe("%B4000;garbled");
    EXPECT_EQ(window->get_stripe_raw_data(), "%B4000;garbled");
    EXPECT_EQ(window->get_stripe_status_text(), "Formato de tarjeta no reconocido.");
    EXPECT_EQ(window->get_stripe_decoded_text(),
              "No se encontró el formato Track 1 (debe comenzar con '%' y terminar con '?')");

    // Unlike the garbled swipe, this is recognised as the alternative form, split at '&'. It
    // yields only A and B, one short of the three fields required, so the status reports a
    // decoding error.
    swipe("%A&B_");
    EXPECT_EQ(window->get_stripe_status_text(), "Error al decodificar la tarjeta.");
    EXPECT_EQ(window->get_stripe_decoded_text(),
              "Error: Expected at least 3 fields in alternative track, got 2");

    // Opening the dialog again starts over.
    swipe(good);
    // The dialog has not been closed since the last swipe; choosing the item again is enough to
    // clear the texts.
    choose("menu-prueba-banda");
    EXPECT_EQ(window->get_stripe_status_text(), "Por favor, deslice su tarjeta SES en el lector.");
    EXPECT_EQ(window->get_stripe_raw_data(), "");
    EXPECT_EQ(window->get_stripe_decoded_text(), "");
}

TEST_F(DeviceHandlersTest, StripeResultOnlyOnTheUiThreadAndWhileTheWindowLives) {
    const WeakWindow<AppWindow> weak(window);
    // The window is alive here, so the thread is the only reason these calls have no effect.
    // Joining each thread makes sure its call is over before the checks.
    std::thread([&] { handlers::stripe_read_result(weak, fixed_frame("A/B")); }).join();
    std::thread([&] { handlers::open_stripe_test(weak); }).join();
    EXPECT_EQ(window->get_stripe_raw_data(), "");
    EXPECT_FALSE(window->get_stripe_dialog_open());

    // The same handler on the UI thread does store the raw text, even though "x" is no valid
    // track.
    handlers::stripe_read_result(weak, "x");
    EXPECT_EQ(window->get_stripe_raw_data(), "x");
    // The weak handle does not keep the window alive, so the two calls below must return without
    // touching it.
    window.reset();
    handlers::open_stripe_test(weak);  // the window is gone: nothing happens
    handlers::stripe_read_result(weak, "y");
}

TEST_F(DeviceHandlersTest, DeviceTestsReportToTheLogOnly) {
    // The expected message needs the open to fail; with a real port the job could reach a printer.
    if (std::filesystem::exists("/dev/rfcomm0")) GTEST_SKIP() << "a printer port exists here";
    dosario::test::PcscdInstance::use_private_socket();  // no smart-card service behind it
    CapturedLog log;
    choose("menu-prueba-impresion");
    choose("menu-prueba-tarjetas");
    auto errors = log.wait_for("dosario_gui::handlers::callbacks", spdlog::level::err, 2);
    // The two jobs may finish in either order, so the records are sorted before comparing.
    std::sort(errors.begin(), errors.end());
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Print test failed: Failed to open serial port: /dev/rfcomm0",
                          "Smart Card Reader test failed: Failed to establish PC/SC context. Is "
                          "pcscd (Linux) or Smart Card service running?"}));
    // Nothing reaches the window.
    EXPECT_FALSE(window->get_stripe_dialog_open());
    // Still empty, not the swipe prompt, because the dialog was never opened.
    EXPECT_EQ(window->get_stripe_status_text(), "");
}

}  // namespace dosario::gui
