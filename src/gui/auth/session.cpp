/*
 * Opens and ends the signed-in session, reads a token's expiry and renews the token in the
 * background. The writers of the user, token and region cells share one mutex, while readers do
 * not take it. The renewal loop alternates between a timer and the blocking pool, and a renewed
 * token is stored after a check that the session it was requested for is still there.
 */
#include "gui/auth/session.hpp"

#include <mutex>

#include <nlohmann/json.hpp>

#include "gui/api/api_client.hpp"
#include "gui/auth/auth_ui.hpp"
#include "gui/http/http_client.hpp"
#include "gui/http/json_body.hpp"
#include "gui/passkey/base64url.hpp"
#include "gui/wire/api_response.hpp"
#include "model/log.hpp"

namespace dosario::gui {
namespace {

/// Serialises the writers of the three session cells, so that a sign-out cannot interleave
/// with a renewal's conditional write.
std::mutex& session_write_mutex() {
    static std::mutex m;
    return m;
}

std::int64_t unix_now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::optional<std::int64_t> token_expiry(std::string_view token) {
    const auto first = token.find('.');
    if (first == std::string_view::npos) return std::nullopt;
    auto rest = token.substr(first + 1);
    // Takes the part between the first and second dot, "bb" in "aa.bb.cc"; without a second dot,
    // find gives npos and the whole rest is taken.
    const auto payload_text = rest.substr(0, rest.find('.'));
    auto payload = base64url_decode(payload_text);
    if (!payload) return std::nullopt;
    auto json = nlohmann::json::parse(payload->begin(), payload->end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto it = json.find("exp");
    if (it == json.end()) return std::nullopt;
    // The library also counts unsigned values as integers and parses non-negative numbers as
    // unsigned, so this branch gets the negative ones. Fractions and strings match neither branch
    // and give no expiry.
    if (it->is_number_integer() && !it->is_number_unsigned()) return it->get<std::int64_t>();
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        // 9223372036854775807 still fits; one more would not convert and gives no expiry.
        if (v > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(v);
    }
    return std::nullopt;
}

void open_session(AppState& state, const std::string& user, std::optional<std::string> token,
                  std::optional<std::string> region) {
    std::lock_guard lock(session_write_mutex());
    // A missing token or region leaves the cell's old value in place. The user is set last because
    // its change alerts followers, who then find the other two ready.
    if (token) state.session_token->set(std::move(token));
    if (region) state.session_region->set(std::move(region));
    state.session_user->set(user);
}

void end_session(AppState& state) {
    std::lock_guard lock(session_write_mutex());
    state.session_token->set(std::nullopt);
    state.session_user->set(std::nullopt);
    state.session_region->set(std::nullopt);
}

bool apply_renewal(AppState& state, const RequestTicket& session, const std::string& sent_token,
                   const std::string& token, const std::string& region) {
    std::lock_guard lock(session_write_mutex());
    // Say token A was sent and the same user has since signed in again with token B: the cell no
    // longer holds A, so the late answer is dropped.
    if (!session.current() || state.session_token->get() != sent_token) return false;
    state.session_token->set(token);
    state.session_region->set(region);
    return true;
}

std::shared_ptr<void> watch_session_user(const std::shared_ptr<AppState>& state,
                                         const std::shared_ptr<AuthUi>& ui) {
    // Held weakly, so the subscription does not keep the runtime alive; a change after it has gone
    // is not shown.
    std::weak_ptr<Runtime> runtime = state->runtime;
    return state->session_user->follow(
        [runtime](std::function<void()> job) {
            if (auto rt = runtime.lock()) rt->spawn(std::move(job));
        },
        [ui](const std::optional<std::string>& user) { ui->show_session_user(user.value_or("")); });
}

// True means that a request was sent, whatever came of it; a failed one leaves the old token for a
// later check to retry.
bool renew_token_check(const std::shared_ptr<AppState>& state, std::int64_t now) {
    auto log = log::get("dosario_gui::handlers::login");
    // Taken before the token is read, so that a change of user in between makes the ticket
    // outdated and the renewal is discarded.
    const auto session = state->session_epoch->ticket();
    const auto token = state->session_token->get();
    if (!token) return false;
    const auto exp = token_expiry(*token);
    if (!exp) return false;
    if (!renewal_due(*exp, now)) return false;
    const std::int64_t remaining = seconds_until(*exp, now);
    DLOG_INFO(log, "JWT expires in {} seconds. Requesting renewal...", remaining);

    auto request = HttpRequest::post(state->api_client->url("auth/v1/renew"));
    request.header("Authorization", "Bearer " + *token);
    auto response = state->api_client->send(request);
    HttpResult<ApiResponse<AuthBody>> decoded =
        response ? decode_json_body(*response, &parse_auth_response)
                 : HttpResult<ApiResponse<AuthBody>>(response.error());
    if (!decoded) {
        DLOG_ERROR(log, "Token renewal request failed: {}", decoded.error().message);
        return true;
    }
    if (decoded->status != 200) {
        DLOG_WARN(log, "Token renewal request failed with status: {}", decoded->status);
        return true;
    }
    if (!decoded->data) return true;
    if (apply_renewal(*state, session, *token, decoded->data->access_token,
                      decoded->data->region)) {
        DLOG_INFO(log, "JWT successfully renewed");
    } else {
        DLOG_INFO(log, "Dropped a token renewal that arrived after its session ended");
    }
    return true;
}

namespace {

/// Ticks on a fixed schedule; each tick keeps the loop alive through the next timer.
struct RenewalLoop : std::enable_shared_from_this<RenewalLoop> {
    std::weak_ptr<AppState> state;
    std::chrono::milliseconds period{};
    std::chrono::steady_clock::time_point next;

    void tick() {
        auto s = state.lock();
        if (!s) return;
        renew_token_check(s, unix_now());
        // Counted from the planned time, not from now: with a 60 second period, a first check of 5
        // seconds leaves a pause of 55, and one of 70 seconds leaves none.
        next += period;
        const auto delay = std::max<std::chrono::steady_clock::duration>(
            std::chrono::steady_clock::duration::zero(), next - std::chrono::steady_clock::now());
        // The timer only hands the next check, which sends a request, to the blocking pool.
        s->runtime->after(delay, [self = shared_from_this()] { self->schedule(); });
    }

    void schedule() {
        if (auto s = state.lock())
            s->runtime->spawn_blocking([self = shared_from_this()] { self->tick(); });
    }
};

}  // namespace

// The first check is queued at once. The queued jobs and timers own the loop, which ends when a
// tick or schedule finds the state gone.
void renew_token(const std::shared_ptr<AppState>& state, std::chrono::milliseconds period) {
    auto loop = std::make_shared<RenewalLoop>();
    loop->state = state;
    loop->period = period;
    loop->next = std::chrono::steady_clock::now();
    loop->schedule();
}

}  // namespace dosario::gui
