// Medicine pack codes: check digits, product and national codes, scanner clean-up, the element
// string parser with its exact messages, and the JSON forms.

#include <gtest/gtest.h>

#include <random>

#include "model/drug.hpp"
#include "support/log_capture.hpp"

using namespace dosario::model;
using dosario::test::LogCapture;
using std::chrono::year_month_day;

namespace {

// Checks the pack-code code from its smallest steps up to the whole parser: check digits and
// product codes first, then scan clean-up, field ends and dates, and last parse_drug_item, whose
// results rest on all of these. A raw scan is cleaned, split into fields by their leading digits,
// and becomes a complete item or one exact error message. Warnings and debug records are part of
// the contract, so LogCapture counts them. Many cases are tables run by one loop, where a failed
// ASSERT ends the whole test and a failed EXPECT goes on to the next row.
constexpr char GS = '\x1d';
// Starts with 0847000, so the national code 662213 can be read from characters 7 to 12, counted
// from 0. Scans built on it need no 712 field to be complete.
const std::string kGtin = "08470006622131";  // check digit 1 is right

// Builds the date without checking it: year_month_day accepts an impossible day and reports it
// only through ok().
year_month_day ymd(int y, unsigned m, unsigned d) {
    return year_month_day{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

// Turns a literal into a std::string so that "+" can join it to another literal; two char pointers
// cannot be added. It reads up to the first zero byte, so a text holding one cannot pass through
// here.
std::string s(const char* text) {
    return text;
}

}  // namespace

TEST(ProductCodes, CheckDigit) {
    // Weights 3 and 1 alternate from the right, so a leading zero changes nothing. For "12a3" the
    // letter is dropped before weighting: 3*3 + 2*1 + 1*3 = 14, which needs 6 to reach 20; a
    // letter that kept its place would give 4. The sum for "0847000662207" is 80, and the digit is
    // then 0, not 10.
    const std::pair<const char*, unsigned> cases[] = {
        {"847000662213", 1},  {"0847000662213", 1}, {"", 0},
        {"12a3", 6},          {"400638133393", 1},  {"0847000662207", 0},
        {"0000000000000", 0}, {"0847000123456", 8},
    };
    for (const auto& [text, digit] : cases) EXPECT_EQ(gs1_check_digit(text), digit) << text;
    // The inner parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(decimal_digits("a1-b2 9"), (std::vector<std::uint16_t>{1, 2, 9}));
}

TEST(ProductCodes, Parse) {
    struct Case {
        std::string text;
        const char* code;   // nullptr: refused
        const char* error;  // expected message when refused
        // A wrong check digit is a warning and not a refusal, so a row can have both a code and a
        // warning.
        int warnings;       // checksum warnings written
    };
    // Thirteen characters gain a leading zero; fourteen stay as they are, letters included. Both
    // multi-byte rows are exactly 14 bytes long (12 + 2 and 11 + 3), so a length check on bytes
    // would let them through: the ASCII check has to catch them.
    const Case cases[] = {
        {"8470006622131", "08470006622131", nullptr, 0},
        {"08470006622131", "08470006622131", nullptr, 0},
        {"08470006622139", "08470006622139", nullptr, 1},
        {"08470006622070", "08470006622070", nullptr, 0},
        {"0847000AB2213X", "0847000AB2213X", nullptr, 1},
        {"", nullptr, " has invalid length (expected 13 or 14 digits)", 0},
        {"084700066221", nullptr, "084700066221 has invalid length (expected 13 or 14 digits)", 0},
        {"084700066221311", nullptr,
         "084700066221311 has invalid length (expected 13 or 14 digits)", 0},
        // Multi-byte characters are refused before the code is cut anywhere.
        {"084700066221\xc3\xa9", nullptr,
         "084700066221\xc3\xa9 contains characters beyond ASCII (expected 13 or 14 digits)", 0},
        {"08470006622\xe2\x82\xac", nullptr,
         "08470006622\xe2\x82\xac contains characters beyond ASCII (expected 13 or 14 digits)", 0},
    };
    for (const auto& c : cases) {
        // A new capture for each row keeps the counts of one code apart from those of the next.
        LogCapture logs;
        auto r = ProductCode::parse(c.text);
        EXPECT_EQ(
            logs.count("debug dosario_model::domain::drug Trying to parse: ->" + c.text + "<-"), 1);
        if (c.code != nullptr) {
            // Must be an ASSERT, since the next line reads the value, which a refused code does
            // not have.
            ASSERT_TRUE(r.ok()) << c.text << ": " << r.error().message;
            EXPECT_EQ(r->text(), c.code);
        } else {
            ASSERT_FALSE(r.ok()) << c.text;
            EXPECT_EQ(r.error().message, c.error);
        }
        EXPECT_EQ(logs.count("warning dosario_model::domain::drug Checksum"), c.warnings) << c.text;
    }
    LogCapture logs;
    (void)ProductCode::parse("08470006622139");
    // The message gives the computed digit, 1, and the code as read, whose last digit is 9.
    EXPECT_EQ(logs.count("Checksum 1 differs from 08470006622139 last digit"), 1);
}

TEST(ProductCodes, NationalCodes) {
    EXPECT_EQ(national_code_from_rest("662213").value(), "662213");
    // A seventh digit is cut off, so both lengths lead to the same six-digit code.
    EXPECT_EQ(national_code_from_rest("6622131").value(), "662213");
    EXPECT_EQ(national_code_from_rest("66221").error().message,
              "66221 has invalid length (expected 6 or 7 digits, got 5)");
    EXPECT_EQ(national_code_from_rest("66221311").error().message,
              "66221311 has invalid length (expected 6 or 7 digits, got 8)");
    // Five digits and a two-byte character make 7 bytes, a length that would otherwise be
    // accepted.
    EXPECT_FALSE(national_code_from_rest("66221\xc3\xa9").ok());

    // Only codes that begin with 0847000 yield a national code: 0847001 and 1847000 each differ in
    // one digit and give none. The six characters after the prefix are taken as they stand, so
    // AB2213 comes out with its letters.
    const std::pair<const char*, std::optional<std::string>> gtins[] = {
        {"08470006622131", "662213"},     {"8470006622131", "662213"},
        {"0847000AB2213X", "AB2213"},     {"08470016622131", std::nullopt},
        {"18470006622131", std::nullopt}, {"08412345678905", std::nullopt},
    };
    for (const auto& [text, national] : gtins) {
        EXPECT_EQ(national_code_from_gtin(ProductCode::parse(text).value()), national) << text;
    }

    // The added 1 is the check digit of 847000662213, prefix included. The six digits alone would
    // sum to 42 and give 8.
    EXPECT_EQ(national_code_with_check_digit("662213"), "6622131");
    EXPECT_EQ(national_code_with_check_digit("66221"), std::nullopt);
    EXPECT_EQ(national_code_with_check_digit("66221A"), std::nullopt);
}

TEST(ScanCleanup, Cases) {
    // The order of the passes shows in the results. If the general "ESC [ up to ~" rule ran before
    // the exact "[19~" one, "\x1b[ab\x1b[19~" would lose its "ab". Expected texts are joined from
    // pieces where a digit follows \x1d, because a hex escape takes in every hex digit after it.
    const std::pair<std::string, std::string> cases[] = {
        {"01\x1b[19~10", s("01\x1d") + "10"},
        {"ab\r\ncd\r", "abcd"},
        {"10AB\x1b[AC", "10ABAC"},                    // no "~" anywhere after: ESC "[" go
        {"10AB\x1b[Xjunk~21", s("10AB\x1d") + "21"},  // up to the next "~": one GS
        {"L\xc3\x96T\tX\x7f", "LTX"},                 // beyond ASCII, tab and DEL dropped
        {"\x1b\x1b[[", ""},                           // a deletion brings ESC and "[" together
        {"\x1b\r[19~", "\x1d"},                       // line breaks go before the ESC pass
        {"\x1b[ab\x1b[19~", "ab\x1d"},                // "[19~" becomes GS first
        {"\x1b[1~\x1b[2~", "\x1d\x1d"},
        {"a\x1b", "a"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(clean_scan_text(in), out) << in;
    // Space and "~" are the two ends of the printable range and both stay; \x1f, just below space,
    // goes.
    EXPECT_EQ(keep_gs_and_printable(s(" ~\x1d\x1f") + "\xe2\x82\xac"), " ~\x1d");
}

TEST(ScanCleanup, VariableFieldEnd) {
    struct Case {
        std::string text;
        std::size_t start;
        std::array<std::string_view, 3> candidates;
        // An index into text, not a length: the last row starts at 3 and ends at 3. With no
        // separator and no accepted candidate it is the size of the text.
        std::size_t end;
    };
    // A candidate inside a value ends it only if what follows fits: a plausible date after "17",
    // six digits after "712", while "21" needs nothing more. In "AB71212345" the "712" at 2 has
    // just five digits behind it, so the search goes on and stops at the "21" at 4. "10" counts
    // only when a plausible "17" date comes later, as in "SN10XY17261231".
    const Case cases[] = {
        {"AB\x1d"
         "21X",
         0,
         {"17", "21", "712"},
         2},
        {"AB21CD", 0, {"17", "21", "712"}, 2},
        {"AB17260100X", 0, {"17", "21", "712"}, 2},   // day 00 passes the plausibility test
        {"AB17261301X", 0, {"17", "21", "712"}, 11},  // month 13 does not
        {"AB1726", 0, {"17", "21", "712"}, 6},        // too short to be a date
        {"AB712123456", 0, {"17", "21", "712"}, 2},
        {"AB712A3456", 0, {"17", "21", "712"}, 10},
        {"AB71212345", 0, {"17", "21", "712"}, 4},  // "712" too short, but "21" inside it
        {"SN10XY", 0, {"10", "17", "712"}, 6},      // "10" needs a plausible date behind it
        {"SN10XY17261231", 0, {"10", "17", "712"}, 2},
        {"SN10X17261231", 0, {"10", "17", "712"}, 2},
        {"21X", 0, {"17", "21", "712"}, 0},  // a field that starts with a candidate is empty
        {"ABC", 3, {"17", "21", "712"}, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(variable_field_end(c.text, c.start, c.candidates), c.end) << c.text;
    }
}

TEST(ScanCleanup, ExpiryDates) {
    // Years 00 to 69 fall in the 2000s and 70 to 99 in the 1900s. POSIX %y puts 69 in 1969, so
    // swapping in a library parser would move this date by a century.
    EXPECT_EQ(parse_yymmdd("690101").value(), ymd(2069, 1, 1));
    EXPECT_EQ(parse_yymmdd("700101").value(), ymd(1970, 1, 1));
    EXPECT_EQ(parse_yymmdd("240229").value(), ymd(2024, 2, 29));
    // Day 00 is refused here although variable_field_end lets it end a field. "250229" fails
    // because 2025 is no leap year.
    for (const char* bad : {"251301", "250100", "260230", "250229", "2512a1", "25123", "251200"}) {
        EXPECT_FALSE(parse_yymmdd(bad).ok()) << bad;
    }
    EXPECT_EQ(format_date(ymd(1970, 1, 5)), "1970-01-05");
}

TEST(DrugItems, Parses) {
    const DrugItemDto expected{DrugCode{ProductCode::parse(kGtin).value(), "662213"}, "SN98765",
                               "LOT42A", ymd(2026, 12, 31)};
    // Every text must give the same item, whatever the order of its fields, the doubled or leading
    // separators, or the noise inside a value. In the "\x1b[42A" row no "~" follows, so only the
    // two escape characters go and the batch is still LOT42A.
    const std::string cases[] = {
        "01" + kGtin + "17261231" + "10LOT42A" + GS + "21SN98765",
        "01" + kGtin + "17261231" + "10LOT42A\x1b[19~21SN98765\r\n",
        s("\x1d\x1d") + "21SN98765" + GS + "10LOT42A" + GS + GS + "17261231" + "01" + kGtin,
        "01" + kGtin + GS + "17261231" + GS + "10LOT42A" + "21SN98765" + GS +
            "9",  // lone last char
        s("0108412345678905") + "17261231" + "10LOT42A" + GS + "21SN98765" + GS + "01" +
            kGtin,  // last wins
        "01" + kGtin + "712662213" + "17261231" + "10LOT42A" + GS + "21SN98765",
        "01" + kGtin + "17261231" + "10L\xc3\x96OT4\t2A" + GS + "21SN98765",  // dropped characters
        "01" + kGtin + "17261231" + "10LOT\x1b[42A" + GS + "21SN98765",
    };
    for (const auto& text : cases) {
        auto r = parse_drug_item(text);
        ASSERT_TRUE(r.ok()) << text << ": " << r.error().message;
        EXPECT_EQ(*r, expected) << text;
    }
}

TEST(DrugItems, FieldBoundaries) {
    // A batch ends in front of "21", and in front of a plausible "17" date.
    auto r = parse_drug_item("01" + kGtin + "10AB21CD" + GS + "17261231");
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r->batch_number, "AB");
    EXPECT_EQ(r->serial_number, "CD");

    // Here "10" ends the serial number because a plausible "17" date follows "XY"; the same
    // "SN10XY" further down has none behind it and stays whole.
    r = parse_drug_item("01" + kGtin + "21SN10XY17261231");
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r->serial_number, "SN");
    EXPECT_EQ(r->batch_number, "XY");

    r = parse_drug_item("01" + kGtin + "17261231" + "10B" + GS + "21SN10XY");
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r->serial_number, "SN10XY");

    // AI 712 wins over the product code, whatever that begins with.
    r = parse_drug_item("0108470001111116" + s("712654321") + "17700101" + "10B" + GS + "21S");
    ASSERT_TRUE(r.ok()) << r.error().message;
    // The product code alone would have given 111111.
    EXPECT_EQ(r->drug.national_number, "654321");
    EXPECT_EQ(r->expire_at, ymd(1970, 1, 1));
    r = parse_drug_item("0108412345678905" + s("712654321") + "17691231" + "10B" + GS + "21S");
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r->drug.national_number, "654321");
    EXPECT_EQ(r->expire_at, ymd(2069, 12, 31));
}

TEST(DrugItems, Errors) {
    const std::string missing = "Missing required fields - GTIN: ";
    // Positions count from 0 in the cleaned text and point at the value, not at its leading
    // digits: "01" and 14 digits fill 0 to 15, so a value after a two-digit code starts at 18 and
    // one after 712 at 19. A leading separator moves them by one. An unknown "99" field runs to
    // the next separator and swallows the date in it, which leaves Expiry false. "17260100" ends
    // the batch in front of it and then fails as a date.
    const std::pair<std::string, std::string> cases[] = {
        {"", missing + "false, NTIN: false, Serial: false, Batch: false, Expiry: false"},
        {"\r\n\x1d\x1d\r",
         missing + "false, NTIN: false, Serial: false, Batch: false, Expiry: false"},
        {"\x01\x02\x7f",
         missing + "false, NTIN: false, Serial: false, Batch: false, Expiry: false"},
        {"8470006622131",
         "Cannot parse simple barcode '8470006622131' as DrugItemDto. Simple barcodes only contain "
         "product code and lack required fields (expiry date, batch, serial number). Use "
         "ProductCode::parse() instead."},
        {kGtin + "\r\n",
         "Cannot parse simple barcode '08470006622131' as DrugItemDto. Simple barcodes only "
         "contain "
         "product code and lack required fields (expiry date, batch, serial number). Use "
         "ProductCode::parse() instead."},
        {"01" + kGtin, missing + "true, NTIN: true, Serial: false, Batch: false, Expiry: false"},
        {"0108412345678905",
         missing + "true, NTIN: false, Serial: false, Batch: false, Expiry: false"},
        {"0108412345678905" + s("17261231") + "10B" + GS + "21S",
         missing + "true, NTIN: false, Serial: true, Batch: true, Expiry: true"},
        {"01" + kGtin + "10B" + GS + "21S" + GS + "99XX17261231",
         missing + "true, NTIN: true, Serial: true, Batch: true, Expiry: false"},
        {"0108470006", "Invalid GTIN length at position 2"},
        {"\x1d"
         "0108470006",
         "Invalid GTIN length at position 3"},
        {"01" + kGtin + "71212345", "Invalid national number length at position 19"},
        {"01" + kGtin + "172612", "Invalid expiry date length at position 18"},
        {"01" + kGtin + "17261301", "Failed to parse date '261301': month out of range"},
        {"01" + kGtin + "17260100",
         "Failed to parse date '260100': day out of range for the month"},
        {"01" + kGtin + "17260230",
         "Failed to parse date '260230': day out of range for the month"},
        {"01" + kGtin + "17ab0101",
         "Failed to parse date 'ab0101': input contains invalid characters"},
        {"01" + kGtin + "1021X", "Empty batch number at position 18"},
        {"1021X", "Empty batch number at position 2"},
        {"10" + s("\x1d") + "21X", "Empty batch number at position 2"},
        {"01" + kGtin + "21\x1d", "Empty serial number at position 18"},
        {"10AB17260100" + s("\x1d") + "21S",
         "Failed to parse date '260100': day out of range for the month"},
    };
    for (const auto& [text, message] : cases) {
        auto r = parse_drug_item(text);
        ASSERT_FALSE(r.ok()) << text;
        EXPECT_EQ(r.error().message, message) << text;
    }
}

TEST(DrugItems, LogRecords) {
    LogCapture logs;
    auto r =
        parse_drug_item("01" + s("08470006622139") + "99X" + GS + "17261231" + "10B" + GS + "21S");
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r->drug.product_code.text(), "08470006622139");  // a wrong check digit stays
    EXPECT_EQ(logs.count("warning dosario_model::domain::drug Checksum 1 differs from "
                         "08470006622139 last digit"),
              1);
    EXPECT_EQ(logs.count("warning dosario_model::domain::drug Unknown AI code: 99"), 1);
    // Exactly one record per field, the unknown 99 included, shows that no field is read twice or
    // skipped.
    for (const char* ai : {"01", "99", "17", "10", "21"}) {
        EXPECT_EQ(logs.count(std::string("debug dosario_model::domain::drug Processing AI: ") + ai),
                  1)
            << ai;
    }
}

TEST(DrugItems, TruncatedAndGarbageInputNeverBreaks) {
    // Every prefix of a good scan, and random byte soup rich in the characters the parser cares
    // about: each gives an item or an error, and an item is always complete.
    const std::string good = "01" + kGtin + "712662213" + "17261231" + "10LOT42A\x1b[19~21SN98765";
    std::vector<std::string> inputs;
    // Runs up to and including the full size, so both the empty text and the whole scan are tried.
    for (std::size_t n = 0; n <= good.size(); ++n) inputs.push_back(good.substr(0, n));
    // The fixed seed and plain "%" give the same texts on every platform; the standard
    // distributions may differ between libraries.
    std::mt19937 rng(12345);
    // Digits that start fields are repeated to make them likelier. The zero byte is added as a
    // string of its own, since s() would stop at it.
    const std::string alphabet =
        s("0123456789171021712ABZ~[\x1b\x1d\r\n\t") + "\xc3\xa9\xff" + std::string(1, '\0');
    for (int i = 0; i < 20000; ++i) {
        std::string text(rng() % 48, ' ');
        for (auto& c : text) c = alphabet[rng() % alphabet.size()];
        inputs.push_back(std::move(text));
    }
    LogCapture quiet;  // thousands of unknown-AI warnings
    for (const auto& text : inputs) {
        auto r = parse_drug_item(text);
        // An error is a valid outcome here; only accepted items have rules to keep.
        if (!r.ok()) continue;
        EXPECT_EQ(r->drug.product_code.text().size(), 14u);
        EXPECT_EQ(r->drug.national_number.size(), 6u);
        EXPECT_FALSE(r->serial_number.empty());
        EXPECT_FALSE(r->batch_number.empty());
        EXPECT_TRUE(r->expire_at.ok());
        // The separator ends a field and must not become part of its value.
        EXPECT_EQ(r->serial_number.find(GS), std::string::npos);
        EXPECT_EQ(r->batch_number.find(GS), std::string::npos);
    }
    // The loop would also pass if the parser refused everything, so the full scan has to be
    // accepted.
    auto complete = parse_drug_item(good);
    EXPECT_TRUE(complete.ok());
}

TEST(DrugItems, Json) {
    const DrugItemDto item{DrugCode{ProductCode::parse(kGtin).value(), "662213"}, "SN\"1", "LOT42A",
                           ymd(2026, 5, 3)};
    // ordered_json keeps the keys in the order they were added; plain nlohmann::json would sort
    // them and change this text.
    EXPECT_EQ(nlohmann::ordered_json(item).dump(),
              R"({"drug":{"product_code":"08470006622131","national_number":"662213"},)"
              R"("serial_number":"SN\"1","batch_number":"LOT42A","expire_at":"2026-05-03"})");
    const ProductItemDto product{ProductCode::parse(kGtin).value(), "662213", std::nullopt};
    // A missing date is written as null, and its key stays.
    EXPECT_EQ(nlohmann::ordered_json(product).dump(),
              R"({"product_code":"08470006622131","national_number":"662213","expire_at":null})");
    const ProductItemDto dated{ProductCode::parse(kGtin).value(), "662213", ymd(1999, 12, 31)};
    EXPECT_EQ(nlohmann::ordered_json(dated)["expire_at"], "1999-12-31");
}
