// The payload of the session token (the input is the payload's JSON, put into a token as the
// server does): an expiry is found exactly when the payload is a JSON object whose "exp" is an
// integer within the signed 64-bit range, and the renewal's reckoning with it never overflows.
// The input as a whole token is read too.

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_target.hpp"
#include "gui/auth/session.hpp"
#include "gui/passkey/base64url.hpp"

namespace {
// Wide enough for the difference of any two 64-bit seconds.
__extension__ typedef __int128 Wide;
}  // namespace

DOSARIO_FUZZ_TARGET(token_payload) {
    using namespace dosario::gui;
    dosario::fuzz::check_log_lines();
    (void)token_expiry(input);

    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(input.data()),
                                              input.size());
    const std::string token = "eyJhbGciOiJIUzI1NiJ9." + base64url_encode(bytes) + ".c2ln";
    const auto exp = token_expiry(token);

    const auto json = nlohmann::json::parse(input.begin(), input.end(), nullptr, false);
    std::optional<std::int64_t> expected;
    if (!json.is_discarded() && json.is_object() && json.contains("exp")) {
        const auto& value = json["exp"];
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() <=
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                expected = static_cast<std::int64_t>(value.get<std::uint64_t>());
            }
        } else if (value.is_number_integer()) {
            expected = value.get<std::int64_t>();
        }
    }
    FUZZ_CHECK(exp == expected);
    if (!exp) return;

    for (const std::int64_t now :
         {std::int64_t{0}, std::int64_t{1700000000}, std::numeric_limits<std::int64_t>::min(),
          std::numeric_limits<std::int64_t>::max()}) {
        const Wide left = static_cast<Wide>(*exp) - now;
        FUZZ_CHECK(renewal_due(*exp, now) == (left <= kRenewalThresholdSeconds));
        const std::int64_t held = seconds_until(*exp, now);
        FUZZ_CHECK(held == (left > std::numeric_limits<std::int64_t>::max()
                                ? std::numeric_limits<std::int64_t>::max()
                            : left < std::numeric_limits<std::int64_t>::min()
                                ? std::numeric_limits<std::int64_t>::min()
                                : static_cast<std::int64_t>(left)));
    }
}
