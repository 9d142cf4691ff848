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
#include <sstream>
#include <string>
#include <vector>

#include <QString>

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

// How long the listener may take to hear what the program reported. It writes an event down once
// the program has said what the event's object is, which a busy program can take some seconds to
// answer; a wait ends as soon as what it waits for is heard.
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
               " [" + e.role + "] \"" + e.name + "\" in [" + e.parent_role + "]";
        if (e.type.starts_with("object:text-changed")) out += " \"" + e.data + "\"";
        out += "\n";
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

// Through the real accessibility bridge, as a screen reader reads it: the orders screen shows its
// page of orders; once the proposal workspace covers it, the screen reader finds the workspace's
// texts showing and nothing of the orders screen or the sidebar beneath; when the workspace
// closes, the orders show again.
TEST_F(ProgramSession, AScreenReaderFindsNothingShowingOfTheScreenUnderTheWorkspace) {
    dosario::test::ScreenReaderSession reader;
    const auto unready = reader.wait_ready();
    ASSERT_FALSE(unready) << *unready;
    start(reader.environment());
    sign_in(0);
    open_orders();
    // The texts showing that belong to the orders screen or the sidebar, and whether the
    // workspace's title is among those showing.
    std::vector<std::string> beneath;
    bool workspace = false;
    const auto read = [&] {
        const auto texts = reader.showing_texts("dosario");
        if (!texts) return false;
        beneath.clear();
        workspace = false;
        for (const auto& t : *texts) {
            if (t.starts_with("PED-") || t == "Propuesta de pedido diaria" || t == "Dosario")
                beneath.push_back(t);
            workspace = workspace || t == "Propuesta de Pedido Detallada (PROP-001)";
        }
        return true;
    };
    ASSERT_TRUE(
        dosario::test::eventually([&] { return read() && beneath.size() >= 3; }, 30s, 500ms))
        << testing::PrintToString(beneath);
    EXPECT_FALSE(workspace);

    ASSERT_TRUE(step(ui.click("name=proposals-title")));
    ASSERT_TRUE(ui.wait_visible("name=main-view"));
    // The bridge tells of a change once the window has drawn it.
    EXPECT_TRUE(dosario::test::eventually([&] { return read() && workspace; }, 30s, 500ms));
    EXPECT_TRUE(beneath.empty()) << testing::PrintToString(beneath);

    ASSERT_TRUE(step(ui.click("text=Cerrar")));
    ASSERT_TRUE(ui.wait_visible("name=main-view", false));
    EXPECT_TRUE(
        dosario::test::eventually([&] { return read() && beneath.size() >= 3; }, 30s, 500ms))
        << testing::PrintToString(beneath);
    EXPECT_FALSE(workspace);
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
// never empty: the camera's failure on the sign-in panel once through the whole sign-in; a wrong
// password signed in with Return held down on "Iniciar sesión" (the X server repeating it) is
// one attempt, its failure heard once; the products' toast once, and nothing as the save dialog
// closes or the toast goes.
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
    // A wrong password, and Return held on the sign-in button: the button is pressed once.
    const std::string refused = "Usuario o contraseña incorrectos";
    ASSERT_TRUE(step(ui.click("name=password-field")));
    ASSERT_TRUE(step(ui.type("nope")));
    ASSERT_TRUE(ui.wait_property("name=password-field", "text", "nope"));
    ASSERT_TRUE(step(ui.key("Tab")));
    ASSERT_TRUE(step(ui.key("Tab")));
    ASSERT_TRUE(ui.wait_property("name=sign-in-button", "activeFocus", "true"));
    const auto held = reader.hold_key("dosario", "Return", 2s);
    ASSERT_TRUE(held.ok()) << held.error().message;
    EXPECT_TRUE(heard_told(refused)) << shown(reader.heard());
    ASSERT_TRUE(ui.wait_property("root", "loginInProgress", "false"));
    EXPECT_EQ(backend.requests(dosario::test::Route::Login).size(), 1U);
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
    // The camera's notice is told as it fails, once: not as the panel is made with the camera
    // starting too. The reports are counted on the notice's object, whatever it said at each.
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
    EXPECT_EQ(shows_of(camera), 1) << shown(heard);
    EXPECT_EQ(shows_of(refused), 1) << shown(heard);
    EXPECT_EQ(shows_of(saved), 1) << shown(heard);
    const auto bare = bare_notifications(heard, notification_objects(heard));
    EXPECT_TRUE(bare.empty()) << shown(bare) << "\nof\n" << shown(heard);
    quit_from_menu();
}

namespace {

/// The showing reports among `heard`, from its `from`th event on, of objects read as of the
/// notification role and named `name`: how often a screen reader spoke that notice.
std::size_t times_told(const std::vector<HeardEvent>& heard, std::size_t from,
                       const std::string& name) {
    std::size_t n = 0;
    for (std::size_t i = from; i < heard.size(); ++i) {
        const auto& e = heard[i];
        if (e.type == "object:state-changed:showing" && e.detail1 == 1 &&
            e.role == "notification" && e.name == name)
            ++n;
    }
    return n;
}

/// The index after the last focus gain among `heard`, from its `from`th event on, on an object of
/// `role`: once the listener has heard the focus go there, it has heard all the program reported
/// before.
std::optional<std::size_t> after_focus_on(const std::vector<HeardEvent>& heard, std::size_t from,
                                          const std::string& role) {
    std::optional<std::size_t> at;
    for (std::size_t i = from; i < heard.size(); ++i) {
        if (heard[i].type == "object:state-changed:focused" && heard[i].detail1 == 1 &&
            heard[i].role == role)
            at = i + 1;
    }
    return at;
}

}  // namespace

// Each event that makes a notice is told once, however often its screen is shown again or made
// anew, and a new event is told even with the text of the last one, as a screen reader hears it:
// a sign-in that timed out is told once through "Volver" and the user picked again, twice, and a
// new attempt that times out is told again; the enrollment tells how it ended, once; the products
// screen, made anew at the next sign-in, tells nothing of the range it showed until the user
// enters it, then tells it once; the save dialog's refusal of the same missing folder is told at
// each Enter, and the line emptied as the name changes leaves no notification showing.
TEST_F(ProgramSession, AScreenReaderHearsEachEventOnceAndEveryNewOne) {
    set_setting("request_timeout_millis: '5000'", "request_timeout_millis: '1500'");
    dosario::test::Fault slow;
    slow.delay = 4s;
    backend.set_fault(dosario::test::Route::Login, slow);
    dosario::test::ScreenReaderSession reader;
    const auto unready = reader.wait_ready();
    ASSERT_FALSE(unready) << *unready;
    start(reader.environment());
    const auto heard_within = [&](const auto& done) {
        return dosario::test::eventually([&] { return done(reader.heard()); }, kHeardWithin);
    };
    // Clicks the password field and waits until the listener has heard it focused: from then on
    // it has heard all the program reported before. Gives the index after that focus.
    const auto focus_password = [&](std::size_t from) -> std::size_t {
        EXPECT_TRUE(step(ui.click("name=password-field")));
        std::optional<std::size_t> at;
        EXPECT_TRUE(heard_within([&](const std::vector<HeardEvent>& heard) {
            return (at = after_focus_on(heard, from, "password text")).has_value();
        })) << shown(reader.heard());
        return at.value_or(reader.heard().size());
    };
    const auto enter_password = [&] {
        ASSERT_TRUE(step(ui.type("demo")));
        ASSERT_TRUE(ui.wait_property("name=password-field", "text", "demo"));
        ASSERT_TRUE(step(ui.key("Return")));
    };

    // A sign-in that times out: told once.
    const std::string timeout = dosario::gui::translate("error-timeout");
    ASSERT_TRUE(ui.wait_visible("name=user-tile-0")) << program->output();
    ASSERT_TRUE(step(ui.click("name=user-tile-0")));
    std::size_t from = focus_password(0);
    enter_password();
    ASSERT_TRUE(ui.wait_property("name=panel-error", "text", timeout, 30s))
        << shown_text("name=panel-error");
    EXPECT_TRUE(heard_within([&](const std::vector<HeardEvent>& heard) {
        return times_told(heard, from, timeout) == 1;
    })) << shown(reader.heard());
    // "Volver" and the user picked again, twice: the picker and the panel show the failure
    // again; no new attempt, nothing told.
    from = reader.heard().size();
    std::size_t caught_up = from;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(step(ui.click("name=back-button")));
        ASSERT_TRUE(ui.wait_visible("name=picker-error"));
        ASSERT_TRUE(step(ui.click("name=user-tile-0")));
        ASSERT_TRUE(ui.wait_visible("name=panel-error"));
        caught_up = focus_password(caught_up);
    }
    EXPECT_EQ(times_told(reader.heard(), from, timeout), 0u) << shown(reader.heard());
    // A new attempt that times out the same way: told again.
    from = reader.heard().size();
    enter_password();
    ASSERT_TRUE(ui.wait_property("root", "loginInProgress", "false", 30s));
    EXPECT_TRUE(heard_within([&](const std::vector<HeardEvent>& heard) {
        return times_told(heard, from, timeout) == 1;
    })) << shown(reader.heard());

    backend.clear_faults();
    ASSERT_TRUE(step(ui.click("name=password-field")));
    enter_password();
    ASSERT_TRUE(ui.wait_property("root", "loggedIn", "true")) << program->output();

    // The enrollment: opened with its instruction, then how it ended, told once.
    const std::string enrolled = "¡Passkey registrado con éxito!";
    from = reader.heard().size();
    ASSERT_TRUE(step(ui.click("name=footer")));
    ASSERT_TRUE(step(ui.click("text=👤 Configurar Biometría")));
    ASSERT_TRUE(step(ui.click("name=enroll-touch")));
    ASSERT_TRUE(ui.wait_property("name=status-text", "text", enrolled));
    EXPECT_TRUE(heard_within([&](const std::vector<HeardEvent>& heard) {
        return times_told(heard, from, enrolled) >= 1;
    })) << shown(reader.heard());
    EXPECT_EQ(notifications(reader.heard(), from), std::vector<std::string>{enrolled})
        << shown(reader.heard());
    ASSERT_TRUE(step(ui.click("name=cancel-touch")));
    ASSERT_TRUE(ui.wait_visible("name=enroll-touch", false));

    // The products screen, left shown at sign-out, is made anew at the next sign-in with the
    // range it showed: nothing told of it until the user enters it.
    const std::size_t visited = reader.heard().size();
    ASSERT_TRUE(step(ui.click("text=Inventario")));
    ASSERT_TRUE(step(ui.click("text=Productos")));
    const std::string range = "Mostrando 1 - 5 de 15 productos";
    ASSERT_TRUE(ui.wait_property("name=range-text", "text", range))
        << shown_text("name=range-text");
    // This visit tells the range: heard before the sign-out, it is not taken for one after it
    // (its notification stays a moment past the screen, so a report that comes late is heard).
    EXPECT_TRUE(heard_within([&](const std::vector<HeardEvent>& heard) {
        return times_told(heard, visited, range) == 1;
    })) << shown(reader.heard());
    ASSERT_TRUE(step(ui.click("name=title-text")));
    ASSERT_TRUE(ui.wait_visible("text=Panel de control", false));
    ASSERT_TRUE(step(ui.click("text=Archivo")));
    ASSERT_TRUE(step(ui.click("text=Cerrar sesión")));
    ASSERT_TRUE(ui.wait_property("root", "loggedIn", "false")) << program->output();
    from = reader.heard().size();
    sign_in(0);
    ASSERT_TRUE(ui.wait_property("name=range-text", "text", range))
        << shown_text("name=range-text");
    ASSERT_TRUE(step(ui.click("name=search-button")));
    ASSERT_TRUE(step(ui.click("name=search-input")));
    EXPECT_TRUE(hears_focus(reader, from, "Buscar productos")) << shown(reader.heard());
    EXPECT_EQ(times_told(reader.heard(), from, range), 0u) << shown(reader.heard());
    // Entered from the menu (folded away, its group still open), the page it is: told, once.
    const std::size_t entered = reader.heard().size();
    ASSERT_TRUE(step(ui.click("name=collapse-toggle")));
    ASSERT_TRUE(ui.wait_visible("text=Productos"));
    ASSERT_TRUE(step(ui.click("text=Productos")));
    EXPECT_TRUE(heard_within([&](const std::vector<HeardEvent>& heard) {
        return times_told(heard, entered, range) == 1;
    })) << shown(reader.heard());
    // Entered again from another page: made anew, told once more, after the screen.
    ASSERT_TRUE(step(ui.click("text=Panel de control")));
    ASSERT_TRUE(ui.wait_visible("name=paging-summary"));
    const std::size_t again = reader.heard().size();
    ASSERT_TRUE(step(ui.click("text=Productos")));
    EXPECT_TRUE(heard_within([&](const std::vector<HeardEvent>& heard) {
        return times_told(heard, again, range) == 1;
    })) << shown(reader.heard());
    {
        // After the screen itself: its title is reported shown before its range is told.
        const auto heard = reader.heard();
        const auto shown_at = [&](const std::string& name, const std::string& role) {
            const auto it = std::find_if(heard.begin() + static_cast<std::ptrdiff_t>(again),
                                         heard.end(), [&](const HeardEvent& e) {
                                             return e.type == "object:state-changed:showing" &&
                                                    e.detail1 == 1 && e.name == name &&
                                                    e.role == role;
                                         });
            return it - heard.begin();
        };
        EXPECT_LT(shown_at("Inventario - Productos", "label"), shown_at(range, "notification"))
            << shown(heard);
    }
    ASSERT_TRUE(step(ui.click("name=title-text")));
    ASSERT_TRUE(ui.wait_visible("text=Panel de control", false));

    // The save dialog refuses a name in a folder that does not exist, at each Enter.
    fs::create_directories(dir / "home");
    ASSERT_TRUE(step(ui.click("name=download-touch")));
    ASSERT_TRUE(step(ui.click("name=excel-entry")));
    ASSERT_TRUE(ui.wait_property("name=file-name-field", "activeFocus", "true"));
    const fs::path missing = dir / "no-such-folder";
    const std::string refused = "La carpeta «" + missing.string() + "» no existe.";
    ASSERT_TRUE(step(ui.key("Ctrl+A")));
    ASSERT_TRUE(step(ui.type((missing / "inventario.csv").string())));
    from = reader.heard().size();
    for (std::size_t press = 1; press <= 2; ++press) {
        ASSERT_TRUE(step(ui.key("Return")));
        ASSERT_TRUE(ui.wait_property("name=save-message", "text", refused))
            << shown_text("name=save-message");
        EXPECT_TRUE(heard_within([&](const std::vector<HeardEvent>& heard) {
            return times_told(heard, from, refused) == press;
        })) << press
            << "\n"
            << shown(reader.heard());
    }
    // All heard up to the dialog's refusals: the range was told once at each visit.
    EXPECT_EQ(times_told(reader.heard(), entered, range), 2u) << shown(reader.heard());
    // A new name takes the refusal back: the line is empty, and no notification is left
    // showing with nothing to say.
    ASSERT_TRUE(step(ui.type("x")));
    ASSERT_TRUE(ui.wait_property("name=save-message", "text", ""));
    const auto left = reader.showing_texts("dosario", {"notification"});
    ASSERT_TRUE(left.ok()) << left.error().message;
    EXPECT_EQ(std::count(left->begin(), left->end(), std::string()), 0)
        << testing::PrintToString(*left);
    ASSERT_TRUE(step(ui.key("Escape")));
    quit_from_menu();
}

namespace {

using dosario::test::TextAnswer;

/// The answer to `query` among `answers`, or null.
const TextAnswer* answer_to(const std::vector<TextAnswer>& answers, const std::string& query) {
    for (const auto& a : answers) {
        if (a.query == query) return &a;
    }
    return nullptr;
}

/// The text answered to `query`, or why there is none.
std::string answer_text(const std::vector<TextAnswer>& answers, const std::string& query) {
    const TextAnswer* a = answer_to(answers, query);
    return a != nullptr ? a->text : "(" + query + " not asked)";
}

/// The answers, one a line, for failure messages.
std::string shown(const std::vector<TextAnswer>& answers) {
    std::string out;
    for (const auto& a : answers) {
        out += a.query + " -> \"" + a.text + "\"";
        if (a.start)
            out += " " + std::to_string(*a.start) + "-" + std::to_string(a.end.value_or(-1));
        out += "\n";
    }
    return out;
}

/// The words of a query ("at 5 WORD_START" → {"at", "5", "WORD_START"}).
std::vector<std::string> words_of(const std::string& query) {
    std::vector<std::string> out;
    std::istringstream in(query);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

/// Whether a screen reader got a sound answer to every query of a field's text: each one
/// answered (none left the program hanging), each range inside the text and answering the text
/// there, the unit at an offset inside the text holding that offset, and the attribute runs
/// covering the text.
::testing::AssertionResult sound(const std::vector<TextAnswer>& answers) {
    if (answers.empty() || answer_to(answers, "selections") == nullptr) {
        return ::testing::AssertionFailure() << "the queries did not all get answers:\n"
                                             << shown(answers);
    }
    const QString whole = QString::fromStdString(answer_text(answers, "text"));
    const int count = std::atoi(answer_text(answers, "count").c_str());
    if (whole.size() != count) {
        return ::testing::AssertionFailure()
               << "the text \"" << whole.toStdString() << "\" is not " << count << " long";
    }
    for (const auto& a : answers) {
        const auto fail = [&] {
            return ::testing::AssertionFailure()
                   << a.query << " -> \"" << a.text << "\" " << a.start.value_or(-9) << "-"
                   << a.end.value_or(-9) << " in \"" << whole.toStdString() << "\"";
        };
        if (!a.answered) return fail() << " (no answer)";
        const auto w = words_of(a.query);
        const bool ranged =
            w[0] == "at" || w[0] == "before" || w[0] == "after" || w[0] == "attributes";
        if (!ranged && w[0] != "selection" && w[0] != "char") continue;
        const int offset = w.size() > 1 ? std::atoi(w[1].c_str()) : 0;
        const bool inside = offset >= 0 && offset < count;
        if (w[0] == "char") {
            // Qt's bridge answers a character past ASCII with the first byte of its UTF-8 form.
            const QString expected = inside ? whole.mid(offset, 1) : QString();
            const bool past_ascii = !expected.isEmpty() && expected[0].unicode() > 0x7f;
            if (past_ascii ? !a.text.starts_with("#") : QString::fromStdString(a.text) != expected)
                return fail();
            continue;
        }
        if (!a.start || !a.end || *a.start < 0 || *a.start > *a.end || *a.end > count)
            return fail() << " (a range outside the text)";
        if (w[0] == "attributes") {
            if (inside && !(*a.start <= offset && offset < *a.end))
                return fail() << " (the run does not hold its offset)";
            continue;
        }
        if (QString::fromStdString(a.text) != whole.mid(*a.start, *a.end - *a.start))
            return fail() << " (not the text of its range)";
        if (w[0] == "at" && inside && !(*a.start <= offset && offset < *a.end))
            return fail() << " (the unit does not hold its offset)";
    }
    return ::testing::AssertionSuccess();
}

/// The characters of `value` found in any text a field answered (its text, its characters, the
/// text at, before and after any offset, its selections, its attributes), and in its name or
/// description when they hold the whole value.
std::string revealed(const std::vector<TextAnswer>& answers, const std::string& value) {
    std::string out;
    for (const auto& a : answers) {
        const auto w = words_of(a.query);
        if (!a.answered || w[0] == "role" || w[0] == "count" || w[0] == "caret" ||
            w[0] == "selections")
            continue;
        if (w[0] == "name" || w[0] == "description") {
            if (a.text.find(value) != std::string::npos) out += a.query + " -> " + a.text + "\n";
            continue;
        }
        if (a.text.find_first_of(value) != std::string::npos)
            out += a.query + " -> \"" + a.text + "\"\n";
    }
    return out;
}

/// The line at the caret as a screen reader speaks it on arriving in the field, or on Up and
/// Down: the line split by the attribute runs it meets, each run's part of it kept.
std::string line_read(const std::vector<TextAnswer>& answers) {
    const auto* caret = answer_to(answers, "caret");
    const auto* line =
        caret != nullptr ? answer_to(answers, "at " + caret->text + " LINE_START") : nullptr;
    if (line == nullptr || !line->start || !line->end) return "(no line at the caret)";
    const QString whole = QString::fromStdString(answer_text(answers, "text"));
    QString read;
    for (int offset = *line->start; offset < *line->end;) {
        const auto* run = answer_to(answers, "attributes " + std::to_string(offset));
        if (run == nullptr || !run->end || *run->end <= offset) break;
        const int start = std::max(*run->start, offset);
        const int end = std::min(*run->end, *line->end);
        read += whole.mid(start, end - start);
        offset = *run->end;
    }
    return read.toStdString();
}

/// The text changes of the object `object` among `heard`, from its `from`th event on, each as
/// "insert <text>" or "delete <text>".
std::vector<std::string> text_changes(const std::vector<HeardEvent>& heard,
                                      const std::string& object, std::size_t from = 0) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < heard.size(); ++i) {
        if (heard[i].object == object && heard[i].type.starts_with("object:text-changed:"))
            out.push_back(heard[i].type.substr(20) + " " + heard[i].data);
    }
    return out;
}

/// Whether the caret of the object `object` was heard at `offset`.
bool caret_heard_at(const std::vector<HeardEvent>& heard, const std::string& object, int offset) {
    return std::any_of(heard.begin(), heard.end(), [&](const HeardEvent& e) {
        return e.object == object && e.type == "object:text-caret-moved" && e.detail1 == offset;
    });
}

/// The object of the focus gained last among `heard`.
std::string focused_object(const std::vector<HeardEvent>& heard) {
    const auto gains = focus_gains(heard);
    return gains.empty() ? std::string() : gains.back().object;
}

}  // namespace

// Through the real accessibility bridge, every query a screen reader makes of a field's text gets
// a sound answer at once, at every offset from -1 to the count + 1 and by every boundary, also the
// word at the end of the text (which once left the program hanging). The password field answers
// its mask, as the screen shows it, and no character of the typed password, to any query nor in
// the text change it reports as the sign-in empties it; its caret is still told as it moves; and,
// come back to with the password typed, it is heard by its name. The orders search answers what
// it holds; arriving in it and in the save dialog's name field, a screen reader reads the text
// there, since the attribute runs cover it.
TEST_F(ProgramSession, AScreenReaderReadsEachFieldsTextAndNoPassword) {
    dosario::test::ScreenReaderSession reader;
    const auto unready = reader.wait_ready();
    ASSERT_FALSE(unready) << *unready;
    start(reader.environment());
    ASSERT_TRUE(ui.wait_visible("name=user-tile-0")) << program->output();
    ASSERT_TRUE(step(ui.click("name=user-tile-0")));
    ASSERT_TRUE(step(ui.click("name=password-field")));
    ASSERT_TRUE(step(ui.type("demo")));
    ASSERT_TRUE(ui.wait_property("name=password-field", "text", "demo"));
    // Away to the next control and back: the field holding the password is heard by its name.
    std::size_t from = reader.heard().size();
    ASSERT_TRUE(step(ui.key("Tab")));
    ASSERT_TRUE(hears_focus(reader, from, "Volver", "push button")) << shown(reader.heard());
    from = reader.heard().size();
    ASSERT_TRUE(step(ui.key("Shift+Tab")));
    ASSERT_TRUE(ui.wait_property("name=password-field", "activeFocus", "true"));
    EXPECT_TRUE(hears_focus(reader, from, "Contraseña", "password text")) << shown(reader.heard());
    // Selected, as Shift+Home leaves it: the selection is asked for too.
    ASSERT_TRUE(step(ui.key("Ctrl+A")));
    ASSERT_TRUE(ui.wait_property("name=password-field", "selectedText", "demo"));
    auto answers = reader.field_text("dosario");
    ASSERT_TRUE(answers) << answers.error().message;
    EXPECT_EQ(revealed(*answers, "demo"), "") << shown(*answers);
    // A program left hanging by a query answers nothing more.
    ASSERT_TRUE(sound(*answers)) << shown(*answers);
    EXPECT_EQ(answer_text(*answers, "count"), "4") << shown(*answers);
    EXPECT_EQ(answer_text(*answers, "selections"), "1") << shown(*answers);
    // The typing was told as caret moves, up to the end of the four characters.
    std::string field;
    EXPECT_TRUE(dosario::test::eventually(
        [&] {
            const auto heard = reader.heard();
            field = focused_object(heard);
            return !field.empty() && caret_heard_at(heard, field, 4);
        },
        kHeardWithin))
        << shown(reader.heard());
    ASSERT_TRUE(step(ui.key("Return")));
    ASSERT_TRUE(ui.wait_property("root", "loggedIn", "true")) << program->output();
    // Signing in empties the field: the change is told, with nothing of what it held.
    std::vector<std::string> changes;
    EXPECT_TRUE(dosario::test::eventually(
        [&] {
            changes = text_changes(reader.heard(), field);
            return !changes.empty();
        },
        kHeardWithin))
        << shown(reader.heard());
    for (const auto& change : changes) {
        EXPECT_EQ(change.find_first_of("demo", change.find(' ')), std::string::npos) << change;
    }

    // The save dialog of the products' spreadsheet proposes a file name.
    ASSERT_TRUE(step(ui.click("text=Inventario")));
    ASSERT_TRUE(step(ui.click("text=Productos")));
    ASSERT_TRUE(ui.wait_visible("name=download-touch")) << program->output();
    ASSERT_TRUE(step(ui.click("name=title-text")));
    ASSERT_TRUE(ui.wait_visible("text=Panel de control", false));
    from = reader.heard().size();
    ASSERT_TRUE(step(ui.click("name=download-touch")));
    ASSERT_TRUE(step(ui.click("name=excel-entry")));
    ASSERT_TRUE(ui.wait_property("name=file-name-field", "activeFocus", "true"));
    ASSERT_TRUE(hears_focus(reader, from, "Nombre de archivo:")) << shown(reader.heard());
    answers = reader.field_text("dosario");
    ASSERT_TRUE(answers) << answers.error().message;
    ASSERT_TRUE(sound(*answers)) << shown(*answers);
    // Arriving in the field, a screen reader reads the proposed name.
    EXPECT_EQ(line_read(*answers), "Inventario_Productos.csv") << shown(*answers);
    ASSERT_TRUE(step(ui.key("Escape")));
    ASSERT_TRUE(ui.wait_visible("name=save-file-dialog", false));

    // The sidebar, folded since, opens on a click, its "Inventario" group still open.
    ASSERT_TRUE(step(ui.click("name=nav-panel")));
    ASSERT_TRUE(step(ui.click("text=Panel de control")));
    ASSERT_TRUE(ui.wait_property("name=paging-summary", "text", "1 - 25 de 80 pedidos"))
        << shown_text("name=paging-summary");
    // The first click beside the open sidebar folds it away.
    ASSERT_TRUE(step(ui.click("name=orders-title")));
    ASSERT_TRUE(ui.wait_visible("text=Panel de control", false));
    from = reader.heard().size();
    ASSERT_TRUE(step(ui.click("name=search-input")));
    ASSERT_TRUE(hears_focus(reader, from, "Buscar por Nº Pedido")) << shown(reader.heard());
    ASSERT_TRUE(step(ui.type("24010")));
    ASSERT_TRUE(ui.wait_property("name=search-input", "text", "24010"));
    answers = reader.field_text("dosario");
    ASSERT_TRUE(answers) << answers.error().message;
    ASSERT_TRUE(sound(*answers)) << shown(*answers);
    EXPECT_EQ(answer_text(*answers, "text"), "24010");
    // The word at the caret, at the end of the text, is the number.
    const auto* word = answer_to(*answers, "at 5 WORD_START");
    ASSERT_NE(word, nullptr) << shown(*answers);
    EXPECT_EQ(word->text, "24010");
    EXPECT_EQ(word->start, 0);
    EXPECT_EQ(word->end, 5);
    EXPECT_EQ(line_read(*answers), "24010") << shown(*answers);

    quit_from_menu();
}
