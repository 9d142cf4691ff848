#pragma once
// The session cells' writers (sign-in, renewal, sign-out), the session watcher and the token
// renewal.

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gui/app_state.hpp"
#include "gui/request_counter.hpp"

namespace dosario::gui {

class AuthUi;

/// @brief The whole seconds of a JWT's `exp` claim: none when the token has fewer than two
/// parts, its payload is not unpadded URL-safe base64 of JSON, or `exp` is not an integer
/// within the signed 64-bit range.
[[nodiscard]] std::optional<std::int64_t> token_expiry(std::string_view token);

/// @brief Renewal constants: look once a minute; renew within 15 minutes of the expiry.
inline constexpr std::chrono::seconds kRenewalPeriod{60};
inline constexpr std::int64_t kRenewalThresholdSeconds = 900;

/// @brief The seconds from `now` to `exp`, held within the signed 64-bit range (a token may
/// state any `exp` in it).
[[nodiscard]] constexpr std::int64_t seconds_until(std::int64_t exp, std::int64_t now) {
    std::int64_t left = 0;
    if (__builtin_sub_overflow(exp, now, &left)) {
        return exp < now ? std::numeric_limits<std::int64_t>::min()
                         : std::numeric_limits<std::int64_t>::max();
    }
    return left;
}

/// @brief True when the token expiring at `exp` is due for renewal at `now` (both in seconds).
[[nodiscard]] constexpr bool renewal_due(std::int64_t exp, std::int64_t now) {
    return seconds_until(exp, now) <= kRenewalThresholdSeconds;
}

/// @brief Opens a session: token and region (each only when given), then the user, in this
/// order, so that a watcher of the user finds the token already in place.
void open_session(AppState& state, const std::string& user, std::optional<std::string> token,
                  std::optional<std::string> region);
/// @brief Ends the session for good: token, user and region emptied, in this order.
void end_session(AppState& state);
/// @brief Replaces token and region with a renewal's answer, but only while the session that
/// sent `sent_token` is still the current one; false (nothing written) otherwise.
bool apply_renewal(AppState& state, const RequestTicket& session, const std::string& sent_token,
                   const std::string& token, const std::string& region);

/// @brief Follows `session_user` and posts every value (empty text for none); lives while the
/// returned token is held.
[[nodiscard]] std::shared_ptr<void> watch_session_user(const std::shared_ptr<AppState>& state,
                                                       const std::shared_ptr<AuthUi>& ui);

/// @brief One look at the token at `now` (Unix seconds): renews it through the server when due.
/// Runs on the calling thread (a worker); returns true when a request was sent.
bool renew_token_check(const std::shared_ptr<AppState>& state, std::int64_t now);

/// @brief Starts the renewal on the runtime: a check at once, then every `period`; missed ticks
/// run at once until the schedule has caught up. Runs as long as the application state exists.
void renew_token(const std::shared_ptr<AppState>& state,
                 std::chrono::milliseconds period = kRenewalPeriod);

}  // namespace dosario::gui
