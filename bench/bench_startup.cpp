// Start-up of the program to its main window's first frame, next to a bare Qt Quick window's
// start-up, each measured as a whole process (launch, libraries, Qt, QML, first frame): the bare
// window is its own small program linked only to Qt Quick (startup_bare_window), the program is a
// child of this one that performs the program's own start-up. The runs are paired and
// alternated in one run; the figures are medians. Also: the same start-up with the face models
// loaded before the clock starts (what the window itself costs), and resident memory once the
// main window is up (offscreen; on xcb under Xvfb as information).
// Goals: at most 2.5x the bare window (2.25x with the models taken out); under 150 MB resident.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "bench_local_setup.hpp"
#include "gui/app_setup.hpp"
#include "gui/biometrics/biometric_service.hpp"
#include "gui/configuration.hpp"
#include "gui/logging.hpp"
#include "gui/runtime.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_modules.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "gui/ui/qt_log_bridge.hpp"
#include "model/log.hpp"

namespace {

using Clock = std::chrono::steady_clock;

std::string g_self;
std::string g_bare;
std::filesystem::path g_config_dir;
std::vector<double> g_bare_ms;
std::vector<double> g_main_ms;
std::vector<double> g_preloaded_ms;
std::vector<double> g_main_rss_mb;
std::vector<double> g_bare_rss_mb;

double resident_mb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

/// Shows the window, waits for its first rendered frame, reports memory and ends the process.
[[noreturn]] void finish_after_first_frame(QQuickWindow* window) {
    QObject::connect(window, &QQuickWindow::frameSwapped, [] {
        std::printf("rss_mb=%.1f\n", resident_mb());
        std::fflush(stdout);
        std::_Exit(0);
    });
    QTimer::singleShot(20000, [] { std::_Exit(2); });
    window->show();
    QGuiApplication::exec();
    std::_Exit(2);
}

/// The program's own start-up (as in main.cpp), up to the main window's first frame. With
/// `preloaded`, the face models are loaded first and their load time is reported
/// ("models_ms=…"), so that the parent can take it out.
int child_main(bool preloaded) {
    using namespace dosario::gui;
    auto runtime = Runtime::build();
    if (!runtime) return 1;
    (void)init_logging();
    install_qt_log_bridge();
    dosario::log::set_thread_name("main");
    static int argc = 1;
    static char name[] = "dosario";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    auto settings = load_settings();
    if (!settings) {
        std::fprintf(stderr, "%s\n", settings.error().message.c_str());
        return 1;
    }
    PendingBiometrics biometrics;
    if (preloaded) {
        const auto start = Clock::now();
        std::promise<dosario::Result<std::shared_ptr<BiometricService>>> ready;
        ready.set_value(BiometricService::create(BiometricService::Options::from_environment()));
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::printf("models_ms=%.3f\n", ms);
        biometrics = ready.get_future();
    } else {
        biometrics = start_biometric_load(**runtime);
    }
    auto window = AppWindow::create();
    if (!window) return 1;
    setup_application(**window, *runtime, std::make_shared<SharedSettings>(settings->application),
                      std::move(biometrics));
    finish_after_first_frame((*window)->host().window());
}

struct ChildRun {
    double ms = 0;         ///< wall time, launch to exit after the first frame; 0: failed
    double rss_mb = 0;     ///< resident memory at the first frame
    double models_ms = 0;  ///< face-model load done before the start-up proper
};

/// Runs `command` (a program and its arguments) and reads what it reports.
ChildRun run_child(const std::string& command) {
    const std::string cmd = "exec " + command + " 2>/dev/null";
    const auto start = Clock::now();
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return {};
    ChildRun run;
    char line[256];
    while (std::fgets(line, sizeof line, p) != nullptr) {
        std::sscanf(line, "rss_mb=%lf", &run.rss_mb);
        std::sscanf(line, "models_ms=%lf", &run.models_ms);
    }
    const int status = pclose(p);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.ms = status == 0 ? ms : 0;
    return run;
}

/// One iteration: the bare window, the program and the program with its models preloaded, in an
/// order that turns each time so that none always runs on a warmer machine.
void BM_StartupPaired(benchmark::State& state) {
    std::size_t turn = 0;
    for (auto _ : state) {
        const std::string commands[] = {g_bare, g_self + " --child-main",
                                        g_self + " --child-main-preloaded"};
        ChildRun runs[3];
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t which = (turn + k) % 3;
            runs[which] = run_child(commands[which]);
        }
        ++turn;
        if (runs[0].ms <= 0 || runs[1].ms <= 0 || runs[2].ms <= 0) {
            state.SkipWithError("a start-up failed");
            return;
        }
        state.SetIterationTime(runs[1].ms / 1000.0);
        g_bare_ms.push_back(runs[0].ms);
        g_bare_rss_mb.push_back(runs[0].rss_mb);
        g_main_ms.push_back(runs[1].ms);
        g_main_rss_mb.push_back(runs[1].rss_mb);
        g_preloaded_ms.push_back(runs[2].ms - runs[2].models_ms);
    }
}

BENCHMARK(BM_StartupPaired)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

/// The program's resident memory at its first frame on xcb under a virtual X server (0: no
/// Xvfb here or the run failed).
double xcb_resident_mb() {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) return 0;
    std::vector<double> rss;
    for (int i = 0; i < 3; ++i) {
        const auto run =
            run_child("xvfb-run -a -s '-screen 0 1920x1200x24' env QT_QPA_PLATFORM=xcb " + g_self +
                      " --child-main");
        if (run.ms > 0) rss.push_back(run.rss_mb);
    }
    return median(rss);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--child-main") return child_main(false);
    if (argc > 1 && std::string(argv[1]) == "--child-main-preloaded") return child_main(true);

    const auto self = std::filesystem::canonical("/proc/self/exe");
    g_self = self.string();
    g_bare = (self.parent_path() / "startup_bare_window").string();
    g_config_dir = dosario::bench::prepare_local_setup("dosario-bench-");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double xcb_rss = xcb_resident_mb();
    std::filesystem::remove_all(g_config_dir);

    const double bare = median(g_bare_ms);
    const double main_ms = median(g_main_ms);
    const double preloaded = median(g_preloaded_ms);
    const double rss = median(g_main_rss_mb);
    const bool measured = bare > 0 && main_ms > 0;
    const double ratio = measured ? main_ms / bare : 0;
    const double ratio_preloaded = measured ? preloaded / bare : 0;
    std::printf("startup runs: %zu paired (medians); bare window resident memory %.1f MB\n",
                g_bare_ms.size(), median(g_bare_rss_mb));
    std::printf(
        "target startup_first_frame: %.1f ms vs bare window %.1f ms = %.2fx (goal <= 2.50x) %s\n",
        main_ms, bare, ratio, measured && ratio <= 2.5 ? "MET" : "MISSED");
    std::printf(
        "target startup_first_frame_models_excluded: %.1f ms vs bare window %.1f ms = %.2fx "
        "(goal <= 2.25x) %s\n",
        preloaded, bare, ratio_preloaded, measured && ratio_preloaded <= 2.25 ? "MET" : "MISSED");
    std::printf("target startup_resident_memory: %.1f MB (goal < 150 MB) %s\n", rss,
                rss > 0 && rss < 150.0 ? "MET" : "MISSED");
    if (xcb_rss > 0)
        std::printf("info startup_resident_memory_xcb: %.1f MB (xcb under Xvfb)\n", xcb_rss);
    else
        std::printf("info startup_resident_memory_xcb: not measured (no Xvfb)\n");
    return 0;
}
