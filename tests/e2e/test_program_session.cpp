// The real program end to end: the built `dosario`, unchanged, against the local backend with its
// own configuration folder, the sample medicines database and the stand-in models, driven through
// its window by the UI driver plugin (synthesized clicks and keys, as a user gives them). Every
// step rests on a handler that the application set-up registers, so a forgotten registration
// fails here. The end is checked too: exit status 0, the runtime's threads joined, and nothing
// written after the application object was destroyed.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gui/i18n.hpp"
#include "gui/inventory/product_inventory.hpp"
#include "support/backend.hpp"
#include "support/program_process.hpp"
#include "support/screen_reader_session.hpp"
#include "support/ses_track.hpp"
#include "support/temp_dir.hpp"
#include "support/ui_driver.hpp"
#include "support/wait.hpp"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr char kAppGone[] = "ui-driver: application destroyed";

// How long the listener may take to hear what the program reported. It asks the program back
// about every event it hears, so on a busy machine it can fall some seconds behind; a wait ends
// as soon as what it waits for is heard.
constexpr auto kHeardWithin = 45s;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

/// True when a log line written by the thread named `thread` contains `text`.
bool logged_by(const std::string& out, const std::string& thread, const std::string& text) {
    for (const auto& l : lines_of(out)) {
        if (l.find(" " + thread + " ") != std::string::npos && l.find(text) != std::string::npos)
            return true;
    }
    return false;
}

class ProgramSession : public ::testing::Test {
  protected:
    /// A driver step's outcome, with the program's output when it failed.
    ::testing::AssertionResult step(const dosario::Result<void>& r) {
        if (r) return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure() << r.error().message << "\n";
        // A program that ended (its driver gone with it) says how, once it has been reaped.
        if (const auto status = program->wait(2s)) {
            failure << "the program ended with status " << *status << "\n";
        }
        return failure << program->output();
    }
    /// Text of a shown item, or the error, for failure messages.
    std::string shown_text(std::string_view selector) {
        auto v = ui.command({"get", selector, "text"});
        return v ? *v : v.error().message;
    }

    void SetUp() override {
        backend.load_sample_data();
        ASSERT_TRUE(backend.start());
        fs::create_directories(config);
        fs::permissions(config, fs::perms::owner_all);
        fs::create_directories(dir / "runtime");
        fs::permissions(dir / "runtime", fs::perms::owner_all);
        dosario::test::write_file(config / "config.yaml",
                                  "application:\n  url: " + backend.url() +
                                      "\n  pharmacy_id: " + backend.pharmacy_id().to_string() +
                                      "\n  request_timeout_millis: '5000'\n"
                                      "  prescription_db_path: " DOSARIO_BINARY_DIR
                                      "/fixtures/prescriptions.db\n");
    }

    /// Starts the program and waits for its driver to connect; `desktop` puts it in a session
    /// of its own (a screen reader's), else it draws offscreen.
    void start(const std::vector<std::string>& desktop = {"QT_QPA_PLATFORM=offscreen"}) {
        std::vector<std::string> env = {
            "HOME=" + (dir / "home").string(),
            "XDG_RUNTIME_DIR=" + (dir / "runtime").string(),
            "DOSARIO_CONFIG_DIR=" + config.string(),
            "HF_HOME=" DOSARIO_BINARY_DIR "/models/hf",
            "HF_HUB_OFFLINE=1",
            // No camera: the face check reports it missing and the password sign-in is used.
            "DOSARIO_CAMERA_INDEX=4000000",
            "NO_COLOR=1",
            "SPDLOG_LEVEL=info,dosario_gui::runtime=debug",
        };
        env.insert(env.end(), desktop.begin(), desktop.end());
        for (auto& e : ui.environment()) env.push_back(e);
        program = std::make_unique<dosario::test::ProgramProcess>(env, dir / "output.log");
        ASSERT_TRUE(program->started());
        ASSERT_TRUE(ui.accept(90s)) << program->output();
    }

    /// Waits for the program to end and checks that it ended in order: status 0, every thread of
    /// the runtime joined, and nothing written once the application object was gone; and that
    /// the UI bridge met no unknown name.
    /// Quits as a user does, through "Archivo" → "Salir", and checks the orderly end.
    void quit_from_menu() {
        ASSERT_TRUE(step(ui.click("text=Archivo")));
        ASSERT_TRUE(step(ui.click("text=Salir")));
        expect_orderly_end();
    }

    void expect_orderly_end() {
        const auto status = program->wait(60s);
        const std::string out = program->output();
        ASSERT_EQ(status, 0) << out;
        const auto lines = lines_of(out);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), kAppGone) << "written after the application was destroyed:\n"
                                          << out;
        EXPECT_NE(out.find("Joined thread camera"), std::string::npos) << out;
        EXPECT_NE(out.find("Runtime stopped"), std::string::npos) << out;
        EXPECT_LT(out.find("Runtime stopped"), out.find(kAppGone)) << out;
        // Every name the code used on the way exists in the QML.
        EXPECT_EQ(out.find("UI bridge: "), std::string::npos) << out;
    }

    /// How the password is sent: the sign-in button, or Enter in the password field.
    enum class Submit { Button, Enter };

    /// Picks the user of tile `tile` and signs in with the sample password; gives the user name.
    /// With `first`, also checks that picking the user started the face check, whose prompt
    /// and camera loop write under their thread names (there is no camera here).
    std::string sign_in(int tile, bool first = false, Submit submit = Submit::Button) {
        const std::string selector = "name=user-tile-" + std::to_string(tile);
        EXPECT_TRUE(ui.wait_visible(selector)) << program->output();
        auto user = ui.command({"get", selector, "username"});
        EXPECT_TRUE(user.ok()) << user.error().message;
        EXPECT_TRUE(step(ui.click(selector)));
        if (first) {
            EXPECT_TRUE(dosario::test::eventually(
                [&] {
                    const auto out = program->output();
                    return logged_by(out, "biometric-prompt", "Falling back to webcam") &&
                           logged_by(out, "camera", "Failed to create camera");
                },
                30s))
                << program->output();
        }
        EXPECT_TRUE(step(ui.click("name=password-field")));
        EXPECT_TRUE(step(ui.type("demo")));
        // With a screen reader listening, keys reach the program only after the accessibility
        // registry has seen them.
        EXPECT_TRUE(ui.wait_property("name=password-field", "text", "demo"))
            << shown_text("name=password-field");
        EXPECT_TRUE(
            step(submit == Submit::Button ? ui.click("name=sign-in-button") : ui.key("Return")));
        EXPECT_TRUE(ui.wait_property("root", "loggedIn", "true")) << program->output();
        return user.ok() ? *user : std::string();
    }

    /// Opens the orders screen from the sidebar, as a user does, and waits for its first page of
    /// the backend's 80 sample orders.
    void open_orders() {
        ASSERT_TRUE(step(ui.click("text=Inventario")));
        ASSERT_TRUE(step(ui.click("text=Panel de control")));
        ASSERT_TRUE(ui.wait_property("name=paging-summary", "text", "1 - 25 de 80 pedidos"))
            << shown_text("name=paging-summary") << program->output();
        ASSERT_TRUE(ui.wait_property("name=paging-bar", "loading", "false"));
        // The first click beside the expanded menu folds it away.
        ASSERT_TRUE(step(ui.click("name=orders-title")));
        ASSERT_TRUE(ui.wait_visible("text=Panel de control", false));
    }
    std::string shown_count() {
        auto v = ui.command({"get", "name=orders-list", "count"});
        return v ? *v : v.error().message;
    }
    /// Waits until the orders list shows `summary` over as many rows and its load has ended ("<"
    /// and ">" go on from there).
    ::testing::AssertionResult shows_page(const std::string& summary, int rows) {
        if (!ui.wait_property("name=paging-summary", "text", summary) ||
            !ui.wait_property("name=orders-list", "count", std::to_string(rows)) ||
            !ui.wait_property("name=paging-bar", "loading", "false")) {
            return ::testing::AssertionFailure()
                   << "wanted " << summary << " over " << rows << " rows, shown "
                   << shown_text("name=paging-summary") << " over " << shown_count() << " rows";
        }
        return ::testing::AssertionSuccess();
    }

    /// Rewrites one line of the settings file that SetUp wrote.
    void set_setting(const std::string& from, const std::string& to) {
        std::string text = dosario::test::read_file(config / "config.yaml");
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, from.size(), to);
        dosario::test::write_file(config / "config.yaml", text);
    }

    dosario::test::TempDir dir;
    fs::path config = dir / "config";
    dosario::test::Backend backend;
    dosario::test::UiDriver ui{dir.path()};
    std::unique_ptr<dosario::test::ProgramProcess> program;
};

}  // namespace

TEST_F(ProgramSession, StartsAndQuitsInOrder) {
    start();
    // The user list has arrived: the set-up's first task ran on the runtime.
    ASSERT_TRUE(ui.wait_visible("name=user-tile-0")) << program->output();
    auto closed = ui.command({"close"});
    ASSERT_TRUE(closed.ok()) << closed.error().message;
    expect_orderly_end();
}

TEST_F(ProgramSession, SignsInTestsADeviceEnrollsSignsOutAndQuits) {
    start();
    const std::string user = sign_in(0, true);
    ASSERT_FALSE(user.empty());
    // The workspace shows the signed-in user (the session watcher mirrors it into the window).
    EXPECT_TRUE(ui.wait_property("name=name-text", "text", user)) << program->output();
    EXPECT_EQ(backend.requests(dosario::test::Route::Login).size(), 1u);

    // A device test from the menu: the stripe reader's dialog decodes a swiped track.
    ASSERT_TRUE(step(ui.click("text=Dispositivos")));
    ASSERT_TRUE(step(ui.click("text=Prueba de Lector de Banda Magnética")));
    ASSERT_TRUE(ui.wait_visible("name=stripe-swipe-field"));
    // The reader types the track with its check character, then Enter.
    ASSERT_TRUE(step(ui.type(dosario::test::ses_frame("1234567890123456", "ABCDEFGHIJKLMNOP", "07",
                                                      "GARCIA/LOPEZ/ANA", ';'))));
    ASSERT_TRUE(step(ui.key("Return")));
    EXPECT_TRUE(ui.wait_property("name=stripe-status", "text", "¡Lectura exitosa!"))
        << shown_text("name=stripe-status");
    ASSERT_TRUE(step(ui.click("name=stripe-close-button")));
    ASSERT_TRUE(ui.wait_visible("name=stripe-swipe-field", false));

    // Passkey enrollment from the account menu: the server accepts it and the key is stored.
    ASSERT_TRUE(step(ui.click("name=footer")));
    ASSERT_TRUE(step(ui.click("text=👤 Configurar Biometría")));
    ASSERT_TRUE(step(ui.click("name=enroll-touch")));
    EXPECT_TRUE(ui.wait_property("name=status-text", "text", "¡Passkey registrado con éxito!"));
    ASSERT_EQ(backend.credentials().size(), 1u);
    EXPECT_EQ(backend.credentials()[0].username, user);
    ASSERT_TRUE(step(ui.click("name=cancel-touch")));

    // Sign-out from the menu back to the user list; another user signs in and quits.
    ASSERT_TRUE(step(ui.click("text=Archivo")));
    ASSERT_TRUE(step(ui.click("text=Cerrar sesión")));
    ASSERT_TRUE(ui.wait_property("root", "loggedIn", "false"));
    ASSERT_TRUE(ui.wait_visible("name=user-tile-1"));
    const std::string second = sign_in(1);
    EXPECT_TRUE(ui.wait_property("name=name-text", "text", second));
    quit_from_menu();
}

namespace {

using dosario::test::HeardEvent;

/// The focus gains among `heard`, from its `from`th event on.
std::vector<HeardEvent> focus_gains(const std::vector<HeardEvent>& heard, std::size_t from = 0) {
    std::vector<HeardEvent> out;
    for (std::size_t i = from; i < heard.size(); ++i) {
        if (heard[i].type == "object:state-changed:focused" && heard[i].detail1 == 1)
            out.push_back(heard[i]);
    }
    return out;
}

/// Whether the listener hears, in time, the focus go last (of what it heard from its `from`th
/// event on) to an object named `name`, of `role` where one is given.
bool hears_focus(const dosario::test::ScreenReaderSession& reader, std::size_t from,
                 const std::string& name, const std::string& role = {}) {
    return dosario::test::eventually(
        [&] {
            const auto gains = focus_gains(reader.heard(), from);
            return !gains.empty() && gains.back().name == name &&
                   (role.empty() || gains.back().role == role);
        },
        kHeardWithin);
}

/// The heard events, one a line, for failure messages.
std::string shown(const std::vector<HeardEvent>& heard) {
    std::string out;
    for (const auto& e : heard) {
        out += e.application + " " + e.type + " " + std::to_string(e.detail1) + " " + e.object +
               " [" + e.role + "] \"" + e.name + "\" in [" + e.parent_role + "]\n";
    }
    return out;
}

}  // namespace

// With a screen reader listening, as every one does, for state changes, focus and caret moves:
// the password field clicked is reported focused before its caret moves (a screen reader that
// hears the caret of an unfocused field first takes the focus that follows in silence), and once
// the sign-in has taken the field away the focus reported is no longer on it. Signing out through
// the account menu and through "Archivo", signing in again after each, and quitting all end in
// order, and the listener has heard the program all along.
TEST_F(ProgramSession, SignsOutAndQuitsWithAScreenReaderListening) {
    dosario::test::ScreenReaderSession reader;
    const auto unready = reader.wait_ready();
    ASSERT_FALSE(unready) << *unready;
    start(reader.environment());
    const std::size_t before_sign_in = reader.heard().size();
    sign_in(0, false, Submit::Enter);
    // The password field is the object whose caret stood after "demo"; it was reported focused
    // before its caret first moved.
    std::string field;
    std::vector<HeardEvent> heard;
    EXPECT_TRUE(dosario::test::eventually(
        [&] {
            heard = reader.heard();
            for (std::size_t i = before_sign_in; i < heard.size(); ++i) {
                if (heard[i].type == "object:text-caret-moved" && heard[i].detail1 == 4)
                    field = heard[i].object;
            }
            return !field.empty();
        },
        kHeardWithin))
        << shown(heard);
    std::optional<std::size_t> focused, caret;
    for (std::size_t i = before_sign_in; i < heard.size(); ++i) {
        if (heard[i].object != field) continue;
        if (!focused && heard[i].type == "object:state-changed:focused" && heard[i].detail1 == 1)
            focused = i;
        if (!caret && heard[i].type == "object:text-caret-moved") caret = i;
    }
    ASSERT_TRUE(focused) << shown(heard);
    EXPECT_LT(*focused, *caret) << shown(heard);
    // The field has gone with the sign-in panel: the focus reported has moved on from it, to an
    // object that is still there.
    EXPECT_TRUE(dosario::test::eventually(
        [&] {
            const auto gains = focus_gains(reader.heard(), before_sign_in);
            return !gains.empty() && gains.back().object != field && !gains.back().role.empty();
        },
        kHeardWithin))
        << shown(reader.heard());

    ASSERT_TRUE(step(ui.click("name=footer")));
    ASSERT_TRUE(step(ui.click("text=🚪 Cerrar sesión")));
    ASSERT_TRUE(ui.wait_property("root", "loggedIn", "false")) << program->output();
    sign_in(0);
    ASSERT_TRUE(step(ui.click("text=Archivo")));
    ASSERT_TRUE(step(ui.click("text=Cerrar sesión")));
    ASSERT_TRUE(ui.wait_property("root", "loggedIn", "false")) << program->output();
    sign_in(1);
    quit_from_menu();
    const auto counts = reader.events();
    EXPECT_GT(counts.count("dosario") ? counts.at("dosario") : 0, 0) << reader.log();
}

// The save dialog's folder list, reached from the name field with the keyboard, is a list of
// named entries for a screen reader: its current entry is reported focused, by its name.
TEST_F(ProgramSession, TheSaveDialogsFolderListIsAListOfNamedEntriesForAScreenReader) {
    dosario::test::ScreenReaderSession reader;
    const auto unready = reader.wait_ready();
    ASSERT_FALSE(unready) << *unready;
    // A folder and a file where the save dialog opens.
    fs::create_directories(dir / "home" / "Downloads" / "informes" / "marzo");
    dosario::test::write_file(dir / "home" / "Downloads" / "viejo.csv", "a;b\n");
    start(reader.environment());
    sign_in(0);
    // The save dialog of the inventory's spreadsheet.
    ASSERT_TRUE(step(ui.click("text=Inventario")));
    ASSERT_TRUE(step(ui.click("text=Productos")));
    ASSERT_TRUE(ui.wait_visible("name=download-touch")) << program->output();
    // The first click beside the expanded menu folds it away.
    ASSERT_TRUE(step(ui.click("name=title-text")));
    ASSERT_TRUE(ui.wait_visible("text=Panel de control", false));
    ASSERT_TRUE(step(ui.click("name=download-touch")));
    ASSERT_TRUE(step(ui.click("name=excel-entry")));
    ASSERT_TRUE(ui.wait_property("name=file-name-field", "activeFocus", "true"))
        << program->output();
    ASSERT_TRUE(ui.wait_property("name=folder-list", "count", "2"));
    // Shift+Tab goes from the name field back to the list, at its first entry, the folder.
    const std::size_t before_tab = reader.heard().size();
    ASSERT_TRUE(step(ui.key("Shift+Tab")));
    EXPECT_TRUE(dosario::test::eventually(
        [&] {
            const auto gains = focus_gains(reader.heard(), before_tab);
            return !gains.empty() && gains.back().role == "list item" &&
                   gains.back().name == "informes" && gains.back().parent_role == "list";
        },
        kHeardWithin))
        << shown(reader.heard());
    // Down moves the focus to the next entry, the file.
    ASSERT_TRUE(step(ui.key("Down")));
    EXPECT_TRUE(hears_focus(reader, before_tab, "viejo.csv", "list item")) << shown(reader.heard());
    // Enter opens the folder at its first entry; Backspace goes back up to the folder just left.
    for (const auto& [key, name] : {std::pair{"Up", "informes"}, std::pair{"Return", "marzo"},
                                    std::pair{"Backspace", "informes"}}) {
        const std::size_t before = reader.heard().size();
        ASSERT_TRUE(step(ui.key(key)));
        EXPECT_TRUE(dosario::test::eventually(
            [&] {
                const auto gains = focus_gains(reader.heard(), before);
                return !gains.empty() && gains.back().role == "list item" &&
                       gains.back().name == name && gains.back().parent_role == "list";
            },
            kHeardWithin))
            << key << ": " << shown(reader.heard());
    }
    // The driver answers once the program has had the key, also while the registry holds keys
    // back: the dialog has gone at once, and the window closed straight after leaves no key
    // with Qt's accessibility bridge (a copy it would never free).
    ASSERT_TRUE(step(ui.key("Escape")));
    EXPECT_FALSE(ui.visible("name=save-file-dialog"));
    ASSERT_TRUE(ui.command({"close"}).ok());
    expect_orderly_end();
}

// Through the real accessibility bridge, as a screen reader reads it: after a search for "Para"
// the products list draws three rows, and the screen reader finds showing those three and no
// other product (not the rows the list keeps for reuse, which still hold earlier products).
TEST_F(ProgramSession, AScreenReaderFindsShowingOnlyTheProductsFound) {
    dosario::test::ScreenReaderSession reader;
    const auto unready = reader.wait_ready();
    ASSERT_FALSE(unready) << *unready;
    start(reader.environment());
    sign_in(0);
    ASSERT_TRUE(step(ui.click("text=Inventario")));
    ASSERT_TRUE(step(ui.click("text=Productos")));
    ASSERT_TRUE(ui.wait_property("name=range-text", "text", "Mostrando 1 - 5 de 15 productos"))
        << shown_text("name=range-text");
    // The first click beside the expanded menu folds it away.
    ASSERT_TRUE(step(ui.click("name=title-text")));
    ASSERT_TRUE(ui.wait_visible("text=Productos", false));
    ASSERT_TRUE(step(ui.click("name=search-button")));
    ASSERT_TRUE(step(ui.click("name=search-input")));
    ASSERT_TRUE(step(ui.type("Para")));
    ASSERT_TRUE(ui.wait_property("name=range-text", "text", "Mostrando 1 - 3 de 3 productos"))
        << shown_text("name=range-text");

    std::set<std::string> products;
    for (const auto& r : dosario::gui::inventory::build_sample_inventory()) products.insert(r.name);
    std::vector<std::string> found;
    // The bridge tells of a change once the window has drawn it.
    const bool settled = dosario::test::eventually(
        [&] {
            const auto texts = reader.showing_texts("dosario");
            if (!texts) return false;
            found.clear();
            for (const auto& t : *texts) {
                if (products.contains(t)) found.push_back(t);
            }
            return found.size() == 3;
        },
        30s, 500ms);
    std::sort(found.begin(), found.end());
    EXPECT_TRUE(settled) << testing::PrintToString(found);
    EXPECT_EQ(found,
              (std::vector<std::string>{"Paracetamol Normon 1g", "Paracetamol Normon 1g [Lote 2]",
                                        "Paracetamol Normon 1g [Lote 3]"}));
    quit_from_menu();
}

// With a screen reader listening, Tab and Shift+Tab from a search field keep the keyboard focus on
// a control the screen reader is told of. From the proposal workspace's search, the focus goes to
// a line's units editor, and the screen reader hears it focused. The catalogue has no control
// besides its search field: the focus stays there, and what is typed next goes into it.
TEST_F(ProgramSession, TabFromASearchFieldKeepsTheFocusOnAControlForAScreenReader) {
    dosario::test::ScreenReaderSession reader;
    const auto unready = reader.wait_ready();
    ASSERT_FALSE(unready) << *unready;
    start(reader.environment());
    sign_in(0);
    open_orders();
    ASSERT_TRUE(step(ui.click("name=proposals-title")));
    ASSERT_TRUE(ui.wait_visible("name=main-view"));
    ASSERT_TRUE(step(ui.click("name=search-button")));
    for (const char* key : {"Tab", "Shift+Tab"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(step(ui.click("name=search-input")));
        ASSERT_TRUE(ui.wait_property("name=search-input", "activeFocus", "true"));
        const std::size_t before = reader.heard().size();
        ASSERT_TRUE(step(ui.key(key)));
        EXPECT_TRUE(hears_focus(reader, before, "Unidades Pedidas")) << shown(reader.heard());
        EXPECT_TRUE(ui.wait_property("name=search-input", "activeFocus", "false"));
    }
    ASSERT_TRUE(step(ui.click("text=Cerrar")));
    ASSERT_TRUE(ui.wait_visible("name=main-view", false));

    ASSERT_TRUE(step(ui.click("text=Medicamentos/Productos")));
    ASSERT_TRUE(ui.wait_visible("name=catalogue-root")) << program->output();
    const std::size_t before_click = reader.heard().size();
    ASSERT_TRUE(step(ui.click("name=search-input")));
    ASSERT_TRUE(step(ui.type("ibu")));
    ASSERT_TRUE(ui.wait_property("name=search-input", "text", "ibu"));
    ASSERT_TRUE(step(ui.key("Return")));
    // The listener may still be hearing what came before (the focus going back to the window as
    // the workspace closed): what follows counts from the field's own focus on.
    ASSERT_TRUE(hears_focus(reader, before_click, "Buscar medicamentos")) << shown(reader.heard());
    const std::size_t before_tab = reader.heard().size();
    for (const char* key : {"Tab", "Shift+Tab"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(step(ui.key(key)));
        ASSERT_TRUE(step(ui.type("x")));
        EXPECT_TRUE(ui.wait_property("name=search-input", "activeFocus", "true"));
    }
    EXPECT_TRUE(ui.wait_property("name=search-input", "text", "ibuxx"))
        << shown_text("name=search-input");
    // The screen reader has heard of no focus anywhere else meanwhile.
    for (const auto& gain : focus_gains(reader.heard(), before_tab)) {
        EXPECT_EQ(gain.name, "Buscar medicamentos") << shown(reader.heard());
    }

    quit_from_menu();
}

// The server restarted and forgot the session: the next request it refuses takes the user back to
// the sign-in screen, which says why; signing in again works as before.
TEST_F(ProgramSession, ARefusedSessionReturnsToTheSignIn) {
    start();
    sign_in(0);
    open_orders();
    backend.forget_sessions();
    ASSERT_TRUE(step(ui.click("name=next-page")));
    EXPECT_TRUE(ui.wait_property("root", "loggedIn", "false")) << program->output();
    EXPECT_TRUE(ui.wait_visible("text=Su sesión ha caducado. Inicie sesión de nuevo."))
        << program->output();
    sign_in(0);
    EXPECT_TRUE(ui.wait_visible("text=Su sesión ha caducado. Inicie sesión de nuevo.", false));
    // The orders screen is still the page shown: it loads for the new session.
    EXPECT_TRUE(ui.wait_property("name=paging-summary", "text", "1 - 25 de 80 pedidos"))
        << shown_text("name=paging-summary");
    quit_from_menu();
}

// The 80 sample orders at 25 a page: the last page shows its own 5 orders; a page whose stream
// breaks off keeps what arrived, says so, and ">" asks for it again; a page that cannot be loaded
// leaves the rows shown and the card says why, until a load succeeds. The label always names the
// rows shown.
TEST_F(ProgramSession, OrdersPagesSayWhatTheyShow) {
    using dosario::test::Fault;
    using dosario::test::Route;
    start();
    sign_in(0);
    open_orders();
    ASSERT_TRUE(step(ui.click("name=last-page")));
    EXPECT_TRUE(shows_page("76 - 80 de 80 pedidos", 5));
    ASSERT_TRUE(step(ui.click("name=previous-page")));
    EXPECT_TRUE(shows_page("51 - 75 de 80 pedidos", 25));
    ASSERT_TRUE(step(ui.click("name=first-page")));
    EXPECT_TRUE(shows_page("1 - 25 de 80 pedidos", 25));
    EXPECT_FALSE(ui.visible("name=orders-status"));

    Fault cut;
    cut.close_after_chunks = 8;
    backend.set_fault(Route::Orders, cut);
    ASSERT_TRUE(step(ui.click("name=next-page")));
    EXPECT_TRUE(shows_page("26 - 33 de 80 pedidos", 8));
    EXPECT_TRUE(ui.wait_property("name=orders-status", "text",
                                 dosario::gui::translate("orders-page-incomplete")));
    backend.clear_faults();
    ASSERT_TRUE(step(ui.click("name=next-page")));
    EXPECT_TRUE(shows_page("26 - 50 de 80 pedidos", 25));
    EXPECT_TRUE(ui.wait_visible("name=orders-status", false));

    backend.set_fault(Route::Orders, dosario::test::body_fault(R"({"status":500})", 500));
    ASSERT_TRUE(step(ui.click("name=next-page")));
    EXPECT_TRUE(
        ui.wait_property("name=orders-status", "text",
                         dosario::gui::translate(
                             "orders-error-server",
                             std::vector<std::pair<std::string, std::int64_t>>{{"status", 500}})));
    EXPECT_TRUE(shows_page("26 - 50 de 80 pedidos", 25));
    EXPECT_TRUE(ui.wait_property("name=page-number-text", "text", "2"));
    backend.clear_faults();
    ASSERT_TRUE(step(ui.click("name=next-page")));
    EXPECT_TRUE(shows_page("51 - 75 de 80 pedidos", 25));
    EXPECT_TRUE(ui.wait_visible("name=orders-status", false));
    quit_from_menu();
}

// While the proposal workspace covers the orders screen, keys typed before the user clicks one of
// its fields go nowhere: not into the orders search that had the focus.
TEST_F(ProgramSession, KeysDoNotReachTheOrdersUnderTheWorkspace) {
    start();
    sign_in(0);
    open_orders();
    ASSERT_TRUE(step(ui.click("name=search-input")));
    ASSERT_TRUE(step(ui.type("PED")));
    EXPECT_TRUE(ui.wait_property("name=search-input", "text", "PED"));
    EXPECT_TRUE(ui.wait_property("name=search-input", "activeFocus", "true"));

    ASSERT_TRUE(step(ui.click("name=proposals-title")));
    ASSERT_TRUE(ui.wait_visible("name=main-view"));
    EXPECT_TRUE(ui.wait_property("name=search-input", "activeFocus", "false"));
    ASSERT_TRUE(step(ui.type("xyz")));
    ASSERT_TRUE(step(ui.key("Tab")));
    ASSERT_TRUE(step(ui.type("123")));
    EXPECT_EQ(shown_text("name=search-input"), "PED");
    ASSERT_TRUE(step(ui.click("text=Cerrar")));
    ASSERT_TRUE(ui.wait_visible("name=main-view", false));
    EXPECT_EQ(shown_text("name=search-input"), "PED");
    EXPECT_TRUE(shows_page("1 - 25 de 80 pedidos", 25));
    quit_from_menu();
}

// One typo in the settings file opens the wizard; its save writes new settings and keeps the
// file it replaces beside it, with its bytes and its mode, and the new file is no more open than
// the old one was. The start goes on with the new settings (here up to the default medicines
// database, which this home folder lacks).
TEST_F(ProgramSession, TheWizardKeepsAnUnreadableSettingsFileBesideTheNewOne) {
    set_setting("request_timeout_millis: '5000'", "request_timeout_millis: 5 s");
    ASSERT_EQ(::chmod((config / "config.yaml").c_str(), 0600), 0);
    const std::string before = dosario::test::read_file(config / "config.yaml");
    start();
    ASSERT_TRUE(ui.wait_visible("name=identifierField")) << program->output();
    ASSERT_TRUE(step(ui.click("name=identifierField")));
    ASSERT_TRUE(step(ui.key("Ctrl+A")));  // over the pattern the field shows
    ASSERT_TRUE(step(ui.type("6f1c2a4e-8b3d-4c5e-9f70-112233445566")));
    ASSERT_TRUE(step(ui.click("name=saveButton")));
    const auto status = program->wait(120s);
    const std::string out = program->output();
    EXPECT_EQ(status, 101) << out;
    EXPECT_NE(out.find("Failed to open prescription database. Ensure the database exists at the "
                       "configured path.: cannot open " +
                       (dir / "home" / ".dosario" / "prescriptions.db").string()),
              std::string::npos)
        << out;

    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(config)) {
        if (e.path().filename().string().starts_with("config.yaml.unreadable-")) {
            kept.push_back(e.path());
        }
    }
    ASSERT_EQ(kept.size(), 1u) << out;
    EXPECT_EQ(dosario::test::read_file(kept[0]), before);
    struct stat st {};
    ASSERT_EQ(::stat(kept[0].c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_EQ(::stat((config / "config.yaml").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_NE(dosario::test::read_file(config / "config.yaml")
                  .find("pharmacy_id: 6f1c2a4e-8b3d-4c5e-9f70-112233445566\n"),
              std::string::npos);
    EXPECT_NE(out.find("could not be read (application.request_timeout_millis: invalid digit "
                       "found in string); it is kept as " +
                       kept[0].string()),
              std::string::npos)
        << out;
}

// A time-out the HTTP library cannot take (past what it holds, or none at all: 0, which it
// takes as no time limit) is an unreadable setting like any other: the wizard opens, the log
// says why, and closing the wizard leaves the file as it was.
TEST_F(ProgramSession, ATimeOutTheLibraryCannotTakeOpensTheWizard) {
    const std::pair<const char*, const char*> cases[] = {
        {"9223372036854775807",
         "9223372036854775807 ms is longer than the longest request time-out"},
        {"'0'", "0 ms is shorter than the shortest request time-out, 1 ms"},
        {"-0", "0 ms is shorter than the shortest request time-out, 1 ms"},
    };
    std::string setting = "request_timeout_millis: '5000'";
    for (const auto& [value, why] : cases) {
        SCOPED_TRACE(value);
        const std::string next = std::string("request_timeout_millis: ") + value;
        set_setting(setting, next);
        setting = next;
        const std::string before = dosario::test::read_file(config / "config.yaml");
        start();
        ASSERT_TRUE(ui.wait_visible("name=identifierField")) << program->output();
        EXPECT_NE(
            program->output().find(
                std::string("Opening the first-run wizard: application.request_timeout_millis: ") +
                why),
            std::string::npos)
            << program->output();
        ASSERT_TRUE(ui.command({"close"}).ok());
        EXPECT_EQ(program->wait(60s), 0) << program->output();
        EXPECT_EQ(dosario::test::read_file(config / "config.yaml"), before);
    }
}

// A server address without its final "/" is used as set, and the failure of the sign-in
// screen's user list says that the setting is at fault and with which value.
TEST_F(ProgramSession, AServerAddressWithoutItsFinalSlashIsNamed) {
    std::string bare = backend.url();
    bare.pop_back();
    set_setting("url: " + backend.url(), "url: " + bare);
    start();
    const std::string problem =
        "the server address in the settings (url: \"" + bare + "\") does not end with \"/\"";
    EXPECT_TRUE(dosario::test::eventually(
        [&] {
            const auto out = program->output();
            return out.find("Failed to load users: ") != std::string::npos &&
                   out.find("Port number was not a decimal number between 0 and 65535; " +
                            problem) != std::string::npos;
        },
        30s))
        << program->output();
    EXPECT_NE(program->output().find("Sign-in requests will fail: " + problem), std::string::npos)
        << program->output();
    ASSERT_TRUE(ui.command({"close"}).ok());
    expect_orderly_end();
}

namespace {

/// The notifications among `heard` from its `from`th event on: objects of the notification role
/// reported shown, as a screen reader speaks them, by what they said.
std::vector<std::string> notifications(const std::vector<HeardEvent>& heard, std::size_t from) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < heard.size(); ++i) {
        if (heard[i].type == "object:state-changed:showing" && heard[i].detail1 == 1 &&
            heard[i].role == "notification")
            out.push_back(heard[i].name);
    }
    return out;
}

}  // namespace

// Through the real accessibility bridge, as a screen reader hears it: a page of unreadable lines
// is told as a notification, after the page's summary (a screen reader's newer speech cuts the
// older short); the date column's filter and the date picker are reported focused by their names
// as they open; a filter's outcome is told; the typed date field is named.
TEST_F(ProgramSession, AScreenReaderHearsTheNoticesAndThePopUpsOfTheOrders) {
    dosario::test::ScreenReaderSession reader;
    const auto unready = reader.wait_ready();
    ASSERT_FALSE(unready) << *unready;
    start(reader.environment());
    sign_in(0);
    open_orders();

    const std::string unreadable =
        "Página incompleta: no se pudo leer nada de la respuesta del servidor.";
    dosario::test::Fault sign_in_page = dosario::test::body_fault(
        "<!DOCTYPE html>\n<html>\n<head><title>Acceso a la red</title></head>\n<body>Inicie "
        "sesi\xC3\xB3n</body>\n</html>");
    sign_in_page.content_type = "text/html";
    backend.set_fault(dosario::test::Route::Orders, sign_in_page);
    std::size_t from = reader.heard().size();
    ASSERT_TRUE(step(ui.click("name=next-page")));
    ASSERT_TRUE(ui.wait_property("name=orders-status", "text", unreadable));
    EXPECT_TRUE(dosario::test::eventually(
        [&] {
            const auto told = notifications(reader.heard(), from);
            return !told.empty() && told.back() == unreadable;
        },
        kHeardWithin))
        << shown(reader.heard());
    backend.clear_faults();

    // The date column's filter takes the focus as it opens, named by the column.
    from = reader.heard().size();
    ASSERT_TRUE(step(ui.click("name=date-filter")));
    EXPECT_TRUE(hears_focus(reader, from, "Fecha y Hora", "popup menu")) << shown(reader.heard());
    // Last year holds no order: the summary says so.
    from = reader.heard().size();
    ASSERT_TRUE(step(ui.click("text=Año pasado")));
    EXPECT_TRUE(shows_page("0 - 0 de 0 pedidos", 0));
    EXPECT_TRUE(dosario::test::eventually(
        [&] {
            const auto told = notifications(reader.heard(), from);
            return std::find(told.begin(), told.end(), "0 - 0 de 0 pedidos") != told.end();
        },
        kHeardWithin))
        << shown(reader.heard());

    // The date picker of a comparison is reported focused by its title; its typed date field is
    // named.
    ASSERT_TRUE(step(ui.click("name=date-filter")));
    from = reader.heard().size();
    ASSERT_TRUE(step(ui.click("text=Igual a...")));
    EXPECT_TRUE(hears_focus(reader, from, "Fecha", "dialog")) << shown(reader.heard());
    ASSERT_TRUE(step(ui.click("name=mode-button")));
    from = reader.heard().size();
    ASSERT_TRUE(step(ui.click("name=typed-date")));
    EXPECT_TRUE(hears_focus(reader, from, "Fecha", "text")) << shown(reader.heard());
    ASSERT_TRUE(step(ui.click("name=cancel-button")));
    quit_from_menu();
}

// Through the real accessibility bridge, as a screen reader hears it: each column filter's
// pop-up is reported focused as it opens, as a menu named by its column, and Escape gives the
// focus back to the filter box, whose caption the screen reader hears, never to the window. The
// providers' list shows a provider's name of three words, which a screen reader reads as the
// message of a dialog that opens: as a menu, the list is told by its name alone.
TEST_F(ProgramSession, AScreenReaderHearsTheFilterPopUpsOpenAndTheirBoxesAfterEscape) {
    dosario::test::ScreenReaderSession reader;
    const auto unready = reader.wait_ready();
    ASSERT_FALSE(unready) << *unready;
    start(reader.environment());
    sign_in(0);
    open_orders();
    const std::pair<const char*, const char*> filters[] = {
        {"date-filter", "Fecha y Hora"}, {"provider-filter", "Destinatario"},
        {"state-filter", "Estado"},      {"incidence-filter", "Incidencia"},
        {"type-filter", "Tipo"},
    };
    for (const auto& [box, title] : filters) {
        SCOPED_TRACE(box);
        std::size_t from = reader.heard().size();
        ASSERT_TRUE(step(ui.click(std::string("name=") + box)));
        EXPECT_TRUE(hears_focus(reader, from, title, "popup menu")) << shown(reader.heard());
        if (std::string(box) == "provider-filter") {
            const auto texts = reader.showing_texts("dosario");
            ASSERT_TRUE(texts) << texts.error().message;
            EXPECT_NE(std::find(texts->begin(), texts->end(), "Cooperativa Farmacéutica Levante"),
                      texts->end())
                << testing::PrintToString(*texts);
        }
        from = reader.heard().size();
        ASSERT_TRUE(step(ui.key("Escape")));
        EXPECT_TRUE(ui.wait_property(std::string("name=") + box, "activeFocus", "true"));
        EXPECT_TRUE(hears_focus(reader, from, "Todos", "label")) << shown(reader.heard());
        for (const auto& gain : focus_gains(reader.heard(), from)) {
            EXPECT_NE(gain.role, "frame") << shown(reader.heard());
        }
    }
    quit_from_menu();
}

namespace {

/// The objects among `heard` that were ever of the notification role, by path.
std::set<std::string> notification_objects(const std::vector<HeardEvent>& heard) {
    std::set<std::string> out;
    for (const auto& e : heard) {
        if (e.role == "notification") out.insert(e.object);
    }
    return out;
}

/// The reports of `objects` shown, from `heard`'s `from`th event on, that a screen reader would
/// speak as a bare "notification": shown empty, or gone by the time it came to them.
std::vector<HeardEvent> bare_notifications(const std::vector<HeardEvent>& heard,
                                           const std::set<std::string>& objects) {
    std::vector<HeardEvent> out;
    for (const auto& e : heard) {
        if (e.type == "object:state-changed:showing" && e.detail1 == 1 &&
            objects.contains(e.object) && e.name.empty())
            out.push_back(e);
    }
    return out;
}

}  // namespace

// Each notice is heard once as it appears, never again as its screen's panels swap or go, and
// never empty: the camera's failure on the sign-in panel once through the whole sign-in, the
// products' toast once, and nothing as the save dialog closes or the toast goes.
TEST_F(ProgramSession, AScreenReaderHearsEachNoticeOnceAndNeverAnEmptyOne) {
    dosario::test::ScreenReaderSession reader;
    const auto unready = reader.wait_ready();
    ASSERT_FALSE(unready) << *unready;
    start(reader.environment());
    const std::string camera = "Error: Cámara no disponible";
    const auto heard_told = [&](const std::string& what) {
        return dosario::test::eventually(
            [&] {
                const auto told = notifications(reader.heard(), 0);
                return std::find(told.begin(), told.end(), what) != told.end();
            },
            kHeardWithin);
    };
    // Picking the user starts the face check, which finds no camera: told once the panel shows.
    ASSERT_TRUE(ui.wait_visible("name=user-tile-0")) << program->output();
    ASSERT_TRUE(step(ui.click("name=user-tile-0")));
    EXPECT_TRUE(heard_told(camera)) << shown(reader.heard());
    ASSERT_TRUE(step(ui.click("name=password-field")));
    ASSERT_TRUE(step(ui.type("demo")));
    ASSERT_TRUE(ui.wait_property("name=password-field", "text", "demo"));
    ASSERT_TRUE(step(ui.key("Return")));
    ASSERT_TRUE(ui.wait_property("root", "loggedIn", "true")) << program->output();

    // The products' inventory saved to a file: the dialog closes and the toast tells it.
    ASSERT_TRUE(step(ui.click("text=Inventario")));
    ASSERT_TRUE(step(ui.click("text=Productos")));
    ASSERT_TRUE(ui.wait_visible("name=download-touch"));
    ASSERT_TRUE(step(ui.click("name=title-text")));
    ASSERT_TRUE(ui.wait_visible("text=Panel de control", false));
    fs::create_directories(dir / "home");
    ASSERT_TRUE(step(ui.click("name=download-touch")));
    ASSERT_TRUE(step(ui.click("name=excel-entry")));
    ASSERT_TRUE(ui.wait_property("name=file-name-field", "activeFocus", "true"));
    ASSERT_TRUE(step(ui.click("name=save-button")));
    ASSERT_TRUE(ui.wait_visible("name=notice-message")) << program->output();
    const std::string saved = "✔ Excel guardado: Inventario_Productos.csv";
    EXPECT_TRUE(heard_told(saved)) << shown(reader.heard());
    ASSERT_TRUE(ui.wait_visible("name=notice-message", false, 30s));
    // Once the listener has heard the focus that follows, it has heard the toast go.
    const std::size_t before_search = reader.heard().size();
    ASSERT_TRUE(step(ui.click("name=search-button")));
    ASSERT_TRUE(step(ui.click("name=search-input")));
    EXPECT_TRUE(hears_focus(reader, before_search, "Buscar productos")) << shown(reader.heard());

    const auto heard = reader.heard();
    // The camera's notice is told as it starts and as it fails (the one told of both when the
    // failure comes first); the listener reads its name late, so each is counted on its object.
    const auto shows_of = [&](const std::string& name) {
        std::set<std::string> objects;
        for (const auto& e : heard) {
            if (e.role == "notification" && e.name == name) objects.insert(e.object);
        }
        return std::count_if(heard.begin(), heard.end(), [&](const HeardEvent& e) {
            return e.type == "object:state-changed:showing" && e.detail1 == 1 &&
                   objects.contains(e.object);
        });
    };
    EXPECT_GE(shows_of(camera), 1) << shown(heard);
    EXPECT_LE(shows_of(camera), 2) << shown(heard);
    EXPECT_EQ(shows_of(saved), 1) << shown(heard);
    const auto bare = bare_notifications(heard, notification_objects(heard));
    EXPECT_TRUE(bare.empty()) << shown(bare) << "\nof\n" << shown(heard);
    quit_from_menu();
}
