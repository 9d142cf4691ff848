#pragma once
// The four export documents: the order proposal and the product inventory, each as a PDF
// report and as a semicolon-separated CSV file.

#include <string>
#include <string_view>
#include <vector>

#include "gui/inventory/product_inventory.hpp"
#include "gui/proposals/proposal_model.hpp"
#include "gui/wire/date_time.hpp"

namespace dosario::gui::exports {

/// @brief The proposal lines as a PDF report (32 rows a page), generated on `date`.
[[nodiscard]] std::string proposal_pdf(const std::vector<proposals::ProposalLine>& lines,
                                       const CalendarDate& date);
/// @brief The products as a PDF report (22 rows a page), generated on `date`.
[[nodiscard]] std::string inventory_pdf(const std::vector<inventory::ProductRecord>& records,
                                        const CalendarDate& date);
/// @brief The proposal lines as CSV: byte-order mark, header, one line per row, LF endings.
[[nodiscard]] std::string proposal_csv(const std::vector<proposals::ProposalLine>& lines);
/// @brief The products as CSV, as proposal_csv.
[[nodiscard]] std::string inventory_csv(const std::vector<inventory::ProductRecord>& records);

/// @brief A text field as a spreadsheet reads it safely: a leading "=", "+", "-", "@", tab or
/// CR gets a "'" before it, and a field holding ";", '"', CR or LF is quoted (inner quotes
/// doubled). Other fields are unchanged.
[[nodiscard]] std::string csv_text_field(std::string_view text);

}  // namespace dosario::gui::exports
