// Solving a 1000-cell box layout (records and positions) and the main window's first frame
// next to a bare window. Goals: under 50 µs per solve; main window at most 1.5x the bare window.

#include <benchmark/benchmark.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

#include "gui/ui/app_window.hpp"
#include "gui/ui/layout/layout_solver.hpp"
#include "gui/ui/qml_window_host.hpp"

Q_IMPORT_QML_PLUGIN(DosarioPlugin)

namespace {

using namespace dosario::gui::layout;

double g_bare_ms = 0;
double g_main_ms = 0;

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

double show_until_first_frame(QQuickWindow* window, const QElapsedTimer& since) {
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    window->show();
    loop.exec();
    return double(since.nsecsElapsed()) / 1e6;
}

void BM_BareWindow(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QQmlEngine engine;
        QQmlComponent c(&engine);
        c.setData("import QtQuick\nWindow { width: 1280; height: 800; color: \"#fafafa\" }",
                  QUrl());
        std::unique_ptr<QObject> obj(c.create());
        const double ms = show_until_first_frame(qobject_cast<QQuickWindow*>(obj.get()), t);
        state.SetIterationTime(ms / 1000.0);
        total += ms;
    }
    g_bare_ms = total / double(state.iterations());
}

void BM_MainWindow(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto window = dosario::gui::AppWindow::create();
        if (!window) {
            state.SkipWithError(window.error().message.c_str());
            return;
        }
        const double ms = show_until_first_frame((*window)->host().window(), t);
        state.SetIterationTime(ms / 1000.0);
        total += ms;
    }
    g_main_ms = total / double(state.iterations());
}

BENCHMARK(BM_SolveThousandCells)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double solve_us = mean_solve_us();
    std::printf("target box_layout_solve_1000_cells: %.1f us (goal < 50 us) %s\n", solve_us,
                solve_us < 50.0 ? "MET" : "MISSED");
    const bool measured = g_bare_ms > 0 && g_main_ms > 0;
    const double ratio = measured ? g_main_ms / g_bare_ms : 0;
    std::printf(
        "target main_window_first_frame: %.1f ms vs bare window %.1f ms = %.2fx (goal <= 1.50x) "
        "%s\n",
        g_main_ms, g_bare_ms, ratio, measured && ratio <= 1.5 ? "MET" : "MISSED");
    return 0;
}
