#pragma once
// Start-up step that opens the prescriptions database or ends the program.

#include <memory>
#include <string_view>

namespace dosario::common {
class PrescriptionDb;
}

namespace dosario::gui {

/// Opens the database at `path` read-only and logs the success; on failure ends the program
/// with the fixed start-up message and the reason.
[[nodiscard]] std::shared_ptr<common::PrescriptionDb> open_prescriptions_or_exit(
    std::string_view path);

}  // namespace dosario::gui
