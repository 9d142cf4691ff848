#include "gui/handlers/drug_search.hpp"

#include "model/log.hpp"

namespace dosario::gui::handlers {

std::vector<common::DrugSearchResult> run_catalogue_search(const common::PrescriptionDb& db,
                                                           std::string_view query) {
    auto records = common::search_prescriptions(db, query);
    if (!records) {
        auto log = dosario::log::get("dosario_gui::handlers::drugs");
        DLOG_ERROR(log, "Failed to search prescriptions: {}", records.error().message);
        return common::catalogue_results(query, {});
    }
    return common::catalogue_results(query, std::move(records).value());
}

}  // namespace dosario::gui::handlers
