// The analytics charts' lines for each period ("Últimos 7 días": the nine key figures and the
// stock chart), read from their path commands ("M x y L …") and fitted onto a 300 × 140 chart,
// as on a change of period:
// - the screens' way: each chart's ViewBoxPolylines (the C++ half of the shared ViewBoxPath)
//   given its new commands through the property system, and its fitted lines read back as the
//   Shape's PathMultiline reads them;
// - the peer: a plain C++ parse of the same strings into QPainterPaths with the same mapping.
// Both run in turns in the same program; goal: the screens' way takes at most 2 times as long.

#include <QByteArray>
#include <QElapsedTimer>
#include <QMetaProperty>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QVariant>
#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "bench_qt.hpp"
#include "bench_timing.hpp"
#include "gui/ui/charts/view_box_polylines.hpp"

using dosario::bench::median;
using dosario::bench::ms_since;

namespace {

constexpr int kRepetitions = 1000;
constexpr int kRounds = 31;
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

// The screens' way: ten charts, each given another line at every repetition (as a new period
// gives each chart its own new line), written and read through the meta-object as the QML
// engine's bindings do; returns the points drawn.
qsizetype charts_run(std::vector<std::unique_ptr<dosario::gui::ViewBoxPolylines>>& charts,
                     const std::vector<QString>& paths) {
    const QMetaObject& meta = dosario::gui::ViewBoxPolylines::staticMetaObject;
    const QMetaProperty commands = meta.property(meta.indexOfProperty("commands"));
    const QMetaProperty polylines = meta.property(meta.indexOfProperty("polylines"));
    qsizetype points = 0;
    for (int r = 0; r < kRepetitions; ++r) {
        for (std::size_t k = 0; k < charts.size(); ++k) {
            QObject* chart = charts[k].get();
            commands.write(chart, paths[(k + static_cast<std::size_t>(r)) % paths.size()]);
            const auto lines = polylines.read(chart).value<QList<QPolygonF>>();
            for (const QPolygonF& line : lines) points += line.size();
        }
    }
    return points;
}

// The peer's reading of one "M x y L x y …" string into a path, through the same stretch fit.
QPainterPath plain_path(const QString& commands) {
    const QByteArray bytes = commands.toLatin1();
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    const double inset = kStroke / 2;
    QPainterPath path;
    char command = 0;
    const auto skip_blanks = [&] {
        while (p < end && *p == ' ') ++p;
    };
    while (true) {
        skip_blanks();
        if (p == end) break;
        if (*p == 'M' || *p == 'L') {
            command = *p++;
            continue;
        }
        double x = 0;
        double y = 0;
        p = std::from_chars(p, end, x).ptr;
        skip_blanks();
        p = std::from_chars(p, end, y).ptr;
        const QPointF at(inset + x / 100 * (kWidth - kStroke),
                         inset + y / 100 * (kHeight - kStroke));
        if (command == 'M') {
            path.moveTo(at);
        } else {
            path.lineTo(at);
        }
    }
    return path;
}

// The peer, over the same strings in the same order; returns the path elements built.
qsizetype peer_run(const std::vector<QString>& paths) {
    qsizetype elements = 0;
    for (int r = 0; r < kRepetitions; ++r) {
        for (std::size_t k = 0; k < paths.size(); ++k) {
            elements +=
                plain_path(paths[(k + static_cast<std::size_t>(r)) % paths.size()]).elementCount();
        }
    }
    return elements;
}

}  // namespace

int main(int argc, char** argv) {
    dosario::bench::QuickBench bench(argc, argv);
    std::vector<QString> paths;
    for (const char* p : kPaths) paths.push_back(QString::fromUtf8(p));
    std::vector<std::unique_ptr<dosario::gui::ViewBoxPolylines>> charts;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        auto chart = std::make_unique<dosario::gui::ViewBoxPolylines>();
        chart->setWidth(kWidth);
        chart->setHeight(kHeight);
        chart->setStrokeWidth(kStroke);
        chart->setOffset(QPointF(kWidth / 4, kHeight / 4));
        charts.push_back(std::move(chart));
    }

    // In turns, so that both see the same load of the machine.
    std::vector<double> ours;
    std::vector<double> peer;
    qsizetype points = 0;
    qsizetype elements = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        points += charts_run(charts, paths);
        ours.push_back(ms_since(t));
        t.restart();
        elements += peer_run(paths);
        peer.push_back(ms_since(t));
    }
    if (points != elements || points == 0) {
        std::fprintf(stderr, "the two ways built different lines: %lld against %lld points\n",
                     static_cast<long long>(points), static_cast<long long>(elements));
        return 1;
    }
    const double ours_ms = median(ours);
    const double peer_ms = median(peer);
    const double ratio = ours_ms / std::max(peer_ms, 1e-6);
    std::printf(
        "ten chart lines x %d, %d rounds: ViewBoxPolylines %.2f ms, plain parse into "
        "QPainterPath %.2f ms (medians)\n",
        kRepetitions, kRounds, ours_ms, peer_ms);
    std::printf("target chart_paths_vs_qpainterpath: %.2f x (goal <= 2 x) %s\n", ratio,
                ratio <= 2.0 ? "MET" : "MISSED");
    return 0;
}
