import QtQuick
import QtTest
import Dosario.State
import Dosario.Drugs
import Dosario.Testing
import "../accessible_label_table.js" as Labels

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

        function layoutOf(v, name) {
            return findChild(v, name).item
        }

        // Whether a result list shows "Mostrar más resultados" after its rows.
        function showsMore(list) {
            const more = list.footerItem === null ? null : findChild(list.footerItem, "show-more")
            return more !== null && more.visible
        }

        // Scrolls a result list to its end and clicks "Mostrar más resultados".
        function clickShowMore(list) {
            list.positionViewAtEnd()
            waitForRendering(list)
            mouseClick(findChild(list.footerItem, "show-more-touch"))
            waitForRendering(list)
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

        // However narrow the results panel, the toolbar's cells keep their sizes and follow one
        // another in order: nothing is drawn over anything else. The panel itself stays on the
        // screen (the toolbar does not widen it); what does not fit runs past its right edge.
        function test_narrow_toolbar_keeps_its_cells_apart_data() {
            return [
                { tag: "pane at 1000 with the panel expanded", width: 700, sortKey: "" },
                { tag: "long sort label", width: 700, sortKey: "price_asc" },
                { tag: "narrowest", width: 560, sortKey: "" },
                { tag: "pane at 1920", width: 1620, sortKey: "" }
            ]
        }

        function test_narrow_toolbar_keeps_its_cells_apart(data) {
            fill(40)
            DrugsState.sortKey = data.sortKey
            const v = make({ width: data.width })
            const toolbar = findChild(v, "result-toolbar")
            const results = findChild(v, "results-panel")
            verify(at(results, v).x + results.width <= data.width - 24 + 0.01,
                   "the results panel stays on the screen")
            // In the toolbar's coordinates, left to right; each cell at least as wide as its
            // content.
            const names = ["result-count", "toolbar-separator", "export-button", "list-mode-button",
                           "detailed-mode-button", "panel-mode-button", "sort-button"]
            let end = 0
            for (const name of names) {
                const r = at(findChild(v, name), toolbar)
                verify(r.x >= end - 0.01, name + " at " + r.x + " starts before " + end)
                end = r.x + r.width
            }
            const exportButton = findChild(v, "export-button")
            const label = findChild(v, "export-label")
            verify(at(label, exportButton).x + label.width <= exportButton.width + 0.01)
            compare(label.width, Math.ceil(label.implicitWidth))
            compare(findChild(v, "view-mode-switch").width, 112)
            compare(findChild(v, "sort-button").width, 180)
            const left = findChild(v, "toolbar-left")
            const right = findChild(v, "toolbar-right")
            verify(at(left, toolbar).x + left.width <= at(right, toolbar).x + 0.01)
            if (toolbar.width >= left.width + 308)
                compare(at(right, toolbar).x + 308, toolbar.width)
            else
                compare(at(right, toolbar).x, left.width)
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
            const list = findChild(layout, "list-scroll")
            compare(at(list, layout).y, 44)
            compare(list.height, layout.height - 44)
            // Rows 0 to 99 and the button after them.
            compare(list.count, 100)
            compare(list.contentHeight, 100 * 48 + 48)
            const footer = list.footerItem
            compare(footer.objectName, "list-show-more")
            compare(footer.y, 100 * 48)
            verify(showsMore(list))
            const first = list.itemAtIndex(0)
            compare(first.width, list.width)
            compare(findChild(first, "price").text, "2,42 €")
            compare(findChild(first, "national-code").text, "700000")
            compare(list.itemAtIndex(5).y, 5 * 48)
            // Each title stands over its column, beside the scroll bar's strip as the rows do.
            for (const [title, cell] of [["list-header-code", "national-code"],
                                         ["list-header-price", "price"],
                                         ["list-header-laboratory", "laboratory"],
                                         ["list-header-status", "status-box"]]) {
                const t = findChild(layout, title)
                const c = findChild(first, cell)
                fuzzyCompare(t.mapToItem(layout, t.width, 0).x, c.mapToItem(layout, c.width, 0).x,
                             0.01, title)
            }

            clickShowMore(list)
            compare(DrugsState.resultLimit, 200)
            compare(list.count, 200)
            compare(list.footerItem.y, 200 * 48)
            clickShowMore(list)
            compare(DrugsState.resultLimit, 300)
            compare(list.count, 250)
            // The footer stays, hidden and 0 px high, for the next answer.
            verify(!showsMore(list))
            verify(list.footerItem === footer)
            compare(footer.height, 0)
            compare(list.contentHeight, 250 * 48)

            // The list button of the selected mode sets the limit back: fewer rows, same list.
            mouseClick(findChild(v, "list-mode-button"))
            compare(layoutOf(v, "list-results"), layout)
            compare(list.count, 100)
            verify(showsMore(list))
            verify(list.footerItem === footer)

            // A row click reports a copy of that row.
            list.positionViewAtBeginning()
            waitForRendering(v)
            const selected = spy("drugSelected")
            mouseClick(list.itemAtIndex(3), 300, 20)
            compare(selected.count, 1)
            compare(selected.signalArguments[0][0].nationalCode, "700003")
            compare(selected.signalArguments[0][0].tradeName, "MEDICAMENTO 3")

            // A new answer replaces the rows in place and keeps the limit.
            DrugsState.results.setProperty(3, "tradeName", "OTRO")
            compare(findChild(list.itemAtIndex(3), "trade-name").text, "OTRO")
            fill(40)
            compare(list.count, 40)
            verify(!showsMore(list))
            compare(DrugsState.resultLimit, 100)
        }

        function test_show_more_edges() {
            fill(100)
            const v = make()
            const list = findChild(layoutOf(v, "list-results"), "list-scroll")
            verify(!showsMore(list), "as many rows as the limit")
            fill(101)
            DrugsState.resultLimit = 2
            waitForRendering(v)
            compare(list.count, 2)
            const more = list.footerItem
            compare(more.y, 96)
            const button = findChild(more, "show-more-button")
            compare([button.width, button.height, button.y], [220, 36, 6])
            compare(button.x, (more.width - 220) / 2)
            compare(findChild(more, "show-more-label").text, "Mostrar más resultados")
            compare(button.border.color, Qt.color("#0d2a2a"))
            compare(button.color, Qt.color("#ffffff"))
            mouseMove(button, 10, 10)
            tryCompare(button, "color", Qt.color("#f1f5f9"))
            // Only the button's face reacts, not the rest of the strip.
            mouseClick(more, 5, 24)
            compare(DrugsState.resultLimit, 2)
            DrugsState.resultLimit = 2147483600
            verify(!showsMore(list))
            compare(list.count, 101)
            DrugsState.resultLimit = -5
            compare(list.count, 0)
            waitForRendering(v)
            mouseClick(findChild(list.footerItem, "show-more-touch"))
            compare(DrugsState.resultLimit, 95)
            DrugsState.resultLimit = 0
            compare(list.count, 0)
        }

        function test_show_more_saturates() {
            fill(3)
            const more = createTemporaryObject(Qt.createComponent("qrc:/qt/qml/Dosario/Drugs/ShowMoreResultsButton.qml"),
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
            const list = findChild(layout, "detailed-scroll")
            // The vertical scroll bar's strip is beside the cards.
            verify(layout.verticalShown)
            compare(list.width, layout.width - 14)
            compare(list.count, 50)
            compare(list.itemAtIndex(1).y, 104)
            compare(list.itemAtIndex(0).height, 96)
            compare(list.contentHeight, 5248)
            compare(list.footerItem.y + 8, 5200)
            const card = list.itemAtIndex(0)
            verify(findChild(card, "price-badge") !== null)
            // The name and its kind are centred as a pair in the 64 px text column.
            const name = findChild(card, "trade-name")
            const kind = findChild(card, "kind")
            compare(kind.text, "VÍA ORAL")
            compare(kind.y, name.y + name.height + 4)
            fuzzyCompare(name.y, 64 - (kind.y + kind.height), 0.01)
            // The column is as wide as the widest card needs, computed for every result.
            compare(layout.widestCard, card.layoutMinimumWidth)
            compare(card.width, list.width)

            clickShowMore(list)
            compare(DrugsState.resultLimit, 100)
            compare(list.footerItem, null)
            compare(list.count, 51)
            compare(list.contentHeight, 51 * 96 + 50 * 8)
        }

        function test_detailed_layout_scrolls_sideways_when_narrow() {
            fill(3)
            DrugsState.results.setProperty(1, "medicineType", "VÍA ORAL ".repeat(12))
            DrugsState.viewMode = "detailed"
            const v = make({ width: 900 })
            const layout = layoutOf(v, "detailed-results")
            const list = findChild(layout, "detailed-scroll")
            tryVerify(() => layout.widestCard > list.width)
            compare(list.contentWidth, layout.widestCard)
            const wide = list.itemAtIndex(1)
            fuzzyCompare(layout.widestCard, wide.layoutMinimumWidth, 1)
            compare(wide.width, layout.widestCard)
            compare(list.itemAtIndex(0).width, layout.widestCard)
        }

        function test_panel_layout() {
            fill(101)
            DrugsState.viewMode = "panel"
            const v = make()
            const layout = layoutOf(v, "panel-results")
            const list = findChild(layout, "panel-scroll")
            // The column's height: its content and the 4 px margins above and below.
            const columnHeight = () => list.topMargin + list.contentHeight + list.bottomMargin
            compare(list.count, 100)
            const card = list.itemAtIndex(0)
            compare(at(card, list), { x: 4, y: 4, width: list.width - 8, height: 120 })
            compare(at(list.itemAtIndex(1), list).y, 140)
            compare(columnHeight(), 13656)
            const more = findChild(list.footerItem, "show-more")
            compare(list.topMargin + more.mapToItem(list.contentItem, 0, 0).y, 13604)
            compare(at(more, list).x, 4)
            compare(more.width, list.width - 8)
            compare(layout.widestCard, card.layoutMinimumWidth)
            clickShowMore(list)
            compare(DrugsState.resultLimit, 200)
            compare(list.count, 101)
            compare(columnHeight(), 4 + 101 * 120 + 100 * 16 + 4)
            // Switching to the panel while the limit is still another layout's keeps the top.
            DrugsState.viewMode = "detailed"
            DrugsState.resultLimit = 50
            waitForRendering(v)
            mouseClick(findChild(v, "panel-mode-button"))
            waitForRendering(v)
            const fresh = findChild(layoutOf(v, "panel-results"), "panel-scroll")
            compare(fresh.count, 100)
            compare(at(fresh.itemAtIndex(0), fresh).y, 4)
        }

        function test_layouts_without_results_data() {
            return [
                { tag: "list", mode: "list", scroll: "list-scroll", height: 0 },
                { tag: "detailed", mode: "detailed", scroll: "detailed-scroll", height: 0 },
                { tag: "panel", mode: "panel", scroll: "panel-scroll", height: 8 }
            ]
        }

        function test_layouts_without_results(data) {
            DrugsState.viewMode = data.mode
            const v = make()
            const list = findChild(v, data.scroll)
            compare(list.count, 0)
            compare(list.topMargin + list.contentHeight + list.bottomMargin, data.height)
            verify(!showsMore(list))
        }

        // Each result layout's scroll bars, while shown, lie in strips of their own beside and
        // under the results, never over them; a layout that fits shows neither.
        function test_scroll_bars_beside_and_under_the_results_data() {
            const out = []
            for (const m of [["list", "list-scroll", "list-results"],
                             ["detailed", "detailed-scroll", "detailed-results"],
                             ["panel", "panel-scroll", "panel-results"]]) {
                out.push({ tag: m[0] + " narrow", mode: m[0], scroll: m[1], layout: m[2],
                           width: 640, count: 60, bars: true })
                out.push({ tag: m[0] + " wide, few", mode: m[0], scroll: m[1], layout: m[2],
                           width: 1920, count: 2, bars: false })
            }
            return out
        }

        function test_scroll_bars_beside_and_under_the_results(data) {
            fill(data.count)
            DrugsState.viewMode = data.mode
            const v = make({ width: data.width })
            const list = findChild(layoutOf(v, data.layout), data.scroll)
            const room = list.parent
            const bars = []
            for (let i = 0; i < room.children.length; ++i) {
                const c = room.children[i]
                if (c.orientation !== undefined && c.policy !== undefined && c.visible)
                    bars.push(c)
            }
            compare(bars.length, data.bars ? 2 : 0)
            const shown = at(list, room)
            for (const bar of bars) {
                const b = at(bar, room)
                if (bar.orientation === Qt.Vertical) {
                    verify(b.x >= shown.x + shown.width - 0.01, JSON.stringify([b, shown]))
                    verify(b.x + b.width <= room.width + 0.01)
                } else {
                    verify(b.y >= shown.y + shown.height - 0.01, JSON.stringify([b, shown]))
                    verify(b.y + b.height <= room.height + 0.01)
                }
            }
            // Without bars the view takes the room (the list keeps the vertical strip, so that
            // its rows keep their width from answer to answer).
            if (!data.bars)
                compare([shown.width, shown.height],
                         [room.width - (data.mode === "list" ? 14 : 0), room.height])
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

        // The screen's own nine elements: without the placeholder and without a result layout
        // nothing else is exposed.
        function test_accessible_screen() {
            DrugsState.searchText = "ibu"
            DrugsState.viewMode = "none"
            const v = make()
            const text = name => ({ role: "text", name: name })
            compare(AccessibleTree.differences(v, [
                Labels.expected("DrugsView", "search field", { value: "ibu" })[0],
                { role: "image", name: "" },
                text("Criterios de Búsqueda"),
                text("Filtros y opciones aparecerán aquí."),
                // The count: read as a text until it is told, as the notification that told it
                // after.
                text("0 resultados"),
                { role: "Notification", name: "0 resultados" },
                { role: "image", name: "" },
                text("Exportar"),
                text("Ordenar por..."),
                text("▼")
            ]), [])
        }

        function test_accessible_menus() {
            const v = make()
            const toolbar = findChild(v, "result-toolbar")
            toolbar.openSortMenu()
            tryCompare(toolbar.sortMenu, "opened", true)
            compare(AccessibleTree.differences(toolbar.sortMenu.contentItem, [
                "Nombre ascendente", "Nombre descendente", "CN ascendente", "CN descendente",
                "Precio de menor a mayor", "Precio de mayor a menor"
            ].map(name => ({ role: "text", name: name }))), [])
            toolbar.closeSortMenu()
            toolbar.openExportMenu()
            tryCompare(toolbar.exportMenu, "opened", true)
            compare(AccessibleTree.differences(toolbar.exportMenu.contentItem, [
                { role: "text", name: "Excel (.xlsx)" }, { role: "text", name: "PDF (.pdf)" }
            ]), [])
        }
    }
}
