#pragma once
// The orders list's filters as OrderingState holds them, and the query they give.

#include <cstdint>
#include <optional>
#include <string>

#include "gui/wire/date_time.hpp"
#include "gui/wire/orders_query.hpp"

namespace dosario::gui::handlers {

/// @brief The eight filter texts of OrderingState, as typed or chosen.
struct OrderFilters {
    std::string date_filter = "todos";
    std::string date_from;
    std::string date_to;
    std::string state;
    std::string type;
    std::string incidence;
    std::string provider;
    std::string order_number;
    friend bool operator==(const OrderFilters&, const OrderFilters&) = default;
};

/// @brief A place in the sequence of orders: the start (empty) or an order's creation instant.
using OrderPosition = std::optional<UtcDateTime>;

/// The instant at which the local wall-clock time occurs in the process's time zone: the earlier
/// one when it occurs twice, none when it does not occur.
[[nodiscard]] std::optional<UtcDateTime> local_to_utc(const CalendarDate& date, unsigned hour,
                                                      unsigned minute, unsigned second);

/// The query of one orders page: dates from the date filter key counted from `today` (weeks from
/// Monday; day bounds 00:00:00 and 23:59:59 local time), the state, type and incidence keys (exact
/// texts; anything else leaves the field out), the order number when not empty, and the paging.
[[nodiscard]] OrdersQuery orders_query_from_filters(const OrderFilters& filters,
                                                    std::optional<std::int64_t> provider_id,
                                                    std::int64_t page_size,
                                                    const OrderPosition& position, bool ascending,
                                                    const CalendarDate& today);

}  // namespace dosario::gui::handlers
