import QtQuick
import QtTest
import Dosario.State
import Dosario.Products
import Dosario.Testing
import "accessible_label_table.js" as LabelTable

// The analytics sections of the product detail form inside ProductsView: the nine key figures'
// values, scales and day texts from the open product, their lines by period, the sections'
// layout as figures come and go, edit mode's remove chip, the hand-over to the indicator detail
// and what assistive technology sees.
Item {
    id: host
    width: 1600
    height: 1000

    Component { id: viewComponent; ProductsView {} }
    Component { id: blockComponent; KeyFigureBlock { width: 300; height: 290 } }

    TestCase {
        id: test
        name: "ProductAnalyticsFigures"
        when: windowShown

        property var view: null
        readonly property var figureKeys: ["profitMargin", "netSales", "unitsSold", "stockTurnover",
                                     "coverageDays", "safetyStock", "directSalesRate",
                                     "purchaseFrequency", "lossRate"]
        property var form: null

        function init() {
            ProductsState.products.clear()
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

        function settle(v) {
            waitForRendering(v)
            for (let pass = 0; pass < 6; ++pass)
                layoutNow(v)
        }

        function product(extra) {
            const row = { cn: "712345", name: "Ibuprofeno Cinfa 600 mg", description: "Caja",
                          image: "", stock: 7, optimalStock: 5, rotation: 4.5, cost: "7,50 €",
                          comparePrice: "10,00 €", costAmount: 7.5, comparePriceAmount: 10,
                          costValue: "52,50 €", saleValue: "70,00 €", subtotal: "70,00 €",
                          retention: "0,00 €", total: "70,00 €", date: "01/05/2026 10:00" }
            return Object.assign(row, extra || {})
        }

        // A products screen with the form open on `extra`'s product; returns the sections.
        function open(extra) {
            view = createTemporaryObject(viewComponent, host, { width: 1600, height: 1000 })
            ProductsState.selectedProduct = product(extra)
            ProductsState.detailOpen = true
            settle(view)
            form = findChild(view, "detail-form-place").item
            verify(form !== null)
            settle(form)
            return part(form, "analytics-sections")
        }

        // Scrolls the form's main panel so that `item` is in view (the panel clips its input).
        function reveal(item) {
            const panel = form.mainPanel
            const p = item.mapToItem(panel.contentItem, 0, 0)
            panel.contentY = Math.max(0, Math.min(p.y - 20, panel.contentHeight - panel.height))
            waitForRendering(panel)
            return item
        }

        function part(item, name) {
            const p = findChild(item, name)
            verify(p !== null, name)
            return p
        }

        function block(sections, key) {
            return findChild(sections, "key-figure-" + key)
        }

        function texts(b) {
            return [b.point0Value, b.point1Value, b.point2Value, b.point3Value, b.point4Value,
                    b.point5Value]
        }

        function rect(item, ancestor) {
            const p = item.mapToItem(ancestor, 0, 0)
            return [Math.round(p.x * 100) / 100, Math.round(p.y * 100) / 100,
                    Math.round(item.width * 100) / 100, Math.round(item.height * 100) / 100]
        }

        // Per case: the product's fields, then per figure the value, the scale top and the day
        // texts (only where they follow the product).
        function test_figures_follow_the_product_data() {
            return [
                { tag: "empty product", fields: { stock: 0, costAmount: 0, comparePriceAmount: 0,
                                                  rotation: 0 },
                  expect: {
                      profitMargin: ["0%", 100],
                      netSales: ["0 €", 1000, ["300 €", "500 €", "350 €", "700 €", "600 €",
                                               "850 €"]],
                      unitsSold: ["0 ud", 10, ["1 ud", "2 ud", "5 ud", "4 ud", "7 ud", "8 ud"]],
                      stockTurnover: ["0 veces", 10],
                      coverageDays: ["0 días", 180, ["126 días", "99 días", "117 días", "72 días",
                                                    "90 días", "45 días"]],
                      safetyStock: ["0 ud", 10, ["4 ud", "4 ud", "4 ud", "4 ud", "4 ud", "4 ud"]],
                      directSalesRate: ["0%", 100],
                      purchaseFrequency: ["1,45", 5],
                      lossRate: ["1.8% (0 €)", 5] } },
                { tag: "price 10, cost 7.5, stock 7",
                  fields: { stock: 7, costAmount: 7.5, comparePriceAmount: 10, rotation: 4.5 },
                  expect: {
                      profitMargin: ["25%", 100],
                      unitsSold: ["11 ud", 24, ["2 ud", "5 ud", "12 ud", "10 ud", "17 ud",
                                                "19 ud"]],
                      stockTurnover: ["4.5 veces", 10],
                      safetyStock: ["2 ud", 14, ["6 ud", "6 ud", "5 ud", "6 ud", "5 ud", "6 ud"]],
                      directSalesRate: ["75%", 100],
                      lossRate: ["1.8% (1 €)", 5] } },
                { tag: "price 2, cost 3", fields: { stock: 1, costAmount: 3, comparePriceAmount: 2 },
                  expect: { profitMargin: ["-50%", 100], directSalesRate: ["75%", 100] } },
                { tag: "price 2.5, stock 7", fields: { stock: 7, comparePriceAmount: 2.5 },
                  expect: { netSales: ["14 €", 135, ["41 €", "68 €", "47 €", "95 €", "81 €",
                                                     "115 €"]] } },
                { tag: "price 2.5, stock 320", fields: { stock: 320, comparePriceAmount: 2.5 },
                  expect: { netSales: ["1188 €", 1700] } },
                { tag: "price 1, stock 1", fields: { stock: 1, comparePriceAmount: 1 },
                  expect: { netSales: ["-11 €", 102] } },
                { tag: "cost 10, stock 100", fields: { stock: 100, costAmount: 10 },
                  expect: { lossRate: ["1.8% (18 €)", 5],
                            coverageDays: ["20 días", 50, ["35 días", "28 días", "33 días",
                                                          "20 días", "25 días", "13 días"]] } },
                { tag: "stock 12", fields: { stock: 12 },
                  expect: { coverageDays: ["2 días", 32, ["22 días", "18 días", "21 días",
                                                         "13 días", "16 días", "8 días"]] } },
                { tag: "stock 13", fields: { stock: 13 }, expect: { coverageDays: ["3 días", 33] } },
                { tag: "stock 10, 3 and -3", fields: { stock: 10 },
                  expect: { safetyStock: ["3 ud", 15] } },
                { tag: "stock 3", fields: { stock: 3 },
                  expect: { safetyStock: ["1 ud", 12, ["5 ud", "5 ud", "5 ud", "5 ud", "5 ud",
                                                       "5 ud"]] } },
                { tag: "negative stock", fields: { stock: -3, rotation: 2 },
                  expect: { unitsSold: ["-5 ud", 4], stockTurnover: ["0 veces", 10],
                            directSalesRate: ["0%", 100], coverageDays: ["0 días", 180] } },
                { tag: "single-precision rotation",
                  fields: { stock: 5, rotation: Math.fround(6.01) },
                  expect: { stockTurnover: ["6.01 veces", 10] } },
                { tag: "unreadable price", fields: { stock: 5, comparePriceAmount: NaN },
                  expect: { netSales: ["0 €", 1000], profitMargin: ["0%", 100] } },
            ]
        }

        function test_figures_follow_the_product(data) {
            const sections = open(data.fields)
            for (const key in data.expect) {
                const b = block(sections, key)
                verify(b !== null, key)
                const e = data.expect[key]
                compare(b.value, e[0], key + " value")
                compare(b.maxValue, e[1], key + " scale")
                if (e.length > 2)
                    compare(texts(b), e[2], key + " day texts")
            }
        }

        function test_fixed_day_texts_labels_and_heights() {
            const sections = open()
            const b = block(sections, "purchaseFrequency")
            compare(texts(b), ["2,00", "2,25", "2,10", "2,40", "2,50", "2,60"])
            compare([b.point0Label, b.point1Label, b.point2Label, b.point3Label, b.point4Label,
                     b.point5Label], ["31 may", "1 jun", "2 jun", "3 jun", "4 jun", "5 jun"])
            compare([b.point0X, b.point1X, b.point2X, b.point3X, b.point4X, b.point5X],
                    [0, 20, 40, 60, 80, 100])
            compare([b.point0Y, b.point1Y, b.point2Y, b.point3Y, b.point4Y, b.point5Y],
                    [60, 55, 58, 52, 50, 48])
            compare(b.pointCount, 6)
            compare(b.valueSuffix, "")
            compare(block(sections, "lossRate").infoText,
                    "Formato: Porcentaje (%) o valor monetario perdido")
            compare(block(sections, "directSalesRate").description,
                    "Fórmula: (Unidades Vendidas / (Stock Inicial + Unidades Compradas)) * 100")
        }

        function test_a_new_product_updates_every_block_in_place() {
            const sections = open({ stock: 7 })
            const b = block(sections, "unitsSold")
            ProductsState.selectedProduct = product({ stock: 12 })
            compare(block(sections, "unitsSold"), b)
            compare(b.value, "18 ud")
            compare(block(sections, "coverageDays").value, "2 días")
        }

        function test_lines_follow_the_period_data() {
            return [
                { tag: "default", period: "Últimos 7 días",
                  stockTurnover: "M 0 50 L 20 60 L 40 40 L 60 70 L 80 45 L 100 55",
                  profitMargin: "M 0 80 L 20 60 L 40 40 L 60 45 L 80 20 L 100 10" },
                { tag: "today", period: "Hoy", stockTurnover: "M 0 50 L 50 52 L 100 50",
                  profitMargin: "M 0 75 L 50 78 L 100 80" },
                { tag: "yesterday", period: "Ayer", stockTurnover: "M 0 52 L 50 48 L 100 50",
                  profitMargin: "M 0 80 L 50 76 L 100 78" },
                { tag: "four weeks", period: "Últimas 4 semanas",
                  stockTurnover: "M 0 55 L 20 58 L 40 42 L 60 68 L 80 48 L 100 50",
                  profitMargin: "M 0 85 L 20 70 L 40 58 L 60 45 L 80 22 L 100 12" },
                { tag: "other preset", period: "Últimos 12 meses",
                  stockTurnover: "M 0 60 L 25 50 L 50 45 L 75 55 L 100 40",
                  profitMargin: "M 0 90 L 25 75 L 50 60 L 75 40 L 100 25" },
                { tag: "lower case", period: "hoy",
                  stockTurnover: "M 0 60 L 25 50 L 50 45 L 75 55 L 100 40",
                  profitMargin: "M 0 90 L 25 75 L 50 60 L 75 40 L 100 25" },
                { tag: "no accents", period: "Ultimos 7 dias",
                  stockTurnover: "M 0 60 L 25 50 L 50 45 L 75 55 L 100 40",
                  profitMargin: "M 0 90 L 25 75 L 50 60 L 75 40 L 100 25" },
                { tag: "empty", period: "",
                  stockTurnover: "M 0 60 L 25 50 L 50 45 L 75 55 L 100 40",
                  profitMargin: "M 0 90 L 25 75 L 50 60 L 75 40 L 100 25" },
            ]
        }

        function test_lines_follow_the_period(data) {
            const sections = open()
            view.selectedPeriod = data.period
            compare(block(sections, "stockTurnover").sparklinePath, data.stockTurnover)
            compare(block(sections, "profitMargin").sparklinePath, data.profitMargin)
        }

        // Every figure's default line runs through its six day points.
        function test_default_lines_join_the_day_points() {
            const sections = open()
            for (const key of figureKeys) {
                const b = block(sections, key)
                const ys = [b.point0Y, b.point1Y, b.point2Y, b.point3Y, b.point4Y, b.point5Y]
                const expected = "M 0 " + ys[0] + [1, 2, 3, 4, 5].map(
                    k => " L " + (k * 20) + " " + ys[k]).join("")
                compare(b.sparklinePath, expected, key)
            }
        }

        function test_sections_stack_nine_blocks_three_per_row() {
            const sections = open()
            const titles = ["Rentabilidad y Ventas", "Gestión de Stock e Inventario",
                            "Impacto Comercial y en el Paciente"]
            const places = ["profitability-section", "stock-section", "impact-section"]
            let y = 0
            for (let s = 0; s < 3; ++s) {
                const section = part(sections, places[s]).item
                verify(section !== null)
                const title = part(section, "section-title")
                compare(title.text, titles[s])
                const row = part(section, "blocks-row")
                compare(row.y, title.height + 8)
                compare(row.height, 290)
                compare(row.width, sections.width)
                compare(section.parent.y, y)
                y += title.height + 8 + 290 + 20
                const rowKeys = test.figureKeys.slice(3 * s, 3 * s + 3)
                let x = 0
                for (const key of rowKeys) {
                    const b = block(section, key)
                    const r = rect(b, row)
                    fuzzyCompare(r[0], x, 0.05, key + " x")
                    compare(r[1], 0)
                    compare(r[3], 290)
                    x += r[2] + 16
                }
                fuzzyCompare(x - 16, row.width, 0.05, "the row is filled")
            }
        }

        // On a narrow screen the three cards of a row are narrower than their titles: the titles
        // are cut short and the row still fits the main panel, which never scrolls sideways.
        function test_rows_fit_a_narrow_main_panel() {
            view = createTemporaryObject(viewComponent, host, { width: 1150, height: 800 })
            ProductsState.selectedProduct = product()
            ProductsState.detailOpen = true
            settle(view)
            form = findChild(view, "detail-form-place").item
            settle(form)
            const panel = form.mainPanel
            verify(panel.contentWidth <= panel.width + 0.5, panel.contentWidth + " > " + panel.width)
            const section = part(part(form, "analytics-sections"), "impact-section").item
            const title = part(block(section, "lossRate"), "title")
            verify(title.width < title.implicitWidth, title.width + " vs " + title.implicitWidth)
            compare(title.Accessible.name, "Tasa de Pérdida por Caducidad/Rotura")
        }

        function test_edit_mode_chips_remove_blocks_and_sections() {
            const sections = open()
            for (const key of figureKeys)
                verify(!part(block(sections, key), "close-button").active, key)
            view.editing = true
            for (const key of figureKeys)
                verify(part(block(sections, key), "close-button").active, key)

            // The fifth figure goes: the fourth and sixth close up, in order.
            const stock = part(sections, "stock-section").item
            const row = part(stock, "blocks-row")
            const chip = part(block(sections, "coverageDays"), "close-button").item
            mouseClick(reveal(chip), 9, 9)
            compare(view.showCoverageDays, false)
            compare(part(stock, "block-slot-2").item, null)
            settle(view)
            const turnover = rect(block(sections, "stockTurnover"), row)
            const safety = rect(block(sections, "safetyStock"), row)
            compare(turnover[0], 0)
            compare(safety[0], turnover[2] + 16)
            fuzzyCompare(safety[0] + safety[2], row.width, 0.05)

            // The last two go too: the section leaves, the next one moves up.
            const impactY = part(sections, "impact-section").y
            mouseClick(reveal(part(block(sections, "stockTurnover"), "close-button").item), 9, 9)
            mouseClick(reveal(part(block(sections, "safetyStock"), "close-button").item), 9, 9)
            compare(part(sections, "stock-section").item, null)
            settle(view)
            verify(part(sections, "impact-section").y < impactY)
            compare(view.showStockTurnover, false)
            compare(view.showSafetyStock, false)
            compare(view.showProfitMargin, true)

            // Shown again from the chart list: a fresh block in its own slot, first.
            view.showSafetyStock = true
            view.showStockTurnover = true
            settle(view)
            const again = part(sections, "stock-section").item
            verify(again !== null)
            compare(rect(block(again, "stockTurnover"), part(again, "blocks-row"))[0], 0)
            compare(block(again, "safetyStock").value, "2 ud")

            view.editing = false
            for (const key of ["profitMargin", "stockTurnover", "lossRate"])
                verify(!part(block(sections, key), "close-button").active, key)
        }

        function test_only_the_last_slot_takes_the_whole_row() {
            const sections = open()
            view.showDirectSalesRate = false
            view.showPurchaseFrequency = false
            settle(view)
            const impact = part(sections, "impact-section").item
            const r = rect(block(impact, "lossRate"), part(impact, "blocks-row"))
            compare([r[0], r[1], r[3]], [0, 0, 290])
            fuzzyCompare(r[2], sections.width, 0.01)
            view.showLossRate = false
            compare(part(sections, "impact-section").item, null)
            view.showProfitMargin = view.showNetSales = view.showUnitsSold = false
            view.showStockTurnover = view.showCoverageDays = view.showSafetyStock = false
            verify(!sections.visible, "no section left, no room taken")
        }

        function test_hand_over_copies_the_figure_to_the_indicator_detail() {
            const sections = open({ stock: 7, comparePriceAmount: 2.5 })
            view.selectedPeriod = "Hoy"
            const sales = block(sections, "netSales")
            mouseClick(reveal(part(sales, "link-touch")))
            verify(view.indicatorDetailVisible)
            compare(view.indicatorDetailText1, "Ventas Netas Acumuladas (€)")
            compare(view.indicatorDetailText2, "Fórmula: Suma de (Unidades Vendidas * Precio Venta) - Devoluciones - Descuentos")
            compare(view.indicatorDetailText3, "14 €")
            compare(view.indicatorDetailText4, "M 0 90 L 50 50 L 100 70")
            compare(view.indicatorDetailNumber, 135)
            compare(view.indicatorDetailUnit, " €")
            compare(view.indicatorPointCount, 6)
            compare([view.indicatorPoint1Value, view.indicatorPoint2Value,
                     view.indicatorPoint3Value, view.indicatorPoint4Value,
                     view.indicatorPoint5Value, view.indicatorPoint6Value],
                    ["41 €", "68 €", "47 €", "95 €", "81 €", "115 €"])
            compare([view.indicatorPoint1Y, view.indicatorPoint6Y], [70, 15])
            compare([view.indicatorPoint1X, view.indicatorPoint6X], [0, 100])
            compare([view.indicatorPoint1Label, view.indicatorPoint6Label], ["31 may", "5 jun"])

            // Copies: a later period leaves them; a second card replaces everything.
            view.selectedPeriod = "Ayer"
            compare(view.indicatorDetailText4, "M 0 90 L 50 50 L 100 70")
            // The open detail covers the form; the next card is reached once it is closed.
            view.indicatorDetailVisible = false
            mouseClick(reveal(block(sections, "purchaseFrequency")), 20, 20)
            verify(view.indicatorDetailVisible)
            compare(view.indicatorDetailText1, "Frecuencia de Compra (Fidelización)")
            compare(view.indicatorDetailText3, "1,45")
            compare(view.indicatorDetailText4, "M 0 58 L 50 60 L 100 59")
            compare(view.indicatorDetailNumber, 5)
            compare(view.indicatorDetailUnit, "")
            compare([view.indicatorPoint1Value, view.indicatorPoint6Value], ["2,00", "2,60"])
            compare([view.indicatorPoint1Y, view.indicatorPoint6Y], [60, 48])
        }

        function test_hand_over_scales_data() {
            return [
                { tag: "sales, no price", key: "netSales", fields: { comparePriceAmount: 0 },
                  scale: 1000, unit: " €" },
                { tag: "coverage, stock 0", key: "coverageDays", fields: { stock: 0 }, scale: 180,
                  unit: " días" },
                { tag: "coverage, stock 12", key: "coverageDays", fields: { stock: 12 },
                  scale: 32, unit: " días" },
                { tag: "units, stock 7", key: "unitsSold", fields: { stock: 7 }, scale: 24,
                  unit: " ud" },
                { tag: "safety, stock 7", key: "safetyStock", fields: { stock: 7 }, scale: 14,
                  unit: " ud" },
                { tag: "safety, stock 0", key: "safetyStock", fields: { stock: 0 }, scale: 10,
                  unit: " ud" },
                { tag: "loss rate", key: "lossRate", fields: { costAmount: 0 }, scale: 5,
                  unit: "%" },
                { tag: "turnover", key: "stockTurnover", fields: {}, scale: 10, unit: " veces" },
            ]
        }

        function test_hand_over_scales(data) {
            const sections = open(data.fields)
            mouseClick(reveal(part(block(sections, data.key), "link-touch")))
            compare(view.indicatorDetailNumber, data.scale)
            compare(view.indicatorDetailUnit, data.unit)
            compare(view.indicatorDetailText3, block(sections, data.key).value)
        }

        function test_a_block_outside_the_screen_hands_nothing_over() {
            const b = createTemporaryObject(blockComponent, host, { figure: "lossRate" })
            compare(b.productsView(), null)
            b.handOver()
            mouseClick(b, 20, 20)
            compare(b.value, "1.8% (0 €)")
            compare(b.sparklinePath, "M 0 25 L 25 38 L 50 35 L 75 55 L 100 70")
            verify(!b.closable)
        }

        function test_hover_reads_out_the_day_point() {
            const sections = open({ stock: 7, comparePriceAmount: 2.5 })
            const sales = block(sections, "netSales")
            const chart = reveal(part(sales, "chart-area"))
            mouseMove(chart, chart.width * 0.6, 40)
            tryVerify(() => part(sales, "hover-layer").item !== null)
            compare(part(sales, "point-label").text, "3 jun")
            compare(part(sales, "point-value").text, "95 €")
            mouseMove(host, 1, 1)
        }

        function test_screen_reader_sees_titles_and_block_parts() {
            const sections = open({ stock: 12 })
            const stock = part(sections, "stock-section").item
            compare(AccessibleTree.differences(part(stock, "section-title"),
                                               LabelTable.expected("ProductsView", "section header",
                                                                   { title: "Gestión de Stock e Inventario" })),
                    [])
            const b = block(stock, "coverageDays")
            compare(AccessibleTree.differences(b, LabelTable.expected(
                "ProductsView", "key-figure block",
                { title: "Días de Cobertura (Días)", value: "2 días",
                  scale: ["32 días", "21 días", "11 días", "0 días"], start: "30 may",
                  end: "5 jun" })), [])
        }
    }
}
