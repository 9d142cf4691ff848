// The main window: its facade's defaults, the sign-in functions and the globals they reset, its
// translations and its camera frames (the window drawn without shaders: test_app_window_software).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QLocale>
#include <QMap>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTranslator>

#include "gui/ui/app_window.hpp"
#include "gui/ui/image_store.hpp"
#include "gui/ui/qml_window_host.hpp"

namespace dosario::gui {
namespace {

// Gives each test a window of its own. GoogleTest builds a new fixture object per test, so state
// set in one test does not reach the next, and a fatal failure in SetUp keeps the test body from
// running with a null window.
class AppWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto created = AppWindow::create();
        ASSERT_TRUE(created.ok()) << created.error().message;
        window = created.value();
    }

    // Searches all descendants of the QML window by objectName, so the names used here must match
    // those in the QML. Returns null when no item has the name.
    QQuickItem* find(const char* name) {
        return window->host().window()->findChild<QQuickItem*>(QString::fromLatin1(name));
    }
    // Reads the "item" property of a Loader, which is null while nothing is loaded. A loader that
    // is not found gives null too, so a check for null proves something only for a name that is
    // seen loaded in another check.
    QObject* loaded(const char* loader) {
        auto* l = find(loader);
        return l == nullptr ? nullptr : l->property("item").value<QObject*>();
    }

    std::shared_ptr<AppWindow> window;
};

// Pins the texts and numbers a new window starts with, before any caller has set them. Signed out,
// the login area is loaded while the workspace and the menu bar do not exist yet.
TEST_F(AppWindowTest, StartsSignedOutWithEveryDefault) {
    EXPECT_FALSE(window->get_logged_in());
    EXPECT_FALSE(window->get_login_in_progress());
    EXPECT_EQ(window->get_login_error(), "");
    EXPECT_EQ(window->get_current_user(), "");
    EXPECT_EQ(window->get_password(), "");
    EXPECT_TRUE(window->get_users().empty());
    EXPECT_FALSE(window->get_stripe_dialog_open());
    EXPECT_NE(loaded("login-area"), nullptr);
    EXPECT_EQ(loaded("workspace"), nullptr);
    EXPECT_EQ(loaded("menu-bar"), nullptr);
    EXPECT_EQ(window->host().window()->title().toStdString(), "..:: Dosario APP ::..");

    auto ordering = window->ordering_state();
    EXPECT_EQ(ordering.get_current_page(), 1);
    EXPECT_EQ(ordering.get_rows_per_page(), 25);
    EXPECT_EQ(ordering.get_proposal_page_size(), 10);
    EXPECT_EQ(ordering.get_date_filter(), "todos");
    EXPECT_EQ(ordering.get_orders_sort_column(), "");
    EXPECT_FALSE(ordering.get_orders_sort_ascending());
    EXPECT_EQ(ordering.get_proposal_sort_column(), "");
    EXPECT_FALSE(ordering.get_proposal_sort_ascending());
    EXPECT_EQ(ordering.get_selected_cn(), "712345");
    EXPECT_EQ(ordering.get_provider_options(), std::vector<std::string>{"Todos"});
    EXPECT_EQ(window->pane_state().get_left_page(), "Dashboard");
    EXPECT_EQ(window->menu_state().get_selected_entry(), "Dashboard");
    EXPECT_TRUE(window->biometric_state().get_enabled());
    EXPECT_EQ(window->biometric_state().get_status_text(), "Iniciando cámara...");
    EXPECT_EQ(window->enrollment_state().get_status_text(), "Alinee su rostro con la cámara");
    EXPECT_EQ(window->registration_state().get_status_text(), "Listo para procesar artículos...");
    EXPECT_EQ(window->drugs_state().get_view_mode(), "list");
    EXPECT_EQ(window->drugs_state().get_result_limit(), 100);
    EXPECT_EQ(window->products_state().get_rows_per_page(), 5);
    EXPECT_EQ(window->products_state().get_total_value(), "0,00 €");
    EXPECT_EQ(window->products_period_state().get_period_label(), "Últimos 7 días");
}

TEST_F(AppWindowTest, CompleteLoginShowsWorkspaceAndTellsTheBiometrics) {
    std::vector<std::pair<bool, std::string>> biometric_calls;
    // The handler records its calls, so the size check below covers both cases: completing the
    // login must call it once, and the plain set_active(true) further down must not call it.
    window->biometric_state().on_active_state_changed(
        [&](bool active, const std::string& user) { biometric_calls.emplace_back(active, user); });
    // These members are first moved off their defaults; otherwise the checks after the login would
    // pass even if it cleared nothing.
    window->set_login_in_progress(true);
    window->set_login_error("x");
    window->set_password("secret");
    window->biometric_state().set_active(true);

    window->invoke_complete_login();

    EXPECT_TRUE(window->get_logged_in());
    EXPECT_FALSE(window->get_login_in_progress());
    EXPECT_EQ(window->get_login_error(), "");
    EXPECT_EQ(window->get_password(), "");  // not kept for the session
    EXPECT_FALSE(window->biometric_state().get_active());
    ASSERT_EQ(biometric_calls.size(), 1U);
    EXPECT_EQ(biometric_calls[0], std::make_pair(false, std::string()));
    EXPECT_EQ(loaded("login-area"), nullptr);
    EXPECT_NE(loaded("workspace"), nullptr);
    EXPECT_NE(loaded("menu-bar"), nullptr);
}

// A failed attempt keeps the typed password, where a completed login empties it.
TEST_F(AppWindowTest, FailLoginEndsTheAttemptWithItsMessage) {
    window->set_login_in_progress(true);
    window->set_password("typed");
    window->invoke_fail_login("Credenciales no válidas.");
    EXPECT_FALSE(window->get_login_in_progress());
    EXPECT_EQ(window->get_login_error(), "Credenciales no válidas.");
    EXPECT_EQ(window->get_password(), "typed");
    EXPECT_FALSE(window->get_logged_in());
}

TEST_F(AppWindowTest, ResetSessionResetsTheSessionStateThenAsksForLogout) {
    int logouts = 0;
    // Starts as true so that the false expected below can come only from the handler, and only if
    // the window was already signed out when the handler ran.
    bool logged_in_at_logout = true;
    window->on_logout_requested([&] {
        ++logouts;
        logged_in_at_logout = window->get_logged_in();
    });
    window->invoke_complete_login();
    window->set_current_user("ana");
    window->set_selected_user("ana");
    // This handle is taken before the reset and read after it; it must show the window's current
    // values, not those at the time it was taken.
    auto ordering = window->ordering_state();
    OrderRow first;
    first.order_number = "1";
    OrderRow second;
    second.order_number = "2";
    second.received = true;
    ordering.set_orders({first, second});
    ordering.set_received_orders({second});
    ordering.set_date_filter("today");
    ordering.set_state_filter("ongoing");
    ordering.set_current_page(3);
    // The numbers fit the default of 25 rows per page: 70 orders fill pages of 25, 25 and 20, so 3
    // pages, with the last one selected.
    ordering.set_total_orders(70);
    ordering.set_total_pages(3);
    ordering.set_proposal_search("ibuprofeno");
    auto registration = window->registration_state();
    RegistrationItem item;
    item.national_code = "123";
    registration.set_items({item});
    registration.set_item_count(1);
    registration.set_status_text("otra");
    registration.set_processing(true);
    window->biometric_state().set_verified(true);
    window->enrollment_state().set_enrolling(true);
    window->pane_state().set_left_page("Orders");
    window->set_stripe_dialog_open(true);

    // Everything the reset should touch, and several things it should leave, now differ from their
    // defaults, so the checks below can tell the two groups apart.
    window->invoke_reset_session();

    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(logged_in_at_logout);
    EXPECT_FALSE(window->get_logged_in());
    EXPECT_EQ(window->get_current_user(), "");
    // The selected user survives the sign-out although the current user is cleared. The received
    // orders, the proposal search, the left page and the open stripe dialog are kept in the same
    // way.
    EXPECT_EQ(window->get_selected_user(), "ana");
    EXPECT_TRUE(ordering.get_orders().empty());
    EXPECT_EQ(ordering.get_received_orders().size(), 1U);
    EXPECT_EQ(ordering.get_date_filter(), "todos");
    EXPECT_EQ(ordering.get_state_filter(), "");
    EXPECT_EQ(ordering.get_current_page(), 1);
    EXPECT_EQ(ordering.get_total_orders(), 0);
    // An empty list still counts as one page, so the current page 1 stays within range while the
    // order total is 0.
    EXPECT_EQ(ordering.get_total_pages(), 1);
    EXPECT_EQ(ordering.get_proposal_search(), "ibuprofeno");
    EXPECT_TRUE(registration.get_items().empty());
    EXPECT_EQ(registration.get_item_count(), 0);
    EXPECT_EQ(registration.get_status_text(), "Listo para procesar artículos...");
    EXPECT_FALSE(registration.get_processing());
    EXPECT_FALSE(window->biometric_state().get_verified());
    EXPECT_FALSE(window->enrollment_state().get_enrolling());
    EXPECT_EQ(window->pane_state().get_left_page(), "Orders");
    EXPECT_TRUE(window->get_stripe_dialog_open());
    EXPECT_NE(loaded("login-area"), nullptr);
    EXPECT_EQ(loaded("workspace"), nullptr);

    // Without a handler it still completes.
    window->on_logout_requested(nullptr);
    // Signs in again first, since the earlier reset already left the window signed out and the
    // last check would otherwise prove nothing.
    window->invoke_complete_login();
    window->invoke_reset_session();
    EXPECT_FALSE(window->get_logged_in());
}

// Both windows are alive at once. Were the globals shared, the second one would show "1" and one
// registration item in place of its defaults.
TEST_F(AppWindowTest, GlobalsArePerWindow) {
    auto other = AppWindow::create();
    ASSERT_TRUE(other.ok());
    window->ordering_state().set_selected_cn("1");
    window->registration_state().set_items({RegistrationItem{}});
    EXPECT_EQ(other.value()->ordering_state().get_selected_cn(), "712345");
    EXPECT_TRUE(other.value()->registration_state().get_items().empty());
}

TEST_F(AppWindowTest, GlobalCallbacksReachTheirHandlers) {
    std::string got;
    auto ordering = window->ordering_state();
    ordering.invoke_sort_orders("date", true);  // no handler: nothing happens
    // Joins both arguments into one text, so "date+" proves that the column and the direction
    // arrived together.
    ordering.on_sort_orders([&](const std::string& c, bool asc) { got = c + (asc ? "+" : "-"); });
    ordering.invoke_sort_orders("date", true);
    EXPECT_EQ(got, "date+");

    // The orders list and the proposal lines keep separate sort pairs.
    ordering.set_orders_sort_column("date_time");
    ordering.set_orders_sort_ascending(true);
    ordering.set_proposal_sort_column("stock");
    EXPECT_EQ(ordering.get_orders_sort_column(), "date_time");
    EXPECT_TRUE(ordering.get_orders_sort_ascending());
    EXPECT_EQ(ordering.get_proposal_sort_column(), "stock");
    // Only the direction of the orders list was set to true; this one must still have its default.
    EXPECT_FALSE(ordering.get_proposal_sort_ascending());

    DrugRow row;
    row.trade_name = "Ibuprofeno";
    // Sets one flag so that the row sent through the callback and the property differs from a
    // default row in more than its name.
    row.indicators[43] = true;
    DrugRow received;
    window->drugs_state().on_drug_selected([&](const DrugRow& r) { received = r; });
    window->drugs_state().invoke_drug_selected(row);
    EXPECT_EQ(received, row);
    window->drugs_state().set_selected_drug(row);
    EXPECT_EQ(window->drugs_state().get_selected_drug(), row);
}

// A window that goes while it shows the save dialog takes every item it shows with it at once,
// the dialog's dimmed backdrop too: Qt Quick lets some go only at a later turn of the event loop
// (the backdrop, and a loader's component), which never comes at the program's end.
TEST_F(AppWindowTest, TheSaveDialogGoesWithItsWindow) {
    window->invoke_complete_login();
    window->invoke_open_save_dialog("Guardar propuesta de pedido (PDF)", "propuesta.pdf",
                                    "Documento PDF (*.pdf)", "pdf");
    // Without a dialog on screen the rest of the test would pass without testing it.
    ASSERT_NE(loaded("save-dialog"), nullptr);
    // A QPointer turns null when its object is destroyed, so these entries can still be read after
    // the window is gone.
    std::vector<QPointer<QQuickItem>> shown;
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        shown.emplace_back(item);
        // Follows the visual tree, not QObject ownership, so it also reaches items that are shown
        // in the window but owned elsewhere.
        for (QQuickItem* child : item->childItems()) collect(child);
    };
    collect(window->host().window()->contentItem());
    // Drops the last reference the test holds. No event loop runs between here and the check, so
    // an item left to deleteLater would still be found.
    window.reset();
    std::string left;  // the classes of the items still there
    for (const auto& item : shown) {
        // Collects class names instead of a count, so a failure prints which items stayed behind.
        if (item) left += std::string(item->metaObject()->className()) + " ";
    }
    EXPECT_EQ(left, "");
}

// Marks every text with the context it was looked up in.
class ContextTranslator final : public QTranslator {
  public:
    // Gives, for example, "[AppWindow]Iniciando cámara...". The source is read as UTF-8 because of
    // its accents, and passing both parts to one arg call keeps a "%1" inside a source text from
    // being replaced.
    QString translate(const char* context, const char* source, const char*, int) const override {
        return QStringLiteral("[%1]%2").arg(QLatin1String(context), QString::fromUtf8(source));
    }
    // A QTranslator with no file loaded calls itself empty, and installTranslator returns false
    // for an empty one. This one makes its texts in code, so it has to say otherwise.
    bool isEmpty() const override { return false; }
};

TEST(AppWindowTranslation, TextsUseTheContextOfTheirComponent) {
    ContextTranslator translator;
    // Has to come before the window is created, so that the initial texts are looked up through
    // it.
    QCoreApplication::installTranslator(&translator);
    auto created = AppWindow::create();
    ASSERT_TRUE(created.ok());
    auto& window = *created.value();
    EXPECT_EQ(window.host().window()->title().toStdString(), "[AppWindow]..:: Dosario APP ::..");
    EXPECT_EQ(window.biometric_state().get_status_text(), "[BiometricState]Iniciando cámara...");
    EXPECT_EQ(window.enrollment_state().get_status_text(),
              "[EnrollmentState]Alinee su rostro con la cámara");
    EXPECT_EQ(window.registration_state().get_status_text(),
              "[RegistrationState]Listo para procesar artículos...");
    // The reset writes the status texts again from AppWindow's own context. The same sentence is
    // therefore looked up under two contexts, and a translation needs an entry in both.
    window.invoke_reset_session();
    EXPECT_EQ(window.biometric_state().get_status_text(), "[AppWindow]Iniciando cámara...");
    EXPECT_EQ(window.enrollment_state().get_status_text(),
              "[AppWindow]Alinee su rostro con la cámara");
    EXPECT_EQ(window.registration_state().get_status_text(),
              "[AppWindow]Listo para procesar artículos...");
    // The translator list belongs to the application and not to the window, and other tests
    // compare the unmarked texts.
    QCoreApplication::removeTranslator(&translator);
}

TEST(AppWindowTranslation, TheToolkitsOwnTextsAreSpanish) {
    const QLocale before;
    // The default locale is made English so that the Spanish button texts cannot come from the
    // settings of the machine running the test. It applies to the whole process, hence the saved
    // value put back at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto created = AppWindow::create();
    ASSERT_TRUE(created.ok());
    // Qt's standard buttons, as the date pickers show them.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), "Aceptar");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), "Guardar");
    QLocale::setDefault(before);
}

TEST_F(AppWindowTest, CameraFramesReachTheImageProvider) {
    auto biometric = window->biometric_state();
    // Three bytes per pixel: 4 by 2 pixels need 24 bytes, here all 200.
    const std::vector<std::uint8_t> rgb(4 * 2 * 3, 200);
    biometric.set_camera_frame(4, 2, rgb);
    const std::string first = biometric.get_camera_frame();
    EXPECT_EQ(first.rfind("image://dosario/camera-frame?", 0), 0U) << first;
    // The store knows the image by its plain name; the part of the URL after the question mark is
    // not in the key.
    const QImage shown = window->host().images().get(QStringLiteral("camera-frame"));
    EXPECT_EQ(shown.size(), QSize(4, 2));
    // The last pixel takes bytes 21 to 23, the end of the buffer, so a frame cut short in copying
    // would show here.
    EXPECT_EQ(shown.pixelColor(3, 1), QColor(200, 200, 200));
    biometric.set_camera_frame(4, 2, rgb);
    EXPECT_NE(biometric.get_camera_frame(), first);  // a new URL makes QML reload
    biometric.set_camera_frame(4, 2, std::span<const std::uint8_t>(rgb.data(), 5));  // too short
    // Five bytes cannot fill the 24 needed. The frame is refused and the URL emptied, so the
    // previous picture does not stay on show as if it were current.
    EXPECT_EQ(biometric.get_camera_frame(), "");
}

}  // namespace
}  // namespace dosario::gui
