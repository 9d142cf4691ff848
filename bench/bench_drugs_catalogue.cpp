// The medicines catalogue on the main window, with the list layout on screen, on the 100,000-row
// prescription database:
// - a search request until its 500-row answer is in the list (the first 100 shown) and a frame
//   shows it, next to the same search through the pool alone (goal: at most 1.5x);
// - re-sorting 500 shown rows through the in-place replace, next to replacing them through an
//   emptied model (every row rebuilt), each timed to the frame that shows it (goal: at most 1x).
// Frames are drawn as soon as they are asked for, without the offscreen platform's idle wait, and
// the waits sleep until the next event rather than keep a processor busy.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <spdlog/sinks/stdout_color_sinks.h>

#include "bench_qt.hpp"
#include "bench_timing.hpp"
#include "common/prescription_db.hpp"
#include "gui/app_state.hpp"
#include "gui/handlers/drug_rows.hpp"
#include "gui/handlers/drugs.hpp"
#include "gui/runtime.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/qml_modules.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "model/log.hpp"

using dosario::bench::median;
using dosario::bench::ms_since;

namespace {

namespace fs = std::filesystem;
using namespace dosario;
using namespace dosario::gui;

const fs::path kLargeDb = fs::path(DOSARIO_BINARY_DIR) / "fixtures" / "prescriptions_large.db";
// Both answer with 500 rows on the large database, after a partial scan.
const char* const kQueries[] = {"ibuprofeno", "paracetamol"};
constexpr int kRounds = 21;
// Rounds run first and not counted, on both sides (the first ones meet cold caches).
constexpr int kWarmUp = 2;

/// Runs the event loop until `done()` holds and then until the window has shown a frame. The
/// loop sleeps between events, so that it takes no processor from the search it waits for.
template <class Pred>
bool until_shown(QQuickWindow* window, Pred done) {
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(20000);
    while (!done()) {
        if (!limit.isActive()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    window->requestUpdate();
    loop.exec();
    return true;
}

/// The rows that the list layout shows (the first result-limit of the results), or -1 while it
/// is not on screen.
int list_rows(QQuickWindow* window) {
    auto* list = window->findChild<QQuickItem*>(QStringLiteral("list-scroll"));
    return list == nullptr ? -1 : list->property("count").toInt();
}

}  // namespace

int main(int argc, char** argv) {
    dosario::bench::use_offscreen_unless_set();
    dosario::bench::draw_frames_without_idle_wait();
    QGuiApplication app(argc, argv);
    log::configure({{"", spdlog::level::warn}},
                   std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    if (!fs::exists(kLargeDb)) {
        std::fprintf(stderr, "missing %s: build the fixtures first\n", kLargeDb.c_str());
        return 1;
    }
    auto db = common::open_prescription_db(kLargeDb.string());
    auto runtime = Runtime::build();
    auto created = AppWindow::create();
    if (!db || !runtime || !created) {
        std::fprintf(stderr, "set-up failed\n");
        return 1;
    }
    auto state = std::make_shared<AppState>();
    state->runtime = runtime.value();
    state->prescription_pool = db.value();
    auto window = created.value();
    QQuickWindow* quick = window->host().window();
    window->set_logged_in(true);
    window->pane_state().set_left_page("Medicamentos");
    window->show();
    handlers::register_drug_handlers(*window, state);
    auto drugs = window->drugs_state();
    if (!until_shown(quick, [&] { return list_rows(quick) > 0; })) {
        std::fprintf(stderr, "the list layout did not show\n");
        return 1;
    }

    // Search to rows on screen, against the pool search alone; every round starts from an empty
    // list, so all 500 rows are built.
    std::vector<double> to_rows;
    std::vector<double> pool;
    for (int i = -kWarmUp; i < kRounds; ++i) {
        const char* query = kQueries[(i + kWarmUp) % 2];
        drugs.set_results({});
        until_shown(quick, [&] { return list_rows(quick) == 0; });

        QElapsedTimer t;
        t.start();
        auto records = common::search_prescriptions(*state->prescription_pool, query);
        pool.push_back(ms_since(t));
        if (!records || records.value().size() != 500) {
            std::fprintf(stderr, "%s: expected 500 rows\n", query);
            return 1;
        }

        t.restart();
        drugs.invoke_search_requested(query);
        if (!until_shown(quick, [&] { return list_rows(quick) == 100; })) {
            std::fprintf(stderr, "the rows did not show\n");
            return 1;
        }
        to_rows.push_back(ms_since(t));
        if (i < 0) {
            pool.pop_back();
            to_rows.pop_back();
        }
    }

    // Re-sorting 500 shown rows: in place against rebuilding them.
    drugs.set_result_limit(500);
    until_shown(quick, [&] { return list_rows(quick) == 500; });
    std::vector<double> in_place;
    std::vector<double> rebuilt;
    auto rows = drugs.get_results();
    for (int i = -kWarmUp; i < kRounds; ++i) {
        handlers::sort_drug_rows(i % 2 == 0 ? "cn_desc" : "cn_asc", rows);
        QElapsedTimer t;
        t.start();
        drugs.set_results(rows);
        until_shown(quick, [] { return true; });
        in_place.push_back(ms_since(t));

        handlers::sort_drug_rows(i % 2 == 0 ? "cn_asc" : "cn_desc", rows);
        t.restart();
        drugs.set_results({});
        drugs.set_results(rows);
        until_shown(quick, [&] { return list_rows(quick) == 500; });
        rebuilt.push_back(ms_since(t));
        if (i < 0) {
            in_place.pop_back();
            rebuilt.pop_back();
        }
    }
    state->runtime->shutdown();

    const double search_ratio = median(to_rows) / median(pool);
    const double sort_ratio = median(in_place) / median(rebuilt);
    std::printf(
        "catalogue search to 500 rows shown: %.2f ms, pool search alone %.2f ms (medians)\n",
        median(to_rows), median(pool));
    std::printf(
        "re-sort of 500 shown rows: in place %.2f ms, rebuilt %.2f ms (medians, to frame)\n",
        median(in_place), median(rebuilt));
    const bool search_met = search_ratio <= 1.5;
    const bool sort_met = sort_ratio <= 1.0;
    std::printf("target catalogue_search_to_rows: %.2f x pool search alone (goal <= 1.5) %s\n",
                search_ratio, search_met ? "MET" : "MISSED");
    std::printf("target catalogue_sort_in_place: %.2f x model reset (goal <= 1.0) %s\n", sort_ratio,
                sort_met ? "MET" : "MISSED");
    return search_met && sort_met ? 0 : 1;
}
