// The sales performance screen, offscreen at 1280 × 800:
// - the pointer sweeping the gross volume chart pixel by pixel: time from each pointer move that
//   moves the marker (it snaps to seven sample points, so most moves change nothing) to the next
//   frame on screen, 95th percentile over at least 150 such moves (goal: at most 16.7 ms, one
//   frame at 60 Hz); every one of them must have moved the marker's dot;
// - opening the date-range pop-up until it is drawn, against a bare Popup holding 70 Text cells
//   opened the same way, the median of 41 openings (goal: at most 2 times as long); each side
//   must show its pop-up when opened and no longer show it when closed. The screen builds its
//   pop-up on the first opening and keeps it; that first opening is printed beside.

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <string>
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

constexpr int kLegSteps = 200;
// Moves that must move the marker before the sweep ends, and the most legs it may take.
constexpr int kMarkerMoves = 150;
constexpr int kMostLegs = 200;

// The reference: a bare Popup of 70 Text cells, built when `open` turns true like ours.
constexpr const char* kBarePopup = R"(import QtQuick
import QtQuick.Controls
Item {
    property bool open: false
    Loader {
        objectName: "bare-popup"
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

/// The object a Loader of the scene named `name` has made, or null.
QObject* loaded(const SceneBench& scene, const char* name) {
    QQuickItem* loader = scene.find(name);
    return loader != nullptr ? loader->property("item").value<QObject*>() : nullptr;
}

/// Whether the pop-up made by the Loader named `loader` is shown.
bool shown(const SceneBench& scene, const char* loader) {
    const QObject* popup = loaded(scene, loader);
    return popup != nullptr && popup->property("visible").toBool();
}

/// Time to open the pop-up behind `flag` on the scene's root until drawn; closes it again. -1
/// when the flag was not written or the pop-up (made by the Loader named `loader`) was not shown
/// when opened or still shown when closed.
double open_once(const SceneBench& scene, const char* flag, const char* loader) {
    bool written = false;
    const double t =
        until_next_frame(scene.window(), [&] { written = scene.root()->setProperty(flag, true); });
    if (!written || !shown(scene, loader)) return -1;
    until_next_frame(scene.window(), [&] { written = scene.root()->setProperty(flag, false); });
    return written && !shown(scene, loader) ? t : -1;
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

    // Sweep the plot left to right and back, one pixel step after another, until the marker has
    // moved often enough; the frames of the moves that moved it are the ones that count.
    const QPointF origin = area->mapToScene(QPointF(0, area->height() / 2));
    const double span = area->width();
    auto dot_x = [&]() -> double {
        const QObject* dot = loaded(screen, "gross-volume-hover-dot");
        return dot != nullptr ? dot->property("x").toDouble() : -1e9;
    };
    std::vector<double> frames;
    std::vector<double> marker_frames;
    bool dot_followed = true;
    for (int i = 0; int(marker_frames.size()) < kMarkerMoves && i < kMostLegs * kLegSteps; ++i) {
        const int leg = i % kLegSteps;
        const double step = span / (kLegSteps - 1);
        const double x = (i / kLegSteps) % 2 == 0 ? step * leg : step * (kLegSteps - 1 - leg);
        const int index_before = area->property("sampleIndex").toInt();
        const double dot_before = dot_x();
        frames.push_back(
            until_next_frame(screen.window(), [&] { move_to(screen, origin + QPointF(x, 0)); }));
        if (i > 0 && area->property("sampleIndex").toInt() != index_before) {
            marker_frames.push_back(frames.back());
            dot_followed = dot_followed && dot_x() != dot_before;
        }
    }
    if (!dot_followed) return failed("the marker's dot did not follow the pointer");
    if (int(marker_frames.size()) < kMarkerMoves) {
        return failed("the sweep moved the marker only " + std::to_string(marker_frames.size()) +
                      " times");
    }
    const double p95 = percentile(marker_frames, 0.95);
    move_to(screen, QPointF(2, 2));

    SceneBench bare;
    if (!bare.load(bench.engine(), kBarePopup, {1280, 800})) return 1;
    next_frame(bare.window());
    // Both opened in turns, so that a busy machine slows both alike.
    std::vector<double> ours_times;
    std::vector<double> bare_times;
    for (int i = 0; i < kOpenRounds; ++i) {
        ours_times.push_back(open_once(screen, "dateRangePopupOpen", "date-range-popup"));
        bare_times.push_back(open_once(bare, "open", "bare-popup"));
        if (ours_times.back() < 0) return failed("the date-range pop-up did not open and close");
        if (bare_times.back() < 0) return failed("the bare pop-up did not open and close");
    }
    const double ours = percentile(ours_times, 0.5);
    const double reference = percentile(bare_times, 0.5);
    const double ratio = reference > 0 ? ours / reference : 0;

    std::printf(
        "hover frames: %zu moves, %zu of them moved the marker: median %.2f ms; all moves: median "
        "%.2f ms, p95 %.2f ms; pop-up open %.2f ms, bare pop-up %.2f ms (the first opening "
        "%.2f ms, bare %.2f ms)\n",
        frames.size(), marker_frames.size(), percentile(marker_frames, 0.5),
        percentile(frames, 0.5), percentile(frames, 0.95), ours, reference, ours_times.front(),
        bare_times.front());
    std::printf("target performance_hover_frame_p95: %.2f ms (goal <= 16.7 ms) %s\n", p95,
                p95 <= 16.7 ? "MET" : "MISSED");
    std::printf("target date_popup_open_vs_bare: %.2f x (goal <= 2 x) %s\n", ratio,
                ratio <= 2.0 ? "MET" : "MISSED");
    return 0;
}
