#pragma once
// PrescriptionDb: a bounded pool of read-only SQLite connections to the prescriptions database.

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/result.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace dosario::common {

/// @brief Limits of the connection pool; the defaults are the ones the program runs with.
struct PoolOptions {
    std::size_t max_connections = 10;
    std::chrono::milliseconds acquire_timeout{std::chrono::seconds(30)};
    std::chrono::milliseconds idle_timeout{std::chrono::minutes(10)};
    std::chrono::milliseconds max_lifetime{std::chrono::minutes(30)};
    /// Waits longer than this for a connection are logged at warning level.
    std::chrono::milliseconds slow_acquire{std::chrono::seconds(2)};
    /// Each connection's busy handler waits this long for a lock held by another process.
    std::chrono::milliseconds busy_timeout{std::chrono::seconds(5)};
};

/// @brief One row of the catalogue search, in the column order of the search statement.
struct PrescriptionRecord {
    std::string national_code;
    std::string registration_number;
    std::string trade_name;
    std::string presentation;
    std::string pharmaceutical_form;
    std::string administration_route;
    std::string laboratory;
    friend bool operator==(const PrescriptionRecord&, const PrescriptionRecord&) = default;
};

/// Statement of the lookup by national code.
inline constexpr std::string_view kLookupSql =
    "SELECT trade_name, presentation FROM prescriptions WHERE national_code = ?";

/// Statement of the catalogue search: the same pattern is bound to its seven parameters. Its
/// LIKE is the program's own on every pooled connection: both sides lower-cased with the full
/// Unicode mapping. It has no LIMIT, as a row that cannot be read would count towards one: the
/// search stops stepping once it holds kSearchLimit rows that it could read.
inline constexpr std::string_view kSearchSql =
    "SELECT\n"
    "                national_code,\n"
    "                registration_number,\n"
    "                trade_name,\n"
    "                presentation,\n"
    "                pharmaceutical_form,\n"
    "                administration_route,\n"
    "                laboratory\n"
    "               FROM prescriptions\n"
    "               WHERE national_code LIKE ?\n"
    "                  OR registration_number LIKE ?\n"
    "                  OR trade_name LIKE ?\n"
    "                  OR presentation LIKE ?\n"
    "                  OR pharmaceutical_form LIKE ?\n"
    "                  OR administration_route LIKE ?\n"
    "                  OR laboratory LIKE ?";
static_assert(kSearchSql.size() == 574);
/// Rows that one catalogue search gives at most.
inline constexpr std::size_t kSearchLimit = 500;

class ConnectionPool;
struct Connection;
class UnreadableRows;

/// @brief A connection lent by the pool; it goes back when the lease is dropped.
class PooledConnection {
  public:
    PooledConnection(std::shared_ptr<ConnectionPool> pool, std::unique_ptr<Connection> conn);
    ~PooledConnection();
    PooledConnection(PooledConnection&&) noexcept;
    PooledConnection& operator=(PooledConnection&&) = delete;
    PooledConnection(const PooledConnection&) = delete;
    PooledConnection& operator=(const PooledConnection&) = delete;

    [[nodiscard]] Connection& connection() { return *conn_; }
    [[nodiscard]] sqlite3* handle() const;

  private:
    std::shared_ptr<ConnectionPool> pool_;
    std::unique_ptr<Connection> conn_;
};

/// @brief Shared handle to the read-only prescriptions database; held by AppState.
class PrescriptionDb {
  public:
    explicit PrescriptionDb(std::shared_ptr<ConnectionPool> pool);
    ~PrescriptionDb();
    PrescriptionDb(const PrescriptionDb&) = delete;
    PrescriptionDb& operator=(const PrescriptionDb&) = delete;

    /// Borrows a connection: first come, first served, failing after the acquire time-out.
    [[nodiscard]] Result<PooledConnection> acquire() const;

    /// Connections open now (lent and idle) and idle ones; for tests and diagnostics.
    [[nodiscard]] std::size_t open_connections() const;
    [[nodiscard]] std::size_t idle_connections() const;
    /// Callers queued for a connection right now.
    [[nodiscard]] std::size_t waiting() const;

  private:
    friend Result<std::vector<PrescriptionRecord>> search_prescriptions(const PrescriptionDb& db,
                                                                        std::string_view query);

    std::shared_ptr<ConnectionPool> pool_;
    /// The rows that the search left out because they cannot be read, each logged once.
    std::unique_ptr<UnreadableRows> unreadable_;
};

/// Opens the database file at `path` read-only (never creating it) and proves that it can be
/// read; the error says why not. A file that another program keeps locked past the busy wait
/// opens all the same (logged): its queries fail until the lock is given up.
[[nodiscard]] Result<std::shared_ptr<PrescriptionDb>> open_prescription_db(
    std::string_view path, PoolOptions options = {});

/// Trade name of the pack with this national code, or nothing when it is not found or the
/// database fails (logged). A six-digit code also finds a row stored with its check digit, and a
/// seven-character one a row stored without it; a code stored as an integer is found by its
/// digits. The trade name and the presentation are read as the search reads them, except that a
/// missing one (NULL) is a database error.
[[nodiscard]] std::optional<std::string> lookup_prescription(const PrescriptionDb& db,
                                                             std::string_view national_code);

/// The first rows (kSearchLimit at most) where any of the seven columns contains `query` (LIKE,
/// unescaped), upper and lower case alike on both sides, accented letters included. A NULL reads
/// as the empty text, an integer or a real number as SQLite writes it ("6622131", "2.5"). A row
/// with a column that cannot be read as text (a blob, text that is not UTF-8) is left out,
/// logged once with its national code, and does not count towards the limit: the search goes
/// on with the other rows.
[[nodiscard]] Result<std::vector<PrescriptionRecord>> search_prescriptions(const PrescriptionDb& db,
                                                                           std::string_view query);

}  // namespace dosario::common
