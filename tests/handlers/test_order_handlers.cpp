// The order handlers on the real main window: registration, the proposal rows behind the
// OrderingState callbacks, their notices, the proposal downloads through the save dialog, and
// the orders screen's lists as those rows fill them.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

#include "gui/app_state.hpp"
#include "gui/handlers/notices.hpp"
#include "gui/handlers/orders.hpp"
#include "gui/runtime.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/post_to_ui.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "gui/wire/date_time.hpp"
#include "support/captured_log.hpp"
#include "support/quick_items.hpp"
#include "support/temp_dir.hpp"
#include "support/wait.hpp"
#include "support/window_with_handlers.hpp"

namespace dosario::gui {
namespace {

using namespace std::chrono_literals;
using dosario::test::CapturedLog;
using dosario::test::pump_until;

std::vector<std::string> item_codes(const std::vector<ProposalRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) {
        if (r.kind == "item") out.push_back(r.code);
    }
    return out;
}

std::vector<std::string> labels(const std::vector<PageButton>& buttons) {
    std::vector<std::string> out;
    for (const auto& b : buttons) out.push_back(b.current ? "[" + b.label + "]" : b.label);
    return out;
}

class OrderHandlersTest : public dosario::test::WindowWithHandlers {
  protected:
    void install_handlers() override { handlers::register_order_handlers(*window, state); }

    OrderingStateFacade ordering() { return window->ordering_state(); }

    /// The open save dialog (nullptr when none is open).
    QObject* save_dialog() {
        auto* loader = window->host().window()->findChild<QObject*>("save-dialog");
        return loader == nullptr ? nullptr : loader->property("item").value<QObject*>();
    }
    /// Chooses `path` in the open save dialog, or cancels it.
    void answer_dialog(const std::optional<std::filesystem::path>& path) {
        QObject* dialog = save_dialog();
        ASSERT_NE(dialog, nullptr);
        if (path) {
            QMetaObject::invokeMethod(
                dialog, "choose",
                Q_ARG(QUrl, QUrl::fromLocalFile(QString::fromStdString(path->string()))));
        } else {
            QMetaObject::invokeMethod(dialog, "reject");
        }
        QCoreApplication::processEvents();
    }
};

}  // namespace

TEST_F(OrderHandlersTest, SetUpFillsTheOrderingState) {
    auto o = ordering();
    const auto rows = o.get_proposal_rows();
    ASSERT_EQ(rows.size(), 6U);
    EXPECT_EQ(rows[0].proposal_number, "PROP-001");
    EXPECT_EQ(rows[0].line_count, 125);
    EXPECT_EQ(item_codes(rows), (std::vector<std::string>{"712345", "698719", "654335"}));
    EXPECT_EQ(rows[5].hidden_count, 122);
    // The five sample orders are what the orders list shows until the server answers.
    const auto shown = o.get_orders();
    ASSERT_EQ(shown.size(), 5U);
    EXPECT_EQ(shown[0].order_number, "PED-2026-001");
    EXPECT_EQ(shown[1].provider, "Alliance Healthcare");
    EXPECT_EQ(shown[3].total_price, "2.100,75 €");
    EXPECT_EQ(shown[4].order_number, "PED-2026-005");
    EXPECT_EQ(o.get_received_orders().size(), 5U);
    EXPECT_EQ(o.get_provider_options(), std::vector<std::string>{"Todos"});
}

// Every callback the order registration serves reaches a handler: each row changes what the
// window shows. The orders list's own callbacks come with the orders screen.
TEST_F(OrderHandlersTest, EveryRegisteredCallbackHasItsHandler) {
    auto o = ordering();
    struct Row {
        const char* callback;
        std::function<void()> invoke;
        std::function<bool()> took_effect;
    };
    const Row table[] = {
        {"exitRequested",
         [&] {
             window->show();
             QCoreApplication::processEvents();
             window->host().window()->metaObject()->invokeMethod(window->host().window(),
                                                                 "exitRequested");
         },
         [&] { return !window->is_visible(); }},
        {"stripeTestRequested",
         [&] { QMetaObject::invokeMethod(window->host().window(), "stripeTestRequested"); },
         [&] { return window->get_stripe_dialog_open(); }},
        {"stripeDataReceived",
         [&] {
             QMetaObject::invokeMethod(window->host().window(), "stripeDataReceived",
                                       Q_ARG(QString, QStringLiteral("x")));
         },
         [&] { return window->get_stripe_raw_data() == "x"; }},
        {"PaneState.openPage", [&] { window->pane_state().invoke_open_page("left", "Orders"); },
         [&] { return window->pane_state().get_left_page() == "Orders"; }},
        {"PaneState.closePage", [&] { window->pane_state().invoke_close_page("left", "Orders"); },
         [&] { return window->pane_state().get_left_page() == "Dashboard"; }},
        {"setProposalSearchActive", [&] { o.invoke_set_proposal_search_active(true); },
         [&] { return o.get_proposal_rows().size() == 12U; }},
        {"searchProposal", [&] { o.invoke_search_proposal("kern"); },
         [&] { return o.get_proposal_total_lines() == 37; }},
        {"goToProposalPage", [&] { o.invoke_go_to_proposal_page(4); },
         [&] { return o.get_proposal_page() == 4; }},
        {"setProposalPageSize", [&] { o.invoke_set_proposal_page_size(50); },
         [&] { return o.get_proposal_total_pages() == 1 && o.get_proposal_page() == 1; }},
        {"sortProposalLines", [&] { o.invoke_sort_proposal_lines("stock", false); },
         [&] { return item_codes(o.get_proposal_rows()).front() == "998940"; }},
        {"sortProposalGroups", [&] { o.invoke_sort_proposal_groups("proposal_number", true); },
         [&] { return o.get_proposal_rows().size() == 39U; }},
        {"selectAdjacentItem", [&] { o.invoke_select_adjacent_item("998940", 0, true); },
         [&] { return !o.get_selected_item_code().empty(); }},
        {"setUnitsToOrder", [&] { o.invoke_set_units_to_order("998940", 0, "42"); },
         [&] { return o.get_proposal_rows()[2].units_to_order == 42; }},
        {"toggleProposalGroup", [&] { o.invoke_toggle_proposal_group(0); },
         [&] { return o.get_proposal_rows().size() == 1U; }},
        {"sendToOtherProposals", [&] { o.invoke_send_to_other_proposals("998940"); },
         [&] { return o.get_notice_text().find("enviado") != std::string::npos; }},
        {"removeProposalProduct", [&] { o.invoke_remove_proposal_product("998940"); },
         [&] { return o.get_notice_text().find("eliminado") != std::string::npos; }},
        {"exportProposalPdf", [&] { o.invoke_export_proposal_pdf(); },
         [&] { return save_dialog() != nullptr; }},
        {"exportProposalCsv", [&] { o.invoke_export_proposal_csv(); },
         [&] { return o.get_notice_text() == "Descarga cancelada"; }},  // replaces the PDF's
    };
    for (const auto& row : table) {
        row.invoke();
        EXPECT_TRUE(pump_until(row.took_effect, 2s)) << row.callback;
    }
}

TEST_F(OrderHandlersTest, DetailedViewSearchAndPaging) {
    auto o = ordering();
    o.invoke_set_proposal_search_active(true);
    EXPECT_EQ(o.get_proposal_total_lines(), 125);
    EXPECT_EQ(o.get_proposal_total_pages(), 13);
    EXPECT_EQ(labels(o.get_proposal_pages()),
              (std::vector<std::string>{"[1]", "2", "3", "4", "5", "...", "13"}));
    o.invoke_go_to_proposal_page(99);
    EXPECT_EQ(o.get_proposal_page(), 13);
    EXPECT_EQ(item_codes(o.get_proposal_rows()).size(), 5U);
    o.invoke_go_to_proposal_page(4);
    o.invoke_search_proposal("CINFA");  // back to page 1
    EXPECT_EQ(o.get_proposal_page(), 1);
    EXPECT_EQ(o.get_proposal_total_lines(), 25);
    EXPECT_EQ(o.get_proposal_rows()[0].line_count, 25);
    o.invoke_search_proposal("capsulas");
    EXPECT_EQ(o.get_proposal_total_lines(), 0);
    EXPECT_EQ(o.get_proposal_total_pages(), 1);
    EXPECT_EQ(labels(o.get_proposal_pages()), std::vector<std::string>{"[1]"});

    // Closing the view shows the compact rows and keeps the paging figures.
    o.invoke_set_proposal_search_active(false);
    EXPECT_EQ(o.get_proposal_rows().size(), 6U);
    EXPECT_EQ(o.get_proposal_total_lines(), 0);
    EXPECT_EQ(o.get_proposal_search(), "capsulas");
}

TEST_F(OrderHandlersTest, EditsAndSelection) {
    auto o = ordering();
    o.invoke_remove_proposal_product("712345");
    EXPECT_FALSE(o.get_notice_is_error());
    EXPECT_EQ(o.get_notice_text(), "✔ Paracetamol 1g Comprimidos [Lote 1] eliminado.");
    const auto rows = o.get_proposal_rows();
    EXPECT_EQ(rows[0].line_count, 124);
    EXPECT_EQ(item_codes(rows), (std::vector<std::string>{"698719", "654335", "887675"}));
    EXPECT_EQ(rows[5].hidden_count, 121);

    o.invoke_remove_proposal_product("000000");
    EXPECT_EQ(o.get_notice_text(), "✔ Producto 000000 eliminado.");
    o.invoke_send_to_other_proposals("698719");
    EXPECT_EQ(o.get_notice_text(),
              "✔ Ibuprofeno 600mg Sobres [Lote 1] enviado a otras propuestas.");
    o.invoke_send_to_other_proposals("1");
    EXPECT_EQ(o.get_notice_text(), "✔ Producto 1 enviado a otras propuestas.");
    EXPECT_EQ(o.get_proposal_rows()[0].line_count, 124);

    // Units change the shown row in place and the model for the next rebuild.
    o.invoke_set_units_to_order("654335", 0, "+7");
    EXPECT_EQ(o.get_proposal_rows()[3].units_to_order, 7);
    o.invoke_set_units_to_order("654335", 0, "abc");
    EXPECT_EQ(o.get_proposal_rows()[3].units_to_order, 0);
    o.invoke_set_units_to_order("654335", 1, "9");  // no proposal 1
    EXPECT_EQ(o.get_proposal_rows()[3].units_to_order, 0);
    o.invoke_set_units_to_order("556817", 0, "-3");  // not shown: only the model changes
    o.invoke_sort_proposal_lines("units_to_order", true);
    EXPECT_EQ(item_codes(o.get_proposal_rows()).front(), "556817");

    o.invoke_select_adjacent_item("556817", 0, true);
    const std::string second = item_codes(o.get_proposal_rows())[1];
    EXPECT_EQ(o.get_selected_item_code(), second);
    o.invoke_select_adjacent_item("556817", 0, false);  // nothing before the first item
    EXPECT_EQ(o.get_selected_item_code(), second);

    o.invoke_toggle_proposal_group(0);
    EXPECT_EQ(o.get_proposal_rows().size(), 1U);
    o.invoke_toggle_proposal_group(5);
    EXPECT_EQ(o.get_proposal_rows().size(), 1U);
    o.invoke_toggle_proposal_group(0);
    EXPECT_EQ(o.get_proposal_rows().size(), 6U);
}

TEST_F(OrderHandlersTest, NoticesAreEmptiedThreeSecondsLater) {
    auto o = ordering();
    const auto start = std::chrono::steady_clock::now();
    o.invoke_send_to_other_proposals("712345");
    // Still shown two seconds later.
    ASSERT_FALSE(pump_until([&] { return o.get_notice_text().empty(); }, 2s));
    o.invoke_remove_proposal_product("000000");  // a second notice at 2 s
    o.set_notice_is_error(true);                 // the clearing keeps the flag as it is
    EXPECT_TRUE(pump_until([&] { return o.get_notice_text().empty(); }, 3s));
    const auto first_cleared = std::chrono::steady_clock::now() - start;
    EXPECT_GE(first_cleared, 2900ms);
    EXPECT_LT(first_cleared, 4500ms);  // the first clearing empties the second notice early
    o.set_notice_text("shown later");
    EXPECT_TRUE(pump_until([&] { return o.get_notice_text().empty(); }, 3s));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 4900ms);
    EXPECT_TRUE(o.get_notice_is_error());

    // A window closed within the three seconds goes at once (the clearing on its way holds no
    // reference to it), and the clearing comes to nothing: a call queued after it gets its turn.
    o.invoke_send_to_other_proposals("712345");
    const std::weak_ptr<AppWindow> closed = window;
    window.reset();
    EXPECT_TRUE(closed.expired());
    const auto after_clearing = std::make_shared<bool>(false);
    (void)state->runtime->after(handlers::kNoticeLifetime, [after_clearing] {
        post_to_ui_thread([after_clearing] { *after_clearing = true; });
    });
    EXPECT_TRUE(pump_until([&] { return *after_clearing; }, 5s));
}

TEST_F(OrderHandlersTest, ProposalDownloadsThroughTheSaveDialog) {
    test::TempDir dir;
    auto o = ordering();
    o.invoke_export_proposal_csv();
    ASSERT_NE(save_dialog(), nullptr);
    EXPECT_EQ(save_dialog()->property("title").toString().toStdString(),
              "Guardar propuesta de pedido (Excel/CSV)");
    EXPECT_EQ(save_dialog()->property("fileName").toString().toStdString(),
              "PROP-001_Proposal.csv");
    answer_dialog(dir / "informe.csv");
    EXPECT_EQ(save_dialog(), nullptr);
    EXPECT_EQ(o.get_notice_text(), "✔ Excel guardado: informe.csv");
    EXPECT_FALSE(o.get_notice_is_error());
    const std::string csv = test::read_file(dir / "informe.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 126);

    // A proposal search typed in the detailed view still filters after the view closed.
    o.invoke_set_proposal_search_active(true);
    o.invoke_search_proposal("kern");
    o.invoke_set_proposal_search_active(false);
    o.invoke_export_proposal_pdf();
    answer_dialog(dir / "informe.pdf");
    EXPECT_EQ(o.get_notice_text(), "✔ PDF guardado: informe.pdf");
    const std::string pdf = test::read_file(dir / "informe.pdf");
    EXPECT_NE(pdf.find("/Kids [3 0 R 5 0 R] /Count 2"), std::string::npos);  // 37 lines
    // Dated with the day of the export.
    EXPECT_NE(pdf.find("(Fecha de Generacion: " + local_today().to_string() + ") Tj"),
              std::string::npos);

    o.invoke_export_proposal_pdf();
    answer_dialog(std::nullopt);
    EXPECT_EQ(o.get_notice_text(), "Descarga cancelada");
    EXPECT_FALSE(o.get_notice_is_error());

    CapturedLog log;
    o.invoke_search_proposal("nada de nada");
    o.invoke_export_proposal_csv();
    EXPECT_EQ(save_dialog(), nullptr);
    EXPECT_TRUE(o.get_notice_is_error());
    EXPECT_EQ(o.get_notice_text(),
              "❌ Error: No hay propuestas detalladas disponibles para descargar.");
    EXPECT_EQ(log.messages("dosario_gui::handlers::orders", spdlog::level::err),
              std::vector<std::string>{
                  "Failed to export Excel: No hay propuestas detalladas disponibles para "
                  "descargar."});

    // Writing to a folder that does not exist fails with the system's text, logged once.
    o.invoke_search_proposal("");
    log.clear();
    handlers::export_proposal(WeakWindow<AppWindow>(window), handlers::ExportFormat::Pdf,
                              (dir / "missing" / "x.pdf").string());
    EXPECT_EQ(o.get_notice_text(), "❌ Error: No such file or directory");
    EXPECT_EQ(log.messages("dosario_gui::handlers::orders", spdlog::level::err),
              std::vector<std::string>{"Failed to export PDF: No such file or directory"});
}

// The orders screen with the rows the handler makes (a proposal's header, its column titles, its
// lines, the count of the rest) and the five sample orders, at the sizes people use, with the
// sidebar open and folded and beside the orders card's longest notice: the first proposal line
// and the first order show whole, clear of their lists' sideways bars. With the proposal folded
// to its header, the header is what shows whole, and the card asks for no more than that.
TEST_F(OrderHandlersTest, FirstLinesShowWholeAboveTheSidewaysBars) {
    auto o = ordering();
    show_active({1000, 700});
    window->pane_state().set_left_page("Orders");
    QQuickItem* root = quick()->contentItem();
    const auto named = [&](const std::string& name) {
        return dosario::test::named_item(root, QString::fromStdString(name));
    };
    // Lets the layouts settle: the lists' views keep their heights for a few rounds.
    const auto settle = [&] {
        QVariantList last;
        int steady = 0;
        pump_until([&] {
            QQuickItem* a = named("proposals-list-area");
            QQuickItem* b = named("orders-list-area");
            if (a == nullptr || b == nullptr) return false;
            const QVariantList now{a->property("viewHeight"), b->property("viewHeight"),
                                   a->height(), root->height()};
            steady = now == last ? steady + 1 : 0;
            last = now;
            return steady >= 5;
        });
    };
    // The proposals list's first row of kind "item" (the first row when there is none) and the
    // orders list's first row: each whole inside its list's view, above its sideways bar.
    const auto expect_first_lines_clear = [&](const std::string& tag) {
        settle();
        const auto rows = o.get_proposal_rows();
        const auto line = std::find_if(rows.begin(), rows.end(),
                                       [](const ProposalRow& r) { return r.kind == "item"; });
        QQuickItem* proposal = nullptr;
        QMetaObject::invokeMethod(named("proposal-rows"), "itemAt",
                                  Q_RETURN_ARG(QQuickItem*, proposal),
                                  Q_ARG(int, line == rows.end() ? 0 : int(line - rows.begin())));
        QQuickItem* order = nullptr;
        QMetaObject::invokeMethod(named("orders-list"), "itemAtIndex",
                                  Q_RETURN_ARG(QQuickItem*, order), Q_ARG(int, 0));
        for (const auto& [item, list] : {std::pair{proposal, "proposals"}, {order, "orders"}}) {
            ASSERT_NE(item, nullptr) << tag << ", " << list;
            QQuickItem* area = named(std::string(list) + "-list-area");
            QQuickItem* bar = named(std::string(list) + "-sideways-scroll-bar");
            const QRectF r = item->mapRectToItem(area, QRectF(0, 0, item->width(), item->height()));
            const double view = area->property("viewHeight").toDouble();
            EXPECT_GE(r.top(), -0.5) << tag << ", " << list;
            EXPECT_LE(r.bottom(), view + 0.5) << tag << ", " << list << ": the line ends at "
                                              << r.bottom() << ", the view at " << view;
            if (bar->isVisible()) {
                EXPECT_GE(bar->mapToItem(area, QPointF(0, 0)).y(), r.bottom() - 0.5)
                    << tag << ", " << list;
            }
        }
    };

    const std::string longest =
        "Página incompleta: 12 pedidos no se pudieron leer. La respuesta del servidor contenía 34 "
        "líneas que no eran pedidos.";
    struct Case {
        QSize size;
        bool folded;
        std::string notice;
    };
    const Case cases[] = {
        {{1000, 700}, false, ""},     {{1000, 700}, true, ""},       {{1000, 700}, false, longest},
        {{1000, 700}, true, longest}, {{1280, 800}, false, ""},      {{1280, 800}, true, longest},
        {{1920, 1080}, false, ""},    {{1920, 1080}, true, longest},
    };
    ASSERT_EQ(o.get_proposal_rows().at(2).kind, "item");  // below the header and column titles
    for (const auto& c : cases) {
        window->menu_state().set_collapsed(c.folded);
        o.set_orders_status_text(c.notice);
        quick()->resize(c.size);
        expect_first_lines_clear(std::to_string(c.size.width()) + "x" +
                                 std::to_string(c.size.height()) +
                                 (c.folded ? ", sidebar folded" : ", sidebar open") +
                                 (c.notice.empty() ? "" : ", with the notice"));
    }

    window->menu_state().set_collapsed(false);
    o.set_orders_status_text(longest);
    quick()->resize({1000, 700});
    QQuickItem* card = named("proposals-card");
    settle();
    const double unfolded = card->property("minimumContentHeight").toDouble();
    o.invoke_toggle_proposal_group(0);
    ASSERT_EQ(o.get_proposal_rows().size(), 1U);
    expect_first_lines_clear("folded to its header");
    EXPECT_EQ(card->property("minimumContentHeight").toDouble(), unfolded - 80);
    o.invoke_toggle_proposal_group(0);
    expect_first_lines_clear("unfolded again");
    EXPECT_EQ(card->property("minimumContentHeight").toDouble(), unfolded);
}

}  // namespace dosario::gui
