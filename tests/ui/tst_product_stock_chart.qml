import QtQuick
import QtTest
import Dosario.State
import Dosario.Widgets
import Dosario.Products
import Dosario.Testing
import "accessible_label_table.js" as Labels

// The analytics' stock chart: its rows and plot geometry (a uniform, centred fit of the 100 × 100
// box), the stock line per period and the comparison line per comparison period, the month axis,
// and, inside the detail form, the edit-mode chip that hides it and the chart list that brings it
// back.
Item {
    id: host
    width: 1400
    height: 900

    Component { id: stateComponent; ProductsViewState {} }
    Component { id: chartComponent; StockChart {} }
    Component { id: viewComponent; ProductsView {} }

    Rectangle {
        id: addButton
        x: 900
        y: 300
        width: 96
        height: 32
        z: -1
    }

    TestCase {
        id: test
        name: "ProductStockChart"
        when: windowShown

        function init() {
            ProductsState.detailOpen = false
        }

        function layoutNow(item) {
            if (!item)
                return
            if (item.forceLayout !== undefined && item.orientation !== undefined)
                item.forceLayout()
            for (let i = 0; i < item.children.length; ++i)
                layoutNow(item.children[i])
        }

        function settle(item) {
            waitForRendering(item)
            for (let pass = 0; pass < 4; ++pass)
                layoutNow(item)
        }

        function part(item, name) {
            const p = findChild(item, name)
            verify(p !== null, name)
            return p
        }

        function rect(item, ancestor) {
            const p = item.mapToItem(ancestor, 0, 0)
            return [p.x, p.y, item.width, item.height]
        }

        // A stand-alone chart `width` wide on its own state.
        function makeChart(width, stateProps) {
            const state = createTemporaryObject(stateComponent, host, stateProps || {})
            const chart = createTemporaryObject(chartComponent, host,
                                                { viewState: state, width: width })
            chart.height = Qt.binding(() => chart.minimumHeight)
            settle(chart)
            return chart
        }

        function test_plot_geometry_and_uniform_fit_at_width_500() {
            const chart = makeChart(500)
            const card = part(chart, "stock-card")
            compare(rect(card, chart).slice(2), [500, 160])
            const plot = part(chart, "stock-plot-area")
            compare(rect(plot, card), [16, 16, 468, 128])
            const line = part(chart, "stock-line")
            compare([line.width, line.height], [468, 128])
            compare(line.uniformScale, 1.25)
            compare(line.mapPoint(Qt.point(0, 0)), Qt.point(171.5, 1.5))
            compare(line.mapPoint(Qt.point(100, 100)), Qt.point(296.5, 126.5))
            const compareLine = part(chart, "compare-line")
            compare(compareLine.uniformScale, 1.26)
            compare(compareLine.strokeColor, Colors.gray400Faded)
            compare(line.strokeColor, Colors.blue500)
            // Five gridlines from the top to the bottom edge, across the whole plot.
            const grid = part(chart, "stock-gridlines")
            const lines = []
            for (let i = 0; i < grid.children.length; ++i) {
                const g = grid.children[i]
                if (g.height === 1)
                    lines.push([g.y, g.width])
            }
            compare(lines, [[0, 468], [32, 468], [64, 468], [96, 468], [128, 468]])
        }

        function test_stock_line_by_period_data() {
            const fallback = "M 0 75 L 25 50 L 50 65 L 75 40 L 100 30"
            return [
                { tag: "default", period: "Últimos 7 días",
                  path: "M 0 70 L 10 65 L 20 60 L 30 55 L 40 50 L 50 40 L 60 35 L 70 30 L 80 28 L 90 25 L 100 22" },
                { tag: "Hoy", period: "Hoy", path: "M 0 90 L 50 40 L 100 80" },
                { tag: "Siempre", period: "Siempre",
                  path: "M 0 95 L 20 80 L 40 60 L 60 40 L 80 20 L 100 5" },
                { tag: "Últimos 12 meses", period: "Últimos 12 meses",
                  path: "M 0 95 L 20 80 L 40 60 L 60 40 L 80 20 L 100 5" },
                { tag: "Año anterior", period: "Año anterior", path: "M 0 80 L 50 85 L 100 90" },
                { tag: "lower case", period: "hoy", path: fallback },
                { tag: "no accents", period: "Ultimos 7 dias", path: fallback },
                { tag: "trailing blank", period: "Hoy ", path: fallback },
                { tag: "empty", period: "", path: fallback },
                { tag: "no dates", period: "Seleccionar fechas", path: fallback },
                { tag: "object key", period: "constructor", path: fallback },
            ]
        }

        function test_stock_line_by_period(data) {
            const chart = makeChart(500, { selectedPeriod: data.period })
            compare(part(chart, "stock-line").commands, data.path)
            verify(part(chart, "stock-line").subpaths.length > 0)
        }

        function test_comparison_line_by_period_and_switch_data() {
            const fallback = "M 0 70 L 15 85 L 30 85 L 45 88 L 60 70 L 75 88 L 90 65 L 100 70"
            return [
                { tag: "default", period: "Período anterior", path: fallback },
                { tag: "week", period: "Semana anterior", path: "M 0 95 L 30 90 L 60 50 L 100 95" },
                { tag: "month", period: "Mes anterior", path: "M 0 50 L 50 60 L 100 70" },
                { tag: "year", period: "Año anterior", path: "M 0 80 L 50 85 L 100 90" },
                { tag: "custom", period: "Personalizado", path: fallback },
                { tag: "letter case", period: "mes anterior", path: fallback },
            ]
        }

        function test_comparison_line_by_period_and_switch(data) {
            const chart = makeChart(500, { comparePeriod: data.period })
            compare(part(chart, "compare-line").commands, data.path)
            chart.viewState.compareEnabled = false
            settle(chart)
            compare(part(chart, "comparison-line-place").item, null)
            verify(part(chart, "stock-line").visible)
            chart.viewState.compareEnabled = true
            compare(part(chart, "compare-line").commands, data.path)
        }

        function test_month_axis_spreads_twelve_months() {
            const chart = makeChart(500)
            const row = part(chart, "month-axis-row")
            const months = ["Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct",
                            "Nov", "Dic"]
            const labels = months.map((m, i) => part(row, "month-label-" + i))
            compare(labels.map(l => l.text), months)
            compare(labels[0].x, 16)
            fuzzyCompare(labels[11].x + labels[11].width, 500 - 16, 0.01)
            const gaps = []
            for (let i = 1; i < 12; ++i)
                gaps.push(labels[i].x - labels[i - 1].x - labels[i - 1].width)
            for (const g of gaps)
                verify(Math.abs(g - gaps[0]) < 0.01, "equal gaps " + gaps)
            // The card stays 160 high, 8 under the title row and 8 above the months.
            const title = part(chart, "stock-title-row")
            const card = part(chart, "stock-card")
            compare(card.y, title.y + title.height + 8)
            compare(row.y, card.y + 160 + 8)
            compare(chart.height, row.y + row.height)
        }

        function test_edit_mode_chip_sits_at_the_title_row_end() {
            const chart = makeChart(500)
            compare(part(chart, "remove-chip-place").item, null)
            chart.viewState.editing = true
            settle(chart)
            const chip = part(chart, "stock-chart-remove-chip")
            const row = part(chart, "stock-title-row")
            compare(rect(chip, row), [482, 0, 18, 18])
            compare(part(chart, "stock-title-text").x, 0)
            verify(row.height >= 18)
            compare(chip.color, Colors.red200)
            mouseMove(chip, 9, 9)
            compare(chip.color, Colors.red300)
            compare(part(chip, "cross-text").color, Colors.red500)
            mouseClick(chip, 9, 9)
            compare(chart.viewState.showStockChart, false)
        }

        function test_accessible_title_and_months() {
            const chart = makeChart(500, { editing: false })
            const nodes = AccessibleTree.nodes(chart)
            compare(nodes.map(n => n.role), new Array(13).fill("text"))
            compare(AccessibleTree.differences(part(chart, "stock-title-text"), Labels.expected(
                "ProductsView", "stock chart title", { title: "Gráfico de stock" })), [])
            compare(nodes.slice(1).map(n => n.name),
                    ["Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov",
                     "Dic"])
        }

        // Inside the detail form: last of the analytics, hidden by its chip in edit mode and
        // brought back from the chart list.
        function test_chip_hides_and_the_chart_list_brings_it_back() {
            const v = createTemporaryObject(viewComponent, host, { width: 1400, height: 900 })
            ProductsState.selectedProduct = { cn: "712345", name: "Ibuprofeno Cinfa 600 mg",
                                              description: "Caja", image: "", stock: 12,
                                              optimalStock: 5, rotation: 2, cost: "3,20 €",
                                              comparePrice: "3,05 €", costValue: "144,00 €",
                                              saleValue: "297,00 €", subtotal: "270,00 €",
                                              retention: "0,00 €", total: "280,80 €",
                                              date: "01/05/2026 10:00" }
            ProductsState.detailOpen = true
            settle(v)
            const form = part(v, "detail-form-place").item
            settle(form)
            const place = part(form, "stock-chart-place")
            const chartCard = part(form, "chart-card")
            verify(place.y >= chartCard.y + chartCard.height)
            verify(place.item !== null)
            compare(part(place.item, "remove-chip-place").item, null)
            v.editing = true
            settle(form)
            const chip = part(place.item, "stock-chart-remove-chip")
            form.mainPanel.contentY = Math.max(0, place.y - 100)
            settle(form)
            mouseClick(chip, 9, 9)
            compare(v.showStockChart, false)
            compare(place.item, null)
            form.openChartList(addButton)
            const list = form.chartList
            tryCompare(list, "opened", true)
            settle(list.contentItem)
            const row = part(list.contentItem, "chart-slot-showStockChart").item
            compare(part(row, "option-label").text, "Gráfico de stock")
            mouseClick(row)
            compare(v.showStockChart, true)
            settle(form)
            verify(place.item !== null)
            // Still in edit mode: a new chip, not under the pointer.
            compare(part(place.item, "stock-chart-remove-chip").color, Colors.red200)
        }
    }
}
