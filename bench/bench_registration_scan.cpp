// A burst of scans on the registration screen: 200 codes entered back to back (as a scanner
// types them, each ended by Enter) with the screen on show, from the first code to the frame that
// shows the last row or quantity step, next to 200 bare parse-and-lookup calls on the same
// database, the two taken in turns in the same run (goal: the median of the rounds' ratios at
// most 1.5x). Every code must show, in scan order, and the list on screen must hold every row
// with the newest first; a lost or reordered code misses the target. The same burst into the
// list alone, with another page on show, is reported beside it.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_qt.hpp"
#include "bench_timing.hpp"
#include "common/prescription_db.hpp"
#include "gui/handlers/registration.hpp"
#include "gui/handlers/registration_rows.hpp"
#include "gui/ui/qml_modules.hpp"
#include "model/drug.hpp"

using dosario::bench::failed;
using dosario::bench::median;
using dosario::bench::ms_since;

namespace {

using namespace dosario;
using namespace dosario::gui;

constexpr int kCodes = 200;
constexpr int kRounds = 41;

// The plain 13-digit product code of a six-digit national code.
std::string plain_code(const std::string& national) {
    const std::string body = "847000" + national;
    return body + std::to_string(model::gs1_check_digit("0" + body));
}

// The database of the benchmarks when it was built, else the tests' sample.
std::string database_path() {
    const std::filesystem::path dir = std::filesystem::path(DOSARIO_BINARY_DIR) / "fixtures";
    const auto large = dir / "prescriptions_large.db";
    return (std::filesystem::exists(large) ? large : dir / "prescriptions.db").string();
}

// Whether the registration list is on screen holding `rows`, its first row built and showing the
// first of them.
bool list_shows(QQuickWindow* window, const std::vector<RegistrationItem>& rows) {
    auto* list = window->findChild<QQuickItem*>(QStringLiteral("item-rows"));
    if (list == nullptr || !list->isVisible() || rows.empty()) return false;
    if (list->property("count").toInt() != static_cast<int>(rows.size())) return false;
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 0));
    return row != nullptr && row->isVisible() &&
           row->property("nationalCode").toString().toStdString() == rows.front().national_code;
}

}  // namespace

int main(int argc, char** argv) {
    dosario::bench::QuickBench bench(argc, argv);
    auto db = common::open_prescription_db(database_path());
    if (!db) return failed("the database did not open: " + db.error().message);
    dosario::bench::MainWindowBench main_window;
    if (!main_window.error().empty()) return failed(main_window.error());
    // 160 products of the database, then 40 of them scanned again: rows and quantity steps.
    auto records = common::search_prescriptions(**db, "");
    if (!records || records->size() < 160) return failed("the database holds too few products");
    std::vector<std::string> codes;
    for (int i = 0; i < 160; ++i) {
        codes.push_back(
            plain_code((*records)[static_cast<std::size_t>(i)].national_code.substr(0, 6)));
    }
    for (int i = 0; i < kCodes - 160; ++i) codes.push_back(codes[static_cast<std::size_t>(i * 3)]);

    const auto& state = main_window.state();
    state->prescription_pool = db.value();
    AppWindow* window = &main_window.window();
    handlers::register_registration_handlers(*window, state);
    main_window.show();
    auto registration = window->registration_state();
    QQuickWindow* quick = main_window.quick();

    // What the list must show: the codes applied one by one, in scan order.
    std::vector<RegistrationItem> expected;
    auto bare_round = [&] {
        std::vector<RegistrationItem> rows;
        QElapsedTimer t;
        t.start();
        for (const auto& code : codes) {
            auto pack = handlers::read_scanned_code(code);
            if (!pack) continue;
            handlers::add_scanned_pack(
                rows, *pack, common::lookup_prescription(**db, pack->national_code).value_or(""));
        }
        const double ms = ms_since(t);
        expected = std::move(rows);
        return ms;
    };
    bare_round();

    // One burst: from the first code entered to the frame that shows every pack (with the screen
    // on show, the list on screen holds every row and shows the newest first); false when the
    // list differs from the scans applied in order.
    auto burst = [&](double& ms, bool on_screen) {
        registration.set_items({});
        registration.set_item_count(0);
        dosario::bench::next_frame(quick, 2000);
        QElapsedTimer t;
        t.start();
        for (const auto& code : codes) registration.invoke_barcode_scanned(code);
        while (registration.get_item_count() != kCodes && t.elapsed() < 30000) {
            // Sleeps until the next result arrives, leaving the processor to the lookups.
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        dosario::bench::next_frame(quick, 2000);
        ms = ms_since(t);
        const bool shown_whole = !on_screen || list_shows(quick, expected);
        return shown_whole && registration.get_items() == expected;
    };
    // The list alone (another page on show), then the registration screen on show; every burst
    // right after a bare round, and each compared with that round, so that a busy spell of the
    // machine weighs on both sides of a ratio.
    std::vector<double> bare;
    std::vector<double> listed;
    std::vector<double> shown;
    std::vector<double> listed_ratio;
    std::vector<double> shown_ratio;
    bool complete = true;
    for (int round = 0; round < kRounds && complete; ++round) {
        const double b = bare_round();
        complete = burst(listed.emplace_back(), false);
        listed_ratio.push_back(listed.back() / b);
    }
    window->pane_state().set_left_page("Registration");
    dosario::bench::next_frame(quick, 2000);
    for (int round = 0; round < kRounds && complete; ++round) {
        bare.push_back(bare_round());
        complete = burst(shown.emplace_back(), true);
        shown_ratio.push_back(shown.back() / bare.back());
    }
    if (!complete) std::fprintf(stderr, "the list differs from the scans in order\n");
    state->runtime->shutdown();

    const double ratio = median(shown_ratio);
    std::printf(
        "registration scan burst: %d codes (%zu rows) shown in %.2f ms, in the list alone "
        "%.2f ms (%.2f x), bare parse-and-lookup %.2f ms (medians of %d rounds)\n",
        kCodes, expected.size(), median(shown), median(listed), median(listed_ratio), median(bare),
        kRounds);
    const bool met = complete && ratio <= 1.5;
    std::printf("target registration_scan_burst: %.2f x bare parse-and-lookup (goal <= 1.5) %s\n",
                ratio, met ? "MET" : "MISSED");
    return 0;
}
