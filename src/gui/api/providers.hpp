#pragma once
// The providers list: GET /stock/v1/providers, decoded as an envelope of ProviderDto.

#include <functional>
#include <memory>
#include <vector>

#include "gui/wire/order_records.hpp"
#include "model/result.hpp"

namespace dosario::gui {

struct AppState;
class StockClient;

/// @brief Requests the providers; their list in server order (empty when `data` is absent), or
/// an error text naming the failing step.
[[nodiscard]] Result<std::vector<ProviderDto>> request_providers(const StockClient& stock);

/// @brief The providers task: on success hands the list to `show` (which posts it to the UI);
/// on failure logs "Failed to fetch providers: …" and calls nothing.
void fetch_providers(const std::shared_ptr<AppState>& app_state,
                     const std::function<void(std::vector<ProviderDto>)>& show);

/// @brief Runs `fetch_providers` on the runtime's pool for blocking work.
void start_providers_load(const std::shared_ptr<AppState>& app_state,
                          std::function<void(std::vector<ProviderDto>)> show);

}  // namespace dosario::gui
