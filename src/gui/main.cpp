// Program entry: runtime, logging, settings or first-run wizard, main window, set-up, event loop.

#include <cstdio>
#include <iostream>

#include <QGuiApplication>
#include <QtPlugin>

#include "gui/app_setup.hpp"
#include "gui/configuration.hpp"
#include "gui/fatal.hpp"
#include "gui/logging.hpp"
#include "gui/runtime.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_modules.hpp"
#include "gui/ui/qt_log_bridge.hpp"
#include "gui/wizard.hpp"
#include "model/log.hpp"

namespace {

using namespace dosario;
using namespace dosario::gui;

Result<void> async_main(const std::shared_ptr<Runtime>& runtime) {
    if (auto r = init_logging(); !r)
        fatal("failed to set global default subscriber", r.error().message);
    install_qt_log_bridge();
    log::set_thread_name("main");

    // The program takes nothing from its command line.
    static int argc = 1;
    static char name[] = "dosario";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Declared after the application, so destroyed before it: however this function ends, the
    // runtime has stopped and joined its threads before the application object goes.
    struct StopRuntime {
        Runtime& runtime;
        ~StopRuntime() { runtime.shutdown(); }
    } const stop_runtime{*runtime};

    Settings settings;
    if (auto loaded = load_settings()) {
        settings = std::move(loaded).value();
    } else {
        // Why the wizard opens: on a first start, no file; else what is wrong in it.
        DLOG_INFO(log::get("dosario_gui"), "Opening the first-run wizard: {}",
                  loaded.error().message);
        auto from_wizard = run_wizard();
        if (!from_wizard) return success();
        settings = std::move(*from_wizard);
    }

    // The face models load on the blocking pool while the window is built here (hidden); the
    // set-up waits for them where it needs them. A window that cannot be built ends the program
    // whatever the models do; the runtime's shut-down lets their load finish first.
    auto biometrics = start_biometric_load(*runtime);
    auto window = AppWindow::create();
    if (!window) return window.error();
    auto shared = std::make_shared<SharedSettings>(settings.application);
    setup_application(**window, runtime, std::move(shared), std::move(biometrics));
    (*window)->set_maximized(true);
    auto ran = (*window)->run();
    close_application(std::move(*window), *runtime);
    if (!ran) return ran.error();
    return success();
}

}  // namespace

int main() {
    auto runtime = Runtime::build();
    if (!runtime) fatal("Failed building the Runtime", runtime.error().message);
    const auto result = async_main(*runtime);
    (*runtime)->shutdown();
    if (!result) {
        std::fflush(stdout);
        std::cerr << "Error: " << result.error().message << "\n";
        return 1;
    }
    return 0;
}
