#pragma once
// Display rows of the orders list: one OrderRow per streamed order, the list's total and its
// page count.

#include <cstdint>
#include <optional>
#include <string>

#include "gui/api/orders_walk.hpp"
#include "gui/ui/models/rows.hpp"
#include "gui/wire/decimal.hpp"
#include "gui/wire/order_records.hpp"

namespace dosario::gui::handlers {

/// The sum of price × quantity over the order's items, in exact decimal arithmetic with at least
/// two decimals (0.00 without items); none when it does not fit the decimal type.
[[nodiscard]] std::optional<Decimal> order_total(const OrderDto& order);

/// `value` with exactly two decimals, a point as separator, further digits cut (not rounded):
/// 5.610 gives "5.61", 5 gives "5.00", -0.5 gives "-0.50".
[[nodiscard]] std::string two_decimals_cut(const Decimal& value);

/// The row shown for `order`: creation time in UTC as "30/05/2026 21:30", translated state,
/// incidence and type, the total as "5.61 €" (empty when it does not fit), received when the
/// order is delivered.
[[nodiscard]] OrderRow order_row(const OrderDto& order);

/// Pages of `total` orders at `page_size` a page (a size below 1 counts as 1): 1 for no orders,
/// else the quotient rounded up, held to the 32-bit signed range.
using gui::orders_page_count;

}  // namespace dosario::gui::handlers
