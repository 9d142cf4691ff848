#pragma once
// OrdersQuery: the filters and paging of one orders request, and their query text.

#include <cstdint>
#include <optional>
#include <string>

#include "gui/wire/date_time.hpp"
#include "gui/wire/order_records.hpp"

namespace dosario::gui {

/// @brief Query of GET /stock/v1/orders; absent fields are left out (`limit` defaults to 25).
struct OrdersQuery {
    std::optional<std::int64_t> limit;
    std::optional<UtcDateTime> cursor;
    std::optional<bool> ascending;
    std::optional<UtcDateTime> date_from;
    std::optional<UtcDateTime> date_to;
    std::optional<OrderState> state;
    std::optional<OrderType> order_type;
    std::optional<std::int64_t> provider_id;
    std::optional<bool> has_incidence;
    std::optional<std::string> order_number;
    friend bool operator==(const OrdersQuery&, const OrdersQuery&) = default;
};

/// @brief Page size sent when the query has none.
inline constexpr std::int64_t kDefaultOrdersLimit = 25;

/// @brief The form-urlencoded query text, pairs in field order: "limit=25&state=delivered".
[[nodiscard]] std::string orders_query_string(const OrdersQuery& query);

/// @brief A copy of `text` without any double-quote character.
[[nodiscard]] std::string strip_double_quotes(std::string_view text);

}  // namespace dosario::gui
