#pragma once
// ApiResponse: the envelope of every server answer except the orders stream, and its decoders.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/json/json_reader.hpp"
#include "gui/json/record.hpp"
#include "gui/json/values.hpp"
#include "gui/wire/auth_records.hpp"
#include "gui/wire/order_records.hpp"
#include "model/result.hpp"

namespace dosario::gui {

/// @brief Payload type of the answers that carry none (`data` must be null or missing).
struct NoPayload {
    friend bool operator==(const NoPayload&, const NoPayload&) = default;
};

/// @brief The server's envelope: outcome code, message and optional payload.
template <class T>
struct ApiResponse {
    std::uint16_t status = 0;  ///< 200 means success to the callers that test it
    std::string message;
    std::optional<T> data;  ///< none when the key is missing or null
};

namespace wire {

template <class T>
void read_value(json::JsonReader& r, std::vector<T>& out) {
    out.clear();
    json::read_seq(r, [&](json::JsonReader& e) { read_value(e, out.emplace_back()); });
}

inline void read_value(json::JsonReader& r, NoPayload&) {
    json::read_unit(r);
}

inline constexpr std::string_view kEnvelopeKeys[] = {"status", "message", "data"};
inline constexpr json::StructSpec kEnvelope{"ApiResponse", kEnvelopeKeys, 3, 0b011};

/// Reads a whole body as one envelope followed only by white space. `check_utf8`: the body came
/// as raw bytes, so its strings must be UTF-8.
template <class T>
Result<ApiResponse<T>> parse_envelope(std::string_view body, bool check_utf8) {
    try {
        json::JsonReader r(body, check_utf8);
        ApiResponse<T> env;
        json::read_struct(r, kEnvelope, [&](json::JsonReader& rr, std::size_t i) {
            switch (i) {
                case 0:
                    env.status = json::read_u16(rr);
                    break;
                case 1:
                    env.message = json::read_text(rr);
                    break;
                default:
                    env.data.reset();
                    if (rr.peek() == 'n') {
                        rr.read_ident("null");
                    } else {
                        T value{};
                        read_value(rr, value);
                        env.data = std::move(value);
                    }
            }
        });
        r.expect_end();
        return env;
    } catch (const json::JsonError& e) {
        return Error{e.what()};
    }
}

}  // namespace wire

/// Decoders of the authentication answers (body taken as bytes).
[[nodiscard]] Result<ApiResponse<std::vector<UserInfo>>> parse_users_response(std::string_view);
[[nodiscard]] Result<ApiResponse<AuthBody>> parse_auth_response(std::string_view body);
[[nodiscard]] Result<ApiResponse<PasskeyAuthBeginResponse>> parse_auth_begin_response(
    std::string_view body);
[[nodiscard]] Result<ApiResponse<PasskeyAuthFinishResponse>> parse_auth_finish_response(
    std::string_view body);
[[nodiscard]] Result<ApiResponse<PasskeyRegisterBeginResponse>> parse_register_begin_response(
    std::string_view body);
[[nodiscard]] Result<ApiResponse<NoPayload>> parse_register_finish_response(std::string_view body);
/// Decoders of the stock answers (body already read as text).
[[nodiscard]] Result<ApiResponse<std::vector<ProviderDto>>> parse_providers_response(
    std::string_view text);
[[nodiscard]] Result<ApiResponse<NoPayload>> parse_register_items_response(std::string_view text);

}  // namespace dosario::gui
