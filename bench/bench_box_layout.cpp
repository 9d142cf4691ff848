// Solving a 1000-cell box layout (records and positions). Goal: under 50 µs per solve.
// (The main window's first frame next to a bare window is measured in bench_startup.)

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdio>

#include "gui/ui/layout/layout_solver.hpp"

namespace {

using namespace dosario::gui::layout;

BoxLayoutData thousand_cells() {
    BoxLayoutData data;
    data.size = 40000;
    data.spacing = 2;
    data.padding = {8, 8};
    for (int i = 0; i < 1000; ++i) {
        Constraint c;
        c.min = static_cast<float>(i % 7);
        c.preferred = static_cast<float>(10 + i % 13);
        c.max = i % 5 == 0 ? 30.0F : kUnbounded;
        c.stretch = static_cast<float>(i % 3);
        data.cells.push_back(c);
    }
    return data;
}

void BM_SolveThousandCells(benchmark::State& state) {
    const BoxLayoutData data = thousand_cells();
    for (auto _ : state) {
        auto along = record_along(data.cells, data.spacing, data.padding, data.alignment);
        auto solved = solve_box_layout(data);
        benchmark::DoNotOptimize(along);
        benchmark::DoNotOptimize(solved);
    }
}

BENCHMARK(BM_SolveThousandCells)->Unit(benchmark::kMicrosecond);

// Mean time of one solve, measured directly so the target line does not depend on the reporter.
double mean_solve_us() {
    const BoxLayoutData data = thousand_cells();
    constexpr int kRounds = 2000;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kRounds; ++i) {
        auto along = record_along(data.cells, data.spacing, data.padding, data.alignment);
        auto solved = solve_box_layout(data);
        benchmark::DoNotOptimize(along);
        benchmark::DoNotOptimize(solved);
    }
    return double(t.nsecsElapsed()) / 1e3 / kRounds;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double solve_us = mean_solve_us();
    std::printf("target box_layout_solve_1000_cells: %.1f us (goal < 50 us) %s\n", solve_us,
                solve_us < 50.0 ? "MET" : "MISSED");
    return 0;
}
