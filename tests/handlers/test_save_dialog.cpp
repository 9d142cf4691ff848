// The downloads' save dialog on the real main window, driven with keys and clicks as a user
// would: a new name typed in the shown folder, a name without extension, a full path, a folder's
// name, an existing file, a missing folder and cancelling, each checked against the written file;
// and the folder list as a screen reader knows it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <QtQuickTest/quicktest.h>
#include <QAccessible>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <unistd.h>

#include "gui/exports/reports.hpp"
#include "gui/handlers/notices.hpp"
#include "gui/handlers/products.hpp"
#include "gui/inventory/product_inventory.hpp"
#include "gui/runtime.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "support/temp_dir.hpp"
#include "support/wait.hpp"
#include "support/window_with_handlers.hpp"

namespace dosario::gui {
namespace {

using namespace std::chrono_literals;
using dosario::test::pump_until;
namespace fs = std::filesystem;

// The shown item named `name` (rows kept for reuse and closed dialogs are hidden).
QQuickItem* find_item(QQuickItem* root, const QString& name) {
    if (root == nullptr || !root->isVisible()) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems()) {
        if (auto* found = find_item(child, name)) return found;
    }
    return nullptr;
}

std::set<std::string> entries(const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        out.insert(fs::relative(e.path(), folder).string());
    }
    return out;
}

class SaveDialogTest : public dosario::test::WindowWithHandlers {
  protected:
    void install_handlers() override {
        handlers::register_product_handlers(*window);
        show_active();
        fs::create_directories(home / "Descargas");
        fs::create_directories(home / "config");
        test::write_file(home / "config" / "user-dirs.dirs",
                         "XDG_DOWNLOAD_DIR=\"$HOME/Descargas\"\n");
    }

    ProductsStateFacade products() { return window->products_state(); }

    QQuickItem* item(const char* name) {
        return find_item(quick()->contentItem(), QString::fromLatin1(name));
    }
    std::string text_of(const char* name) {
        QQuickItem* found = item(name);
        return found == nullptr ? "<none>" : found->property("text").toString().toStdString();
    }
    QObject* dialog() {
        auto* loader = quick()->findChild<QObject*>("save-dialog");
        return loader == nullptr ? nullptr : loader->property("item").value<QObject*>();
    }
    /// A notice still shown has a clearing pending, which empties whatever notice is shown when
    /// it runs: a case that reads the notice of its save waits for it first, so that on a slow
    /// machine the last case's clearing does not empty this one's notice before it is read.
    void wait_for_notice_cleared() {
        ASSERT_TRUE(pump_until([&] { return products().get_notice_text().empty(); },
                               handlers::kNoticeLifetime + 2s));
    }
    /// Opens the CSV (or PDF) download's dialog and waits until it takes keys and is laid out
    /// (before, its buttons all stand at one point, and a click there meets the topmost).
    void open_dialog(bool pdf = false) {
        pdf ? products().invoke_export_inventory_pdf() : products().invoke_export_inventory_csv();
        ASSERT_TRUE(pump_until([&] {
            QQuickItem* field = item("file-name-field");
            return dialog() != nullptr && field != nullptr && field->hasActiveFocus();
        }));
        ASSERT_TRUE(QQuickTest::qWaitForPolish(quick()));
    }
    void type(const std::string& text) {
        for (const char c : text) QTest::keyClick(quick(), c);
        QCoreApplication::processEvents();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(quick(), key, modifiers);
        QCoreApplication::processEvents();
    }
    /// Replaces the whole name field with `text`.
    void retype(const std::string& text) {
        press(Qt::Key_A, Qt::ControlModifier);
        type(text);
    }
    void click(const char* name) {
        QQuickItem* target = item(name);
        ASSERT_NE(target, nullptr) << name;
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(quick(), Qt::LeftButton, {}, centre.toPoint());
        QCoreApplication::processEvents();
    }
    bool closed() {
        return pump_until([&] { return dialog() == nullptr; }, 2s);
    }

    test::TempDir home;
    // The dialog starts in the user's downloads folder; this one has none of its own.
    test::ScopedEnv home_env{"HOME", home.path().c_str()};
    test::ScopedEnv config_env{"XDG_CONFIG_HOME", (home / "config").c_str()};
};

const std::string& inventory_csv() {
    static const std::string bytes = exports::inventory_csv(inventory::build_sample_inventory());
    return bytes;
}

}  // namespace

TEST_F(SaveDialogTest, OpensInSpanishWithTheProposedNameAndFilter) {
    open_dialog();
    EXPECT_EQ(text_of("save-title"), "Guardar inventario de productos (Excel/CSV)");
    EXPECT_EQ(text_of("file-name-field"), "Inventario_Productos.csv");
    EXPECT_EQ(text_of("filter-name"), "Valores separados por punto y coma (*.csv)");
    EXPECT_EQ(text_of("save-button"), "Guardar");
    EXPECT_EQ(text_of("cancel-button"), "Cancelar");
    EXPECT_EQ(text_of("folder-path"), (home / "Descargas").string());
    // The name before the extension is selected, so typing replaces just that.
    EXPECT_EQ(item("file-name-field")->property("selectedText").toString().toStdString(),
              "Inventario_Productos");
}

TEST_F(SaveDialogTest, ANewNameTypedInTheShownFolderIsWrittenWithEnter) {
    open_dialog();
    type("informe");
    EXPECT_EQ(text_of("file-name-field"), "informe.csv");
    press(Qt::Key_Return);
    ASSERT_TRUE(closed());
    EXPECT_EQ(products().get_notice_text(), "✔ Excel guardado: informe.csv");
    EXPECT_FALSE(products().get_notice_is_error());
    EXPECT_EQ(test::read_file(home / "Descargas" / "informe.csv"), inventory_csv());
}

TEST_F(SaveDialogTest, NamesWithoutExtensionAndFullPathsWithTheButton) {
    const fs::path elsewhere = home / "otra carpeta";
    fs::create_directories(elsewhere);
    struct Case {
        bool pdf;
        std::string typed;
        fs::path written;
    };
    const Case cases[] = {
        {false, "sin_extension", home / "Descargas" / "sin_extension.csv"},
        {true, "inventario", home / "Descargas" / "inventario.pdf"},
        {false, (elsewhere / "completo").string(), elsewhere / "completo.csv"},
        {true, (elsewhere / "Informe.PDF").string(), elsewhere / "Informe.PDF"},
        {false, "../junto_a_descargas.csv", home / "junto_a_descargas.csv"},
    };
    const std::string pdf =
        exports::inventory_pdf(inventory::build_sample_inventory(), local_today());
    for (const auto& c : cases) {
        wait_for_notice_cleared();
        open_dialog(c.pdf);
        retype(c.typed);
        click("save-button");
        ASSERT_TRUE(closed()) << c.typed;
        EXPECT_EQ(products().get_notice_text(),
                  std::string(c.pdf ? "✔ PDF guardado: " : "✔ Excel guardado: ") +
                      c.written.filename().string())
            << c.typed;
        EXPECT_EQ(test::read_file(c.written), c.pdf ? pdf : inventory_csv()) << c.typed;
    }
}

TEST_F(SaveDialogTest, AnExistingFileIsReplacedOnceConfirmed) {
    const fs::path existing = home / "Descargas" / "informe.csv";
    test::write_file(existing, "earlier");
    open_dialog();
    retype("informe");
    press(Qt::Key_Return);
    // Asked first: nothing written yet, and the button says what the next press does.
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(text_of("save-button"), "Reemplazar");
    EXPECT_EQ(text_of("save-message"), "«informe.csv» ya existe. ¿Desea reemplazarlo?");
    EXPECT_EQ(test::read_file(existing), "earlier");
    // Editing the name takes the question back.
    type("x");
    EXPECT_EQ(text_of("save-button"), "Guardar");
    EXPECT_EQ(text_of("save-message"), "");
    press(Qt::Key_Backspace);
    press(Qt::Key_Return);
    EXPECT_EQ(text_of("save-button"), "Reemplazar");
    press(Qt::Key_Return);
    ASSERT_TRUE(closed());
    EXPECT_EQ(products().get_notice_text(), "✔ Excel guardado: informe.csv");
    EXPECT_EQ(test::read_file(existing), inventory_csv());
}

TEST_F(SaveDialogTest, FoldersOpenAndMissingFoldersAreNamed) {
    fs::create_directories(home / "Descargas" / "marzo");
    test::write_file(home / "Descargas" / "marzo" / "viejo.csv", "old");
    open_dialog();
    // The list shows the folder and, inside it, the files of the filter.
    ASSERT_TRUE(pump_until([&] { return text_of("row-name") == "marzo"; }, 5s));
    retype("marzo");
    press(Qt::Key_Return);
    EXPECT_EQ(text_of("folder-path"), (home / "Descargas" / "marzo").string());
    // The proposed name comes back for the folder just opened.
    EXPECT_EQ(text_of("file-name-field"), "Inventario_Productos.csv");

    retype("falta/nuevo");
    press(Qt::Key_Return);
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(text_of("save-message"),
              "La carpeta «" + (home / "Descargas" / "marzo" / "falta").string() + "» no existe.");

    // The folder above, then a file of the list chosen with a double click: asked, then saved.
    click("up-button");
    EXPECT_EQ(text_of("folder-path"), (home / "Descargas").string());
    retype("marzo");
    press(Qt::Key_Return);
    ASSERT_TRUE(pump_until([&] { return text_of("row-name") == "viejo.csv"; }, 5s));
    QQuickItem* row = item("folder-row-0");
    ASSERT_NE(row, nullptr);
    const QPoint at = row->mapToScene(QPointF(40, row->height() / 2)).toPoint();
    QTest::mouseDClick(quick(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    EXPECT_EQ(text_of("file-name-field"), "viejo.csv");
    EXPECT_EQ(text_of("save-button"), "Reemplazar");
    click("save-button");
    ASSERT_TRUE(closed());
    EXPECT_EQ(test::read_file(home / "Descargas" / "marzo" / "viejo.csv"), inventory_csv());
    EXPECT_EQ(products().get_notice_text(), "✔ Excel guardado: viejo.csv");
}

// The folder list is what a screen reader knows as a list of named entries: reached with the
// keyboard, its first entry is current, focused and selected; Down and Up move the current
// entry, and Enter opens a folder.
TEST_F(SaveDialogTest, TheFolderListIsAListOfNamedEntriesTheKeysMoveThrough) {
    fs::create_directories(home / "Descargas" / "marzo");
    test::write_file(home / "Descargas" / "viejo.csv", "old");
    open_dialog();
    ASSERT_TRUE(
        pump_until([&] { return item("folder-list")->property("count").toInt() == 2; }, 5s));
    QAccessible::setActive(true);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(item("folder-list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    // Each entry by name, and whether it is focused and selected.
    auto shown = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* entry = list->child(i);
            if (entry == nullptr || entry->role() != QAccessible::ListItem) continue;
            const QAccessible::State st = entry->state();
            out.push_back(entry->text(QAccessible::Name).toStdString() +
                          (st.focused ? " focused" : "") + (st.selected ? " selected" : ""));
        }
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"marzo", "viejo.csv"}));

    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(pump_until([&] { return item("folder-list")->hasActiveFocus(); }));
    EXPECT_EQ(shown(), (std::vector<std::string>{"marzo focused selected", "viejo.csv"}));
    press(Qt::Key_Down);
    EXPECT_EQ(shown(), (std::vector<std::string>{"marzo", "viejo.csv focused selected"}));
    press(Qt::Key_Up);
    EXPECT_EQ(shown(), (std::vector<std::string>{"marzo focused selected", "viejo.csv"}));
    press(Qt::Key_Return);
    EXPECT_EQ(text_of("folder-path"), (home / "Descargas" / "marzo").string());
}

// Going up a folder, with Backspace or the up button, makes the folder just left the current
// entry, in view, as file dialogs do; a folder opened from the list starts at its first entry.
// The list never holds the keyboard focus without a current entry, which a screen reader knows
// as the focused and selected one.
TEST_F(SaveDialogTest, GoingUpMakesTheFolderJustLeftTheCurrentEntry) {
    // More folders than the list shows at once; the one left lies below the first screen.
    for (int i = 1; i <= 30; ++i) {
        fs::create_directories(home / "Descargas" / ("carpeta " + std::to_string(100 + i)));
    }
    fs::create_directories(home / "Descargas" / "carpeta 127" / "dentro");
    test::write_file(home / "Descargas" / "viejo.csv", "old");
    open_dialog();
    QQuickItem* list = item("folder-list");
    ASSERT_TRUE(pump_until([&] { return list->property("count").toInt() == 31; }, 5s));
    QAccessible::setActive(true);
    // The entries that a screen reader is told are focused or selected, and whether the current
    // one is wholly in view.
    auto marked = [&] {
        std::vector<std::string> out;
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(list);
        for (int i = 0; node != nullptr && i < node->childCount(); ++i) {
            QAccessibleInterface* entry = node->child(i);
            if (entry == nullptr || entry->role() != QAccessible::ListItem) continue;
            const QAccessible::State st = entry->state();
            if (st.focused || st.selected) {
                out.push_back(entry->text(QAccessible::Name).toStdString() +
                              (st.focused ? " focused" : "") + (st.selected ? " selected" : ""));
            }
        }
        auto* current = list->property("currentItem").value<QQuickItem*>();
        if (current == nullptr) {
            out.push_back("no current entry");
        } else if (!current->isVisible() ||
                   !list->mapRectToScene(QRectF(0, 0, list->width(), list->height()))
                        .contains(current->mapRectToScene(
                            QRectF(0, 0, current->width(), current->height())))) {
            out.push_back("current entry out of view");
        }
        return out;
    };
    auto settled_on = [&](const std::vector<std::string>& want) {
        return pump_until([&] { return marked() == want; }, 5s);
    };

    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(settled_on({"carpeta 101 focused selected"})) << testing::PrintToString(marked());
    for (int i = 0; i < 26; ++i) press(Qt::Key_Down);
    ASSERT_TRUE(settled_on({"carpeta 127 focused selected"})) << testing::PrintToString(marked());
    press(Qt::Key_Return);
    EXPECT_EQ(text_of("folder-path"), (home / "Descargas" / "carpeta 127").string());
    EXPECT_TRUE(settled_on({"dentro focused selected"})) << testing::PrintToString(marked());
    press(Qt::Key_Backspace);
    EXPECT_EQ(text_of("folder-path"), (home / "Descargas").string());
    EXPECT_TRUE(settled_on({"carpeta 127 focused selected"})) << testing::PrintToString(marked());

    // The up button: the name field keeps the keyboard focus, the folder left is selected.
    press(Qt::Key_Return);
    ASSERT_TRUE(settled_on({"dentro focused selected"})) << testing::PrintToString(marked());
    press(Qt::Key_Tab);
    ASSERT_TRUE(pump_until([&] { return item("file-name-field")->hasActiveFocus(); }));
    click("up-button");
    EXPECT_EQ(text_of("folder-path"), (home / "Descargas").string());
    EXPECT_TRUE(settled_on({"carpeta 127 selected"})) << testing::PrintToString(marked());
    EXPECT_TRUE(item("file-name-field")->hasActiveFocus());
    // Tab back into the list finds the same entry current.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(settled_on({"carpeta 127 focused selected"})) << testing::PrintToString(marked());
}

// A pasted name holding a control character (a line break, a tab, NUL, DEL, a C1 one) is
// refused, said in Spanish beside the buttons, and stays in the field as pasted, to be
// corrected; nothing is written. A plain pasted name is saved.
TEST_F(SaveDialogTest, APastedNameWithAControlCharacterIsRefusedAndKept) {
    const std::string refused =
        "El nombre no puede llevar saltos de línea ni otros caracteres de control.";
    // The pasted name with its control characters written out, for the messages.
    auto written_out = [](const QString& name) {
        std::string out;
        for (const QChar c : name) {
            out += !c.isPrint() && c != u' '
                       ? "<U+" + QString::number(c.unicode(), 16).toStdString() + ">"
                       : QString(c).toStdString();
        }
        return out;
    };
    const struct {
        QString pasted;
        const char* written;  // "" when refused
    } cases[] = {
        {QStringLiteral("pedido\r\nmarzo"), ""},
        {QStringLiteral("pedido marzo\r\n"), ""},
        {QStringLiteral("pedido\tmarzo"), ""},
        {QStringLiteral("pedido") + QChar(u'\0') + QStringLiteral("marzo"), ""},
        {QStringLiteral("pedido\x7fmarzo"), ""},
        {QStringLiteral("pedido\u0085marzo"), ""},
        // Drawn as nothing, they make the name show as another: "exe.csv" here.
        {QStringLiteral("\u202evsc.exe"), ""},
        {QStringLiteral("pedido\u200bmarzo"), ""},
        {QStringLiteral("pedido\u2028marzo"), ""},
        {QStringLiteral("pedido\u2066marzo\u2069"), ""},
        {QStringLiteral("pedido marzo"), "pedido marzo.csv"},
        {QStringLiteral("año ñ é"), "año ñ é.csv"},
    };
    for (const QSize size : {QSize(1000, 700), QSize(1280, 800)}) {
        quick()->resize(size);
        for (const auto& c : cases) {
            const std::string tag = written_out(c.pasted) + " at " + std::to_string(size.width());
            open_dialog();
            QGuiApplication::clipboard()->setText(c.pasted);
            press(Qt::Key_A, Qt::ControlModifier);
            press(Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(item("file-name-field")->property("text").toString(), c.pasted) << tag;
            press(Qt::Key_Return);
            if (*c.written != '\0') {
                ASSERT_TRUE(closed()) << tag;
                EXPECT_EQ(test::read_file(home / "Descargas" / c.written), inventory_csv()) << tag;
                continue;
            }
            ASSERT_NE(dialog(), nullptr) << tag;
            EXPECT_EQ(text_of("save-message"), refused) << tag;
            EXPECT_FALSE(item("save-message")->property("truncated").toBool()) << tag;
            EXPECT_EQ(item("file-name-field")->property("text").toString(), c.pasted) << tag;
            EXPECT_TRUE(item("file-name-field")->hasActiveFocus()) << tag;
            // The button says the same.
            click("save-button");
            EXPECT_EQ(text_of("save-message"), refused) << tag;
            press(Qt::Key_Escape);
            ASSERT_TRUE(closed()) << tag;
        }
        EXPECT_EQ(entries(home / "Descargas"),
                  (std::set<std::string>{"año ñ é.csv", "pedido marzo.csv"}));
        fs::remove(home / "Descargas" / "pedido marzo.csv");
        fs::remove(home / "Descargas" / "año ñ é.csv");
    }
}

// A name as long as the file system takes is saved like any other, with a letter of two bytes
// in it as well; a name one byte longer is refused by the system and said so, and leaves
// nothing behind.
TEST_F(SaveDialogTest, ANameAsLongAsTheFileSystemTakesIsSaved) {
    const long longest = ::pathconf((home / "Descargas").c_str(), _PC_NAME_MAX);
    ASSERT_GT(longest, 16);
    const auto name_of = [](long bytes, const std::string& start) {
        return start + std::string(static_cast<std::size_t>(bytes) - start.size() - 4, 'x') +
               ".csv";
    };
    const std::string cases[] = {name_of(longest, "informe"), name_of(longest, "año"),
                                 name_of(longest - 7, "informe")};
    std::set<std::string> saved;
    for (const std::string& name : cases) {
        SCOPED_TRACE(name.size());
        wait_for_notice_cleared();
        open_dialog();
        QGuiApplication::clipboard()->setText(QString::fromStdString(name));
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_V, Qt::ControlModifier);
        press(Qt::Key_Return);
        ASSERT_TRUE(closed());
        EXPECT_EQ(products().get_notice_text(), "✔ Excel guardado: " + name);
        EXPECT_FALSE(products().get_notice_is_error());
        EXPECT_EQ(test::read_file(home / "Descargas" / name), inventory_csv());
        saved.insert(name);
        EXPECT_EQ(entries(home / "Descargas"), saved);
    }

    const std::string too_long = name_of(longest + 1, "informe");
    wait_for_notice_cleared();
    open_dialog();
    QGuiApplication::clipboard()->setText(QString::fromStdString(too_long));
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);
    press(Qt::Key_Return);
    ASSERT_TRUE(closed());
    EXPECT_TRUE(products().get_notice_is_error());
    EXPECT_EQ(products().get_notice_text(), "❌ Error: File name too long");
    EXPECT_EQ(entries(home / "Descargas"), saved);
}

TEST_F(SaveDialogTest, CancellingWritesNothing) {
    const auto before = entries(home.path());
    for (const bool escape : {false, true}) {
        wait_for_notice_cleared();
        open_dialog();
        retype("no_se_guarda");
        escape ? press(Qt::Key_Escape) : click("cancel-button");
        ASSERT_TRUE(closed()) << escape;
        EXPECT_EQ(products().get_notice_text(), "Descarga cancelada");
        EXPECT_FALSE(products().get_notice_is_error());
    }
    EXPECT_EQ(entries(home.path()), before);
}

TEST_F(SaveDialogTest, TheNextDialogOpensWhereTheLastDownloadWent) {
    fs::create_directories(home / "informes");
    open_dialog();
    retype((home / "informes" / "uno").string());
    press(Qt::Key_Return);
    ASSERT_TRUE(closed());
    open_dialog(true);
    EXPECT_EQ(text_of("folder-path"), (home / "informes").string());
    EXPECT_EQ(text_of("file-name-field"), "Inventario_Productos.pdf");
}

TEST_F(SaveDialogTest, ASecondDownloadReplacesTheOpenDialog) {
    open_dialog();
    open_dialog(true);
    EXPECT_EQ(text_of("save-title"), "Guardar inventario de productos (PDF)");
    retype("segundo");
    press(Qt::Key_Return);
    ASSERT_TRUE(closed());
    EXPECT_EQ(products().get_notice_text(), "✔ PDF guardado: segundo.pdf");
    EXPECT_EQ(entries(home / "Descargas"), std::set<std::string>{"segundo.pdf"});
}

TEST_F(SaveDialogTest, StaysInsideTheWindow) {
    for (const QSize size :
         {QSize(640, 480), QSize(1000, 700), QSize(1280, 800), QSize(1920, 1080)}) {
        quick()->resize(size);
        open_dialog();
        ASSERT_TRUE(pump_until(
            [&] {
                const QRectF box(dialog()->property("x").toReal(), dialog()->property("y").toReal(),
                                 dialog()->property("width").toReal(),
                                 dialog()->property("height").toReal());
                return QRectF(QPointF(0, 0), QSizeF(size)).contains(box) && box.width() > 300;
            },
            2s))
            << size.width() << "x" << size.height();
        press(Qt::Key_Escape);
        ASSERT_TRUE(closed());
    }
}

}  // namespace dosario::gui
