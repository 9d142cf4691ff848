#pragma once
// The order handlers: the window's menu and device actions, the panes, and the ordering state
// with the order proposal (search, paging, sorting, editing, notices and downloads).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/proposals/proposal_model.hpp"
#include "gui/ui/weak_window.hpp"

namespace dosario::gui {
class AppWindow;
struct AppState;
}  // namespace dosario::gui

namespace dosario::gui::handlers {

/// @brief Installs, in this order, the exit, printer, stripe and card-reader handlers, the
/// panes' page lists and navigation, then the ordering state (setup_ordering_state).
void register_order_handlers(AppWindow& window, const std::shared_ptr<AppState>& state);

/// @brief Gives `OrderingState` its initial models, the sample proposal and sample orders, and
/// installs the handlers of its proposal callbacks and of the orders list (orders_list.hpp).
void setup_ordering_state(AppWindow& window, const std::shared_ptr<AppState>& state);

/// @brief Rebuilds `OrderingState.proposalRows` (and, in the detailed form, the paging).
void refresh_proposal_rows(AppWindow& window);

/// @brief Puts `groups` in place of the proposals the screens show and rebuilds the rows.
void replace_proposals(AppWindow& window, std::vector<proposals::ProposalGroup> groups);

/// @brief The file formats of the downloads.
enum class ExportFormat { Pdf, Csv };

/// @brief Downloads the proposal lines matching `OrderingState.proposalSearch`: asks for the
/// file with the save dialog, or writes to `path` when one is given.
void export_proposal(const WeakWindow<AppWindow>& window, ExportFormat format,
                     const std::optional<std::string>& path = std::nullopt);

}  // namespace dosario::gui::handlers
