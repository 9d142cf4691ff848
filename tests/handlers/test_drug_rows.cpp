// Display rows of the medicines catalogue (prices, rate classes, registration numbers,
// indicators) and the orders of the sort keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/handlers/drug_rows.hpp"

namespace dosario::gui::handlers {
namespace {

// Builds a search result by position, so the values must stay in the order of the struct's fields.
// The registration number is left empty and the search flag false, which makes drug_row derive the
// number unless a test sets one.
common::DrugSearchResult result(std::string code, std::string name = "ASPIRINA 500 mg",
                                std::string category = "medicine", std::string kind = "ORAL") {
    return {std::move(code),  "",    std::move(name),    "20 comprimidos", std::move(kind), "BAYER",
            "Comercializado", false, std::move(category)};
}

// Indicators are numbered from 1 and stored from 0. Passing 0 wraps the unsigned index, and at()
// then throws, which fails the test instead of reading a wrong element.
bool indicator(const DrugRow& row, std::size_t n) {
    return row.indicators.at(n - 1);
}

TEST(DrugRows, NationalNumbers) {
    struct Case {
        const char* code;
        std::uint32_t n;
    };
    // An empty code gives 0. Otherwise an optional plus and digits are read as a 32-bit number,
    // with leading zeros dropped. Text that does not parse completely falls back to 123456, and so
    // does a value that does not fit: 4294967295 is the largest accepted, one more is not.
    const Case cases[] = {
        {"", 0},
        {"123", 123},
        {"+123", 123},
        {"0712", 712},
        {"66A2131", 123456},
        {"-5", 123456},
        {"+", 123456},
        {" 12", 123456},
        {"4294967295", 4294967295U},
        {"4294967296", 123456},
        {"1.5", 123456},
    };
    // The quotes in the failure message keep the empty code and the one with a leading space
    // recognisable.
    for (const auto& c : cases) EXPECT_EQ(national_number(c.code), c.n) << '"' << c.code << '"';
}

TEST(DrugRows, DerivedValuesFollowTheNationalNumber) {
    // The price is (n mod 1350) / 100 + 1.5, written with a decimal comma: 123 gives 1.23 + 1.5 =
    // 2,73. The registration number is the last five digits of 7 * n, padded with zeros: 861
    // becomes 00861.
    const DrugRow r123 = drug_row(result("123"));
    EXPECT_EQ(r123.price, "2,73");
    EXPECT_EQ(r123.price_2, "2,73");
    EXPECT_EQ(r123.price_3, "2,73");
    EXPECT_EQ(r123.price_4, "2,73");
    EXPECT_EQ(r123.rate_class, "Reducida");
    EXPECT_EQ(r123.registration_number, "00861");
    EXPECT_FALSE(indicator(r123, 18));
    EXPECT_FALSE(indicator(r123, 37));
    EXPECT_TRUE(indicator(r123, 19));
    EXPECT_TRUE(indicator(r123, 27));
    EXPECT_TRUE(indicator(r123, 6));

    // n = 0: the lowest price, and every "n mod k = 0" indicator on.
    const DrugRow empty = drug_row(result(""));
    EXPECT_EQ(empty.price, "1,50");
    EXPECT_EQ(empty.rate_class, "Normal");
    EXPECT_EQ(empty.registration_number, "00000");
    for (std::size_t n : {10, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 37, 41, 43, 44}) {
        EXPECT_TRUE(indicator(empty, n)) << n;
    }
    // These stay off at zero, so they do not follow the plain divisibility rule. Number 36 mirrors
    // the search flag, which result() leaves false.
    for (std::size_t n : {1, 9, 15, 28, 35, 36, 38, 40, 42}) EXPECT_FALSE(indicator(empty, n)) << n;

    // Letters count as 123456: 123456 mod 1350 = 606.
    const DrugRow letters = drug_row(result("66A2131"));
    EXPECT_EQ(letters.price, "7,56");
    EXPECT_EQ(letters.rate_class, "Normal");
    EXPECT_EQ(letters.registration_number, "64192");  // 864192 mod 100000

    // The highest price, 1349 / 100 + 1.5.
    EXPECT_EQ(drug_row(result("1349")).price, "14,99");
    // Seven times the number wraps in 32 bits before the last five digits are taken.
    EXPECT_EQ(drug_row(result("4294967295")).registration_number, "67289");
}

TEST(DrugRows, CopiesTheResultAndKeepsKindAndProductKindApart) {
    common::DrugSearchResult r = result("712345", "IBUPROFENO 600 mg", "medicine", "");
    r.registration_number = "61234";
    r.search_flag = true;
    const DrugRow row = drug_row(r);
    EXPECT_EQ(row.national_code, "712345");
    EXPECT_EQ(row.trade_name, "IBUPROFENO 600 mg");
    EXPECT_EQ(row.presentation, "20 comprimidos");
    EXPECT_EQ(row.laboratory, "BAYER");
    EXPECT_EQ(row.status, "Comercializado");
    EXPECT_EQ(row.category, "medicine");
    EXPECT_EQ(row.registration_number, "61234");  // kept when the database has one
    EXPECT_EQ(row.medicine_type, "");             // the result's kind as it came
    EXPECT_EQ(row.product_kind, "Medicamento de uso humano");
    EXPECT_TRUE(indicator(row, 36));  // the result's flag

    // The default kind comes from to_search_result. drug_row itself passes an empty kind through,
    // as the row above shows.
    const DrugRow defaulted = drug_row(common::to_search_result({"1", "", "X", "", "", "", ""}));
    EXPECT_EQ(defaulted.medicine_type, "Medicamento uso humano");
    EXPECT_EQ(defaulted.product_kind, "Medicamento de uso humano");
}

TEST(DrugRows, TheSampleMedicineAndPricelessCategories) {
    // The sample is recognised by its name in either letter case or by its code, whichever
    // matches. The third entry also has a category that normally has no price, so the sample's
    // fixed values must win over that rule.
    for (const auto& special : {result("123", "Voltaren Emulgel"), result("6622131", "OTRO NOMBRE"),
                                result("", "VOLTAREN 100 mg 12 SUPOSITORIOS", "disease")}) {
        const DrugRow row = drug_row(special);
        // By the ordinary formula, code 123 would cost 2,73 and 6622131 would cost 5,31 (remainder
        // 381).
        EXPECT_EQ(row.price, "2,42") << special.trade_name;
        EXPECT_EQ(row.rate_class, "Normal");
        EXPECT_EQ(row.registration_number, "55004");
        EXPECT_TRUE(indicator(row, 20));
        // The entry with the empty code counts as n = 0, where 10, 41 and 44 would otherwise be
        // on, so the sample replaces derived indicators too.
        EXPECT_FALSE(indicator(row, 41));
        EXPECT_FALSE(indicator(row, 44));
        EXPECT_FALSE(indicator(row, 10));
    }
    EXPECT_EQ(drug_row(result("123", "X", "disease")).price, "");
    EXPECT_EQ(drug_row(result("123", "X", "active_ingredient")).price, "");
    EXPECT_EQ(drug_row(result("123", "X", "Disease")).price, "2,73");  // keys compare exactly
    EXPECT_EQ(drug_rows({result("1"), result("2")}).size(), 2U);
}

TEST(DrugRows, QueriesAreTrimmedAndLowerCased) {
    EXPECT_EQ(normalize_query("  IBUPROFENO \t"), "ibuprofeno");
    // Trimming covers the no-break space and the ideographic space, and lower-casing covers
    // accented letters. Functions that handle ASCII alone would leave both unchanged.
    EXPECT_EQ(normalize_query("\u00a0ÁCIDO Acetilsalicílico\u3000"), "ácido acetilsalicílico");
    EXPECT_EQ(normalize_query(""), "");
    EXPECT_EQ(normalize_query("6622131"), "6622131");
    // The full mapping: the capital sigma at a word's end takes its final form.
    EXPECT_EQ(normalize_query(" ΟΔΥΣΣΕΥΣ "), "οδυσσευς");
}

TEST(DrugRows, PriceValues) {
    struct Case {
        const char* text;
        double value;
    };
    // Comma and point both work as the decimal separator, but the whole text has to be one number,
    // so a trailing currency sign gives 0. "nan" must give 0 as well, since a NaN compares as
    // unordered and would upset a sort by price.
    const Case cases[] = {{"3,20", 3.2}, {"12,50", 12.5}, {"1.5", 1.5}, {"+2,5", 2.5}, {"", 0},
                          {"n/a", 0},    {"2,5 €", 0},    {"nan", 0},   {"1,2,3", 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(price_value(c.text), c.value) << c.text;
}

// Takes the rows by value because the sort works in place, so the caller's list keeps its search
// order for the next key.
std::vector<std::string> sorted_by(std::string_view key, std::vector<DrugRow> rows,
                                   std::string DrugRow::*field) {
    sort_drug_rows(key, rows);
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.*field);
    return out;
}

// Sets the price text directly instead of going through drug_row, which would derive it from the
// code.
DrugRow named(std::string name, std::string code = "", std::string price = "") {
    DrugRow row;
    row.trade_name = std::move(name);
    row.national_code = std::move(code);
    row.price = std::move(price);
    return row;
}

TEST(DrugRows, SortKeys) {
    // "sin precio" counts as 0, so it comes first ascending and last descending. The tied rows b
    // and d keep their order both ways, so descending is not ascending reversed, which would put d
    // before b.
    const std::vector<DrugRow> prices = {named("a", "", "12,50"), named("b", "", "3,20"),
                                         named("c", "", "sin precio"), named("d", "", "3,20")};
    EXPECT_EQ(sorted_by("price_asc", prices, &DrugRow::trade_name),
              (std::vector<std::string>{"c", "b", "d", "a"}));
    EXPECT_EQ(sorted_by("price_desc", prices, &DrugRow::trade_name),
              (std::vector<std::string>{"a", "b", "d", "c"}));

    const std::vector<DrugRow> codes = {named("a", "99"), named("b", "712"), named("c", "100"),
                                        named("d", "0712")};
    // Codes are compared as text, not as numbers: "100" comes before "99", and "0712" and "712"
    // are different values.
    EXPECT_EQ(sorted_by("cn_asc", codes, &DrugRow::national_code),
              (std::vector<std::string>{"0712", "100", "712", "99"}));
    EXPECT_EQ(sorted_by("cn_desc", codes, &DrugRow::national_code),
              (std::vector<std::string>{"99", "712", "100", "0712"}));

    // Byte order: capitals before small letters, accented letters last; equal names keep their
    // search order in either direction.
    const std::vector<DrugRow> names = {named("ibuprofeno", "1"), named("Ácido", "2"),
                                        named("IBUPROFENO", "3"), named("ibuprofeno", "4"),
                                        named("Ibu", "5")};
    // The codes serve as row labels here, since rows 1 and 4 share a name and could not be told
    // apart by it.
    EXPECT_EQ(sorted_by("name_asc", names, &DrugRow::national_code),
              (std::vector<std::string>{"3", "5", "1", "4", "2"}));
    EXPECT_EQ(sorted_by("name_desc", names, &DrugRow::national_code),
              (std::vector<std::string>{"2", "1", "4", "5", "3"}));

    // Keys must match exactly, including letter case and trailing spaces. With an unknown key no
    // row goes before another, so the list stays as it was.
    for (const char* other : {"", "NAME_ASC", "name_asc ", "price", "constructor"}) {
        EXPECT_EQ(sorted_by(other, codes, &DrugRow::national_code),
                  (std::vector<std::string>{"99", "712", "100", "0712"}))
            << '"' << other << '"';
        EXPECT_FALSE(drug_sort_before(other, codes[0], codes[1]));
    }
    EXPECT_TRUE(drug_sort_before("cn_asc", codes[2], codes[0]));
    // Equal prices must give false in both directions. A comparison that returned true for a tie
    // would break the strict ordering that standard sorts require.
    EXPECT_FALSE(drug_sort_before("price_asc", prices[1], prices[3]));  // a tie
}

}  // namespace
}  // namespace dosario::gui::handlers
