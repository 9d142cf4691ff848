// A burst of scans on the registration screen: 200 codes typed into the scan field as a
// keyboard-wedge scanner types them (a key press and release per digit, each code ended by
// Return, all of them queued at once) with the screen on show, from the first key to the frame
// that shows the last row or quantity step. Its peer is the same typing into a plain text field
// whose Return runs the bare parse-and-lookup on the same database; the two are taken in turns
// in the same run (goal: the median of the rounds' ratios at most 1.5x). Every code must arrive
// whole and in scan order on both sides, and the list on screen must hold every row with the
// newest first; a lost, split or reordered code stops the bench with no target line. The same
// burst raised as scans straight into the list alone (another page on show, so no field to type
// into) is reported beside it.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QObject>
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
using dosario::bench::find_item;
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

// Queues the keys a keyboard-wedge scanner sends for `codes` to `window`: a press and a release
// per digit, then Return after each code.
void queue_scanner_keys(QQuickWindow* window, const std::vector<std::string>& codes) {
    const auto key = [window](int k, const QString& text) {
        QCoreApplication::postEvent(window,
                                    new QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier, text));
        QCoreApplication::postEvent(window,
                                    new QKeyEvent(QEvent::KeyRelease, k, Qt::NoModifier, text));
    };
    for (const auto& code : codes) {
        for (const char c : code) key(Qt::Key_0 + (c - '0'), QString(QChar::fromLatin1(c)));
        key(Qt::Key_Return, QStringLiteral("\r"));
    }
}

// Makes `window` the one that takes the keys, as the window the user works in; false when the
// platform did not activate it.
bool activate(QQuickWindow* window) {
    window->requestActivate();
    QElapsedTimer t;
    t.start();
    while (!window->isActive() && t.elapsed() < 2000) QCoreApplication::processEvents();
    return window->isActive();
}

// The peer's field: a plain text field whose Return hands its text over and empties it.
constexpr const char* kPlainField = R"(import QtQuick
import QtQuick.Controls
TextField {
    signal scanned(string code)
    onAccepted: {
        if (text === "")
            return
        scanned(text)
        text = ""
    }
}
)";

}  // namespace

/// @brief The peer's Return: the bare parse-and-lookup of each code the plain field hands over,
/// into rows of its own.
class BareScanner final : public QObject {
    Q_OBJECT

  public:
    explicit BareScanner(const dosario::common::PrescriptionDb& db) : db_(db) {}

    std::vector<dosario::gui::RegistrationItem> rows;
    std::vector<std::string> codes;

  public Q_SLOTS:
    void scan(const QString& text) {
        const std::string code = text.toStdString();
        codes.push_back(code);
        auto pack = dosario::gui::handlers::read_scanned_code(code);
        if (!pack) return;
        dosario::gui::handlers::add_scanned_pack(
            rows, *pack,
            dosario::common::lookup_prescription(db_, pack->national_code).value_or(""));
    }

  private:
    const dosario::common::PrescriptionDb& db_;
};

namespace {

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
    for (const auto& code : codes) {
        auto pack = handlers::read_scanned_code(code);
        if (!pack) return failed("a code of the burst does not read: " + code);
        handlers::add_scanned_pack(
            expected, *pack, common::lookup_prescription(**db, pack->national_code).value_or(""));
    }

    // The peer: the same keys into a plain text field of its own window.
    dosario::bench::SceneBench plain;
    if (!plain.load(bench.engine(), kPlainField, {600, 40})) return 1;
    BareScanner bare_scanner(**db);
    QObject::connect(plain.root(), SIGNAL(scanned(QString)), &bare_scanner, SLOT(scan(QString)));
    auto* plain_field = qobject_cast<QQuickItem*>(plain.root());
    auto bare_round = [&](double& ms) {
        bare_scanner.rows.clear();
        bare_scanner.codes.clear();
        plain_field->forceActiveFocus();
        if (!activate(plain.window()) || !plain_field->hasActiveFocus()) return false;
        dosario::bench::next_frame(plain.window(), 2000);
        QElapsedTimer t;
        t.start();
        queue_scanner_keys(plain.window(), codes);
        while (bare_scanner.codes.size() < codes.size() && t.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        dosario::bench::next_frame(plain.window(), 2000);
        ms = ms_since(t);
        return bare_scanner.codes == codes && bare_scanner.rows == expected;
    };

    // One burst: from the first code to the frame that shows every pack (with the screen on
    // show, the list on screen holds every row and shows the newest first); false when a code
    // did not arrive whole or the list differs from the scans applied in order. Typed into the
    // scan field, or, for the list alone with another page on show, raised as scans directly.
    QQuickItem* scan_field = nullptr;
    auto burst = [&](double& ms, bool typed) {
        registration.set_items({});
        registration.set_item_count(0);
        if (typed && (!activate(quick) || !scan_field->hasActiveFocus())) {
            std::fprintf(stderr, "the scan field does not have the keys\n");
            return false;
        }
        dosario::bench::next_frame(quick, 2000);
        QElapsedTimer t;
        t.start();
        if (typed) {
            queue_scanner_keys(quick, codes);
        } else {
            for (const auto& code : codes) registration.invoke_barcode_scanned(code);
        }
        while (registration.get_item_count() != kCodes && t.elapsed() < 30000) {
            // Sleeps until the next result arrives, leaving the processor to the lookups.
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        dosario::bench::next_frame(quick, 2000);
        ms = ms_since(t);
        const bool typed_whole = !typed || (list_shows(quick, expected) &&
                                            scan_field->property("text").toString().isEmpty());
        return typed_whole && registration.get_items() == expected;
    };
    // The list alone (another page on show), then the registration screen on show, typed; every
    // burst right after a bare round, and each compared with that round, so that a busy spell of
    // the machine weighs on both sides of a ratio.
    std::vector<double> bare;
    std::vector<double> listed;
    std::vector<double> shown;
    std::vector<double> shown_ratio;
    std::string fault;
    const auto one_round = [&](std::vector<double>& times, bool typed) {
        double b = 0;
        if (!bare_round(b)) {
            fault = "the plain field did not pass every code whole and in order";
            return false;
        }
        if (!burst(times.emplace_back(), typed)) {
            fault = "the list differs from the codes typed, in order";
            return false;
        }
        if (typed) {
            bare.push_back(b);
            shown_ratio.push_back(times.back() / b);
        }
        return true;
    };
    for (int i = 0; i < kRounds && one_round(listed, false); ++i) {
    }
    window->pane_state().set_left_page("Registration");
    dosario::bench::next_frame(quick, 2000);
    scan_field = find_item(quick->contentItem(), QStringLiteral("scan-field"));
    if (scan_field == nullptr) return failed("no scan field on the registration screen");
    scan_field->forceActiveFocus();
    for (int i = 0; fault.empty() && i < kRounds && one_round(shown, true); ++i) {
    }
    if (!fault.empty()) return failed(fault);
    state->runtime->shutdown();

    const double ratio = median(shown_ratio);
    std::printf(
        "registration scan burst: %d codes (%zu rows) typed and shown in %.2f ms; raised as scans "
        "into the list alone %.2f ms; typed into a plain field running the bare parse-and-lookup "
        "%.2f ms (medians of %d rounds)\n",
        kCodes, expected.size(), median(shown), median(listed), median(bare), kRounds);
    const bool met = ratio <= 1.5;
    std::printf(
        "target registration_scan_burst: %.2f x a plain field's bare parse-and-lookup (goal <= "
        "1.5) %s\n",
        ratio, met ? "MET" : "MISSED");
    return 0;
}

#include "bench_registration_scan.moc"
