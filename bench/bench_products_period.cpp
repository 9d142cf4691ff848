// The products screen's detail form, offscreen at 1280 × 800, with every analytics chart shown
// and its date-range picker open: time from choosing a preset in the picker to the next frame on
// screen, 95th percentile over all thirteen presets in turn (goal: at most 16.7 ms, one frame at
// 60 Hz). Frames are drawn as soon as they are asked for, without the offscreen platform's idle
// wait.

#include <QJSEngine>
#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_qt.hpp"
#include "bench_timing.hpp"
#include "gui/ui/qml_modules.hpp"

using dosario::bench::failed;
using dosario::bench::percentile;
using dosario::bench::until_next_frame;

namespace {

constexpr int kRounds = 20;

// The screen with one product's detail form open and the ten chart flags at their default, on.
constexpr const char* kScene = R"(import QtQuick
import Dosario.State
import Dosario.Products
ProductsView {
    Component.onCompleted: {
        ProductsState.selectedProduct = {
            cn: "712345", name: "Ibuprofeno Cinfa 600 mg", description: "40 comprimidos",
            image: "", stock: 45, optimalStock: 40, rotation: 2.5, cost: "3,20 €",
            comparePrice: "3,05 €", costValue: "144,00 €", saleValue: "297,00 €",
            subtotal: "270,00 €", retention: "10,80 €", total: "280,80 €",
            date: "10/05/2026 09:10", costAmount: 3.2, comparePriceAmount: 3.05 }
        ProductsState.detailOpen = true
    }
}
)";

/// Calls the QML function `name` of `object` with `args`; false when it is missing or throws.
bool call(QQmlEngine& engine, QObject* object, const char* name, const QJSValueList& args = {}) {
    const QJSValue self = engine.newQObject(object);
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    const QJSValue fn = self.property(QString::fromLatin1(name));
    if (!fn.isCallable()) return false;
    return !fn.callWithInstance(self, args).isError();
}

}  // namespace

int main(int argc, char** argv) {
    dosario::bench::QuickBench bench(argc, argv);
    QQmlEngine& engine = bench.engine();
    dosario::bench::SceneBench scene;
    if (!scene.load(engine, kScene, {1280, 800})) return 1;
    QObject* root = scene.root();
    QQuickWindow& window = *scene.window();

    auto* place = root->findChild<QQuickItem*>(QStringLiteral("detail-form-place"));
    QObject* form = place != nullptr ? place->property("item").value<QObject*>() : nullptr;
    if (form == nullptr || !call(engine, form, "openDateRangePicker")) {
        return failed("no detail form to open the picker from");
    }
    until_next_frame(&window, [] {});
    until_next_frame(&window, [] {});
    QObject* picker = form->property("dateRangePicker").value<QObject*>();
    if (picker == nullptr) return failed("no date-range picker");
    const QStringList presets = picker->property("periodPresets").toStringList();
    const int items = int(form->findChildren<QQuickItem*>().size());

    if (presets.size() < 2) return failed("the picker offers too few presets");

    // Every choice must reach the picker: a preset not taken stops the bench, with no target.
    std::vector<double> frames;
    for (int round = 0; round < kRounds; ++round) {
        for (const QString& preset : presets) {
            bool called = false;
            frames.push_back(until_next_frame(&window, [&] {
                called = call(engine, picker, "choosePreset", {QJSValue(preset)});
            }));
            if (!called || picker->property("selectedPeriod").toString() != preset) {
                return failed("the picker did not take the preset \"" + preset.toStdString() +
                              "\"");
            }
        }
    }
    // The same number of frames that change nothing: what drawing the screen costs alone.
    std::vector<double> idle;
    for (std::size_t i = 0; i < frames.size(); ++i)
        idle.push_back(until_next_frame(&window, [] {}));
    const double p95 = percentile(frames, 0.95);
    std::printf(
        "period changes: %zu over %lld presets, median %.2f ms; frames without a change: median "
        "%.2f ms, p95 %.2f ms; form items: %d\n",
        frames.size(), static_cast<long long>(presets.size()), percentile(frames, 0.5),
        percentile(idle, 0.5), percentile(idle, 0.95), items);
    std::printf("target analytics_period_change_p95: %.2f ms (goal <= 16.7 ms) %s\n", p95,
                p95 <= 16.7 ? "MET" : "MISSED");
    return 0;
}
