#pragma once
// The stock registration handlers: scanned codes looked up in the prescription database and
// merged into `RegistrationState.items`, the screen's edits, and the registration of every
// listed pack with the server.

#include <memory>

namespace dosario::gui {
class AppWindow;
struct AppState;
}  // namespace dosario::gui

namespace dosario::gui::handlers {

/// @brief Installs, in this order, the handlers of `barcodeScanned`, `setItemQuantity`,
/// `setItemExpiry`, `removeItem`, `clearRequested` and `registerAllRequested`.
///
/// Scanned codes are read on the UI thread and looked up one after another, off it, in the order
/// they were scanned, so that rows appear (or count up) in scan order. A registration raises
/// `processing` while it runs; on success it takes exactly the packs it sent off the list, so
/// packs scanned meanwhile stay. Results of a session that has ended are dropped.
void register_registration_handlers(AppWindow& window, const std::shared_ptr<AppState>& state);

}  // namespace dosario::gui::handlers
