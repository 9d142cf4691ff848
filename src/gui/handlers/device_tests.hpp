#pragma once
// Device-test actions of the "Dispositivos" menu: the printer and card-reader jobs and the
// magnetic-stripe dialog's decoding.

#include <string>
#include <string_view>

namespace dosario::gui {
class Runtime;
}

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

}  // namespace dosario::gui::handlers
