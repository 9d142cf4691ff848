// Start-up of the program to its main window's first frame, next to a bare Qt Quick window's
// start-up, each measured as a whole process (launch, libraries, Qt, QML, first frame) in the
// same run; and resident memory once the main window is up.
// Goals: at most 2x the bare window; resident memory under 150 MB. The local set-up is used with
// the stand-in face models already in the cache; their load (about 25 ms here) is part of the
// measured start-up, so the figure is on the strict side of the goal.

#include <benchmark/benchmark.h>

#include <QtQml/qqmlextensionplugin.h>
#include <unistd.h>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gui/app_setup.hpp"
#include "gui/configuration.hpp"
#include "gui/logging.hpp"
#include "gui/runtime.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_window_host.hpp"

Q_IMPORT_QML_PLUGIN(DosarioPlugin)
Q_IMPORT_QML_PLUGIN(Dosario_CorePlugin)

namespace {

std::string g_self;
std::filesystem::path g_config_dir;
double g_bare_ms = 0;
double g_main_ms = 0;
double g_main_rss_mb = 0;

double resident_mb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// Shows the window, waits for its first rendered frame, reports memory and ends the process.
[[noreturn]] void finish_after_first_frame(QQuickWindow* window) {
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    window->show();
    loop.exec();
    std::printf("rss_mb=%.1f\n", resident_mb());
    std::fflush(stdout);
    std::_Exit(0);
}

int child_bare(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QQmlComponent c(&engine);
    c.setData("import QtQuick\nWindow { width: 1280; height: 800; color: \"#fafafa\" }", QUrl());
    auto* window = qobject_cast<QQuickWindow*>(c.create());
    if (window == nullptr) return 1;
    finish_after_first_frame(window);
}

/// The program's own start-up sequence, up to the main window's first frame.
int child_main(int argc, char** argv) {
    using namespace dosario::gui;
    auto runtime = Runtime::build();
    if (!runtime) return 1;
    (void)init_logging();
    QGuiApplication app(argc, argv);
    auto settings = load_settings();
    if (!settings) {
        std::fprintf(stderr, "%s\n", settings.error().message.c_str());
        return 1;
    }
    auto window = AppWindow::create();
    if (!window) return 1;
    setup_application(**window, *runtime, std::make_shared<SharedSettings>(settings->application));
    finish_after_first_frame((*window)->host().window());
}

/// Runs this program in a child mode; returns wall time in ms and the child's resident memory.
std::pair<double, double> run_child(const char* mode) {
    const std::string cmd = g_self + " " + mode + " 2>/dev/null";
    const auto start = std::chrono::steady_clock::now();
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return {0, 0};
    double rss = 0;
    char line[256];
    while (std::fgets(line, sizeof line, p) != nullptr) {
        std::sscanf(line, "rss_mb=%lf", &rss);
    }
    const int status = pclose(p);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return {status == 0 ? ms : 0, rss};
}

void BM_BareQuickWindowProcess(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        const auto [ms, rss] = run_child("--child-bare");
        if (ms <= 0) {
            state.SkipWithError("the bare window did not start");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        total += ms;
    }
    g_bare_ms = total / double(state.iterations());
}

void BM_MainWindowProcess(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        const auto [ms, rss] = run_child("--child-main");
        if (ms <= 0) {
            state.SkipWithError("the program did not start");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        g_main_rss_mb = std::max(g_main_rss_mb, rss);
    }
    g_main_ms = total / double(state.iterations());
}

BENCHMARK(BM_BareQuickWindowProcess)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainWindowProcess)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

/// A settings file for the local set-up: sample database, unreachable server (never contacted
/// before the first frame matters).
void prepare_local_setup() {
    g_config_dir =
        std::filesystem::temp_directory_path() / ("dosario-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(g_config_dir);
    std::ofstream(g_config_dir / "config.yaml")
        << "application:\n  url: http://127.0.0.1:9/\n"
           "  pharmacy_id: 5f0c6a8e-3b1d-4c2a-9e7f-0a1b2c3d4e5f\n"
           "  request_timeout_millis: 500\n  prescription_db_path: "
        << DOSARIO_BINARY_DIR << "/fixtures/prescriptions.db\n";
    setenv("DOSARIO_CONFIG_DIR", g_config_dir.c_str(), 1);
    setenv("HF_HOME", DOSARIO_BINARY_DIR "/models/hf", 1);
    setenv("HF_HUB_OFFLINE", "1", 1);
    setenv("SPDLOG_LEVEL", "off", 1);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--child-bare") return child_bare(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--child-main") return child_main(argc, argv);

    g_self = std::filesystem::canonical("/proc/self/exe").string();
    prepare_local_setup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(g_config_dir);

    const bool measured = g_bare_ms > 0 && g_main_ms > 0;
    const double ratio = measured ? g_main_ms / g_bare_ms : 0;
    std::printf(
        "target startup_first_frame: %.1f ms vs bare window %.1f ms = %.2fx (goal <= 2.00x) %s\n",
        g_main_ms, g_bare_ms, ratio, measured && ratio <= 2.0 ? "MET" : "MISSED");
    std::printf("target startup_resident_memory: %.1f MB (goal < 150 MB) %s\n", g_main_rss_mb,
                g_main_rss_mb > 0 && g_main_rss_mb < 150.0 ? "MET" : "MISSED");
    return 0;
}
