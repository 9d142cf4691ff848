#pragma once
// Device-test actions of the "Dispositivos" menu: the printer and card-reader jobs and the
// magnetic-stripe dialog's decoding.

#include <memory>
#include <string>
#include <string_view>

#include "gui/ui/weak_window.hpp"

namespace dosario::gui {
class AppWindow;
class Runtime;
struct AppState;
}  // namespace dosario::gui

namespace dosario::gui::handlers {

/// @brief The two texts the stripe dialog shows for one swipe.
struct StripeDialogTexts {
    std::string status;   ///< `stripe-status-text`
    std::string decoded;  ///< `stripe-decoded-text`
};

/// @brief Prompt shown when the stripe dialog opens.
inline constexpr const char* kStripePrompt = "Por favor, deslice su tarjeta SES en el lector.";

/// @brief Decodes the text a stripe reader typed: the holder block, or why there is none.
[[nodiscard]] StripeDialogTexts stripe_dialog_texts(std::string_view raw);

/// @brief Test print on the receipt printer; logs the outcome only.
void printer_test_job();

/// @brief Hands `printer_test_job` to the blocking pool and returns at once.
void start_printer_test(Runtime& runtime);

/// @brief Scan of the smart-card readers; logs the outcome only.
void card_reader_test_job();

/// @brief Hands `card_reader_test_job` to the blocking pool and returns at once.
void start_card_reader_test(Runtime& runtime);

/// @brief Opens the stripe dialog with the swipe prompt and no texts of an earlier swipe.
void open_stripe_test(const WeakWindow<AppWindow>& window);

/// @brief Shows what a swipe gave: the raw text, a status line and the holder block (or why
/// there is none). Without effect off the UI thread or once the window is gone.
void stripe_read_result(const WeakWindow<AppWindow>& window, const std::string& raw);

/// @brief Installs the handlers of the "Dispositivos" menu and of the stripe dialog.
void register_device_handlers(AppWindow& window, const std::shared_ptr<AppState>& state);

}  // namespace dosario::gui::handlers
