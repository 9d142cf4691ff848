#pragma once
// Catalogue search results: prescription rows turned into results, and the sample medicine rule.

#include <string>
#include <string_view>
#include <vector>

#include "common/prescription_db.hpp"

namespace dosario::common {

/// Category key of every result the prescription database gives.
inline constexpr std::string_view kCategoryMedicine = "medicine";
/// Kind of a medicine whose administration route is empty.
inline constexpr std::string_view kDefaultKind = "Medicamento uso humano";
/// National code of the sample medicine that searches for it always find.
inline constexpr std::string_view kSampleNationalCode = "6622131";

/// @brief One result of the medicines catalogue search.
struct DrugSearchResult {
    std::string national_code;
    std::string registration_number;
    std::string trade_name;
    std::string presentation;
    std::string kind;
    std::string laboratory;
    std::string status;
    bool search_flag = false;
    std::string category;
    friend bool operator==(const DrugSearchResult&, const DrugSearchResult&) = default;
};

/// The same record under the name the screen handlers' side uses.
using PrescriptionSearchResult = DrugSearchResult;

/// The fixed sample medicine (VOLTAREN 100 mg 12 SUPOSITORIOS).
[[nodiscard]] DrugSearchResult sample_medicine();
/// A database row as a catalogue result: kind from the administration route, marketed status.
[[nodiscard]] DrugSearchResult to_search_result(PrescriptionRecord record);
/// Whether the (trimmed, lower-cased) query asks for the sample medicine.
[[nodiscard]] bool wants_sample(std::string_view query);
/// The results of `records` in order, with the sample medicine appended when the query asks
/// for it and no result already carries its national code.
[[nodiscard]] std::vector<DrugSearchResult> catalogue_results(
    std::string_view query, std::vector<PrescriptionRecord> records);

}  // namespace dosario::common
