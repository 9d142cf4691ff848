/*
 * Turns a received order into the texts of its row: the total is summed exactly as decimals and
 * cut to two places only at the end, while state, type and incidence become translation keys
 * first.
 */
#include "gui/handlers/order_rows.hpp"

#include <fmt/format.h>

#include "gui/i18n.hpp"

namespace dosario::gui::handlers {

std::optional<Decimal> order_total(const OrderDto& order) {
    std::optional<Decimal> sum = Decimal::from_parts(0, false, 2);
    for (const auto& item : order.items) {
        auto line = item.price.checked_mul(Decimal::from_int(item.quantity));
        if (!line) return std::nullopt;
        // A sum that does not fit ends the loop just below, so the next round never adds to an
        // empty one.
        sum = sum->checked_add(*line);
        if (!sum) return std::nullopt;
    }
    return sum;
}

std::string two_decimals_cut(const Decimal& value) {
    const std::string text = value.to_string();
    const auto point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    // The resize both pads and cuts: the fraction "6" becomes "60", "619" becomes "61", and an
    // absent one becomes "00".
    fraction.resize(2, '0');
    return whole + "." + fraction;
}

OrderRow order_row(const OrderDto& order) {
    OrderRow row;
    const UtcDateTime& t = order.created_at;
    const CalendarDate d = t.date();
    row.date_time =
        fmt::format("{:02}/{:02}/{:04} {:02}:{:02}", d.day, d.month, d.year, t.hour(), t.minute());
    row.incidence = translate(order.has_incidence ? "incidence-yes" : "incidence-no");
    row.order_number = order.order_number;
    row.order_type = translate(order_type_key(order.order_type));
    row.provider = order.provider_name;
    row.state = translate(order_state_key(order.state));
    if (auto total = order_total(order)) row.total_price = two_decimals_cut(*total) + " €";
    row.received = order.state == OrderState::Delivered;
    return row;
}

}  // namespace dosario::gui::handlers
