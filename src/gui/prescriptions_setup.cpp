/*
 * Makes opening the database a one-call start-up step: a failed open goes to fatal with its
 * reason, so the success log and the returned pointer are reached only after a successful open.
 */
#include "gui/prescriptions_setup.hpp"

#include "common/prescription_db.hpp"
#include "gui/fatal.hpp"
#include "model/log.hpp"

namespace dosario::gui {

std::shared_ptr<common::PrescriptionDb> open_prescriptions_or_exit(std::string_view path) {
    auto db = common::open_prescription_db(path);
    if (!db) {
        fatal(
            "Failed to open prescription database. Ensure the database exists at the configured "
            "path.",
            db.error().message);
    }
    DLOG_INFO(dosario::log::get("dosario_gui"), "Prescription database loaded successfully");
    return std::move(db).value();
}

}  // namespace dosario::gui
