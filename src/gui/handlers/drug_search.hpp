#pragma once
// The catalogue search as the drug handlers run it: database search, results, sample rule.

#include <string_view>
#include <vector>

#include "common/catalogue_search.hpp"

namespace dosario::gui::handlers {

/// Searches the catalogue for the trimmed, lower-cased `query`. A failed search is logged and
/// counts as no rows; the sample medicine rule applies either way. Blocking: run it off the UI
/// thread.
[[nodiscard]] std::vector<common::DrugSearchResult> run_catalogue_search(
    const common::PrescriptionDb& db, std::string_view query);

}  // namespace dosario::gui::handlers
