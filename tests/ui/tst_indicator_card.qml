import QtQuick
import QtTest
import Dosario.Widgets
import Dosario.Testing

// The key-figure card and the trend chart: value labels, layout, the hover read-out, clicks, the
// series mapping and what assistive technology sees.
Item {
    id: host
    width: 1400
    height: 700

    Component {
        id: cardComponent
        // Chart area 1000 px wide (card width − 85).
        IndicatorCard {
            width: 1085
            height: 360
            title: "Margen de Beneficio (%)"
            value: "32,5%"
            infoText: "Fórmula: ((Precio Venta - Precio Coste) / Precio Venta) * 100"
            sparklinePath: "M 0 80 L 20 60 L 40 40 L 60 45 L 80 20 L 100 10"
            pointCount: 6
            point0Label: "31 may"; point0Value: "20%"; point0X: 0; point0Y: 80
            point1Label: "1 jun"; point1Value: "40%"; point1X: 20; point1Y: 60
            point2Label: "2 jun"; point2Value: "60%"; point2X: 40; point2Y: 40
            point3Label: "3 jun"; point3Value: "55%"; point3X: 60; point3Y: 45
            point4Label: "4 jun"; point4Value: "80%"; point4X: 80; point4Y: 20
            point5Label: "5 jun"; point5Value: "90%"; point5X: 100; point5Y: 10
        }
    }

    Component {
        id: chartComponent
        TrendChart { width: 685; height: 240 }
    }

    TestCase {
        id: test
        name: "IndicatorCard"
        when: windowShown

        function make(component, props) {
            const item = createTemporaryObject(component, host, props || {})
            settle(item)
            return item
        }

        function settle(item) {
            for (let pass = 0; pass < 3; ++pass)
                layoutNow(item)
        }

        function layoutNow(item) {
            if (!item)
                return
            if (item.forceLayout !== undefined && item.orientation !== undefined)
                item.forceLayout()
            for (let i = 0; i < item.children.length; ++i)
                layoutNow(item.children[i])
        }

        function scaleTexts(item) {
            return findChild(item, "value-column").texts
        }

        function test_value_labels_data() {
            return [
                { tag: "defaults", max: 100, suffix: "", texts: ["100", "67", "33", "0"] },
                { tag: "percent", max: 100, suffix: "%", texts: ["100%", "67%", "33%", "0%"] },
                { tag: "veces", max: 10, suffix: " veces", texts: ["10 veces", "7 veces", "3 veces", "0 veces"] },
                { tag: "euros", max: 2500, suffix: " €", texts: ["2500 €", "1675 €", "825 €", "0 €"] },
                { tag: "300", max: 300, suffix: "", texts: ["300", "201", "99", "0"] },
                { tag: "6000", max: 6000, suffix: "", texts: ["6000", "4020", "1980", "0"] },
                { tag: "fraction", max: 50.4, suffix: "", texts: ["50", "34", "17", "0"] },
                { tag: "halves", max: 2.5, suffix: "", texts: ["3", "2", "1", "0"] },
                { tag: "negative", max: -100, suffix: "", texts: ["-100", "-67", "-33", "0"] },
            ]
        }

        function test_value_labels(data) {
            for (const component of [cardComponent, chartComponent]) {
                const item = make(component, { maxValue: data.max, valueSuffix: data.suffix })
                compare(scaleTexts(item), data.texts)
                const column = findChild(item, "value-column")
                compare(findChild(column, "value-label-0").text, data.texts[0])
                compare(findChild(column, "value-label-3").text, data.texts[3])
            }
        }

        function test_card_layout() {
            const card = make(cardComponent)
            const chart = findChild(card, "chart-area")
            const column = findChild(card, "value-column")
            compare(chart.width, 1000)
            compare(chart.height, 140)
            compare(chart.mapToItem(card, 0, 0).x, 16)
            compare(column.mapToItem(card, 0, 0).x, 16 + 1000 + 8)
            compare(column.width, 45)
            compare(findChild(column, "value-label-0").y, 0)
            const last = findChild(column, "value-label-3")
            compare(last.y + last.height, 140)
            const start = findChild(card, "start-label")
            const end = findChild(card, "end-label")
            compare(start.text, "30 may")
            compare(end.text, "5 jun")
            compare(start.mapToItem(card, 0, 0).x, 16)
            compare(end.mapToItem(card, 0, 0).x + end.width, 16 + 1000)
            const link = findChild(card, "link")
            compare(link.mapToItem(card, 0, 0).x + link.width, 1085 - 16)
            const title = findChild(card, "title")
            compare(findChild(card, "info-icon-box").mapToItem(card, 0, 0).x, 16 + title.width + 6)
            // Texts ask for their height rounded up to whole pixels.
            const rows = ["header-row", "value", "date-row", "link-row"]
                .map(n => Math.ceil(findChild(card, n).implicitHeight))
            compare(card.implicitHeight, 16 + rows[0] + 12 + rows[1] + 12 + 140 + 12 + rows[2]
                    + 12 + 1 + 12 + rows[3] + 16)
            compare(findChild(card, "divider").height, 1)
            compare(findChild(card, "chart-row").height, 140)
        }

        function test_hover_picks_the_nearest_slot_data() {
            return [
                { tag: "between 0 and 1", count: 6, x: 10, slot: 0 },
                { tag: "just past the middle", count: 6, x: 10.01, slot: 1 },
                { tag: "near the end", count: 6, x: 95, slot: 5 },
                { tag: "left of the first", count: 6, x: -20, slot: 0 },
                { tag: "three points only", count: 3, x: 99, slot: 2 },
                { tag: "one point", count: 1, x: 99, slot: 0 },
                { tag: "none", count: 0, x: 99, slot: 0 },
            ]
        }

        function test_hover_picks_the_nearest_slot(data) {
            const card = make(cardComponent, { pointCount: data.count })
            compare(card.nearestSlot(data.x), data.slot)
        }

        function test_hover_layer_follows_the_pointer() {
            const card = make(cardComponent)
            const touch = findChild(card, "chart-touch")
            const layer = findChild(card, "hover-layer")
            compare(layer.item, null)
            mouseMove(touch, 100, 70)          // 10 % across: slot 0
            tryVerify(() => layer.item !== null)
            compare(card.hoverIndex, 0)
            const marker = findChild(layer.item, "hover-marker")
            compare(marker.x + 5, 0)
            compare(marker.y + 5, 112)
            compare(findChild(layer.item, "hover-guide").x, -0.5)
            const tip = findChild(layer.item, "point-tooltip")
            compare(Qt.point(tip.x, tip.y), Qt.point(0, 126))
            compare(findChild(tip, "point-label").text, "31 may")
            compare(findChild(tip, "point-value").text, "20%")
            mouseMove(touch, 101, 70)          // 10.1 %: slot 1
            compare(card.hoverIndex, 1)
            compare(findChild(tip, "point-label").text, "1 jun")
            mouseMove(touch, 990, 70)          // near the right edge the tooltip stops there
            compare(card.hoverIndex, 5)
            compare(tip.x, 1000 - 130)
            mouseMove(host, 5, 690)
            tryCompare(layer, "item", null)
        }

        function test_no_points_no_hover_layer() {
            const card = make(cardComponent, { pointCount: 0, sparklinePath: "" })
            mouseMove(findChild(card, "chart-touch"), 300, 70)
            wait(50)
            compare(findChild(card, "hover-layer").item, null)
            compare(findChild(card, "sparkline").subpaths.length, 0)
        }

        function test_narrow_chart_puts_the_tooltip_left_of_it() {
            const card = make(cardComponent, { width: 185 })
            mouseMove(findChild(card, "chart-touch"), 50, 70)
            const layer = findChild(card, "hover-layer")
            tryVerify(() => layer.item !== null)
            compare(findChild(layer.item, "point-tooltip").x, 100 - 130)
        }

        function test_info_tooltip_shows_while_the_icon_is_hovered() {
            const card = make(cardComponent)
            const tip = findChild(card, "info-tooltip")
            compare(tip.item, null)
            mouseMove(findChild(card, "info-touch"), 7, 7)
            tryVerify(() => tip.item !== null)
            compare(Qt.point(tip.x, tip.y), Qt.point(-80, 18))
            compare(tip.item.width, 255)
            mouseMove(host, 5, 690)
            tryCompare(tip, "item", null)
        }

        function test_clicks() {
            const card = make(cardComponent, { closable: true })
            const clicks = []
            card.clicked.connect(() => clicks.push("card"))
            card.closeClicked.connect(() => clicks.push("close"))
            mouseClick(findChild(card, "chart-touch"), 300, 70)
            mouseClick(findChild(card, "info-touch"), 7, 7)
            compare(clicks, [])
            mouseClick(findChild(card, "title"))
            mouseClick(findChild(card, "value"))
            mouseClick(card, 5, 5)
            compare(clicks, ["card", "card", "card"])
            mouseClick(findChild(card, "link"))
            compare(clicks, ["card", "card", "card", "card"])
            const close = findChild(card, "close-button")
            compare(Qt.point(close.x, close.y), Qt.point(1085 - 24, 8))
            mouseClick(close.item)
            compare(clicks, ["card", "card", "card", "card", "close"])
        }

        function test_sparkline_stretches_over_the_chart_area() {
            const card = make(cardComponent)
            const points = findChild(card, "sparkline").pixelPaths[0]
            compare(points.length, 6)
            compare(points[0], Qt.point(1.25, 1.25 + 0.8 * 137.5))
            compare(points[5], Qt.point(1000 - 1.25, 1.25 + 0.1 * 137.5))
        }

        function test_trend_chart_layout_and_series() {
            const chart = make(chartComponent, {
                title: "Compras y Ventas", maxValue: 2500, valueSuffix: " €",
                firstSeriesPath: "M 0 90 L 25 30 L 50 85 L 75 40 L 100 75",
                secondSeriesPath: "M 0 0 L 100 100", startLabel: "1 may", endLabel: "31 may" })
            const plot = findChild(chart, "plot-area")
            compare(plot.width, 685 - 85)
            compare(plot.mapToItem(chart, 0, 0), Qt.point(16, 16 + findChild(chart, "title").height + 12))
            const second = findChild(chart, "second-series").pixelPaths[0]
            compare(second, [Qt.point(1.25, 1.25), Qt.point(600 - 1.25, 138.75)])
            compare(findChild(chart, "first-series").pixelPaths[0].length, 5)
            const end = findChild(chart, "end-label")
            compare(end.mapToItem(chart, 0, 0).x + end.width, 16 + 600)
            compare(chart.implicitHeight, 16 + Math.ceil(findChild(chart, "title").implicitHeight)
                    + 12 + 140 + 12 + findChild(chart, "date-row").implicitHeight + 16)
            // Empty series draw nothing; the rest stays.
            chart.firstSeriesPath = ""
            compare(findChild(chart, "first-series").subpaths.length, 0)
            compare(scaleTexts(chart)[0], "2500 €")
        }

        function test_accessible_surface() {
            const card = make(cardComponent, { maxValue: 100, valueSuffix: "%" })
            const texts = ["100%", "67%", "33%", "0%"].map(t => ({ role: "text", name: t }))
            compare(AccessibleTree.differences(card, [
                { role: "text", name: "Margen de Beneficio (%)" },
                { role: "image", name: "" },
                { role: "text", name: "32,5%" },
            ].concat(texts, [
                { role: "text", name: "30 may" },
                { role: "text", name: "5 jun" },
                { role: "text", name: "Más información" },
            ])), [])
            const chart = make(chartComponent, { title: "Compras y Ventas", startLabel: "a",
                                                 endLabel: "b" })
            compare(AccessibleTree.differences(chart, [{ role: "text", name: "Compras y Ventas" }]
                .concat(["100", "67", "33", "0"].map(t => ({ role: "text", name: t })),
                        [{ role: "text", name: "a" }, { role: "text", name: "b" }])), [])
        }
    }
}
