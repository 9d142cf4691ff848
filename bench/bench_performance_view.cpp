// The sales performance screen, offscreen at 1280 × 800:
// - the pointer sweeping the gross volume chart: time from each pointer move to the next frame on
//   screen, 95th percentile (goal: at most 16.7 ms, one frame at 60 Hz);
// - opening the date-range pop-up until it is drawn, against a bare Popup holding 70 Text cells
//   opened the same way (goal: at most 2 times as long).

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_qt.hpp"
#include "bench_timing.hpp"
#include "gui/ui/qml_modules.hpp"
#include "gui/ui/qml_window_host.hpp"

using dosario::bench::ms_since;
using dosario::bench::percentile;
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

/// A window showing the QML `source`, laid out and drawn once.
struct Scene {
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QObject> root;

    bool load(QQmlEngine& engine, const QByteArray& source) {
        QQmlComponent component(&engine);
        component.setData(source, QUrl(QStringLiteral("qrc:/bench/Scene.qml")));
        root.reset(component.create());
        auto* item = qobject_cast<QQuickItem*>(root.get());
        if (item == nullptr) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return false;
        }
        window = std::make_unique<QQuickWindow>();
        item->setParentItem(window->contentItem());
        item->setSize(QSizeF(1280, 800));
        window->resize(1280, 800);
        window->show();
        until_next_frame(window.get(), [] {});
        until_next_frame(window.get(), [] {});
        return true;
    }

    [[nodiscard]] QQuickItem* find(const char* name) const {
        return root->findChild<QQuickItem*>(QString::fromLatin1(name));
    }

    void move_to(QPointF at) const {
        QMouseEvent move(QEvent::MouseMove, at, at, window->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QGuiApplication::sendEvent(window.get(), &move);
    }
};

/// Time to open the pop-up behind `flag` on the scene's root until drawn; closes it again.
double open_once(const Scene& scene, const char* flag) {
    const double t =
        until_next_frame(scene.window.get(), [&] { scene.root->setProperty(flag, true); });
    until_next_frame(scene.window.get(), [&] { scene.root->setProperty(flag, false); });
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    dosario::bench::use_offscreen_unless_set();
    QGuiApplication app(argc, argv);
    dosario::gui::apply_ui_defaults();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

    Scene screen;
    if (!screen.load(engine, "import Dosario.Performance\nPerformanceView {}\n")) return 1;
    QQuickItem* area = screen.find("gross-volume-hover-area");
    if (area == nullptr) {
        std::fprintf(stderr, "no gross volume chart\n");
        return 1;
    }

    // Sweep the plot left to right and back, one pixel step after another.
    const QPointF origin = area->mapToScene(QPointF(0, area->height() / 2));
    const double span = area->width();
    std::vector<double> frames;
    for (int i = 0; i < kSweepSteps; ++i) {
        const int leg = i % 200;
        const double x = (i / 200) % 2 == 0 ? span * leg / 199.0 : span * (199 - leg) / 199.0;
        frames.push_back(
            until_next_frame(screen.window.get(), [&] { screen.move_to(origin + QPointF(x, 0)); }));
    }
    const double p95 = percentile(frames, 0.95);
    screen.move_to(QPointF(2, 2));

    Scene bare;
    if (!bare.load(engine, kBarePopup)) return 1;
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
