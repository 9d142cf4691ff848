// The rows of the medicines database, as another program may have written them: the first line
// of the input gives each of the seven columns its kind ("n" NULL, "i" integer, "f" real, "b"
// blob, else text), the next seven lines their values. The row is written into a real SQLite
// file and read back through the search and the look-up by national code, then made into
// display rows and sorted. A row whose columns are well-formed text, NULL or numbers comes back
// as their text (a NULL as empty text, a number as SQLite writes it), and its name, lower-cased,
// finds it; a row with a blob or malformed text is left out of the search (logged), and the
// look-up fails with a message, never a crash; display rows keep the row's texts and sort by
// every key.

#include <algorithm>
#include <filesystem>
#include <string>

#include <sqlite3.h>
#include <unistd.h>

#include "common/catalogue_search.hpp"
#include "common/prescription_db.hpp"
#include "fuzz/fuzz_target.hpp"
#include "gui/handlers/drug_rows.hpp"
#include "model/unicode_lower.hpp"
#include "model/utf8.hpp"

namespace {

namespace fs = std::filesystem;

/// The kind column `i` is written as.
char kind_of(std::string_view kinds, int i) {
    return i < static_cast<int>(kinds.size()) ? kinds[i] : 't';
}

/// A medicines database of one table whose columns take any kind of value, made once per
/// process, with a connection that writes the row of each input and the program's own pool
/// that reads it.
struct Database {
    fs::path root;
    sqlite3* writer = nullptr;
    std::shared_ptr<dosario::common::PrescriptionDb> db;

    Database() {
        root = fs::temp_directory_path() / ("dosario-fuzz-rows-" + std::to_string(::getpid()));
        fs::create_directories(root);
        const std::string path = (root / "prescriptions.db").string();
        FUZZ_CHECK(sqlite3_open(path.c_str(), &writer) == SQLITE_OK);
        FUZZ_CHECK(sqlite3_exec(writer,
                                "PRAGMA synchronous = OFF;"
                                "CREATE TABLE prescriptions (national_code, registration_number,"
                                " trade_name, presentation, pharmaceutical_form,"
                                " administration_route, laboratory);",
                                nullptr, nullptr, nullptr) == SQLITE_OK);
        auto opened = dosario::common::open_prescription_db(path);
        FUZZ_CHECK(opened.ok());
        db = std::move(opened).value();
    }
    ~Database() {
        db.reset();
        sqlite3_close(writer);
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    /// The text SQLite reads a stored value as, as the search reads it (the same conversion).
    [[nodiscard]] std::string text_of(char kind, std::string_view value) const {
        sqlite3_stmt* stmt = nullptr;
        FUZZ_CHECK(sqlite3_prepare_v2(writer, "SELECT CAST(?1 AS TEXT)", -1, &stmt, nullptr) ==
                   SQLITE_OK);
        const double size = static_cast<double>(value.size());
        if (kind == 'i') {
            sqlite3_bind_int64(stmt, 1, static_cast<sqlite3_int64>(value.size()) * 7919);
        } else {
            sqlite3_bind_double(stmt, 1, size / 8.0);
        }
        FUZZ_CHECK(sqlite3_step(stmt) == SQLITE_ROW);
        std::string text(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                         static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        sqlite3_finalize(stmt);
        return text;
    }

    /// Replaces the table's rows with one row of `kinds` and `values`.
    void write(std::string_view kinds, const std::string_view (&values)[7]) const {
        FUZZ_CHECK(sqlite3_exec(writer, "DELETE FROM prescriptions", nullptr, nullptr, nullptr) ==
                   SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        FUZZ_CHECK(sqlite3_prepare_v2(writer,
                                      "INSERT INTO prescriptions VALUES (?, ?, ?, ?, ?, ?, ?)", -1,
                                      &stmt, nullptr) == SQLITE_OK);
        for (int i = 0; i < 7; ++i) {
            const auto value = values[i];
            const int size = static_cast<int>(value.size());
            switch (kind_of(kinds, i)) {
                case 'n':
                    sqlite3_bind_null(stmt, i + 1);
                    break;
                case 'i':
                    sqlite3_bind_int64(stmt, i + 1, static_cast<sqlite3_int64>(size) * 7919);
                    break;
                case 'f':
                    sqlite3_bind_double(stmt, i + 1, size / 8.0);
                    break;
                case 'b':
                    sqlite3_bind_blob(stmt, i + 1, value.empty() ? "" : value.data(), size,
                                      SQLITE_TRANSIENT);
                    break;
                default:
                    // An empty text, not NULL, also for a line past the input's end.
                    sqlite3_bind_text(stmt, i + 1, value.empty() ? "" : value.data(), size,
                                      SQLITE_TRANSIENT);
                    break;
            }
        }
        FUZZ_CHECK(sqlite3_step(stmt) == SQLITE_DONE);
        sqlite3_finalize(stmt);
    }
};

}  // namespace

DOSARIO_FUZZ_TARGET(medicine_rows) {
    using namespace dosario;
    using dosario::fuzz::line_of;
    fuzz::check_log_lines();
    static const Database database;
    const std::string_view kinds = line_of(input, 0);
    std::string_view values[7];
    for (int i = 0; i < 7; ++i) values[i] = line_of(input, static_cast<std::size_t>(i) + 1);
    database.write(kinds, values);

    // What each column reads as: a text as written, NULL as empty text, a number as its text.
    bool readable = true;
    std::string expected[7];
    for (int i = 0; i < 7; ++i) {
        const char kind = kind_of(kinds, i);
        if (kind == 'b') {
            readable = false;
        } else if (kind == 'i' || kind == 'f') {
            expected[i] = database.text_of(kind, values[i]);
        } else if (kind != 'n') {
            readable = readable && model::is_valid_utf8(values[i]);
            expected[i] = std::string(values[i]);
        }
    }

    auto found = common::search_prescriptions(*database.db, "");
    (void)common::lookup_prescription(*database.db, values[0]);
    // A row of NULLs only matches no LIKE, so no search finds it.
    bool any_value = false;
    for (int i = 0; i < 7; ++i) any_value = any_value || kind_of(kinds, i) != 'n';
    if (!readable || !any_value) {
        FUZZ_CHECK(found.ok() && found->empty());
        return;
    }
    FUZZ_CHECK(found.ok() && found->size() == 1);
    // The stored name in whatever case, searched for in lower case (with no LIKE wildcard).
    if (expected[2].find_first_of(std::string_view("%_\0", 3)) == std::string::npos) {
        auto by_name =
            common::search_prescriptions(*database.db, model::to_lower_full(expected[2]));
        FUZZ_CHECK(by_name.ok() && by_name->size() == 1);
    }
    const common::PrescriptionRecord record = found->front();
    const std::string* read[] = {&record.national_code,       &record.registration_number,
                                 &record.trade_name,          &record.presentation,
                                 &record.pharmaceutical_form, &record.administration_route,
                                 &record.laboratory};
    for (int i = 0; i < 7; ++i) FUZZ_CHECK(*read[i] == expected[i]);
    const auto name = common::lookup_prescription(*database.db, values[0]);
    FUZZ_CHECK(!name || model::is_valid_utf8(*name));

    // Display rows: the row beside the sample medicine, under every sort key.
    auto results = common::catalogue_results("voltaren", std::move(found).value());
    FUZZ_CHECK(results.size() == 1 || results.size() == 2);
    auto rows = gui::handlers::drug_rows(results);
    FUZZ_CHECK(rows.front().national_code == record.national_code &&
               rows.front().trade_name == record.trade_name &&
               rows.front().laboratory == record.laboratory);
    FUZZ_CHECK(!rows.front().registration_number.empty());
    for (const auto& row : rows) {
        FUZZ_CHECK(gui::handlers::price_value(row.price) > 0);
    }
    rows.push_back(rows.front());
    for (const char* key :
         {"name_asc", "name_desc", "cn_asc", "cn_desc", "price_asc", "price_desc", "other"}) {
        auto sorted = rows;
        gui::handlers::sort_drug_rows(key, sorted);
        FUZZ_CHECK(sorted.size() == rows.size());
        FUZZ_CHECK(
            std::is_sorted(sorted.begin(), sorted.end(), [key](const auto& a, const auto& b) {
                return gui::handlers::drug_sort_before(key, a, b);
            }));
        FUZZ_CHECK(std::is_permutation(sorted.begin(), sorted.end(), rows.begin()));
    }
}
