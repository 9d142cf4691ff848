// Catalogue search through the pool against the sqlite3 command-line tool on the same 100,000-row
// file and statement, and pack-code parsing throughput on one core.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <spdlog/sinks/stdout_color_sinks.h>

#include "bench_timing.hpp"
#include "common/prescription_db.hpp"
#include "model/drug.hpp"
#include "model/log.hpp"

extern char** environ;

using dosario::bench::median;

namespace {

namespace fs = std::filesystem;
using namespace dosario;

const fs::path kLargeDb = fs::path(DOSARIO_BINARY_DIR) / "fixtures" / "prescriptions_large.db";

struct SearchCase {
    const char* name;
    const char* query;
};
// First 500 rows at once; 500 rows after a partial scan; a full scan that finds one row; a full
// scan that finds nothing; the same with an accented letter typed, which has every text with
// one lower-cased before it is matched.
const SearchCase kCases[] = {{"empty_query", ""},
                             {"ibuprofeno", "ibuprofeno"},
                             {"6622131", "6622131"},
                             {"no_match", "zzzz"},
                             {"no_match_accented", "zzzzñ"}};

std::shared_ptr<common::PrescriptionDb>& pool() {
    static std::shared_ptr<common::PrescriptionDb> db = [] {
        auto opened = common::open_prescription_db(kLargeDb.string());
        if (!opened) {
            std::fprintf(stderr, "cannot open %s: %s\n", kLargeDb.c_str(),
                         opened.error().message.c_str());
            std::exit(1);
        }
        return std::move(opened).value();
    }();
    return db;
}

/// The search through the pool, end to end: a connection from the pool, the prepared
/// statement, every row read into records.
bool search_through_pool(const char* query) {
    auto result = common::search_prescriptions(*pool(), query);
    benchmark::DoNotOptimize(result);
    return result.ok();
}

/// The sqlite3 tool on the same file, with the same statement, ended by the LIMIT at which the
/// pool stops reading (every row of the file can be read), and the same bound pattern; its
/// output goes to /dev/null. Its LIKE is SQLite's own, which lower-cases only ASCII letters: the
/// pool's lower-cases every letter, so the pool does more.
class SqliteCli {
  public:
    explicit SqliteCli(const char* query)
        : script_(fs::temp_directory_path() /
                  ("dosario-bench-" + std::to_string(::getpid()) + ".sql")),
          db_path_(kLargeDb.string()) {
        std::ofstream out(script_);
        for (int i = 1; i <= 7; ++i) out << ".parameter set ?" << i << " '%" << query << "%'\n";
        out << common::kSearchSql << "\n               LIMIT " << common::kSearchLimit << ";\n";
    }
    ~SqliteCli() { fs::remove(script_); }
    SqliteCli(const SqliteCli&) = delete;
    SqliteCli& operator=(const SqliteCli&) = delete;

    bool run() {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, script_.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        char arg0[] = "sqlite3";
        char arg1[] = "-readonly";
        char arg2[] = "-batch";
        char* argv[] = {arg0, arg1, arg2, db_path_.data(), nullptr};
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        return rc == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

  private:
    fs::path script_;
    std::string db_path_;
};

/// Pool and tool take turns within every iteration (alternating which goes first), so both
/// see the same machine; the medians of their times are compared.
void BM_SearchPoolVsCli(benchmark::State& state, const char* query) {
    SqliteCli cli(query);
    std::vector<double> ours;
    std::vector<double> tool;
    using Clock = std::chrono::steady_clock;
    auto time = [](auto&& fn) {
        const auto start = Clock::now();
        const bool ok = fn();
        return ok ? std::chrono::duration<double>(Clock::now() - start).count() : -1.0;
    };
    bool pool_first = true;
    for (auto _ : state) {
        double a = 0;
        double b = 0;
        if (pool_first) {
            a = time([&] { return search_through_pool(query); });
            b = time([&] { return cli.run(); });
        } else {
            b = time([&] { return cli.run(); });
            a = time([&] { return search_through_pool(query); });
        }
        pool_first = !pool_first;
        if (a < 0 || b < 0) {
            state.SkipWithError("a search failed");
            return;
        }
        ours.push_back(a);
        tool.push_back(b);
    }
    state.counters["pool_ms"] = median(ours) * 1e3;
    state.counters["cli_ms"] = median(tool) * 1e3;
    state.counters["ratio"] = median(ours) / median(tool);
}

void BM_ParsePackCodes(benchmark::State& state) {
    const std::string codes[] = {
        "0108470006622131"
        "17261231"
        "10LOT42A\x1d"
        "21SN98765432",
        "0108470007001232"
        "21A1B2C3D4E5F6\x1d"
        "10B2024-17\x1d"
        "17270630",
        "\x1d"
        "0108470006543214"
        "712654321"
        "17280229"
        "10XK99\x1b[19~"
        "21000123456789\r\n",
        "0108470001234568"
        "10L1\x1d"
        "17251130"
        "21S\x1d",
    };
    std::size_t i = 0;
    for (auto _ : state) {
        auto item = model::parse_drug_item(codes[i++ & 3]);
        benchmark::DoNotOptimize(item);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

/// Console output as usual, and every run kept for the target lines.
class Collector : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) results[r.benchmark_name()] = r;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Run> results;
};

}  // namespace

int main(int argc, char** argv) {
    log::configure({{"", spdlog::level::warn}},
                   std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    if (!fs::exists(kLargeDb)) {
        std::fprintf(stderr, "missing %s: build the fixtures first\n", kLargeDb.c_str());
        return 1;
    }
    for (const auto& c : kCases) {
        benchmark::RegisterBenchmark((std::string("search_pool_vs_cli/") + c.name).c_str(),
                                     BM_SearchPoolVsCli, c.query)
            ->Iterations(21)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RegisterBenchmark("parse_pack_codes", BM_ParsePackCodes);

    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    bool all_met = true;
    for (const auto& c : kCases) {
        const auto run = collector.results.find(std::string("search_pool_vs_cli/") + c.name +
                                                "/iterations:21/real_time");
        if (run == collector.results.end()) continue;
        auto counter = [&](const char* name) {
            const auto it = run->second.counters.find(name);
            return it == run->second.counters.end() ? 0.0 : it->second.value;
        };
        const double ratio = counter("ratio");
        const bool met = ratio > 0 && ratio <= 1.2;
        all_met = all_met && met;
        std::printf("catalogue search %s: pool %.2f ms, sqlite3 tool %.2f ms (medians)\n", c.name,
                    counter("pool_ms"), counter("cli_ms"));
        std::printf("target catalogue_search_%s_vs_sqlite3_cli: %.2f x (goal <= 1.20 x) %s\n",
                    c.name, ratio, met ? "MET" : "MISSED");
    }
    if (const auto parse = collector.results.find("parse_pack_codes");
        parse != collector.results.end()) {
        const auto rate = parse->second.counters.find("items_per_second");
        const double per_second = rate != parse->second.counters.end() ? rate->second.value : 0.0;
        const bool met = per_second >= 1e6;
        all_met = all_met && met;
        std::printf("target pack_code_parse: %.0f codes/s (goal >= 1000000 codes/s) %s\n",
                    per_second, met ? "MET" : "MISSED");
    }
    return all_met ? 0 : 1;
}
