import QtQuick
import QtTest
import Dosario.State
import Dosario.Widgets
import Dosario.Products
import Dosario.Testing
import "accessible_label_table.js" as Labels

// The detail form's list of hidden analytics charts, opened through the form's openChartList
// with a stand-in "Añadir" button: its rows follow the chart flags in a fixed order, its height
// follows the count, its right edge sits on the button's and its top 36 below it; a row shows its
// chart again and closes the list; the note row only closes it.
Item {
    id: host
    width: 1400
    height: 900

    readonly property var flags: ["showProfitMargin", "showNetSales", "showUnitsSold",
                                  "showStockTurnover", "showCoverageDays", "showSafetyStock",
                                  "showDirectSalesRate", "showPurchaseFrequency", "showLossRate",
                                  "showStockChart"]
    readonly property var titles: ["Margen de Beneficio (%)", "Ventas Netas Acumuladas (€)",
                                   "Unidades Vendidas (Unidades)", "Rotación de Stock (Veces)",
                                   "Días de Cobertura (Días)", "Stock de Seguridad (Unidades)",
                                   "Tasa de Venta Directa (TVD - %)",
                                   "Frecuencia de Compra (Fidelización)",
                                   "Tasa de Pérdida por Caducidad/Rotura", "Gráfico de stock"]

    Component { id: viewComponent; ProductsView {} }

    // Where the controls row's "Añadir" would be; its width varies per test.
    Rectangle {
        id: addButton
        objectName: "add-button-stand-in"
        x: 900
        y: 300
        width: 96
        height: 32
        z: -1
    }

    TestCase {
        id: test
        name: "ProductChartList"
        when: windowShown

        function init() {
            ProductsState.detailOpen = false
            addButton.width = 96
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

        // The products screen with the form open; `hidden` lists the flags to clear, in order.
        function openForm(hidden) {
            const v = createTemporaryObject(viewComponent, host, { width: 1400, height: 900 })
            for (const f of hidden || [])
                v[f] = false
            ProductsState.selectedProduct = { cn: "712345", name: "Ibuprofeno Cinfa 600 mg",
                                              description: "Caja", image: "", stock: 12,
                                              optimalStock: 5, rotation: 2, cost: "3,20 €",
                                              comparePrice: "3,05 €", costValue: "144,00 €",
                                              saleValue: "297,00 €", subtotal: "270,00 €",
                                              retention: "0,00 €", total: "280,80 €",
                                              date: "01/05/2026 10:00" }
            ProductsState.detailOpen = true
            settle(v)
            const form = findChild(v, "detail-form-place").item
            verify(form !== null)
            return { view: v, form: form }
        }

        function openList(o) {
            o.form.openChartList(addButton)
            const list = o.form.chartList
            verify(list !== null)
            tryCompare(list, "opened", true)
            settle(list.contentItem)
            return list
        }

        function rowTexts(list) {
            return AccessibleTree.nodes(list.contentItem).map(n => n.name)
        }

        function test_rows_and_height_follow_the_hidden_charts_data() {
            return [
                { tag: "none hidden", hidden: [], height: 32,
                  texts: ["Todos los gráficos visibles"] },
                { tag: "margin hidden", hidden: ["showProfitMargin"], height: 38,
                  texts: ["Margen de Beneficio (%)"] },
                { tag: "three, hidden out of order",
                  hidden: ["showStockChart", "showLossRate", "showProfitMargin"], height: 98,
                  texts: ["Margen de Beneficio (%)", "Tasa de Pérdida por Caducidad/Rotura",
                          "Gráfico de stock"] },
                { tag: "all ten, hidden backwards", hidden: host.flags.slice().reverse(),
                  height: 308, texts: host.titles },
            ]
        }

        function test_rows_and_height_follow_the_hidden_charts(data) {
            const o = openForm(data.hidden)
            const list = openList(o)
            compare([list.width, list.height], [240, data.height])
            const frame = list.contentItem
            compare([frame.width, frame.height], [240, data.height])
            compare(rowTexts(list), data.texts)
            // Rows 4 in from each side, 28 high, 2 apart; the note the same.
            const rows = AccessibleTree.nodes(frame).length
            const slots = findChild(frame, "chart-list")
            let y = 4
            for (let i = 0; i < slots.children.length; ++i) {
                const slot = slots.children[i]
                if (slot.item === undefined || slot.item === null)
                    continue
                const p = slot.mapToItem(frame, 0, 0)
                compare([p.x, p.y, slot.width, slot.height], [4, y, 232, 28])
                y += 30
            }
            compare(y, 4 + 30 * rows)
        }

        function test_list_hangs_under_the_add_button_data() {
            return [ { tag: "96 wide", width: 96 }, { tag: "300 wide", width: 300 } ]
        }

        function test_list_hangs_under_the_add_button(data) {
            addButton.width = data.width
            const o = openForm(["showNetSales"])
            const list = openList(o)
            const p = list.contentItem.mapToItem(addButton, 0, 0)
            compare([p.x + list.width, p.y], [data.width, 36])
        }

        // Called without the button, the list hangs at the main panel's top right instead.
        function test_list_without_an_anchor_opens_at_the_main_panel() {
            const o = openForm()
            o.form.openChartList()
            const list = o.form.chartList
            tryCompare(list, "opened", true)
            const main = o.form.mainPanel
            const p = list.contentItem.mapToItem(main, 0, 0)
            compare([p.x + 240, p.y], [main.width, 36])
        }

        function test_row_click_shows_the_chart_and_closes_the_list() {
            const o = openForm(["showProfitMargin", "showStockChart"])
            let list = openList(o)
            const row = findChild(list.contentItem, "chart-slot-showStockChart").item
            verify(row !== null)
            compare(row.color, Colors.transparent)
            mouseMove(row, 100, 14)
            compare(row.color, Colors.slate100)
            compare(findChild(row, "option-label").color, Colors.slate800)
            mouseClick(row, 100, 14)
            compare(o.view.showStockChart, true)
            compare(o.view.showProfitMargin, false)
            tryCompare(list, "visible", false)
            compare(o.form.chartList, null)
            list = openList(o)
            compare(rowTexts(list), ["Margen de Beneficio (%)"])
            mouseClick(findChild(list.contentItem, "chart-slot-showProfitMargin").item)
            compare(o.view.showProfitMargin, true)
            list = openList(o)
            compare(rowTexts(list), ["Todos los gráficos visibles"])
        }

        function test_note_click_closes_without_changing_a_flag() {
            const o = openForm()
            const list = openList(o)
            const note = findChild(list.contentItem, "all-charts-note")
            verify(note !== null)
            mouseClick(note, 100, 14)
            tryCompare(list, "visible", false)
            for (const f of host.flags)
                compare(o.view[f], true, f)
        }

        function test_reopening_leaves_one_list_and_follows_the_flags() {
            const o = openForm(["showCoverageDays"])
            const first = openList(o)
            const second = openList(o)
            verify(first !== second)
            tryVerify(() => first.visible !== true)  // closed, then released
            compare(second.visible, true)
            // A chart hidden while the list is open joins it at once, in its place.
            o.view.showNetSales = false
            settle(second.contentItem)
            compare(second.height, 68)
            compare(rowTexts(second), ["Ventas Netas Acumuladas (€)", "Días de Cobertura (Días)"])
        }

        function test_accessible_rows_and_note() {
            const o = openForm(["showUnitsSold", "showLossRate"])
            let list = openList(o)
            compare(AccessibleTree.differences(list.contentItem, Labels.expected(
                "ProductsView", "option list",
                { options: ["Unidades Vendidas (Unidades)",
                            "Tasa de Pérdida por Caducidad/Rotura"] })), [])
            // The frame reports nothing of its own (the toolkit's pop-up window reports a dialog).
            compare(AccessibleTree.nodes(list.contentItem).map(n => n.role), ["text", "text"])
            o.view.showUnitsSold = true
            o.view.showLossRate = true
            list = openList(o)
            compare(AccessibleTree.differences(list.contentItem, Labels.expected(
                "ProductsView", "all charts row", { text: "Todos los gráficos visibles" })), [])
        }

        function test_list_without_the_screen_state_lists_every_chart() {
            const o = openForm()
            const list = openList(o)
            list.viewState = null
            settle(list.contentItem)
            compare(rowTexts(list), host.titles)
            compare(list.height, 308)
            // A row click without the state changes nothing and still closes the list.
            mouseClick(findChild(list.contentItem, "chart-slot-showNetSales").item)
            tryCompare(list, "visible", false)
            compare(o.view.showNetSales, true)
        }
    }
}
