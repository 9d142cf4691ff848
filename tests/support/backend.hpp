#pragma once
// Backend: a small in-memory server of the client's wire protocol on 127.0.0.1, for tests and
// for `make run`. It can be told to answer slowly, fail, cut a stream or send malformed bodies,
// and it records every request it received.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gui/uuid.hpp"
#include "gui/wire/order_records.hpp"

namespace dosario::test {

/// @brief The endpoints the backend serves.
enum class Route {
    Users,
    Login,
    Renew,
    PasskeyAuthBegin,
    PasskeyAuthFinish,
    PasskeyRegisterBegin,
    PasskeyRegisterFinish,
    Orders,
    Providers,
    RegisterItems,
};

/// @brief One request as the backend received it.
struct RecordedRequest {
    Route route;
    std::string method;
    std::string target;  ///< path and query exactly as sent
    std::string path;    ///< decoded path
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    int remote_port = 0;  ///< the client's port: equal ports mean a reused connection
    /// The first header of that name (case-insensitive).
    [[nodiscard]] std::optional<std::string> header(std::string_view name) const;
    /// The query text after "?" ("" when none).
    [[nodiscard]] std::string query() const;
};

/// @brief How the backend misbehaves on one route.
struct Fault {
    std::chrono::milliseconds delay{0};  ///< wait before answering
    std::optional<int> http_status;      ///< HTTP status of the answer
    std::optional<std::string> body;     ///< the whole body, sent verbatim
    std::string content_type = "application/json";
    /// Orders: the body as these chunks, verbatim, instead of the stored orders.
    std::optional<std::vector<std::string>> chunks;
    std::chrono::milliseconds chunk_delay{0};  ///< between chunks
    /// Orders: drop the connection after this many chunks (no proper end of the body).
    std::optional<std::size_t> close_after_chunks;
    /// Orders: the total header's value; an empty optional leaves the header out.
    std::optional<std::optional<std::string>> total_count;
    std::string total_count_header = "X-Total-Count";
    /// The fault holds for this many answers of its route, then is gone (0: for every answer).
    std::size_t answers = 0;

    // Orders: stored orders answered as other servers do.
    /// Lines added to every answer, each before the order of that index in the answer (at the
    /// end when the answer has fewer), as servers that send headers, junk or cut lines do.
    std::vector<std::pair<std::size_t, std::string>> added_lines;
    /// Text after the answer's last line end, as a body cut short.
    std::string tail;
    /// What ends each line.
    std::string line_end = "\n";
    /// Sends at most this many orders whatever `limit` asks.
    std::optional<std::int64_t> limit_cap;
    /// Answers 400 to a `limit` above this.
    std::optional<std::int64_t> refused_limit_above;
    /// The cursor's own instant is inside the answer: the order of the cursor, and every one of
    /// the same instant, are sent again.
    bool inclusive_cursor = false;
    /// The cursor is ignored: every answer starts at the list's start.
    bool ignore_cursor = false;
    /// Orders: answers newest first whatever `ascending` asks.
    bool ignore_ascending = false;
    /// An answer from a cursor opens again with this many orders before it.
    std::size_t overlap = 0;
    /// Every line is sent twice.
    bool every_line_twice = false;
    /// The line of the order with this number is sent twice.
    std::optional<std::string> twice;
    /// Orders sent past what `limit` asks for.
    std::int64_t extra = 0;
};

/// @brief A fault that answers with `body` verbatim (with `http_status` when given).
[[nodiscard]] inline Fault body_fault(std::string body,
                                      std::optional<int> http_status = std::nullopt) {
    Fault f;
    f.body = std::move(body);
    f.http_status = http_status;
    return f;
}

/// @brief A user account of the backend.
struct BackendUser {
    std::string username;
    std::string role;
    std::string password;
    std::string region;
};

/// @brief A passkey credential registered through the enrollment endpoints.
struct BackendCredential {
    std::string username;
    std::string credential_id;
    std::string credential_json;
    std::optional<std::string> device_name;
    std::vector<std::uint8_t> public_key;  ///< DER SubjectPublicKeyInfo, checked on sign-in
};

/// @brief The backend server (cpp-httplib on its own threads).
class Backend {
  public:
    Backend();
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    /// Listens on 127.0.0.1 (`port` 0: a free port) and serves on background threads.
    /// False when the port cannot be bound.
    bool start(int port = 0);
    void stop();
    [[nodiscard]] int port() const;
    /// "http://127.0.0.1:<port>/".
    [[nodiscard]] std::string url() const;

    // --- data ---
    [[nodiscard]] gui::Uuid pharmacy_id() const;
    void set_pharmacy_id(gui::Uuid id);
    void add_user(BackendUser user);
    /// Adds an order; `provider_id` is what the provider filter matches.
    void add_order(const gui::OrderDto& order, std::int64_t provider_id = 0);
    /// Adds an order sent as `line`, verbatim (one that the client may not read), in the place and
    /// under the filters of `order`.
    void add_order_line(const gui::OrderDto& order, std::string line, std::int64_t provider_id = 0);
    void clear_orders();
    /// Takes the order of this number out of the list, as a cancellation under a filter does.
    void remove_order(const std::string& order_number);
    void add_provider(std::int64_t id, std::string name);
    /// Stock requests need a token the backend issued (default true).
    void set_require_auth(bool require);
    /// Lifetime written into the `exp` claim of new tokens.
    void set_token_lifetime(std::chrono::seconds lifetime);
    /// Forgets every token issued so far, as a restarted server does: requests that carry one
    /// are answered 401.
    void forget_sessions();
    /// A token for `user` in `region`, as login would issue it.
    [[nodiscard]] std::string issue_token(const std::string& user, const std::string& region);
    /// Registers a passkey credential directly.
    void add_credential(BackendCredential credential);
    [[nodiscard]] std::vector<BackendCredential> credentials() const;
    /// Bodies of the accepted registrations, one JSON array each.
    [[nodiscard]] std::vector<std::string> registrations() const;
    /// Fills users, providers and orders with invented sample data.
    void load_sample_data();

    // --- behaviour ---
    void set_fault(Route route, Fault fault);
    /// The answers of `route` go wrong as these faults say, in turn: each holds for its own
    /// `answers`, then the next one does (one with 0 holds for good).
    void set_faults(Route route, std::vector<Fault> faults);
    void clear_faults();

    // --- what was received ---
    [[nodiscard]] std::vector<RecordedRequest> requests() const;
    [[nodiscard]] std::vector<RecordedRequest> requests(Route route) const;
    void clear_requests();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// @brief An OrderDto as one JSON line (keys in declared order), as the orders endpoint sends it.
[[nodiscard]] std::string order_json(const gui::OrderDto& order);

}  // namespace dosario::test
