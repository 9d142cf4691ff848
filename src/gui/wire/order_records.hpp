#pragma once
// Records of the orders stream and the providers list, with the order state and type keys.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/json/json_reader.hpp"
#include "gui/wire/date_time.hpp"
#include "gui/wire/decimal.hpp"
#include "model/result.hpp"

namespace dosario::gui {

/// @brief State of an order; keys `ongoing`, `delivered`, `problems`, `cancelled`.
enum class OrderState { Ongoing, Delivered, Problems, Cancelled };
/// @brief Kind of an order; keys `normal`, `customer_requested`.
enum class OrderType { Normal, CustomerRequested };

[[nodiscard]] std::string_view order_state_key(OrderState s);
[[nodiscard]] std::string_view order_type_key(OrderType t);
[[nodiscard]] std::optional<OrderState> order_state_from_key(std::string_view key);
[[nodiscard]] std::optional<OrderType> order_type_from_key(std::string_view key);
/// JSON writers: the key between double quotes.
[[nodiscard]] std::string write_order_state(OrderState s);
[[nodiscard]] std::string write_order_type(OrderType t);

/// @brief One ordered line.
struct OrderItemDto {
    std::string national_code;
    std::int32_t quantity = 0;
    Decimal price;
    friend bool operator==(const OrderItemDto&, const OrderItemDto&) = default;
};

/// @brief One delivered line of a delivery note.
struct DeliveryNoteItemDto {
    std::string national_code;
    std::int32_t quantity_dispatched = 0;
    friend bool operator==(const DeliveryNoteItemDto&, const DeliveryNoteItemDto&) = default;
};

/// @brief One delivery note of an order.
struct DeliveryNoteDto {
    std::string delivery_note_id;
    CalendarDate delivery_date;
    Decimal price;
    std::vector<DeliveryNoteItemDto> items;
    friend bool operator==(const DeliveryNoteDto&, const DeliveryNoteDto&) = default;
};

/// @brief One order of the pharmacy, as streamed by the orders endpoint.
struct OrderDto {
    std::string order_number;
    std::string provider_name;
    UtcDateTime created_at;
    OrderState state = OrderState::Ongoing;
    OrderType order_type = OrderType::Normal;
    bool has_incidence = false;
    std::vector<OrderItemDto> items;
    std::vector<DeliveryNoteDto> delivery_notes;
    friend bool operator==(const OrderDto&, const OrderDto&) = default;
};

/// @brief One provider of the providers list.
struct ProviderDto {
    std::int64_t id = 0;
    std::string name;
    friend bool operator==(const ProviderDto&, const ProviderDto&) = default;
};

/// @brief Whether `key` is the key of a member of `OrderDto`.
[[nodiscard]] bool names_an_order_member(std::string_view key);

/// @brief Reads one line of the orders stream: one `OrderDto`, then only white space.
[[nodiscard]] Result<OrderDto> parse_order_line(std::string_view text);

namespace wire {
void read_value(json::JsonReader& r, OrderDto& out);
void read_value(json::JsonReader& r, ProviderDto& out);
}  // namespace wire

}  // namespace dosario::gui
