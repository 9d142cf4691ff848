// The sales performance screen, offscreen at 1280 × 800:
// - the pointer sweeping the gross volume chart: time from each pointer move to the next frame on
//   screen, 95th percentile (goal: at most 16.7 ms, one frame at 60 Hz);
// - opening the date-range pop-up until it is drawn, against a bare Popup holding 70 Text cells
//   opened the same way (goal: at most 2 times as long).

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_qt.hpp"
#include "bench_timing.hpp"
#include "gui/ui/qml_modules.hpp"

using dosario::bench::failed;
using dosario::bench::next_frame;
using dosario::bench::percentile;
using dosario::bench::SceneBench;
using dosario::bench::until_next_frame;

namespace {

constexpr int kSweepSteps = 400;

// The reference: a bare Popup of 70 Text cells, built when `open` turns true like ours.
constexpr const char* kBarePopup = R"(import QtQuick
import QtQuick.Controls
Item {
    property bool open: false
    Loader {
        active: parent.open
        sourceComponent: Popup {
            x: 24; y: 92; width: 720; height: 400; visible: true
            Grid {
                columns: 7
                Repeater { model: 70; Text { required property int index; text: index + 1 } }
            }
        }
    }
}
)";
constexpr int kOpenRounds = 41;

/// Moves the pointer to `at` in the scene's window.
void move_to(const SceneBench& scene, QPointF at) {
    QMouseEvent move(QEvent::MouseMove, at, at, scene.window()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QGuiApplication::sendEvent(scene.window(), &move);
}

/// Time to open the pop-up behind `flag` on the scene's root until drawn; closes it again.
double open_once(const SceneBench& scene, const char* flag) {
    const double t =
        until_next_frame(scene.window(), [&] { scene.root()->setProperty(flag, true); });
    until_next_frame(scene.window(), [&] { scene.root()->setProperty(flag, false); });
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    dosario::bench::QuickBench bench(argc, argv);
    SceneBench screen;
    if (!screen.load(bench.engine(), "import Dosario.Performance\nPerformanceView {}\n",
                     {1280, 800}))
        return 1;
    next_frame(screen.window());
    QQuickItem* area = screen.find("gross-volume-hover-area");
    if (area == nullptr) return failed("no gross volume chart");

    // Sweep the plot left to right and back, one pixel step after another.
    const QPointF origin = area->mapToScene(QPointF(0, area->height() / 2));
    const double span = area->width();
    std::vector<double> frames;
    for (int i = 0; i < kSweepSteps; ++i) {
        const int leg = i % 200;
        const double x = (i / 200) % 2 == 0 ? span * leg / 199.0 : span * (199 - leg) / 199.0;
        frames.push_back(
            until_next_frame(screen.window(), [&] { move_to(screen, origin + QPointF(x, 0)); }));
    }
    const double p95 = percentile(frames, 0.95);
    move_to(screen, QPointF(2, 2));

    SceneBench bare;
    if (!bare.load(bench.engine(), kBarePopup, {1280, 800})) return 1;
    next_frame(bare.window());
    // Both opened in turns, so that a busy machine slows both alike.
    std::vector<double> ours_times;
    std::vector<double> bare_times;
    for (int i = 0; i < kOpenRounds; ++i) {
        ours_times.push_back(open_once(screen, "dateRangePopupOpen"));
        bare_times.push_back(open_once(bare, "open"));
    }
    const double ours = percentile(ours_times, 0.5);
    const double reference = percentile(bare_times, 0.5);
    const double ratio = reference > 0 ? ours / reference : 0;

    std::printf("hover frames: %zu, median %.2f ms; pop-up open %.2f ms, bare pop-up %.2f ms\n",
                frames.size(), percentile(frames, 0.5), ours, reference);
    std::printf("target performance_hover_frame_p95: %.2f ms (goal <= 16.7 ms) %s\n", p95,
                p95 <= 16.7 ? "MET" : "MISSED");
    std::printf("target date_popup_open_vs_bare: %.2f x (goal <= 2 x) %s\n", ratio,
                ratio <= 2.0 ? "MET" : "MISSED");
    return 0;
}
