import QtQuick
import QtTest
import Dosario.State
import Dosario.Products
import Dosario.Testing

// The detail form's purchases and sales chart: its lines, date labels and scale for every period
// the products screen may hold, its place in the main panel's column, what it shows while the
// screen goes away and what assistive technology sees.
Item {
    id: host
    width: 1400
    height: 900

    Component { id: viewComponent; ProductsView {} }
    Component { id: chartComponent; ProductFlowChart { width: 700 } }

    TestCase {
        id: test
        name: "ProductFlowChart"
        when: windowShown

        readonly property string fallbackA: "M 0 90 L 20 30 L 40 80 L 60 40 L 80 70 L 100 50"
        readonly property string fallbackB: "M 0 85 L 20 80 L 40 75 L 60 70 L 80 65 L 100 60"

        function init() {
            ProductsState.products.clear()
            ProductsState.detailOpen = false
            ProductsState.popupOpen = false
        }

        function layoutNow(item) {
            if (!item)
                return
            if (item.forceLayout !== undefined && item.orientation !== undefined)
                item.forceLayout()
            for (let i = 0; i < item.children.length; ++i)
                layoutNow(item.children[i])
        }

        function settle(v) {
            waitForRendering(v)
            for (let pass = 0; pass < 6; ++pass)
                layoutNow(v)
        }

        function product(extra) {
            const row = { cn: "712345", name: "Ibuprofeno Cinfa 600 mg", description: "Caja",
                          image: "", stock: 12, optimalStock: 5, rotation: 2, cost: "3,20 €",
                          comparePrice: "3,05 €", costValue: "144,00 €", saleValue: "297,00 €",
                          subtotal: "270,00 €", retention: "0,00 €", total: "280,80 €",
                          date: "01/05/2026 10:00" }
            return Object.assign(row, extra || {})
        }

        // A products screen of w × h with the form open; returns [screen, form, chart card].
        function open(w, h) {
            const v = createTemporaryObject(viewComponent, host, { width: w || 1000,
                                                                   height: h || 800 })
            ProductsState.selectedProduct = product()
            ProductsState.detailOpen = true
            settle(v)
            const form = findChild(v, "detail-form-place").item
            verify(form !== null)
            settle(form)
            const chart = findChild(form, "chart-card")
            verify(chart !== null)
            return [v, form, chart]
        }

        function scaleTexts(chart) {
            return findChild(chart, "value-column").texts
        }

        // One row per period text: the two lines, the labels under the plot and the scale.
        // Periods that no preset names show the fallback lines and the range's own dates.
        function test_chart_follows_the_period_data() {
            const range = ["30 / 05 / 2026", "05 / 06 / 2026"]
            return [
                { tag: "Hoy", a: "M 0 90 L 50 20 L 100 80", b: "M 0 80 L 50 78 L 100 75",
                  labels: ["5 jun", "5 jun"], scale: ["50 €", "34 €", "17 €", "0 €"] },
                { tag: "Ayer", a: "M 0 80 L 50 30 L 100 70", b: "M 0 78 L 50 76 L 100 74",
                  labels: ["4 jun", "4 jun"], scale: ["60 €", "40 €", "20 €", "0 €"] },
                { tag: "Últimos 7 días",
                  a: "M 0 90 L 17 20 L 33 80 L 50 30 L 67 75 L 83 40 L 100 95",
                  b: "M 0 85 L 17 80 L 33 78 L 50 75 L 67 72 L 83 70 L 100 65",
                  labels: ["30 may", "5 jun"], scale: ["300 €", "201 €", "99 €", "0 €"] },
                { tag: "Últimas 4 semanas", a: "M 0 95 L 20 15 L 40 85 L 60 25 L 80 75 L 100 30",
                  b: "M 0 82 L 20 80 L 40 76 L 60 74 L 80 70 L 100 68",
                  labels: ["8 may", "5 jun"], scale: ["400 €", "268 €", "132 €", "0 €"] },
                { tag: "Últimos 6 meses", a: "M 0 90 L 20 20 L 40 80 L 60 30 L 80 70 L 100 40",
                  b: "M 0 80 L 20 78 L 40 75 L 60 72 L 80 68 L 100 65",
                  labels: ["5 dic", "5 jun"], scale: ["2500 €", "1675 €", "825 €", "0 €"] },
                { tag: "Últimos 12 meses",
                  a: "M 0 90 L 10 20 L 20 90 L 30 20 L 40 90 L 50 20 L 60 90 L 70 30 L 80 90 L 90 20 L 100 90",
                  b: "M 0 85 L 10 83 L 20 80 L 30 78 L 40 75 L 50 72 L 60 70 L 70 68 L 80 65 L 90 62 L 100 60",
                  labels: ["5 jun", "5 jun"], scale: ["6000 €", "4020 €", "1980 €", "0 €"] },
                { tag: "Acumulado del mes", a: "M 0 90 L 25 30 L 50 85 L 75 40 L 100 75",
                  b: "M 0 88 L 25 84 L 50 80 L 75 75 L 100 70",
                  labels: ["1 jun", "5 jun"], scale: ["300 €", "201 €", "99 €", "0 €"] },
                { tag: "Acumulado del trimestre", a: "M 0 85 L 30 25 L 60 80 L 100 35",
                  b: "M 0 86 L 30 80 L 60 74 L 100 68",
                  labels: ["1 abr", "5 jun"], scale: ["2500 €", "1675 €", "825 €", "0 €"] },
                { tag: "Acumulado del año", a: "M 0 90 L 20 30 L 40 85 L 60 25 L 80 80 L 100 40",
                  b: "M 0 88 L 20 82 L 40 76 L 60 70 L 80 64 L 100 58",
                  labels: ["1 ene", "5 jun"], scale: ["6000 €", "4020 €", "1980 €", "0 €"] },
                // Previous periods have their own lines and dates but no scale of their own.
                { tag: "Mes anterior", a: "M 0 80 L 50 40 L 100 85", b: "M 0 84 L 50 78 L 100 72",
                  labels: ["1 may", "31 may"], scale: ["300 €", "201 €", "99 €", "0 €"] },
                { tag: "Trimestre anterior", a: "M 0 90 L 50 25 L 100 80",
                  b: "M 0 86 L 50 78 L 100 70",
                  labels: ["1 ene", "31 mar"], scale: ["300 €", "201 €", "99 €", "0 €"] },
                { tag: "Año anterior", a: "M 0 85 L 50 30 L 100 75", b: "M 0 88 L 50 80 L 100 72",
                  labels: ["1 ene", "31 dic"], scale: ["300 €", "201 €", "99 €", "0 €"] },
                // "Siempre" has dates and a scale but the fallback lines.
                { tag: "Siempre", a: fallbackA, b: fallbackB, labels: ["Inicio", "Fin"],
                  scale: ["10000 €", "6700 €", "3300 €", "0 €"] },
                { tag: "Personalizado", a: fallbackA, b: fallbackB, labels: range,
                  scale: ["300 €", "201 €", "99 €", "0 €"] },
                { tag: "Seleccionar fechas", a: fallbackA, b: fallbackB, labels: range,
                  scale: ["300 €", "201 €", "99 €", "0 €"] },
                { tag: "empty", period: "", a: fallbackA, b: fallbackB, labels: range,
                  scale: ["300 €", "201 €", "99 €", "0 €"] },
                // Matching is exact: no case or accent folding, no trimming.
                { tag: "hoy", a: fallbackA, b: fallbackB, labels: range,
                  scale: ["300 €", "201 €", "99 €", "0 €"] },
                { tag: "Ultimos 7 dias", a: fallbackA, b: fallbackB, labels: range,
                  scale: ["300 €", "201 €", "99 €", "0 €"] },
                { tag: "padded", period: " Siempre", a: fallbackA, b: fallbackB, labels: range,
                  scale: ["300 €", "201 €", "99 €", "0 €"] },
                // Texts that name members of a script object are just texts.
                { tag: "constructor", a: fallbackA, b: fallbackB, labels: range,
                  scale: ["300 €", "201 €", "99 €", "0 €"] },
                { tag: "__proto__", a: fallbackA, b: fallbackB, labels: range,
                  scale: ["300 €", "201 €", "99 €", "0 €"] },
            ]
        }

        function test_chart_follows_the_period(data) {
            const [v, form, chart] = open()
            v.selectedPeriod = data.period ?? data.tag
            compare([v.flowChartPathA, v.flowChartPathB], [data.a, data.b])
            compare([v.flowChartStartLabel, v.flowChartEndLabel], data.labels)
            // The form hands the screen's values to its card unchanged.
            compare([chart.firstSeriesPath, chart.secondSeriesPath], [data.a, data.b])
            compare([chart.startLabel, chart.endLabel], data.labels)
            compare(scaleTexts(chart), data.scale)
            compare(findChild(chart, "start-label").text, data.labels[0])
            compare(findChild(chart, "end-label").text, data.labels[1])
            compare(findChild(chart, "first-series").commands, data.a)
            compare(findChild(chart, "second-series").commands, data.b)
        }

        function test_custom_dates_show_only_without_a_preset() {
            const [v, form, chart] = open()
            // A preset keeps its own dates whatever the range holds.
            v.rangeStartDate = "01 / 01 / 2026"
            v.rangeEndDate = "31 / 01 / 2026"
            compare([chart.startLabel, chart.endLabel], ["30 may", "5 jun"])
            v.selectedPeriod = "Personalizado"
            compare([chart.startLabel, chart.endLabel], ["01 / 01 / 2026", "31 / 01 / 2026"])
            // Edits of the range follow at once; odd texts are shown as they are.
            v.rangeEndDate = "<b>x</b>"
            compare(findChild(chart, "end-label").text, "<b>x</b>")
            compare(findChild(chart, "end-label").textFormat, Text.PlainText)
            v.selectedPeriod = "Hoy"
            compare([chart.startLabel, chart.endLabel], ["5 jun", "5 jun"])
        }

        function test_defaults_and_the_period_outliving_the_form() {
            const [v, form, chart] = open()
            compare(chart.title, "Entradas vs Salidas (Compras vs Ventas)")
            compare(chart.valueSuffix, " €")
            compare(scaleTexts(chart), ["300 €", "201 €", "99 €", "0 €"])
            compare(chart.startLabel, "30 may")
            // The period is the screen's: a new form draws the period chosen before.
            v.selectedPeriod = "Siempre"
            ProductsState.detailOpen = false
            settle(v)
            ProductsState.detailOpen = true
            settle(v)
            const again = findChild(findChild(v, "detail-form-place").item, "chart-card")
            verify(again !== chart)
            compare(scaleTexts(again), ["10000 €", "6700 €", "3300 €", "0 €"])
            compare([again.startLabel, again.endLabel], ["Inicio", "Fin"])
            // Another product leaves the chart as it is.
            const before = [again.firstSeriesPath, again.secondSeriesPath, again.startLabel,
                            again.endLabel, again.maxValue]
            ProductsState.selectedProduct = product({ name: "Paracetamol", cost: "1,00 €" })
            compare([again.firstSeriesPath, again.secondSeriesPath, again.startLabel,
                     again.endLabel, again.maxValue], before)
        }

        function test_without_the_screen_state() {
            const chart = createTemporaryObject(chartComponent, host)
            settle(chart)
            compare(chart.title, "Entradas vs Salidas (Compras vs Ventas)")
            compare([chart.firstSeriesPath, chart.secondSeriesPath, chart.startLabel,
                     chart.endLabel], ["", "", "", ""])
            compare(scaleTexts(chart), ["300 €", "201 €", "99 €", "0 €"])
            compare(findChild(chart, "first-series").subpaths.length, 0)
            // The card and its labels still stand.
            verify(chart.height > 140)
            compare(findChild(chart, "value-label-3").text, "0 €")
        }

        // The card sits in the main panel's column right after the block before it, spans the
        // main content width and is exactly as tall as its own stack: 16 + title + 12 + 140 +
        // 12 + date row + 16.
        function test_card_geometry_in_the_main_panel() {
            const [v, form, chart] = open()
            const column = form.mainPanel.column
            compare(chart.parent, column)
            compare(chart.x, 0)
            compare(chart.width, column.width)
            const title = findChild(chart, "title")
            const dates = findChild(chart, "date-row")
            const own = 16 + Math.ceil(title.implicitHeight) + 12 + 140 + 12
                    + dates.implicitHeight + 16
            compare(chart.height, own)
            // The column gives it the slot after the visible blocks above it, 20 apart.
            let y = 0
            for (let i = 0; i < column.children.length; ++i) {
                const child = column.children[i]
                if (child === chart)
                    break
                if (child.visible && !String(child).startsWith("QQuickRepeater"))
                    y += child.height + 20
            }
            compare(chart.y, y)
            // Inside: title, plot and value column, dates under the plot.
            compare(title.mapToItem(chart, 0, 0), Qt.point(16, 16))
            const plot = findChild(chart, "plot-area")
            compare(plot.mapToItem(chart, 0, 0),
                    Qt.point(16, 16 + Math.ceil(title.implicitHeight) + 12))
            compare([plot.width, plot.height], [chart.width - 85, 140])
            const scale = findChild(chart, "value-column")
            compare(scale.mapToItem(chart, 0, 0).x, 16 + plot.width + 8)
            compare(dates.mapToItem(chart, 0, 0).y, plot.mapToItem(chart, 0, 0).y + 140 + 12)
            const end = findChild(chart, "end-label")
            compare(end.mapToItem(chart, 0, 0).x + end.width, 16 + plot.width)
            // The lines stretch over the plot, 1.25 in from each edge.
            v.selectedPeriod = "Hoy"
            const first = findChild(chart, "first-series").pixelPaths[0]
            compare(first.length, 3)
            compare(first[0], Qt.point(1.25, 1.25 + 0.9 * 137.5))
            compare(first[2], Qt.point(plot.width - 1.25, 1.25 + 0.8 * 137.5))
        }

        function test_card_follows_the_main_panel_width() {
            const [v, form, chart] = open(1000, 800)
            const narrow = chart.width
            const height = chart.height
            v.width = 1280
            settle(v)
            settle(form)
            verify(chart.width > narrow)
            compare(chart.width, form.mainPanel.column.width)
            compare(findChild(chart, "plot-area").width, chart.width - 85)
            compare(chart.height, height)
        }

        function test_accessible_labels() {
            const [v, form, chart] = open()
            v.selectedPeriod = "Hoy"
            const texts = ["Entradas vs Salidas (Compras vs Ventas)", "50 €", "34 €", "17 €",
                           "0 €", "5 jun", "5 jun"]
            compare(AccessibleTree.differences(chart,
                                               texts.map(t => ({ role: "text", name: t }))), [])
            v.selectedPeriod = "Personalizado"
            v.rangeStartDate = "01 / 02 / 2026"
            compare(AccessibleTree.differences(chart, [
                "Entradas vs Salidas (Compras vs Ventas)", "300 €", "201 €", "99 €", "0 €",
                "01 / 02 / 2026", "05 / 06 / 2026"].map(t => ({ role: "text", name: t }))), [])
        }
    }
}
