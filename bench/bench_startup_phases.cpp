// Where the program's start-up time goes: a child of this program performs the start-up one
// stage after the other (the face models loaded on their own, not beside the window) and reports
// when each stage ended, counted from its launch; the medians of several runs are printed per
// stage. Information for whoever works on start-up; the goals are in bench_startup.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <array>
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

namespace {

using Clock = std::chrono::steady_clock;

/// The stages, in the order they run, with what each one covers.
constexpr std::array<const char*, 7> kStages = {
    "launch",    // exec, loading the libraries, static initialisation: up to main()
    "runtime",   // thread pools and logging
    "qt",        // the application object (platform plugin, fonts)
    "settings",  // reading the settings file
    "window",    // building the QML main window, hidden
    "models",    // loading the face models (beside the window in the program)
    "first",     // the rest of the set-up, showing the window, up to its first frame
};

std::filesystem::path g_config_dir;
std::string g_self;
std::array<std::vector<double>, kStages.size()> g_stage_ms;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

/// Milliseconds since the launch time the parent passed in DOSARIO_BENCH_LAUNCH_NS.
double since_launch() {
    const char* launch = std::getenv("DOSARIO_BENCH_LAUNCH_NS");
    const long long start = launch != nullptr ? std::atoll(launch) : 0;
    const long long now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
            .count();
    return double(now - start) / 1e6;
}

void mark(std::size_t stage) {
    std::printf("stage%zu=%.3f\n", stage, since_launch());
}

int child() {
    using namespace dosario::gui;
    mark(0);
    auto runtime = Runtime::build();
    if (!runtime) return 1;
    (void)init_logging();
    install_qt_log_bridge();
    mark(1);
    static int argc = 1;
    static char name[] = "dosario";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    mark(2);
    auto settings = load_settings();
    if (!settings) return 1;
    mark(3);
    auto window = AppWindow::create();
    if (!window) return 1;
    mark(4);
    std::promise<dosario::Result<std::shared_ptr<BiometricService>>> loaded;
    loaded.set_value(BiometricService::create(BiometricService::Options::from_environment()));
    mark(5);
    setup_application(**window, *runtime, std::make_shared<SharedSettings>(settings->application),
                      loaded.get_future());
    QQuickWindow* shown = (*window)->host().window();
    QObject::connect(shown, &QQuickWindow::frameSwapped, [] {
        mark(6);
        std::fflush(stdout);
        std::_Exit(0);
    });
    QTimer::singleShot(20000, [] { std::_Exit(2); });
    shown->show();
    QGuiApplication::exec();
    return 2;
}

void BM_StartupStages(benchmark::State& state) {
    for (auto _ : state) {
        const long long launch =
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
                .count();
        const std::string cmd = "exec env DOSARIO_BENCH_LAUNCH_NS=" + std::to_string(launch) + " " +
                                g_self + " --child 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        if (p == nullptr) {
            state.SkipWithError("cannot start the child");
            return;
        }
        std::array<double, kStages.size()> at{};
        char line[128];
        while (std::fgets(line, sizeof line, p) != nullptr) {
            std::size_t stage = 0;
            double ms = 0;
            if (std::sscanf(line, "stage%zu=%lf", &stage, &ms) == 2 && stage < at.size())
                at[stage] = ms;
        }
        if (pclose(p) != 0) {
            state.SkipWithError("the start-up failed");
            return;
        }
        state.SetIterationTime(at.back() / 1000.0);
        for (std::size_t i = 0; i < at.size(); ++i)
            g_stage_ms[i].push_back(at[i] - (i == 0 ? 0 : at[i - 1]));
    }
}

BENCHMARK(BM_StartupStages)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--child") return child();
    g_self = std::filesystem::canonical("/proc/self/exe").string();
    g_config_dir = dosario::bench::prepare_local_setup("dosario-phases-");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(g_config_dir);
    double total = 0;
    std::printf("start-up stages, one after the other (medians of %zu runs):\n",
                g_stage_ms[0].size());
    for (std::size_t i = 0; i < kStages.size(); ++i) {
        const double ms = median(g_stage_ms[i]);
        total += ms;
        std::printf("  %-9s %7.1f ms\n", kStages[i], ms);
    }
    std::printf("  %-9s %7.1f ms (sum of the medians)\n", "total", total);
    return 0;
}
