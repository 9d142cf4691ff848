import QtQuick
import QtTest
import Dosario.State
import Dosario.Proposals
import Dosario.Testing
import "accessible_label_table.js" as Labels

// The order-proposal workspace against the real OrderingState: the frame and its closing, the
// column arrangement, the header's press, drag and click-to-sort, and the pager.
Item {
    id: host
    width: 2200
    height: 1200

    Component { id: viewComponent; MainView {} }
    Component { id: headerComponent; ProposalColumnHeader {} }

    SignalSpy { id: closes; target: OrderingState; signalName: "setProposalSearchActive" }
    SignalSpy { id: sorts; target: OrderingState; signalName: "sortProposalLines" }
    SignalSpy { id: pages; target: OrderingState; signalName: "goToProposalPage" }
    SignalSpy { id: sizes; target: OrderingState; signalName: "setProposalPageSize" }

    TestCase {
        id: test
        name: "MainView"
        when: windowShown

        function init() {
            OrderingState.proposalSortColumn = ""
            OrderingState.proposalSortAscending = false
            OrderingState.ordersSortColumn = "date_time"
            OrderingState.ordersSortAscending = true
            OrderingState.proposalPage = 1
            OrderingState.proposalPageSize = 10
            OrderingState.proposalTotalLines = 0
            OrderingState.proposalTotalPages = 1
            OrderingState.proposalRows.clear()
            OrderingState.proposalPages.clear()
            for (const s of [closes, sorts, pages, sizes])
                s.clear()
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
            const v = createTemporaryObject(viewComponent, host, { width: w, height: h })
            waitForRendering(v)
            for (let pass = 0; pass < 4; ++pass)
                layoutNow(v)
            return v
        }

        function part(v, name) {
            const p = findChild(v, name)
            verify(p !== null, name)
            return p
        }

        function rectIn(v, item) {
            const p = item.mapToItem(v, 0, 0)
            return [Math.round(p.x * 10) / 10, Math.round(p.y * 10) / 10, item.width, item.height]
        }

        // --- frame ---------------------------------------------------------------------------

        function test_frame_geometry_data() {
            return [
                { tag: "1000x800", w: 1000, h: 800, frame: [15, 12, 970, 776], inner: 922,
                  table: 890, content: 1232, panel: 371, body: 223 },
                { tag: "1033x800", w: 1033, h: 800, frame: [16, 12, 1002, 776], inner: 954,
                  table: 922, content: 1232, panel: 371, body: 223 },
                { tag: "1920x1080", w: 1920, h: 1080, frame: [29, 16, 1862, 1048], inner: 1814,
                  table: 1782, content: 1782, panel: 643, body: 495 }
            ]
        }

        function test_frame_geometry(data) {
            const v = make(data.w, data.h)
            const frame = part(v, "workspace-frame")
            compare(rectIn(v, frame), data.frame)
            compare(v.panelInnerWidth, data.inner)
            compare(v.tableContentWidth, data.content)
            compare(rectIn(frame, part(v, "header-bar")), [24, 24, data.inner, 48])
            const panel = part(v, "proposal-panel")
            compare(rectIn(frame, panel), [24, 88, data.inner, data.panel])
            compare(rectIn(frame, part(v, "panel-divider")), [24, 104 + data.panel, data.inner, 1])
            compare(rectIn(frame, part(v, "analysis-panel")), [24, 121 + data.panel, data.inner,
                                                                260])
            compare(rectIn(panel, part(v, "proposal-toolbar")), [16, 16, data.table, 32])
            compare(rectIn(panel, part(v, "proposal-table-frame")), [16, 48, data.table, 36])
            compare(rectIn(panel, part(v, "proposal-table-body")), [16, 84, data.table, data.body])
            compare(rectIn(panel, part(v, "proposal-pager")), [16, 84 + data.body, data.table,
                                                               48])
            compare(part(v, "proposal-table-scroll").contentWidth, data.content)
            // "Cerrar" ends flush with the bar's right edge, centred in its 48 px.
            compare(rectIn(part(v, "header-bar"), part(v, "header-action-button")),
                    [data.inner - 100, 6, 100, 36])
            // The toolbar keeps its buttons against the right edge, 12 px apart.
            const bar = part(v, "proposal-toolbar")
            compare(rectIn(bar, part(v, "column-chooser-button")), [data.table - 32, 0, 32, 32])
            compare(rectIn(bar, part(v, "download-button")), [data.table - 72, 0, 28, 28])
            compare(rectIn(bar, part(v, "search-button")), [data.table - 112, 0, 28, 28])
        }

        function test_close_by_button_or_margin_only() {
            const v = make(1000, 800)
            const button = part(v, "header-action-button")
            mouseMove(v, 5, 5)
            tryVerify(() => Qt.colorEqual(button.color, "#0d2a2a"))
            mouseMove(button, 50, 18)
            tryVerify(() => Qt.colorEqual(button.color, "#1a4040"))
            mouseClick(button, 50, 18)
            compare(closes.count, 1)
            compare(closes.signalArguments[0][0], false)
            mouseClick(v, 5, 5)                       // the dimmed margin
            compare(closes.count, 2)
            mouseClick(part(v, "workspace-frame"), 500, 10)  // empty part of the frame
            mouseClick(part(v, "header-title"), 10, 10)
            mouseClick(part(v, "panel-divider"), 10, 0)
            compare(closes.count, 2)
        }

        function test_pop_up_flags_exclude_each_other() {
            const v = make(1000, 800)
            const download = part(v, "download-button")
            const chooser = part(v, "column-chooser-button")
            // The open pop-ups hang over the lower half of these buttons: click their top.
            mouseClick(download, 14, 4)
            verify(v.exportMenuOpen && !v.columnChooserOpen)
            mouseClick(chooser, 16, 4)
            verify(!v.exportMenuOpen && v.columnChooserOpen)
            mouseClick(download, 14, 4)
            verify(v.exportMenuOpen && !v.columnChooserOpen)
            mouseClick(download, 14, 4)
            verify(!v.exportMenuOpen && !v.columnChooserOpen)
        }

        // --- columns -------------------------------------------------------------------------

        function test_default_columns() {
            const v = make(1000, 800)
            const widths = [80, 174, 170, 130, 70, 145, 105, 115, 145, 0, 0, 0]
            let x = 42
            for (let k = 0; k < 12; ++k) {
                compare(v.mainViewColumnX(k), x, "x of " + k)
                compare(v.mainViewColumnPositionWidth(k), widths[k], "width of " + k)
                compare(v.mainViewColumnWidthProperty(k), widths[k])
                x += widths[k]
            }
            compare(v.mainViewColumnX(0), 42)
            compare(v.mainViewColumnX(1), 122)
            compare(v.mainViewColumnX(9), v.mainViewColumnX(11))
            // Out-of-range columns stand for the last one.
            v.columns.setVisible(11, true)
            compare(v.mainViewColumnWidthProperty(12), 150)
            compare(v.mainViewColumnWidthProperty(-1), 150)
            compare(v.mainViewColumnWidthProperty(9), 0)
            v.columns.setVisible(9, true)
            compare(v.mainViewColumnWidthProperty(9), 150)
            compare(v.columns.descriptionWidth, 174)   // other columns do not change it
            // The header cells stand where their columns do.
            compare(part(v, "column-header-1").x, 122)
            compare(part(v, "column-header-1").width, 174)
            verify(part(v, "column-header-9").visible)
            verify(!part(v, "column-header-10").visible)
        }

        function test_hiding_a_column_closes_up() {
            const v = make(1000, 800)
            const before = []
            for (let k = 5; k < 12; ++k)
                before.push(v.mainViewColumnX(k))
            v.columns.setVisible(4, false)
            compare(v.mainViewColumnPositionWidth(4), 0)
            for (let k = 5; k < 12; ++k)
                compare(v.mainViewColumnX(k), before[k - 5] - 70)
        }

        function test_description_width_data() {
            return [
                { tag: "1353", w: 1353, content: 1232, description: 174 },
                { tag: "1354", w: 1354, content: 1233, description: 175 },
                { tag: "1600", w: 1600, content: 1472, description: 414 },
                { tag: "panel 2080", w: 2144.33, content: 2000, description: 942 }
            ]
        }

        function test_description_width(data) {
            const v = make(data.w, 900)
            compare(v.panelWidth - 80, Math.max(data.content, v.panelWidth - 80))
            compare(v.tableContentWidth, data.content)
            compare(v.mainViewColumnWidthProperty(1), data.description)
        }

        function test_swapping_positions() {
            const v = make(1000, 800)
            v.mainViewSwapColumnPositions(0, 1)
            compare(v.mainViewColumnX(1), 42)
            compare(v.mainViewColumnX(0), 42 + 174)
            v.mainViewSwapColumnPositions(3, 3)
            compare(v.columns.positions, [1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11])
        }

        // --- header --------------------------------------------------------------------------

        // A release closer than 4 px to the press is a click: it sorts the pressed column.
        function test_click_distance_data() {
            return [
                { tag: "3.9 px", dx: 3.9, sorts: 1 },
                { tag: "4 px", dx: 4, sorts: 0 },
                { tag: "-3.9 px", dx: -3.9, sorts: 1 }
            ]
        }

        function test_click_distance(data) {
            const v = make(1000, 800)
            const x = v.mainViewColumnX(4) + 30
            v.columns.press(x)
            compare(v.pressedColumn, 4)
            v.columns.release(x + data.dx)
            compare(v.pressedColumn, -1)
            compare(sorts.count, data.sorts)
        }

        function test_header_clicks_sort_the_proposal_pair() {
            const v = make(1000, 800)
            const touch = part(v, "header-touch-area")
            const at = k => v.mainViewColumnX(k) + 20
            mouseClick(touch, at(4), 18)
            mouseClick(touch, at(4), 18)
            mouseClick(touch, at(3), 18)
            compare(sorts.count, 3)
            const args = i => [sorts.signalArguments[i][0], sorts.signalArguments[i][1]]
            compare(args(0), ["stock", false])
            compare(args(1), ["stock", true])
            compare(args(2), ["units_to_order", false])
            compare(OrderingState.proposalSortColumn, "units_to_order")
            compare(OrderingState.proposalSortAscending, false)
            compare(OrderingState.ordersSortColumn, "date_time")
            compare(OrderingState.ordersSortAscending, true)
            // The arrow follows the pair.
            verify(findChild(part(v, "column-header-3"), "sort-arrow").item !== null)
            compare(findChild(part(v, "column-header-4"), "sort-arrow").item, null)
        }

        // The header looks at the kind of a pointer event, never at its button.
        function test_header_answers_every_mouse_button_data() {
            return [{ tag: "right", button: Qt.RightButton },
                    { tag: "middle", button: Qt.MiddleButton }]
        }

        function test_header_answers_every_mouse_button(data) {
            const v = make(1000, 800)
            const touch = part(v, "header-touch-area")
            const stockX = v.mainViewColumnX(4)
            mouseClick(touch, stockX + 20, 18, data.button)
            compare(sorts.count, 1)
            compare([sorts.signalArguments[0][0], sorts.signalArguments[0][1]], ["stock", false])
            mousePress(touch, stockX + 10, 18, data.button)
            compare(v.pressedColumn, 4)
            mouseMove(touch, stockX - 70, 18, -1, data.button)
            compare(v.columns.positions[4], 3)
            mouseRelease(touch, stockX - 70, 18, data.button)
            compare(v.pressedColumn, -1)
            compare(sorts.count, 1)
        }

        function test_press_outside_the_columns_does_nothing() {
            const v = make(1000, 800)
            const touch = part(v, "header-touch-area")
            mousePress(touch, 41, 18)
            compare(v.pressedColumn, -1)
            mouseRelease(touch, 41, 18)
            compare(sorts.count, 0)
            mousePress(touch, 42, 18)
            compare(v.pressedColumn, 0)
            mouseRelease(touch, 42, 18)
            compare(sorts.count, 1)
        }

        function test_press_on_a_scrolled_header() {
            const v = make(1000, 800)
            part(v, "proposal-table-scroll").contentX = 200
            compare(part(v, "proposal-table-header").mapToItem(part(v, "proposal-table-frame"),
                                                               0, 0).x, -200)
            const touch = part(v, "header-touch-area")
            mousePress(touch, 10, 18)
            compare(v.columns.order.pressX, 210)
            compare(v.pressedColumn, 1)            // description: 122 … 296
            mouseRelease(touch, 10, 18)
        }

        function test_dragging_a_header_moves_its_column() {
            const v = make(1000, 800)
            const touch = part(v, "header-touch-area")
            const stockX = v.mainViewColumnX(4)
            mousePress(touch, stockX + 10, 18)
            compare(v.pressedColumn, 4)
            for (const name of ["column-drag-label", "column-drop-outline", "column-drag-ghost"])
                verify(part(v, name).item !== null, name)
            // Past the middle of units_to_order (130 wide, just left of stock).
            mouseMove(touch, stockX - 70, 18, -1, Qt.LeftButton)
            compare(v.columns.positions[4], 3)
            compare(v.columns.positions[3], 4)
            compare(v.draggedHeaderX, stockX - 80)
            // Far left: the floating header stops at the row-number column.
            mouseMove(touch, 5, 18, -1, Qt.LeftButton)
            compare(v.draggedHeaderX, 42)
            mouseRelease(touch, 5, 18)
            compare(v.pressedColumn, -1)
            compare(sorts.count, 0)
            for (const name of ["column-drag-label", "column-drop-outline", "column-drag-ghost"])
                compare(part(v, name).item, null, name)
            compare(v.columns.positions[4], 2)      // one slot per move event
        }

        // A grab taken away ends the drag: the columns go back, nothing sorts, the drag visuals
        // go away.
        function test_cancelled_drag_changes_nothing() {
            const v = make(1000, 800)
            const touch = part(v, "header-touch-area")
            const stockX = v.mainViewColumnX(4)
            mousePress(touch, stockX + 2, 18)
            mouseMove(touch, stockX - 70, 18, -1, Qt.LeftButton)
            compare(v.columns.positions[4], 3)
            touch.canceled()                        // the touch area loses its grab
            compare(v.pressedColumn, -1)
            compare(v.columns.positions, [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11])
            compare(part(v, "column-drag-ghost").item, null)
            mouseRelease(touch, stockX + 2, 18)
            compare(sorts.count, 0)
        }

        function test_header_cell_title_and_arrow() {
            const cell = createTemporaryObject(headerComponent, host,
                                               { columnId: "stock", title: "Stock",
                                                 cellWidth: 100, cellHeight: 36 })
            const title = () => findChild(cell, "title-text")
            waitForRendering(cell)
            layoutNow(cell)
            compare(title().width, 96)
            OrderingState.proposalSortColumn = "stock"
            waitForRendering(cell)
            layoutNow(cell)
            compare(title().width, 80)
            const box = findChild(cell, "arrow-box")
            compare(box.mapToItem(cell, 0, 0).x, 84)
            compare(box.mapToItem(cell, 0, 0).y, 12)
            compare([box.width, box.height], [12, 12])
            compare(box.children[0].text, "▼")
            OrderingState.proposalSortAscending = true
            compare(box.children[0].text, "▲")
            cell.pressed = true
            compare(findChild(cell, "header-cell-title").item, null)
            compare(findChild(cell, "header-cell-click-area").item, null)
            const outline = findChild(cell, "header-cell-drop-outline").item
            compare(findChild(outline, "right-edge").x, 98)
            compare(findChild(outline, "bottom-edge").y, 34)
        }

        // What assistive technology sees of the frame, the header and the pager: texts labelled
        // as shown (the hidden columns' headers exist, undrawn), the toolbar icons as unlabelled
        // images.
        function test_accessible_frame() {
            OrderingState.selectedCn = "712345"
            OrderingState.proposalTotalLines = 23
            OrderingState.proposalPageSize = 25
            const v = make(1000, 800)
            const nodes = AccessibleTree.nodes(v)
            const texts = nodes.filter(n => n.role === "text" || n.role === "Notification")
                .map(n => n.name)
            compare(texts, ["Propuesta de Pedido Detallada (PROP-001)", "Cerrar", "Nº", "CN",
                            "Descripción", "Equivalente/Sustituto", "Unidades Pedidas", "Stock",
                            "Total Equivalentes", "Mejor Venta", "Mayor Margen", "Cliente",
                            "Laboratorio", "PVP", "Fecha Ult Compra",
                            // the range, as a text and as the notification that tells it
                            "1 - 23 (23)", "1 - 23 (23)", "25", "▼", "‹", "›",
                            // the analysis dashboard
                            "DASHBOARD ANALÍTICO MULTI-MÉTRICA: Paracetamol 1g Comprimidos (CN: 712345)",
                            "Venta Total 12m: 346 uds", "60%", "Ene-Abr", "80%", "May-Ago", "100%",
                            "Sep-Dic", "55%", "Vtas directas: 55%", "Sustitutos: 35%",
                            "Encargos: 10%", "80%", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic",
                            "Ene", "Feb", "Mar", "Abr", "May", "T1", "T2", "T3", "80%", "60%",
                            "100%", "RECOMENDACIÓN I.A.", "✓", "Abastecimiento Óptimo",
                            "Confianza: 98.4%"])
            const images = nodes.filter(n => n.role === "image")
            compare(images.map(n => n.name),
                    ["search button", "download button", "column chooser button"]
                    .map(part => Labels.labels("MainView", part)[0]))
        }

        // --- pager ---------------------------------------------------------------------------

        function test_range_text_data() {
            return [
                { tag: "empty", total: 0, page: 1, size: 10, text: "0 - 0 (0)" },
                { tag: "empty page 3", total: 0, page: 3, size: 25, text: "0 - 0 (0)" },
                { tag: "last page", total: 23, page: 3, size: 10, text: "21 - 23 (23)" },
                { tag: "first page", total: 23, page: 1, size: 10, text: "1 - 10 (23)" }
            ]
        }

        function test_range_text(data) {
            OrderingState.proposalTotalLines = data.total
            OrderingState.proposalPage = data.page
            OrderingState.proposalPageSize = data.size
            const v = make(1000, 800)
            compare(part(v, "pager-range-text").text, data.text)
            compare(part(v, "page-size-value").text, String(data.size))
        }

        function test_arrows_follow_the_page() {
            OrderingState.proposalTotalPages = 3
            OrderingState.proposalPage = 1
            const v = make(1000, 800)
            const previous = part(v, "previous-page-button")
            const next = part(v, "next-page-button")
            mouseClick(previous, 14, 14)
            compare(pages.count, 0)
            verify(Qt.colorEqual(previous.children[0].color, "#94a3b8"))
            mouseMove(previous, 14, 14)
            verify(Qt.colorEqual(previous.color, "transparent"))
            mouseClick(next, 14, 14)
            compare(pages.signalArguments[0][0], 2)
            OrderingState.proposalPage = 3
            mouseClick(next, 14, 14)
            compare(pages.count, 1)
            mouseClick(previous, 14, 14)
            compare(pages.signalArguments[1][0], 2)
            // With no page buttons the arrows stand 6 apart at the right edge.
            const pager = part(v, "proposal-pager")
            compare(rectIn(pager, next)[0], pager.width - 16 - 28)
            compare(rectIn(pager, previous)[0], pager.width - 16 - 28 - 6 - 28)
        }

        function test_page_buttons() {
            const m = OrderingState.proposalPages
            m.append({ label: "1", page: 1, current: false })
            m.append({ label: "2", page: 2, current: true })
            m.append({ label: "...", page: -1, current: false })
            m.append({ label: "9", page: 9, current: false })
            OrderingState.proposalTotalPages = 9
            OrderingState.proposalPage = 2
            const v = make(1000, 800)
            const buttons = part(v, "page-buttons")
            compare(buttons.count, 4)
            const gap = buttons.itemAt(2)
            compare([gap.width, gap.height], [18, 28])
            mouseClick(gap, 9, 14)
            compare(pages.count, 0)
            mouseMove(gap, 9, 14)
            verify(Qt.colorEqual(gap.color, "transparent"))
            verify(Qt.colorEqual(findChild(gap, "page-label").color, "#94a3b8"))
            const current = buttons.itemAt(1)
            verify(Qt.colorEqual(current.color, "#1a0d2a2a"))
            compare(findChild(current, "page-label").font.weight, 700)
            verify(Qt.colorEqual(findChild(current, "page-label").color, "#0d2a2a"))
            mouseClick(current, 14, 14)               // the current page still asks for itself
            compare(pages.signalArguments[0][0], 2)
            mouseClick(buttons.itemAt(3), 14, 14)
            compare(pages.signalArguments[1][0], 9)
            // Buttons pack against "›", 6 apart.
            const next = part(v, "next-page-button")
            compare(rectIn(next, buttons.itemAt(3))[0], -6 - 28)
        }

        function test_page_size_popup() {
            OrderingState.proposalPageSize = 25
            const v = make(1000, 800)
            const pager = part(v, "proposal-pager")
            const box = part(v, "page-size-box")
            mouseClick(box, 32, 14)
            const first = pager.sizePopup
            verify(first !== null)
            tryCompare(first, "opened", true)
            layoutNow(first.contentItem)
            compare([first.x, first.y, first.width, first.height], [0, 30, 64, 106])
            const selector = part(v, "page-size-selector")
            compare(first.parent, selector)
            const ys = []
            for (const n of [10, 25, 50, 100]) {
                const option = findChild(first.contentItem, "page-size-option-" + n)
                const at = option.mapToItem(first.contentItem, 0, 0)
                ys.push(at.y)
                compare([at.x, option.width, option.height], [2, 60, 24])
            }
            compare(ys, [2, 28, 54, 80])
            const chosen = findChild(first.contentItem, "page-size-option-25")
            verify(Qt.colorEqual(chosen.color, "#0a0d2a2a"))
            compare(chosen.children[0].font.weight, 700)
            compare(findChild(first.contentItem, "page-size-option-50").children[0].font.weight,
                    400)
            // A second click on the box leaves one pop-up: a fresh one.
            pager.showSizePopup()
            verify(pager.sizePopup !== first)
            const second = pager.sizePopup
            tryCompare(second, "opened", true)
            layoutNow(second.contentItem)
            mouseClick(findChild(second.contentItem, "page-size-option-50"), 20, 12)
            compare(sizes.count, 1)
            compare(sizes.signalArguments[0][0], 50)
            tryCompare(pager, "sizePopup", null)
        }
    }
}
