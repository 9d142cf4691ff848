// Order and provider records: member kinds, decimals, date-times, dates and enumerations.

#include <gtest/gtest.h>

#include "gui/wire/api_response.hpp"
#include "gui/wire/order_records.hpp"

using namespace dosario::gui;

namespace {

// One item whose price is a quoted decimal. WholeOrder splices this same text into its reordered
// line, so both records can compare equal; its length also counts toward the column 219 expected
// there.
const std::string kItems = R"([{"national_code":"650001","quantity":2,"price":"12.50"}])";

/// An order line with `member` replacing the member of the same key (or added).
std::string order_with(const std::string& key, const std::string& value) {
    // Built anew on each call, so an override never leaks into the next line. A key that matches
    // no row changes nothing, which is how `order_with("", "")` yields the plain line. The order
    // and the lengths of these rows fix the columns that the tests expect in error messages.
    std::string fields[][2] = {{"order_number", R"("PED-1")"},
                               {"provider_name", R"("Alcor")"},
                               {"created_at", R"("2024-03-05T14:30:00+01:00")"},
                               {"state", R"("delivered")"},
                               {"order_type", R"("normal")"},
                               {"has_incidence", "false"},
                               {"items", kItems},
                               {"delivery_notes", "[]"}};
    std::string out = "{";
    for (auto& [k, v] : fields) {
        if (k == key) {
            if (value.empty()) continue;  // leave the member out
            v = value;
        }
        // The comma depends on what has been written, not on the row index, so leaving out a
        // member at either end gives no stray comma.
        if (out.size() > 1) out += ",";
        out += "\"" + k + "\":" + v;
    }
    return out + "}";
}

// Gives "ok" or the parser's full message. Messages from a line end with a position, so many
// checks use `rfind(prefix, 0) == 0`, which is true only when the message starts with the prefix.
std::string error_of(const std::string& line) {
    auto r = parse_order_line(line);
    return r.ok() ? std::string("ok") : r.error().message;
}

// Shows the price as text/scale, because 12.50 and 12.5 compare equal and only the scale proves
// which digits were kept. The line always has one item, so `items[0]` exists once the parse
// succeeds.
std::string price_of(const std::string& price_json) {
    auto r = parse_order_line(
        order_with("items", R"([{"national_code":"1","quantity":1,"price":)" + price_json + "}]"));
    return r.ok() ? r->items[0].price.to_string() + "/" + std::to_string(r->items[0].price.scale())
                  : r.error().message;
}

}  // namespace

TEST(OrderRecords, WholeOrder) {
    auto r = parse_order_line(order_with("", ""));
    ASSERT_TRUE(r.ok()) << r.error().message;
    // The offset is folded into the instant: 14:30 at +01:00 is written back as 13:30 UTC.
    EXPECT_EQ(r->created_at.to_rfc3339(), "2024-03-05T13:30:00+00:00");
    EXPECT_EQ(r->state, OrderState::Delivered);
    ASSERT_EQ(r->items.size(), 1u);
    EXPECT_EQ(r->items[0].quantity, 2);

    // Another member order and an unknown member give the same record.
    auto reordered = parse_order_line(
        R"({"delivery_notes":[],"x":{"y":[1,2]},"items":)" + kItems +
        R"(,"has_incidence":false,"order_type":"normal","state":"delivered","created_at":"2024-03-05T14:30:00+01:00","provider_name":"Alcor","order_number":"PED-1"})");
    ASSERT_TRUE(reordered.ok()) << reordered.error().message;
    EXPECT_EQ(*reordered, *r);

    auto notes = parse_order_line(order_with(
        "delivery_notes",
        R"([{"delivery_note_id":"ALB-1","delivery_date":"2024-03-06","price":3,"items":[{"national_code":"650001","quantity_dispatched":2}]}])"));
    ASSERT_TRUE(notes.ok()) << notes.error().message;
    EXPECT_EQ(notes->delivery_notes[0].delivery_date, (CalendarDate{2024, 3, 6}));
    EXPECT_EQ(notes->delivery_notes[0].items[0].quantity_dispatched, 2);

    // With the last member left out the line is 219 characters long, so the error points at the
    // closing brace, where the parser first knows the field is absent.
    EXPECT_EQ(error_of(order_with("delivery_notes", "")),
              "missing field `delivery_notes` at line 1 column 219");
    EXPECT_EQ(error_of(order_with("items", "[]")), "ok");
    // An array is taken as the record's fields by position, so the complaint is about its length,
    // not its type; column 5 is the closing bracket.
    EXPECT_EQ(error_of("[\"a\"]"),
              "invalid length 1, expected struct OrderDto with 8 elements at line 1 column 5");
    EXPECT_EQ(error_of(order_with("", "") + " x").rfind("trailing characters", 0), 0u);
}

TEST(OrderRecords, Decimals) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("12.50")", "12.50/2"},
        {"12.50", "12.5/1"},
        {R"("1.25e1")", "12.5/1"},
        {"12", "12/0"},
        {"-3", "-3/0"},
        {"0.1", "0.1/1"},
        {R"("-0.005")", "-0.005/3"},
        {R"("79228162514264337593543950335")", "79228162514264337593543950335/0"},
        {"null", "invalid type: null, expected a Decimal type representing a fixed-point number"},
        {"true", "invalid type: boolean `true`, expected a Decimal type representing a"},
        {R"("12,5")", "invalid value: string \"12,5\", expected a Decimal type representing a"},
        {R"("79228162514264337593543950336")", "invalid value: string"},
        {R"("0.00000000000000000000000000001")", "invalid value: string"},
        {"1e300", "invalid value: floating point `1"},
        {"x", "expected value"},
    };
    for (const auto& [json, expected] : cases) {
        EXPECT_EQ(price_of(json).rfind(expected, 0), 0u) << json << " → " << price_of(json);
    }
    // Scale 2 against scale 1 below: comparison goes by value, while sums and products keep their
    // trailing zeros, as in 12.50 * 3 = 37.50 and 12.50 - 13 = -0.50.
    const Decimal a = *Decimal::parse("12.50");
    EXPECT_EQ(a.compare(*Decimal::parse("12.5")), std::strong_ordering::equal);
    EXPECT_EQ(a.checked_mul(Decimal::from_int(3))->to_string(), "37.50");
    EXPECT_EQ(a.checked_add(*Decimal::parse("-13"))->to_string(), "-0.50");
    // A tie rounds away from zero on both sides; rounding half to even would give 2.34 and -2.34.
    EXPECT_EQ(Decimal::parse("2.345")->round_dp(2).to_string(), "2.35");
    EXPECT_EQ(Decimal::parse("-2.345")->round_dp(2).to_string(), "-2.35");
    // The left side is 2^96 - 1, the largest value the cases above accept. One more must give an
    // empty result, not a wrapped or rounded number.
    EXPECT_FALSE(Decimal::parse("79228162514264337593543950335")
                     ->checked_add(Decimal::from_int(1))
                     .has_value());
}

TEST(OrderRecords, IntegersAndEnumerations) {
    auto quantity = [](const std::string& q) {
        return error_of(
            order_with("items", R"([{"national_code":"1","quantity":)" + q + R"(,"price":1}])"));
    };
    // The parser checks the type and range of i32, not whether a quantity makes sense, so a
    // negative one passes.
    EXPECT_EQ(quantity("-3"), "ok");
    EXPECT_EQ(quantity("2.0").rfind("invalid type: floating point `2.0`, expected i32", 0), 0u);
    // One past the i32 maximum of 2147483647: refused as a value, whereas 2.0 and "2" are refused
    // as types.
    EXPECT_EQ(quantity("2147483648").rfind("invalid value: integer `2147483648`, expected i32", 0),
              0u);
    EXPECT_EQ(quantity("\"2\"").rfind("invalid type: string \"2\", expected i32", 0), 0u);

    const std::pair<const char*, const char*> states[] = {
        {R"("problems")", "ok"},
        {R"({"problems":null})", "ok"},
        {R"("Delivered")",
         "unknown variant `Delivered`, expected one of `ongoing`, `delivered`, `problems`, "
         "`cancelled`"},
        {R"({"problems":5})", "invalid type: integer `5`, expected unit"},
        {R"({"problems":null,"x":null})", "expected value"},
        {"1", "expected value"},
        {"null", "expected value"},
    };
    // A state may be a bare string or an object with one key whose value is null. Names match by
    // exact case, and a second key is an error even when the first is valid.
    for (const auto& [json, expected] : states) {
        EXPECT_EQ(error_of(order_with("state", json)).rfind(expected, 0), 0u)
            << json << " → " << error_of(order_with("state", json));
    }
    EXPECT_EQ(error_of(order_with("order_type", R"("urgent")"))
                  .rfind("unknown variant `urgent`, expected `normal` or `customer_requested`", 0),
              0u);

    // The id must be a JSON number; one quoted id fails the whole response, not just its row.
    auto providers =
        parse_providers_response(R"({"status":200,"message":"m","data":[{"id":"7","name":"A"}]})");
    ASSERT_FALSE(providers.ok());
    EXPECT_EQ(providers.error().message.rfind("invalid type: string \"7\", expected i64", 0), 0u);
}

TEST(OrderRecords, DateTimes) {
    const std::pair<const char*, const char*> instants[] = {
        {"2024-03-05T14:30:00+01:00", "2024-03-05T13:30:00+00:00"},
        {"2024-03-05 14:30:00Z", "2024-03-05T14:30:00+00:00"},
        {"2024-03-05t14:30:00.250z", "2024-03-05T14:30:00.250+00:00"},
        {"2024-03-05T14:30:00 UTC", "2024-03-05T14:30:00+00:00"},
        {"2024-03-05T14:30:00-0230", "2024-03-05T17:00:00+00:00"},
        {"2024-03-05T00:30:00.000001+01:00", "2024-03-04T23:30:00.000001+00:00"},
        {"2024-03-05T14:30:00", "premature end of input"},
        {"2024-03-05T14:30:00+01:00x", "trailing input"},
        {"2024-13-05T14:30:00Z", "input is out of range"},
        {"2023-02-29T14:30:00Z", "input is out of range"},
        {"2024-03-05X14:30:00Z", "input contains invalid characters"},
        {"2024-03-05T25:30:00Z", "input is out of range"},
        // Offsets that carry the instant out of the years RFC 3339 can write, and the edges.
        {"0000-01-01T10:00:05+20:30", "input is out of range"},
        {"9999-12-31T23:30:00-01:00", "input is out of range"},
        {"0000-01-01T00:00:00Z", "0000-01-01T00:00:00+00:00"},
        {"9999-12-31T23:59:59Z", "9999-12-31T23:59:59+00:00"},
    };
    // These texts go straight to the date-time parser, so messages carry no line or column and are
    // compared whole. The range check applies after the offset: 9999-12-31T23:30 at -01:00 would
    // be 00:30 in year 10000, and 10:00:05 at +20:30 falls before year 0.
    for (const auto& [text, expected] : instants) {
        auto t = UtcDateTime::parse_rfc3339(text);
        EXPECT_EQ(t.ok() ? t->to_rfc3339() : t.error().message, expected) << text;
    }
    // The digit 1 sits at column 62; the error is reported one further, at the comma that ends the
    // number.
    EXPECT_EQ(error_of(order_with("created_at", "1")),
              "invalid type: integer `1`, expected an RFC 3339 formatted date and time string at "
              "line 1 column 63");
    auto date = [](const std::string& d) {
        return error_of(order_with(
            "delivery_notes",
            R"([{"delivery_note_id":"A","delivery_date":)" + d + R"(,"price":1,"items":[]}])"));
    };
    // 2024 is a leap year, so 29 February passes while 30 February below is out of range. A date
    // followed by a time is refused as trailing input, not cut short.
    EXPECT_EQ(date(R"("2024-02-29")"), "ok");
    EXPECT_EQ(date(R"("2024-03-05T00:00:00Z")").rfind("trailing input", 0), 0u);
    EXPECT_EQ(date(R"("2024-02-30")").rfind("input is out of range", 0), 0u);
    EXPECT_EQ(date("5").rfind("invalid type: integer `5`, expected a formatted date string", 0),
              0u);
    // One second before the 1970 epoch, where a division that rounds toward zero would land on the
    // wrong day.
    EXPECT_EQ(UtcDateTime::from_civil({1969, 12, 31}, 23, 59, 59).to_rfc3339(),
              "1969-12-31T23:59:59+00:00");
}
