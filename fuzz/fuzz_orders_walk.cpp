// The orders list walked against generated servers: each input names one server (its list and
// its ways of answering), walked forward, back and from the far end; what must hold of every
// page is the orders server model's. A server that fails is written out first: its seed, what
// did not hold, and the server and its walks page by page. A walk that runs long has its seed
// written while it runs, so that a run stopped on it by libFuzzer's time limit names it too.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "fuzz/fuzz_target.hpp"
#include "tests/support/orders_server_model.hpp"
#include "tests/support/orders_walk_report.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

/// A walk slower than this is written out as slow, with its seed, while it runs: libFuzzer's
/// own mark for a slow unit (-report_slow_units, 10 s unless set), but never more than half of
/// its time limit (-timeout), so that a walk it stops for running too long was written. The
/// longest generated servers take about 12 s alone under ASan and UBSan.
Seconds g_slow{10.0};

/// @brief Watches the walk under way from a thread of its own: once it has run for g_slow,
/// writes "orders walk: seed N: still walking after ..." to stderr, once per walk.
class Watchdog {
  public:
    Watchdog() : thread_([this] { watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(m_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void begin(std::uint64_t seed, const std::string& what) {
        std::lock_guard lock(m_);
        seed_ = seed;
        what_ = what;
        started_ = Clock::now();
        walking_ = true;
        told_ = false;
        wake_.notify_all();
    }

    /// Ends the walk under way; one that was told slow is written out with its time.
    void end() {
        std::lock_guard lock(m_);
        walking_ = false;
        const Seconds took = Clock::now() - started_;
        if (told_) {
            std::fprintf(stderr, "orders walk: seed %llu: slow, walked in %.1f s\n",
                         static_cast<unsigned long long>(seed_), took.count());
        }
    }

  private:
    void watch() {
        std::unique_lock lock(m_);
        while (!stop_) {
            if (!walking_ || told_) {
                wake_.wait(lock);
                continue;
            }
            const auto due = started_ + std::chrono::duration_cast<Clock::duration>(g_slow);
            if (Clock::now() < due) {
                wake_.wait_until(lock, due);
                continue;
            }
            told_ = true;
            std::fprintf(stderr, "orders walk: seed %llu: still walking after %.1f s: %s\n",
                         static_cast<unsigned long long>(seed_), g_slow.count(), what_.c_str());
            std::fflush(stderr);
        }
    }

    std::mutex m_;
    std::condition_variable wake_;
    std::uint64_t seed_ = 0;
    std::string what_;
    Clock::time_point started_;
    bool walking_ = false;
    bool told_ = false;
    bool stop_ = false;
    std::thread thread_;  ///< last: it starts once the rest is set
};

}  // namespace

#ifdef DOSARIO_LIBFUZZER
// When a walk is told slow, from libFuzzer's flags: its mark for a slow unit, and half its time
// limit at most.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::optional<double> slow, limit;
    auto flag = [](const char* arg, const char* name) -> std::optional<double> {
        const std::size_t n = std::strlen(name);
        if (std::strncmp(arg, name, n) != 0) return std::nullopt;
        return std::atof(arg + n);
    };
    for (int i = 1; i < *argc; ++i) {
        if (auto v = flag((*argv)[i], "-report_slow_units=")) slow = v;
        if (auto v = flag((*argv)[i], "-timeout=")) limit = v;
    }
    if (slow && *slow > 0) g_slow = Seconds(*slow);
    if (limit && *limit > 0) g_slow = std::min(g_slow, Seconds(*limit / 2));
    return 0;
}
#endif

DOSARIO_FUZZ_TARGET(orders_walk) {
    static Watchdog watchdog;
    std::uint64_t seed = 1469598103934665603ULL;  // FNV-1a over the input
    for (const char c : input) seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    const dosario::test::GeneratedServer server = dosario::test::generated_server(seed);
    watchdog.begin(seed, server.server.what);
    const std::string failures = dosario::test::walk_failures(server);
    watchdog.end();
    if (!failures.empty()) {
        std::ostringstream report;
        dosario::test::print_walk_failure(seed, failures, report);
        std::fputs(report.str().c_str(), stderr);
        std::fflush(stderr);
    }
    FUZZ_CHECK(failures.empty());
}
