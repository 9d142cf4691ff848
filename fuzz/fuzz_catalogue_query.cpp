// The text typed into the medicines catalogue search, run as the screen runs it (trimmed and
// lower-cased, then searched in a real SQLite file of a few rows): the query is clean and stable
// under a second normalising, the search never fails on what was typed, it finds exactly the
// rows that hold the query (upper and lower case alike, accented capitals and the letters whose
// lower case is ASCII included) when the query is UTF-8 with no LIKE wildcard, and a query
// naming the sample medicine always brings it.

#include <algorithm>
#include <filesystem>
#include <string>

#include <sqlite3.h>
#include <unistd.h>

#include "common/catalogue_search.hpp"
#include "common/prescription_db.hpp"
#include "fuzz/fuzz_target.hpp"
#include "gui/handlers/drug_rows.hpp"
#include "gui/handlers/drug_search.hpp"
#include "gui/wire/text_trim.hpp"
#include "model/unicode_lower.hpp"
#include "model/utf8.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kRows[][7] = {
    {"6622131", "55004", "VOLTAREN 100 mg 12 SUPOSITORIOS", "12 supositorios", "Supositorio", "",
     "NOVARTIS"},
    {"712345", "64123", "Paracetamol 1g Comprimidos", "20 comprimidos", "Comprimido", "Oral",
     "Laboratorios Cinfa"},
    {"698719", "", "IBUPROFENO 600 mg SOBRES", "40 sobres", "Granulado", "Oral", "Kern Pharma"},
    {"654335", "77001", "Añoranza 5% crema", "tubo 30 g", "Crema", "Cutánea", "LABORATORIO ÑANDÚ"},
    {"887675", "12_34", "Solución 0,9% para perfusión", "1 frasco", "Solución", "Intravenosa",
     "B. Braun"},
    {"7021437", "80211", "ÁCIDO ACETILSALICÍLICO 500 mg COMPRIMIDOS EFG", "20 comprimidos",
     "COMPRIMIDO", "VÍA ORAL", "QUÍMICA FARMACÉUTICA DEL EBRO S.A."},
    {"713579", "8",
     "\xC4\xB0STANBUL \xE2\x84\xAA"
     "ELVIN ΟΔΟΣ ẞ",
     "1 u", "GEL", "", "Lab"},
};

/// The catalogue's rows in a real database file, made once per process, behind the program's
/// own pool.
struct Database {
    fs::path root;
    std::shared_ptr<dosario::common::PrescriptionDb> db;

    Database() {
        root = fs::temp_directory_path() / ("dosario-fuzz-query-" + std::to_string(::getpid()));
        fs::create_directories(root);
        const std::string path = (root / "prescriptions.db").string();
        sqlite3* writer = nullptr;
        FUZZ_CHECK(sqlite3_open(path.c_str(), &writer) == SQLITE_OK);
        FUZZ_CHECK(sqlite3_exec(writer,
                                "CREATE TABLE prescriptions (national_code TEXT NOT NULL,"
                                " registration_number TEXT NOT NULL, trade_name TEXT NOT NULL,"
                                " presentation TEXT NOT NULL, pharmaceutical_form TEXT NOT NULL,"
                                " administration_route TEXT NOT NULL, laboratory TEXT NOT NULL);",
                                nullptr, nullptr, nullptr) == SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        FUZZ_CHECK(sqlite3_prepare_v2(writer,
                                      "INSERT INTO prescriptions VALUES (?, ?, ?, ?, ?, ?, ?)", -1,
                                      &stmt, nullptr) == SQLITE_OK);
        for (const auto& row : kRows) {
            for (int i = 0; i < 7; ++i) {
                sqlite3_bind_text(stmt, i + 1, row[i], -1, SQLITE_STATIC);
            }
            FUZZ_CHECK(sqlite3_step(stmt) == SQLITE_DONE);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_close(writer);
        auto opened = dosario::common::open_prescription_db(path);
        FUZZ_CHECK(opened.ok());
        db = std::move(opened).value();
    }
    ~Database() {
        db.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

/// Whether some column of `row` holds `query`, both lower-cased.
bool holds(const char* const (&row)[7], std::string_view query) {
    return std::any_of(std::begin(row), std::end(row), [&](const char* column) {
        return dosario::model::to_lower_full(column).find(dosario::model::to_lower_full(query)) !=
               std::string::npos;
    });
}

}  // namespace

DOSARIO_FUZZ_TARGET(catalogue_query) {
    using namespace dosario;
    fuzz::check_log_lines();
    static const Database database;

    const std::string query = gui::handlers::normalize_query(input);
    FUZZ_CHECK(gui::trim_unicode_space(query) == query);
    FUZZ_CHECK(gui::handlers::normalize_query(query) == query);
    if (model::is_valid_utf8(input)) FUZZ_CHECK(model::is_valid_utf8(query));

    auto records = common::search_prescriptions(*database.db, query);
    FUZZ_CHECK(records.ok());
    // SQLite reads the pattern as UTF-8 and stops it at a NUL; "%" and "_" are its wildcards.
    const bool plain = model::is_valid_utf8(query) &&
                       query.find_first_of(std::string_view("%_\0", 3)) == std::string::npos;
    if (plain) {
        std::size_t expected = 0;
        for (const auto& row : kRows) expected += holds(row, query) ? 1 : 0;
        FUZZ_CHECK(records->size() == expected);
    }
    for (const auto& record : *records) {
        const bool listed = std::any_of(std::begin(kRows), std::end(kRows), [&](const auto& row) {
            return record.national_code == row[0] && (!plain || holds(row, query));
        });
        FUZZ_CHECK(listed);
    }

    const auto results = gui::handlers::run_catalogue_search(*database.db, query);
    FUZZ_CHECK(results.size() >= records->size());
    if (common::wants_sample(query)) {
        FUZZ_CHECK(std::any_of(results.begin(), results.end(), [](const auto& r) {
            return r.national_code == common::kSampleNationalCode;
        }));
    }
    const auto rows = gui::handlers::drug_rows(results);
    FUZZ_CHECK(rows.size() == results.size());
}
