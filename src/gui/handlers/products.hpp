#pragma once
// The products screen's handlers: the sample inventory, search and paging of the list, and the
// inventory downloads.

#include <optional>
#include <string>
#include <vector>

#include "gui/handlers/orders.hpp"
#include "gui/inventory/product_inventory.hpp"
#include "gui/ui/weak_window.hpp"

namespace dosario::gui {
class AppWindow;
}  // namespace dosario::gui

namespace dosario::gui::handlers {

/// @brief Builds and stores the sample inventory, shows its first page and installs the five
/// `ProductsState` handlers (search, page, page size, CSV and PDF downloads).
void register_product_handlers(AppWindow& window);

/// @brief Replaces the product records of this thread.
void store_product_records(std::vector<inventory::ProductRecord> records);

/// @brief Recomputes the product list, its totals and its page buttons from the store and the
/// `ProductsState` search, page and page size.
void refresh_product_inventory(AppWindow& window);

/// @brief Downloads the products matching `ProductsState.searchText`: asks for the file with the
/// save dialog, or writes to `path` when one is given.
void export_inventory(const WeakWindow<AppWindow>& window, ExportFormat format,
                      const std::optional<std::string>& path = std::nullopt);

}  // namespace dosario::gui::handlers
