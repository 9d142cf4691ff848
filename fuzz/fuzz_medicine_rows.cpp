// The rows of the medicines database, as another program may have written them: the first line
// of the input gives each of the seven columns its kind ("n" NULL, "i" integer, "f" real, "b"
// blob, else text), the next seven lines their values. The row is written into a real SQLite
// file and read back through the search and the look-up by national code, then made into
// display rows and sorted. A row whose columns are all well-formed text comes back as written,
// and its name, lower-cased, finds it; any other row is left out of the search (logged), and the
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
            switch (i < static_cast<int>(kinds.size()) ? kinds[i] : 't') {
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

/// Whether column `i` is written as text.
bool is_text(std::string_view kinds, int i) {
    const char kind = i < static_cast<int>(kinds.size()) ? kinds[i] : 't';
    return kind != 'n' && kind != 'i' && kind != 'f' && kind != 'b';
}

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

    bool readable = true;
    for (int i = 0; i < 7; ++i) {
        readable = readable && is_text(kinds, i) && model::is_valid_utf8(values[i]);
    }

    auto found = common::search_prescriptions(*database.db, "");
    (void)common::lookup_prescription(*database.db, values[0]);
    if (!readable) {
        FUZZ_CHECK(found.ok() && found->empty());
        return;
    }
    FUZZ_CHECK(found.ok() && found->size() == 1);
    // The stored name in whatever case, searched for in lower case (with no LIKE wildcard).
    if (values[2].find_first_of(std::string_view("%_\0", 3)) == std::string_view::npos) {
        auto by_name = common::search_prescriptions(*database.db, model::to_lower_full(values[2]));
        FUZZ_CHECK(by_name.ok() && by_name->size() == 1);
    }
    const common::PrescriptionRecord record = found->front();
    const std::string* read[] = {&record.national_code,       &record.registration_number,
                                 &record.trade_name,          &record.presentation,
                                 &record.pharmaceutical_form, &record.administration_route,
                                 &record.laboratory};
    for (int i = 0; i < 7; ++i) FUZZ_CHECK(*read[i] == values[i]);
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
