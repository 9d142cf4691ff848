// The order-proposal workspace on the main window with the order handlers behind it:
// - scrolling 100 shown lines of a 10,000-line proposal: the 95th percentile of the frame time,
//   and the same next to a plain ListView of the same rows with one Text per cell (goal: 2x);
// - a header click on a 100,000-line proposal until the first page (at the page size the
//   workspace opens with) is drawn, next to the plainest sort of the same keys, a
//   std::stable_sort of the lines' positions comparing their stock as the model does (goal:
//   1.2x), and split in two against peers written here: the part of the click that grows with
//   the lines next to that plain sort (goal: 1.2x), and the rest, the same click on a few lines,
//   next to a click on a plain header over a plain list of the same rows that sets the page's
//   rows (goal: 7x); the same with 100 lines per page and the click next to the model's own sort
//   are printed for the record;
// - a digit typed into a line's units until drawn (goal: 16.7 ms), with no line re-created and
//   the focus kept;
// - a character typed into the open search box of the 10,000-line proposal at the page size
//   the workspace opens with, until the new rows are drawn (goal: 16.7 ms), with no row created
//   or destroyed, next to rebuilding the same rows from the proposal's lines with the same
//   search over the lower-cased search keys the workspace keeps, as the workspace's own search
//   does (goal: 2x); the rebuild that lower-cases every field as it reads it is printed for the
//   record. So is the same search over the plainest Qt Quick form of it: a plain text field over
//   a plain ListView of the same rows (one Text per cell) in a view of the same size, each
//   keystroke followed by the same rebuild, next to the rebuild timed for the target.
// Frames are drawn as soon as they are asked for, without the offscreen platform's idle wait.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "bench_qt.hpp"
#include "bench_timing.hpp"
#include "gui/handlers/orders.hpp"
#include "gui/proposals/proposal_model.hpp"
#include "gui/proposals/proposal_rows.hpp"
#include "gui/ui/models/row_models.hpp"
#include "gui/ui/qml_modules.hpp"
#include "model/unicode_lower.hpp"

using dosario::bench::failed;
using dosario::bench::find_item;
using dosario::bench::ms_since;
using dosario::bench::percentile;

namespace {

using namespace dosario;
using namespace dosario::gui;
using proposals::ProposalGroup;
using proposals::ProposalLine;

constexpr int kScrollLines = 10000;
constexpr int kSortLines = 100000;
constexpr int kFewLines = 20;
constexpr int kPageSize = 100;
// How many times as long as a plain click that shows the same page the click on a few lines
// may take.
constexpr double kOwnCostGoal = 7;

double median(std::vector<double> v) {
    return percentile(std::move(v), 0.5);
}

// The sample proposal's lines repeated up to `count`, each with a code of its own.
ProposalGroup scaled_sample(int count) {
    const ProposalGroup sample = proposals::build_sample_proposal();
    ProposalGroup group = sample;
    group.lines.clear();
    group.lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        ProposalLine line = sample.lines[static_cast<std::size_t>(i) % sample.lines.size()];
        line.code = std::to_string(100000 + i);
        line.stock = (i * 7919) % 503 - 20;
        group.lines.push_back(std::move(line));
    }
    return group;
}

// Asks for a frame and waits, sleeping between events, until it has been drawn and swapped.
void draw(QQuickWindow* window) {
    dosario::bench::next_frame(window);
}

// Frame times of scrolling `flick` down and up again in 11 px steps.
std::vector<double> scroll_frames(QQuickWindow* window, QObject* flick) {
    std::vector<double> frames;
    const double end =
        flick->property("contentHeight").toDouble() - flick->property("height").toDouble();
    for (int pass = 0; pass < 2; ++pass) {
        for (double y = 0; y <= end; y += 11) {
            QElapsedTimer t;
            t.start();
            flick->setProperty("contentY", pass == 0 ? y : end - y);
            draw(window);
            frames.push_back(ms_since(t));
        }
    }
    return frames;
}

// The first page of 10 lines of the search for the lower-cased `text` over the kept keys, as
// the workspace's own search builds it.
std::vector<ProposalRow> keyed_page(const std::vector<ProposalGroup>& groups,
                                    const proposals::ProposalSearchKeys& keys,
                                    const std::string& text) {
    proposals::ProposalPaging paging;
    paging.page = 1;
    paging.page_size = 10;
    return proposals::build_proposal_rows(groups, keys, true, text, paging);
}

// Types `query` into `window` and erases it again, key by key, ten times over; `measure` is
// handed each key press to run.
template <class Measure>
void type_and_erase(QQuickWindow* window, const std::string& query, Measure measure) {
    for (int round = 0; round < 10; ++round) {
        for (const char c : query) measure([&] { QTest::keyClick(window, c); });
        for (std::size_t i = 0; i < query.size(); ++i)
            measure([&] { QTest::keyClick(window, Qt::Key_Backspace); });
    }
}

// A line of a plain list: one Text per cell of the same rows.
constexpr const char* kPlainLineCells = R"(
            required property string code
            required property string description
            required property string equivalentSubstitute
            required property int unitsToOrder
            required property int stock
            required property int totalEquivalents
            required property string bestSellingEquivalent
            required property string highestMarginEquivalent
            required property string customerTaking
            Text { width: 80; text: code }
            Text { width: 174; text: description }
            Text { width: 170; text: equivalentSubstitute }
            Text { width: 130; text: unitsToOrder }
            Text { width: 70; text: stock }
            Text { width: 145; text: totalEquivalents }
            Text { width: 105; text: bestSellingEquivalent }
            Text { width: 115; text: highestMarginEquivalent }
            Text { width: 145; text: customerTaking }
)";

// A plain list of the workspace's rows, 44 px per line, filling a window of its own.
std::string plain_list_qml() {
    return std::string(R"(
import QtQuick
import Dosario.State
Window {
    width: 1280; height: 800; visible: true
    ListView {
        objectName: "plain-list"
        anchors.fill: parent
        reuseItems: true
        model: OrderingState.proposalRows
        delegate: Row {
            height: 44
)") + kPlainLineCells +
           R"(
        }
    }
}
)";
}

// A plain text field over a plain list of the rows set as `rows` (its size set by the caller):
// lines 44 px, the proposal's header rows hidden, as in the workspace.
std::string plain_search_qml() {
    return std::string(R"(
import QtQuick
Window {
    id: plain
    property var rows
    width: 1280; height: 800; visible: true
    TextInput {
        objectName: "plain-search"
        width: 400; height: 28
        font.pixelSize: 12
    }
    ListView {
        objectName: "plain-search-list"
        y: 40
        clip: true
        model: plain.rows
        delegate: Row {
            required property string kind
            visible: kind === "item"
            height: visible ? 44 : 0
)") + kPlainLineCells +
           R"(
        }
    }
}
)";
}

// A plain header strip over a plain list of the rows set as `rows` (its size set by the caller),
// in a window of its own: a click on the strip and the page's rows set, as plainly as a header
// click can show a new page. Lines 44 px, the proposal's header rows hidden, as in the workspace.
std::string plain_click_qml() {
    return std::string(R"(
import QtQuick
Window {
    id: plain
    property var rows
    width: 1280; height: 800; visible: true
    MouseArea {
        objectName: "plain-header"
        width: 1280; height: 36
        Row {
            Text { width: 80; height: 36; text: "CN" }
            Text { width: 174; height: 36; text: "Descripción" }
            Text { width: 170; height: 36; text: "Equivalente" }
            Text { width: 130; height: 36; text: "Unidades" }
            Text { width: 70; height: 36; text: "Stock" }
        }
    }
    ListView {
        objectName: "plain-click-list"
        y: 36
        clip: true
        model: plain.rows
        delegate: Row {
            required property string kind
            visible: kind === "item"
            height: visible ? 44 : 0
)") + kPlainLineCells +
           R"(
        }
    }
}
)";
}

}  // namespace

int main(int argc, char** argv) {
    dosario::bench::QuickBench bench(argc, argv);
    dosario::bench::MainWindowBench main_window;
    if (!main_window.error().empty()) return failed(main_window.error());
    const auto& state = main_window.state();
    AppWindow* window = &main_window.window();
    QQuickWindow* quick = main_window.quick();
    handlers::register_order_handlers(*window, state);
    main_window.show({1280, 800});
    auto ordering = window->ordering_state();
    handlers::replace_proposals(*window, {scaled_sample(kScrollLines)});
    ordering.invoke_set_proposal_page_size(kPageSize);
    ordering.invoke_set_proposal_search_active(true);
    draw(quick);
    QQuickItem* root = quick->contentItem();
    QObject* flick = find_item(root, QStringLiteral("proposal-table-scroll"));
    if (flick == nullptr || ordering.get_proposal_rows().size() != kPageSize + 2) {
        std::fprintf(stderr, "the workspace did not open\n");
        return 1;
    }
    draw(quick);

    // Scrolling: the workspace, then a plain list of the same rows in a window of its own.
    const std::vector<double> workspace_frames = scroll_frames(quick, flick);
    QQmlEngine* engine = qmlEngine(quick);
    QQmlComponent plain(engine);
    plain.setData(plain_list_qml().c_str(), QUrl(QStringLiteral("qrc:/bench/plain-list.qml")));
    while (plain.isLoading()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::unique_ptr<QObject> plain_window(plain.create());
    auto* plain_quick = qobject_cast<QQuickWindow*>(plain_window.get());
    if (plain_quick == nullptr) {
        std::fprintf(stderr, "the plain list did not load: %s\n", qPrintable(plain.errorString()));
        return 1;
    }
    draw(plain_quick);
    QObject* list = find_item(plain_quick->contentItem(), QStringLiteral("plain-list"));
    const std::vector<double> plain_frames = scroll_frames(plain_quick, list);
    plain_window.reset();

    // A digit typed into the first line's units.
    flick->setProperty("contentY", 0);
    draw(quick);
    QQuickItem* editor = find_item(root, QStringLiteral("units-edit"));
    editor->forceActiveFocus();
    draw(quick);
    QObject* first_row =
        find_item(root, QStringLiteral("proposal-table-content"))->childItems().value(2);
    std::vector<double> keystrokes;
    bool kept = true;
    for (int i = 0; i < 60; ++i) {
        if (i % 8 == 0) QMetaObject::invokeMethod(editor, "selectAll");
        QElapsedTimer t;
        t.start();
        QTest::keyClick(quick, static_cast<char>('1' + i % 9));
        draw(quick);
        keystrokes.push_back(ms_since(t));
        kept = kept && editor->hasActiveFocus() &&
               find_item(root, QStringLiteral("units-edit")) == editor &&
               find_item(root, QStringLiteral("proposal-table-content"))->childItems().value(2) ==
                   first_row;
    }
    if (!kept) {
        std::fprintf(stderr, "a keystroke re-created the line or lost the focus\n");
        return 1;
    }

    // Search as typed: a code typed digit by digit and erased again, at the page size the
    // workspace opens with; each keystroke next to the bare rebuild with the same search. The
    // proposal starts afresh (the units typed above are gone), so that both build the same rows.
    handlers::replace_proposals(*window, {scaled_sample(kScrollLines)});
    ordering.invoke_set_proposal_page_size(10);
    flick->setProperty("contentY", 0);
    find_item(root, QStringLiteral("main-view"))->setProperty("searchOpen", true);
    draw(quick);
    QQuickItem* search = find_item(root, QStringLiteral("search-input"));
    if (search == nullptr) {
        std::fprintf(stderr, "the search box did not open\n");
        return 1;
    }
    search->forceActiveFocus();
    draw(quick);
    const std::vector<ProposalGroup> search_groups{scaled_sample(kScrollLines)};
    const proposals::ProposalSearchKeys kept_keys = proposals::proposal_search_keys(search_groups);
    QQuickItem* table = find_item(root, QStringLiteral("proposal-table-content"));
    const QList<QQuickItem*> table_rows = table->childItems();
    std::vector<double> search_keys;
    std::vector<double> rebuilds;
    std::vector<double> keyed_rebuilds;
    bool filtered = true;
    bool rows_kept = true;
    const std::string query = "104321";
    const auto measure_key = [&](auto press) {
        QElapsedTimer t;
        t.start();
        press();
        draw(quick);
        search_keys.push_back(ms_since(t));
        rows_kept = rows_kept && table->childItems() == table_rows;
        const std::string text = model::to_lower_full(ordering.get_proposal_search());
        proposals::ProposalPaging paging;
        paging.page = 1;
        paging.page_size = 10;
        t.restart();
        const auto rows = proposals::build_proposal_rows(search_groups, true, text, paging);
        rebuilds.push_back(ms_since(t));
        t.restart();
        const auto keyed = keyed_page(search_groups, kept_keys, text);
        keyed_rebuilds.push_back(ms_since(t));
        // The peer builds the very rows the workspace shows.
        filtered = filtered && keyed == ordering.get_proposal_rows() && keyed == rows;
    };
    type_and_erase(quick, query, measure_key);
    if (!filtered || !ordering.get_proposal_search().empty()) {
        std::fprintf(stderr, "typing did not filter the lines\n");
        return 1;
    }
    if (!rows_kept) {
        std::fprintf(stderr, "a keystroke created or destroyed a row of the table\n");
        return 1;
    }

    // The same search in the plainest Qt Quick form, for the record: typed into a plain text
    // field over a plain list of the same rows in a view of the workspace's rows' size, each
    // keystroke followed by the same rebuild.
    QQmlComponent plain_search(engine);
    plain_search.setData(plain_search_qml().c_str(),
                         QUrl(QStringLiteral("qrc:/bench/plain-search.qml")));
    std::unique_ptr<QObject> search_window(plain_search.create());
    auto* search_quick = qobject_cast<QQuickWindow*>(search_window.get());
    if (search_quick == nullptr) {
        std::fprintf(stderr, "the plain search did not load: %s\n",
                     qPrintable(plain_search.errorString()));
        return 1;
    }
    ProposalRowModel plain_rows;
    search_window->setProperty("rows", QVariant::fromValue<QObject*>(&plain_rows));
    QQuickItem* plain_input =
        find_item(search_quick->contentItem(), QStringLiteral("plain-search"));
    find_item(search_quick->contentItem(), QStringLiteral("plain-search-list"))
        ->setSize(qobject_cast<QQuickItem*>(flick)->size());
    const auto plain_search_rows = [&] {
        return keyed_page(
            search_groups, kept_keys,
            model::to_lower_full(plain_input->property("text").toString().toStdString()));
    };
    plain_rows.set_rows(plain_search_rows());
    plain_input->forceActiveFocus();
    draw(search_quick);
    std::vector<double> plain_keys;
    bool plain_filtered = true;
    const auto plain_key = [&](auto press) {
        QElapsedTimer t;
        t.start();
        press();
        plain_rows.set_rows(plain_search_rows());
        draw(search_quick);
        plain_keys.push_back(ms_since(t));
        plain_filtered = plain_filtered && plain_search_rows() == plain_rows.rows();
    };
    type_and_erase(search_quick, query, plain_key);
    if (!plain_filtered || !plain_input->property("text").toString().isEmpty()) {
        std::fprintf(stderr, "typing did not filter the plain list\n");
        return 1;
    }
    search_window.reset();

    // A header click on 100,000 lines until the first page is drawn, and the sort alone: at the
    // page size the workspace opens with, and at 100 lines per page for the record.
    const ProposalGroup sort_group = scaled_sample(kSortLines);
    handlers::replace_proposals(*window, {sort_group});
    draw(quick);
    QQuickItem* header = find_item(root, QStringLiteral("header-touch-area"));
    QQuickItem* stock_header = find_item(root, QStringLiteral("column-header-4"));
    const QPoint stock_at = header->mapToScene(QPointF(stock_header->x() + 20, 18)).toPoint();
    // The same lines, with their search keys, in the same order as the workspace's, sorted the
    // way each click sorts them: by the model's own sort.
    proposals::ProposalModel same_sort;
    same_sort.replace_proposal_groups({sort_group});
    // The peer of the click: the work the click must do, no more, written plainly here.
    // - The plainest sort of the same keys: a std::stable_sort of the lines' positions comparing
    //   their stock as the model does (as numbers), the direction chosen once, before sorting.
    // - The lines and their search keys put in that order, each moved once into place, as the
    //   model must do, since it keeps them in display order for everything else that reads them.
    // - What a click costs apart from its sort: the same click, in the same rounds, on a
    //   proposal of a few lines at the same page size (its sort takes microseconds). It presses
    //   the header (which shows the column's drag label), releases it, rebuilds and sets the
    //   page's rows and draws the frames: some 10 ms, as much as half the click.
    // That cost is taken off the click rather than added to the peer: added to both sides it
    // would pad the ratio as a fixed pause does (see bench_qt.hpp), pulling it towards 1, so that
    // a sort 1.3 times slower would read as a click some 1.15 times slower and pass. The ratio is
    // then the click's own sort over the plainest one: how much more the model's sort costs.
    std::vector<ProposalLine> plain_lines = sort_group.lines;
    std::vector<proposals::ProposalLineKeys> plain_keys_in_order = same_sort.search_keys().front();
    const ProposalGroup few_group = scaled_sample(kFewLines);
    // The peer of the click's own cost: a click on a plain header over a plain list of the rows
    // in a view of the workspace's rows' size, then the rows the workspace showed after the same
    // click on the few lines set in place (made beforehand, so the peer builds nothing).
    QQmlComponent plain_click(engine);
    plain_click.setData(plain_click_qml().c_str(),
                        QUrl(QStringLiteral("qrc:/bench/plain-click.qml")));
    std::unique_ptr<QObject> click_window(plain_click.create());
    auto* click_quick = qobject_cast<QQuickWindow*>(click_window.get());
    if (click_quick == nullptr) {
        std::fprintf(stderr, "the plain click did not load: %s\n",
                     qPrintable(plain_click.errorString()));
        return 1;
    }
    ProposalRowModel plain_click_rows;
    click_window->setProperty("rows", QVariant::fromValue<QObject*>(&plain_click_rows));
    find_item(click_quick->contentItem(), QStringLiteral("plain-click-list"))
        ->setSize(qobject_cast<QQuickItem*>(flick)->size());
    QQuickItem* plain_header =
        find_item(click_quick->contentItem(), QStringLiteral("plain-header"));
    const QPoint plain_header_at = plain_header->mapToScene(QPointF(20, 18)).toPoint();
    bool plain_clicked = true;
    bool sorted = true;
    const auto sort_rounds = [&](std::vector<double>& clicks, std::vector<double>& sorts,
                                 std::vector<double>* plain_sorts, std::vector<double>* few_clicks,
                                 std::vector<double>* peer_clicks) {
        const int rounds = few_clicks != nullptr ? 12 : 6;
        for (int round = 0; round < rounds; ++round) {
            if (few_clicks != nullptr) {
                // The click's own cost, on a few lines; then the 100,000 lines back as they are.
                handlers::replace_proposals(*window, {few_group});
                draw(quick);
                QElapsedTimer t;
                t.start();
                QTest::mouseClick(quick, Qt::LeftButton, {}, stock_at);
                draw(quick);
                few_clicks->push_back(ms_since(t));
                sorted = sorted && ordering.get_proposal_total_lines() == kFewLines;
                // The same page on the plain list, which showed the other order before.
                const std::vector<ProposalRow> few_page = ordering.get_proposal_rows();
                t.restart();
                QTest::mouseClick(click_quick, Qt::LeftButton, {}, plain_header_at);
                plain_click_rows.set_rows(few_page);
                draw(click_quick);
                peer_clicks->push_back(ms_since(t));
                plain_clicked = plain_clicked && plain_click_rows.rows() == few_page;
                handlers::replace_proposals(*window, same_sort.groups());
                draw(quick);
                // The few lines' click flipped the direction; flip it back.
                ordering.set_proposal_sort_ascending(!ordering.get_proposal_sort_ascending());
            }
            QElapsedTimer t;
            t.start();
            QTest::mouseClick(quick, Qt::LeftButton, {}, stock_at);
            draw(quick);
            clicks.push_back(ms_since(t));
            const bool ascending = ordering.get_proposal_sort_ascending();
            t.restart();
            same_sort.sort_proposal_lines("stock", ascending);
            sorts.push_back(ms_since(t));
            const auto& model_lines = same_sort.groups().front().lines;
            sorted = sorted && ordering.get_proposal_rows()[2].stock == model_lines.front().stock &&
                     ordering.get_proposal_rows()[2].code == model_lines.front().code &&
                     std::is_sorted(model_lines.begin(), model_lines.end(),
                                    [ascending](const ProposalLine& a, const ProposalLine& b) {
                                        return ascending ? a.stock < b.stock : b.stock < a.stock;
                                    });
            if (plain_sorts == nullptr) continue;
            t.restart();
            std::vector<std::size_t> order(plain_lines.size());
            std::iota(order.begin(), order.end(), std::size_t{0});
            if (ascending) {
                std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                    return plain_lines[a].stock < plain_lines[b].stock;
                });
            } else {
                std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                    return plain_lines[b].stock < plain_lines[a].stock;
                });
            }
            std::vector<ProposalLine> lines_in_order;
            std::vector<proposals::ProposalLineKeys> keys_in_order;
            lines_in_order.reserve(order.size());
            keys_in_order.reserve(order.size());
            for (const std::size_t i : order) lines_in_order.push_back(std::move(plain_lines[i]));
            for (const std::size_t i : order) {
                keys_in_order.push_back(std::move(plain_keys_in_order[i]));
            }
            plain_lines = std::move(lines_in_order);
            plain_keys_in_order = std::move(keys_in_order);
            plain_sorts->push_back(ms_since(t));
            // A stable sort by one key keeps its ties in the order they came in, so both end
            // in the same order.
            sorted = sorted && plain_lines == model_lines &&
                     plain_keys_in_order == same_sort.search_keys().front();
        }
    };
    std::vector<double> clicks;
    std::vector<double> sorts;
    std::vector<double> full_page_clicks;
    std::vector<double> full_page_sorts;
    std::vector<double> plain_sorts;
    std::vector<double> few_clicks;
    std::vector<double> peer_clicks;
    sort_rounds(full_page_clicks, full_page_sorts, nullptr, nullptr, nullptr);
    ordering.invoke_set_proposal_page_size(10);
    draw(quick);
    // The plain list starts from the few lines' page in the order before the first click.
    handlers::replace_proposals(*window, {few_group});
    draw(quick);
    plain_click_rows.set_rows(ordering.get_proposal_rows());
    draw(click_quick);
    handlers::replace_proposals(*window, same_sort.groups());
    draw(quick);
    sort_rounds(clicks, sorts, &plain_sorts, &few_clicks, &peer_clicks);
    click_window.reset();
    if (!sorted) {
        std::fprintf(stderr, "a click did not sort the lines\n");
        return 1;
    }
    if (!plain_clicked) {
        std::fprintf(stderr, "the plain click did not show the page\n");
        return 1;
    }
    state->runtime->shutdown();

    const double scroll_p95 = percentile(workspace_frames, 0.95);
    const double plain_p95 = percentile(plain_frames, 0.95);
    const double scroll_ratio = scroll_p95 / std::max(plain_p95, 1e-3);
    const double click = median(clicks);
    const double sort = median(sorts);
    const double key_p95 = percentile(keystrokes, 0.95);
    std::printf(
        "proposal workspace: scroll p95 %.2f ms (plain list %.2f ms); sort click %.2f ms, "
        "the same sort %.2f ms (medians); keystroke p95 %.2f ms\n",
        scroll_p95, plain_p95, click, sort, key_p95);
    std::printf(
        "proposal workspace: a sort click with 100 lines per page %.2f ms, %.2f x the sort\n",
        median(full_page_clicks),
        median(full_page_clicks) / std::max(median(full_page_sorts), 1e-3));
    std::printf("target proposal_scroll_frame_p95: %.2f ms (goal <= 16.7 ms) %s\n", scroll_p95,
                scroll_p95 <= 16.7 ? "MET" : "MISSED");
    std::printf("target proposal_scroll_vs_plain_list: %.2f x (goal <= 2 x) %s\n", scroll_ratio,
                scroll_ratio <= 2.0 ? "MET" : "MISSED");
    const double plain_sort = median(plain_sorts);
    const double few_click = median(few_clicks);
    const double plain_ratio = (click - few_click) / std::max(plain_sort, 1e-3);
    std::printf(
        "proposal workspace: a plain std::stable_sort of the lines' positions by the same key, "
        "then the lines and their keys moved into that order, %.2f ms; the same click on %d "
        "lines %.2f ms; the sort click without the latter %.2f x the former (medians)\n",
        plain_sort, kFewLines, few_click, plain_ratio);
    std::printf("target proposal_sort_click_vs_plain_stable_sort: %.2f x (goal <= 1.2 x) %s\n",
                plain_ratio, plain_ratio <= 1.2 ? "MET" : "MISSED");
    // The click set against peers that share none of its code, in two parts with an allowance
    // each, so that neither a slower sort nor a costlier click hides in the other's room: what
    // grows with the lines against the plain sort, and the rest (the same click on a few lines)
    // against the plain click. A figure of the model's own sort would not do as a peer: it slows
    // down with the click, and the ratio of the two comes nearer 1 as both get slower.
    const double peer_click = median(peer_clicks);
    const double own_ratio = few_click / std::max(peer_click, 1e-3);
    std::printf(
        "proposal workspace: a click on a plain header over a plain list that then shows the "
        "same %d lines' page %.2f ms (median)\n",
        kFewLines, peer_click);
    std::printf(
        "target proposal_sort_click_vs_plain_peers: %.2f ms, %.2f x a plain stable sort and "
        "%.2f x a plain click (goal <= 1.2 x and <= %.0f x) %s\n",
        click, plain_ratio, own_ratio, kOwnCostGoal,
        plain_ratio <= 1.2 && own_ratio <= kOwnCostGoal ? "MET" : "MISSED");
    std::printf("target units_keystroke_frame_p95: %.2f ms (goal <= 16.7 ms) %s\n", key_p95,
                key_p95 <= 16.7 ? "MET" : "MISSED");
    const double search_p95 = percentile(search_keys, 0.95);
    const double search_ratio = median(search_keys) / std::max(median(keyed_rebuilds), 1e-3);
    std::printf(
        "proposal workspace: search keystroke median %.2f ms, rows rebuilt with the kept search "
        "keys %.2f ms, lower-casing every field as read %.2f ms (medians)\n",
        median(search_keys), median(keyed_rebuilds), median(rebuilds));
    // On the target's own scale: the one rebuild timed beside the workspace's keystrokes.
    std::printf(
        "proposal workspace: the same search over a plain list of the same rows %.2f ms, "
        "%.2f x the same rebuild (medians)\n",
        median(plain_keys), median(plain_keys) / std::max(median(keyed_rebuilds), 1e-3));
    std::printf("target proposal_search_keystroke_p95: %.2f ms (goal <= 16.7 ms) %s\n", search_p95,
                search_p95 <= 16.7 ? "MET" : "MISSED");
    std::printf("target proposal_search_vs_rebuild: %.2f x (goal <= 2 x) %s\n", search_ratio,
                search_ratio <= 2.0 ? "MET" : "MISSED");
    return 0;
}
