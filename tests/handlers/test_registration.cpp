// The stock registration behind RegistrationState: reading scanned codes, the list's edits, and
// scans and registrations end to end on the real main window, against the sample prescriptions
// database and the local backend.

#include <gtest/gtest.h>

#include <filesystem>

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

#include <nlohmann/json.hpp>

#include "common/prescription_db.hpp"
#include "gui/api/stock_registration.hpp"
#include "gui/app_state.hpp"
#include "gui/handlers/registration.hpp"
#include "gui/handlers/registration_rows.hpp"
#include "gui/runtime.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "model/drug.hpp"
#include "support/backend.hpp"
#include "support/backend_state.hpp"
#include "support/captured_log.hpp"
#include "support/wait.hpp"

namespace dosario::gui {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using dosario::test::CapturedLog;
using dosario::test::Fault;
using dosario::test::pump_until;
using dosario::test::Route;
using handlers::ScannedPack;

// DOSARIO_BINARY_DIR has to be a string literal supplied by the build, and the sample database has
// to lie under it before the tests run, since SetUp stops with a failure when it cannot be opened.
const fs::path kFixture = fs::path(DOSARIO_BINARY_DIR) / "fixtures" / "prescriptions.db";
// The group separator that ends a variable-length GS1 field, such as the lot after "10". It is
// joined on as std::string(1, GS) because an escape written inside the literal would swallow the
// digits after it: "\x1d21" reads as one hexadecimal escape.
constexpr char GS = '\x1d';

// The plain 13-digit product code of a six-digit national code.
std::string plain_code(const std::string& national) {
    // The check digit is computed over the 13 digits that precede it in the 14-digit form, hence
    // the "0" put in front; the returned code leaves that 0 out. For 662213 the body is
    // 847000662213, the weighted sum of "0847000662213" is 69, so the digit is 1 and the code
    // 8470006622131.
    const std::string body = "847000" + national;
    return body + std::to_string(model::gs1_check_digit("0" + body));
}

// Each code either yields a pack or an error key, never both. The keys are not the texts on
// screen; RefusedCodesOnlySetTheStatus checks those.
TEST(ScannedCodes, ReadAsPacksOrRefused) {
    // An empty pack marks a code that must be refused, and only then is error compared. The
    // expected pack lists the national code, the expiry and whether the code was a plain one.
    struct Case {
        std::string code;
        std::optional<ScannedPack> pack;
        std::string error;
    };
    // A full code is read by its field numbers: 01 with 14 digits, 17 with a six-digit expiry, 10
    // with the lot up to the separator, 21 with the serial number. In the second full code 17 is
    // followed by 030505 and the lot is just "B". Among the refused ones, 847000712345 has the
    // prefix but only 12 digits, so it is invalid, while 5012345678900 has a full length and fails
    // on its prefix.
    const Case cases[] = {
        // A plain code: "847000", six digits, the check digit; 14 digits with the leading 0.
        {"8470006622131", ScannedPack{"662213", "", true}, ""},
        {"08470007123458", ScannedPack{"712345", "", true}, ""},
        // A wrong check digit is only logged.
        {"8470007123450", ScannedPack{"712345", "", true}, ""},
        // A full pack code keeps its expiry as YYMMDD.
        {"0108470006622131"
         "17261231"
         "10LOT42A" +
             std::string(1, GS) + "21SN98765",
         ScannedPack{"662213", "261231", false}, ""},
        {"01084700066221311703050510B" + std::string(1, GS) + "21S",
         ScannedPack{"662213", "030505", false}, ""},
        {"05012345678900", std::nullopt, "error-no-spanish-prefix"},
        {"5012345678900", std::nullopt, "error-no-spanish-prefix"},
        {"847000712345", std::nullopt, "error-invalid-barcode"},
        {"", std::nullopt, "error-invalid-barcode"},
        {"   ", std::nullopt, "error-invalid-barcode"},
        {" 8470006622131", std::nullopt, "error-no-spanish-prefix"},  // not trimmed
    };
    for (const auto& c : cases) {
        auto got = handlers::read_scanned_code(c.code);
        if (c.pack) {
            // The fatal check has to come before the dereference below, because a refused code has
            // no pack to read. It also ends the test, so later cases do not run after such a
            // failure.
            ASSERT_TRUE(got.ok()) << c.code << ": " << got.error().message;
            EXPECT_EQ(*got, *c.pack) << c.code;
        } else {
            ASSERT_FALSE(got.ok()) << c.code;
            EXPECT_EQ(got.error().message, c.error) << c.code;
        }
    }
}

// Text of six characters is cut up by position without checking for digits, so ABCDEF becomes
// EF/CD/20AB. The empty text and those of seven and ten characters come back unchanged.
TEST(RegistrationRows, ExpiryDisplayText) {
    const std::pair<const char*, const char*> cases[] = {
        {"261231", "31/12/2026"},     {"270305", "05/03/2027"}, {"", ""},
        {"2026-12-31", "2026-12-31"}, {"ABCDEF", "EF/CD/20AB"}, {"1000101", "1000101"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(handlers::expiry_display_text(in), out) << in;
}

// Sets only what the merging and counting rules look at; the other fields keep their defaults.
RegistrationItem row(const std::string& code, std::int32_t quantity) {
    RegistrationItem r;
    r.national_code = code;
    r.quantity = quantity;
    return r;
}

// Reduces the rows to code and quantity but keeps their order, so comparisons made through it also
// check where a row stands in the list.
std::vector<std::pair<std::string, std::int32_t>> packs(const std::vector<RegistrationItem>& rows) {
    std::vector<std::pair<std::string, std::int32_t>> out;
    for (const auto& r : rows) out.emplace_back(r.national_code, r.quantity);
    return out;
}

TEST(RegistrationRows, MergeEditAndCount) {
    std::vector<RegistrationItem> rows;
    // A code not yet listed goes to the front, so after the next call 222222 is row 0 and 111111
    // is row 1. A repeated code is counted in its place and does not move up.
    handlers::add_scanned_pack(rows, {"111111", "261231", false}, "A");
    handlers::add_scanned_pack(rows, {"222222", "", true}, "");
    // The same code again counts up; the row keeps the name and expiry it was created with.
    handlers::add_scanned_pack(rows, {"111111", "", true}, "other");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].national_code, "222222");
    EXPECT_TRUE(rows[0].simple_code);
    EXPECT_EQ(rows[1].quantity, 2);
    EXPECT_EQ(rows[1].name, "A");
    EXPECT_EQ(rows[1].expiry, "261231");
    EXPECT_EQ(rows[1].expiry_text, "31/12/2026");
    EXPECT_FALSE(rows[1].simple_code);
    EXPECT_EQ(handlers::registration_item_count(rows), 3);

    // Indexes outside the list change nothing.
    for (std::int32_t bad : {-1, 2, INT32_MAX}) {
        // With two rows, 2 is the first index past the end. Each edit has to report false as well
        // as leave the copy untouched.
        auto copy = rows;
        EXPECT_FALSE(handlers::set_row_quantity(copy, bad, 5));
        EXPECT_FALSE(handlers::set_row_expiry(copy, bad, "270305"));
        EXPECT_FALSE(handlers::remove_row(copy, bad));
        EXPECT_EQ(copy, rows);
    }
    // Changing the expiry also renews the display text derived from it, but the row still counts
    // as a plain code.
    EXPECT_TRUE(handlers::set_row_expiry(rows, 0, "270305"));
    EXPECT_EQ(rows[0].expiry_text, "05/03/2027");
    EXPECT_TRUE(rows[0].simple_code);
    EXPECT_TRUE(handlers::set_row_quantity(rows, 0, 5));
    // The count adds up packs, not rows: 5 of 222222 and 2 of 111111 make 7.
    EXPECT_EQ(handlers::registration_item_count(rows), 7);
    EXPECT_TRUE(handlers::set_row_quantity(rows, 0, 0));  // below 1 removes the row
    // decltype names the vector type so that a braced list can be compared, and the outer
    // parentheses keep its commas from splitting the macro's arguments.
    EXPECT_EQ(packs(rows), (decltype(packs(rows)){{"111111", 2}}));

    // The count wraps like 32-bit arithmetic.
    EXPECT_EQ(handlers::registration_item_count({row("a", INT32_MAX), row("b", 2)}), INT32_MIN + 1);
}

TEST(RegistrationRows, RegisteredPacksComeOff) {
    const std::vector<RegistrationItem> sent_rows{row("A", 3), row("B", 1)};
    // The sent quantities are fixed when the registration starts. Taking them off later, instead
    // of emptying the list, is what spares packs scanned in between.
    const auto sent = handlers::sent_packs(sent_rows);
    // Meanwhile: C scanned, A scanned once more, B's quantity lowered to nothing left over.
    std::vector<RegistrationItem> now{row("C", 1), row("A", 4), row("B", 1)};
    // Quantities are subtracted by code, wherever the row now stands: A keeps 4 - 3 = 1, B reaches
    // 1 - 1 = 0 and its row goes, and C was not sent and stays as it is.
    handlers::remove_sent_packs(now, sent);
    EXPECT_EQ(packs(now), (decltype(packs(now)){{"C", 1}, {"A", 1}}));
    // Rows removed meanwhile are simply not there.
    std::vector<RegistrationItem> gone{row("D", 2)};
    handlers::remove_sent_packs(gone, sent);
    EXPECT_EQ(packs(gone), (decltype(packs(gone)){{"D", 2}}));
}

// The handlers on the real main window, with the sample database and the local backend.
class RegistrationHandlersTest : public dosario::test::StockBackendTest {
  protected:
    void SetUp() override {
        // state and backend come from the base fixture. The runtime and the database pool are put
        // into state before the handlers are registered with it.
        connect("centro");
        state->runtime = *Runtime::build({1, 2});
        auto db = common::open_prescription_db(kFixture.string());
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without the database or the window.
        ASSERT_TRUE(db.ok()) << db.error().message;
        state->prescription_pool = *db;
        auto created = AppWindow::create();
        ASSERT_TRUE(created.ok()) << created.error().message;
        window = created.value();
        // From here on the invoke_ calls of the tests reach the real handlers, just as the
        // screen's own events do.
        handlers::register_registration_handlers(*window, state);
        // The empty search text serves to get records without naming one. Two products are taken,
        // at indexes 1 and 2, which is why at least three records are needed.
        auto records = common::search_prescriptions(*state->prescription_pool, "");
        ASSERT_TRUE(records.ok() && records->size() >= 3);
        for (std::size_t i = 1; i < 3; ++i) {
            // Scanned codes carry six digits, and rows are compared by them, so the database code
            // is cut to that length. The tests also need both codes to differ from each other and
            // from 662213, or their rows would merge.
            other_codes.push_back((*records)[i].national_code.substr(0, 6));
            other_names.push_back((*records)[i].trade_name);
        }
    }
    void TearDown() override {
        // The window is let go before the runtime that serves its handlers is shut down.
        window.reset();
        state->runtime->shutdown();
    }

    RegistrationStateFacade registration() { return window->registration_state(); }

    // The list as the window's state holds it now, newest code first.
    std::vector<std::pair<std::string, std::int32_t>> shown() {
        return packs(registration().get_items());
    }

    // Scans each code and waits until the list holds `want`.
    void scan(std::initializer_list<std::string> codes,
              const std::vector<std::pair<std::string, std::int32_t>>& want) {
        // The codes are handed over back to back without waiting for each lookup, so a call with
        // several codes also checks that their results land in scanning order. The wait that
        // follows compares quantities and row order, and prints the list if it never matches.
        for (const auto& c : codes) registration().invoke_barcode_scanned(c);
        EXPECT_TRUE(pump_until([&] { return shown() == want; }, 10s))
            << ::testing::PrintToString(shown());
    }

    void settle(std::chrono::milliseconds d = 150ms) {
        // The condition is never true, so events are handled for the whole time. Used before
        // checking that something did not happen, where there is no change to wait for.
        pump_until([] { return false; }, d);
    }

    // Items of each registration request the backend received.
    std::vector<std::size_t> items_received() {
        std::vector<std::size_t> out;
        for (const auto& r : backend.requests(Route::RegisterItems)) {
            // The body is a JSON array with one element for each pack, so a row with quantity 3
            // adds 3 here.
            out.push_back(nlohmann::json::parse(r.body).size());
        }
        return out;
    }

    bool registration_done(std::size_t requests) {
        // Both halves are needed: the backend records a request before its answer has been
        // handled, and the processing flag alone is also down before anything starts. The number
        // counts all registration requests received so far in the test.
        return items_received().size() == requests && !registration().get_processing();
    }

    std::shared_ptr<AppWindow> window;
    // Six-digit national codes; other_names holds the trade name at the same index.
    std::vector<std::string> other_codes;
    std::vector<std::string> other_names;
};

TEST_F(RegistrationHandlersTest, ScansAreLookedUpAndMerged) {
    CapturedLog log;
    const std::string a = plain_code(other_codes[0]);
    const std::string b = plain_code(other_codes[1]);
    // b is new when it arrives and goes above a; the last two scans of a only raise its quantity
    // to 3. That gives 1 + 3 = 4 packs in two rows.
    scan({a, b, a, a}, {{other_codes[1], 1}, {other_codes[0], 3}});
    auto r = registration();
    EXPECT_EQ(r.get_item_count(), 4);
    const auto items = r.get_items();
    EXPECT_EQ(items[0].name, other_names[1]);
    EXPECT_EQ(items[1].name, other_names[0]);
    EXPECT_TRUE(items[1].simple_code);
    EXPECT_EQ(items[1].expiry_text, "");
    EXPECT_EQ(r.get_status_text(), "Listo para procesar artículos...");
    // front() is the first message captured, so the log has to be in place before the first scan.
    EXPECT_EQ(log.messages("dosario_gui::handlers::registration", spdlog::level::info).front(),
              "Scanned barcode: " + a);

    // A full pack code of a listed product merges into its row; one not in the database gets
    // a row with an empty name.
    scan({"0108470006622131"
          "17261231"
          "10LOT42A" +
              std::string(1, GS) + "21SN98765",
          plain_code("000001")},
         {{"000001", 1}, {"662213", 1}, {other_codes[1], 1}, {other_codes[0], 3}});
    const auto more = r.get_items();
    EXPECT_EQ(more[0].name, "");
    EXPECT_EQ(more[1].name, "VOLTAREN 100 mg 12 SUPOSITORIOS");
    EXPECT_EQ(more[1].expiry, "261231");
    EXPECT_EQ(more[1].expiry_text, "31/12/2026");
    EXPECT_FALSE(more[1].simple_code);
    EXPECT_EQ(r.get_item_count(), 6);
}

TEST_F(RegistrationHandlersTest, RefusedCodesOnlySetTheStatus) {
    scan({plain_code(other_codes[0])}, {{other_codes[0], 1}});
    const auto before = registration().get_items();
    const std::pair<const char*, const char*> cases[] = {
        {"847000712345", "Código de barras inválido"},
        {"05012345678900", "Código sin prefijo español"},
        {"   ", "Código de barras inválido"},
    };
    for (const auto& c : cases) {
        const std::string code = c.first;
        const std::string status = c.second;
        // Clearing the text makes each wait prove a new refusal. The first and last case expect
        // the same text, and a leftover one would satisfy the wait at once.
        registration().set_status_text("");
        registration().invoke_barcode_scanned(code);
        EXPECT_TRUE(pump_until([&] { return registration().get_status_text() == status; }, 10s))
            << code;
        EXPECT_TRUE(registration().get_status_is_error()) << code;
        EXPECT_EQ(registration().get_items(), before) << code;
        EXPECT_EQ(registration().get_item_count(), 1) << code;
    }
}

// The status line follows the last event: a refusal shows until a pack scans fine, and while a
// registration runs the line says so, also once a refusal during it is followed by a good pack.
TEST_F(RegistrationHandlersTest, TheStatusLineFollowsScansAndTheRegistration) {
    const std::string ready = "Listo para procesar artículos...";
    const std::string running = "Registrando artículos...";
    const std::string a = plain_code(other_codes[0]);
    const std::string b = plain_code(other_codes[1]);
    auto r = registration();
    auto status_is = [&](const std::string& text, bool error) {
        // Text and error flag have to match at the same moment; the flag decides whether a later
        // good scan may replace the text.
        return pump_until(
            [&] { return r.get_status_text() == text && r.get_status_is_error() == error; }, 10s);
    };
    // A burst ends on whatever came last: a pack after a refusal clears it, and the other way.
    r.invoke_barcode_scanned("847000712345");
    scan({a}, {{other_codes[0], 1}});
    EXPECT_EQ(r.get_status_text(), ready);
    EXPECT_FALSE(r.get_status_is_error());
    scan({a, "05012345678900"}, {{other_codes[0], 2}});
    // scan() only waits for the list, which a refusal does not change, so the refusal's status
    // needs a wait of its own.
    EXPECT_TRUE(status_is("Código sin prefijo español", true)) << r.get_status_text();
    scan({b}, {{other_codes[1], 1}, {other_codes[0], 2}});
    EXPECT_EQ(r.get_status_text(), ready);
    EXPECT_FALSE(r.get_status_is_error());
    // A registration done earlier stays on the line after a good scan: it is no failure.
    r.set_status_text("Registrados 2 items correctamente");
    scan({b}, {{other_codes[1], 2}, {other_codes[0], 2}});
    settle();
    EXPECT_EQ(r.get_status_text(), "Registrados 2 items correctamente");

    Fault slow;
    // The delay keeps the request open long enough for the refusal and the good pack below to
    // arrive while the registration is still running.
    slow.delay = 800ms;
    backend.set_fault(Route::RegisterItems, slow);
    r.invoke_register_all_requested();
    // Read without handling events first: the handler sets the running text before it returns.
    EXPECT_EQ(r.get_status_text(), running);
    EXPECT_FALSE(r.get_status_is_error());
    r.invoke_barcode_scanned("847000712345");
    EXPECT_TRUE(status_is("Código de barras inválido", true));
    r.invoke_barcode_scanned(a);
    EXPECT_TRUE(status_is(running, false)) << r.get_status_text();
    EXPECT_TRUE(r.get_processing());
    ASSERT_TRUE(pump_until([&] { return registration_done(1); }, 10s));
    // The 4 are the packs listed at the start, two of each product. The a scanned meanwhile is not
    // among them and stays listed, which gives the next registration something to send.
    EXPECT_EQ(r.get_status_text(), "Registrados 4 items correctamente");
    EXPECT_FALSE(r.get_status_is_error());

    // A failed registration is an error like a refusal: the next good pack clears it.
    backend.set_fault(Route::RegisterItems, dosario::test::body_fault("<html>", 502));
    r.invoke_register_all_requested();
    ASSERT_TRUE(status_is("Error al registrar los items", true));
    r.invoke_barcode_scanned(a);
    EXPECT_TRUE(status_is(ready, false)) << r.get_status_text();
}

TEST_F(RegistrationHandlersTest, EditsChangeOnlyExistingRows) {
    const std::string a = plain_code(other_codes[0]);
    const std::string b = plain_code(other_codes[1]);
    scan({a, b}, {{other_codes[1], 1}, {other_codes[0], 1}});
    auto r = registration();
    // Edits take effect before the call returns, so the list is checked without waiting. Row
    // numbers follow the list as shown: b is 0 and a is 1.
    r.invoke_set_item_quantity(1, 5);
    EXPECT_EQ(shown(), (decltype(shown()){{other_codes[1], 1}, {other_codes[0], 5}}));
    EXPECT_EQ(r.get_item_count(), 6);
    r.invoke_set_item_expiry(0, "270305");
    EXPECT_EQ(r.get_items()[0].expiry, "270305");
    EXPECT_EQ(r.get_items()[0].expiry_text, "05/03/2027");
    EXPECT_EQ(r.get_item_count(), 6);

    const auto before = r.get_items();
    // Two rows are listed, so 2, -1 and 7 all miss. Both the rows and the count have to stay as
    // they were.
    r.invoke_set_item_quantity(2, 3);
    r.invoke_set_item_quantity(-1, 3);
    r.invoke_set_item_expiry(7, "270305");
    r.invoke_remove_item(2);
    EXPECT_EQ(r.get_items(), before);
    EXPECT_EQ(r.get_item_count(), 6);

    r.invoke_set_item_quantity(0, 0);
    EXPECT_EQ(shown(), (decltype(shown()){{other_codes[0], 5}}));
    EXPECT_EQ(r.get_item_count(), 5);
    r.invoke_remove_item(0);
    EXPECT_TRUE(r.get_items().empty());
    EXPECT_EQ(r.get_item_count(), 0);

    scan({a}, {{other_codes[0], 1}});
    // Processing, text and error flag are set by hand to show that clearing resets all three along
    // with the list, even with no request running.
    r.set_processing(true);
    r.set_status_text("x");
    r.set_status_is_error(true);
    r.invoke_clear_requested();
    EXPECT_TRUE(r.get_items().empty());
    EXPECT_EQ(r.get_item_count(), 0);
    EXPECT_FALSE(r.get_processing());
    EXPECT_EQ(r.get_status_text(), "Listo para procesar artículos...");
    EXPECT_FALSE(r.get_status_is_error());
}

TEST_F(RegistrationHandlersTest, RegisteringSendsEveryPackAndEmptiesTheList) {
    CapturedLog log;
    const std::string a = plain_code(other_codes[0]);
    scan({a, a, a,
          "0108470006622131"
          "17261231"
          "10L" +
              std::string(1, GS) + "21S"},
         {{"662213", 1}, {other_codes[0], 3}});
    auto r = registration();
    r.invoke_register_all_requested();
    EXPECT_TRUE(r.get_processing());
    ASSERT_TRUE(pump_until([&] { return registration_done(1); }, 10s));
    // One request with four elements: the two rows are spread out into 1 + 3 packs.
    EXPECT_EQ(items_received(), std::vector<std::size_t>{4});
    const auto body = nlohmann::json::parse(backend.requests(Route::RegisterItems)[0].body);
    // Elements follow the list from the top, so the full code comes first. Its product code is
    // sent with 14 digits and its expiry 261231 as 2026-12-31; a plain code has no expiry and
    // sends null.
    EXPECT_EQ(body[0]["Other"]["national_number"], "662213");
    EXPECT_EQ(body[0]["Other"]["product_code"], "08470006622131");
    EXPECT_EQ(body[0]["Other"]["expire_at"], "2026-12-31");
    EXPECT_EQ(body[1]["Other"]["national_number"], other_codes[0]);
    EXPECT_TRUE(body[1]["Other"]["expire_at"].is_null());
    EXPECT_EQ(r.get_status_text(), "Registrados 4 items correctamente");
    EXPECT_FALSE(r.get_status_is_error());
    EXPECT_TRUE(r.get_items().empty());
    EXPECT_EQ(r.get_item_count(), 0);
    EXPECT_FALSE(r.get_processing());
    // The log line counts rows, 2, where the status counts packs, 4.
    EXPECT_EQ(log.messages("dosario_gui::handlers::registration", spdlog::level::info).back(),
              "Registering 2 items");

    // Nothing listed: nothing is sent and nothing changes.
    r.invoke_register_all_requested();
    settle();
    EXPECT_EQ(items_received().size(), 1u);
    EXPECT_FALSE(r.get_processing());
}

TEST_F(RegistrationHandlersTest, AFailureKeepsTheList) {
    scan({plain_code(other_codes[0]), plain_code(other_codes[1])},
         {{other_codes[1], 1}, {other_codes[0], 1}});
    const auto before = registration().get_items();
    // The first answer is JSON that reports an error, the second is not JSON at all. Both must end
    // in the same status text, without the backend's own message.
    const std::vector<Fault> faults{
        dosario::test::body_fault(R"({"status":400,"message":"Lote caducado","data":null})"),
        dosario::test::body_fault("<html>", 502),
    };
    // The backend's list of requests grows through the test, so each round waits for one more than
    // the last.
    std::size_t requests = 0;
    for (const auto& fault : faults) {
        backend.set_fault(Route::RegisterItems, fault);
        registration().invoke_register_all_requested();
        ASSERT_TRUE(pump_until([&] { return registration_done(requests + 1); }, 10s));
        ++requests;
        EXPECT_EQ(registration().get_status_text(), "Error al registrar los items");
        EXPECT_TRUE(registration().get_status_is_error());
        EXPECT_EQ(registration().get_items(), before);
        EXPECT_EQ(registration().get_item_count(), 2);
    }

    // Rows that cannot be built are skipped; with none left nothing is sent.
    backend.clear_faults();
    RegistrationItem bad;
    // Two digits instead of six. The row is put straight into the state because scanning would
    // have refused such a code. It stays listed after the failure, so it can still be seen and
    // corrected.
    bad.national_code = "12";
    registration().set_items({bad});
    registration().invoke_register_all_requested();
    ASSERT_TRUE(pump_until(
        [&] { return registration().get_status_text() == "Error al construir los items"; }, 10s));
    EXPECT_TRUE(registration().get_status_is_error());
    EXPECT_FALSE(registration().get_processing());
    EXPECT_EQ(items_received().size(), requests);
    EXPECT_EQ(registration().get_items().size(), 1u);
}

TEST_F(RegistrationHandlersTest, PacksScannedDuringARegistrationStay) {
    const std::string a = plain_code(other_codes[0]);
    const std::string b = plain_code(other_codes[1]);
    scan({a, a}, {{other_codes[0], 2}});
    Fault slow;
    slow.delay = 600ms;
    backend.set_fault(Route::RegisterItems, slow);
    auto r = registration();
    r.invoke_register_all_requested();
    // Going on only once the backend holds the request makes sure that what is sent was fixed at
    // two packs of a before the scans below.
    ASSERT_TRUE(pump_until([&] { return backend.requests(Route::RegisterItems).size() == 1; }));
    // While the request is held open: a new pack, one more of the sent one, and a second
    // "Registrar Todo" that starts nothing.
    scan({b, a}, {{other_codes[1], 1}, {other_codes[0], 3}});
    r.invoke_register_all_requested();
    EXPECT_TRUE(r.get_processing());
    ASSERT_TRUE(pump_until([&] { return registration_done(1); }, 10s));
    // Leaves time for a second request to show up, had the repeated call started one.
    settle();
    EXPECT_EQ(items_received(), std::vector<std::size_t>{2});
    EXPECT_EQ(r.get_status_text(), "Registrados 2 items correctamente");
    // Three packs of a less the two sent leave one, and b was never sent.
    EXPECT_EQ(shown(), (decltype(shown()){{other_codes[1], 1}, {other_codes[0], 1}}));
    EXPECT_EQ(r.get_item_count(), 2);
}

TEST_F(RegistrationHandlersTest, CancelDuringARegistrationKeepsLaterScans) {
    const std::string a = plain_code(other_codes[0]);
    scan({a}, {{other_codes[0], 1}});
    Fault slow;
    slow.delay = 600ms;
    backend.set_fault(Route::RegisterItems, slow);
    auto r = registration();
    r.invoke_register_all_requested();
    ASSERT_TRUE(pump_until([&] { return backend.requests(Route::RegisterItems).size() == 1; }));
    // Clearing lowers the processing flag at once, although the backend still holds the request.
    r.invoke_clear_requested();
    EXPECT_FALSE(r.get_processing());
    EXPECT_TRUE(r.get_items().empty());
    // The same pack scanned after "Cancelar" is a new one: the late result leaves it alone.
    scan({a}, {{other_codes[0], 1}});
    // The late success is still reported in the status, but it no longer takes packs off. If it
    // did, the new row would fall to 1 - 1 = 0 and vanish.
    ASSERT_TRUE(pump_until(
        [&] { return r.get_status_text() == "Registrados 1 items correctamente"; }, 10s));
    settle();
    EXPECT_EQ(shown(), (decltype(shown()){{other_codes[0], 1}}));
    EXPECT_FALSE(r.get_processing());
}

TEST_F(RegistrationHandlersTest, ResultsOfAnEndedSessionAreDropped) {
    Fault slow;
    slow.delay = 400ms;
    backend.set_fault(Route::RegisterItems, slow);
    scan({plain_code(other_codes[0])}, {{other_codes[0], 1}});
    auto r = registration();
    r.invoke_register_all_requested();
    ASSERT_TRUE(pump_until([&] { return backend.requests(Route::RegisterItems).size() == 1; }));
    // Signing out empties the list and starts a new session: the late result shows nothing.
    window->invoke_reset_session();
    // A different user is set while the old request is still open, so its answer arrives in a
    // session that did not start it.
    state->session_user->set("luis");
    // Waits for the old request itself to end; settle() then gives a stray update time to show
    // before the checks.
    EXPECT_TRUE(pump_until([&] { return !registration_running(); }, 10s));
    settle(300ms);
    EXPECT_EQ(r.get_status_text(), "Listo para procesar artículos...");
    EXPECT_TRUE(r.get_items().empty());
    EXPECT_FALSE(r.get_processing());
}

// The item named `name` under `item` in the visual tree (rows of a view have no other parent).
QQuickItem* find_item(QQuickItem* item, const char* name) {
    // Null is allowed because the view may not have built the row yet; callers simply try again.
    // Otherwise the search goes depth first and returns the first match, the item itself included.
    if (item == nullptr) return nullptr;
    if (item->objectName() == QLatin1String(name)) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = find_item(child, name)) return found;
    }
    return nullptr;
}

// The screen itself on the main window: codes entered in its field, a date chosen in its pop-up
// while a lookup lands, and a registration with a pack scanned during it.
TEST_F(RegistrationHandlersTest, TheScreenEndToEnd) {
    window->set_logged_in(true);
    window->show();
    window->pane_state().set_left_page("Registration");
    QQuickWindow* quick = window->host().window();
    // The registration page is built some time after it is selected, so its objects can only be
    // looked up once the scan field exists.
    ASSERT_TRUE(pump_until(
        [&] { return quick->findChild<QObject*>(QStringLiteral("scan-field")) != nullptr; }));
    QObject* view = quick->findChild<QObject*>(QStringLiteral("registration-surface"));
    QObject* field = quick->findChild<QObject*>(QStringLiteral("scan-field"));
    ASSERT_NE(view, nullptr);
    auto enter = [&](const std::string& code) {
        // Sends the code through the screen's own submit function instead of the state, and checks
        // that the field is empty again as soon as that returns, ready for the next code.
        field->setProperty("text", QString::fromStdString(code));
        QMetaObject::invokeMethod(view, "submitScan");
        EXPECT_EQ(field->property("text").toString(), QString());
    };
    const std::string a = plain_code(other_codes[0]);
    enter(a);
    ASSERT_TRUE(pump_until([&] { return shown() == decltype(shown()){{other_codes[0], 1}}; }));

    // The pop-up is opened for the plain code's row; a new pack lands on top meanwhile.
    QQuickItem* button = nullptr;
    // The view creates its rows while laying out, so the row may lag behind the list; it is asked
    // for again until its button exists.
    ASSERT_TRUE(pump_until([&] {
        auto* list = quick->findChild<QObject*>(QStringLiteral("item-rows"));
        QQuickItem* row = nullptr;
        if (list != nullptr) {
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row),
                                      Q_ARG(int, 0));
        }
        button = find_item(row, "expiry-button");
        return button != nullptr;
    }));
    QMetaObject::invokeMethod(button, "clicked");
    QObject* popup = view->findChild<QObject*>(QStringLiteral("expiry-popup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(pump_until([&] { return popup->property("opened").toBool(); }));
    // The new row takes index 0 and pushes the edited one to index 1 while the pop-up is open. The
    // date must follow the pack it was opened for, not the index it had then.
    enter(plain_code(other_codes[1]));
    ASSERT_TRUE(pump_until([&] {
        return shown() == decltype(shown()){{other_codes[1], 1}, {other_codes[0], 1}};
    }));
    popup->setProperty("day", 5);
    // Months count from 1: day 5, month 3 and year 2027 are stored as 270305.
    popup->setProperty("month", 3);
    popup->setProperty("year", 2027);
    QMetaObject::invokeMethod(popup, "accept");
    auto items = registration().get_items();
    EXPECT_EQ(items[1].expiry, "270305");
    EXPECT_EQ(items[1].expiry_text, "05/03/2027");
    EXPECT_TRUE(items[1].simple_code);
    EXPECT_EQ(items[0].expiry, "");

    // A pack entered while the request is held open stays after the success.
    Fault slow;
    slow.delay = 500ms;
    backend.set_fault(Route::RegisterItems, slow);
    QObject* register_all = quick->findChild<QObject*>(QStringLiteral("register-all-button"));
    ASSERT_NE(register_all, nullptr);
    EXPECT_EQ(register_all->property("text").toString(), QStringLiteral("Registrar Todo (2)"));
    QMetaObject::invokeMethod(register_all, "clicked");
    ASSERT_TRUE(pump_until([&] { return backend.requests(Route::RegisterItems).size() == 1; }));
    // This raises a to 2 while one is being registered, so one is left afterwards and the button's
    // count ends at 1.
    enter(a);
    ASSERT_TRUE(pump_until([&] { return registration_done(1); }, 10s));
    settle();
    const auto body = nlohmann::json::parse(backend.requests(Route::RegisterItems)[0].body);
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body[1]["Other"]["expire_at"], "2027-03-05");
    EXPECT_EQ(shown(), (decltype(shown()){{other_codes[0], 1}}));
    EXPECT_EQ(register_all->property("text").toString(), QStringLiteral("Registrar Todo (1)"));

    // A screen reader's "press" on "+" counts the row up, as a click does; the quantity text
    // offers no action.
    QAccessible::setActive(true);
    QQuickItem* plus = nullptr;
    QQuickItem* quantity = nullptr;
    // The row is looked up again because the list has changed since the pop-up was used: the
    // remaining pack is back at index 0.
    ASSERT_TRUE(pump_until([&] {
        auto* list = quick->findChild<QObject*>(QStringLiteral("item-rows"));
        QQuickItem* row = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row),
                                  Q_ARG(int, 0));
        plus = find_item(row, "increase-button");
        quantity = find_item(row, "quantity-label");
        return plus != nullptr && quantity != nullptr;
    }));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(plus);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->actionInterface(), nullptr);
    // The default action (the first) presses; the toolkit adds the focus action to every control.
    EXPECT_EQ(node->actionInterface()->actionNames().value(0),
              QAccessibleActionInterface::pressAction());
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(shown(), (decltype(shown()){{other_codes[0], 2}}));
    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(quantity);
    ASSERT_NE(text, nullptr);
    // An item without an action interface counts as offering no actions.
    const QStringList text_actions =
        text->actionInterface() != nullptr ? text->actionInterface()->actionNames() : QStringList{};
    EXPECT_FALSE(text_actions.contains(QAccessibleActionInterface::pressAction()));
    QAccessible::setActive(false);
}

}  // namespace
}  // namespace dosario::gui
