import QtQuick
import QtTest
import Dosario

// DrugsView: its zones and toolbar, the search box, the view-mode switch, the sort and export
// menus, and the three result layouts with "Mostrar más resultados".
Item {
    id: host
    width: 1400
    height: 800

    Component { id: viewComponent; DrugsView { width: 1400; height: 800 } }
    Component { id: spyComponent; SignalSpy {} }

    TestCase {
        name: "DrugsView"
        when: windowShown

        function init() {
            DrugsState.results.clear()
            DrugsState.searchText = ""
            DrugsState.viewMode = "list"
            DrugsState.resultLimit = 100
            DrugsState.sortKey = ""
        }

        function fill(count) {
            DrugsState.results.clear()
            for (let i = 0; i < count; ++i) {
                DrugsState.results.append({
                    nationalCode: String(700000 + i), tradeName: "MEDICAMENTO " + i,
                    price: "2,42", laboratory: "LAB", status: "Comercializado",
                    medicineType: "VÍA ORAL", category: "medicine" })
            }
        }

        function make(properties) {
            const v = createTemporaryObject(viewComponent, host, properties || {})
            waitForRendering(v)
            return v
        }

        function spy(signalName) {
            return createTemporaryObject(spyComponent, host, { target: DrugsState, signalName: signalName })
        }

        function at(item, ancestor) {
            const p = item.mapToItem(ancestor, 0, 0)
            return { x: p.x, y: p.y, width: item.width, height: item.height }
        }

        // Every item below `item` with this object name, in tree order.
        function findChildren(item, name) {
            const out = []
            const visit = o => {
                for (let i = 0; i < o.children.length; ++i) {
                    const c = o.children[i]
                    if (c.objectName === name)
                        out.push(c)
                    visit(c)
                }
            }
            visit(item)
            return out
        }

        // Scrolls the result layout's scroll view so that `item` is in view, then clicks the
        // show-more button inside it.
        function clickShowMore(layout, scrollName, more) {
            waitForRendering(layout)
            const flick = findChild(layout, scrollName).contentItem
            const y = more.mapToItem(flick.contentItem, 0, 0).y
            flick.contentY = Math.max(0, Math.min(y, flick.contentHeight - flick.height))
            waitForRendering(layout)
            mouseClick(findChild(more, "show-more-touch"))
        }

        function layoutOf(v, name) {
            return findChild(v, name).item
        }

        // Rows of a result layout by their object name, in model order.
        function rowsOf(layout, name) {
            const column = findChild(layout, name.split("-")[0] + "-column")
            const out = []
            for (let i = 0; i < column.children.length; ++i) {
                if (column.children[i].objectName === name)
                    out.push(column.children[i])
            }
            return out
        }

        function test_a_fresh_screen() {
            const v = make()
            compare(v.color, Qt.color("#f8f9fa"))
            verify(layoutOf(v, "search-placeholder") !== null)
            compare(findChild(v, "search-placeholder-text").text,
                    "Buscar por CN, Nombre, Principio activo...")
            compare(findChild(v, "search-placeholder-text").color, Qt.color("#94a3b8"))
            verify(layoutOf(v, "list-results") !== null)
            compare(layoutOf(v, "detailed-results"), null)
            compare(layoutOf(v, "panel-results"), null)
            compare(findChild(v, "list-mode-button").color, Qt.color("#f1f5f9"))
            compare(findChild(v, "detailed-mode-button").color, Qt.color("#00000000"))
            compare(findChild(v, "list-mode-icon-bar").color, Qt.color("#0d2a2a"))
            compare(findChild(v, "panel-mode-icon-square").color, Qt.color("#94a3b8"))
            compare(findChild(v, "result-count").text, "0 resultados")
            compare(findChild(v, "criteria-title").text, "Criterios de Búsqueda")
            compare(findChild(v, "criteria-hint").text, "Filtros y opciones aparecerán aquí.")
            compare(findChild(v, "result-toolbar").color, Qt.color("#33ff0000"))
            fill(1)
            compare(findChild(v, "result-count").text, "1 resultados")
            fill(500)
            compare(findChild(v, "result-count").text, "500 resultados")
            DrugsState.results.remove(0)
            compare(findChild(v, "result-count").text, "499 resultados")
        }

        function test_zones_data() {
            return [
                { tag: "648", width: 648, boxX: 0 },
                { tag: "600", width: 600, boxX: 0 },
                { tag: "1400", width: 1400, boxX: (1400 - 48 - 600) / 2 }
            ]
        }

        function test_zones(data) {
            const v = make({ width: data.width })
            const row = findChild(v, "search-row")
            compare(at(row, v), { x: 24, y: 24, width: data.width - 48, height: 48 })
            const box = findChild(v, "search-box")
            compare(at(box, row), { x: data.boxX, y: 0, width: 600, height: 48 })
            compare(at(findChild(v, "search-field-area"), box), { x: 20, y: 0, width: 524, height: 48 })
            compare(at(findChild(v, "search-icon-box"), box), { x: 556, y: 12, width: 24, height: 24 })
            compare(at(findChild(v, "search-icon"), box), { x: 558, y: 14, width: 20, height: 20 })
            const content = findChild(v, "content-row")
            compare(at(content, v).y, 92)
            const criteria = findChild(v, "criteria-panel")
            const results = findChild(v, "results-panel")
            compare(at(criteria, content).x, 0)
            compare(at(results, content).x, criteria.width + 20)
            compare(criteria.height, 800 - 116)
            compare(results.height, 800 - 116)
            const title = findChild(v, "criteria-title")
            compare(at(title, criteria).x, 20)
            compare(at(title, criteria).y, 20)
            compare(title.width, criteria.width - 40)
            const separator = findChild(v, "criteria-separator")
            compare(at(separator, criteria).y, 20 + title.height + 16)
            compare(at(findChild(v, "criteria-hint"), criteria).y, 20 + title.height + 16 + 1 + 16)
            compare(at(findChild(v, "toolbar-box"), results), { x: 16, y: 16, width: results.width - 32, height: 32 })
            const area = findChild(v, "results-area")
            compare(at(area, results), { x: 16, y: 60, width: results.width - 32, height: 800 - 116 - 76 })
        }

        function test_panels_share_extra_width_one_to_four() {
            const v = make({ width: 1600 })
            const criteria = findChild(v, "criteria-panel")
            const results = findChild(v, "results-panel")
            const c0 = criteria.width
            const r0 = results.width
            v.width = 2100
            waitForRendering(v)
            fuzzyCompare(criteria.width - c0, 100, 0.01)
            fuzzyCompare(results.width - r0, 400, 0.01)
        }

        function test_toolbar() {
            const v = make()
            const toolbar = findChild(v, "result-toolbar")
            const count = findChild(v, "result-count")
            const n = count.width
            const left = findChild(v, "toolbar-left")
            compare(at(findChild(v, "toolbar-separator"), left), { x: n + 12, y: 8, width: 1, height: 16 })
            const exportButton = findChild(v, "export-button")
            compare(at(exportButton, left).x, n + 25)
            compare(at(findChild(v, "export-icon"), exportButton), { x: 0, y: 8, width: 16, height: 16 })
            compare(at(findChild(v, "export-label"), exportButton).x, 22)
            const right = findChild(v, "toolbar-right")
            compare(right.width, 308)
            compare(at(right, toolbar).x, toolbar.width - 308)
            compare(at(findChild(v, "view-mode-switch"), right), { x: 0, y: 0, width: 112, height: 32 })
            const sortButton = findChild(v, "sort-button")
            compare(at(sortButton, right), { x: 128, y: 0, width: 180, height: 32 })
            compare(at(findChild(v, "list-mode-button"), right), { x: 1, y: 1, width: 36, height: 30 })
            compare(at(findChild(v, "detailed-mode-button"), right).x, 38)
            compare(at(findChild(v, "panel-mode-button"), right).x, 75)
            compare(at(findChild(v, "list-mode-icon"), findChild(v, "list-mode-button")), { x: 11, y: 10, width: 14, height: 10 })
            compare(at(findChild(v, "panel-mode-icon"), findChild(v, "panel-mode-button")), { x: 12, y: 9, width: 12, height: 12 })
            compare(at(findChild(v, "sort-icon"), sortButton), { x: 10, y: 0, width: 14, height: 10 })
            const label = findChild(v, "sort-label")
            compare(at(label, sortButton).x, 32)
            compare(label.text, "Ordenar por...")
            compare(at(findChild(v, "sort-chevron"), sortButton).x, 32 + label.width + 8)
            compare(findChild(v, "sort-chevron").text, "▼")

            // A long label gives up width; the button and the chevron keep theirs.
            DrugsState.sortKey = "price_asc"
            waitForRendering(v)
            compare(label.text, "Precio de menor a mayor")
            compare(sortButton.width, 180)
            const chevron = findChild(v, "sort-chevron")
            fuzzyCompare(at(chevron, sortButton).x + chevron.width, 170, 0.01)
            DrugsState.sortKey = "Price_asc"
            compare(label.text, "Ordenar por...")
        }

        function test_search_box() {
            const v = make()
            const requests = spy("searchRequested")
            const input = findChild(v, "search-input")
            input.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(DrugsState.searchText, " ")
            compare(layoutOf(v, "search-placeholder"), null, "a space removes the placeholder")
            keyClick(Qt.Key_Backspace)
            verify(layoutOf(v, "search-placeholder") !== null)
            keyClick(Qt.Key_Return)
            compare(requests.count, 1)
            compare(requests.signalArguments[0][0], "", "an empty text is searched too")
            keyClick("I")
            keyClick("b")
            keyClick(Qt.Key_Space)
            compare(DrugsState.searchText, "Ib ")
            compare(requests.count, 1, "typing starts no search")
            keyClick(Qt.Key_Enter)
            mouseClick(findChild(v, "search-icon-touch"))
            compare(requests.count, 3)
            compare(requests.signalArguments[1][0], "Ib ")
            compare(requests.signalArguments[2][0], "Ib ", "passed as typed")
            // A text set elsewhere shows in the input.
            DrugsState.searchText = "omeprazol"
            compare(input.text, "omeprazol")
        }

        function test_view_mode_switch_data() {
            return [
                { tag: "detailed", button: "detailed-mode-button", mode: "detailed", limit: 50, layout: "detailed-results" },
                { tag: "panel", button: "panel-mode-button", mode: "panel", limit: 100, layout: "panel-results" },
                { tag: "list", button: "list-mode-button", mode: "list", limit: 100, layout: "list-results" }
            ]
        }

        function test_view_mode_switch(data) {
            const v = make()
            DrugsState.resultLimit = 700
            mouseClick(findChild(v, data.button))
            compare(DrugsState.viewMode, data.mode)
            compare(DrugsState.resultLimit, data.limit)
            for (const name of ["list-results", "detailed-results", "panel-results"])
                compare(layoutOf(v, name) !== null, name === data.layout, name)
            compare(findChild(v, data.button).color, Qt.color("#f1f5f9"))
            // The selected button stays selected under the pointer; another one lights up.
            const other = findChild(v, data.mode === "panel" ? "list-mode-button" : "panel-mode-button")
            mouseMove(other, 5, 5)
            tryCompare(other, "color", Qt.color("#f8fafc"))
            mouseMove(findChild(v, data.button), 5, 5)
            tryCompare(other, "color", Qt.color("#00000000"))
            compare(findChild(v, data.button).color, Qt.color("#f1f5f9"))
        }

        function test_unknown_view_modes_show_no_layout_data() {
            return [{ tag: "capital", mode: "List" }, { tag: "empty", mode: "" }]
        }

        function test_unknown_view_modes_show_no_layout(data) {
            const v = make()
            DrugsState.viewMode = data.mode
            for (const name of ["list-results", "detailed-results", "panel-results"])
                compare(layoutOf(v, name), null, name)
            for (const name of ["list-mode-button", "detailed-mode-button", "panel-mode-button"])
                compare(findChild(v, name).color, Qt.color("#00000000"), name)
            compare(findChild(v, "detailed-mode-icon-bar").color, Qt.color("#94a3b8"))
        }

        function test_sort_menu() {
            const v = make()
            const requests = spy("sortRequested")
            const button = findChild(v, "sort-button")
            mouseClick(button)
            const toolbar = findChild(v, "result-toolbar")
            let menu = toolbar.sortMenu
            verify(menu !== null)
            tryCompare(menu, "opened", true)
            waitForRendering(v)
            compare([menu.width, menu.height], [180, 198])
            compare(at(menu.contentItem, button), { x: 0, y: 36, width: 180, height: 198 })
            const options = findChildren(menu.contentItem, "sort-option")
            compare(options.length, 6)
            compare(options.map(o => o.y), [4, 36, 68, 100, 132, 164])
            for (const o of options) {
                compare([o.x, o.width, o.height], [4, 172, 30])
                compare(o.color, Qt.color("#00000000"))
            }
            const labels = findChildren(menu.contentItem, "sort-option-label")
            compare(labels.map(l => l.text), ["Nombre ascendente", "Nombre descendente",
                "CN ascendente", "CN descendente", "Precio de menor a mayor", "Precio de mayor a menor"])

            mouseClick(options[3])
            compare(DrugsState.sortKey, "cn_desc")
            compare(requests.count, 1)
            compare(requests.signalArguments[0][0], "cn_desc")
            compare(findChild(v, "sort-label").text, "CN descendente")
            tryCompare(menu, "visible", false)

            // Reopened: the fourth row is marked; hover wins over the mark.
            mouseClick(button)
            menu = toolbar.sortMenu
            tryCompare(menu, "opened", true)
            waitForRendering(v)
            const marked = findChildren(menu.contentItem, "sort-option")
            compare(marked[3].color, Qt.color("#f5f3ff"))
            compare(findChildren(menu.contentItem, "sort-option-label")[3].color, Qt.color("#7c3aed"))
            compare(findChildren(menu.contentItem, "sort-option-label")[0].color, Qt.color("#1e293b"))
            mouseMove(marked[3], 20, 10)
            tryCompare(marked[3], "color", Qt.color("#f1f5f9"))
            compare(findChildren(menu.contentItem, "sort-option-label")[3].color, Qt.color("#7c3aed"))

            // The current order again: the key stays and the request still goes out.
            mouseClick(marked[3])
            compare(requests.count, 2)

            // A click in the padding closes and chooses nothing; a press outside too.
            mouseClick(button)
            menu = toolbar.sortMenu
            tryCompare(menu, "opened", true)
            mouseClick(menu.contentItem, 90, 2)
            tryCompare(menu, "visible", false)
            mouseClick(button)
            menu = toolbar.sortMenu
            tryCompare(menu, "opened", true)
            mousePress(v, 5, 700)
            tryCompare(menu, "visible", false)
            mouseRelease(v, 5, 700)
            compare(requests.count, 2)
            compare(DrugsState.sortKey, "cn_desc")
        }

        function test_a_new_sort_menu_closes_the_previous_one() {
            const v = make()
            const toolbar = findChild(v, "result-toolbar")
            toolbar.openSortMenu()
            const first = toolbar.sortMenu
            tryCompare(first, "opened", true)
            toolbar.openSortMenu()
            tryCompare(toolbar.sortMenu, "opened", true)
            verify(toolbar.sortMenu !== first)
            verify(first === null || !first.visible)
        }

        function test_export_menu_data() {
            return [
                { tag: "excel", item: "export-excel-item", signalName: "exportExcelRequested", other: "exportPdfRequested" },
                { tag: "pdf", item: "export-pdf-item", signalName: "exportPdfRequested", other: "exportExcelRequested" }
            ]
        }

        function test_export_menu(data) {
            const v = make()
            const chosen = spy(data.signalName)
            const other = spy(data.other)
            const button = findChild(v, "export-button")
            mouseClick(button)
            const menu = findChild(v, "result-toolbar").exportMenu
            tryCompare(menu, "opened", true)
            waitForRendering(v)
            compare([menu.width, menu.height], [160, 74])
            compare(at(menu.contentItem, button).y, 36)
            compare(at(menu.contentItem, button).x, 0)
            const excel = findChild(menu.contentItem, "export-excel-item")
            const pdf = findChild(menu.contentItem, "export-pdf-item")
            compare([excel.x, excel.y, excel.width, excel.height], [4, 4, 152, 32])
            compare([pdf.x, pdf.y, pdf.width, pdf.height], [4, 38, 152, 32])
            mouseMove(pdf, 10, 10)
            tryCompare(pdf, "color", Qt.color("#f1f5f9"))
            mouseClick(findChild(menu.contentItem, data.item))
            tryCompare(menu, "visible", false)
            compare(chosen.count, 1)
            compare(other.count, 0)
        }

        function test_list_layout_shows_results_in_blocks() {
            fill(250)
            const v = make()
            const layout = layoutOf(v, "list-results")
            const header = findChild(layout, "list-header")
            compare(header.height, 36)
            const titles = ["list-header-code", "list-header-name", "list-header-price",
                            "list-header-laboratory", "list-header-status"].map(n => findChild(layout, n).text)
            compare(titles, ["Código", "Nombre", "PVP con IVA", "Laboratorio", "Estado"])
            compare(at(findChild(layout, "list-scroll"), layout).y, 44)
            const rows = rowsOf(layout, "list-row")
            compare(rows.length, 250)
            waitForRendering(v)
            compare(rows.filter(r => r.visible).length, 100)
            verify(rows[99].visible && !rows[100].visible)
            compare(rows[99].y, 99 * 48)
            compare(rows[0].width, findChild(layout, "list-column").width)
            compare(findChild(rows[0], "price").text, "2,42 €")
            compare(findChild(rows[0], "national-code").text, "700000")
            let more = layoutOf(layout, "list-show-more")
            verify(more !== null)
            const column = findChild(layout, "list-column")
            compare(at(more, column).y, 100 * 48)
            compare(column.minimumHeight, 100 * 48 + 48)
            clickShowMore(layout, "list-scroll", more)
            compare(DrugsState.resultLimit, 200)
            compare(rows.filter(r => r.visible).length, 200)
            verify(layoutOf(layout, "list-show-more") !== null)
            clickShowMore(layout, "list-scroll", layoutOf(layout, "list-show-more"))
            compare(DrugsState.resultLimit, 300)
            compare(rows.filter(r => r.visible).length, 250)
            compare(layoutOf(layout, "list-show-more"), null)

            // A row click reports a copy of that row.
            findChild(layout, "list-scroll").contentItem.contentY = 0
            waitForRendering(v)
            const selected = spy("drugSelected")
            mouseClick(rows[3], 300, 20)
            compare(selected.count, 1)
            compare(selected.signalArguments[0][0].nationalCode, "700003")
            compare(selected.signalArguments[0][0].tradeName, "MEDICAMENTO 3")
        }

        function test_show_more_edges() {
            fill(100)
            const v = make()
            const layout = layoutOf(v, "list-results")
            compare(layoutOf(layout, "list-show-more"), null, "as many rows as the limit")
            fill(101)
            DrugsState.resultLimit = 2
            waitForRendering(v)
            const more = layoutOf(layout, "list-show-more")
            verify(more !== null)
            const button = findChild(more, "show-more-button")
            compare([button.width, button.height, button.y], [220, 36, 6])
            compare(button.x, (more.width - 220) / 2)
            compare(findChild(more, "show-more-label").text, "Mostrar más resultados")
            compare(button.border.color, Qt.color("#0d2a2a"))
            mouseMove(button, 10, 10)
            tryCompare(button, "color", Qt.color("#f1f5f9"))
            DrugsState.resultLimit = 2147483600
            compare(layoutOf(layout, "list-show-more"), null)
            DrugsState.resultLimit = -5
            mouseClick(findChild(layoutOf(layout, "list-show-more"), "show-more-touch"))
            compare(DrugsState.resultLimit, 95)
            DrugsState.resultLimit = 0
            compare(rowsOf(layout, "list-row").filter(r => r.visible).length, 0)
        }

        function test_show_more_saturates() {
            fill(3)
            const more = createTemporaryObject(Qt.createComponent("qrc:/qt/qml/Dosario/drugs/ShowMoreResultsButton.qml"),
                                               host, { width: 400, step: 100 })
            DrugsState.resultLimit = 2147483600
            mouseClick(findChild(more, "show-more-touch"))
            compare(DrugsState.resultLimit, 2147483647)
            mouseClick(findChild(more, "show-more-touch"))
            compare(DrugsState.resultLimit, 2147483647)
        }

        function test_detailed_layout() {
            fill(51)
            DrugsState.viewMode = "detailed"
            DrugsState.resultLimit = 50
            const v = make()
            const layout = layoutOf(v, "detailed-results")
            const column = findChild(layout, "detailed-column")
            waitForRendering(v)
            const rows = rowsOf(layout, "detailed-row")
            compare(rows.length, 51)
            compare(rows.filter(r => r.visible).length, 50)
            compare(rows[1].y, 104)
            compare(rows[0].height, 96)
            verify(findChild(rows[0], "price-badge") !== null)
            // The name and its kind are centred as a pair in the 64 px text column.
            const name = findChild(rows[0], "trade-name")
            const kind = findChild(rows[0], "kind")
            compare(kind.text, "VÍA ORAL")
            compare(kind.y, name.y + name.height + 4)
            fuzzyCompare(name.y, 64 - (kind.y + kind.height), 0.01)
            compare(column.minimumHeight, 5248)
            const more = layoutOf(layout, "detailed-show-more")
            compare(at(more, column).y, 5200)
            clickShowMore(layout, "detailed-scroll", more)
            compare(DrugsState.resultLimit, 100)
            compare(layoutOf(layout, "detailed-show-more"), null)
            compare(column.minimumHeight, 51 * 96 + 50 * 8)
        }

        function test_panel_layout() {
            fill(101)
            DrugsState.viewMode = "panel"
            const v = make()
            const layout = layoutOf(v, "panel-results")
            const column = findChild(layout, "panel-column")
            waitForRendering(v)
            const cards = rowsOf(layout, "panel-card")
            compare(cards.length, 101)
            compare(cards.filter(c => c.visible).length, 100)
            compare([cards[0].x, cards[0].y, cards[0].height], [4, 4, 120])
            compare(cards[0].width, column.width - 8)
            compare(cards[1].y, 140)
            compare(column.minimumHeight, 13656)
            const more = layoutOf(layout, "panel-show-more")
            compare(at(more, column).y, 13604)
            compare(at(more, column).x, 4)
            compare(more.width, column.width - 8)
            clickShowMore(layout, "panel-scroll", more)
            compare(DrugsState.resultLimit, 200)
            compare(layoutOf(layout, "panel-show-more"), null)
        }

        function test_leaving_and_coming_back_keeps_the_state() {
            DrugsState.viewMode = "panel"
            DrugsState.searchText = "ibuprofeno"
            let v = make()
            v.destroy()
            v = make()
            compare(findChild(v, "search-input").text, "ibuprofeno")
            verify(layoutOf(v, "panel-results") !== null)
        }
    }
}
