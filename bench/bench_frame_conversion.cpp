// Camera frame conversion to RGB on one core. Goal: YUYV and NV12 at 300 megapixels per second
// or more each.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "gui/biometrics/camera.hpp"

namespace {

// Both sides are even, as YUYV's pixel pairs and NV12's 2 x 2 chroma blocks need; a frame has
// 921,600 pixels.
constexpr std::uint32_t kWidth = 1280, kHeight = 720;
// Filled in through run() and read by main() afterwards; a benchmark left out by a command-line
// filter keeps 0 and prints MISSED.
double g_yuyv_mps = 0, g_nv12_mps = 0;

// The fixed seed gives every run the same input bytes.
std::vector<std::uint8_t> random_bytes(std::size_t n) {
    std::mt19937 rng(5);
    std::vector<std::uint8_t> v(n);
    for (auto& b : v) b = static_cast<std::uint8_t>(rng());
    return v;
}

void run(benchmark::State& state, bool nv12, double& result) {
    const std::size_t pixels = std::size_t{kWidth} * kHeight;
    // NV12 takes 1.5 bytes per pixel (1,382,400 in all), YUYV takes 2 (1,843,200).
    const auto in = random_bytes(nv12 ? pixels * 3 / 2 : pixels * 2);
    std::vector<std::uint8_t> out(pixels * 3);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (nv12) {
            dosario::gui::nv12_to_rgb(in.data(), kWidth, kHeight, out.data());
        } else {
            dosario::gui::yuyv_to_rgb(in.data(), kWidth, kHeight, out.data());
        }
        // Together with the clobber below, this keeps the compiler from dropping conversions whose
        // output is never read.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * pixels));
    state.counters["MP/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * pixels) / 1e6, benchmark::Counter::kIsRate);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Wall time, whereas the MP/s counter above divides by CPU time. The library may call this
    // repeatedly with growing iteration counts, and the last call's figure stays: 1,000 frames in
    // 2 s give 460.8.
    result = static_cast<double>(state.iterations() * pixels) / 1e6 / took.count();
}

void BM_YuyvToRgb(benchmark::State& state) {
    run(state, false, g_yuyv_mps);
}
void BM_Nv12ToRgb(benchmark::State& state) {
    run(state, true, g_nv12_mps);
}

BENCHMARK(BM_YuyvToRgb)->MinTime(1.0);
BENCHMARK(BM_Nv12ToRgb)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto line = [](const char* name, double v) {
        std::printf("target %s: %.0f MP/s (goal 300 MP/s) %s\n", name, v,
                    v >= 300 ? "MET" : "MISSED");
    };
    line("yuyv_to_rgb", g_yuyv_mps);
    line("nv12_to_rgb", g_nv12_mps);
    return 0;
}
