// Request bodies byte for byte, query encoding and the printable preview of bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gui/wire/ascii_preview.hpp"
#include "gui/wire/form_urlencode.hpp"
#include "gui/wire/orders_query.hpp"
#include "gui/wire/request_bodies.hpp"

using namespace dosario::gui;

namespace {
const Uuid kPharmacy = *Uuid::parse("5F0C6A8E-3B1D-4C2A-9E7F-0A1B2C3D4E5F");
}

TEST(RequestBodies, LoginEscapesAndKeyOrder) {
    struct Case {
        const char* name;
        std::string user, secret, expected;
    } cases[] = {
        {"accent unescaped, quote escaped", "José", "pa\"ss",
         R"({"user_name":"José","user_pharmacy_id":"5f0c6a8e-3b1d-4c2a-9e7f-0a1b2c3d4e5f","user_secret":"pa\"ss"})"},
        {"tab and 0x01", "a/b", "x\ty\x01z\\",
         R"({"user_name":"a/b","user_pharmacy_id":"5f0c6a8e-3b1d-4c2a-9e7f-0a1b2c3d4e5f","user_secret":"x\ty\u0001z\\"})"},
        {"empty values and controls", "", "\b\f\n\r\x1f",
         R"({"user_name":"","user_pharmacy_id":"5f0c6a8e-3b1d-4c2a-9e7f-0a1b2c3d4e5f","user_secret":"\b\f\n\r\u001f"})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_json(LoginRequest{c.user, kPharmacy, c.secret}), c.expected) << c.name;
    }
}

TEST(RequestBodies, PasskeyBodies) {
    EXPECT_EQ(to_json(PasskeyAuthBeginRequest{kPharmacy, "ana"}),
              R"({"pharmacy_id":"5f0c6a8e-3b1d-4c2a-9e7f-0a1b2c3d4e5f","username":"ana"})");
    EXPECT_EQ(
        to_json(PasskeyAuthFinishRequest{kPharmacy, R"({"id":"x"})"}),
        R"({"challenge_id":"5f0c6a8e-3b1d-4c2a-9e7f-0a1b2c3d4e5f","credential_json":"{\"id\":\"x\"}"})");
    EXPECT_EQ(
        to_json(PasskeyRegisterFinishRequest{kPharmacy, "{}", std::nullopt}),
        R"({"challenge_id":"5f0c6a8e-3b1d-4c2a-9e7f-0a1b2c3d4e5f","credential_json":"{}","device_name":null})");
    EXPECT_EQ(
        to_json(PasskeyRegisterFinishRequest{kPharmacy, "{}", "Mostrador 1"}),
        R"({"challenge_id":"5f0c6a8e-3b1d-4c2a-9e7f-0a1b2c3d4e5f","credential_json":"{}","device_name":"Mostrador 1"})");
}

TEST(RequestBodies, RegisterItems) {
    using namespace std::chrono;
    using dosario::model::ProductCode;
    const auto code = *ProductCode::parse("08470001234561");
    const auto other = RegisterItem::other({code, "123456", year{2027} / 5 / 31});
    const auto no_expiry =
        RegisterItem::other({*ProductCode::parse("08470006543219"), "654321", std::nullopt});
    const auto drug = RegisterItem::drug({{code, "123456"}, "SN1", "L-7", year{2026} / 1 / 2});
    EXPECT_EQ(to_json(std::vector<RegisterItem>{}), "[]");
    EXPECT_EQ(
        to_json(std::vector{other, no_expiry, other}),
        R"([{"Other":{"product_code":"08470001234561","national_number":"123456","expire_at":"2027-05-31"}},)"
        R"({"Other":{"product_code":"08470006543219","national_number":"654321","expire_at":null}},)"
        R"({"Other":{"product_code":"08470001234561","national_number":"123456","expire_at":"2027-05-31"}}])");
    EXPECT_EQ(
        to_json(drug),
        R"({"Drug":{"drug":{"product_code":"08470001234561","national_number":"123456"},"serial_number":"SN1","batch_number":"L-7","expire_at":"2026-01-02"}})");
    EXPECT_EQ((CalendarDate{99, 1, 1}.to_string()), "0099-01-01");
    EXPECT_EQ((CalendarDate{10000, 1, 1}.to_string()), "+10000-01-01");
    EXPECT_EQ((CalendarDate{-1, 1, 1}.to_string()), "-0001-01-01");
}

TEST(QueryEncoding, FormUrlencodeAndOrdersQuery) {
    EXPECT_EQ(form_urlencode("aZ09*-._ /+:ñ&="), "aZ09*-._+%2F%2B%3A%C3%B1%26%3D");
    EXPECT_EQ(orders_query_string({}), "limit=25");
    OrdersQuery q;
    q.limit = -3;
    q.cursor = UtcDateTime::from_civil({2025, 3, 1}, 0, 0, 0);
    q.ascending = false;
    q.state = OrderState::Delivered;
    q.order_type = OrderType::CustomerRequested;
    q.provider_id = -7;
    q.has_incidence = true;
    q.order_number = "";
    EXPECT_EQ(orders_query_string(q),
              "limit=-3&cursor=2025-03-01T00%3A00%3A00%2B00%3A00&ascending=false&state=delivered"
              "&order_type=customer_requested&provider_id=-7&has_incidence=true&order_number=");
    OrdersQuery dates;
    dates.date_from = UtcDateTime::from_civil({2024, 12, 31}, 23, 59, 58, 250000000);
    dates.date_to = UtcDateTime::from_civil({2025, 1, 1}, 0, 0, 1, 123456);
    dates.order_number = "PED 1&2";
    EXPECT_EQ(orders_query_string(dates),
              "limit=25&date_from=2024-12-31T23%3A59%3A58.250%2B00%3A00"
              "&date_to=2025-01-01T00%3A00%3A01.000123456%2B00%3A00&order_number=PED+1%262");
    EXPECT_EQ(write_order_type(OrderType::CustomerRequested).size(), 20u);
    EXPECT_EQ(write_order_state(OrderState::Ongoing), "\"ongoing\"");
    EXPECT_EQ(strip_double_quotes("\"a\"b\""), "ab");
}

TEST(AsciiPreview, OneCharacterPerByte) {
    const std::vector<std::uint8_t> none;
    EXPECT_EQ(ascii_preview(none), "");
    const std::vector<std::uint8_t> mixed{0x41, 0x00, 0x20, 0x7E, 0x7F, 0x2E, 0xC3, 0xA9, 0xFF};
    // A real full stop (0x2E) and unprintable bytes look alike; an accented letter gives two.
    EXPECT_EQ(ascii_preview(mixed), "A. ~.....");
    EXPECT_EQ(ascii_preview(mixed).size(), mixed.size());
}
