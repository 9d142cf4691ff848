#include "gui/wire/orders_query.hpp"

#include "gui/wire/form_urlencode.hpp"

namespace dosario::gui {

std::string strip_double_quotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '"') out.push_back(c);
    }
    return out;
}

std::string orders_query_string(const OrdersQuery& q) {
    std::string out;
    auto boolean = [](bool b) { return b ? "true" : "false"; };
    append_query_pair(out, "limit", std::to_string(q.limit.value_or(kDefaultOrdersLimit)));
    if (q.cursor) append_query_pair(out, "cursor", q.cursor->to_rfc3339());
    if (q.ascending) append_query_pair(out, "ascending", boolean(*q.ascending));
    if (q.date_from) append_query_pair(out, "date_from", q.date_from->to_rfc3339());
    if (q.date_to) append_query_pair(out, "date_to", q.date_to->to_rfc3339());
    if (q.state) append_query_pair(out, "state", strip_double_quotes(write_order_state(*q.state)));
    if (q.order_type) {
        append_query_pair(out, "order_type", strip_double_quotes(write_order_type(*q.order_type)));
    }
    if (q.provider_id) append_query_pair(out, "provider_id", std::to_string(*q.provider_id));
    if (q.has_incidence) append_query_pair(out, "has_incidence", boolean(*q.has_incidence));
    if (q.order_number) append_query_pair(out, "order_number", *q.order_number);
    return out;
}

}  // namespace dosario::gui
