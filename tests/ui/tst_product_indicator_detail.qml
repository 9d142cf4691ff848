import QtQuick
import QtTest
import Dosario.State
import Dosario.Widgets
import Dosario.Products
import Dosario.Testing

// The key-figure detail: the axis tops and units taken from the selected product, the chart's
// axis labels and hover read-out (point choice, marks on the fitted line, tooltip placement), the
// dialog's layout, what closes it, what assistive technology sees, and its place in the screen.
Item {
    id: host
    width: 1400
    height: 900

    readonly property var sampleXs: [0, 20, 40, 60, 80, 100]
    readonly property var sampleYs: [90, 80, 50, 60, 30, 20]
    readonly property var sampleDates: ["31 may", "1 jun", "2 jun", "3 jun", "4 jun", "5 jun"]
    readonly property var sampleValues: ["9 ud", "12 ud", "25 ud", "21 ud", "33 ud", "38 ud"]
    readonly property string samplePath: "M 0 90 L 20 80 L 40 50 L 60 60 L 80 30 L 100 20"

    Component {
        id: chartComponent
        // The canvas is the chart's width less 12 of spacing and 55 of value column.
        IndicatorDetailChart {
            width: 667
            height: 200
            trendPath: host.samplePath
            pointXs: host.sampleXs
            pointYs: host.sampleYs
            pointDates: host.sampleDates
            pointValues: host.sampleValues
        }
    }

    Component {
        id: dialogComponent
        IndicatorDetailDialog {
            width: 1280
            height: 800
            title: "Unidades Vendidas (Unidades)"
            description: "Fórmula: Suma de unidades vendidas"
            value: "38 ud"
            trendPath: host.samplePath
            axisMax: 24
            unit: " ud"
            pointXs: host.sampleXs
            pointYs: host.sampleYs
            pointDates: host.sampleDates
            pointValues: host.sampleValues
            startLabel: "30 may"
            endLabel: "5 jun"
        }
    }

    Component { id: viewComponent; ProductsView {} }

    SignalSpy { id: closes; signalName: "closeRequested" }

    TestCase {
        id: test
        name: "ProductIndicatorDetail"
        when: windowShown

        function init() {
            ProductsState.detailOpen = false
            ProductsState.selectedProduct = ProductsState.products.emptyRow()
            closes.clear()
            // The pointer rests away from everything a test creates.
            mouseMove(host, host.width - 5, host.height - 5)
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

        function make(component, props) {
            const item = createTemporaryObject(component, host, props || {})
            settle(item)
            return item
        }

        function part(item, name) {
            const p = findChild(item, name)
            verify(p !== null, name)
            return p
        }

        function at(item, ancestor) {
            const p = item.mapToItem(ancestor, 0, 0)
            return [Math.round(p.x * 100) / 100, Math.round(p.y * 100) / 100]
        }

        function axisTexts(item) {
            return ["axis-label-1", "axis-label-2", "axis-label-3", "axis-label-4"]
                .map(n => part(item, n).text)
        }

        // --- axis tops and units from the selected product ---------------------------------

        function test_scales_data() {
            return [
                { tag: "safety stock, stock 3", key: "safety-stock", p: { stock: 3 }, max: 12, unit: " ud" },
                { tag: "coverage, stock 3", key: "coverage-days", p: { stock: 3 }, max: 31, unit: " días" },
                { tag: "coverage, stock 0", key: "coverage-days", p: { stock: 0 }, max: 180, unit: " días" },
                { tag: "coverage, negative stock", key: "coverage-days", p: { stock: -4 }, max: 180, unit: " días" },
                { tag: "units, stock 0", key: "units-sold", p: { stock: 0 }, max: 10, unit: " ud" },
                { tag: "safety stock, stock 0", key: "safety-stock", p: { stock: 0 }, max: 10, unit: " ud" },
                { tag: "units, stock 7", key: "units-sold", p: { stock: 7 }, max: 24, unit: " ud" },
                { tag: "safety stock, stock 7", key: "safety-stock", p: { stock: 7 }, max: 14, unit: " ud" },
                { tag: "net sales", key: "net-sales", p: { stock: 7, comparePriceAmount: 2.5 }, max: 135, unit: " €" },
                { tag: "net sales, price 0", key: "net-sales", p: { stock: 7, comparePriceAmount: 0 }, max: 1000, unit: " €" },
                { tag: "net sales, negative price", key: "net-sales", p: { stock: 7, comparePriceAmount: -2 }, max: 1000, unit: " €" },
                { tag: "net sales, no product", key: "net-sales", p: null, max: 1000, unit: " €" },
                { tag: "coverage, no product", key: "coverage-days", p: null, max: 180, unit: " días" },
                { tag: "margin", key: "profit-margin", p: { stock: 3 }, max: 100, unit: "%" },
                { tag: "turnover", key: "stock-turnover", p: { stock: 3 }, max: 10, unit: " veces" },
                { tag: "direct sales", key: "direct-sales-rate", p: { stock: 3 }, max: 100, unit: "%" },
                { tag: "purchase frequency", key: "purchase-frequency", p: { stock: 3 }, max: 5, unit: "" },
                { tag: "loss rate", key: "loss-rate", p: { stock: 3 }, max: 5, unit: "%" },
            ]
        }

        function test_scales(data) {
            const v = createTemporaryObject(viewComponent, host, { width: 1280, height: 800 })
            compare(v.indicatorAxisMax(data.key, data.p), data.max)
            compare(v.indicatorUnit(data.key), data.unit)
        }

        // --- axis labels ---------------------------------------------------------------------

        function test_axis_labels_data() {
            return [
                { tag: "100 ud", max: 100, unit: " ud", texts: ["100 ud", "67 ud", "33 ud", "0 ud"] },
                { tag: "100.5", max: 100.5, unit: "", texts: ["101", "67", "33", "0"] },
                { tag: "-10", max: -10, unit: "", texts: ["-10", "-7", "-3", "0"] },
                { tag: "0", max: 0, unit: " veces", texts: ["0 veces", "0 veces", "0 veces", "0 veces"] },
                { tag: "5, no unit", max: 5, unit: "", texts: ["5", "3", "2", "0"] },
            ]
        }

        function test_axis_labels(data) {
            const chart = make(chartComponent, { axisMax: data.max, unit: data.unit })
            compare(axisTexts(chart), data.texts)
        }

        // --- hover: which point, where the marks go -------------------------------------------

        function test_hovered_point_data() {
            return [
                { tag: "far left", percent: 0, count: 6, point: 0 },
                { tag: "10 %, a tie", percent: 10, count: 6, point: 0 },
                { tag: "11 %", percent: 11, count: 6, point: 1 },
                { tag: "middle", percent: 50, count: 6, point: 2 },
                { tag: "far right", percent: 100, count: 6, point: 5 },
                { tag: "three points", percent: 100, count: 3, point: 2 },
                { tag: "one point", percent: 100, count: 1, point: 0 },
                { tag: "more than six", percent: 100, count: 9, point: 5 },
            ]
        }

        function test_hovered_point(data) {
            const chart = make(chartComponent, { pointCount: data.count })
            const canvas = part(chart, "chart-canvas")
            compare([canvas.width, canvas.height], [600, 200])
            // The canvas's last pixel column stands for 100 %.
            mouseMove(canvas, Math.min(data.percent * 6, 599), 100)
            fuzzyCompare(chart.pointerXPercent, data.percent, 0.2)
            compare(chart.hoveredPoint, data.point)
            compare([chart.hoverDate, chart.hoverValue],
                    [host.sampleDates[data.point], host.sampleValues[data.point]])
        }

        // The marks follow the line's uniform fit: on a 600 × 200 canvas the line is a centred
        // square of side 196.5, and the first point's dot sits where the line starts.
        function test_marks_sit_on_the_fitted_line() {
            const chart = make(chartComponent)
            const canvas = part(chart, "chart-canvas")
            const line = part(chart, "trend-line")
            mouseMove(canvas, 0, 100)
            const start = line.pixelPaths[0][0]
            compare([Math.round(start.x * 100) / 100, Math.round(start.y * 100) / 100],
                    [201.75, 178.6])
            const dot = part(chart, "hover-dot")
            verify(dot.item !== null)
            const centre = dot.item.mapToItem(canvas, 6, 6)
            fuzzyCompare(centre.x, start.x, 1e-6)
            fuzzyCompare(centre.y, start.y, 1e-6)
            const guide = part(chart, "hover-guide").item
            fuzzyCompare(guide.mapToItem(canvas, 0.5, 0).x, start.x, 1e-6)
            compare([guide.width, guide.height], [1, 200])
            const tooltip = part(chart, "hover-tooltip").item
            fuzzyCompare(tooltip.mapToItem(canvas, 80, 0).x, start.x, 1e-6)
            fuzzyCompare(tooltip.mapToItem(canvas, 0, 0).y, start.y + 16, 1e-6)

            // The last point: where the line ends.
            mouseMove(canvas, 599, 100)
            const end = line.pixelPaths[0][5]
            fuzzyCompare(dot.item.mapToItem(canvas, 6, 6).x, end.x, 1e-6)
            fuzzyCompare(dot.item.mapToItem(canvas, 6, 6).y, end.y, 1e-6)
        }

        // The tooltip is centred on the point but kept inside the canvas sideways; it always
        // hangs 16 below the point. Canvases of 300 and 100 square put the points at the edges.
        function test_tooltip_placement_data() {
            return [
                { tag: "left edge", w: 300, percent: 0, x: 0 },
                { tag: "right edge", w: 300, percent: 100, x: 140 },
                { tag: "middle", w: 300, percent: 40, x: 150 + (40 - 50) * 2.965 - 80 },
                { tag: "narrower than the tooltip", w: 100, percent: 0, x: -60 },
            ]
        }

        function test_tooltip_placement(data) {
            const chart = make(chartComponent, { width: data.w + 67, height: data.w })
            const canvas = part(chart, "chart-canvas")
            compare(canvas.width, data.w)
            mouseMove(canvas, Math.min(data.w - 1, data.percent * data.w / 100), data.w / 2)
            settle(chart)
            const tooltip = part(chart, "hover-tooltip").item
            fuzzyCompare(tooltip.x, data.x, 1e-4)
            fuzzyCompare(tooltip.y, chart.hoverY + 16, 1e-6)
            compare([tooltip.width, tooltip.height], [160, 48])
            compare(part(tooltip, "tooltip-date-text").text, chart.hoverDate)
            compare(part(tooltip, "tooltip-value-text").text, chart.hoverValue)
            compare(at(part(tooltip, "tooltip-value-text"), tooltip)[0], 12 + 16)
            const swatch = part(tooltip, "tooltip-swatch")
            compare([swatch.width, swatch.height], [10, 3])
            verify(Qt.colorEqual(swatch.color, Colors.violet500))
        }

        function test_marks_come_and_go_with_the_pointer() {
            const chart = make(chartComponent)
            const canvas = part(chart, "chart-canvas")
            const places = ["hover-guide", "hover-dot", "hover-tooltip"].map(n => part(chart, n))
            verify(places.every(p => p.item === null))
            mouseMove(canvas, 300, 100)
            verify(places.every(p => p.item !== null))
            compare(AccessibleTree.differences(places[2].item, [
                { role: "text", name: "2 jun" }, { role: "text", name: "25 ud" }]), [])
            // Onto the value column: all three go at once.
            mouseMove(part(chart, "axis-column"), 20, 20)
            verify(places.every(p => p.item === null))
            // Without points nothing shows, even over the canvas.
            chart.pointCount = 0
            mouseMove(canvas, 300, 100)
            verify(places.every(p => p.item === null))
            chart.pointCount = 1
            verify(places.every(p => p.item !== null))
            compare(chart.hoveredPoint, 0)
        }

        // --- the dialog ----------------------------------------------------------------------

        function test_dialog_layout() {
            const d = make(dialogComponent)
            const card = part(d, "card")
            compare([card.x, card.y, card.width, card.height], [315, 190, 650, 420])
            const shadow = part(d, "card-shadow")
            compare([shadow.x, shadow.y, shadow.width, shadow.height], [315, 190, 650, 420])
            for (const name of ["header-row", "description-box", "value-text", "chart-row",
                                "footer-row"]) {
                const row = part(d, name)
                compare([at(row, card)[0], row.width], [24, 602], name)
            }
            const header = part(d, "header-row")
            compare(header.y, 24)
            compare(header.height, 28)
            compare(at(part(d, "close-button"), header), [574, 0])
            compare(part(d, "title-text").height, 28)
            const box = part(d, "description-box")
            const text = part(d, "description-text")
            compare(at(text, box), [10, 10])
            compare(text.width, 582)
            compare(box.height, text.height + 20)
            const chartRow = part(d, "chart-row")
            const footer = part(d, "footer-row")
            // Rows stacked with 16 between them, the chart row taking what the others leave.
            compare(chartRow.height, 420 - 48 - 4 * 16 - header.height - box.height
                    - part(d, "value-text").height - footer.height)
            compare(footer.y + footer.height, 420 - 24)
            const canvas = part(d, "chart-canvas")
            compare([canvas.width, canvas.height], [535, chartRow.height])
            compare(at(part(d, "axis-column"), chartRow)[0], 547)
            compare(at(part(d, "axis-label-1"), chartRow)[1], 0)
            const last = part(d, "axis-label-4")
            compare(at(last, chartRow)[1] + last.height, chartRow.height)
            compare(axisTexts(d), ["24 ud", "16 ud", "8 ud", "0 ud"])
            compare(at(part(d, "footer-start-text"), footer)[0], 0)
            const end = part(d, "footer-end-text")
            compare(at(end, footer)[0] + end.width, 535)
        }

        function test_long_description_takes_room_from_the_chart() {
            const d = make(dialogComponent)
            const chartRow = part(d, "chart-row")
            const box = part(d, "description-box")
            const before = [chartRow.height, box.height]
            d.description = "Fórmula: " + "unidades vendidas en el período seleccionado ".repeat(8)
            settle(d)
            verify(box.height > before[1])
            compare(chartRow.height, before[0] - (box.height - before[1]))
            compare(part(d, "card").height, 420)
            // An empty description still leaves the box its padding.
            d.description = ""
            settle(d)
            verify(box.height >= 20)
        }

        // A screen smaller than the card: the card keeps its size, and where centring it would
        // put it past the window's top-left corner it moves back inside the window.
        function test_small_screen_keeps_the_card_size() {
            const d = make(dialogComponent, { width: 500, height: 300 })
            const card = part(d, "card")
            compare([card.x, card.y, card.width, card.height], [0, 0, 650, 420])
            d.x = 200
            d.y = 100
            compare([card.x, card.y, card.width, card.height], [-75, -60, 650, 420])
        }

        function test_what_closes_the_dialog_data() {
            return [
                { tag: "outside the card", name: "", x: 100, y: 100, closes: 1 },
                { tag: "card background", name: "card", x: 300, y: 400, closes: 1 },
                { tag: "title", name: "title-text", x: 5, y: 5, closes: 1 },
                { tag: "value", name: "value-text", x: 5, y: 5, closes: 1 },
                { tag: "description box", name: "description-box", x: 5, y: 5, closes: 1 },
                { tag: "close button", name: "close-button", x: 14, y: 14, closes: 1 },
                { tag: "chart canvas", name: "chart-canvas", x: 100, y: 20, closes: 0 },
            ]
        }

        function test_what_closes_the_dialog(data) {
            const d = make(dialogComponent)
            closes.target = d
            mouseClick(data.name === "" ? d : part(d, data.name), data.x, data.y)
            compare(closes.count, data.closes)
        }

        function test_close_button_hover() {
            const d = make(dialogComponent)
            const button = part(d, "close-button")
            verify(Qt.colorEqual(button.color, Colors.transparent))
            mouseMove(button, 14, 14)
            verify(Qt.colorEqual(button.color, Colors.slate100))
            mouseMove(d, 10, 10)
            verify(Qt.colorEqual(button.color, Colors.transparent))
        }

        function test_accessibility() {
            const d = make(dialogComponent)
            compare(AccessibleTree.differences(d, [
                { role: "Dialog", name: "Unidades Vendidas (Unidades)" },
                { role: "text", name: "Unidades Vendidas (Unidades)" },
                { role: "image", name: "" },
                { role: "text", name: "Fórmula: Suma de unidades vendidas" },
                { role: "text", name: "38 ud" },
                { role: "text", name: "24 ud" },
                { role: "text", name: "16 ud" },
                { role: "text", name: "8 ud" },
                { role: "text", name: "0 ud" },
                { role: "text", name: "30 may" },
                { role: "text", name: "5 jun" },
            ]), [])
        }

        // --- in the products screen ------------------------------------------------------------

        function test_opens_and_closes_in_the_screen() {
            const v = make(viewComponent, { width: 1280, height: 800 })
            const place = part(v, "indicator-detail-place")
            compare(place.item, null)
            ProductsState.selectedProduct = { stock: 3, comparePriceAmount: 0 }
            v.openKeyFigureDetail("safety-stock", "Stock de Seguridad (Unidades)", "Fórmula: S",
                                  "12 ud", "M 0 60 L 100 60")
            settle(v)
            const d = place.item
            verify(d !== null)
            compare([v.indicatorDetailNumber, v.indicatorDetailUnit], [12, " ud"])
            compare(axisTexts(d), ["12 ud", "8 ud", "4 ud", "0 ud"])
            compare(part(d, "title-text").text, "Stock de Seguridad (Unidades)")
            compare(part(d, "card").x, 315)

            // A second figure replaces the first in the open dialog; the points follow too.
            v.indicatorPoint3Label = "2 jun"
            v.indicatorPoint3Value = "3,5%"
            v.openIndicatorDetail("Tasa de Pérdida por Caducidad/Rotura", "Fórmula: P",
                                  "1.8% (0 €)", "M 0 20 L 100 80", 5, "%")
            compare(place.item, d)
            compare([part(d, "title-text").text, part(d, "description-text").text,
                     part(d, "value-text").text], ["Tasa de Pérdida por Caducidad/Rotura",
                                                   "Fórmula: P", "1.8% (0 €)"])
            compare(axisTexts(d), ["5%", "3%", "2%", "0%"])
            compare(part(d, "trend-line").commands, "M 0 20 L 100 80")
            compare(part(d, "chart-row").pointValues[2], "3,5%")

            mouseClick(part(d, "close-button"), 14, 14)
            verify(!v.indicatorDetailVisible)
            compare(place.item, null)
            // The values stay until the next opening.
            compare(v.indicatorDetailText1, "Tasa de Pérdida por Caducidad/Rotura")
        }
    }
}
