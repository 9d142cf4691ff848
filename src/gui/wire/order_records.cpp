#include "gui/wire/order_records.hpp"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "gui/json/record.hpp"
#include "gui/json/values.hpp"
#include "gui/wire/wire_values.hpp"

namespace dosario::gui {
namespace {
using json::JsonReader;
using json::read_seq;
using json::read_struct;
using json::StructSpec;

constexpr std::string_view kStateKeys[] = {"ongoing", "delivered", "problems", "cancelled"};
constexpr std::string_view kTypeKeys[] = {"normal", "customer_requested"};

constexpr std::string_view kOrderKeys[] = {"order_number", "provider_name", "created_at",
                                           "state",        "order_type",    "has_incidence",
                                           "items",        "delivery_notes"};
constexpr StructSpec kOrder{"OrderDto", kOrderKeys, 8, 0xFF};
constexpr std::string_view kItemKeys[] = {"national_code", "quantity", "price"};
constexpr StructSpec kItem{"OrderItemDto", kItemKeys, 3, 0b111};
constexpr std::string_view kNoteKeys[] = {"delivery_note_id", "delivery_date", "price", "items"};
constexpr StructSpec kNote{"DeliveryNoteDto", kNoteKeys, 4, 0b1111};
constexpr std::string_view kNoteItemKeys[] = {"national_code", "quantity_dispatched"};
constexpr StructSpec kNoteItem{"DeliveryNoteItemDto", kNoteItemKeys, 2, 0b11};
constexpr std::string_view kProviderKeys[] = {"id", "name"};
constexpr StructSpec kProvider{"ProviderDto", kProviderKeys, 2, 0b11};

/// Reads a unit-variant enumeration: a string key, or an object {"key": null}.
template <std::size_t N>
std::size_t read_variant(JsonReader& r, const std::string_view (&keys)[N],
                         std::string_view expected_list) {
    std::string scratch;
    auto match = [&](std::string_view key) -> std::size_t {
        for (std::size_t i = 0; i < N; ++i) {
            if (keys[i] == key) return i;
        }
        r.fail(fmt::format("unknown variant `{}`, expected {}", key, expected_list));
    };
    const int c = r.peek();
    if (c == '"') return match(r.read_string(scratch));
    if (c == '{') {
        r.enter();
        r.advance();
        const std::size_t idx = match(r.read_key(scratch));
        json::read_unit(r);
        if (r.peek() != '}') r.fail("expected value");
        r.advance();
        r.leave();
        return idx;
    }
    if (c == -1) r.fail("EOF while parsing a value");
    r.fail("expected value");
}

void read_item(JsonReader& r, OrderItemDto& out) {
    read_struct(r, kItem, [&](JsonReader& rr, std::size_t i) {
        switch (i) {
            case 0:
                out.national_code = json::read_text(rr);
                break;
            case 1:
                out.quantity = json::read_i32(rr);
                break;
            default:
                out.price = wire::read_decimal(rr);
        }
    });
}

void read_note_item(JsonReader& r, DeliveryNoteItemDto& out) {
    read_struct(r, kNoteItem, [&](JsonReader& rr, std::size_t i) {
        if (i == 0) {
            out.national_code = json::read_text(rr);
        } else {
            out.quantity_dispatched = json::read_i32(rr);
        }
    });
}

void read_note(JsonReader& r, DeliveryNoteDto& out) {
    read_struct(r, kNote, [&](JsonReader& rr, std::size_t i) {
        switch (i) {
            case 0:
                out.delivery_note_id = json::read_text(rr);
                break;
            case 1:
                out.delivery_date = wire::read_calendar_date(rr);
                break;
            case 2:
                out.price = wire::read_decimal(rr);
                break;
            default:
                out.items.clear();
                read_seq(rr, [&](JsonReader& e) { read_note_item(e, out.items.emplace_back()); });
        }
    });
}

}  // namespace

std::string_view order_state_key(OrderState s) {
    return kStateKeys[static_cast<int>(s)];
}
std::string_view order_type_key(OrderType t) {
    return kTypeKeys[static_cast<int>(t)];
}

std::optional<OrderState> order_state_from_key(std::string_view key) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (kStateKeys[i] == key) return static_cast<OrderState>(i);
    }
    return std::nullopt;
}

std::optional<OrderType> order_type_from_key(std::string_view key) {
    for (std::size_t i = 0; i < 2; ++i) {
        if (kTypeKeys[i] == key) return static_cast<OrderType>(i);
    }
    return std::nullopt;
}

std::string write_order_state(OrderState s) {
    return fmt::format("\"{}\"", order_state_key(s));
}
std::string write_order_type(OrderType t) {
    return fmt::format("\"{}\"", order_type_key(t));
}

namespace wire {

void read_value(JsonReader& r, OrderDto& out) {
    read_struct(r, kOrder, [&](JsonReader& rr, std::size_t i) {
        switch (i) {
            case 0:
                out.order_number = json::read_text(rr);
                break;
            case 1:
                out.provider_name = json::read_text(rr);
                break;
            case 2:
                out.created_at = read_utc_date_time(rr);
                break;
            case 3:
                out.state = static_cast<OrderState>(read_variant(
                    rr, kStateKeys, "one of `ongoing`, `delivered`, `problems`, `cancelled`"));
                break;
            case 4:
                out.order_type = static_cast<OrderType>(
                    read_variant(rr, kTypeKeys, "`normal` or `customer_requested`"));
                break;
            case 5:
                out.has_incidence = json::read_bool(rr);
                break;
            case 6:
                out.items.clear();
                read_seq(rr, [&](JsonReader& e) { read_item(e, out.items.emplace_back()); });
                break;
            default:
                out.delivery_notes.clear();
                read_seq(rr,
                         [&](JsonReader& e) { read_note(e, out.delivery_notes.emplace_back()); });
        }
    });
}

void read_value(JsonReader& r, ProviderDto& out) {
    read_struct(r, kProvider, [&](JsonReader& rr, std::size_t i) {
        if (i == 0) {
            out.id = json::read_i64(rr);
        } else {
            out.name = json::read_text(rr);
        }
    });
}

}  // namespace wire

bool names_an_order_member(std::string_view key) {
    return std::find(std::begin(kOrderKeys), std::end(kOrderKeys), key) != std::end(kOrderKeys);
}

Result<OrderDto> parse_order_line(std::string_view text) {
    try {
        JsonReader r(text, false);
        OrderDto order;
        wire::read_value(r, order);
        r.expect_end();
        return order;
    } catch (const json::JsonError& e) {
        return Error{e.what()};
    }
}

}  // namespace dosario::gui
