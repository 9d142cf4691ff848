// Decoding the orders stream on one core. Goals: at least 200,000 OrderDto lines per second;
// at most 0.25 times the time plain nlohmann-json takes to parse the same lines (measured in
// turn, round by round); memory flat from 1,000 to 1,000,000 lines.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gui/api/orders_stream.hpp"

namespace {

using dosario::gui::OrderDto;
using dosario::gui::OrderLineDecoder;
using dosario::gui::OrderPlace;

/// `n` varied order lines in the server's layout, each ending with a line feed.
std::vector<std::string> make_lines(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) {
        std::string l =
            R"({"order_number":"PED-)" + std::to_string(240000 + i) +
            R"(","provider_name":"Cooperativa Farmacéutica Levante","created_at":"2025-0)" +
            std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10) + "T0" +
            std::to_string(i % 10) + R"(:15:3)" + std::to_string(i % 10) +
            R"(.250+01:00","state":")" +
            (i % 3 == 0   ? "delivered"
             : i % 3 == 1 ? "ongoing"
                          : "problems") +
            R"(","order_type":")" + (i % 4 == 0 ? "customer_requested" : "normal") +
            R"(","has_incidence":)" + (i % 3 == 2 ? "true" : "false") + R"(,"items":[)";
        for (int k = 0; k < 3; ++k) {
            if (k) l += ",";
            l += R"({"national_code":"6)" + std::to_string(50000 + (i * 7 + k) % 9999) +
                 R"(","quantity":)" + std::to_string(1 + (i + k) % 12) + R"(,"price":")" +
                 std::to_string(3 + (i + k) % 40) + "." + std::to_string(10 + k * 7) + R"("})";
        }
        l += R"(],"delivery_notes":[{"delivery_note_id":"ALB-)" + std::to_string(90000 + i) +
             R"(","delivery_date":"2025-03-0)" + std::to_string(1 + i % 9) +
             R"(","price":48.75,"items":[{"national_code":"650001","quantity_dispatched":2}]}]})";
        lines.push_back(l + "\n");
    }
    return lines;
}

const std::vector<std::string>& sample() {
    static const auto lines = make_lines(1000);
    return lines;
}

std::string joined() {
    std::string all;
    for (const auto& l : sample()) all += l;
    return all;
}

// Lines per second of each side; 0 while that side has not run (or, for ours, lost lines).
double g_ours_lps = 0, g_nlohmann_lps = 0;

/// Streams `text` through the decoder in 16 KiB chunks.
std::size_t decode(const std::string& text) {
    std::size_t n = 0;
    OrderLineDecoder decoder([&](OrderPlace o) {
        benchmark::DoNotOptimize(o);
        if (o.order) ++n;
        return true;
    });
    constexpr std::size_t kChunk = 16 * 1024;
    for (std::size_t i = 0; i < text.size(); i += kChunk) {
        decoder.push(std::string_view(text).substr(i, kChunk));
    }
    decoder.finish();
    return n;
}

/// Parses each sample line with nlohmann-json; the number of lines parsed.
std::size_t parse_with_nlohmann() {
    std::size_t lines = 0;
    for (const auto& l : sample()) {
        auto j = nlohmann::json::parse(l);
        benchmark::DoNotOptimize(j);
        ++lines;
    }
    return lines;
}

/// Our time over nlohmann's for the same lines, in `rounds` rounds that each time both sides in
/// turn, so that a shared machine whose speed drifts weighs on both alike: the median of the
/// rounds' ratios, or 0 when the decoder lost lines.
double paired_ratio(int rounds) {
    using Clock = std::chrono::steady_clock;
    const std::string text = joined();
    std::vector<double> ratios;
    for (int i = 0; i < rounds; ++i) {
        const auto t0 = Clock::now();
        const std::size_t ours = decode(text);
        const auto t1 = Clock::now();
        const std::size_t theirs = parse_with_nlohmann();
        const auto t2 = Clock::now();
        if (ours != theirs) return 0;
        ratios.push_back(std::chrono::duration<double>(t1 - t0).count() /
                         std::chrono::duration<double>(t2 - t1).count());
    }
    std::nth_element(ratios.begin(), ratios.begin() + rounds / 2, ratios.end());
    return ratios[static_cast<std::size_t>(rounds / 2)];
}

void BM_OrderLineDecoder(benchmark::State& state) {
    const std::string text = joined();
    std::size_t lines = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) lines += decode(text);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (lines != state.iterations() * sample().size()) {
        state.SkipWithError("lines lost");
        g_ours_lps = 0;
        return;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(lines));
    g_ours_lps = static_cast<double>(lines) / took.count();
}

void BM_NlohmannParse(benchmark::State& state) {
    std::size_t lines = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) lines += parse_with_nlohmann();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetItemsProcessed(static_cast<std::int64_t>(lines));
    g_nlohmann_lps = static_cast<double>(lines) / took.count();
}

BENCHMARK(BM_OrderLineDecoder)->MinTime(1.0);
BENCHMARK(BM_NlohmannParse)->MinTime(1.0);

long max_rss_kib() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

/// Streams `count` lines through the decoder, generating chunks on the fly; false when a line
/// was lost.
bool stream_lines(std::size_t count) {
    std::size_t delivered = 0;
    OrderLineDecoder decoder([&](OrderPlace o) {
        if (o.order) ++delivered;
        return true;
    });
    std::string chunk;
    for (std::size_t i = 0; i < count; ++i) {
        chunk += sample()[i % sample().size()];
        if (chunk.size() >= 16 * 1024) {
            decoder.push(chunk);
            chunk.clear();
        }
    }
    decoder.push(chunk);
    decoder.finish();
    if (delivered == count) return true;
    std::fprintf(stderr, "lines lost: %zu of %zu\n", delivered, count);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    constexpr int kRounds = 61;
    const double ratio = paired_ratio(kRounds);
    constexpr double kRatioGoal = 0.25;

    bool whole = stream_lines(1000);
    const long small = max_rss_kib();
    whole = stream_lines(1000000) && whole;
    const long growth = max_rss_kib() - small;

    // A side that did not run (or lost lines) has no figure: its target misses and says why.
    if (g_ours_lps > 0) {
        std::printf("target orders_stream_decode: %.0f lines/s (goal 200000 lines/s) %s\n",
                    g_ours_lps, g_ours_lps >= 200000 ? "MET" : "MISSED");
    } else {
        std::printf(
            "target orders_stream_decode: none, the decoder did not run or lost lines "
            "(goal 200000 lines/s) MISSED\n");
    }
    if (ratio > 0) {
        std::printf(
            "target orders_stream_vs_nlohmann: %.3f x nlohmann time (median of %d rounds in turn; "
            "%.0f vs %.0f lines/s) (goal <= %.2f x) %s\n",
            ratio, kRounds, g_ours_lps, g_nlohmann_lps, kRatioGoal,
            ratio <= kRatioGoal ? "MET" : "MISSED");
    } else {
        std::printf(
            "target orders_stream_vs_nlohmann: none, the decoder lost lines (goal <= %.2f x) "
            "MISSED\n",
            kRatioGoal);
    }
    if (whole) {
        std::printf(
            "target orders_stream_memory: %ld KiB growth from 1000 to 1000000 lines "
            "(goal <= 4096 KiB) %s\n",
            growth, growth <= 4096 ? "MET" : "MISSED");
    } else {
        std::printf(
            "target orders_stream_memory: %ld KiB growth, but lines were lost (goal <= 4096 KiB) "
            "MISSED\n",
            growth);
    }
    return 0;
}
