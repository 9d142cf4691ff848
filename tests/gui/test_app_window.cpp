// The main window: its facade's defaults, the sign-in functions and the globals they reset, and the
// signed-in window drawn without shaders: the orders page, and the product detail scrolled.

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
#include <QSGRendererInterface>
#include <QScreen>
#include <QTest>
#include <QTranslator>

#include "gui/ui/app_window.hpp"
#include "gui/ui/image_store.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "support/quick_items.hpp"
#include "support/wait.hpp"

namespace dosario::gui {
namespace {

class AppWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto created = AppWindow::create();
        ASSERT_TRUE(created.ok()) << created.error().message;
        window = created.value();
    }

    QQuickItem* find(const char* name) {
        return window->host().window()->findChild<QQuickItem*>(QString::fromLatin1(name));
    }
    QObject* loaded(const char* loader) {
        auto* l = find(loader);
        return l == nullptr ? nullptr : l->property("item").value<QObject*>();
    }

    std::shared_ptr<AppWindow> window;
};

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
    window->biometric_state().on_active_state_changed(
        [&](bool active, const std::string& user) { biometric_calls.emplace_back(active, user); });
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
    bool logged_in_at_logout = true;
    window->on_logout_requested([&] {
        ++logouts;
        logged_in_at_logout = window->get_logged_in();
    });
    window->invoke_complete_login();
    window->set_current_user("ana");
    window->set_selected_user("ana");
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

    window->invoke_reset_session();

    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(logged_in_at_logout);
    EXPECT_FALSE(window->get_logged_in());
    EXPECT_EQ(window->get_current_user(), "");
    EXPECT_EQ(window->get_selected_user(), "ana");
    EXPECT_TRUE(ordering.get_orders().empty());
    EXPECT_EQ(ordering.get_received_orders().size(), 1U);
    EXPECT_EQ(ordering.get_date_filter(), "todos");
    EXPECT_EQ(ordering.get_state_filter(), "");
    EXPECT_EQ(ordering.get_current_page(), 1);
    EXPECT_EQ(ordering.get_total_orders(), 0);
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
    window->invoke_complete_login();
    window->invoke_reset_session();
    EXPECT_FALSE(window->get_logged_in());
}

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
    EXPECT_FALSE(ordering.get_proposal_sort_ascending());

    DrugRow row;
    row.trade_name = "Ibuprofeno";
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
    ASSERT_NE(loaded("save-dialog"), nullptr);
    std::vector<QPointer<QQuickItem>> shown;
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        shown.emplace_back(item);
        for (QQuickItem* child : item->childItems()) collect(child);
    };
    collect(window->host().window()->contentItem());
    window.reset();
    std::string left;  // the classes of the items still there
    for (const auto& item : shown) {
        if (item) left += std::string(item->metaObject()->className()) + " ";
    }
    EXPECT_EQ(left, "");
}

// Marks every text with the context it was looked up in.
class ContextTranslator final : public QTranslator {
  public:
    QString translate(const char* context, const char* source, const char*, int) const override {
        return QStringLiteral("[%1]%2").arg(QLatin1String(context), QString::fromUtf8(source));
    }
    bool isEmpty() const override { return false; }
};

TEST(AppWindowTranslation, TextsUseTheContextOfTheirComponent) {
    ContextTranslator translator;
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
    window.invoke_reset_session();
    EXPECT_EQ(window.biometric_state().get_status_text(), "[AppWindow]Iniciando cámara...");
    EXPECT_EQ(window.enrollment_state().get_status_text(),
              "[AppWindow]Alinee su rostro con la cámara");
    EXPECT_EQ(window.registration_state().get_status_text(),
              "[AppWindow]Listo para procesar artículos...");
    QCoreApplication::removeTranslator(&translator);
}

TEST(AppWindowTranslation, TheToolkitsOwnTextsAreSpanish) {
    const QLocale before;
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
    const std::vector<std::uint8_t> rgb(4 * 2 * 3, 200);
    biometric.set_camera_frame(4, 2, rgb);
    const std::string first = biometric.get_camera_frame();
    EXPECT_EQ(first.rfind("image://dosario/camera-frame?", 0), 0U) << first;
    const QImage shown = window->host().images().get(QStringLiteral("camera-frame"));
    EXPECT_EQ(shown.size(), QSize(4, 2));
    EXPECT_EQ(shown.pixelColor(3, 1), QColor(200, 200, 200));
    biometric.set_camera_frame(4, 2, rgb);
    EXPECT_NE(biometric.get_camera_frame(), first);  // a new URL makes QML reload
    biometric.set_camera_frame(4, 2, std::span<const std::uint8_t>(rgb.data(), 5));  // too short
    EXPECT_EQ(biometric.get_camera_frame(), "");
}

// The pixels of `box` that stand out from its most common colour (its background): a drawn text
// has some, an empty box none.
int ink_in(const QImage& image, QRect box) {
    box &= image.rect();
    QMap<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) ++counts[image.pixel(x, y)];
    }
    if (counts.isEmpty()) return 0;
    QRgb background = counts.firstKey();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts[background]) background = it.key();
    }
    int ink = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const int distance = std::max({std::abs(qRed(it.key()) - qRed(background)),
                                       std::abs(qGreen(it.key()) - qGreen(background)),
                                       std::abs(qBlue(it.key()) - qBlue(background))});
        if (distance > 64) ink += it.value();
    }
    return ink;
}

// Where no shader runs (machines without a working GPU driver, remote sessions), the page inside
// the rounded pane card is drawn all the same: each text of the orders page has its glyphs on
// screen, not only in the accessibility tree. ctest runs each case in a process of its own, so
// the renderer is chosen before the first window.
TEST(AppWindowSoftwareRenderer, TheOrdersPageIsDrawn) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    auto created = AppWindow::create();
    ASSERT_TRUE(created.ok()) << created.error().message;
    auto& window = *created.value();
    QQuickWindow* quick = window.host().window();
    std::vector<OrderRow> rows;
    for (const char* number : {"PED-20417", "PED-20418", "PED-20419"}) {
        OrderRow row;
        row.order_number = number;
        row.date_time = "02/06/2026 09:15";
        row.provider = "Cofares";
        row.total_price = "125,40 €";
        rows.push_back(row);
    }
    window.ordering_state().set_orders(rows);
    window.ordering_state().set_total_orders(3);
    window.pane_state().set_left_page("Orders");
    window.set_current_user("ana");
    window.invoke_complete_login();
    quick->resize(1280, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(quick));
    ASSERT_EQ(quick->rendererInterface()->graphicsApi(), QSGRendererInterface::Software)
        << "the renderer was chosen before this case: run it on its own";

    const QStringList texts = {"Pedidos realizados", "Propuesta de pedido diaria",
                               "PED-20417",          "PED-20418",
                               "PED-20419",          "Cofares"};
    // The visible texts that read `text`, through the item tree (a list's rows are in the tree
    // of items, not of objects).
    auto shown = [&](const QString& text) {
        std::vector<QQuickItem*> found;
        std::vector<QQuickItem*> open{quick->contentItem()};
        while (!open.empty()) {
            QQuickItem* item = open.back();
            open.pop_back();
            if (!item->isVisible()) continue;
            if (item->inherits("QQuickText") && item->property("text").toString() == text) {
                found.push_back(item);
            }
            const auto children = item->childItems();
            open.insert(open.end(), children.begin(), children.end());
        }
        return found;
    };
    ASSERT_TRUE(dosario::test::pump_until([&] {
        return std::all_of(texts.begin(), texts.end(),
                           [&](const QString& t) { return !shown(t).empty(); });
    }));
    const QImage image = quick->grabWindow();
    ASSERT_FALSE(image.isNull());
    const qreal scale = image.width() / qreal(quick->width());
    for (const QString& text : texts) {
        for (QQuickItem* item : shown(text)) {
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            const QRect pixels = QRectF(box.topLeft() * scale, box.size() * scale).toAlignedRect();
            EXPECT_GT(ink_in(image, pixels), 10)
                << text.toStdString() << " at " << box.x() << "," << box.y();
        }
    }
}

using dosario::test::named_item;

// The window's pixels as they were last drawn: the backing store of the offscreen platform, read
// without drawing again, so that what a frame drew out of place, or left behind, is still there.
QImage on_screen(QQuickWindow* window) {
    return window->screen()
        ->grabWindow(window->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The pixels of `item` in the window, `inset` pixels in from its edges.
QRect pixels_of(const QQuickItem* item, qreal inset = 0) {
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return box.adjusted(inset, inset, -inset, -inset).toAlignedRect();
}

// Processes events until the window has drawn one more frame.
bool next_frame(QQuickWindow* window) {
    int frames = 0;
    const auto counting =
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { ++frames; });
    window->update();
    const bool drawn = dosario::test::pump_until([&] { return frames > 0; });
    QObject::disconnect(counting);
    return drawn;
}

// Without shaders, the product detail draws nothing outside its card, wherever its panels are
// scrolled, at each window size: the chart lines and the stat cards' outline icons (line
// drawings) stay in the scroll areas that clip them, and nothing is left behind where they were.
// The reference is the same window drawn with the panels hidden; every pixel outside the card
// (the dimmed page, the module row, the menu bar, the navigation panel) must stay as it is
// there. The white cross of the "Compara" box is drawn white on its indigo.
TEST(AppWindowSoftwareRenderer, TheProductDetailStaysInsideItsCard) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    for (const QSize size : {QSize(1000, 700), QSize(1280, 800), QSize(1920, 1080)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        auto created = AppWindow::create();
        ASSERT_TRUE(created.ok()) << created.error().message;
        auto& window = *created.value();
        QQuickWindow* quick = window.host().window();
        window.pane_state().set_left_page("Productos");
        window.set_current_user("ana");
        window.invoke_complete_login();
        ProductRow product;
        product.cn = "712345";
        product.name = "Ibuprofeno Cinfa 600 mg";
        product.description = "40 comprimidos";
        product.stock = 45;
        product.optimal_stock = 40;
        product.rotation = 2.5F;
        product.cost_value = "144,00 €";
        window.products_state().set_selected_product(product);
        window.products_state().set_detail_open(true);
        quick->resize(size);

        QQuickItem* root = quick->contentItem();
        QQuickItem* card = named_item(root, "form-card");
        QQuickItem* main_panel = named_item(root, "main-panel");
        QQuickItem* side_panel = named_item(root, "side-panel");
        ASSERT_NE(card, nullptr);
        ASSERT_NE(main_panel, nullptr);
        ASSERT_NE(side_panel, nullptr);
        main_panel->setVisible(false);
        side_panel->setVisible(false);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(quick));
        ASSERT_EQ(quick->rendererInterface()->graphicsApi(), QSGRendererInterface::Software)
            << "the renderer was chosen before this case: run it on its own";
        ASSERT_TRUE(next_frame(quick));
        const QImage reference = on_screen(quick);
        ASSERT_EQ(reference.size(), size) << "a window of device pixels as large as its own";
        const QRect inside = pixels_of(card);

        main_panel->setVisible(true);
        side_panel->setVisible(true);
        for (const double share : {0.0, 0.25, 0.5, 0.75, 1.0, 0.0}) {
            for (QQuickItem* panel : {main_panel, side_panel}) {
                const qreal room = panel->property("contentHeight").toReal() - panel->height();
                panel->setProperty("contentY", std::max(0.0, room * share));
            }
            ASSERT_TRUE(next_frame(quick));
            const QImage image = on_screen(quick);
            int stray = 0;
            QPoint first;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (inside.contains(x, y) || image.pixel(x, y) == reference.pixel(x, y)) {
                        continue;
                    }
                    if (stray++ == 0) first = QPoint(x, y);
                }
            }
            EXPECT_EQ(stray, 0) << "pixels drawn outside the card with the panels " << share * 100
                                << "% down, the first at " << first.x() << "," << first.y();
        }

        // The cross, scrolled into view: its lightest pixel is white-ish, far lighter than the
        // indigo box (79, 70, 229) and the cross's own slate (100, 116, 139).
        QQuickItem* mark = named_item(root, "comparison-check-mark");
        ASSERT_NE(mark, nullptr);
        const QPointF in_content = main_panel->property("contentItem")
                                       .value<QQuickItem*>()
                                       ->mapFromItem(mark, QPointF(0, 0));
        main_panel->setProperty("contentY", std::max(0.0, in_content.y() - 40));
        ASSERT_TRUE(next_frame(quick));
        const QImage image = on_screen(quick);
        const QRect cross = pixels_of(mark);
        int lightest = 0;
        for (int y = cross.top(); y <= cross.bottom(); ++y) {
            for (int x = cross.left(); x <= cross.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                lightest = std::max(lightest, std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}));
            }
        }
        EXPECT_GT(lightest, 150) << "the cross at " << cross.x() << "," << cross.y();
    }
}

}  // namespace
}  // namespace dosario::gui
