#pragma once
// The orders list's handlers: loading with the filters of OrderingState, the cursor paging, the
// sort direction and the provider options; results of superseded loads are never shown.

#include <memory>

namespace dosario::gui {
class AppWindow;
struct AppState;
}  // namespace dosario::gui

namespace dosario::gui::handlers {

/// @brief Installs the handlers of `loadOrders`, `loadProviders`, `nextPage`, `previousPage`,
/// `goToPage`, `setRowsPerPage` and `sortOrders`, and starts the paging afresh (also at every
/// change of the signed-in user).
void install_orders_list_handlers(AppWindow& window, const std::shared_ptr<AppState>& state);

}  // namespace dosario::gui::handlers
