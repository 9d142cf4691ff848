// The medicines catalogue handlers on a real main window, a real runtime and the sample
// prescription database: searches, the newest search winning, sorting, selection, exports.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <sqlite3.h>

#include "common/prescription_db.hpp"
#include "gui/app_state.hpp"
#include "gui/handlers/drug_search.hpp"
#include "gui/handlers/drugs.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "support/captured_log.hpp"
#include "support/temp_dir.hpp"
#include "support/wait.hpp"
#include "support/window_with_handlers.hpp"

namespace dosario::gui {
namespace {

namespace fs = std::filesystem;
using dosario::test::CapturedLog;
using dosario::test::pump_until;
using namespace std::chrono_literals;

const fs::path kFixture = fs::path(DOSARIO_BINARY_DIR) / "fixtures" / "prescriptions.db";

/// Holds back a stand-in search until opened; opens when the test ends, however it ends, so that
/// no search is left waiting.
class Gate {
  public:
    Gate() = default;
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    ~Gate() { open(); }

    void open() {
        {
            std::lock_guard lock(state_->m);
            state_->open = true;
        }
        state_->cv.notify_all();
    }
    /// What the stand-in search calls to wait (safe to keep after the gate is gone).
    [[nodiscard]] std::function<void()> waiter() const {
        return [state = state_] {
            std::unique_lock lock(state->m);
            state->cv.wait(lock, [&] { return state->open; });
        };
    }

  private:
    struct State {
        std::mutex m;
        std::condition_variable cv;
        bool open = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class DrugHandlersTest : public dosario::test::WindowWithHandlers {
  protected:
    DrugHandlersTest() : WindowWithHandlers(4) {}

    // Each test installs the drug handlers itself, some with a search of its own.
    void install_handlers() override {
        auto db = common::open_prescription_db(kFixture.string());
        ASSERT_TRUE(db.ok()) << db.error().message;
        state->prescription_pool = db.value();
    }

    DrugsStateFacade drugs() { return window->drugs_state(); }

    /// Searches as the search box does and waits until the shown rows satisfy `done`.
    template <class Pred>
    bool search_until(const std::string& query, Pred done) {
        drugs().invoke_search_requested(query);
        return pump_until([&] { return done(drugs().get_results()); }, 15s);
    }
};

bool has_code(const std::vector<DrugRow>& rows, const std::string& code) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](const DrugRow& r) { return r.national_code == code; });
}

TEST_F(DrugHandlersTest, StartsWithTheEmptySearchAndShowsEachSearch) {
    drugs().set_detail_open(true);
    handlers::register_drug_handlers(*window, state);
    // The empty text matches every row of the 300-row sample.
    ASSERT_TRUE(pump_until([&] { return drugs().get_results().size() == 300; }, 15s));
    EXPECT_TRUE(drugs().get_has_results());
    EXPECT_FALSE(drugs().get_detail_open());

    // Trimmed and lower-cased before the database sees it; the sample medicine has its price.
    ASSERT_TRUE(search_until("  VOLTAREN ", [](const auto& rows) {
        return !rows.empty() && rows.size() < 300 && has_code(rows, "6622131");
    }));
    const auto rows = drugs().get_results();
    const auto voltaren = std::find_if(
        rows.begin(), rows.end(), [](const DrugRow& r) { return r.national_code == "6622131"; });
    EXPECT_EQ(voltaren->price, "2,42");
    EXPECT_EQ(voltaren->registration_number, "55004");
    EXPECT_EQ(voltaren->product_kind, "Medicamento de uso humano");
    EXPECT_EQ(voltaren->status, "Comercializado");

    // Nothing found: an empty list, the results flag goes down, the detail panel stays as it was.
    drugs().set_detail_open(true);
    ASSERT_TRUE(search_until("zzzz-nada", [](const auto& rows) { return rows.empty(); }));
    EXPECT_FALSE(drugs().get_has_results());
    EXPECT_TRUE(drugs().get_detail_open());
    // The search text and the limit are the screen's; the handlers leave them alone.
    EXPECT_EQ(drugs().get_search_text(), "");
    EXPECT_EQ(drugs().get_result_limit(), 100);
}

TEST_F(DrugHandlersTest, NewResultsFollowTheSortKeyAndSortRequestsReorderInPlace) {
    handlers::register_drug_handlers(*window, state);
    ASSERT_TRUE(pump_until([&] { return drugs().get_results().size() == 300; }, 15s));

    drugs().set_sort_key("cn_desc");
    drugs().invoke_sort_requested("cn_desc");
    auto rows = drugs().get_results();
    ASSERT_EQ(rows.size(), 300U);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const DrugRow& a, const DrugRow& b) {
        return b.national_code < a.national_code;
    }));

    // A later search arrives in the current order.
    drugs().set_sort_key("name_asc");
    ASSERT_TRUE(search_until("ibuprofeno", [](const auto& rows) { return rows.size() < 300; }));
    rows = drugs().get_results();
    ASSERT_GT(rows.size(), 1U);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const DrugRow& a, const DrugRow& b) {
        return a.trade_name < b.trade_name;
    }));

    // An unknown key keeps the order; the handler never stores the key itself.
    const auto before = drugs().get_results();
    drugs().invoke_sort_requested("Name_Asc");
    EXPECT_EQ(drugs().get_results(), before);
    EXPECT_EQ(drugs().get_sort_key(), "name_asc");
}

// The table's rows in view are reused by the next answer, also after an answer with no rows in
// between (which narrows the count and so resizes the table), and show the new results.
TEST_F(DrugHandlersTest, ListRowsOutliveAnEmptyAnswer) {
    window->pane_state().set_left_page("Medicamentos");
    show_active();
    handlers::register_drug_handlers(*window, state);
    auto* list = quick()->findChild<QQuickItem*>(QStringLiteral("list-scroll"));
    ASSERT_NE(list, nullptr);
    const auto row_at = [&](int index) {
        QQuickItem* row = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row),
                                  Q_ARG(int, index));
        return row;
    };
    const auto code_at = [&](int index) {
        auto* code = row_at(index)->findChild<QQuickItem*>(QStringLiteral("national-code"));
        return code == nullptr ? std::string("<none>")
                               : code->property("text").toString().toStdString();
    };
    // The rows in view, top to bottom.
    const auto rows_in_view = [&] {
        std::vector<QQuickItem*> out;
        for (int i = 0; row_at(i) != nullptr; ++i) out.push_back(row_at(i));
        return out;
    };
    ASSERT_TRUE(pump_until([&] { return list->property("count").toInt() == 100; }));
    QTest::qWait(50);
    const std::vector<QQuickItem*> before = rows_in_view();
    ASSERT_GT(before.size(), 6U);

    ASSERT_TRUE(search_until("zzzz-nada", [](const auto& rows) { return rows.empty(); }));
    ASSERT_TRUE(pump_until([&] { return row_at(0) == nullptr; }));
    QTest::qWait(50);

    ASSERT_TRUE(search_until("a", [](const auto& rows) { return rows.size() >= 10; }));
    const auto rows = drugs().get_results();
    ASSERT_TRUE(pump_until([&] { return row_at(5) != nullptr; }));
    const std::vector<QQuickItem*> after = rows_in_view();
    ASSERT_GT(after.size(), 5U);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_NE(std::find(before.begin(), before.end(), after[i]), before.end()) << i;
        EXPECT_EQ(code_at(static_cast<int>(i)), rows[i].national_code) << i;
    }
}

TEST_F(DrugHandlersTest, OnlyTheNewestSearchIsShown) {
    // The first search ("lento") answers only after the second one has been shown.
    Gate gate;
    auto slow_done = std::make_shared<std::atomic<bool>>(false);
    auto search = [wait = gate.waiter(), slow_done](const common::PrescriptionDb& db,
                                                    std::string_view query) {
        if (query != "lento") return handlers::run_catalogue_search(db, query);
        wait();
        auto rows = handlers::run_catalogue_search(db, "");
        slow_done->store(true);
        return rows;
    };
    handlers::register_drug_handlers(*window, state, search);
    ASSERT_TRUE(pump_until([&] { return drugs().get_results().size() == 300; }, 15s));

    drugs().invoke_search_requested("LENTO");
    ASSERT_TRUE(search_until("voltaren", [](const auto& rows) { return rows.size() < 300; }));
    const auto newest = drugs().get_results();
    ASSERT_TRUE(has_code(newest, "6622131"));

    gate.open();
    ASSERT_TRUE(pump_until([&] { return slow_done->load(); }));
    // Give the older answer every chance to arrive; it is dropped.
    pump_until([] { return false; }, 300ms);
    EXPECT_EQ(drugs().get_results(), newest);
}

TEST_F(DrugHandlersTest, TheEmptySearchAtStartIsSupersededToo) {
    Gate gate;
    auto search = [wait = gate.waiter()](const common::PrescriptionDb& db, std::string_view query) {
        if (query.empty()) wait();
        return handlers::run_catalogue_search(db, query);
    };
    handlers::register_drug_handlers(*window, state, search);
    ASSERT_TRUE(search_until("6622131", [](const auto& rows) { return rows.size() == 1; }));
    gate.open();
    pump_until([] { return false; }, 500ms);
    ASSERT_EQ(drugs().get_results().size(), 1U);
    EXPECT_EQ(drugs().get_results()[0].national_code, "6622131");
}

TEST_F(DrugHandlersTest, SelectingARowRecordsItWithItsPicture) {
    const unsigned char broken[] = {0xff, 0xd8, 0x00, 0x01};
    const auto samples = handlers::sample_drug_pictures();
    // The second picture (paracetamol) does not decode.
    const std::array<handlers::EmbeddedPicture, 6> pictures = {
        samples[0], handlers::EmbeddedPicture{broken}, samples[2], samples[3], samples[4],
        samples[5]};
    handlers::register_drug_handlers(*window, state, {}, pictures);

    struct Case {
        const char* name;
        const char* code;
        bool picture;
    };
    const Case cases[] = {
        {"VOLTAREN 100 mg", "1", true},   {"Otro", "6622131", true},
        {"PARACETAMOL 1 g", "2", false},  // broken picture: the empty image
        {"IBUPROFENO 600 mg", "3", true}, {"Amoxicillin 500", "4", true},
        {"OMEPRAZOL 20 mg", "5", true},   {"LORAZEPAM 1 mg", "6", true},
        {"ASPIRINA", "7", false},
    };
    std::string first_source;
    for (const auto& c : cases) {
        DrugRow row;
        row.trade_name = c.name;
        row.national_code = c.code;
        drugs().set_detail_open(false);
        drugs().invoke_drug_selected(row);
        EXPECT_EQ(drugs().get_selected_drug(), row);
        EXPECT_TRUE(drugs().get_detail_open());
        const std::string source = drugs().get_selected_drug_image();
        EXPECT_EQ(!source.empty(), c.picture) << c.name << ": " << source;
        if (first_source.empty()) first_source = source;
    }
    EXPECT_NE(first_source.find("image://dosario/drug-picture-1"), std::string::npos);
}

/// Whether `rows` are the `count` rows of ÁCIDO ACETILSALICÍLICO in the sample.
bool acetylsalicylic(const std::vector<DrugRow>& rows, std::size_t count) {
    return rows.size() == count && std::all_of(rows.begin(), rows.end(), [](const DrugRow& r) {
               return r.trade_name.starts_with("ÁCIDO ACETILSALICÍLICO ");
           });
}

TEST_F(DrugHandlersTest, AccentedCapitalsAreFoundAsTyped) {
    handlers::register_drug_handlers(*window, state);
    ASSERT_TRUE(pump_until([&] { return drugs().get_results().size() == 300; }, 15s));
    for (const char* query :
         {"cido acetil", "ÁCIDO", "ácido", " Ácido AcetilSalicílico ", "ÁCIDO ACETILSALICÍLICO"}) {
        drugs().set_results({});
        EXPECT_TRUE(search_until(query, [](const auto& rows) { return acetylsalicylic(rows, 7); }))
            << query << ": " << drugs().get_results().size() << " rows";
    }
}

TEST_F(DrugHandlersTest, RowsThatCannotBeReadAreLeftOutAndLoggedOnce) {
    dosario::test::TempDir dir;
    fs::copy_file(kFixture, dir / "p.db");
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "p.db").c_str(), &raw), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(raw,
                         "UPDATE prescriptions SET presentation = CAST(x'4142ff' AS TEXT) "
                         "WHERE national_code = '9398446';"
                         "UPDATE prescriptions SET laboratory = x'ff00' WHERE national_code = "
                         "'7465973';",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(raw);
    }
    auto db = common::open_prescription_db((dir / "p.db").string());
    ASSERT_TRUE(db.ok()) << db.error().message;
    state->prescription_pool = db.value();
    CapturedLog log;
    handlers::register_drug_handlers(*window, state);
    // The catalogue opens with the other 298 rows, and a search that meets them shows the rest.
    ASSERT_TRUE(pump_until([&] { return drugs().get_results().size() == 298; }, 15s))
        << drugs().get_results().size() << " rows";
    EXPECT_TRUE(drugs().get_has_results());
    for (const char* query : {"ácido", "ÁCIDO ACETILSALICÍLICO", "gel"}) {
        drugs().set_results({});
        EXPECT_TRUE(search_until(query, [&](const auto& rows) {
            return std::string_view(query) == "gel" ? !rows.empty() : acetylsalicylic(rows, 5);
        })) << query;
        EXPECT_FALSE(has_code(drugs().get_results(), "9398446")) << query;
    }
    EXPECT_EQ(log.messages("dosario_common::prescription_db", spdlog::level::warn),
              (std::vector<std::string>{
                  "Left out of the catalogue search: the row with national code 9398446 cannot "
                  "be read (column presentation holds text that is not valid UTF-8)",
                  "Left out of the catalogue search: the row with national code 7465973 cannot "
                  "be read (column laboratory holds a blob, not text)"}));
    EXPECT_TRUE(log.messages("dosario_gui::handlers::drugs", spdlog::level::warn).empty());
}

TEST_F(DrugHandlersTest, ExportsOnlyLog) {
    CapturedLog log;
    handlers::register_drug_handlers(*window, state);
    drugs().invoke_export_excel_requested();
    drugs().invoke_export_pdf_requested();
    EXPECT_EQ(log.messages("dosario_gui::handlers::drugs", spdlog::level::info),
              (std::vector<std::string>{"Excel export triggered for medicamentos search results",
                                        "PDF export triggered for medicamentos search results"}));
}

}  // namespace
}  // namespace dosario::gui
