#pragma once
// The stock registration task: one RegisterItem per pack, posted to stock/v1/register_items.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/wire/request_bodies.hpp"
#include "model/result.hpp"

namespace dosario::gui {

struct AppState;

/// @brief What the task uses of one row of the registration screen.
struct RegistrationRow {
    std::string code;    ///< product code digits as scanned or typed (without check digit)
    std::string expiry;  ///< YYMMDD, or empty
    std::int32_t quantity = 0;
};

/// @brief The `Other` item of a row: 14-digit product code (the code and its GS1 check digit),
/// the national code it carries, and the expiry (none when empty or not a YYMMDD date). Fails
/// with the product-code parser's text, or "Invalid national code".
[[nodiscard]] Result<RegisterItem> product_item_from_row(const RegistrationRow& row);

/// @brief Where a registration reports; the callbacks run on the task's thread and are expected
/// to post to the UI thread.
struct RegistrationSink {
    /// No item could be built; nothing was sent.
    std::function<void()> build_error;
    /// The request ended: `count` items sent, `success` when the envelope's status was 200.
    /// `rows_sent` is the number of rows the task took, so the caller can remove exactly
    /// those and keep rows added meanwhile.
    std::function<void(std::size_t count, bool success, std::size_t rows_sent)> result;
};

/// @brief Builds the items (each row `quantity` times, rows that fail are logged and skipped),
/// sends them and reports through `sink`.
void register_items(const std::vector<RegistrationRow>& rows,
                    const std::shared_ptr<AppState>& app_state, const RegistrationSink& sink);

/// @brief Runs `register_items` on the runtime's pool for blocking work, unless a registration
/// is already running: then it returns false and starts nothing.
[[nodiscard]] bool start_register_items(std::vector<RegistrationRow> rows,
                                        const std::shared_ptr<AppState>& app_state,
                                        RegistrationSink sink);

/// @brief Whether a registration started by start_register_items is running.
[[nodiscard]] bool registration_running();

}  // namespace dosario::gui
