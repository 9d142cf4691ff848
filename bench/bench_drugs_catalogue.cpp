// The medicines catalogue on the main window, with the list layout on screen, on the 100,000-row
// prescription database:
// - a search request until its 500-row answer is in the list (the first 100 shown) and a frame
//   shows it, next to the same search through the pool alone (goal: at most 1.5x);
// - re-sorting 500 shown rows through the in-place replace, next to replacing them through an
//   emptied model (every row in view set up anew), each timed to the frame that shows it (goal:
//   at most 1x).
// Frames are drawn as soon as they are asked for, without the offscreen platform's idle wait, and
// the waits sleep until the next event rather than keep a processor busy.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_qt.hpp"
#include "bench_timing.hpp"
#include "common/prescription_db.hpp"
#include "gui/handlers/drug_rows.hpp"
#include "gui/handlers/drugs.hpp"
#include "gui/ui/qml_modules.hpp"

using dosario::bench::failed;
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

/// Runs the event loop until `done()` holds and then until the window has drawn a frame; false
/// when either did not come. The loop sleeps between events, so that it takes no processor from
/// the search it waits for.
template <class Pred>
bool until_shown(QQuickWindow* window, Pred done) {
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(20000);
    while (!done()) {
        if (!limit.isActive()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return dosario::bench::next_frame(window);
}

QQuickItem* list_of(QQuickWindow* window) {
    return window->findChild<QQuickItem*>(QStringLiteral("list-scroll"));
}

/// The rows that the list layout shows (the first result-limit of the results), or -1 while it
/// is not on screen.
int list_rows(QQuickWindow* window) {
    auto* list = list_of(window);
    return list == nullptr ? -1 : list->property("count").toInt();
}

/// The national code that the list's row `index` shows ("" when the row is not built).
std::string code_shown(QQuickWindow* window, int index) {
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(list_of(window), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row),
                              Q_ARG(int, index));
    auto* code = row == nullptr ? nullptr : row->findChild<QQuickItem*>("national-code");
    return code == nullptr ? "" : code->property("text").toString().toStdString();
}

/// Whether the first rows in view show the first of `rows`.
bool shows(QQuickWindow* window, const std::vector<DrugRow>& rows) {
    for (int i = 0; i < 3; ++i) {
        if (code_shown(window, i) != rows[static_cast<std::size_t>(i)].national_code) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    dosario::bench::QuickBench bench(argc, argv);
    if (!fs::exists(kLargeDb))
        return failed("missing " + kLargeDb.string() + ": build the fixtures first");
    auto db = common::open_prescription_db(kLargeDb.string());
    if (!db) return failed("the database did not open: " + db.error().message);
    dosario::bench::MainWindowBench main_window;
    if (!main_window.error().empty()) return failed(main_window.error());
    const auto& state = main_window.state();
    state->prescription_pool = db.value();
    AppWindow& window = main_window.window();
    QQuickWindow* quick = main_window.quick();
    window.pane_state().set_left_page("Medicamentos");
    main_window.show();
    handlers::register_drug_handlers(window, state);
    auto drugs = window.drugs_state();
    if (!until_shown(quick, [&] { return list_rows(quick) > 0; })) {
        return failed("the list layout did not show");
    }

    // Search to rows on screen, against the pool search alone; every round starts from an empty
    // list, and ends with the frame that shows the answer's first rows.
    std::vector<double> to_rows;
    std::vector<double> pool;
    for (int i = -kWarmUp; i < kRounds; ++i) {
        const char* query = kQueries[(i + kWarmUp) % 2];
        drugs.set_results({});
        if (!until_shown(quick, [&] { return list_rows(quick) == 0; })) {
            return failed("the list did not empty");
        }

        QElapsedTimer t;
        t.start();
        auto records = common::search_prescriptions(*state->prescription_pool, query);
        pool.push_back(ms_since(t));
        if (!records || records.value().size() != 500) {
            return failed(std::string(query) + ": expected 500 rows");
        }

        t.restart();
        drugs.invoke_search_requested(query);
        if (!until_shown(quick, [&] { return list_rows(quick) == 100; })) {
            return failed("the rows did not show");
        }
        to_rows.push_back(ms_since(t));
        if (!shows(quick, drugs.get_results()))
            return failed("the rows shown are not the answer's");
        if (i < 0) {
            pool.pop_back();
            to_rows.pop_back();
        }
    }

    // Re-sorting 500 shown rows: in place against rebuilding them. Each round shows the other
    // order than the one on screen, both ways, so that every frame shows a change.
    drugs.set_result_limit(500);
    if (!until_shown(quick, [&] { return list_rows(quick) == 500; })) {
        return failed("the 500 rows did not show");
    }
    std::vector<double> in_place;
    std::vector<double> rebuilt;
    auto rows = drugs.get_results();
    for (int i = -kWarmUp; i < kRounds; ++i) {
        handlers::sort_drug_rows("cn_desc", rows);
        QElapsedTimer t;
        t.start();
        drugs.set_results(rows);
        if (!until_shown(quick, [] { return true; })) return failed("no frame after the re-sort");
        in_place.push_back(ms_since(t));
        if (!shows(quick, rows)) return failed("the re-sorted rows did not show");

        handlers::sort_drug_rows("cn_asc", rows);
        t.restart();
        drugs.set_results({});
        drugs.set_results(rows);
        if (!until_shown(quick, [&] { return list_rows(quick) == 500; })) {
            return failed("the rebuilt rows did not show");
        }
        rebuilt.push_back(ms_since(t));
        if (!shows(quick, rows)) return failed("the rebuilt rows are not the sorted ones");
        if (i < 0) {
            in_place.pop_back();
            rebuilt.pop_back();
        }
    }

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
