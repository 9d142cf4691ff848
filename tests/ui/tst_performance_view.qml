import QtQuick
import QtQuick.Controls
import QtTest
import Dosario.State
import Dosario.Widgets
import Dosario.Performance
import Dosario.Testing
import "accessible_label_table.js" as Labels

// PerformanceView: figures chosen by the period text, the toolbar and its exclusive selectors,
// the comparison switch, the payments bar, the gross volume hover marker and the page layout.
Item {
    id: host
    width: 1280
    height: 800

    Component { id: viewComponent; PerformanceView { width: 1280; height: 800 } }

    TestCase {
        id: test
        name: "PerformanceView"
        when: windowShown

        function init() {
            PerformancePeriodState.periodLabel = "Últimos 7 días"
        }

        function layoutNow(item) {
            if (!item)
                return
            if (item.forceLayout !== undefined && item.orientation !== undefined)
                item.forceLayout()
            for (let i = 0; i < item.children.length; ++i)
                layoutNow(item.children[i])
        }

        function makeView(props) {
            const v = createTemporaryObject(viewComponent, host, props || {})
            verify(v !== null)
            settle(v)
            return v
        }

        function settle(v) {
            layoutNow(v)
            wait(0)
            layoutNow(v)
        }

        function part(v, name) {
            const p = findChild(v, name)
            verify(p !== null, name)
            return p
        }

        function loaded(v, name) {
            return part(v, name).item
        }

        function text(v, name) {
            return part(v, name).text
        }

        function pos(item, v) {
            return item.mapToItem(v, 0, 0)
        }

        function figures(v) {
            const gross = loaded(v, "gross-volume-figure")
            const count = loaded(v, "successful-payments-figure")
            return {
                amount: findChild(gross, "value").text,
                count: findChild(count, "value").text,
                grossTop: text(v, "gross-volume-axis-0"),
                grossUpper: text(v, "gross-volume-axis-1"),
                grossLower: text(v, "gross-volume-axis-2"),
                countTop: text(v, "successful-payments-axis-0"),
                countUpper: text(v, "successful-payments-axis-1"),
                countLower: text(v, "successful-payments-axis-2"),
                scale: part(v, "sales-chart").maxValue,
                pathA: part(v, "gross-volume-line").commands,
                pathB: part(v, "sales-chart").secondSeriesPath,
                stamp: text(v, "gross-volume-update-stamp"),
                succeeded: text(part(v, "status-row-1"), "status-amount"),
                payStamp: text(v, "payments-update-stamp"),
                start: text(v, "new-accounts-start-date"),
                end: text(v, "new-accounts-end-date")
            }
        }

        readonly property string sevenA: "M 0 65 L 17 25 L 33 50 L 50 65 L 67 25 L 83 35 L 100 90"
        readonly property string sevenB: "M 0 70 L 17 80 L 33 75 L 50 85 L 67 60 L 83 75 L 100 80"
        readonly property string fallbackA: "M 0 70 L 25 50 L 50 60 L 75 40 L 100 30"
        readonly property string fallbackB: "M 0 80 L 25 85 L 50 78 L 75 80 L 100 85"

        function test_figures_follow_the_period_text_data() {
            const stamp = "Fecha de la última actualización: hace "
            return [
                { tag: "start", period: "Últimos 7 días", amount: "1.179,00 €", count: "21",
                  grossTop: "300 €", grossUpper: "200 €", grossLower: "100 €", countTop: "6",
                  countUpper: "4", countLower: "2", scale: 300, pathA: sevenA, pathB: sevenB,
                  stamp: stamp + "45 minutos", succeeded: "963,00 €", payStamp: "Actualizado ayer",
                  start: "31 may", end: "6 jun" },
                { tag: "six months", period: "Últimos 6 meses", amount: "28.400,00 €",
                  count: "510", grossTop: "2.500 €", grossUpper: "1.500 €", grossLower: "750 €",
                  countTop: "50", countUpper: "30", countLower: "15", scale: 2500,
                  pathA: fallbackA, pathB: fallbackB, stamp: stamp + "3 horas",
                  succeeded: "23.200,00 €", payStamp: "Actualizado hoy", start: "6 dic",
                  end: "6 jun" },
                { tag: "today", period: "Hoy", amount: "155,00 €", count: "3", grossTop: "50 €",
                  grossUpper: "35 €", grossLower: "15 €", countTop: "2", countUpper: "1",
                  countLower: "1", scale: 50, pathA: "M 0 90 L 50 85 L 100 80",
                  pathB: "M 0 95 L 50 92 L 100 95", stamp: stamp + "15 minutos",
                  succeeded: "124,00 €", payStamp: "Actualizado hoy", start: "6 jun",
                  end: "6 jun" },
                { tag: "four weeks", period: "Últimas 4 semanas", amount: "4.850,00 €",
                  count: "88", grossTop: "400 €", grossUpper: "250 €", grossLower: "100 €",
                  countTop: "10", countUpper: "6", countLower: "3", scale: 400,
                  pathA: "M 0 85 L 20 70 L 40 75 L 60 50 L 80 55 L 100 40", pathB: fallbackB,
                  stamp: stamp + "2 horas", succeeded: "3.980,00 €", payStamp: "Actualizado hoy",
                  start: "9 may", end: "6 jun" },
                { tag: "month to date", period: "Acumulado del mes", amount: "850,00 €",
                  count: "15", grossTop: "300 €", grossUpper: "200 €", grossLower: "100 €",
                  countTop: "6", countUpper: "4", countLower: "2", scale: 300, pathA: fallbackA,
                  pathB: fallbackB, stamp: stamp + "3 horas", succeeded: "690,00 €",
                  payStamp: "Actualizado hoy", start: "1 jun", end: "6 jun" },
                { tag: "always", period: "Siempre", amount: "145.000,00 €", count: "2.650",
                  grossTop: "10.000 €", grossUpper: "6.000 €", grossLower: "3.000 €",
                  countTop: "500", countUpper: "300", countLower: "150", scale: 10000,
                  pathA: fallbackA, pathB: fallbackB, stamp: stamp + "3 horas",
                  succeeded: "118.000,00 €", payStamp: "Actualizado hoy", start: "Inicio",
                  end: "Fin" },
                // Known only to the dates: the figures take their fallbacks.
                { tag: "previous month", period: "Mes anterior", amount: "1.179,00 €",
                  count: "21", grossTop: "300 €", grossUpper: "200 €", grossLower: "100 €",
                  countTop: "6", countUpper: "4", countLower: "2", scale: 300, pathA: fallbackA,
                  pathB: fallbackB, stamp: stamp + "3 horas", succeeded: "963,00 €",
                  payStamp: "Actualizado hoy", start: "1 may", end: "31 may" },
                // Lower case matches nothing: the long tables' fallbacks equal the seven-day
                // values, the short ones fall back to their own.
                { tag: "lower case", period: "últimos 7 días", amount: "1.179,00 €", count: "21",
                  grossTop: "300 €", grossUpper: "200 €", grossLower: "100 €", countTop: "6",
                  countUpper: "4", countLower: "2", scale: 300, pathA: fallbackA,
                  pathB: fallbackB, stamp: stamp + "3 horas", succeeded: "963,00 €",
                  payStamp: "Actualizado hoy", start: "30 / 05 / 2026", end: "05 / 06 / 2026" },
                { tag: "trailing space", period: "Hoy ", amount: "1.179,00 €", count: "21",
                  grossTop: "300 €", grossUpper: "200 €", grossLower: "100 €", countTop: "6",
                  countUpper: "4", countLower: "2", scale: 300, pathA: fallbackA,
                  pathB: fallbackB, stamp: stamp + "3 horas", succeeded: "963,00 €",
                  payStamp: "Actualizado hoy", start: "30 / 05 / 2026", end: "05 / 06 / 2026" },
                // Names of the object prototype are no labels either.
                { tag: "prototype name", period: "constructor", amount: "1.179,00 €",
                  count: "21", grossTop: "300 €", grossUpper: "200 €", grossLower: "100 €",
                  countTop: "6", countUpper: "4", countLower: "2", scale: 300, pathA: fallbackA,
                  pathB: fallbackB, stamp: stamp + "3 horas", succeeded: "963,00 €",
                  payStamp: "Actualizado hoy", start: "30 / 05 / 2026", end: "05 / 06 / 2026" }
            ]
        }

        function test_figures_follow_the_period_text(data) {
            const v = makeView()
            v.selectedPeriod = data.period
            settle(v)
            const got = figures(v)
            for (const key in got) {
                if (key !== "period" && key !== "tag")
                    compare(got[key], data[key], key)
            }
            compare(text(v, "date-range-value"), data.period)
            compare(part(v, "sales-chart").startLabel, data.start)
            compare(text(v, "successful-payments-end-date"), data.end)
        }

        function test_sales_chart_scale_labels() {
            const v = makeView()
            const scale = part(v, "value-column")
            const labels = () => [0, 1, 2, 3].map(i => findChild(scale, "value-label-" + i).text)
            compare(labels(), ["300 €", "201 €", "99 €", "0 €"])
            v.selectedPeriod = "Hoy"
            compare(labels(), ["50 €", "34 €", "17 €", "0 €"])
        }

        function test_custom_range_texts_follow_live() {
            const v = makeView({ selectedPeriod: "Seleccionar fechas" })
            compare(v.rangeStartLabel, "30 / 05 / 2026")
            v.rangeStartText = ""
            v.rangeEndText = "01 / 06 / 2026"
            compare(text(v, "gross-volume-start-date"), "")
            compare(text(v, "gross-volume-end-date"), "01 / 06 / 2026")
            v.selectedPeriod = "Ayer"
            compare([v.rangeStartLabel, v.rangeEndLabel], ["5 jun", "5 jun"])
        }

        function test_payments_bar_share_data() {
            return [
                { tag: "seven days", period: "Últimos 7 días", share: 0.963 },
                { tag: "today", period: "Hoy", share: 0.8 },
                { tag: "yesterday", period: "Ayer", share: 0.79 },
                { tag: "four weeks", period: "Últimas 4 semanas", share: 0.82 },
                { tag: "always", period: "Siempre", share: 0.82 },
                { tag: "unknown", period: "", share: 0.82 }
            ]
        }

        function test_payments_bar_share(data) {
            const v = makeView({ selectedPeriod: data.period })
            const track = part(v, "payments-bar-track")
            const tile = part(v, "payments-tile")
            compare(track.width, tile.width - 32)
            fuzzyCompare(part(v, "payments-bar-fill").width, track.width * data.share, 0.001)
            const amounts = [2, 3, 4, 5].map(k => text(part(v, "status-row-" + k), "status-amount"))
            compare(amounts, ["0,00 €", "0,00 €", "0,00 €", "0,00 €"])
        }

        function test_status_row_centres_its_group() {
            const v = makeView()
            const row = part(v, "status-row-2")
            const dot = part(row, "status-dot").parent
            const label = part(row, "status-label")
            const amount = part(row, "status-amount")
            const used = 8 + label.width + amount.width + 16
            fuzzyCompare(dot.x, (row.width - used) / 2, 0.5)
            compare(part(row, "status-dot").y, 6)
            fuzzyCompare(label.x, dot.x + 16, 0.01)
            fuzzyCompare(amount.x, label.x + label.width + 8, 0.01)
        }

        // Real clicks: the open pop-up's backdrop lies over the toolbar, yet one click on the
        // other selector closes it and opens that selector's own, and a second click on a
        // selector closes its pop-up. Where the open pop-up's card covers a selector, the click
        // belongs to the card and only closes.
        function test_selectors_are_exclusive_data() {
            return [
                { tag: "granularity over the date range", open: "date-range-selector",
                  click: "granularity-selector", y: 8, after: [false, true] },
                { tag: "date range over the granularity", open: "granularity-selector",
                  click: "date-range-selector", y: 16, after: [true, false] },
                { tag: "date range twice", open: "date-range-selector",
                  click: "date-range-selector", y: 8, after: [false, false] },
                { tag: "granularity twice", open: "granularity-selector",
                  click: "granularity-selector", y: 8, after: [false, false] },
                { tag: "granularity under the date-range card", open: "date-range-selector",
                  click: "granularity-selector", y: 26, covered: true, after: [false, false] },
            ]
        }

        function test_selectors_are_exclusive(data) {
            const v = makeView()
            const flags = () => [v.dateRangePopupOpen, v.granularityMenuOpen]
            // A pop-up is shown while it exists and is visible (the date-range one is kept).
            const shown = name => loaded(v, name) !== null && loaded(v, name).visible
            const popups = () => [shown("date-range-popup"), shown("granularity-menu")]
            mouseClick(part(v, data.open))
            const opened = data.open === "date-range-selector" ? [true, false] : [false, true]
            compare(flags(), opened)
            compare(popups(), opened)
            const target = part(v, data.click)
            const card = data.open === "date-range-selector"
                    ? part(loaded(v, "date-range-popup"), "date-range-card")
                    : part(loaded(v, "granularity-menu"), "granularity-card")
            const spot = target.mapToItem(card, target.width / 2, data.y)
            compare(card.contains(spot), data.covered === true, "the open card covers the spot")
            mouseClick(target, target.width / 2, data.y)
            compare(flags(), data.after)
            compare(popups(), data.after)
        }

        function test_add_and_edit_only_light_up() {
            const v = makeView()
            for (const name of ["add-button", "edit-button"]) {
                const pill = part(v, name)
                compare(pill.color, Colors.white)
                mouseMove(pill, 10, 10)
                tryCompare(pill, "color", Colors.slate100)
                mouseClick(pill)
                compare([v.dateRangePopupOpen, v.granularityMenuOpen, v.compareEnabled],
                        [false, false, true])
                mouseMove(v, 5, 5)
            }
        }

        function test_toolbar_geometry() {
            const v = makeView()
            const toolbar = part(v, "toolbar")
            compare(pos(toolbar, v).x, 24)
            compare(toolbar.height, 36)
            const right = part(v, "toolbar-right-group")
            compare(right.x + right.width, toolbar.width)
            compare(part(v, "toolbar-left-group").x, 0)
            const dateRange = part(v, "date-range-selector")
            compare([dateRange.y, dateRange.height], [0, 32])
            const before = dateRange.width
            const granularityX = part(v, "granularity-selector").x
            v.selectedPeriod = "Últimos 12 meses"
            settle(v)
            verify(dateRange.width > before)
            compare(part(v, "granularity-selector").x - granularityX, dateRange.width - before)
            compare(right.x + right.width, toolbar.width)
            compare(part(v, "screen-title").x, 0)
            compare(part(v, "compare-box").y, 8)
        }

        function test_comparison_switch() {
            const v = makeView()
            const pill = part(v, "compare-selector")
            const widthOn = pill.width
            const chartOn = part(v, "gross-volume-chart").height
            compare(text(v, "compare-label"), "Compara  |  ")
            verify(loaded(v, "compare-mark") !== null)
            // The cross is white on the indigo box, with shaders or without (this run).
            waitForRendering(v)
            const view = grabImage(v)
            const box = part(v, "compare-box").mapToItem(v, 0, 0)
            let lightest = 0
            for (let x = 4; x < 12; ++x) {
                for (let y = 4; y < 12; ++y) {
                    const c = view.pixel(box.x + x, box.y + y)
                    lightest = Math.max(lightest, Math.min(c.r, c.g, c.b))
                }
            }
            verify(lightest > 0.6, "the cross's lightest pixel: " + lightest)
            compare(loaded(v, "gross-volume-previous").text, "491,00 € período anterior")
            compare(loaded(v, "successful-payments-previous").text, "9 período anterior")
            compare(loaded(v, "linked-volume-previous").text, "0,00 € período anterior")
            verify(loaded(v, "gross-volume-previous-line") !== null)
            const previousHeight = loaded(v, "gross-volume-previous").height
            const captionWidth = loaded(v, "previous-period-label").width

            mouseClick(pill)
            settle(v)
            compare(v.compareEnabled, false)
            compare(text(v, "compare-label"), "Compara")
            for (const name of ["compare-mark", "previous-period-label", "gross-volume-previous",
                                "gross-volume-previous-line", "successful-payments-previous",
                                "successful-payments-previous-line", "linked-volume-previous",
                                "linked-payments-previous", "new-accounts-previous"])
                compare(loaded(v, name), null, name)
            compare(part(v, "compare-box").color, Colors.transparent)
            compare(part(v, "compare-box").border.color, Colors.slate200)
            fuzzyCompare(part(v, "gross-volume-chart").height, chartOn + previousHeight + 2, 0.01)
            verify(widthOn - pill.width > captionWidth + 8)

            mouseClick(pill)
            settle(v)
            compare(pill.width, widthOn)
            compare(part(v, "gross-volume-chart").height, chartOn)
            compare(loaded(v, "previous-period-label").text, "Período anterior")
        }

        // Each tile's change is worked out from its figure and the previous one beside it; with
        // nothing before (every period but the start one) there is no change to show.
        function test_changes_agree_with_the_figures_data() {
            return [
                { tag: "Últimos 7 días", gross: "+140,12%", count: "+133 %", grey: false },
                { tag: "Hoy", gross: "—", count: "—", grey: true },
                { tag: "Últimos 6 meses", gross: "—", count: "—", grey: true },
                { tag: "Acumulado del mes", gross: "—", count: "—", grey: true },
                { tag: "Personalizado", gross: "—", count: "—", grey: true }
            ]
        }

        function test_changes_agree_with_the_figures(data) {
            const v = makeView({ selectedPeriod: data.tag })
            const gross = loaded(v, "gross-volume-figure")
            const count = loaded(v, "successful-payments-figure")
            compare(findChild(gross, "change").text, data.gross)
            compare(findChild(count, "change").text, data.count)
            for (const change of [findChild(gross, "change"), findChild(count, "change")]) {
                compare(change.color, data.grey ? Theme.textSecondary : Colors.emerald500)
                compare(change.Accessible.name, change.text)
                // The figure and its change stand side by side, neither over the other.
                const value = findChild(change.parent, "value")
                verify(value.x + value.width <= change.x, data.tag)
                verify(change.x + change.width <= change.parent.width, data.tag)
            }
            // The previous period's line shows the figure the change was worked out from.
            const previous = loaded(v, "gross-volume-previous").text
            compare(previous.endsWith(" período anterior"), true)
            if (data.gross === "—")
                compare(previous, "0,00 € período anterior")
            // The comparison switched off leaves the change as it is.
            v.compareEnabled = false
            settle(v)
            compare(findChild(loaded(v, "gross-volume-figure"), "change").text, data.gross)
        }

        function test_previous_texts_follow_the_period() {
            const v = makeView({ selectedPeriod: "Acumulado del mes" })
            compare(loaded(v, "successful-payments-previous").text, "0 período anterior")
            compare(loaded(v, "gross-volume-previous").text, "0,00 € período anterior")
        }

        function test_metric_tile_frame_geometry() {
            const v = makeView()
            for (const t of [{ prefix: "gross-volume", axis: 32, line: 20 },
                             { prefix: "successful-payments", axis: 20, line: 14 },
                             { prefix: "linked-volume", axis: 32, line: 20 },
                             { prefix: "new-accounts", axis: 20, line: 14 }]) {
                const tile = part(v, t.prefix + "-tile")
                compare(tile.height, 250, t.prefix)
                const chart = part(v, t.prefix + "-chart")
                compare(chart.width, tile.width - 32, t.prefix)
                compare(part(v, t.prefix + "-axis-0").x, chart.width - t.axis, t.prefix)
                compare(part(v, t.prefix + "-axis-0").y, 2, t.prefix)
                const plot = part(v, t.prefix + "-plot")
                compare([plot.x, plot.width], [t.line, chart.width - 2 * t.line], t.prefix)
                const end = part(v, t.prefix + "-end-date")
                compare(end.x + end.width, chart.width - 2 * t.line, t.prefix)
                const footer = part(v, t.prefix + "-footer-row")
                fuzzyCompare(footer.y + footer.height, 250 - 16, 0.01)
            }
            const chart = part(v, "gross-volume-chart")
            fuzzyCompare(part(v, "gross-volume-axis-2").y, 0.66 * chart.height, 0.01)
            compare(part(v, "gross-volume-axis-3").y, chart.height - 12)
            compare(text(v, "gross-volume-axis-3"), "0 €")
            // Row 2: two guide lines at the chart's top and bottom, a 1 px divider.
            const guides = findChild(part(v, "linked-payments-chart"), "linked-payments-guide-line")
            verify(guides !== null)
            compare(part(v, "linked-payments-divider").height, 1)
            compare(loaded(v, "linked-payments-more-info"), null)
            compare(loaded(v, "new-accounts-more-info").text, "Más información")
            // Row 1: the value row centres the figure and the change text.
            const row = loaded(v, "gross-volume-figure")
            const value = findChild(row, "value")
            const change = findChild(row, "change")
            fuzzyCompare(value.x, (row.width - value.width - 8 - change.width) / 2, 0.5)
            compare(change.text, "+140,12%")
            compare(change.color, Colors.emerald500)
        }

        function test_tiles_share_the_row_width() {
            const v = makeView()
            // The page is taller than 800: the vertical scroll bar's strip is beside it.
            const width = part(v, "page-scroll").width
            compare(width, 1280 - 14)
            for (const row of ["tile-row-1", "tile-row-2"]) {
                const r = part(v, row)
                compare(r.width, width - 48)
                compare(r.height, 250)
            }
            const a = part(v, "linked-volume-tile")
            const c = part(v, "new-accounts-tile")
            fuzzyCompare(c.x + c.width, width - 48, 0.01)
            compare(a.x, 0)
        }

        function test_page_scrolls_only_when_needed() {
            const v = makeView({ height: 1000 })
            const page = part(v, "page-column")
            const chart = part(v, "sales-chart")
            compare(page.minimumHeight, 696 + chart.height)
            const scroller = part(v, "page-scroll")
            const vertical = part(v, "vertical-scroll-bar")
            const sideways = part(v, "horizontal-scroll-bar")
            verify(!vertical.visible)
            verify(!sideways.visible)
            compare(scroller.width, v.width)
            compare(scroller.height, v.height)
            v.height = 500
            settle(v)
            verify(vertical.visible)
            // Each bar in a strip of its own, beside or under the page.
            compare(scroller.width, v.width - 14)
            compare(vertical.mapToItem(v, 0, 0).x, v.width - 14)
            compare(scroller.contentHeight, page.minimumHeight)
            const rowTwo = part(v, "tile-row-2")
            compare(rowTwo.y + rowTwo.height + 24, scroller.contentHeight)
            compare(part(v, "header-row").height, 32)
            compare(part(v, "toolbar").height, 36)
            // Changing the period keeps the scroll position.
            scroller.contentY = 100
            v.selectedPeriod = "Siempre"
            settle(v)
            compare(scroller.contentY, 100)
            v.width = 300
            settle(v)
            verify(sideways.visible)
            compare(scroller.height, v.height - 14)
            compare(sideways.mapToItem(v, 0, 0).y, v.height - 14)
            compare(scroller.contentWidth, page.minimumWidth)
            compare(part(v, "tile-row-1").width, page.minimumWidth - 48)
        }

        // Snapping of the pointer's position to the seven sample points: ties go to the lower.
        function test_hover_snapping_data() {
            return [
                { tag: "left of the plot", p: -20, day: "31 may" },
                { tag: "8.5", p: 8.5, day: "31 may" },
                { tag: "8.6", p: 8.6, day: "1 jun" },
                { tag: "25 (tie)", p: 25, day: "1 jun" },
                { tag: "26", p: 26, day: "2 jun" },
                { tag: "91.5", p: 91.5, day: "5 jun" },
                { tag: "91.6", p: 91.6, day: "6 jun" },
                { tag: "right of the plot", p: 140, day: "6 jun" }
            ]
        }

        function test_hover_snapping(data) {
            const i = PerformanceFigures.snapIndex(data.p)
            compare(PerformanceFigures.hoverDays[i], data.day)
        }

        function test_hover_amounts_data() {
            return [
                { tag: "today 41.5", period: "Hoy", p: 41.5, day: "2 jun", amount: "15,00 €" },
                { tag: "today 41.6", period: "Hoy", p: 41.6, day: "3 jun", amount: "25,00 €" },
                { tag: "yesterday", period: "Ayer", p: 50, day: "3 jun", amount: "— €" },
                { tag: "other", period: "Mes anterior", p: 100, day: "6 jun", amount: "— €" }
            ]
        }

        function test_hover_amounts(data) {
            const i = PerformanceFigures.snapIndex(data.p)
            compare(PerformanceFigures.hoverDays[i], data.day)
            compare(PerformanceFigures.hoverAmount(data.period, i), data.amount)
        }

        function test_hover_marker_follows_the_pointer() {
            const v = makeView()
            const area = part(v, "gross-volume-hover-area")
            const tile = part(v, "gross-volume-tile")
            const plotWidth = tile.width - 72
            compare(area.width, plotWidth)
            compare(loaded(v, "gross-volume-tooltip"), null)

            // (1 px in: the area starts between two pixels.)
            mouseMove(area, 1, 10)
            tryVerify(() => loaded(v, "gross-volume-tooltip") !== null)
            const hc = part(v, "gross-volume-chart").height
            compare(area.hoverDay, "31 may")
            compare(area.hoverAmount, "105,00 €")
            compare(loaded(v, "gross-volume-tooltip").x, 0)
            fuzzyCompare(loaded(v, "gross-volume-hover-dot").y, 0.65 * hc - 5, 0.01)
            compare(loaded(v, "gross-volume-hover-line").x, -0.5)
            compare(findChild(loaded(v, "gross-volume-tooltip"), "gross-volume-tooltip-amount").text,
                    "105,00 €")

            mouseMove(area, plotWidth - 2, 10)
            tryCompare(area, "hoverDay", "6 jun")
            compare(area.hoverAmount, "30,00 €")
            compare(loaded(v, "gross-volume-tooltip").x, plotWidth - 140)
            fuzzyCompare(loaded(v, "gross-volume-hover-dot").y, 0.9 * hc - 5, 0.01)

            v.selectedPeriod = "Ayer"
            compare(area.hoverAmount, "— €")
            fuzzyCompare(loaded(v, "gross-volume-hover-dot").y, 0.3 * hc - 5, 0.01)

            mouseMove(v, 5, 5)
            tryVerify(() => loaded(v, "gross-volume-hover-dot") === null)
        }

        function test_accessible_previous_period_captions() {
            const v = makeView()
            const check = (item, state) => compare(
                AccessibleTree.differences(item, Labels.expected("PerformanceView",
                                                                 "previous period caption", state)),
                [])
            check(loaded(v, "previous-period-label"), { text: "Período anterior" })
            check(loaded(v, "gross-volume-previous"), { text: "491,00 € período anterior" })
            check(loaded(v, "successful-payments-previous"), { text: "9 período anterior" })
            v.selectedPeriod = "Hoy"
            check(loaded(v, "gross-volume-previous"), { text: "0,00 € período anterior" })
            check(loaded(v, "successful-payments-previous"), { text: "0 período anterior" })
        }

        function test_texts_are_reported_as_shown() {
            const v = makeView()
            const names = AccessibleTree.nodes(part(v, "payments-tile")).map(n => n.name)
            compare(names, ["Payments  ⓘ", "Efectuado correctamente", "963,00 €", "No capturado",
                            "0,00 €", "Reembolsada", "0,00 €", "Bloqueado", "0,00 €", "Error",
                            "0,00 €", "Actualizado ayer", "Consultar todo"])
            const icon = AccessibleTree.nodes(part(v, "edit-button"))
            compare(icon.map(n => n.role), ["image", "text"])
            compare(icon[1].name, "Editar")
        }
    }
}
