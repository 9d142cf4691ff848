// The analytics charts' lines for one period ("Últimos 7 días": the nine key figures and the
// stock chart), built 10,000 times over:
// - as the screens build them: the path commands ("M x y L …") read by the shared ViewBoxPath
//   helper and each point mapped through its fit onto a 300 × 140 chart;
// - the peer: the same lines as QPainterPaths built from number arrays with the same mapping.
// Goal: the screens' way takes at most 2 times as long as the peer.

#include <QtQml/qqmlextensionplugin.h>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainterPath>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_qt.hpp"
#include "bench_timing.hpp"
#include "gui/ui/qml_window_host.hpp"

Q_IMPORT_QML_PLUGIN(DosarioPlugin)
Q_IMPORT_QML_PLUGIN(Dosario_CorePlugin)

using dosario::bench::median;
using dosario::bench::ms_since;

namespace {

constexpr int kRepetitions = 10000;
constexpr int kRounds = 1;
constexpr double kWidth = 300;
constexpr double kHeight = 140;
constexpr double kStroke = 2.5;

// The nine key figures' lines for "Últimos 7 días", then the stock chart's.
const std::array<const char*, 10> kPaths = {
    "M 0 80 L 20 60 L 40 40 L 60 45 L 80 20 L 100 10",
    "M 0 70 L 20 50 L 40 65 L 60 30 L 80 40 L 100 15",
    "M 0 90 L 20 80 L 40 50 L 60 60 L 80 30 L 100 20",
    "M 0 50 L 20 60 L 40 40 L 60 70 L 80 45 L 100 55",
    "M 0 30 L 20 45 L 40 35 L 60 60 L 80 50 L 100 75",
    "M 0 60 L 20 58 L 40 62 L 60 59 L 80 61 L 100 60",
    "M 0 80 L 20 75 L 40 50 L 60 45 L 80 30 L 100 25",
    "M 0 60 L 20 55 L 40 58 L 60 52 L 80 50 L 100 48",
    "M 0 20 L 20 35 L 40 30 L 60 50 L 80 65 L 100 80",
    "M 0 70 L 10 65 L 20 60 L 30 55 L 40 50 L 50 40 L 60 35 L 70 30 L 80 28 L 90 25 L 100 22",
};

// The shared helper on a chart of the cards' size, and a loop that builds every line `reps`
// times, returning the number of points mapped (so that nothing is optimised away).
constexpr const char* kScene = R"(import QtQuick
import Dosario
Item {
    ViewBoxPath { id: line; width: 300; height: 140; strokeWidth: 2.5 }
    function run(paths, reps) {
        let points = 0
        for (let r = 0; r < reps; ++r) {
            for (const commands of paths) {
                for (const sub of line.parse(commands))
                    points += sub.map(p => line.mapPoint(p)).length
            }
        }
        return points
    }
}
)";

struct Line {
    std::vector<double> xs;
    std::vector<double> ys;
};

// The lines as number arrays, read once outside the timing.
std::vector<Line> number_arrays() {
    std::vector<Line> out;
    for (const char* path : kPaths) {
        Line line;
        const QStringList tokens = QString::fromUtf8(path).split(QLatin1Char(' '));
        for (qsizetype i = 0; i + 2 < tokens.size(); i += 3) {
            line.xs.push_back(tokens[i + 1].toDouble());
            line.ys.push_back(tokens[i + 2].toDouble());
        }
        out.push_back(std::move(line));
    }
    return out;
}

// The peer: each line as a QPainterPath through the same stretch fit.
double peer_ms(const std::vector<Line>& lines, qsizetype& elements) {
    QElapsedTimer t;
    t.start();
    const double inset = kStroke / 2;
    for (int r = 0; r < kRepetitions; ++r) {
        for (const Line& line : lines) {
            QPainterPath path;
            for (std::size_t k = 0; k < line.xs.size(); ++k) {
                const QPointF p(inset + line.xs[k] / 100 * (kWidth - kStroke),
                                inset + line.ys[k] / 100 * (kHeight - kStroke));
                if (k == 0) {
                    path.moveTo(p);
                } else {
                    path.lineTo(p);
                }
            }
            elements += path.elementCount();
        }
    }
    return ms_since(t);
}

}  // namespace

int main(int argc, char** argv) {
    dosario::bench::use_offscreen_unless_set();
    QGuiApplication app(argc, argv);
    dosario::gui::apply_ui_defaults();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

    QQmlComponent component(&engine);
    component.setData(kScene, QUrl(QStringLiteral("qrc:/bench/ChartPaths.qml")));
    std::unique_ptr<QObject> scene(component.create());
    if (!scene) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    QStringList paths;
    for (const char* p : kPaths) paths << QString::fromUtf8(p);
    const std::vector<Line> lines = number_arrays();

    // One run of each (the helper's run takes tens of seconds), the peer right after ours.
    std::vector<double> ours;
    std::vector<double> peer;
    qsizetype points = 0;
    qsizetype elements = 0;
    for (int round = 0; round < kRounds; ++round) {
        QVariant result;
        QElapsedTimer t;
        t.start();
        QMetaObject::invokeMethod(scene.get(), "run", Q_RETURN_ARG(QVariant, result),
                                  Q_ARG(QVariant, QVariant(paths)),
                                  Q_ARG(QVariant, QVariant(kRepetitions)));
        ours.push_back(ms_since(t));
        points += result.toLongLong();
        peer.push_back(peer_ms(lines, elements));
    }
    const double ours_ms = median(ours);
    const double peer_ms_median = median(peer);
    const double ratio = peer_ms_median > 0 ? ours_ms / peer_ms_median : 0;
    if (points != elements) {
        std::fprintf(stderr, "the two ways built different lines: %lld against %lld points\n",
                     static_cast<long long>(points), static_cast<long long>(elements));
        return 1;
    }

    std::printf("ten chart lines x %d: path helper %.2f ms, QPainterPath from arrays %.2f ms\n",
                kRepetitions, ours_ms, peer_ms_median);
    std::printf("target chart_paths_vs_qpainterpath: %.2f x (goal <= 2 x) %s\n", ratio,
                ratio <= 2.0 ? "MET" : "MISSED");
    return 0;
}
