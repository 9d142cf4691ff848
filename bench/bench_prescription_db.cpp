// Catalogue search through the pool against the sqlite3 command-line tool on the same 100,000-row
// file and statement, and pack-code parsing throughput on one core.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <spdlog/sinks/stdout_color_sinks.h>

#include "common/prescription_db.hpp"
#include "model/drug.hpp"
#include "model/log.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace dosario;

const fs::path kLargeDb = fs::path(DOSARIO_BINARY_DIR) / "fixtures" / "prescriptions_large.db";

struct SearchCase {
    const char* name;
    const char* query;
};
// First 500 rows at once; 500 rows after a partial scan; a full scan that finds one row; a full
// scan that finds nothing.
const SearchCase kCases[] = {{"empty_query", ""},
                             {"ibuprofeno", "ibuprofeno"},
                             {"6622131", "6622131"},
                             {"no_match", "zzzz"}};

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

void BM_SearchThroughPool(benchmark::State& state, const char* query) {
    auto& db = pool();
    std::size_t rows = 0;
    for (auto _ : state) {
        auto result = common::search_prescriptions(*db, query);
        if (!result) {
            state.SkipWithError(result.error().message.c_str());
            return;
        }
        rows = result->size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

/// The sqlite3 tool on the same file, with the same statement and the same bound pattern.
void BM_SearchWithSqliteCli(benchmark::State& state, const char* query) {
    const fs::path script =
        fs::temp_directory_path() / ("dosario-bench-" + std::to_string(::getpid()) + ".sql");
    {
        std::ofstream out(script);
        for (int i = 1; i <= 7; ++i) out << ".parameter set ?" << i << " '%" << query << "%'\n";
        out << common::kSearchSql << ";\n";
    }
    std::string db_path = kLargeDb.string();
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, script.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        char arg0[] = "sqlite3";
        char arg1[] = "-readonly";
        char arg2[] = "-batch";
        char* argv[] = {arg0, arg1, arg2, db_path.data(), nullptr};
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (rc != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the sqlite3 tool failed");
            break;
        }
    }
    fs::remove(script);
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

double seconds_per_iteration(const benchmark::BenchmarkReporter::Run& run) {
    return run.real_accumulated_time / static_cast<double>(run.iterations);
}

}  // namespace

int main(int argc, char** argv) {
    log::configure({{"", spdlog::level::warn}},
                   std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    if (!fs::exists(kLargeDb)) {
        std::fprintf(stderr, "missing %s: build the fixtures first\n", kLargeDb.c_str());
        return 1;
    }
    for (const auto& c : kCases) {
        // Pool and tool alternate case by case, so both see the same machine state.
        benchmark::RegisterBenchmark((std::string("search_pool/") + c.name).c_str(),
                                     BM_SearchThroughPool, c.query)
            ->Iterations(15)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("search_cli/") + c.name).c_str(),
                                     BM_SearchWithSqliteCli, c.query)
            ->Iterations(15)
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
        const auto pool_run = collector.results.find(std::string("search_pool/") + c.name +
                                                     "/iterations:15/real_time");
        const auto cli_run = collector.results.find(std::string("search_cli/") + c.name +
                                                    "/iterations:15/real_time");
        if (pool_run == collector.results.end() || cli_run == collector.results.end()) continue;
        const double ours = seconds_per_iteration(pool_run->second);
        const double tool = seconds_per_iteration(cli_run->second);
        const double ratio = ours / tool;
        const bool met = ratio <= 1.2;
        all_met = all_met && met;
        std::printf("catalogue search %s: pool %.2f ms, sqlite3 tool %.2f ms\n", c.name, ours * 1e3,
                    tool * 1e3);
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
