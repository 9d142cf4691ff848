// Prescriptions database: opening read-only on real SQLite files, the lookups and the catalogue
// search with their exact statements, bad files, the pool's limits, and the start-up step.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>

#include "common/catalogue_search.hpp"
#include "common/prescription_db.hpp"
#include "gui/configuration.hpp"
#include "gui/handlers/drug_search.hpp"
#include "gui/prescriptions_setup.hpp"
#include "support/fifo.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"
#include "support/wait.hpp"

using namespace dosario::common;
using namespace std::chrono_literals;
using dosario::test::eventually;
using dosario::test::LogCapture;
using dosario::test::ScopedEnv;
using dosario::test::TempDir;
using dosario::test::write_file;
namespace fs = std::filesystem;

namespace {

const fs::path kFixture = fs::path(DOSARIO_BINARY_DIR) / "fixtures" / "prescriptions.db";

using Row = std::array<const char*, 7>;  // nullptr: SQL NULL

/// Writes a database with `schema` and `rows` inserted into table prescriptions.
void make_db(const fs::path& path, const std::vector<Row>& rows,
             const char* schema =
                 "CREATE TABLE prescriptions (national_code TEXT, registration_number TEXT, "
                 "trade_name TEXT, "
                 "presentation TEXT, pharmaceutical_form TEXT, administration_route TEXT, "
                 "laboratory TEXT)") {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_stmt* insert = nullptr;
    if (!rows.empty()) {
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prescriptions VALUES (?, ?, ?, ?, ?, ?, ?)",
                                     -1, &insert, nullptr),
                  SQLITE_OK);
    }
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& row : rows) {
        for (int i = 0; i < 7; ++i) {
            if (row[i] == nullptr) {
                sqlite3_bind_null(insert, i + 1);
            } else {
                sqlite3_bind_text(insert, i + 1, row[i], -1, SQLITE_TRANSIENT);
            }
        }
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

namespace dosario::common {
void PrintTo(const PrescriptionRecord& r, std::ostream* os) {
    *os << '{' << r.national_code << " | " << r.registration_number << " | " << r.trade_name
        << " | " << r.presentation << " | " << r.pharmaceutical_form << " | "
        << r.administration_route << " | " << r.laboratory << '}';
}
}  // namespace dosario::common

namespace {

Row row(const char* code, const char* name, const char* route = "VÍA ORAL") {
    return {code, "70001", name, "20 comprimidos", "COMPRIMIDO", route, "LABORATORIOS ALBERA S.A."};
}

std::shared_ptr<PrescriptionDb> open_ok(const fs::path& path, PoolOptions options = {}) {
    auto db = open_prescription_db(path.string(), options);
    EXPECT_TRUE(db.ok()) << path << ": " << (db.ok() ? "" : db.error().message);
    return db.ok() ? std::move(db).value() : nullptr;
}

/// Every name in a folder, to prove that nothing was created beside a database.
std::vector<std::string> listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

/// Changes the working directory for the scope.
class ScopedCwd {
  public:
    explicit ScopedCwd(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
    ~ScopedCwd() { fs::current_path(old_); }

  private:
    fs::path old_;
};

}  // namespace

TEST(PrescriptionDb, SearchStatementIsExact) {
    const std::pair<int, const char*> lines[] = {
        {0, "SELECT"},
        {16, "national_code,"},
        {16, "registration_number,"},
        {16, "trade_name,"},
        {16, "presentation,"},
        {16, "pharmaceutical_form,"},
        {16, "administration_route,"},
        {16, "laboratory"},
        {15, "FROM prescriptions"},
        {15, "WHERE national_code LIKE ?"},
        {18, "OR registration_number LIKE ?"},
        {18, "OR trade_name LIKE ?"},
        {18, "OR presentation LIKE ?"},
        {18, "OR pharmaceutical_form LIKE ?"},
        {18, "OR administration_route LIKE ?"},
        {18, "OR laboratory LIKE ?"},
    };
    std::string sql;
    for (const auto& [blanks, text] : lines) {
        if (!sql.empty()) sql += '\n';
        sql += std::string(static_cast<std::size_t>(blanks), ' ') + text;
    }
    EXPECT_EQ(sql.size(), 574u);
    EXPECT_EQ(std::string(kSearchSql), sql);
    EXPECT_EQ(kSearchLimit, 500u);
}

TEST(PrescriptionDb, FixtureLookupsAndSearch) {
    auto db = open_ok(kFixture);
    ASSERT_TRUE(db);
    // The fixture stores seven-character codes (six digits and the check digit), like 6622131;
    // a scanned pack gives six characters, and both forms find the row.
    EXPECT_EQ(lookup_prescription(*db, "662213"), "VOLTAREN 100 mg 12 SUPOSITORIOS");
    EXPECT_EQ(lookup_prescription(*db, "6622131"), "VOLTAREN 100 mg 12 SUPOSITORIOS");
    EXPECT_EQ(lookup_prescription(*db, "6622132"), std::nullopt);
    EXPECT_EQ(lookup_prescription(*db, "000000"), std::nullopt);
    EXPECT_EQ(lookup_prescription(*db, ""), std::nullopt);

    auto all = search_prescriptions(*db, "");
    ASSERT_TRUE(all.ok()) << all.error().message;
    EXPECT_EQ(all->size(), 300u);
    EXPECT_EQ(search_prescriptions(*db, "%")->size(), 300u);
    for (const auto& r : *all) EXPECT_EQ(r.national_code.size(), 7u) << r.national_code;

    auto voltaren = search_prescriptions(*db, "voltaren");
    ASSERT_TRUE(voltaren.ok());
    ASSERT_EQ(voltaren->size(), 1u);
    EXPECT_EQ(voltaren->front(),
              (PrescriptionRecord{"6622131", "55004", "VOLTAREN 100 mg 12 SUPOSITORIOS",
                                  "12 supositorios", "SUPOSITORIO", "VÍA RECTAL",
                                  "NOVARTIS FARMACEUTICA S.A."}));
    auto results = dosario::gui::handlers::run_catalogue_search(*db, "voltaren");
    ASSERT_EQ(results.size(), 1u);  // the row carries 6622131: no sample added
    EXPECT_EQ(results[0].kind, "VÍA RECTAL");
}

/// Runs `sql` on the database file at `path`.
void exec_sql(const fs::path& path, const std::string& sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(raw);
    sqlite3_close(raw);
}

/// Inserts one row by SQL text, for values the helper above does not write (blobs, numbers).
void insert_sql(const fs::path& path, const char* values) {
    exec_sql(path, std::string("INSERT INTO prescriptions VALUES (") + values + ")");
}

/// Inserts `count` rows by SQL text: `values` may use i, the row's number from 0.
void insert_many(const fs::path& path, int count, const char* values) {
    exec_sql(path, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                       std::to_string(count - 1) + ") INSERT INTO prescriptions SELECT " + values +
                       " FROM n");
}

/// The table of prescriptions with the national code and the registration number declared
/// without a type: they keep numbers as numbers, the way some exports write them.
constexpr const char* kUntypedCodes =
    "CREATE TABLE prescriptions (national_code, registration_number, trade_name TEXT, "
    "presentation TEXT, pharmaceutical_form TEXT, administration_route TEXT, laboratory TEXT)";

TEST(PrescriptionDb, SearchMatching) {
    TempDir dir;
    make_db(dir / "p.db",
            {
                row("123456", "ÁCIDO ACETILSALICÍLICO 100 mg", "VÍA ORAL"),
                row("234567", "ibuprofeno 400 mg", ""),
                row("345678", "it's 50% off", "   "),
                row("456789", "PARACETAMOL 1 g"),
                row("567890", "AÑORANZA ÜBER CREMA", "VÍA CUTÁNEA"),
                // The two letters whose lower case holds ASCII: U+0130 and the Kelvin sign.
                {"678901", "7", "\xC4\xB0STANBUL", "1 u", "GEL", "", "LAB"},
                {"789012", "8",
                 "\xE2\x84\xAA"
                 "ELVIN",
                 "1 u", "GEL", "", "LAB"},
                // No value (NULL) reads as the empty text.
                {"890123", "9", "ÁCIDO FÓLICO", nullptr, "COMPRIMIDO", "VÍA ORAL", "LAB"},
                {"924680", "12", "DORMIDINA", "10 u", "COMPRIMIDO", "", nullptr},
            },
            kUntypedCodes);
    // Rows that cannot be read: left out, the others shown.
    insert_sql(dir / "p.db", "'901234', '10', x'c1434944', 'p', 'f', 'VÍA ORAL', 'LAB'");
    insert_sql(dir / "p.db", "x'00ff', '11', 'ÁCIDO', 'p', 'f', 'r', 'LAB'");
    insert_sql(dir / "p.db", "'946802', '15', CAST(x'4142ff' AS TEXT), 'p', 'f', 'r', 'LAB'");
    // Numbers read as SQLite writes them.
    insert_sql(dir / "p.db", "913579, 13, 'ASPIRINA', 'p', 'f', 'r', 'LAB'");
    insert_sql(dir / "p.db", "'935791', 14.5, 'LACTULOSA', 'p', 'f', 'r', 'LAB'");
    auto db = open_ok(dir / "p.db");
    ASSERT_TRUE(db);
    LogCapture logs;
    using V = std::vector<std::string>;
    const V albera{"123456", "234567", "345678", "456789", "567890"};
    const std::pair<std::string, V> cases[] = {
        // Upper and lower case alike on both sides, accented capitals included.
        {"ÁCIDO", {"123456", "890123"}},
        {"ácido", {"123456", "890123"}},
        {"Ácido AcetilSalicílico", {"123456"}},
        {"cido acetil", {"123456"}},
        {"salicílico", {"123456"}},
        {"IBUPROFENO", {"234567"}},
        {"vía oral", {"123456", "456789", "890123"}},
        {"VÍA", {"123456", "456789", "567890", "890123"}},
        {"añoranza über", {"567890"}},
        {"ÑORANZA", {"567890"}},
        {"acido", {}},                     // accents are kept: only case is folded
        {"i\xCC\x87stanbul", {"678901"}},  // i and a combining dot, the lower case of U+0130
        {"\xC4\xB0STANBUL", {"678901"}},
        {"stanbul", {"678901"}},
        // An ASCII query meets the i that U+0130 lower-cases into (only LACTULOSA has no i).
        {"i",
         {"123456", "234567", "345678", "456789", "567890", "678901", "789012", "890123", "924680",
          "913579"}},
        {"kelvin", {"789012"}},
        {"KELVIN", {"789012"}},
        // A row with no laboratory, and numbers matched as their text.
        {"dormidina", {"924680"}},
        {"913579", {"913579"}},
        {"3579", {"913579", "935791"}},
        {"14.5", {"935791"}},
        // LIKE's wildcards and data that looks like SQL.
        {"50%", {"345678"}},
        {"1_3", {"123456", "890123"}},
        {"salic_lico", {"123456"}},  // "_" matches one character, an accented one too
        {"'", {"345678"}},
        {"' OR 1=1 --", {}},
        {"albera", albera},
        {"", V{"123456", "234567", "345678", "456789", "567890", "678901", "789012", "890123",
               "924680", "913579", "935791"}},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& [query, codes] : cases) {
            auto r = search_prescriptions(*db, query);
            ASSERT_TRUE(r.ok()) << query << ": " << r.error().message;
            V found;
            for (const auto& rec : *r) found.push_back(rec.national_code);
            EXPECT_EQ(found, codes) << query;
        }
    }
    // The rows with a NULL or a number, shown whole.
    const PrescriptionRecord shown[] = {
        {"890123", "9", "ÁCIDO FÓLICO", "", "COMPRIMIDO", "VÍA ORAL", "LAB"},
        {"924680", "12", "DORMIDINA", "10 u", "COMPRIMIDO", "", ""},
        {"913579", "13", "ASPIRINA", "p", "f", "r", "LAB"},
        {"935791", "14.5", "LACTULOSA", "p", "f", "r", "LAB"},
    };
    for (const auto& expected : shown) {
        auto r = search_prescriptions(*db, expected.trade_name);
        ASSERT_TRUE(r.ok()) << expected.trade_name << ": " << r.error().message;
        EXPECT_EQ(*r, std::vector<PrescriptionRecord>{expected}) << expected.trade_name;
    }
    // The lookup finds the code stored as a number by its digits.
    EXPECT_EQ(lookup_prescription(*db, "913579"), "ASPIRINA");
    // Each unreadable row is logged once, with its national code, however many searches met it.
    EXPECT_EQ(logs.count("warning dosario_common::prescription_db Left out of the catalogue "
                         "search: the row with national code 946802 cannot be read (column "
                         "trade_name holds text that is not valid UTF-8)"),
              1)
        << logs.text();
    EXPECT_EQ(logs.count("the row with national code 901234 cannot be read (column trade_name "
                         "holds a blob, not text)"),
              1);
    EXPECT_EQ(logs.count("a row whose national code cannot be read (column national_code holds "
                         "a blob, not text)"),
              1);
    EXPECT_EQ(logs.count("Left out of the catalogue search"), 3);

    auto huge =
        search_prescriptions(*db, std::string(60000, 'a'));  // beyond SQLite's pattern limit
    ASSERT_FALSE(huge.ok());
    EXPECT_NE(huge.error().message.find("pattern too complex"), std::string::npos)
        << huge.error().message;

    // Rows left out do not count towards the 500 of a search: behind 600 unreadable rows that
    // match, the 7 readable ones are found, and 500 readable rows fill a search.
    make_db(dir / "behind.db", {});
    insert_many(dir / "behind.db", 600,
                "100000 + i, '1', CAST('IBUPROFENO 600 mg' AS BLOB), 'p', 'f', 'r', 'LAB'");
    insert_many(dir / "behind.db", 7, "200000 + i, '2', 'IBUPROFENO 400 mg', 'p', 'f', 'r', 'LAB'");
    insert_many(dir / "behind.db", 600, "300000 + i, '3', 'PARACETAMOL', 'p', 'f', 'r', 'LAB'");
    auto behind = open_ok(dir / "behind.db");
    ASSERT_TRUE(behind);
    auto ibuprofeno = search_prescriptions(*behind, "ibuprofeno");
    ASSERT_TRUE(ibuprofeno.ok()) << ibuprofeno.error().message;
    V found;
    for (const auto& rec : *ibuprofeno) found.push_back(rec.national_code);
    EXPECT_EQ(found, (V{"200000", "200001", "200002", "200003", "200004", "200005", "200006"}));
    auto all = search_prescriptions(*behind, "");
    ASSERT_TRUE(all.ok()) << all.error().message;
    EXPECT_EQ(all->size(), 500u);
    if (!all->empty()) {
        EXPECT_EQ(all->front().national_code, "200000");
        EXPECT_EQ(all->back().national_code, "300492");
    }

    auto results = dosario::gui::handlers::run_catalogue_search(*db, "");
    ASSERT_EQ(results.size(), 11u);
    EXPECT_EQ(results[1].kind, "Medicamento uso humano");  // empty route
    EXPECT_EQ(results[2].kind, "   ");                     // blanks are kept
    EXPECT_EQ(results[0].status, "Comercializado");
    EXPECT_EQ(results[0].category, "medicine");
    EXPECT_FALSE(results[0].search_flag);
    EXPECT_EQ(results[8].laboratory, "");
    EXPECT_EQ(results[9].national_code, "913579");
}

TEST(PrescriptionDb, UnreadableRowsAreLoggedOneByOneUpToALimit) {
    TempDir dir;
    make_db(dir / "p.db", {});
    insert_many(dir / "p.db", 205, "700000 + i, '1', 'X', x'00', 'f', 'r', 'l'");
    insert_sql(dir / "p.db", "'800000', '1', 'BUENO', 'p', 'f', 'r', 'l'");
    auto db = open_ok(dir / "p.db");
    ASSERT_TRUE(db);
    LogCapture logs;
    for (int i = 0; i < 2; ++i) {
        auto found = search_prescriptions(*db, "");
        ASSERT_TRUE(found.ok());
        ASSERT_EQ(found->size(), 1u);
        EXPECT_EQ(found->front().national_code, "800000");
    }
    EXPECT_EQ(logs.count("Left out of the catalogue search: the row with national code"), 200);
    EXPECT_EQ(logs.count("national code 700199 cannot be read"), 1);
    EXPECT_EQ(logs.count("More rows of the prescription database cannot be read; they are left "
                         "out of the catalogue search without a line each"),
              1);
}

TEST(PrescriptionDb, SearchLimitAndCodeForms) {
    TempDir dir;
    std::vector<std::string> codes;
    for (int i = 0; i < 600; ++i) codes.push_back(std::to_string(700000 + i));
    std::vector<Row> rows;
    for (const auto& c : codes) rows.push_back(row(c.c_str(), "GENERICO"));
    rows.push_back(row("662213", "VOLTAREN SIX"));  // stored without its check digit
    make_db(dir / "p.db", rows);
    auto db = open_ok(dir / "p.db");
    ASSERT_TRUE(db);
    EXPECT_EQ(search_prescriptions(*db, "")->size(), 500u);
    EXPECT_EQ(lookup_prescription(*db, "662213"), "VOLTAREN SIX");
    EXPECT_EQ(lookup_prescription(*db, "6622131"), "VOLTAREN SIX");  // check digit dropped
    EXPECT_EQ(lookup_prescription(*db, "6622130"), std::nullopt);    // not a check digit
    EXPECT_EQ(lookup_prescription(*db, "700001"), "GENERICO");
}

TEST(PrescriptionDb, CatalogueSampleRule) {
    const PrescriptionRecord other{"7000011", "1", "OTRO", "x", "f", "", "L"};
    const PrescriptionRecord sample_row{"6622131", "9", "ANY NAME", "p", "f", "VÍA RECTAL", "L"};
    struct Case {
        const char* query;
        std::vector<PrescriptionRecord> records;
        std::size_t size;
        bool sample_last;
    };
    const Case cases[] = {
        {"voltaren", {other}, 2, true},  {"voltaren 100", {}, 1, true},
        {"6622131", {}, 1, true},        {"voltaren", {sample_row, other}, 2, false},
        {"VOLTAREN", {other}, 1, false},  // queries arrive lower-cased; this one was not
        {"ibuprofeno", {}, 0, false},
    };
    for (const auto& c : cases) {
        auto results = catalogue_results(c.query, c.records);
        ASSERT_EQ(results.size(), c.size) << c.query;
        if (c.sample_last) {
            EXPECT_EQ(results.back(), sample_medicine()) << c.query;
        }
    }
    const auto sample = sample_medicine();
    EXPECT_EQ(sample, (DrugSearchResult{"6622131", "55004", "VOLTAREN 100 mg 12 SUPOSITORIOS",
                                        "12 supositorios", "Medicamento uso humano", "NOVARTIS",
                                        "Comercializado", false, "medicine"}));
}

TEST(PrescriptionDb, BadFilesGiveClearErrors) {
    TempDir dir;
    write_file(dir / "garbage.db", std::string(4096, '\x5a'));
    make_db(dir / "no_table.db", {}, "CREATE TABLE other (x TEXT)");
    write_file(dir / "empty.db", "");
    fs::create_directory(dir / "folder");
    const auto before = listing(dir.path());

    struct Case {
        fs::path path;
        const char* error_part;
    };
    const Case cases[] = {
        {dir / "missing.db", "unable to open database file"},
        {dir / "nope" / "missing.db", "unable to open database file"},
        {dir / "garbage.db", "file is not a database"},
        {dir / "folder", "read-only: it is a folder, not a regular file"},
        {"", "path is empty"},
    };
    for (const auto& c : cases) {
        auto db = open_prescription_db(c.path.string());
        ASSERT_FALSE(db.ok()) << c.path;
        EXPECT_NE(db.error().message.find(c.error_part), std::string::npos) << db.error().message;
    }

    // A database without the table opens; its queries fail with a clear error, never crash.
    for (const char* name : {"no_table.db", "empty.db"}) {
        LogCapture logs;
        auto db = open_ok(dir / name);
        ASSERT_TRUE(db);
        EXPECT_EQ(logs.count("has no table prescriptions"), 1);
        EXPECT_EQ(lookup_prescription(*db, "662213"), std::nullopt);
        EXPECT_EQ(
            logs.count(
                "error dosario_common::prescription_db Database error looking up 662213: no such "
                "table: prescriptions"),
            1);
        auto search = search_prescriptions(*db, "x");
        ASSERT_FALSE(search.ok());
        EXPECT_NE(search.error().message.find("no such table: prescriptions"), std::string::npos);
        // The catalogue treats the failure as no rows, and the sample rule still applies.
        EXPECT_TRUE(dosario::gui::handlers::run_catalogue_search(*db, "ibuprofeno").empty());
        auto sample = dosario::gui::handlers::run_catalogue_search(*db, "6622131");
        ASSERT_EQ(sample.size(), 1u);
        EXPECT_EQ(sample[0], sample_medicine());
        EXPECT_EQ(
            logs.count(
                "error dosario_gui::handlers::drugs Failed to search prescriptions: no such table"),
            2);
    }
    EXPECT_EQ(listing(dir.path()), before);  // nothing created, not even a journal
}

TEST(PrescriptionDb, ValuesThatAreNotText) {
    TempDir dir;
    make_db(dir / "p.db",
            {{"111111", "1", nullptr, "x", "f", "r", "l"},
             {"222222", "2", "B", nullptr, "f", "r", "l"}},
            "CREATE TABLE prescriptions (national_code, registration_number, trade_name, "
            "presentation, pharmaceutical_form, administration_route, laboratory)");
    insert_sql(dir / "p.db", "'333333', '3', 'C', 'p', 'f', 'r', 'l'");
    // A column keeps a blob as a blob, whatever its type.
    insert_sql(dir / "p.db", "'444444', '4', x'ff00', 'p', 'f', 'r', 'l'");
    // Columns without a type keep numbers as numbers.
    insert_sql(dir / "p.db", "555555, 5, 1234, 2.5, 'f', 'r', 'l'");
    auto db = open_ok(dir / "p.db");
    ASSERT_TRUE(db);
    LogCapture logs;
    EXPECT_EQ(lookup_prescription(*db, "111111"), std::nullopt);  // trade name missing
    EXPECT_EQ(
        logs.count("Database error looking up 111111: column trade_name holds no value (NULL)"), 1);
    EXPECT_EQ(lookup_prescription(*db, "222222"), std::nullopt);  // presentation missing
    EXPECT_EQ(lookup_prescription(*db, "333333"), "C");
    EXPECT_EQ(lookup_prescription(*db, "444444"), std::nullopt);
    EXPECT_EQ(
        logs.count("Database error looking up 444444: column trade_name holds a blob, not text"),
        1);
    // Numbers read as the search reads them, the code found by its digits.
    EXPECT_EQ(lookup_prescription(*db, "555555"), "1234");
    // The search shows a NULL as the empty text and numbers as SQLite writes them, and leaves
    // out the row it cannot read.
    auto search = search_prescriptions(*db, "");
    ASSERT_TRUE(search.ok()) << search.error().message;
    EXPECT_EQ(*search, (std::vector<PrescriptionRecord>{
                           {"111111", "1", "", "x", "f", "r", "l"},
                           {"222222", "2", "B", "", "f", "r", "l"},
                           {"333333", "3", "C", "p", "f", "r", "l"},
                           {"555555", "5", "1234", "2.5", "f", "r", "l"},
                       }));
    EXPECT_EQ(logs.count("national code 444444 cannot be read (column trade_name holds a blob"), 1);
    EXPECT_EQ(logs.count("Left out of the catalogue search"), 1);
}

TEST(PrescriptionDb, NeverWritesOrCreates) {
    TempDir dir;
    fs::copy_file(kFixture, dir / "p.db");
    fs::permissions(dir / "p.db", fs::perms::owner_read | fs::perms::group_read);
    const auto bytes = dosario::test::read_file(dir / "p.db");
    const auto mtime = fs::last_write_time(dir / "p.db");
    {
        auto db = open_ok(dir / "p.db");
        ASSERT_TRUE(db);
        EXPECT_TRUE(lookup_prescription(*db, "662213"));
        EXPECT_TRUE(search_prescriptions(*db, "a").ok());
        // Statements that would change the file are refused by the connection itself.
        auto lease = db->acquire();
        ASSERT_TRUE(lease.ok());
        EXPECT_NE(
            sqlite3_exec(lease->handle(), "DELETE FROM prescriptions", nullptr, nullptr, nullptr),
            SQLITE_OK);
        EXPECT_NE(sqlite3_exec(lease->handle(), "CREATE TABLE x (y)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    EXPECT_EQ(dosario::test::read_file(dir / "p.db"), bytes);
    EXPECT_EQ(fs::last_write_time(dir / "p.db"), mtime);
    EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"p.db"});
}

TEST(PrescriptionDb, PathIsAFileNameNeverAUri) {
    TempDir dir;
    make_db(dir / "weird?mode=rwc#frag.db", {row("111111", "WEIRD")});
    make_db(dir / "plain.db", {row("222222", "PLAIN")});
    make_db(dir / "file:rel.db", {row("333333", "RELATIVE")});

    auto weird = open_ok(dir / "weird?mode=rwc#frag.db");
    ASSERT_TRUE(weird);
    EXPECT_EQ(lookup_prescription(*weird, "111111"), "WEIRD");

    const auto before = listing(dir.path());
    for (const auto& p : {dir / "plain.db?mode=rwc", dir / "plain.db#x", dir / "new.db?mode=rwc"}) {
        EXPECT_FALSE(open_prescription_db(p.string()).ok()) << p;
    }
    {
        ScopedCwd cwd(dir.path());
        EXPECT_FALSE(open_prescription_db("file:new.db?mode=rwc").ok());
        EXPECT_FALSE(open_prescription_db(":memory:").ok());
        auto rel = open_prescription_db("file:rel.db");
        ASSERT_TRUE(rel.ok()) << rel.error().message;
        EXPECT_EQ(lookup_prescription(**rel, "333333"), "RELATIVE");
    }
    EXPECT_EQ(listing(dir.path()), before);
}

TEST(PrescriptionDb, OpeningLogsThePath) {
    TempDir dir;
    make_db(dir / "p.db", {});
    LogCapture logs;
    auto db = open_ok(dir / "p.db");
    EXPECT_EQ(logs.count("info dosario_common::prescription_db Opening prescription database: " +
                         (dir / "p.db").string()),
              1);
    EXPECT_EQ(logs.count("sqlite:"), 0);
    EXPECT_EQ(logs.count("mode=ro"), 0);
}

TEST(PrescriptionDb, PoolWaitsInOrderAndTimesOut) {
    PoolOptions options;
    options.max_connections = 2;
    options.acquire_timeout = 300ms;
    auto db = open_ok(kFixture, options);
    ASSERT_TRUE(db);
    auto a = db->acquire();
    auto b = db->acquire();
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(db->open_connections(), 2u);

    const auto start = std::chrono::steady_clock::now();
    auto c = db->acquire();
    ASSERT_FALSE(c.ok());
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_NE(c.error().message.find("timed out after 300 ms"), std::string::npos);
    EXPECT_EQ(db->waiting(), 0u);

    // Two queued callers are served in the order they came.
    std::mutex m;
    std::vector<int> order;
    options.acquire_timeout = 10s;
    auto db1 = open_ok(kFixture, PoolOptions{1, 10s});
    auto held = db1->acquire();
    ASSERT_TRUE(held.ok());
    auto waiter = [&](int id) {
        auto lease = db1->acquire();
        std::lock_guard lock(m);
        order.push_back(lease.ok() ? id : -id);
    };
    std::thread first(waiter, 1);
    ASSERT_TRUE(eventually([&] { return db1->waiting() == 1; }, 2s, 5ms));
    std::thread second(waiter, 2);
    ASSERT_TRUE(eventually([&] { return db1->waiting() == 2; }, 2s, 5ms));
    { auto release = std::move(held).value(); }
    first.join();
    second.join();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(PrescriptionDb, SlowWaitIsReported) {
    PoolOptions options;
    options.max_connections = 1;
    options.slow_acquire = 20ms;
    auto db = open_ok(kFixture, options);
    ASSERT_TRUE(db);
    LogCapture logs;
    EXPECT_TRUE(lookup_prescription(*db, "662213"));  // a quick wait is not logged
    auto held = db->acquire();
    ASSERT_TRUE(held.ok());
    auto lookup =
        std::async(std::launch::async, [&] { return lookup_prescription(*db, "662213"); });
    ASSERT_TRUE(eventually([&] { return db->waiting() == 1; }, 2s, 5ms));
    std::this_thread::sleep_for(40ms);
    { auto release = std::move(held).value(); }
    EXPECT_TRUE(lookup.get());
    EXPECT_EQ(logs.count("warning dosario_common::prescription_db Waited "), 1);
}

TEST(PrescriptionDb, EleventhLookupWaitsForAConnection) {
    auto db = open_ok(kFixture);
    ASSERT_TRUE(db);
    std::vector<PooledConnection> held;
    for (int i = 0; i < 10; ++i) {
        auto lease = db->acquire();
        ASSERT_TRUE(lease.ok());
        held.push_back(std::move(lease).value());
    }
    EXPECT_EQ(db->open_connections(), 10u);
    auto lookup =
        std::async(std::launch::async, [&] { return lookup_prescription(*db, "662213"); });
    ASSERT_TRUE(eventually([&] { return db->waiting() == 1; }, 2s, 5ms));
    EXPECT_EQ(lookup.wait_for(50ms), std::future_status::timeout);
    held.pop_back();
    EXPECT_EQ(lookup.get(), "VOLTAREN 100 mg 12 SUPOSITORIOS");
    EXPECT_EQ(db->open_connections(), 10u);
}

TEST(PrescriptionDb, IdleAndOldConnectionsAreClosed) {
    PoolOptions idle;
    idle.idle_timeout = 50ms;
    auto db = open_ok(kFixture, idle);
    ASSERT_TRUE(db);
    EXPECT_TRUE(lookup_prescription(*db, "662213"));
    EXPECT_TRUE(eventually([&] { return db->open_connections() == 0; }, 2s, 5ms));
    EXPECT_TRUE(lookup_prescription(*db, "662213"));  // a new one is opened on demand

    PoolOptions old;
    old.max_lifetime = 50ms;
    auto db2 = open_ok(kFixture, old);
    ASSERT_TRUE(db2);
    {
        auto lease = db2->acquire();
        ASSERT_TRUE(lease.ok());
        std::this_thread::sleep_for(60ms);
    }
    EXPECT_EQ(db2->open_connections(), 0u);  // retired when given back
}

TEST(PrescriptionDb, ConcurrentQueries) {
    auto db = open_ok(kFixture);
    ASSERT_TRUE(db);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                if (lookup_prescription(*db, "662213") != "VOLTAREN 100 mg 12 SUPOSITORIOS")
                    ++failures;
                auto r = search_prescriptions(*db, t % 2 ? "comprimidos" : "");
                if (!r.ok() || r->empty()) ++failures;
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_LE(db->open_connections(), 10u);
}

TEST(PrescriptionDbStartup, DefaultPathFollowsTheProfileFolder) {
    {
        ScopedEnv profile("USERPROFILE", "/srv/profiles/ana");
        ScopedEnv config("DOSARIO_CONFIG_DIR", "/elsewhere/config");
        EXPECT_EQ(dosario::gui::default_prescription_db_path(),
                  "/srv/profiles/ana/.dosario/prescriptions.db");
    }
    ScopedEnv profile("USERPROFILE", "");
    ScopedEnv home("HOME", "/home/luis");
    EXPECT_EQ(dosario::gui::default_prescription_db_path(), "/home/luis/.dosario/prescriptions.db");
}

TEST(PrescriptionDbStartup, MissingDatabaseEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    const auto path = (dir / "missing.db").string();
    EXPECT_EXIT(
        (void)dosario::gui::open_prescriptions_or_exit(path), testing::ExitedWithCode(101),
        "Failed to open prescription database\\. Ensure the database exists at the configured "
        "path\\.: cannot open .*missing\\.db read-only: unable to open database file");
    EXPECT_FALSE(fs::exists(path));
    make_db(dir / "p.db", {});
    LogCapture logs;
    EXPECT_TRUE(dosario::gui::open_prescriptions_or_exit((dir / "p.db").string()));
    EXPECT_EQ(logs.count("info dosario_gui Prescription database loaded successfully"), 1);
}

// Another program holding a write lock (a catalogue update) does not stop the start: the database
// opens, a search that meets the lock fails like any failed search (logged, no rows), and the
// searches after the lock is given up work. The lock may also come and go after the opening.
TEST(PrescriptionDb, ALockedDatabaseOpensAndSearchesFailUntilReleased) {
    TempDir dir;
    make_db(dir / "p.db", {row("662213", "VOLTAREN SIX")});
    sqlite3* updater = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "p.db").c_str(), &updater), SQLITE_OK);
    auto exec = [&](const char* sql) {
        ASSERT_EQ(sqlite3_exec(updater, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(updater);
    };
    exec("BEGIN EXCLUSIVE");

    LogCapture logs;
    PoolOptions options;
    options.busy_timeout = 50ms;
    auto db = open_ok(dir / "p.db", options);
    ASSERT_TRUE(db);
    EXPECT_EQ(logs.count("warning dosario_common::prescription_db The prescription database " +
                         (dir / "p.db").string() + " is locked by another program"),
              1);
    EXPECT_EQ(logs.count("has no table"), 0);

    auto expect_locked = [&] {
        auto search = search_prescriptions(*db, "voltaren");
        ASSERT_FALSE(search.ok());
        EXPECT_NE(search.error().message.find("database is locked"), std::string::npos)
            << search.error().message;
        EXPECT_TRUE(dosario::gui::handlers::run_catalogue_search(*db, "six").empty());
        EXPECT_EQ(lookup_prescription(*db, "662213"), std::nullopt);
    };
    auto expect_served = [&] {
        auto search = search_prescriptions(*db, "voltaren");
        ASSERT_TRUE(search.ok()) << search.error().message;
        ASSERT_EQ(search->size(), 1u);
        EXPECT_EQ(lookup_prescription(*db, "662213"), "VOLTAREN SIX");
    };
    expect_locked();
    EXPECT_EQ(logs.count("error dosario_gui::handlers::drugs Failed to search prescriptions: "
                         "database is locked"),
              1);
    EXPECT_EQ(logs.count("Database error looking up 662213: database is locked"), 1);
    exec("ROLLBACK");
    expect_served();
    // Locked again while the pool's connection is open, then released.
    exec("BEGIN EXCLUSIVE");
    expect_locked();
    exec("COMMIT");
    expect_served();

    // At start-up, with the default busy wait: the program goes on.
    exec("BEGIN EXCLUSIVE");
    EXPECT_TRUE(dosario::gui::open_prescriptions_or_exit((dir / "p.db").string()));
    exec("ROLLBACK");
    sqlite3_close(updater);
}

TEST(PrescriptionDbStartup, AFileThatIsNoDatabaseEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    write_file(dir / "garbage.db", std::string(4096, '\x5a'));
    EXPECT_EXIT((void)dosario::gui::open_prescriptions_or_exit((dir / "garbage.db").string()),
                testing::ExitedWithCode(101),
                "Failed to open prescription database\\. Ensure the database exists at the "
                "configured path\\.: cannot open .*garbage\\.db read-only: file is not a database");
}

// SQLite opens its file waiting: a FIFO at the path held the start for ever, and a folder gave
// "disk I/O error". Whatever is not a regular file is refused at once, naming what it is.
TEST(PrescriptionDb, PathsThatAreNoRegularFileAreRefusedAtOnce) {
    TempDir dir;
    ASSERT_TRUE(dosario::test::make_fifo(dir / "fifo.db"));
    fs::create_directory(dir / "folder.db");
    fs::create_symlink(dir / "fifo.db", dir / "link.db");
    struct Case {
        fs::path path;
        const char* kind;
    };
    const Case cases[] = {
        {dir / "fifo.db", "a FIFO"},
        {dir / "link.db", "a FIFO"},
        {dir / "folder.db", "a folder"},
        {"/dev/null", "a device"},
    };
    for (const auto& c : cases) {
        auto db = dosario::test::run_beside_fifo(
            dir / "fifo.db", [&] { return open_prescription_db(c.path.string()); });
        ASSERT_TRUE(db.has_value()) << c.path << ": the opening waited";
        ASSERT_FALSE(db->ok()) << c.path;
        EXPECT_EQ(db->error().message, "cannot open " + c.path.string() + " read-only: it is " +
                                           c.kind + ", not a regular file");
    }
}

// A database in WAL mode can only be read with its shared-memory file beside it; in a read-only
// folder that has none, SQLite's own words ("unable to open database file", "attempt to write a
// readonly database") are followed by the reason.
TEST(PrescriptionDbStartup, AWalDatabaseInAReadOnlyFolderSaysWhy) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    fs::permissions(dir.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const auto source = dir / "source";
    fs::create_directory(source);
    make_db(source / "p.db", {row("662213", "VOLTAREN SIX")});
    // A writer in WAL mode that has not checkpointed: the rows sit in the -wal file.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open((source / "p.db").c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; "
                           "INSERT INTO prescriptions (national_code) VALUES ('1');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    struct Case {
        const char* folder;
        bool with_wal;
        const char* sqlite_words;
    };
    const Case cases[] = {
        {"with-wal", true, "unable to open database file"},
        {"alone", false, "attempt to write a readonly database"},
    };
    for (const auto& c : cases) {
        const auto folder = dir / c.folder;
        fs::create_directory(folder);
        fs::copy_file(source / "p.db", folder / "p.db");
        if (c.with_wal) fs::copy_file(source / "p.db-wal", folder / "p.db-wal");
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        const auto path = (folder / "p.db").string();
        EXPECT_EXIT(
            {
                // The superuser writes in any folder: the opening runs as nobody.
                if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                    std::_Exit(3);
                }
                (void)dosario::gui::open_prescriptions_or_exit(path);
            },
            testing::ExitedWithCode(101),
            std::string("Ensure the database exists at the configured path\\.: cannot open .*") +
                c.folder + "/p\\.db read-only: " + c.sqlite_words + " \\(.*" + c.folder +
                "/p\\.db is a database in WAL mode, which can only be read with its "
                "shared-memory file .*p\\.db-shm beside it; there is none, and none can be made: "
                "the folder .*" +
                c.folder + " is read-only\\)")
            << c.folder;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    }
    sqlite3_close(writer);
}

// A lock held by another program is waited for once, for the busy time-out, before the database
// opens: the tuning statements of a new connection used to wait the whole time-out first, which
// doubled the wait at start-up. (The bound counts waits, with room for a slow machine.)
TEST(PrescriptionDb, ALockIsWaitedForOnce) {
    TempDir dir;
    make_db(dir / "p.db", {row("662213", "VOLTAREN SIX")});
    sqlite3* updater = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "p.db").c_str(), &updater), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(updater, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    PoolOptions options;
    options.busy_timeout = 2s;
    const auto start = std::chrono::steady_clock::now();
    auto db = open_ok(dir / "p.db", options);
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(db);
    EXPECT_GE(waited, options.busy_timeout);
    EXPECT_LT(waited, 2 * options.busy_timeout) << "the lock was waited for more than once";
    sqlite3_exec(updater, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(updater);
    // With the lock gone the connection serves, tuned.
    auto lease = db->acquire();
    ASSERT_TRUE(lease.ok());
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(lease->handle(), "PRAGMA temp_store", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 2);
    sqlite3_finalize(stmt);
}
