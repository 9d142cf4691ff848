// Medicine pack codes as a scanner types them: clean-up, the element-string parser and the codes.

#include "fuzz/fuzz_target.hpp"
#include "model/drug.hpp"

DOSARIO_FUZZ_TARGET(pack_codes) {
    using namespace dosario::model;
    dosario::fuzz::check_log_lines();
    const std::string cleaned = clean_scan_text(input);
    // Bytes from 0x80 up fail this test whether char is signed or not: 0xC3 reads as -61, below
    // 0x20, or as 195, above 0x7E.
    for (char c : cleaned) FUZZ_CHECK(c == kGroupSeparator || (c >= 0x20 && c <= 0x7E));
    for (char c : keep_gs_and_printable(input))
        FUZZ_CHECK(c == kGroupSeparator || (c >= 0x20 && c <= 0x7E));
    // A refused text is no failure: the checks bind only what the parser accepts. The raw input
    // goes through the same parser afterwards, with its result ignored.
    if (const auto item = parse_drug_item(cleaned)) {
        FUZZ_CHECK(item->drug.product_code.text().size() == 14);
        FUZZ_CHECK(item->expire_at.ok());
    }
    (void)parse_drug_item(input);
    if (const auto code = ProductCode::parse(input)) {
        FUZZ_CHECK(code->text().size() == 14);
        (void)national_code_from_gtin(*code);
    }
    (void)national_code_from_rest(input);
    (void)national_code_with_check_digit(input);
    if (const auto date = parse_yymmdd(input)) FUZZ_CHECK(date->ok());
    (void)gs1_check_digit(input);
}
