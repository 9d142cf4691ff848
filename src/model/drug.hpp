#pragma once
// Medicine pack codes: the GS1 product code, the Spanish national code and the scanned-pack parser.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/result.hpp"

namespace dosario::model {

/// Group separator that closes a variable-length GS1 field.
inline constexpr char kGroupSeparator = '\x1d';
/// Beginning of every product code that carries a Spanish national code.
inline constexpr std::string_view kSpanishPrefix = "0847000";

/// @brief A 14-character GS1 product code (GTIN-14), as ProductCode::parse produced it.
class ProductCode {
  public:
    /// Takes 13 or 14 ASCII bytes (13 get a leading "0"); a wrong check digit is only logged.
    [[nodiscard]] static Result<ProductCode> parse(std::string_view text);

    [[nodiscard]] const std::string& text() const noexcept { return code_; }
    friend bool operator==(const ProductCode&, const ProductCode&) = default;

  private:
    explicit ProductCode(std::string code) : code_(std::move(code)) {}
    std::string code_;
};

/// @brief The codes of a scanned pack: product code and six-character national code.
struct DrugCode {
    ProductCode product_code;
    std::string national_number;
    friend bool operator==(const DrugCode&, const DrugCode&) = default;
};

/// @brief One scanned medicine pack, complete with serial, batch and expiry.
struct DrugItemDto {
    DrugCode drug;
    std::string serial_number;
    std::string batch_number;
    std::chrono::year_month_day expire_at;
    friend bool operator==(const DrugItemDto&, const DrugItemDto&) = default;
};

/// @brief A product registered by its code alone, with an optional expiry date.
struct ProductItemDto {
    ProductCode product_code;
    std::string national_number;
    std::optional<std::chrono::year_month_day> expire_at;
    friend bool operator==(const ProductItemDto&, const ProductItemDto&) = default;
};

/// The decimal digits of `text`, in order; every other character is skipped.
[[nodiscard]] std::vector<std::uint16_t> decimal_digits(std::string_view text);
/// GS1 mod-10 check digit (0–9) of the digits of `text` (the code without its check digit).
[[nodiscard]] unsigned gs1_check_digit(std::string_view text);
/// The national code of a product code that begins "0847000"; none for any other.
[[nodiscard]] std::optional<std::string> national_code_from_gtin(const ProductCode& code);
/// The national code from the characters after "0847000": 6 bytes as they are, 7 without the last.
[[nodiscard]] Result<std::string> national_code_from_rest(std::string_view rest);
/// The seven-character form of a six-character national code: the code and its check digit
/// (the check digit of "0847000" + code); nullopt when `code` is not six digits.
[[nodiscard]] std::optional<std::string> national_code_with_check_digit(std::string_view code);

/// Scanner clean-up: escape sequences to GS, no line breaks, only GS and printable ASCII left.
[[nodiscard]] std::string clean_scan_text(std::string_view text);
/// Keeps GS and U+0020–U+007E; drops every other character, including all beyond ASCII.
[[nodiscard]] std::string keep_gs_and_printable(std::string_view text);
/// Where a variable-length field starting at `start` of cleaned `text` ends: at a GS, at a
/// plausible start of one of `candidates` (tried in order), or at the end of the text.
[[nodiscard]] std::size_t variable_field_end(std::string_view text, std::size_t start,
                                             const std::array<std::string_view, 3>& candidates);
/// Reads YYMMDD (00–69 → 20xx, 70–99 → 19xx); the error says why the text is no date.
[[nodiscard]] Result<std::chrono::year_month_day> parse_yymmdd(std::string_view text);
/// Parses the GS1 element string a scanner typed for one medicine pack.
[[nodiscard]] Result<DrugItemDto> parse_drug_item(std::string_view text);

/// A calendar date as "YYYY-MM-DD".
[[nodiscard]] std::string format_date(const std::chrono::year_month_day& date);

// JSON forms sent to the server; keys keep the field order, hence ordered_json.
void to_json(nlohmann::ordered_json& j, const ProductCode& code);
void to_json(nlohmann::ordered_json& j, const DrugCode& code);
void to_json(nlohmann::ordered_json& j, const DrugItemDto& item);
void to_json(nlohmann::ordered_json& j, const ProductItemDto& item);

}  // namespace dosario::model
