import QtQuick
import QtTest
import Dosario.State
import Dosario.Proposals
import Dosario.Testing
import "accessible_label_table.js" as Labels

// The workspace's search box, download menu, column chooser, notice banner and line options menu
// against the real OrderingState.
Item {
    id: host
    width: 1700
    height: 1000

    Component { id: viewComponent; MainView {} }

    SignalSpy { id: searches; target: OrderingState; signalName: "searchProposal" }
    SignalSpy { id: csv; target: OrderingState; signalName: "exportProposalCsv" }
    SignalSpy { id: pdf; target: OrderingState; signalName: "exportProposalPdf" }
    SignalSpy { id: removals; target: OrderingState; signalName: "removeProposalProduct" }
    SignalSpy { id: sends; target: OrderingState; signalName: "sendToOtherProposals" }

    // Records what the workspace's menu flag reads while an export runs.
    Connections {
        id: exportWatch
        property var view: null
        property var seen: []
        target: OrderingState
        function onExportProposalCsv() {
            exportWatch.seen.push(exportWatch.view ? exportWatch.view.exportMenuOpen : null)
        }
        function onExportProposalPdf() {
            exportWatch.seen.push(exportWatch.view ? exportWatch.view.exportMenuOpen : null)
        }
    }

    TestCase {
        id: test
        name: "MainViewPopups"
        when: windowShown

        function init() {
            OrderingState.proposalSearch = ""
            OrderingState.noticeText = ""
            OrderingState.noticeIsError = false
            OrderingState.proposalRows.clear()
            for (const s of [searches, csv, pdf, removals, sends])
                s.clear()
            exportWatch.view = null
            exportWatch.seen = []
        }

        function layoutNow(item) {
            if (!item)
                return
            if (item.forceLayout !== undefined && item.orientation !== undefined)
                item.forceLayout()
            for (let i = 0; i < item.children.length; ++i)
                layoutNow(item.children[i])
        }

        function make(w, h) {
            const v = createTemporaryObject(viewComponent, host, { width: w, height: h || 800 })
            waitForRendering(v)
            settle(v)
            return v
        }

        function settle(v) {
            for (let pass = 0; pass < 4; ++pass)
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

        // --- search --------------------------------------------------------------------------

        function test_search_field_width_data() {
            return [
                { tag: "1000", w: 1000, field: 461 },
                { tag: "1280", w: 1280, field: 597 },
                { tag: "700", w: 700, field: 350 },
                { tag: "1600", w: 1600, field: 752 }
            ]
        }

        function test_search_field_width(data) {
            const v = make(data.w)
            v.searchOpen = true
            settle(v)
            const box = loaded(v, "search-box-loader")
            verify(box !== null)
            const field = part(box, "search-field")
            compare(field.width, data.field)
            compare(field.x, 32)
            compare(part(box, "search-input").width, data.field - 32)
            compare(part(box, "search-submit-button").x, data.field - 24)
            compare(box.width, 24 + 8 + data.field)
        }

        function test_search_toggle_typing_and_clear() {
            const v = make(1280)
            verify(loaded(v, "search-button") !== null)
            compare(loaded(v, "search-box-loader"), null)
            mouseClick(loaded(v, "search-button"))
            compare(v.searchOpen, true)
            compare(loaded(v, "search-button"), null)
            settle(v)
            const box = loaded(v, "search-box-loader")
            const placeholder = part(box, "search-placeholder").item
            verify(placeholder !== null)
            compare(placeholder.text, "Buscar...")
            compare(AccessibleTree.differences(placeholder,
                                               Labels.expected("MainView", "search placeholder",
                                                               { placeholder: "Buscar..." })),
                    [])
            const input = part(box, "search-input")
            mouseClick(input)
            verify(input.activeFocus)
            verify(Qt.colorEqual(part(box, "search-underline").color, "#0d2a2a"))
            keyClick(Qt.Key_A)
            compare(searches.count, 1)
            compare(searches.signalArguments[0][0], "a")
            compare(OrderingState.proposalSearch, "a")
            compare(part(box, "search-placeholder").item, null)
            // Markup and quotes go through as typed.
            keyClick(Qt.Key_Less)
            compare(searches.signalArguments[1][0], "a<")
            // Enter and the magnifier apply the unchanged text again.
            keyClick(Qt.Key_Return)
            mouseClick(part(box, "search-submit-button"))
            compare(searches.count, 4)
            compare(searches.signalArguments[3][0], "a<")
            // The clear button applies "" once, then the box goes.
            searches.clear()
            mouseClick(part(box, "search-clear-button"))
            compare(searches.count, 1)
            compare(searches.signalArguments[0][0], "")
            compare(OrderingState.proposalSearch, "")
            compare(v.searchOpen, false)
            compare(loaded(v, "search-box-loader"), null)
            verify(loaded(v, "search-button") !== null)
        }

        function test_search_text_from_outside_shows() {
            OrderingState.proposalSearch = "ibu"
            const v = make(1280)
            v.searchOpen = true
            settle(v)
            const box = loaded(v, "search-box-loader")
            compare(part(box, "search-input").text, "ibu")
            compare(part(box, "search-placeholder").item, null)
            OrderingState.proposalSearch = ""
            compare(part(box, "search-input").text, "")
            compare(searches.count, 0)
        }

        // --- export menu ---------------------------------------------------------------------

        function test_export_menu_place_data() {
            return [
                { tag: "1000", w: 1000, x: 770 },
                { tag: "1001", w: 1001, x: 771 },
                { tag: "1050", w: 1050, x: 819 },
                // Its own place would start left of the window: it moves inside.
                { tag: "0", w: 0, x: 0 }
            ]
        }

        function test_export_menu_place(data) {
            const v = make(data.w)
            v.toggleExportMenu()
            const menu = loaded(v, "export-menu")
            compare([menu.x, menu.y, menu.width, menu.height], [data.x, 120, 160, 84])
        }

        function test_export_entries_close_first_data() {
            return [
                { tag: "excel", entry: "export-excel-entry", spy: "csv", label: "Descargar Excel" },
                { tag: "pdf", entry: "export-pdf-entry", spy: "pdf", label: "Descargar PDF" }
            ]
        }

        function test_export_entries_close_first(data) {
            const v = make(1000)
            exportWatch.view = v
            mouseClick(part(v, "download-button"))
            compare(v.exportMenuOpen, true)
            const menu = loaded(v, "export-menu")
            settle(menu)
            const entry = part(menu, data.entry)
            compare(part(entry, "export-entry-label").text, data.label)
            compare([entry.x, entry.y, entry.width, entry.height],
                    [6, data.tag === "excel" ? 6 : 42, 148, 32])
            mouseMove(entry, 10, 10)
            verify(Qt.colorEqual(entry.color, "#1a4040"))
            mouseClick(entry)
            compare(csv.count, data.spy === "csv" ? 1 : 0)
            compare(pdf.count, data.spy === "pdf" ? 1 : 0)
            compare(exportWatch.seen, [false])
            compare(v.exportMenuOpen, false)
            tryCompare(part(v, "export-menu"), "item", null)
        }

        function test_menu_and_chooser_exclude_each_other() {
            const v = make(1000)
            mouseClick(part(v, "download-button"))
            compare([v.exportMenuOpen, v.columnChooserOpen], [true, false])
            // The menu hangs over the lower part of the toolbar's buttons: click their top.
            mouseClick(part(v, "column-chooser-button"), 16, 4)
            compare([v.exportMenuOpen, v.columnChooserOpen], [false, true])
            mouseClick(part(v, "download-button"), 14, 4)
            compare([v.exportMenuOpen, v.columnChooserOpen], [true, false])
            // A second click closes it without exporting.
            mouseClick(part(v, "download-button"), 14, 4)
            compare(v.exportMenuOpen, false)
            compare(csv.count + pdf.count, 0)
        }

        // --- column chooser ------------------------------------------------------------------

        function test_chooser_place_data() {
            return [
                { tag: "1000", w: 1000, x: 730 },
                { tag: "1001", w: 1001, x: 731 },
                { tag: "1280", w: 1280, x: 1002 }
            ]
        }

        function test_chooser_place(data) {
            const v = make(data.w)
            v.toggleColumnChooser()
            const chooser = loaded(v, "column-chooser")
            compare([chooser.x, chooser.y, chooser.width, chooser.height], [data.x, 120, 200, 280])
        }

        function entry(chooser, k) {
            return part(chooser, "column-chooser-entry-" + k)
        }

        function marked(chooser, k) {
            return part(entry(chooser, k), "column-chooser-mark").children[0].item !== null
        }

        function test_chooser_entries_and_marks() {
            const v = make(1280)
            mouseClick(part(v, "column-chooser-button"))
            const chooser = loaded(v, "column-chooser")
            settle(chooser)
            compare(part(chooser, "column-chooser-title").text, "Columnas")
            const titles = ["CN", "Descripción", "Equivalente/Sustituto", "Unidades Pedidas",
                            "Stock", "Total Equivalentes", "Mejor Venta", "Mayor Margen",
                            "Cliente", "Laboratorio", "PVP", "Última Compra"]
            for (let k = 0; k < 12; ++k) {
                const e = entry(chooser, k)
                compare(part(e, "column-chooser-label").text, titles[k])
                compare([e.x, e.y, e.height], [12, 28 * k, 26])
                compare(marked(chooser, k), k < 9, titles[k])
                const box = part(e, "column-chooser-box")
                verify(Qt.colorEqual(box.color, k < 9 ? "#10b981" : "#ffffff"))
                verify(Qt.colorEqual(box.border.color, k < 9 ? "#10b981" : "#cbd5e1"))
            }
            const mark = part(entry(chooser, 0), "column-chooser-mark").children[0].item
            compare(AccessibleTree.differences(part(entry(chooser, 0), "column-chooser-mark"),
                                               Labels.expected("MainView", "check mark", {})), [])
            compare([mark.font.pixelSize, mark.font.weight], [11, 900])
            // The list scrolls to its last row, 2 px of room below it.
            const scroll = part(chooser, "column-chooser-scroll")
            compare(scroll.contentHeight, 336)
            verify(scroll.height < 336)
        }

        function test_chooser_clicks_flip_columns() {
            const v = make(1280)
            mouseClick(part(v, "column-chooser-button"))
            const chooser = loaded(v, "column-chooser")
            settle(chooser)
            // PVP: shown on the first click, hidden on the second; the chooser stays open.
            compare(v.columns.columnWidth(10), 0)
            // "PVP" lies below the visible part of the list: scroll to the end first.
            const scroll = part(chooser, "column-chooser-scroll")
            scroll.contentY = scroll.contentHeight - scroll.height
            waitForRendering(chooser)
            mouseClick(part(entry(chooser, 10), "column-chooser-label"))
            compare(v.columns.columnVisible[10], true)
            verify(v.columns.columnWidth(10) > 0)
            verify(marked(chooser, 10))
            mouseClick(entry(chooser, 10), entry(chooser, 10).width - 4, 13)
            compare(v.columns.columnVisible[10], false)
            compare(v.columns.columnWidth(10), 0)
            verify(!marked(chooser, 10))
            compare(v.columnChooserOpen, true)
            // Every column can be hidden.
            for (let k = 0; k < 9; ++k)
                v.columns.setVisible(k, false)
            for (let k = 0; k < 12; ++k) {
                compare(v.columns.columnWidth(k), 0)
                verify(!marked(chooser, k))
            }
            // The flags outlive the pop-up.
            mouseClick(part(v, "column-chooser-button"), 16, 4)
            compare(loaded(v, "column-chooser"), null)
            v.columns.setVisible(4, true)
            mouseClick(part(v, "column-chooser-button"), 16, 4)
            const again = loaded(v, "column-chooser")
            verify(marked(again, 4))
            verify(!marked(again, 3))
        }

        // --- notice banner -------------------------------------------------------------------

        function test_banner_width_data() {
            return [
                { tag: "1000", w: 1000, b: 970 },
                { tag: "850", w: 850, b: 825 },
                { tag: "1001", w: 1001, b: 971 }
            ]
        }

        function test_banner_width(data) {
            const v = make(data.w)
            compare(loaded(v, "notice-banner"), null)
            OrderingState.noticeText = "✔ Producto 712345 eliminado."
            const banner = loaded(v, "notice-banner")
            verify(banner !== null)
            compare([banner.x, banner.y, banner.width, banner.height], [0, 20, data.b, 40])
        }

        function test_banner_colours_and_text() {
            const v = make(1000)
            OrderingState.noticeText = "<b>Exportado</b>"
            const banner = loaded(v, "notice-banner")
            settle(banner)
            const card = part(banner, "notice-card")
            const text = part(banner, "notice-text")
            compare(text.textFormat, Text.PlainText)
            verify(Qt.colorEqual(card.color, "#dcfce7"))
            verify(Qt.colorEqual(card.border.color, "#86efac"))
            verify(Qt.colorEqual(text.color, "#166534"))
            // Short notices are centred.
            fuzzyCompare(text.x, 20 + (970 - 40 - text.width) / 2, 0.5)
            OrderingState.noticeIsError = true
            compare(loaded(v, "notice-banner"), banner)
            verify(Qt.colorEqual(card.color, "#fee2e2"))
            verify(Qt.colorEqual(card.border.color, "#fca5a5"))
            verify(Qt.colorEqual(text.color, "#991b1b"))
            OrderingState.noticeText = "Otro"
            compare(loaded(v, "notice-banner"), banner)
            compare(text.text, "Otro")
            // The banner is drawn over the pop-ups.
            const frame = part(v, "workspace-frame")
            compare(frame.children[frame.children.length - 1], part(v, "notice-banner"))
            OrderingState.noticeText = ""
            compare(loaded(v, "notice-banner"), null)
        }
        // --- line options menu ---------------------------------------------------------------

        function line(code, position) {
            return { kind: "item", code: code, groupIndex: 0, position: position,
                     description: "Producto " + code, unitsToOrder: 0, stock: 5,
                     totalEquivalents: 2, equivalentSubstitute: "", bestSellingEquivalent: "",
                     highestMarginEquivalent: "", customerTaking: "", laboratory: "", pvp: "",
                     lastPurchaseDate: "" }
        }

        function lineCells(v, i) {
            return findChild(findChild(v, "proposal-rows").itemAt(i), "item-cells").item
        }

        function openMenu(v, i) {
            const cells = lineCells(v, i)
            mouseClick(findChild(cells, "options-button"))
            const menu = cells.lineMenu
            verify(menu !== null)
            tryCompare(menu, "opened", true)
            return menu
        }

        function test_line_menu_geometry_and_entries_data() {
            return [
                { tag: "send", entry: "line-menu-send", spy: "sends" },
                { tag: "delete", entry: "line-menu-delete", spy: "removals" }
            ]
        }

        function test_line_menu_geometry_and_entries(data) {
            OrderingState.proposalRows.append(line("712345", 1))
            OrderingState.proposalRows.append(line("698719", 2))
            const v = make(1400, 900)
            const menu = openMenu(v, 1)
            compare([menu.x, menu.y, menu.width, menu.height], [-160, 24, 180, 66])
            settle(menu.contentItem)
            const send = findChild(menu.contentItem, "line-menu-send")
            const del = findChild(menu.contentItem, "line-menu-delete")
            compare([send.x, send.y, send.width, send.height], [4, 4, 172, 28])
            compare([del.x, del.y], [4, 34])
            compare(findChild(send, "line-menu-label").text, "Enviar a otras propuestas")
            compare(findChild(del, "line-menu-label").text, "Borrar")
            mouseMove(del, 20, 10)
            verify(Qt.colorEqual(del.color, "#14ef4444"))
            mouseClick(findChild(menu.contentItem, data.entry))
            const spy = data.spy === "sends" ? sends : removals
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "698719")
            compare(sends.count + removals.count, 1)
            tryCompare(lineCells(v, 1), "lineMenu", null)
        }

        function test_line_menu_outside_click_calls_nothing() {
            OrderingState.proposalRows.append(line("712345", 1))
            const v = make(1400, 900)
            const cells = lineCells(v, 0)
            const first = openMenu(v, 0)
            // A second opening replaces the first.
            mouseClick(findChild(cells, "options-button"))
            tryCompare(cells.lineMenu, "opened", true)
            verify(cells.lineMenu !== first)
            mouseClick(part(v, "header-title"))
            tryCompare(cells, "lineMenu", null)
            compare(sends.count + removals.count, 0)
        }

        // Rows update in place: the menu's line now showing another product must not delete it.
        function test_line_menu_closes_when_its_line_changes_product() {
            OrderingState.proposalRows.append(line("712345", 1))
            OrderingState.proposalRows.append(line("698719", 2))
            const v = make(1400, 900)
            const menu = openMenu(v, 1)
            OrderingState.proposalRows.setProperty(1, "code", "654335")
            compare(lineCells(v, 1).code, "654335")
            compare(menu.stale, true)
            // Even a click that reaches the stale menu before it goes removes nothing.
            menu.choose(false)
            menu.choose(true)
            compare(removals.count, 0)
            compare(sends.count, 0)
            tryCompare(lineCells(v, 1), "lineMenu", null)
        }

        function test_line_menu_goes_with_its_line() {
            OrderingState.proposalRows.append(line("712345", 1))
            const v = make(1400, 900)
            openMenu(v, 0)
            OrderingState.proposalRows.clear()
            wait(0)
            tryCompare(lineCells(v, 0), "lineMenu", null)
            compare(removals.count, 0)
            compare(sends.count, 0)
        }
    }
}
