// Start-up cost of the main window next to a bare Qt Quick window, and resident memory after it.
// Goals: main window to first frame at most 2x the bare window; resident memory under 150 MB
// (face models are loaded elsewhere and not counted here).

#include <benchmark/benchmark.h>

#include <QtQml/qqmlextensionplugin.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <fstream>

#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_window_host.hpp"

Q_IMPORT_QML_PLUGIN(DosarioPlugin)

namespace {

/// Shows the window and waits for its first rendered frame; returns the time taken in ms.
double show_until_first_frame(QQuickWindow* window, const QElapsedTimer& since) {
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    window->show();
    loop.exec();
    return double(since.nsecsElapsed()) / 1e6;
}

double g_bare_ms = 0;
double g_main_ms = 0;

void BM_BareQuickWindow(benchmark::State& state) {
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

BENCHMARK(BM_BareQuickWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

double resident_mb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Memory once one main window is up, as after start-up.
    auto window = dosario::gui::AppWindow::create();
    if (window) {
        QElapsedTimer t;
        t.start();
        show_until_first_frame((*window)->host().window(), t);
    }
    const double rss = window ? resident_mb() : 0;
    const bool measured = g_bare_ms > 0 && g_main_ms > 0;
    const double ratio = measured ? g_main_ms / g_bare_ms : 0;
    std::printf(
        "target startup_first_frame: %.1f ms vs bare window %.1f ms = %.2fx (goal <= 2.00x) %s\n",
        g_main_ms, g_bare_ms, ratio, measured && ratio <= 2.0 ? "MET" : "MISSED");
    std::printf("target startup_resident_memory: %.1f MB (goal < 150 MB) %s\n", rss,
                window && rss < 150.0 ? "MET" : "MISSED");
    return 0;
}
