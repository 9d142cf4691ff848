#include "common/prescription_db.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <unordered_set>

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/drug.hpp"
#include "model/file_kind.hpp"
#include "model/log.hpp"
#include "model/unicode_lower.hpp"
#include "model/utf8.hpp"

namespace dosario::common {

using Clock = std::chrono::steady_clock;

namespace {

const std::shared_ptr<spdlog::logger>& db_log() {
    static const auto logger = log::get("dosario_common::prescription_db");
    return logger;
}

std::string sqlite_error(sqlite3* db, int rc) {
    if (db == nullptr) return sqlite3_errstr(rc);
    return sqlite3_errmsg(db);
}

/// A result that says another connection holds a lock, as opposed to a fault of the file.
bool is_lock_error(int rc) {
    return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
}

/// A LIKE pattern lower-cased, kept for the rows of one run of the statement.
struct LikePattern {
    std::string lowered;
    /// ASCII without "_": it can only meet the ASCII characters of a text, one for one.
    bool plain_ascii = false;
};

/// Whether `text` holds one of the two characters whose lower case holds ASCII: U+0130 (i and a
/// combining dot) and U+212A, the Kelvin sign (k).
bool lowers_into_ascii(std::string_view text) {
    return text.find("\xC4\xB0") != std::string_view::npos ||
           text.find("\xE2\x84\xAA") != std::string_view::npos;
}

/// `X LIKE P` on our connections. SQLite's own LIKE folds only ASCII letters, so "ácido" would
/// not find "ÁCIDO"; this one lower-cases both sides with the program's full Unicode mapping
/// (the way SQLite's ICU extension replaces it) and then matches as SQLite does: "%" and "_"
/// are wildcards, there is no escape, NULL gives NULL, a text ends at a NUL, and a pattern past
/// the connection's LIKE length limit is an error.
/// The pattern is lower-cased once per run of the statement (it is a bound parameter). A text
/// is lower-cased only where that can change the match, which ignores ASCII case anyway: not
/// when it is all ASCII, and not for a plain ASCII pattern when no character of the text
/// lower-cases into ASCII (the others only ever meet the pattern's "%").
void unicode_like(sqlite3_context* ctx, int /*argc*/, sqlite3_value** argv) {
    const auto* pattern = static_cast<const LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    std::unique_ptr<LikePattern> made;
    if (pattern == nullptr) {
        const int limit =
            sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1);
        if (sqlite3_value_bytes(argv[0]) > limit) {
            sqlite3_result_error(ctx, "LIKE or GLOB pattern too complex", -1);
            return;
        }
        const auto* given = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        if (given == nullptr) return;
        made = std::make_unique<LikePattern>();
        made->lowered = model::to_lower_full(given);
        made->plain_ascii =
            model::is_ascii(made->lowered) && made->lowered.find('_') == std::string::npos;
        pattern = made.get();
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    if (text == nullptr) return;
    const std::string_view value(text, static_cast<std::size_t>(sqlite3_value_bytes(argv[1])));
    const char* subject = text;
    if (!model::is_ascii(value) && (!pattern->plain_ascii || lowers_into_ascii(value))) {
        // Kept from row to row: a search lower-cases thousands of texts.
        thread_local std::string lowered;
        model::to_lower_full(value, lowered);
        subject = lowered.c_str();
    }
    sqlite3_result_int(ctx, sqlite3_strlike(pattern->lowered.c_str(), subject, 0) == 0 ? 1 : 0);
    // Kept for the statement's next rows; SQLite may also drop it at once.
    if (made) {
        sqlite3_set_auxdata(ctx, 0, made.release(),
                            [](void* p) { delete static_cast<LikePattern*>(p); });
    }
}

}  // namespace

/// @brief One open read-only connection with the statements prepared on it.
struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* ping = nullptr;
    sqlite3_stmt* lookup = nullptr;
    sqlite3_stmt* search = nullptr;
    Clock::time_point opened = Clock::now();
    Clock::time_point idle_since = opened;
    /// Why the file could not be read when the connection was opened: another program held a
    /// lock on it (empty: it was read).
    std::string locked_at_open;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        for (auto* s : {ping, lookup, search}) sqlite3_finalize(s);
        sqlite3_close_v2(db);
    }

    /// The statement in `slot`, prepared on first use and kept for the connection's life.
    Result<sqlite3_stmt*> prepared(sqlite3_stmt*& slot, std::string_view sql) {
        if (slot != nullptr) return slot;
        const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                          SQLITE_PREPARE_PERSISTENT, &slot, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(slot);
            slot = nullptr;
            return Error{sqlite_error(db, rc)};
        }
        return slot;
    }
};

namespace {

/// Resets a reused statement and drops its bindings however the use ends.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
    ~StatementUse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* s_;
};

/// What a column holding no value (NULL) reads as.
enum class Null { empty_text, error };

/// Column `col` of the current row as owned UTF-8 text: a text as it is stored, an integer or a
/// real number as SQLite writes it ("6622131", "2.5"), a NULL as `null` says. A blob and a text
/// that is not UTF-8 cannot be read.
Result<std::string> read_text(sqlite3_stmt* stmt, int col, Null null) {
    switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_NULL:
            if (null == Null::empty_text) return std::string();
            return Error{
                fmt::format("column {} holds no value (NULL)", sqlite3_column_name(stmt, col))};
        case SQLITE_BLOB:
            return Error{
                fmt::format("column {} holds a blob, not text", sqlite3_column_name(stmt, col))};
        default:
            break;
    }
    const auto* text = sqlite3_column_text(stmt, col);
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, col));
    if (text == nullptr) return std::string();
    if (!model::is_valid_utf8(std::string_view(reinterpret_cast<const char*>(text), size))) {
        return Error{fmt::format("column {} holds text that is not valid UTF-8",
                                 sqlite3_column_name(stmt, col))};
    }
    return std::string(reinterpret_cast<const char*>(text), size);
}

/// The current row of the search statement, or why one of its columns cannot be read.
Result<PrescriptionRecord> read_record(sqlite3_stmt* stmt) {
    PrescriptionRecord r;
    std::string* fields[] = {&r.national_code, &r.registration_number, &r.trade_name,
                             &r.presentation,  &r.pharmaceutical_form, &r.administration_route,
                             &r.laboratory};
    for (int col = 0; col < 7; ++col) {
        auto text = read_text(stmt, col, Null::empty_text);
        if (!text) return text.error();
        *fields[col] = std::move(text).value();
    }
    return r;
}

Result<void> bind_text(sqlite3* db, sqlite3_stmt* stmt, int index, const std::string& value) {
    if (value.size() > static_cast<std::size_t>(INT_MAX)) return Error{"parameter too long"};
    // The value outlives the statement's use (StatementUse clears the binding first).
    const int rc =
        sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    if (rc != SQLITE_OK) return Error{sqlite_error(db, rc)};
    return success();
}

}  // namespace

/// @brief The pool: at most N connections, FIFO waiters, idle and lifetime limits, a reaper.
class ConnectionPool : public std::enable_shared_from_this<ConnectionPool> {
  public:
    ConnectionPool(std::string filename, PoolOptions options)
        : filename_(std::move(filename)), options_(options) {}
    ~ConnectionPool() { stop(); }
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    Result<PooledConnection> acquire() {
        const auto start = Clock::now();
        const auto deadline = start + options_.acquire_timeout;
        std::unique_lock lock(mutex_);
        const auto ticket = next_ticket_++;
        queue_.push_back(ticket);
        while (true) {
            if (queue_.front() == ticket) {
                std::vector<std::unique_ptr<Connection>> expired;
                std::unique_ptr<Connection> conn;
                const auto now = Clock::now();
                while (!idle_.empty() && !conn) {
                    auto c = std::move(idle_.back());
                    idle_.pop_back();
                    if (is_expired(*c, now)) {
                        --open_;
                        expired.push_back(std::move(c));
                    } else {
                        conn = std::move(c);
                    }
                }
                if (conn || open_ < options_.max_connections) {
                    if (!conn) ++open_;
                    queue_.pop_front();
                    cv_.notify_all();
                    lock.unlock();
                    expired.clear();
                    if (conn) {
                        if (healthy(*conn)) return lend(std::move(conn), start);
                        conn.reset();
                        lock.lock();
                        --open_;
                        queue_.push_front(ticket);
                        continue;
                    }
                    auto fresh = connect();
                    if (!fresh) {
                        lock.lock();
                        --open_;
                        cv_.notify_all();
                        return fresh.error();
                    }
                    return lend(std::move(fresh).value(), start);
                }
            }
            if (Clock::now() >= deadline) {
                queue_.erase(std::find(queue_.begin(), queue_.end(), ticket));
                cv_.notify_all();
                return Error{fmt::format(
                    "timed out after {} ms waiting for a free prescription database connection",
                    options_.acquire_timeout.count())};
            }
            cv_.wait_until(lock, deadline);
        }
    }

    void release(std::unique_ptr<Connection> conn) {
        std::unique_lock lock(mutex_);
        const auto now = Clock::now();
        if (stopping_ || now - conn->opened >= options_.max_lifetime) {
            --open_;
            cv_.notify_all();
            lock.unlock();
            conn.reset();
            return;
        }
        conn->idle_since = now;
        idle_.push_back(std::move(conn));
        cv_.notify_all();
        reaper_cv_.notify_all();
    }

    void start_reaper() {
        reaper_ = std::thread([this] { reap(); });
    }

    void stop() {
        std::deque<std::unique_ptr<Connection>> idle;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            idle.swap(idle_);
            open_ -= idle.size();
            reaper_cv_.notify_all();
        }
        if (reaper_.joinable()) reaper_.join();
    }

    std::size_t open_count() const {
        std::lock_guard lock(mutex_);
        return open_;
    }
    std::size_t idle_count() const {
        std::lock_guard lock(mutex_);
        return idle_.size();
    }
    std::size_t waiting_count() const {
        std::lock_guard lock(mutex_);
        return queue_.size();
    }

  private:
    bool is_expired(const Connection& c, Clock::time_point now) const {
        return now - c.idle_since >= options_.idle_timeout ||
               now - c.opened >= options_.max_lifetime;
    }

    Result<PooledConnection> lend(std::unique_ptr<Connection> conn, Clock::time_point start) {
        const auto waited = Clock::now() - start;
        if (waited > options_.slow_acquire) {
            DLOG_WARN(db_log(), "Waited {} ms for a prescription database connection",
                      std::chrono::duration_cast<std::chrono::milliseconds>(waited).count());
        }
        return PooledConnection(shared_from_this(), std::move(conn));
    }

    /// The check before an idle connection is lent again.
    static bool healthy(Connection& c) {
        auto stmt = c.prepared(c.ping, "SELECT 1");
        if (!stmt) return false;
        StatementUse use(*stmt);
        return sqlite3_step(*stmt) == SQLITE_ROW;
    }

    Result<std::unique_ptr<Connection>> connect() {
        auto conn = std::make_unique<Connection>();
        // Read-only on the file name itself: no URI interpretation, never created.
        const int rc = sqlite3_open_v2(filename_.c_str(), &conn->db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) return Error{sqlite_error(conn->db, rc)};
        sqlite3_extended_result_codes(conn->db, 1);
        // The catalogue search must find "ÁCIDO" for "ácido": without our LIKE it would not.
        const int like = sqlite3_create_function_v2(
            conn->db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
            unicode_like, nullptr, nullptr, nullptr);
        if (like != SQLITE_OK) return Error{sqlite_error(conn->db, like)};
        const int busy_ms = static_cast<int>(options_.busy_timeout.count());
        sqlite3_busy_timeout(conn->db, busy_ms);
        // Reading the schema proves that the file is a database we can read. A lock held by
        // another program (a catalogue update) outlasting the busy wait proves nothing either
        // way: the connection serves, and each query meets the lock until it is given up.
        char* message = nullptr;
        const int read = sqlite3_exec(conn->db, "SELECT count(*) FROM sqlite_schema", nullptr,
                                      nullptr, &message);
        if (read != SQLITE_OK) {
            std::string text = message != nullptr ? message : sqlite_error(conn->db, read);
            sqlite3_free(message);
            if (!is_lock_error(read)) return Error{std::move(text)};
            conn->locked_at_open = std::move(text);
        }
        // Tuning only: a connection that refuses them still serves. The cache size needs the
        // schema, which a lock may keep from it; that lock was waited for above, once, so these
        // do not wait again.
        sqlite3_busy_timeout(conn->db, 0);
        sqlite3_exec(conn->db, "PRAGMA cache_size = -2000;", nullptr, nullptr, nullptr);
        sqlite3_exec(conn->db, "PRAGMA temp_store = 2;", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(conn->db, busy_ms);
        return conn;
    }

    void reap() {
        log::set_thread_name("db-reaper");
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            const auto now = Clock::now();
            std::vector<std::unique_ptr<Connection>> expired;
            auto next = Clock::time_point::max();
            for (auto it = idle_.begin(); it != idle_.end();) {
                if (is_expired(**it, now)) {
                    expired.push_back(std::move(*it));
                    it = idle_.erase(it);
                    --open_;
                } else {
                    next = std::min({next, (*it)->idle_since + options_.idle_timeout,
                                     (*it)->opened + options_.max_lifetime});
                    ++it;
                }
            }
            if (!expired.empty()) {
                cv_.notify_all();
                lock.unlock();
                expired.clear();
                lock.lock();
                continue;
            }
            if (next == Clock::time_point::max()) {
                reaper_cv_.wait(lock);
            } else {
                reaper_cv_.wait_until(lock, next);
            }
        }
    }

    const std::string filename_;
    const PoolOptions options_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::condition_variable reaper_cv_;
    std::deque<std::unique_ptr<Connection>> idle_;
    std::size_t open_ = 0;  // lent, idle and being opened
    std::list<std::uint64_t> queue_;
    std::uint64_t next_ticket_ = 0;
    bool stopping_ = false;
    std::thread reaper_;
};

PooledConnection::PooledConnection(std::shared_ptr<ConnectionPool> pool,
                                   std::unique_ptr<Connection> conn)
    : pool_(std::move(pool)), conn_(std::move(conn)) {}

PooledConnection::PooledConnection(PooledConnection&& other) noexcept = default;

PooledConnection::~PooledConnection() {
    if (pool_ && conn_) pool_->release(std::move(conn_));
}

sqlite3* PooledConnection::handle() const {
    return conn_->db;
}

/// @brief The rows of one database that the search has left out, so that each is logged once.
class UnreadableRows {
  public:
    /// Rows logged one by one; past them, a single line says that more are left out.
    static constexpr std::size_t kLogged = 200;

    /// Logs, the first time it is met, the row at `stmt` that cannot be read for `reason`.
    void report(sqlite3_stmt* stmt, const Error& reason) {
        // A row is known by its national code, or by the kind and bytes of an unreadable one.
        const int type = sqlite3_column_type(stmt, 0);
        auto code = read_text(stmt, 0, Null::empty_text);
        std::string key = std::to_string(type) + ':';
        if (code) {
            key += *code;
        } else if (const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 0))) {
            key.append(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        }
        {
            std::lock_guard lock(mutex_);
            // Past the limit, the line that says so has been written.
            if (seen_.size() > kLogged) return;
            if (!seen_.insert(std::hash<std::string>{}(key)).second) return;  // logged before
            if (seen_.size() > kLogged) {
                DLOG_WARN(db_log(),
                          "More rows of the prescription database cannot be read; they are left "
                          "out of the catalogue search without a line each");
                return;
            }
        }
        if (code) {
            DLOG_WARN(db_log(),
                      "Left out of the catalogue search: the row with national code {} cannot be "
                      "read ({})",
                      shortened(*code), reason.message);
        } else {
            DLOG_WARN(db_log(),
                      "Left out of the catalogue search: a row whose national code cannot be "
                      "read ({})",
                      reason.message);
        }
    }

  private:
    /// At most 32 bytes of `text`, cut at a character and marked, for a log line.
    static std::string shortened(std::string_view text) {
        if (text.size() <= 32) return std::string(text);
        std::size_t end = 32;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        return std::string(text.substr(0, end)) + "…";
    }

    std::mutex mutex_;
    std::unordered_set<std::size_t> seen_;
};

PrescriptionDb::PrescriptionDb(std::shared_ptr<ConnectionPool> pool)
    : pool_(std::move(pool)), unreadable_(std::make_unique<UnreadableRows>()) {}

PrescriptionDb::~PrescriptionDb() {
    pool_->stop();
}

Result<PooledConnection> PrescriptionDb::acquire() const {
    return pool_->acquire();
}
std::size_t PrescriptionDb::open_connections() const {
    return pool_->open_count();
}
std::size_t PrescriptionDb::idle_connections() const {
    return pool_->idle_count();
}
std::size_t PrescriptionDb::waiting() const {
    return pool_->waiting_count();
}

namespace {

/// Why a database in WAL mode cannot be read where it is, as " (…)"; empty for any other file.
/// Reading one takes its shared-memory file "<name>-shm": SQLite creates it when missing, which
/// a read-only folder does not allow.
std::string wal_without_shared_memory(std::string_view path, const std::string& filename) {
    // The header: "SQLite format 3\0", then at offset 18 the read version, 2 for WAL.
    std::array<char, 20> header{};
    const int fd = ::open(filename.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {};
    const auto n = ::read(fd, header.data(), header.size());
    ::close(fd);
    if (n != static_cast<ssize_t>(header.size()) ||
        std::string_view(header.data(), 16) != std::string_view("SQLite format 3\0", 16) ||
        header[18] != 2) {
        return {};
    }
    const std::string shm = filename + "-shm";
    if (::access(shm.c_str(), F_OK) == 0) return {};
    const auto slash = filename.rfind('/');
    const std::string folder = slash == 0 ? "/" : filename.substr(0, slash);
    if (::access(folder.c_str(), W_OK) == 0) return {};
    return fmt::format(
        " ({} is a database in WAL mode, which can only be read with its shared-memory file "
        "{}-shm beside it; there is none, and none can be made: the folder {} is read-only)",
        path, path, folder);
}

}  // namespace

Result<std::shared_ptr<PrescriptionDb>> open_prescription_db(std::string_view path,
                                                             PoolOptions options) {
    DLOG_INFO(db_log(), "Opening prescription database: {}", path);
    if (path.empty()) return Error{"the prescription database path is empty"};
    if (path.find('\0') != std::string_view::npos) {
        return Error{"the prescription database path contains a NUL character"};
    }
    // SQLite reads a name that starts with "file:" as a URI and ":memory:" as no file at all;
    // anchoring relative paths at "./" keeps every path a plain file name.
    std::string filename = path.front() == '/' ? std::string(path) : "./" + std::string(path);
    // SQLite opens the file waiting: a FIFO would hold the start until some writer came, and a
    // folder or a device gives only a puzzling error. Anything but a regular file is refused.
    if (struct stat st{}; ::stat(filename.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        return Error{fmt::format("cannot open {} read-only: it is {}, not a regular file", path,
                                 model::file_kind(st.st_mode))};
    }
    auto pool = std::make_shared<ConnectionPool>(filename, options);
    {
        auto lease = pool->acquire();
        if (!lease) {
            return Error{fmt::format("cannot open {} read-only: {}{}", path, lease.error().message,
                                     wal_without_shared_memory(path, filename))};
        }
        std::string locked = lease->connection().locked_at_open;
        if (locked.empty()) {
            sqlite3_stmt* stmt = nullptr;
            int rc = sqlite3_prepare_v2(lease->handle(),
                                        "SELECT 1 FROM sqlite_schema WHERE type IN ('table', "
                                        "'view') AND name = 'prescriptions'",
                                        -1, &stmt, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
            if (is_lock_error(rc)) {
                locked = sqlite_error(lease->handle(), rc);
            } else if (rc != SQLITE_ROW) {
                DLOG_WARN(db_log(), "The prescription database {} has no table prescriptions",
                          path);
            }
            sqlite3_finalize(stmt);
        }
        if (!locked.empty()) {
            DLOG_WARN(db_log(),
                      "The prescription database {} is locked by another program ({}); "
                      "searches fail until it is released",
                      path, locked);
        }
    }
    pool->start_reaper();
    return std::make_shared<PrescriptionDb>(std::move(pool));
}

namespace {

struct Found {
    std::string trade_name;
    std::string presentation;
};

/// How the code is bound to the lookup: as a text, or as the integer it spells.
enum class Bound { text, integer };

/// The first row of the lookup for `code`, or nothing.
Result<std::optional<Found>> lookup_once(Connection& conn, const std::string& code, Bound as) {
    auto stmt = conn.prepared(conn.lookup, kLookupSql);
    if (!stmt) return stmt.error();
    StatementUse use(*stmt);
    if (as == Bound::integer) {
        std::int64_t number = 0;
        std::from_chars(code.data(), code.data() + code.size(), number);
        if (const int rc = sqlite3_bind_int64(*stmt, 1, number); rc != SQLITE_OK) {
            return Error{sqlite_error(conn.db, rc)};
        }
    } else if (auto b = bind_text(conn.db, *stmt, 1, code); !b) {
        return b.error();
    }
    const int rc = sqlite3_step(*stmt);
    if (rc == SQLITE_DONE) return std::optional<Found>();
    if (rc != SQLITE_ROW) return Error{sqlite_error(conn.db, rc)};
    auto trade = read_text(*stmt, 0, Null::error);
    if (!trade) return trade.error();
    auto presentation = read_text(*stmt, 1, Null::error);
    if (!presentation) return presentation.error();
    return std::optional<Found>(Found{std::move(trade).value(), std::move(presentation).value()});
}

/// The forms under which a national code may be stored: as given first, then with its check
/// digit added (six digits) or removed (seven digits whose last is the check digit).
std::vector<std::string> stored_forms(std::string_view code) {
    std::vector<std::string> forms{std::string(code)};
    if (auto with_check = model::national_code_with_check_digit(code)) {
        forms.push_back(std::move(*with_check));
    } else if (code.size() == 7) {
        auto six = model::national_code_with_check_digit(code.substr(0, 6));
        if (six && *six == code) forms.emplace_back(code.substr(0, 6));
    }
    return forms;
}

/// Whether `code` is an integer as SQLite writes one: digits without a leading zero, within 64
/// bits.
bool is_integer_text(std::string_view code) {
    return !code.empty() && code.size() <= 18 && code.front() != '0' &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::string> lookup_prescription(const PrescriptionDb& db,
                                               std::string_view national_code) {
    const auto& log = db_log();
    auto found = [&]() -> Result<std::optional<Found>> {
        auto lease = db.acquire();
        if (!lease) return lease.error();
        const auto forms = stored_forms(national_code);
        for (const auto& form : forms) {
            auto row = lookup_once(lease->connection(), form, Bound::text);
            if (!row || *row) return row;
        }
        // A catalogue exported with its codes as numbers, into a column without a type, keeps
        // them as integers, which no text equals (the search reads them as their digits).
        for (const auto& form : forms) {
            if (!is_integer_text(form)) continue;
            auto row = lookup_once(lease->connection(), form, Bound::integer);
            if (!row || *row) return row;
        }
        return std::optional<Found>();
    }();
    if (!found) {
        DLOG_ERROR(log, "Database error looking up {}: {}", national_code, found.error().message);
        return std::nullopt;
    }
    if (!*found) {
        DLOG_DEBUG(log, "Product not found for national_code: {}", national_code);
        return std::nullopt;
    }
    DLOG_DEBUG(log, "Found product: {} - {}", (*found)->trade_name, (*found)->presentation);
    return std::move((*found)->trade_name);
}

Result<std::vector<PrescriptionRecord>> search_prescriptions(const PrescriptionDb& db,
                                                             std::string_view query) {
    const std::string pattern = "%" + std::string(query) + "%";
    auto lease = db.acquire();
    if (!lease) return lease.error();
    auto& conn = lease->connection();
    auto stmt = conn.prepared(conn.search, kSearchSql);
    if (!stmt) return stmt.error();
    StatementUse use(*stmt);
    for (int i = 1; i <= 7; ++i) {
        if (auto b = bind_text(conn.db, *stmt, i, pattern); !b) return b.error();
    }
    std::vector<PrescriptionRecord> rows;
    while (rows.size() < kSearchLimit) {
        const int rc = sqlite3_step(*stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) return Error{sqlite_error(conn.db, rc)};
        auto record = read_record(*stmt);
        if (!record) {
            db.unreadable_->report(*stmt, record.error());
            continue;
        }
        rows.push_back(std::move(record).value());
    }
    return rows;
}

}  // namespace dosario::common
