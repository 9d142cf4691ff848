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
// - what a user waits on the main window (1400 × 900) on the way from the sidebar to the pop-up,
//   clicking as a user does: a click on "Rendimiento" until the screen is drawn, against building
//   and drawing the same screen with its pop-ups left out in a scene of the same size, the
//   median over 19 entries (goal: at most 1.4 times as long: making the pop-up is no part of
//   entering the screen, which every user pays for whether the pop-up opens or not); and, on
//   every third of them, the entry and the first opening that follows (a click on the screen
//   folds the sidebar away, then a click on "Intervalo de fechas" until the pop-up is drawn)
//   together, against the screen alone and the bare pop-up's first opening over it, the median
//   over 7 (goal: at most 2.5 times as long). Work moved between the entry and the first opening
//   leaves the second unchanged and shows in the first, and in the first opening's target.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_input.hpp"
#include "bench_qt.hpp"
#include "bench_timing.hpp"
#include "gui/handlers/callbacks.hpp"
#include "gui/ui/qml_modules.hpp"

using dosario::bench::click;
using dosario::bench::failed;
using dosario::bench::find_item;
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
// hidden, between openings, like ours. On the way from the sidebar it opens over the screen
// alone, which goes into the place under it.
constexpr const char* kBarePopup = R"(import QtQuick
import QtQuick.Controls
Item {
    id: bare
    property bool open: false
    property bool made: false
    onOpenChanged: if (open) made = true
    Item { objectName: "screen-place"; anchors.fill: parent }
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

// The way a user takes to the pop-up on the main window: a click on "Rendimiento" in the sidebar
// until the screen is drawn, a click on the screen (which folds the sidebar away) and, once the
// sidebar has settled, a click on "Intervalo de fechas" until the pop-up is drawn. Each entry
// first leaves the screen for another page ("Albaranes"); a round that opens the pop-up ends by
// closing it with a second click on its selector and opening the sidebar again with a click on
// its column. Every round enters the screen; every third one goes on to the pop-up. The peer is
// the same screen with its pop-ups left out, built and drawn in a scene of the screen's size, and
// on the rounds that open the pop-up, the bare pop-up's first opening over it.
constexpr int kEntryRounds = 19;
constexpr int kOpeningEvery = 3;
constexpr QSize kMainWindow{1400, 900};

/// The touch area of the sidebar row `row` in the sidebar section `section`, or null.
QQuickItem* sidebar_touch(QQuickItem* root, const char* section, const char* row) {
    return find_item(
        find_item(find_item(root, QString::fromLatin1(section)), QString::fromLatin1(row)),
        QStringLiteral("row-touch"));
}

/// Draws frames until the sidebar's column has reached its folded or open width.
void settle_sidebar(QQuickWindow* window) {
    QQuickItem* sidebar = find_item(window->contentItem(), QStringLiteral("sidebar"));
    QElapsedTimer t;
    t.start();
    while (sidebar != nullptr && t.elapsed() < 2000) {
        const double width = sidebar->property("panelWidth").toDouble();
        if (width == 80 || width == 260) break;
        next_frame(window);
    }
    next_frame(window);
}

/// The performance screen the main window shows, or null.
QQuickItem* performance_screen(QQuickItem* root) {
    QQuickItem* page = find_item(root, QStringLiteral("performance-page"));
    return page != nullptr ? page->property("item").value<QQuickItem*>() : nullptr;
}

/// Whether the screen's date-range pop-up is made and shown.
bool popup_shown(QQuickItem* screen) {
    QQuickItem* loader = find_item(screen, QStringLiteral("date-range-popup"));
    const QObject* popup = loader != nullptr ? loader->property("item").value<QObject*>() : nullptr;
    return popup != nullptr && loader->isVisible() && popup->property("visible").toBool();
}

/// Times of one side: every entry, and the first openings after the entries that go on.
struct WayTimes {
    std::vector<double> enter;
    std::vector<double> open;
    std::vector<double> enter_and_open;
};

/// The main window on the user's way to the pop-up.
class UserWay {
  public:
    explicit UserWay(const dosario::bench::MainWindowBench& main) : main_(main) {}

    /// Leaves the screen, then enters it from the sidebar until drawn; the time taken, or -1
    /// when a click did not get there.
    double enter() {
        QQuickWindow* quick = main_.quick();
        QQuickItem* root = quick->contentItem();
        auto pane = main_.window().pane_state();
        until_next_frame(quick,
                         [&] { click(quick, sidebar_touch(root, "section-7", "third-entry")); });
        QQuickItem* entry = sidebar_touch(root, "section-5", "first-entry");
        if (pane.get_left_page() != "Albaranes" || entry == nullptr) return -1;
        const double t = until_next_frame(quick, [&] { click(quick, entry); });
        screen_ = performance_screen(root);
        if (pane.get_left_page() != "Rendimiento" || screen_ == nullptr) return -1;
        entered_size_ = screen_->size();
        return t;
    }

    /// On the screen just entered: folds the sidebar away and opens the pop-up until drawn; the
    /// time of the opening, or -1 when a click did not do what it should. Closes the pop-up and
    /// opens the sidebar again.
    double open_popup() {
        QQuickWindow* quick = main_.quick();
        click(quick, find_item(screen_, QStringLiteral("screen-title")));
        settle_sidebar(quick);
        QQuickItem* selector = find_item(screen_, QStringLiteral("date-range-selector"));
        if (!main_.window().menu_state().get_collapsed() || selector == nullptr) return -1;
        opened_size_ = screen_->size();
        const double t = until_next_frame(quick, [&] { click(quick, selector); });
        if (!popup_shown(screen_)) return -1;
        until_next_frame(quick, [&] { click(quick, selector); });
        if (popup_shown(screen_)) return -1;
        click(quick, find_item(quick->contentItem(), QStringLiteral("logo")));
        settle_sidebar(quick);
        return main_.window().menu_state().get_collapsed() ? -1 : t;
    }

    /// The screen's size when entered (the sidebar open) and when it opened the pop-up (folded).
    [[nodiscard]] QSize entered_size() const { return entered_size_.toSize(); }
    [[nodiscard]] QSize opened_size() const { return opened_size_.toSize(); }

  private:
    const dosario::bench::MainWindowBench& main_;
    QQuickItem* screen_ = nullptr;
    QSizeF entered_size_;
    QSizeF opened_size_;
};

/// One round of the peer in `scene` (the bare pop-up's, at the size the user's screen opened its
/// pop-up at): the screen alone (its pop-up loaders emptied before they complete, so that they
/// make nothing whatever they are bound to) built and drawn at the size the user's screen was
/// entered at; when `open`, the bare pop-up's first opening over it at the size the user's screen
/// opened its pop-up at. The scene's window is kept from round to round, as the main window is,
/// and the bare pop-up is made anew for each opening. False when the screen did not build or
/// the pop-up did not open and close.
bool peer_round(const SceneBench& scene, QQmlComponent& screen_component, const UserWay& way,
                bool open, WayTimes& times) {
    QQmlEngine& engine = *screen_component.engine();
    std::unique_ptr<QObject> screen;
    const double enter = until_next_frame(scene.window(), [&] {
        screen.reset(screen_component.beginCreate(engine.rootContext()));
        if (screen == nullptr) return;
        for (const char* name : {"date-range-popup", "granularity-menu"}) {
            if (auto* loader = screen->findChild<QObject*>(QString::fromLatin1(name))) {
                loader->setProperty("sourceComponent",
                                    QVariant::fromValue<QQmlComponent*>(nullptr));
            }
        }
        screen_component.completeCreate();
        if (auto* item = qobject_cast<QQuickItem*>(screen.get())) {
            item->setParentItem(scene.find("screen-place"));
            item->setSize(way.entered_size());
        }
    });
    auto* item = qobject_cast<QQuickItem*>(screen.get());
    QQuickItem* loader = find_item(item, QStringLiteral("date-range-popup"));
    if (item == nullptr || find_item(item, QStringLiteral("date-range-selector")) == nullptr ||
        loader == nullptr || loader->property("item").value<QObject*>() != nullptr) {
        return false;
    }
    times.enter.push_back(enter);
    if (open) {
        item->setSize(way.opened_size());
        next_frame(scene.window());
        const double opening = open_once(scene, "open", "bare-popup");
        if (opening < 0 || !scene.root()->setProperty("made", false)) return false;
        times.open.push_back(opening);
        times.enter_and_open.push_back(enter + opening);
    }
    screen.reset();
    next_frame(scene.window());
    return true;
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

    // The user's way to the pop-up on the main window, and its peer, in turns.
    dosario::bench::MainWindowBench main_window;
    if (!main_window.error().empty()) return failed(main_window.error());
    dosario::gui::handlers::register_pane_handlers(main_window.window());
    main_window.show(kMainWindow);
    QQuickWindow* quick = main_window.quick();
    for (int i = 0; i < 3; ++i) next_frame(quick);
    for (const char* section : {"section-5", "section-7"}) {
        until_next_frame(quick, [&] {
            click(quick, sidebar_touch(quick->contentItem(), section, "section-row"));
        });
    }
    QQmlEngine& main_engine = *main_window.window().host().engine();
    QQmlComponent screen_component(&main_engine);
    screen_component.setData(kScreen, QUrl(QStringLiteral("qrc:/bench/Screen.qml")));
    UserWay way(main_window);
    SceneBench peer;
    WayTimes user;
    WayTimes alone;
    for (int i = 0; i < kEntryRounds; ++i) {
        const bool open = i % kOpeningEvery == 0;
        const double enter = way.enter();
        const double opening = enter >= 0 && open ? way.open_popup() : 0;
        if (enter < 0 || opening < 0)
            return failed("the way from the sidebar to the date-range pop-up did not get there");
        user.enter.push_back(enter);
        if (open) {
            user.open.push_back(opening);
            user.enter_and_open.push_back(enter + opening);
        }
        if (i == 0 && !peer.load(main_engine, kBarePopup, way.opened_size()))
            return failed("the scene of the screen alone did not build");
        if (!peer_round(peer, screen_component, way, open, alone))
            return failed("the screen alone did not build or the bare pop-up did not open");
    }
    const double enter_ms = percentile(user.enter, 0.5);
    const double enter_alone_ms = percentile(alone.enter, 0.5);
    const double enter_ratio = enter_alone_ms > 0 ? enter_ms / enter_alone_ms : 0;
    const double way_ms = percentile(user.enter_and_open, 0.5);
    const double way_alone_ms = percentile(alone.enter_and_open, 0.5);
    const double way_ratio = way_alone_ms > 0 ? way_ms / way_alone_ms : 0;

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
    std::printf(
        "date-range pop-up from the sidebar: entering the screen %.2f ms, the screen alone %.2f ms "
        "(medians of %zu); entering and the first opening %.2f ms (opening %.2f ms), the screen "
        "alone and the bare pop-up's first opening over it %.2f ms (opening %.2f ms) (medians of "
        "%zu)\n",
        enter_ms, enter_alone_ms, user.enter.size(), way_ms, percentile(user.open, 0.5),
        way_alone_ms, percentile(alone.open, 0.5), user.open.size());
    std::printf("target performance_hover_frame_p95: %.2f ms (goal <= 16.7 ms) %s\n", p95,
                p95 <= 16.7 ? "MET" : "MISSED");
    std::printf("target date_popup_open_vs_bare: %.2f x (goal <= 2 x) %s\n", ratio,
                ratio <= 2.0 ? "MET" : "MISSED");
    std::printf("target date_popup_entry_and_open_vs_screen_alone: %.2f x (goal <= 2.5 x) %s\n",
                way_ratio, way_ratio <= 2.5 ? "MET" : "MISSED");
    std::printf("target performance_entry_vs_screen_alone: %.2f x (goal <= 1.4 x) %s\n",
                enter_ratio, enter_ratio <= 1.4 ? "MET" : "MISSED");
    return 0;
}
