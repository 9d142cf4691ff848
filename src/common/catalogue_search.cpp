/*
 * Turns prescription rows into catalogue results and adds one fixed medicine to the searches that
 * ask for it. catalogue_results drives the rest: it tests the query, converts the rows in their
 * given order, then appends the sample if its code is still absent. The rows are not filtered by
 * the query here, and no state is kept between calls.
 */
#include "common/catalogue_search.hpp"

#include <algorithm>

namespace dosario::common {

DrugSearchResult sample_medicine() {
    return DrugSearchResult{std::string(kSampleNationalCode),
                            "55004",
                            "VOLTAREN 100 mg 12 SUPOSITORIOS",
                            "12 supositorios",
                            std::string(kDefaultKind),
                            "NOVARTIS",
                            "Comercializado",
                            false,
                            std::string(kCategoryMedicine)};
}

DrugSearchResult to_search_result(PrescriptionRecord record) {
    // Only an empty route gives the default kind; a route of blanks is kept as it is.
    std::string kind = record.administration_route.empty() ? std::string(kDefaultKind)
                                                           : std::move(record.administration_route);
    return DrugSearchResult{std::move(record.national_code),
                            std::move(record.registration_number),
                            std::move(record.trade_name),
                            std::move(record.presentation),
                            std::move(kind),
                            std::move(record.laboratory),
                            "Comercializado",
                            false,
                            std::string(kCategoryMedicine)};
}

// The match is case-sensitive and anywhere in the text: "voltaren 100" asks for the sample,
// "VOLTAREN" does not, so the caller must lower-case first.
bool wants_sample(std::string_view query) {
    return query.find("voltaren") != std::string_view::npos ||
           query.find(kSampleNationalCode) != std::string_view::npos;
}

std::vector<DrugSearchResult> catalogue_results(std::string_view query,
                                                std::vector<PrescriptionRecord> records) {
    const bool sample = wants_sample(query);
    std::vector<DrugSearchResult> results;
    results.reserve(records.size() + (sample ? 1 : 0));
    for (auto& r : records) results.push_back(to_search_result(std::move(r)));
    // Looks in the results, not in the records, whose strings have been moved out by now.
    if (sample && std::none_of(results.begin(), results.end(), [](const DrugSearchResult& r) {
            return r.national_code == kSampleNationalCode;
        })) {
        results.push_back(sample_medicine());
    }
    return results;
}

}  // namespace dosario::common
