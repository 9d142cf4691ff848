/*
 * Turns the rows of the registration screen into one item per pack, posts them as a single batch
 * and reports the outcome through the sink. A process-wide flag admits one background registration
 * at a time; it is taken before the task is queued and released when the task ends. Calling the
 * registration directly bypasses that flag.
 */
#include "gui/api/stock_registration.hpp"

#include <atomic>

#include "gui/api/stock_client.hpp"
#include "gui/app_state.hpp"
#include "model/drug.hpp"
#include "model/log.hpp"

namespace dosario::gui {
namespace {
std::atomic<bool> g_running{false};
}

Result<RegisterItem> product_item_from_row(const RegistrationRow& row) {
    std::optional<std::chrono::year_month_day> expiry;
    if (!row.expiry.empty()) {
        // A date that does not parse leaves the item without an expiry; the row is not rejected
        // for it.
        if (auto d = model::parse_yymmdd(row.expiry)) expiry = *d;
    }
    // For example, code 1234567890123 has check digit 1, which gives 12345678901231.
    const std::string digits = row.code + std::to_string(model::gs1_check_digit(row.code));
    auto code = model::ProductCode::parse(digits);
    if (!code) return code.error();
    auto national = model::national_code_from_gtin(*code);
    if (!national) return Error{"Invalid national code"};
    return RegisterItem::other(model::ProductItemDto{*code, *national, expiry});
}

void register_items(const std::vector<RegistrationRow>& rows,
                    const std::shared_ptr<AppState>& app_state, const RegistrationSink& sink) {
    auto log = log::get("dosario_gui::handlers::registration");
    std::vector<RegisterItem> items;
    for (const auto& row : rows) {
        auto item = product_item_from_row(row);
        if (!item) {
            DLOG_ERROR(log, "Failed to build DTO for {}: {}", row.code, item.error().message);
            continue;
        }
        // A quantity of zero or less adds nothing and logs nothing; if no row adds an item, the
        // build error is reported.
        for (std::int32_t i = 0; i < row.quantity; ++i) items.push_back(*item);
    }
    if (items.empty()) {
        if (sink.build_error) sink.build_error();
        return;
    }
    const std::size_t count = items.size();
    auto response = app_state->stock_client->register_items(items);
    bool ok = false;
    if (!response) {
        DLOG_ERROR(log, "Batch registration error: {}", response.error().message);
    } else if (response->status != 200) {
        DLOG_ERROR(log, "Batch registration failed: {}", response->message);
    } else {
        ok = true;
    }
    // The two counts differ: rows of 2 and 3 packs plus one that failed to build give 5 items but
    // 3 rows.
    if (sink.result) sink.result(count, ok, rows.size());
}

bool start_register_items(std::vector<RegistrationRow> rows,
                          const std::shared_ptr<AppState>& app_state, RegistrationSink sink) {
    bool expected = false;
    // Test and set in one atomic step, so two simultaneous calls cannot both start a task.
    if (!g_running.compare_exchange_strong(expected, true)) {
        DLOG_WARN(log::get("dosario_gui::handlers::registration"),
                  "A registration is already running; this one is not started");
        return false;
    }
    app_state->runtime->spawn_blocking([rows = std::move(rows), app_state, sink = std::move(sink)] {
        // Clears the flag in a destructor, so an exception leaving the task releases it too. The
        // flag is still set while the sink's callbacks run.
        struct Release {
            ~Release() { g_running = false; }
        } release;
        register_items(rows, app_state, sink);
    });
    return true;
}

bool registration_running() {
    return g_running.load();
}

}  // namespace dosario::gui
