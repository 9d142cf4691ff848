// What the main window reports to assistive technology, read through QAccessible as a screen
// reader reads it: the menus' roles, labels and default actions, the password panel's enabled
// state while a sign-in runs, the sidebar rows outside the visible list, the scroll bars, the
// stripe dialog's swipe field, the save dialog's name, the orders list's rows and scroll bar,
// the proposal lines' units editors, and what a modal dialog covers.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <utility>

#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "support/accessible_tree.hpp"
#include "support/temp_dir.hpp"
#include "support/wait.hpp"

namespace dosario::gui {
namespace {

using test::pump_until;

/// Every accessible node under `root`, depth first.
void walk(QAccessibleInterface* node, const std::function<void(QAccessibleInterface*)>& visit) {
    if (node == nullptr) return;
    visit(node);
    for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), visit);
}

class AccessibilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto created = AppWindow::create();
        ASSERT_TRUE(created.ok()) << created.error().message;
        window = created.value();
        window->host().window()->resize(1280, 800);
        window->show();
        ASSERT_TRUE(pump_until([&] { return window->host().window()->isExposed(); }));
    }

    QQuickWindow* win() { return window->host().window(); }

    /// The tree as a screen reader sees it now. Qt Quick controls take their part in the tree
    /// when accessibility turns on, so it is turned on again for controls created since.
    QAccessibleInterface* tree() {
        QAccessible::setActive(true);
        return QAccessible::queryAccessibleInterface(win());
    }

    /// The nodes named `name` with role `role`.
    std::vector<QAccessibleInterface*> nodes(QAccessible::Role role, const QString& name) {
        std::vector<QAccessibleInterface*> out;
        walk(tree(), [&](QAccessibleInterface* n) {
            if (n->role() == role && n->text(QAccessible::Name) == name) out.push_back(n);
        });
        return out;
    }

    /// The one node named `name` with role `role`; waits for it to appear.
    QAccessibleInterface* node(QAccessible::Role role, const QString& name) {
        QAccessibleInterface* found = nullptr;
        pump_until([&] {
            const auto all = nodes(role, name);
            found = all.size() == 1 ? all.front() : nullptr;
            return found != nullptr;
        });
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    static QString default_action(QAccessibleInterface* n) {
        auto* actions = n->actionInterface();
        return actions == nullptr || actions->actionNames().isEmpty() ? QString()
                                                                      : actions->actionNames()[0];
    }

    /// Runs the node's default action, as a screen reader's "activate" does.
    static void activate(QAccessibleInterface* n) {
        ASSERT_NE(n->actionInterface(), nullptr);
        n->actionInterface()->doAction(default_action(n));
    }

    QQuickItem* item(const char* name) {
        return win()->findChild<QQuickItem*>(QString::fromLatin1(name));
    }

    /// A scroll bar as a screen reader moves it: through its value, as the Linux bridge does.
    struct ScrollValue {
        QAccessibleValueInterface* value = nullptr;
        double end = 0;   ///< the value at the end of the content
        double step = 0;  ///< the least move

        [[nodiscard]] double current() const { return value->currentValue().toDouble(); }
        /// Sets the value and lets the view follow.
        void set(double at) const {
            value->setCurrentValue(at);
            pump_until([] { return false; }, std::chrono::milliseconds(30));
        }
    };

    /// The scroll bar named `name` (waited for), at its start, with a range and a step.
    void scroll_value(const QString& name, ScrollValue& out) {
        auto* bar = node(QAccessible::ScrollBar, name);
        ASSERT_NE(bar, nullptr);
        out.value = bar->valueInterface();
        ASSERT_NE(out.value, nullptr);
        EXPECT_EQ(out.current(), 0);
        out.end = out.value->maximumValue().toDouble();
        out.step = out.value->minimumStepSize().toDouble();
        ASSERT_GT(out.end, 0);
        ASSERT_GT(out.step, 0);
    }

    /// The texts of the tree that a screen reader finds showing.
    QStringList showing_texts() {
        QStringList out;
        walk(tree(), [&](QAccessibleInterface* n) {
            if (n->role() == QAccessible::StaticText && !n->state().invisible &&
                !n->state().offscreen)
                out << n->text(QAccessible::Name);
        });
        return out;
    }

    std::shared_ptr<AppWindow> window;
};

std::vector<OrderRow> orders_page(int first, int count) {
    std::vector<OrderRow> rows;
    for (int i = first; i < first + count; ++i) {
        OrderRow r;
        r.order_number = "PED-2026-" + std::to_string(i);
        r.date_time = "01/06/2026 10:00";
        r.provider = "Cofares";
        r.total_price = "12,00 €";
        r.state = "Pendiente";
        r.incidence = "No";
        r.order_type = "Normal";
        rows.push_back(r);
    }
    return rows;
}

TEST_F(AccessibilityTest, MenusAndEntriesCanBeChosenByTheirDefaultAction) {
    int printer = 0;
    int stripe = 0;
    int card = 0;
    int exit = 0;
    window->on_printer_test_requested([&] { ++printer; });
    window->on_stripe_test_requested([&] { ++stripe; });
    window->on_card_reader_test_requested([&] { ++card; });
    window->on_exit_requested([&] { ++exit; });
    window->invoke_complete_login();

    struct Entry {
        const char* menu;
        const char* entry;
        std::function<bool()> chosen;
    };
    const Entry entries[] = {
        {"Dispositivos", "Prueba de Impresión", [&] { return printer == 1; }},
        {"Dispositivos", "Prueba de Lector de Banda Magnética", [&] { return stripe == 1; }},
        {"Dispositivos", "Prueba de Lector de Tarjetas", [&] { return card == 1; }},
        {"Archivo", "Salir", [&] { return exit == 1; }},
        {"Archivo", "Cerrar sesión", [&] { return !window->get_logged_in(); }},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.entry);
        // The menu titles are menus, labelled with their title, opened by their default action.
        auto* menu = node(QAccessible::PopupMenu, QString::fromUtf8(e.menu));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->parent()->role(), QAccessible::MenuBar);
        EXPECT_EQ(default_action(menu), QAccessibleActionInterface::pressAction());
        activate(menu);
        // Each entry is a menu item labelled with its title; its default action chooses it.
        auto* entry = node(QAccessible::MenuItem, QString::fromUtf8(e.entry));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(default_action(entry), QAccessibleActionInterface::pressAction());
        EXPECT_FALSE(entry->state().invisible || entry->state().offscreen);
        activate(entry);
        EXPECT_TRUE(pump_until(e.chosen));
        // Choosing closes the menu.
        EXPECT_TRUE(pump_until(
            [&] { return nodes(QAccessible::MenuItem, QString::fromUtf8(e.entry)).empty(); }));
    }
    EXPECT_EQ(printer + stripe + card + exit, 4) << "each entry chose once, nothing else";
}

TEST_F(AccessibilityTest, PasswordPanelReportsTheBusyStateItShows) {
    window->set_current_user("lucia");
    window->set_user_selected(true);
    const QString sign_in = QStringLiteral("Iniciar sesión");
    ASSERT_NE(node(QAccessible::PushButton, sign_in), nullptr);

    struct Control {
        QAccessible::Role role;
        QString idle_name;
        QString busy_name;
    };
    const Control controls[] = {
        {QAccessible::EditableText, QStringLiteral("Contraseña"), QStringLiteral("Contraseña")},
        {QAccessible::PushButton, QStringLiteral("Volver"), QStringLiteral("Volver")},
        {QAccessible::PushButton, sign_in, QStringLiteral("Iniciando sesión...")},
    };
    auto find = [&](const Control& c, bool busy) {
        QAccessibleInterface* found = nullptr;
        walk(tree(), [&](QAccessibleInterface* n) {
            if (n->role() == c.role &&
                n->text(QAccessible::Name) == (busy ? c.busy_name : c.idle_name))
                found = n;
        });
        return found;
    };

    int requests = 0;
    window->on_login_requested([&](const std::string&, const std::string&) { ++requests; });
    window->set_login_in_progress(true);
    for (const auto& c : controls) {
        auto* n = find(c, true);
        ASSERT_NE(n, nullptr) << c.busy_name.toStdString();
        EXPECT_TRUE(n->state().disabled) << c.busy_name.toStdString();
        EXPECT_FALSE(n->state().focusable) << c.busy_name.toStdString();
        if (c.role == QAccessible::PushButton) activate(n);  // does nothing while disabled
    }
    pump_until([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(window->get_user_selected()) << "\"Volver\" did not act while disabled";
    EXPECT_EQ(requests, 0);

    window->set_login_in_progress(false);
    for (const auto& c : controls) {
        auto* n = find(c, false);
        ASSERT_NE(n, nullptr) << c.idle_name.toStdString();
        EXPECT_FALSE(n->state().disabled) << c.idle_name.toStdString();
        EXPECT_TRUE(n->state().focusable) << c.idle_name.toStdString();
    }
    activate(node(QAccessible::PushButton, sign_in));
    EXPECT_TRUE(pump_until([&] { return requests == 1; }));
}

TEST_F(AccessibilityTest, SwipeFieldIsNamedAndTakesAValue) {
    window->invoke_complete_login();
    window->set_stripe_dialog_open(true);
    auto* field = node(QAccessible::EditableText, QStringLiteral("Datos de la banda magnética"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(QAccessible::Value), QString());
    EXPECT_FALSE(field->state().disabled || field->state().readOnly);
    // A screen reader's "set value" fills the field; only Enter sends it.
    int received = 0;
    window->on_stripe_data_received([&](const std::string&) { ++received; });
    field->setText(QAccessible::Value, QStringLiteral("%B123"));
    EXPECT_EQ(field->text(QAccessible::Value), QStringLiteral("%B123"));
    EXPECT_EQ(received, 0);
}

TEST_F(AccessibilityTest, SidebarRowsOutsideTheListAreNotShowing) {
    window->invoke_complete_login();
    win()->resize(1280, 500);
    auto menu = window->menu_state();
    menu.set_sales_expanded(true);
    menu.set_purchases_expanded(true);
    menu.set_customers_expanded(true);
    menu.set_billing_expanded(true);
    menu.set_analytics_expanded(true);
    menu.set_building_group_expanded(true);
    menu.set_clipboard_group_expanded(true);
    QQuickItem* list = nullptr;
    ASSERT_TRUE(pump_until([&] {
        list = item("menu-scroll");
        return list != nullptr && list->property("contentHeight").toReal() > list->height() &&
               list->height() > 0;
    }));
    const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));

    // Scrolled to the top, then to the bottom: a row reports itself showing exactly when some of
    // it lies in the list's visible area.
    for (const qreal to : {0.0, list->property("contentHeight").toReal() - list->height()}) {
        list->setProperty("contentY", to);
        pump_until([] { return false; }, std::chrono::milliseconds(50));
        int showing = 0;
        int hidden = 0;
        walk(tree(), [&](QAccessibleInterface* n) {
            auto* row = qobject_cast<QQuickItem*>(n->object());
            if (row == nullptr || !list->isAncestorOf(row)) return;
            const QRectF at = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
            const bool inside = at.intersects(shown);
            EXPECT_EQ(!n->state().offscreen && !n->state().invisible, inside)
                << n->text(QAccessible::Name).toStdString() << " at y " << at.y();
            ++(inside ? showing : hidden);
        });
        EXPECT_GT(showing, 0);
        EXPECT_GT(hidden, 0);
    }

    // The list scrolls up and down only: no horizontal scroll bar, in the window or the tree.
    EXPECT_EQ(list->property("contentWidth").toReal(), list->width());
    walk(tree(), [&](QAccessibleInterface* n) {
        if (n->role() != QAccessible::ScrollBar) return;
        auto* bar = qobject_cast<QQuickItem*>(n->object());
        EXPECT_NE(bar->property("orientation").toInt(), Qt::Horizontal);
    });
}

TEST_F(AccessibilityTest, AccountStripHasAScrollBarOnlyWhenTheTilesDoNotFit) {
    auto scroll_bars = [&] {
        int count = 0;
        walk(tree(),
             [&](QAccessibleInterface* n) { count += n->role() == QAccessible::ScrollBar; });
        return count;
    };
    const struct {
        int accounts;
        int bars;
    } cases[] = {{3, 0}, {12, 1}, {2, 0}};
    for (const auto& c : cases) {
        std::vector<UserRow> rows;
        for (int i = 0; i < c.accounts; ++i)
            rows.push_back({"", "clerk", "user" + std::to_string(i)});
        window->set_users(rows);
        EXPECT_TRUE(pump_until([&] { return scroll_bars() == c.bars; })) << c.accounts;
        auto* loader = item("tile-scroll-bar-loader");
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->property("item").value<QObject*>() != nullptr, c.bars == 1) << c.accounts;
    }
}

// A long account list makes only the tiles in view; a screen reader moves the strip's scroll bar
// through its value, as the Linux bridge does, and so reaches every account.
TEST_F(AccessibilityTest, EveryAccountIsReachedThroughTheStripScrollBar) {
    constexpr int kAccounts = 60;
    std::vector<UserRow> rows;
    for (int i = 0; i < kAccounts; ++i) rows.push_back({"", "clerk", "cuenta" + std::to_string(i)});
    window->set_users(rows);
    ScrollValue bar;
    ASSERT_NO_FATAL_FAILURE(scroll_value(QStringLiteral("Desplazamiento horizontal"), bar));
    const auto account_texts = [&] {
        int tiles = 0;
        walk(tree(), [&](QAccessibleInterface* n) {
            tiles += n->role() == QAccessible::StaticText &&
                     n->text(QAccessible::Name).startsWith(QStringLiteral("cuenta"));
        });
        return tiles;
    };
    QSet<QString> reached;
    for (double at = 0;; at = std::min(at + 4 * bar.step, bar.end)) {
        bar.set(at);
        EXPECT_EQ(bar.current(), at);
        for (const QString& text : showing_texts()) {
            if (text.startsWith(QStringLiteral("cuenta"))) reached.insert(text);
        }
        // The tree holds the tiles near the view, not one per account.
        EXPECT_LT(account_texts(), 20);
        if (at == bar.end) break;
    }
    EXPECT_EQ(reached.size(), kAccounts);
    bar.set(bar.end + 1000);
    EXPECT_EQ(bar.current(), bar.end);
}

TEST_F(AccessibilityTest, SaveDialogIsNamedByItsTitle) {
    window->invoke_complete_login();
    const QString title = QStringLiteral("Guardar propuesta de pedido (PDF)");
    window->invoke_open_save_dialog(title.toStdString(), "propuesta.pdf", "Documento PDF (*.pdf)",
                                    "pdf");
    auto* dialog = node(QAccessible::Dialog, title);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->state().invisible);
    // Each of its controls that takes the keyboard focus is named, as a screen reader says it
    // when the focus comes: the folder list as well as the name field.
    std::vector<std::string> controls;
    for (const QVariant& v : test::AccessibleTree().nodes(dialog->object())) {
        const QVariantMap n = v.toMap();
        const QString role = n.value("role").toString();
        if (role == "List" || role == "text-input") {
            controls.push_back((role + " \"" + n.value("name").toString() + "\"").toStdString());
        }
    }
    EXPECT_EQ(controls, (std::vector<std::string>{"List \"Carpetas y archivos\"",
                                                  "text-input \"Nombre de archivo:\""}));
    // Nothing else the window shows is a dialog without a name.
    walk(tree(), [&](QAccessibleInterface* n) {
        if (n->role() == QAccessible::Dialog || n->role() == QAccessible::PopupMenu) {
            EXPECT_FALSE(n->text(QAccessible::Name).isEmpty()) << n->role();
        }
    });
}

// The dialogs the program draws itself reach a screen reader as dialogs named by their titles,
// holding what they show; once closed they leave the tree.
TEST_F(AccessibilityTest, HandPlacedDialogsAreNamedByTheirTitles) {
    struct Case {
        QString title;
        std::function<void(bool)> show;
    };
    const std::vector<Case> cases{
        {QStringLiteral("Prueba de Lector de Banda Magnética"),
         [&](bool v) { window->set_stripe_dialog_open(v); }},
        {QStringLiteral("Registro Biométrico"),
         [&](bool v) { window->enrollment_state().set_active(v); }},
        {QStringLiteral("Cerrar Pestaña"),
         [&](bool v) { window->pane_state().set_close_confirm_open(v); }},
    };
    window->invoke_complete_login();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        c.show(true);
        auto* dialog = node(QAccessible::Dialog, c.title);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->state().invisible);
        bool title_inside = false;
        walk(dialog, [&](QAccessibleInterface* n) {
            title_inside = title_inside || (n->role() == QAccessible::StaticText &&
                                            n->text(QAccessible::Name) == c.title);
        });
        EXPECT_TRUE(title_inside);
        walk(tree(), [&](QAccessibleInterface* n) {
            if (n->role() == QAccessible::Dialog) {
                EXPECT_FALSE(n->text(QAccessible::Name).isEmpty());
            }
        });
        c.show(false);
        EXPECT_TRUE(pump_until([&] { return nodes(QAccessible::Dialog, c.title).empty(); }));
    }
}

// A page of 25 orders shows a few rows at a time; a screen reader moves the list's scroll bar
// through its value, as the Linux bridge does, and so reaches every row. Rows built for an
// earlier page and kept for reuse are nowhere in the tree.
TEST_F(AccessibilityTest, EveryOrderOfThePageIsReachedThroughTheScrollBar) {
    window->invoke_complete_login();
    window->pane_state().set_left_page("Orders");
    auto ordering = window->ordering_state();
    for (const auto& [first, count] : {std::pair{1000, 25}, std::pair{1060, 18}}) {
        SCOPED_TRACE(first);
        ordering.set_orders({});
        ordering.set_orders(orders_page(first, count));
        const QString top = QString::fromStdString("PED-2026-" + std::to_string(first));
        ASSERT_TRUE(pump_until([&] { return showing_texts().contains(top); }));
        ScrollValue bar;
        ASSERT_NO_FATAL_FAILURE(scroll_value(QStringLiteral("Desplazamiento vertical"), bar));
        QSet<QString> reached;
        for (double at = 0;; at = std::min(at + 3 * bar.step, bar.end)) {
            bar.set(at);
            EXPECT_EQ(bar.current(), at);
            const QStringList shown = showing_texts();
            for (const QString& text : shown) {
                if (!text.startsWith(QStringLiteral("PED-2026-"))) continue;
                const int n = text.mid(9).toInt();
                EXPECT_TRUE(n >= first && n < first + count) << text.toStdString() << " shows";
                reached.insert(text);
            }
            if (at == bar.end) break;
        }
        EXPECT_EQ(reached.size(), count);
        // A value beyond the list's end stops at its end; the list went there.
        bar.set(bar.end + 1000);
        EXPECT_EQ(bar.current(), bar.end);
        bar.set(0.0);
    }
    // A last page shorter than the view leaves most rows of the earlier page pooled, out of
    // sight: no row of an earlier page is anywhere in the tree, showing or not.
    ordering.set_orders({});
    ordering.set_orders(orders_page(1090, 3));
    ASSERT_TRUE(
        pump_until([&] { return showing_texts().contains(QStringLiteral("PED-2026-1092")); }));
    int rows = 0;
    walk(tree(), [&](QAccessibleInterface* n) {
        const QString name = n->text(QAccessible::Name);
        if (name.startsWith(QStringLiteral("PED-2026-"))) {
            ++rows;
            EXPECT_GE(name.mid(9).toInt(), 1090) << name.toStdString();
        }
    });
    EXPECT_EQ(rows, 3);
}

// Every list that keeps rows it does not draw (rows pooled for reuse, slots of a longer list, rows
// scrolled out of view) tells a screen reader only of the rows it draws: a list of 30 entries
// narrowed to three reports exactly those three showing, and none of the 30 anywhere showing.
// So does a list of seven narrowed to three: its view keeps its size, so the four rows it lets go
// wait in its pool, in place, where only their being hidden keeps them from being read.
TEST_F(AccessibilityTest, ListsReportShowingOnlyTheRowsTheyDraw) {
    auto ordering = window->ordering_state();
    const auto signed_in = [&](const std::string& page) {
        window->invoke_complete_login();
        window->pane_state().set_left_page(page);
    };
    // The save dialog lists the folders of a folder: each fill is a new folder, opened in it as
    // a screen reader would, its path set as the name and "Guardar" pressed.
    test::TempDir home;
    const test::ScopedEnv home_env{"HOME", home.path().c_str()};
    const test::ScopedEnv config_env{"XDG_CONFIG_HOME", (home / "config").c_str()};
    int folders = 0;
    const auto open_folder = [&](const std::vector<std::string>& names) {
        const std::filesystem::path folder = home / ("carpeta " + std::to_string(++folders));
        std::filesystem::create_directories(folder);
        for (const std::string& name : names) std::filesystem::create_directories(folder / name);
        QAccessible::setActive(true);
        const test::AccessibleTree a11y;
        ASSERT_TRUE(a11y.set_value(item("file-name-field"), QString::fromStdString(folder)));
        ASSERT_TRUE(a11y.press(item("save-button")));
        ASSERT_TRUE(pump_until([&] {
            return item("folder-path")->property("text").toString().toStdString() ==
                   folder.string();
        }));
    };
    const auto named = [](const std::string& prefix, int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back(prefix + " " + std::to_string(i));
        return names;
    };
    const auto proposal_lines = [](const std::vector<std::string>& names) {
        std::vector<ProposalRow> rows;
        for (std::size_t i = 0; i < names.size(); ++i) {
            ProposalRow r;
            r.kind = "item";
            r.code = std::to_string(700000 + i);
            r.description = names[i];
            r.position = static_cast<std::int32_t>(i + 1);
            rows.push_back(r);
        }
        return rows;
    };
    const struct {
        const char* list;
        const char* view;  // the list's scrolling view
        std::function<void()> open;
        std::function<void(const std::vector<std::string>&)> fill;
        const char* role = "text";  // the role of the nodes that name the rows
    } lists[] = {
        {"accounts", "tile-row", [] {},
         [&](const std::vector<std::string>& names) {
             std::vector<UserRow> rows;
             for (const std::string& name : names) rows.push_back({"", "clerk", name});
             window->set_users(rows);
         }},
        {"products", "product-list", [&] { signed_in("Productos"); },
         [&](const std::vector<std::string>& names) {
             std::vector<ProductRow> rows;
             for (std::size_t i = 0; i < names.size(); ++i) {
                 ProductRow r;
                 r.cn = std::to_string(600000 + i);
                 r.name = names[i];
                 rows.push_back(r);
             }
             window->products_state().set_products(rows);
         }},
        {"catalogue", "list-scroll",
         [&] {
             signed_in("Medicamentos");
             window->drugs_state().set_search_text("a");
         },
         [&](const std::vector<std::string>& names) {
             std::vector<DrugRow> rows;
             for (std::size_t i = 0; i < names.size(); ++i) {
                 DrugRow r;
                 r.national_code = std::to_string(800000 + i);
                 r.trade_name = names[i];
                 rows.push_back(r);
             }
             window->drugs_state().set_results(rows);
         }},
        {"orders", "orders-list", [&] { signed_in("Orders"); },
         [&](const std::vector<std::string>& names) {
             std::vector<OrderRow> rows = orders_page(0, static_cast<int>(names.size()));
             for (std::size_t i = 0; i < names.size(); ++i) rows[i].order_number = names[i];
             ordering.set_orders({});
             ordering.set_orders(rows);
         }},
        {"daily proposal", "proposals-list", [&] { signed_in("Orders"); },
         [&](const std::vector<std::string>& names) {
             ordering.set_proposal_rows(proposal_lines(names));
         }},
        {"registration", "item-rows", [&] { signed_in("Registration"); },
         [&](const std::vector<std::string>& names) {
             // A pack found by no code shows its code alone.
             std::vector<RegistrationItem> rows;
             for (const std::string& name : names) rows.push_back({"", "", name, ""});
             window->registration_state().set_items(rows);
         }},
        {"workspace", "proposal-table-scroll", [&] { ordering.set_proposal_search_active(true); },
         [&](const std::vector<std::string>& names) {
             ordering.set_proposal_rows(proposal_lines(names));
         }},
        {"save dialog", "folder-list",
         [&] {
             window->invoke_open_save_dialog("Guardar", "propuesta.pdf", "Documento PDF (*.pdf)",
                                             "pdf");
             ASSERT_TRUE(pump_until([&] { return item("folder-list") != nullptr; }));
         },
         open_folder, "ListItem"},
    };
    // The names of the rows that the list's view reports showing, in the order of their entries
    // (a reused row keeps its place in the tree). The view's own part of the tree is walked: the
    // whole window's would cost seconds a walk with the workspace open.
    const char* view = nullptr;
    const char* role = nullptr;
    const auto showing = [&] {
        std::vector<std::string> out;
        for (const QString& text :
             test::AccessibleTree::showing_texts(item(view), QString::fromLatin1(role))) {
            if (text.startsWith(QStringLiteral("Alfa ")) ||
                text.startsWith(QStringLiteral("Beta ")) ||
                text.startsWith(QStringLiteral("Gama ")) ||
                text.startsWith(QStringLiteral("Delta ")))
                out.push_back(text.toStdString());
        }
        std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
            return std::pair(a.size(), a) < std::pair(b.size(), b);
        });
        return out;
    };
    const auto shows_first = [&](const std::string& name) {
        return pump_until([&] {
            const auto shown = showing();
            return !shown.empty() && shown.front() == name;
        });
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list);
        ASSERT_NO_FATAL_FAILURE(l.open());
        view = l.view;
        role = l.role;
        const auto all = named("Alfa", 30);
        ASSERT_NO_FATAL_FAILURE(l.fill(all));
        ASSERT_TRUE(shows_first("Alfa 0")) << testing::PrintToString(showing());
        // The first rows, as many as the list has room for.
        const auto first = showing();
        EXPECT_LT(first.size(), all.size()) << testing::PrintToString(first);
        EXPECT_EQ(first, std::vector<std::string>(
                             all.begin(), all.begin() + static_cast<std::ptrdiff_t>(first.size())));
        ASSERT_NO_FATAL_FAILURE(l.fill(named("Beta", 3)));
        pump_until([&] { return showing() == named("Beta", 3); });
        EXPECT_EQ(showing(), named("Beta", 3));

        // Seven, then three: the four rows let go stay in the pool.
        ASSERT_NO_FATAL_FAILURE(l.fill(named("Gama", 7)));
        ASSERT_TRUE(shows_first("Gama 0")) << testing::PrintToString(showing());
        ASSERT_NO_FATAL_FAILURE(l.fill(named("Delta", 3)));
        pump_until([&] { return showing() == named("Delta", 3); });
        EXPECT_EQ(showing(), named("Delta", 3));
        ASSERT_NO_FATAL_FAILURE(l.fill({}));
    }
}

// The units editor of a proposal line is a spin box over the Linux bridge: setting its value
// sends the units like typing them; a value no typing could give is refused. The slots of lines
// that a narrower search hid are not in the tree.
TEST_F(AccessibilityTest, UnitsEditorsTakeAValueAndHiddenLinesAreNotInTheTree) {
    window->invoke_complete_login();
    auto ordering = window->ordering_state();
    auto lines = [](int count) {
        std::vector<ProposalRow> rows;
        for (int i = 0; i < count; ++i) {
            ProposalRow r;
            r.kind = "item";
            r.code = std::to_string(700000 + i);
            r.description = "Producto " + std::to_string(i);
            r.position = i + 1;
            r.units_to_order = 12;
            rows.push_back(r);
        }
        return rows;
    };
    std::vector<std::string> sent;
    ordering.on_set_units_to_order([&](const std::string& code, std::int32_t,
                                       const std::string& v) { sent.push_back(code + "=" + v); });
    ordering.set_proposal_rows(lines(10));
    ordering.set_proposal_search_active(true);
    const QString units = QStringLiteral("Unidades Pedidas");
    auto editors = [&] {
        std::vector<QAccessibleInterface*> out;
        walk(tree(), [&](QAccessibleInterface* n) {
            if (n->text(QAccessible::Name) == units && n->role() != QAccessible::StaticText)
                out.push_back(n);
        });
        return out;
    };
    ASSERT_TRUE(pump_until([&] { return editors().size() == 10; })) << editors().size();
    // Narrowed to three lines: three editors remain in the tree.
    ordering.set_proposal_rows(lines(3));
    ASSERT_TRUE(pump_until([&] { return editors().size() == 3; })) << editors().size();

    QAccessibleInterface* editor = editors().front();
    EXPECT_EQ(editor->role(), QAccessible::SpinBox);
    QAccessibleValueInterface* value = editor->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toDouble(), 12);
    EXPECT_EQ(value->maximumValue().toDouble(), 999999999);
    EXPECT_EQ(value->minimumValue().toDouble(), -999999999);
    EXPECT_EQ(value->minimumStepSize().toDouble(), 1);
    const struct {
        double set;
        const char* sent;  // nullptr: refused
        const char* shown;
    } cases[] = {
        {5, "700000=5", "5"},
        {-12, "700000=-12", "-12"},
        {999999999, "700000=999999999", "999999999"},
        {1e9, nullptr, "999999999"},
        {2.5, nullptr, "999999999"},
        {std::nan(""), nullptr, "999999999"},
        {0, "700000=0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        sent.clear();
        value->setCurrentValue(c.set);
        EXPECT_EQ(sent, c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
        EXPECT_EQ(editor->text(QAccessible::Value), QString::fromLatin1(c.shown));
        EXPECT_EQ(value->currentValue().toDouble(), QString::fromLatin1(c.shown).toDouble());
    }
}

// The proposal workspace covers the sidebar and the screen beside it: a screen reader finds the
// window holding the same nodes whatever screen lies beneath (the dashboard, the orders with a
// page of rows, the products list), every node under the workspace reports itself hidden, and a
// hit test over the workspace's lines finds them and nothing beneath. Once the workspace closes,
// the screen beneath is in the tree and showing again.
TEST_F(AccessibilityTest, TheWorkspaceHidesTheScreenItCoversFromAScreenReader) {
    window->invoke_complete_login();
    auto ordering = window->ordering_state();
    ordering.set_orders(orders_page(0, 25));
    std::vector<ProductRow> products;
    for (int i = 0; i < 15; ++i) {
        ProductRow r;
        r.cn = std::to_string(600000 + i);
        r.name = "Producto " + std::to_string(i);
        products.push_back(r);
    }
    window->products_state().set_products(products);
    std::vector<ProposalRow> lines;
    for (int i = 0; i < 3; ++i) {
        ProposalRow r;
        r.kind = "item";
        r.code = std::to_string(700000 + i);
        r.description = "Línea " + std::to_string(i);
        r.position = i + 1;
        lines.push_back(r);
    }
    ordering.set_proposal_rows(lines);
    // The tree as a screen reader reads it: every node's role and name, and whether it shows.
    const auto read = [&] {
        QStringList out;
        walk(tree(), [&](QAccessibleInterface* n) {
            const QAccessible::State s = n->state();
            out << QStringLiteral("%1 \"%2\"%3")
                       .arg(test::AccessibleTree::role_name(n->role()), n->text(QAccessible::Name),
                            s.invisible || s.offscreen ? QStringLiteral(" (hidden)") : QString());
        });
        return out;
    };
    // How many accessible items of the sidebar and the screen beside it (found by their items,
    // not through the tree) report themselves showing, and how many there are.
    const auto beneath = [&] {
        std::pair<int, int> showing_of_all{0, 0};
        std::function<void(QQuickItem*)> visit = [&](QQuickItem* i) {
            if (!i->isVisible()) return;
            if (auto* n = QAccessible::queryAccessibleInterface(i);
                n != nullptr && n->role() != QAccessible::NoRole) {
                ++showing_of_all.second;
                showing_of_all.first += !n->state().invisible && !n->state().offscreen;
            }
            for (QQuickItem* child : i->childItems()) visit(child);
        };
        visit(item("root-row"));
        return showing_of_all;
    };
    const struct {
        const char* page;
        const char* shown;  // an item of the screen, there once it has drawn its rows
    } screens[] = {{"Dashboard", "dashboard-placeholder"},
                   {"Orders", "orders-list"},
                   {"Productos", "product-list"}};
    QStringList first;
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.page);
        window->pane_state().set_left_page(screen.page);
        ASSERT_TRUE(pump_until([&] { return item(screen.shown) != nullptr; }));
        pump_until([] { return false; }, std::chrono::milliseconds(100));
        const int alone = beneath().first;
        EXPECT_GT(alone, 5);
        ordering.set_proposal_search_active(true);
        // The workspace made for this opening (the one before may still await its deletion).
        const auto workspace = [&] {
            return item("workspace-overlay")->property("item").value<QQuickItem*>();
        };
        ASSERT_TRUE(pump_until([&] { return workspace() != nullptr; }));
        pump_until([] { return false; }, std::chrono::milliseconds(100));
        const auto [showing, all] = beneath();
        EXPECT_EQ(showing, 0) << all;
        EXPECT_GE(all, alone);
        const QStringList nodes = read();
        EXPECT_TRUE(nodes.contains(QStringLiteral("text \"Línea 0\"")))
            << nodes.join('\n').toStdString();
        if (first.isEmpty()) {
            first = nodes;
        } else {
            EXPECT_EQ(nodes, first) << nodes.join('\n').toStdString();
        }
        // At the first line's description: that text, not a node of the screen beneath.
        QQuickItem* cell = nullptr;
        std::function<void(QQuickItem*)> find = [&](QQuickItem* i) {
            if (cell == nullptr && i->property("text").toString() == QStringLiteral("Línea 0"))
                cell = i;
            for (QQuickItem* child : i->childItems()) find(child);
        };
        find(workspace());
        ASSERT_NE(cell, nullptr);
        const QPoint at = win()->mapToGlobal(
            cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint());
        QAccessibleInterface* hit = tree()->childAt(at.x(), at.y());
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->text(QAccessible::Name), QStringLiteral("Línea 0"));

        ordering.set_proposal_search_active(false);
        ASSERT_TRUE(pump_until([&] { return workspace() == nullptr; }));
        EXPECT_TRUE(pump_until([&] { return beneath().first == alone; })) << beneath().first;
        EXPECT_NE(read(), first);
    }
}

// While the save dialog is open over the proposal workspace, keys go into the dialog's name field
// and not into the units editor that had them, and a screen reader finds everything but the
// dialog disabled: setting the editor's value does nothing. Once the dialog closes, the editor has
// the keys again and takes values.
TEST_F(AccessibilityTest, TheSaveDialogCoversTheWorkspaceForKeysAndScreenReaders) {
    window->invoke_complete_login();
    auto ordering = window->ordering_state();
    std::vector<ProposalRow> rows;
    for (int i = 0; i < 3; ++i) {
        ProposalRow r;
        r.kind = "item";
        r.code = std::to_string(700000 + i);
        r.description = "Producto " + std::to_string(i);
        r.position = i + 1;
        r.units_to_order = 6;
        rows.push_back(r);
    }
    std::vector<std::string> sent;
    ordering.on_set_units_to_order([&](const std::string& code, std::int32_t,
                                       const std::string& v) { sent.push_back(code + "=" + v); });
    ordering.set_proposal_rows(rows);
    ordering.set_proposal_search_active(true);
    QAccessibleInterface* editor = nullptr;
    ASSERT_TRUE(pump_until([&] {
        walk(tree(), [&](QAccessibleInterface* n) {
            if (n->role() == QAccessible::SpinBox && editor == nullptr) editor = n;
        });
        return editor != nullptr;
    }));
    auto* field = qobject_cast<QQuickItem*>(editor->object());
    ASSERT_NE(field, nullptr);
    const QPoint at = field->mapToScene(QPointF(field->width() / 2, field->height() / 2)).toPoint();
    QTest::mouseClick(win(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(pump_until([&] { return field->hasActiveFocus(); }));
    ASSERT_FALSE(editor->state().disabled);

    int finished = 0;
    window->on_save_dialog_finished([&](bool, const std::string&) { ++finished; });
    window->invoke_open_save_dialog("Guardar propuesta de pedido (PDF)", "propuesta.pdf",
                                    "Documento PDF (*.pdf)", "pdf");
    QQuickItem* name = nullptr;
    ASSERT_TRUE(pump_until([&] {
        name = item("file-name-field");
        return name != nullptr && name->hasActiveFocus();
    }));

    // Keys typed now go into the name field (over its selected stem), none into the editor.
    QTest::keyClick(win(), Qt::Key_4);
    pump_until([] { return false; }, std::chrono::milliseconds(30));
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("4.pdf"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("6"));

    // Through the accessibility interfaces: everything but the dialog and its own pop-up layer is
    // disabled, the editor refuses a value, and the dialog's nodes are enabled.
    EXPECT_TRUE(editor->state().disabled);
    editor->valueInterface()->setCurrentValue(4);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("6"));
    int outside = 0;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* i) {
        if (!i->isVisible()) return;
        if (auto* n = QAccessible::queryAccessibleInterface(i);
            n && n->role() != QAccessible::NoRole) {
            ++outside;
            EXPECT_TRUE(n->state().disabled) << n->text(QAccessible::Name).toStdString();
        }
        for (QQuickItem* child : i->childItems()) visit(child);
    };
    visit(item("root-layout"));
    EXPECT_GT(outside, 20);
    QAccessibleInterface* name_node = QAccessible::queryAccessibleInterface(name);
    ASSERT_NE(name_node, nullptr);
    EXPECT_FALSE(name_node->state().disabled);
    EXPECT_TRUE(sent.empty());

    // Escape closes the dialog: the editor is enabled, has the keys back and takes values.
    QTest::keyClick(win(), Qt::Key_Escape);
    ASSERT_TRUE(pump_until([&] { return finished == 1; }));
    EXPECT_TRUE(pump_until([&] { return field->hasActiveFocus(); }));
    EXPECT_FALSE(editor->state().disabled);
    QTest::keyClick(win(), Qt::Key_End);
    QTest::keyClick(win(), Qt::Key_Backspace);
    QTest::keyClick(win(), Qt::Key_5);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("5"));
    editor->valueInterface()->setCurrentValue(4);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("4"));
    EXPECT_EQ(sent, (std::vector<std::string>{"700000=", "700000=5", "700000=4"}));
}

}  // namespace
}  // namespace dosario::gui
