#pragma once
// Display rows of the medicines catalogue: prices, registration numbers and indicators derived
// from each search result, and the orders the sort keys give the rows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/catalogue_search.hpp"
#include "gui/ui/models/rows.hpp"

namespace dosario::gui::handlers {

/// Product kind of every catalogue row.
inline constexpr std::string_view kProductKind = "Medicamento de uso humano";

/// The national code read as an unsigned 32-bit number (a leading "+" allowed): 0 for the empty
/// text, 123456 for any other text that is no such number.
[[nodiscard]] std::uint32_t national_number(std::string_view national_code);

/// `text` lower-cased with the full Unicode mapping.
[[nodiscard]] std::string lower_case(std::string_view text);

/// The catalogue query as the search runs it: Unicode white space trimmed at both ends, the rest
/// lower-cased with the full Unicode mapping.
[[nodiscard]] std::string normalize_query(std::string_view query);

/// One display row for a search result.
[[nodiscard]] DrugRow drug_row(const common::DrugSearchResult& result);

/// One display row per search result, in result order.
[[nodiscard]] std::vector<DrugRow> drug_rows(const std::vector<common::DrugSearchResult>& results);

/// A price text as a number: commas read as decimal points; a text that is no number counts as
/// 0.
[[nodiscard]] double price_value(std::string_view price);

/// Whether row `a` goes before row `b` under the sort key (`name_asc`, `name_desc`, `cn_asc`,
/// `cn_desc`, `price_asc`, `price_desc`); never for any other key.
[[nodiscard]] bool drug_sort_before(std::string_view key, const DrugRow& a, const DrugRow& b);

/// Orders `rows` by the sort key, stably (rows that tie keep their order); any other key leaves
/// them as they are.
void sort_drug_rows(std::string_view key, std::vector<DrugRow>& rows);

}  // namespace dosario::gui::handlers
