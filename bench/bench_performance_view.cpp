// The sales performance screen, offscreen at 1280 × 800:
// - the pointer sweeping the gross volume chart pixel by pixel: time from each pointer move that
//   moves the marker (it snaps to seven sample points, so most moves change nothing) to the next
//   frame on screen, 95th percentile over at least 150 such moves (goal: at most 16.7 ms, one
//   frame at 60 Hz); every one of them must have moved the marker's dot;
// - what a user pays for the date-range pop-up on entering the screen: its first opening, until
//   drawn, on a screen built anew, against the first opening of a bare Popup holding 70 Text
//   cells on a scene built anew, the median over 21 entries (goal: at most 2 times as long). Both
//   build their pop-up on the first opening and keep it, hidden, for the next ones; the
//   reopenings of the kept pop-ups are printed beside. Each side must show its pop-up when
//   opened and no longer show it when closed. For the record, the plainest Qt Quick form of the
//   same pop-up, opened the same way over the same screen: plain Rectangles and Texts for the
//   nine presets, the two date boxes, the two months' weekday initials and 35 day discs each,
//   and the two buttons, on a rounded card.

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

// The reference: a bare Popup of 70 Text cells, built when `open` first turns true and kept,
// hidden, between openings, like ours.
constexpr const char* kBarePopup = R"(import QtQuick
import QtQuick.Controls
Item {
    id: bare
    property bool open: false
    property bool made: false
    onOpenChanged: if (open) made = true
    Loader {
        objectName: "bare-popup"
        active: bare.made
        sourceComponent: Popup {
            x: 24; y: 92; width: 720; height: 400; visible: bare.open
            Grid {
                columns: 7
                Repeater { model: 70; Text { required property int index; text: index + 1 } }
            }
        }
    }
}
)";
// The plainest form of the screen's pop-up over the same screen, built on the first opening and
// kept, hidden, between openings, like the screen's own.
constexpr const char* kPlainPopup = R"(import QtQuick
import Dosario.Performance
import Dosario.Widgets
Item {
    id: plain
    property bool open: false
    property bool made: false
    onOpenChanged: if (open) made = true
    PerformanceView { anchors.fill: parent }
    Loader {
        objectName: "plain-popup"
        anchors.fill: parent
        active: plain.made
        visible: plain.open
        sourceComponent: Rectangle {
            x: 24; y: 92; width: 720; height: 400; radius: 16
            color: Colors.white; border.width: 1; border.color: Colors.slate200
            Column {
                x: 16; y: 16; spacing: 4
                Repeater {
                    model: PerformanceFigures.presets
                    Rectangle {
                        required property string modelData
                        width: 148; height: 32; radius: 8; color: Colors.transparent
                        Text { x: 12; anchors.verticalCenter: parent.verticalCenter; text: parent.modelData }
                    }
                }
            }
            Column {
                x: 200; y: 20; spacing: 16
                Row {
                    spacing: 16
                    Repeater {
                        model: ["Inicio", "Final"]
                        Rectangle {
                            required property string modelData
                            width: 200; height: 28; radius: 6; border.width: 1; border.color: Colors.slate200
                            Text { x: 8; anchors.verticalCenter: parent.verticalCenter; text: parent.modelData }
                        }
                    }
                }
                Row {
                    spacing: 24
                    Repeater {
                        model: ["mayo de 2026", "junio de 2026"]
                        Column {
                            required property string modelData
                            spacing: 10
                            Text { text: parent.modelData; font.weight: 600 }
                            Grid {
                                columns: 7; spacing: 4
                                Repeater { model: ["LU", "MA", "MI", "JU", "VI", "SA", "DO"]; Text { required property string modelData; width: 28; text: modelData } }
                                Repeater {
                                    model: 35
                                    Rectangle {
                                        required property int index
                                        width: 28; height: 28; radius: 14; color: Colors.transparent
                                        Text { anchors.centerIn: parent; text: parent.index + 1 }
                                    }
                                }
                            }
                        }
                    }
                }
                Row {
                    spacing: 12
                    Repeater {
                        model: ["Borra", "Aplica"]
                        Rectangle {
                            required property string modelData
                            width: 80; height: 28; radius: 6; border.width: 1; border.color: Colors.slate200
                            Text { anchors.centerIn: parent; text: parent.modelData }
                        }
                    }
                }
            }
        }
    }
}
)";

// Entries into the screen (each a first opening), and reopenings after each.
constexpr int kEntries = 21;
constexpr int kReopenings = 3;

constexpr const char* kScreen = "import Dosario.Performance\nPerformanceView {}\n";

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
    if (!screen.load(bench.engine(), kScreen, {1280, 800})) return 1;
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

    // Each entry builds the screen, and the bare scene, anew; both in turns, so that a busy
    // machine slows both alike.
    std::vector<double> plain_first;
    std::vector<double> plain_again;
    std::vector<double> ours_first;
    std::vector<double> bare_first;
    std::vector<double> ours_again;
    std::vector<double> bare_again;
    const auto enter = [&](const QByteArray& source, const char* flag, const char* loader,
                           std::vector<double>& first, std::vector<double>& again) {
        SceneBench scene;
        if (!scene.load(bench.engine(), source, {1280, 800})) return false;
        next_frame(scene.window());
        first.push_back(open_once(scene, flag, loader));
        if (first.back() < 0) return false;
        for (int i = 0; i < kReopenings; ++i) {
            again.push_back(open_once(scene, flag, loader));
            if (again.back() < 0) return false;
        }
        return true;
    };
    for (int i = 0; i < kEntries; ++i) {
        if (!enter(kScreen, "dateRangePopupOpen", "date-range-popup", ours_first, ours_again))
            return failed("the date-range pop-up did not open and close");
        if (!enter(kBarePopup, "open", "bare-popup", bare_first, bare_again))
            return failed("the bare pop-up did not open and close");
        if (!enter(kPlainPopup, "open", "plain-popup", plain_first, plain_again))
            return failed("the plain pop-up over the screen did not open and close");
    }
    const double ours = percentile(ours_first, 0.5);
    const double reference = percentile(bare_first, 0.5);
    const double ratio = reference > 0 ? ours / reference : 0;
    const double ours_kept = percentile(ours_again, 0.5);
    const double bare_kept = percentile(bare_again, 0.5);

    std::printf(
        "hover frames: %zu moves, %zu of them moved the marker: median %.2f ms; all moves: median "
        "%.2f ms, p95 %.2f ms\n",
        frames.size(), marker_frames.size(), percentile(marker_frames, 0.5),
        percentile(frames, 0.5), percentile(frames, 0.95));
    std::printf(
        "date-range pop-up: first opening on entering the screen %.2f ms, bare pop-up %.2f ms; "
        "reopening the kept pop-up %.2f ms, bare %.2f ms, %.2f x (medians)\n",
        ours, reference, ours_kept, bare_kept, bare_kept > 0 ? ours_kept / bare_kept : 0);
    const double plain = percentile(plain_first, 0.5);
    std::printf(
        "date-range pop-up: the same content as plain Rectangles and Texts over the same screen, "
        "first opening %.2f ms, %.2f x the bare pop-up; reopening %.2f ms (medians)\n",
        plain, reference > 0 ? plain / reference : 0, percentile(plain_again, 0.5));
    std::printf("target performance_hover_frame_p95: %.2f ms (goal <= 16.7 ms) %s\n", p95,
                p95 <= 16.7 ? "MET" : "MISSED");
    std::printf("target date_popup_open_vs_bare: %.2f x (goal <= 2 x) %s\n", ratio,
                ratio <= 2.0 ? "MET" : "MISSED");
    return 0;
}
