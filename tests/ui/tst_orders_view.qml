import QtQuick
import QtTest
import Dosario.State
import Dosario.Widgets
import Dosario.Orders
import Dosario.Shell
import Dosario.Testing
import "accessible_label_table.js" as Labels

// OrdersView against the window's OrderingState: the cards' geometry, the orders columns and
// their drag, the paging bar, the proposal-detail table (columns, drag, sort, row kinds), the
// date filter pop-ups and what assistive technology sees.
Item {
    id: host
    width: 1400
    height: 900

    Component { id: viewComponent; OrdersView {} }
    Component { id: paneComponent; PaneViewer { width: 1000; height: 700 } }

    SignalSpy { id: loads; target: OrderingState; signalName: "loadOrders" }
    SignalSpy { id: providerLoads; target: OrderingState; signalName: "loadProviders" }
    SignalSpy { id: sizes; target: OrderingState; signalName: "setRowsPerPage" }
    SignalSpy { id: pages; target: OrderingState; signalName: "goToPage" }
    SignalSpy { id: nexts; target: OrderingState; signalName: "nextPage" }
    SignalSpy { id: previouses; target: OrderingState; signalName: "previousPage" }
    SignalSpy { id: lineSorts; target: OrderingState; signalName: "sortProposalLines" }
    SignalSpy { id: searches; target: OrderingState; signalName: "setProposalSearchActive" }
    SignalSpy { id: orderSorts; target: OrderingState; signalName: "sortOrders" }

    TestCase {
        id: test
        name: "OrdersView"
        when: windowShown

        readonly property var spies: [loads, providerLoads, sizes, pages, nexts, previouses,
                                      lineSorts, searches, orderSorts]

        function init() {
            OrderingState.dateFilter = "todos"
            OrderingState.dateFrom = ""
            OrderingState.dateTo = ""
            OrderingState.currentPage = 1
            OrderingState.rowsPerPage = 25
            OrderingState.totalOrders = 0
            OrderingState.totalPages = 1
            OrderingState.unreadableOrders = 0
            OrderingState.placesBefore = 0
            OrderingState.placesMissing = 0
            OrderingState.ordersStatusText = ""
            OrderingState.ordersLoading = false
            OrderingState.ordersSortColumn = ""
            OrderingState.ordersSortAscending = false
            OrderingState.proposalSortColumn = ""
            OrderingState.proposalSortAscending = false
            OrderingState.orders.clear()
            OrderingState.proposalRows.clear()
            for (const s of spies)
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
            settle(v)
            return v
        }

        function settle(v) {
            waitForRendering(v)
            for (let pass = 0; pass < 4; ++pass)
                layoutNow(v)
        }

        function part(v, name) {
            const p = findChild(v, name)
            verify(p !== null, name)
            return p
        }

        // x, y, width, height of `item` in the view's coordinates.
        function rectIn(v, item) {
            const p = item.mapToItem(v, 0, 0)
            return [Math.round(p.x * 10) / 10, Math.round(p.y * 10) / 10, item.width, item.height]
        }

        function orderRow(n, extra) {
            const row = { orderNumber: "PED-" + n, dateTime: "01/05/2026 08:0" + (n % 10),
                          provider: "Cofares", totalPrice: "5.61 €", state: "Recibido",
                          incidence: "N", orderType: "Normal", received: true }
            return Object.assign(row, extra || {})
        }

        function proposalRows() {
            const m = OrderingState.proposalRows
            m.append({ kind: "header", proposalCreated: "10:30:15 30/05/2026",
                       proposalNumber: "PROP-001", lineCount: 12, expanded: true })
            m.append({ kind: "subheader" })
            m.append({ kind: "item", code: "712345", description: "Ibuprofeno 600", stock: 0,
                       unitsToOrder: 3, totalEquivalents: 2 })
            m.append({ kind: "ellipsis", hiddenCount: 2 })
            m.append({ kind: "Item" })
        }

        // --- layout --------------------------------------------------------------------------

        function test_cards_and_header_buttons_at_1280_by_800() {
            const v = make(1280, 800)
            compare(rectIn(v, part(v, "proposals-card")), [16, 4, 1248, 347])
            compare(rectIn(v, part(v, "orders-card")), [16, 363, 1248, 421])
            const row = part(v, "header-row")
            compare(part(v, "other-proposals-button").mapToItem(row, 0, 0).x, 804)
            compare(part(v, "payment-proposals-button").mapToItem(row, 0, 0).x, 1036)
            compare(part(v, "other-proposals-button").height, 40)
            compare(row.width, 1216)
            compare(part(v, "orders-header-touch-area").width, 1216)
            compare(part(v, "orders-header-touch-area").height, 36)
            compare(part(v, "paging-bar").height, 48)
        }

        function test_orders_columns_data() {
            return [
                { tag: "1200", w: 1200, xs: [8, 118, 278, 642, 752, 872, 1002],
                  widths: [110, 160, 364, 110, 120, 130, 110] },
                { tag: "986", w: 986, xs: [8, 118, 278, 428, 538, 658, 788],
                  widths: [110, 160, 150, 110, 120, 130, 110] },
                { tag: "900", w: 900, xs: [8, 118, 278, 428, 538, 658, 788],
                  widths: [110, 160, 150, 110, 120, 130, 110] }
            ]
        }

        function test_orders_columns(data) {
            const v = make(data.w, 700)
            const ids = ["order_number", "date_time", "provider", "total_price", "state",
                         "incidencia", "type"]
            for (let c = 0; c < 7; ++c) {
                const cell = part(v, "header-" + ids[c])
                compare(cell.x, data.xs[c], ids[c])
                compare(cell.width, data.widths[c], ids[c])
            }
            compare(part(v, "header-total_price").titleAlignment, Text.AlignRight)
            compare(part(v, "header-date_time").sortable, true)
            compare(part(v, "header-provider").sortable, false)
        }

        // Any mouse button drags a column.
        function test_orders_column_drag_moves_header_and_rows_data() {
            return [{ tag: "left", button: Qt.LeftButton },
                    { tag: "right", button: Qt.RightButton },
                    { tag: "middle", button: Qt.MiddleButton }]
        }

        function test_orders_column_drag_moves_header_and_rows(data) {
            OrderingState.orders.append(orderRow(1))
            const v = make(1200, 700)
            const touch = part(v, "orders-header-touch-area")
            // "Importe" (position 3, x 642) dragged left past the middle of position 2.
            mousePress(touch, 700, 10, data.button)
            compare(v.orderColumns.draggedColumn, 3)
            mouseMove(touch, 450, 10, -1, data.button)
            mouseRelease(touch, 450, 10, data.button)
            compare(v.orderColumns.draggedColumn, -1)
            compare(part(v, "header-total_price").x, 278)
            compare(part(v, "header-provider").x, 388)
            compare(part(v, "total-price-cell").x, 278)
            compare(part(v, "provider-cell").x, 388)
            // A press left of the first column starts no drag.
            mousePress(touch, 4, 10)
            compare(v.orderColumns.draggedColumn, -1)
            mouseRelease(touch, 4, 10)
        }

        // A click on the "Fecha y Hora" sort toggle, as a user gives it, sorts the orders; a press
        // anywhere else in the title band still drags the column.
        function test_date_column_sorts_on_click() {
            const v = make(1280, 800)
            const toggle = findChild(part(v, "header-date_time"), "sort-touch")
            verify(toggle !== null)
            mouseClick(toggle)
            compare(orderSorts.count, 1)
            compare([orderSorts.signalArguments[0][0], orderSorts.signalArguments[0][1]],
                    ["date_time", false])
            compare(findChild(part(v, "header-date_time"), "sort-arrow").item.text, "▼")
            mouseClick(toggle)
            compare([orderSorts.signalArguments[1][0], orderSorts.signalArguments[1][1]],
                    ["date_time", true])
            compare(v.orderColumns.draggedColumn, -1)
            const touch = part(v, "orders-header-touch-area")
            mousePress(touch, 130, 10)
            compare(v.orderColumns.draggedColumn, 1)
            mouseRelease(touch, 130, 10)
            compare(orderSorts.count, 2)
        }

        function test_order_row_styles() {
            OrderingState.orders.append(orderRow(1, { incidence: "S", orderType: "Encargo",
                                                      received: false, state: "Pendiente" }))
            OrderingState.orders.append(orderRow(2))
            const v = make(1000, 700)
            const rows = part(v, "orders-list")
            compare(rows.count, 2)
            const first = rows.itemAtIndex(0)
            const second = rows.itemAtIndex(1)
            compare(first.width, 936)
            compare(second.y, 52)
            verify(Qt.colorEqual(first.color, Colors.roseTint15))
            verify(Qt.colorEqual(second.color, Colors.transparent))
            const incidence = findChild(first, "incidence-cell").children[0]
            compare(incidence.font.weight, 700)
            verify(Qt.colorEqual(incidence.color, "#ef4444"))
            const secondIncidence = findChild(second, "incidence-cell").children[0]
            compare(secondIncidence.font.weight, 400)
            verify(Qt.colorEqual(findChild(first, "type-cell").children[0].color, "#3b82f6"))
            compare(findChild(first, "state-badge").x, 8)
        }

        // Assistive technology sees the seven cell texts of a row in column order, and nothing
        // else of it; a row of a proposal line its nine cell texts.
        function test_row_accessible_trees() {
            OrderingState.orders.append(orderRow(3, { state: "Pendiente", incidence: "S",
                                                      orderType: "Encargo" }))
            proposalRows()
            const v = make(1200, 800)
            const text = name => ({ role: "text", name: name })
            compare(AccessibleTree.differences(findChild(v, "orders-list").itemAtIndex(0),
                                               ["PED-3", "01/05/2026 08:03", "Cofares", "5.61 €",
                                                "Pendiente", "S", "Encargo"].map(text)), [])
            compare(AccessibleTree.differences(findChild(v, "proposal-rows").itemAt(2),
                                               ["712345", "Ibuprofeno 600", "", "3", "0", "2", "",
                                                "", ""].map(text)), [])
        }

        function test_scroll_bar_follows_the_content() {
            const v = make(1000, 700)
            verify(!part(v, "orders-scroll-bar").active)
            const list = part(v, "orders-list")
            const rows = Math.floor(list.height / 52) + 1
            for (let i = 0; i < rows; ++i)
                OrderingState.orders.append(orderRow(i))
            tryVerify(() => part(v, "orders-scroll-bar").active)
            tryCompare(list, "contentHeight", rows * 52)
        }

        // The order rows that exist: those of the list that are shown.
        function shownRows(list) {
            const out = []
            for (let i = 0; i < list.contentItem.children.length; ++i) {
                const c = list.contentItem.children[i]
                if (c.visible && c.orderNumber !== undefined)
                    out.push(c)
            }
            return out
        }

        // A long page creates rows only where they are seen; as it scrolls, the rows that come
        // into view stand at 52 per index and take the current column order and pressed shading.
        function test_rows_exist_only_in_view() {
            for (let i = 0; i < 500; ++i)
                OrderingState.orders.append(orderRow(i, { orderNumber: "PED-" + i }))
            const v = make(1280, 800)
            const list = part(v, "orders-list")
            tryCompare(list, "contentHeight", 500 * 52)
            compare(list.count, 500)
            const inView = Math.ceil(list.height / 52) + 1
            verify(shownRows(list).length <= inView, shownRows(list).length + " rows")
            compare(list.itemAtIndex(3).y, 156)
            compare(list.itemAtIndex(400), null)

            // "Importe" pressed in the header, then the list scrolled far down.
            const columns = v.orderColumns
            columns.press(750)
            compare(columns.draggedColumn, 3)
            list.contentY = 300 * 52
            list.forceLayout()
            const row = list.itemAtIndex(300)
            verify(row !== null)
            compare(row.y, 300 * 52)
            compare(findChild(row, "order-number-cell").children[0].text, "PED-300")
            verify(Qt.colorEqual(findChild(row, "total-price-cell").color, Colors.brandShade))
            verify(Qt.colorEqual(findChild(row, "provider-cell").color, Colors.transparent))
            verify(shownRows(list).length <= inView)
            // Dragged left past "Destinatario": every row shown follows, and so do rows shown
            // later.
            columns.move(450)
            columns.release(450)
            compare(findChild(row, "total-price-cell").x, 278)
            verify(Qt.colorEqual(findChild(row, "total-price-cell").color, Colors.transparent))
            list.contentY = 450 * 52
            list.forceLayout()
            const later = list.itemAtIndex(452)
            compare(findChild(later, "total-price-cell").x, 278)
            compare(findChild(later, "provider-cell").x, 388)
            compare(findChild(later, "order-number-cell").children[0].text, "PED-452")
        }

        // Assistive technology sees the rows in view, not those scrolled away.
        function test_rows_out_of_view_leave_the_accessible_tree() {
            for (let i = 0; i < 200; ++i)
                OrderingState.orders.append(orderRow(i, { orderNumber: "PED-" + i }))
            const v = make(1280, 800)
            const list = part(v, "orders-list")
            tryCompare(list, "contentHeight", 200 * 52)
            const names = () => AccessibleTree.nodes(v).map(n => n.name)
            verify(names().indexOf("PED-0") >= 0, JSON.stringify(names()))
            verify(names().indexOf("PED-150") < 0)
            list.contentY = 150 * 52
            list.forceLayout()
            verify(names().indexOf("PED-150") >= 0)
            verify(names().indexOf("PED-0") < 0, JSON.stringify(names()))
            // A new page (emptied and refilled at once) starts at the top, row i at 52·i, and
            // again only the rows in view exist.
            OrderingState.orders.clear()
            for (let i = 0; i < 200; ++i)
                OrderingState.orders.append(orderRow(i, { orderNumber: "PED-" + i }))
            tryCompare(list, "contentHeight", 200 * 52)
            list.forceLayout()
            compare(list.contentY, 0)
            compare(list.itemAtIndex(0).y, 0)
            verify(names().indexOf("PED-0") >= 0)
            list.contentY = 150 * 52
            list.forceLayout()
            verify(names().indexOf("PED-150") >= 0, JSON.stringify(names()))
            verify(names().indexOf("PED-0") < 0, JSON.stringify(names()))
        }

        // --- paging bar -----------------------------------------------------------------------

        // The summary names the places the page holds, after those before it: its rows, the
        // orders of it that could not be read and the places between them no request reached.
        // A page that has arrived in part (its stream broke off) or not at all is not labelled
        // with rows it does not show, and a page that holds more or fewer places than a page's
        // size is labelled with those it holds. While a page loads, "<<", "<", ">" and ">>" are
        // drawn inactive and say so to assistive technology; their clicks still go to the code,
        // which ignores them then.
        function test_paging_bar_data() {
            return [
                { tag: "page 2 of 80, loading", page: 2, total: 80, pages: 4, before: 25,
                  shown: 25, loading: true, text: "26 - 50 de 80 pedidos", back: true,
                  forward: true },
                { tag: "page 5 of 120", page: 5, total: 120, pages: 5, before: 100, shown: 20,
                  text: "101 - 120 de 120 pedidos", back: true, forward: false },
                { tag: "first of 120", page: 1, total: 120, pages: 5, shown: 25,
                  text: "1 - 25 de 120 pedidos", back: false, forward: true },
                { tag: "page 3 of 80, 8 rows in", page: 3, total: 80, pages: 4, before: 50,
                  shown: 8, text: "51 - 58 de 80 pedidos", back: true, forward: true },
                { tag: "page 2 of 80, no rows", page: 2, total: 80, pages: 4, before: 25,
                  shown: 0, text: "0 - 0 de 80 pedidos", back: true, forward: true },
                { tag: "page 2 of 80, an order not read", page: 2, total: 80, pages: 4,
                  before: 25, shown: 24, unreadable: 1, text: "26 - 50 de 80 pedidos",
                  back: true, forward: true },
                { tag: "page 2 of 80, only orders not read", page: 2, total: 80, pages: 4,
                  before: 25, shown: 0, unreadable: 3, text: "26 - 28 de 80 pedidos",
                  back: true, forward: true },
                { tag: "page 2 of 60, places between its rows not reached", page: 2,
                  total: 60, pages: 3, before: 25, shown: 10, unreadable: 5, missing: 10,
                  text: "26 - 50 de 60 pedidos", back: true, forward: true },
                { tag: "page 2 of 60, no place reached", page: 2, total: 60, pages: 3,
                  before: 25, shown: 0, missing: 25, text: "26 - 50 de 60 pedidos", back: true,
                  forward: true },
                { tag: "page 3 of 60 after a page short by one", page: 3, total: 60, pages: 3,
                  before: 49, shown: 11, text: "50 - 60 de 60 pedidos", back: true,
                  forward: false },
                { tag: "page 3 of 60 with more places than the total", page: 3, total: 60,
                  pages: 3, before: 50, shown: 11, unreadable: 1, text: "51 - 62 de 60 pedidos",
                  back: true, forward: false },
                { tag: "none", page: 1, total: 0, pages: 1, shown: 0,
                  text: "0 - 0 de 0 pedidos", back: false, forward: false }
            ]
        }

        function test_paging_bar(data) {
            OrderingState.currentPage = data.page
            OrderingState.totalOrders = data.total
            OrderingState.totalPages = data.pages
            OrderingState.ordersLoading = data.loading === true
            OrderingState.unreadableOrders = data.unreadable ?? 0
            OrderingState.placesBefore = data.before ?? 0
            OrderingState.placesMissing = data.missing ?? 0
            for (let n = 0; n < data.shown; ++n)
                OrderingState.orders.append(orderRow(n))
            const v = make(1200, 700)
            compare(part(v, "paging-summary").text, data.text)
            compare(part(v, "page-number-text").text, String(data.page))
            const active = {
                "first-page": data.back && !data.loading,
                "previous-page": data.back && !data.loading,
                "next-page": data.forward && !data.loading,
                "last-page": data.forward && !data.loading
            }
            for (const name in active) {
                compare(part(v, name).active, active[name], name)
                const nodes = AccessibleTree.nodes(part(v, name))
                compare(nodes.length, 1, name)
                compare(nodes[0].disabled, !active[name], name)
                mouseClick(part(v, name))
            }
            compare(pages.count, (data.back ? 1 : 0) + (data.forward ? 1 : 0))
            compare(previouses.count, data.back ? 1 : 0)
            compare(nexts.count, data.forward ? 1 : 0)
            if (data.forward)
                compare(pages.signalArguments[pages.count - 1][0], data.pages)
            // The selected size raises the callback again.
            mouseClick(part(v, "rows-25"))
            mouseClick(part(v, "rows-100"))
            compare(sizes.count, 2)
            compare(sizes.signalArguments[0][0], 25)
            compare(sizes.signalArguments[1][0], 100)
            verify(Qt.colorEqual(part(v, "rows-25").color, Colors.brand))
            compare(part(v, "navigation-group").width, 192)
        }

        // --- proposal-detail table --------------------------------------------------------------

        function test_detail_columns_data() {
            return [
                { tag: "941", w: 941 + 32, extra: 0 },
                { tag: "1040", w: 1040 + 32, extra: 11 },
                { tag: "narrow", w: 800, extra: 0 }
            ]
        }

        function test_detail_columns(data) {
            const v = make(data.w, 800)
            const base = [40, 100, 250, 340, 430, 485, 570, 680, 790]
            for (let c = 0; c < 9; ++c)
                compare(Math.round(v.detailColumns.columnX(c) * 1000) / 1000,
                        base[c] + c * data.extra)
            compare(Math.round(v.detailColumns.slotX(8) + v.detailColumns.slotWidth(8)),
                    885 + 9 * data.extra)
        }

        function test_row_kinds_and_their_parts() {
            proposalRows()
            const v = make(1000, 800)
            const rows = findChild(v, "proposal-rows")
            compare(rows.count, 5)
            const kinds = ["header-part", "subheader-part", "item-part", "ellipsis-part"]
            for (let i = 0; i < 5; ++i) {
                const entry = rows.itemAt(i)
                compare(entry.y, i * 40)
                compare(entry.width, 936)
                for (let k = 0; k < 4; ++k)
                    compare(findChild(entry, kinds[k]).active, i === k, "row " + i + " " + kinds[k])
            }
            const header = rows.itemAt(0)
            const badge = findChild(header, "count-badge")
            compare(badge.mapToItem(header, 0, 0).x, 936 - 94)
            compare([badge.width, badge.height], [60, 22])
            compare(findChild(header, "count-text").text, "12 art.")
            compare(findChild(header, "group-date").mapToItem(header, 0, 0).x, 48)
            compare(findChild(header, "group-number").mapToItem(header, 0, 0).x, 248)
            compare(findChild(rows.itemAt(3), "ellipsis-count").text, "+2 artículos más")
            compare(findChild(rows.itemAt(3), "ellipsis-dots").mapToItem(rows.itemAt(3), 0, 0).x, 40)
            const line = rows.itemAt(2)
            const stock = findChild(line, "cell-4-text")
            compare(stock.text, "0")
            compare(stock.font.weight, 700)
            verify(Qt.colorEqual(stock.color, "#ef4444"))
            // A click on any row but the column titles opens the detailed view.
            for (const i of [0, 2, 3])
                mouseClick(rows.itemAt(i), 500, 20)
            compare(searches.count, 3)
            compare(searches.signalArguments[0][0], true)
        }

        // A text longer than its column ends in "…" at the column's edge instead of running
        // under the next one; the column widths stay, and the full text reaches screen readers.
        function test_line_texts_end_at_their_column_data() {
            return [{ tag: "1000 wide", w: 1000 - 240 }, { tag: "1280 wide", w: 1280 - 240 }]
        }

        function test_line_texts_end_at_their_column(data) {
            const longText = "Paracetamol 1g Comprimidos [Lote 1] de liberación prolongada"
            OrderingState.proposalRows.append({ kind: "item", code: "712345", description: longText,
                                                equivalentSubstitute: longText, unitsToOrder: 5,
                                                stock: 0, totalEquivalents: 8,
                                                bestSellingEquivalent: longText,
                                                highestMarginEquivalent: longText,
                                                customerTaking: longText })
            OrderingState.proposalRows.append({ kind: "item", code: "1", description: "Corto",
                                                equivalentSubstitute: "", unitsToOrder: 1,
                                                stock: 1, totalEquivalents: 0 })
            const v = make(data.w, 800)
            const columns = v.detailColumns
            const widths = [0, 1, 2, 3, 4, 5, 6, 7, 8].map(c => columns.columnWidth(c))
            const line = findChild(v, "proposal-rows").itemAt(0)
            for (const k of [1, 2, 6, 7, 8]) {
                const text = findChild(line, "cell-" + k + "-text")
                const cell = text.parent
                compare(cell.width, widths[k], "column " + k)
                compare(text.x, 8)
                compare(text.x + text.width, cell.width, "column " + k)
                verify(text.truncated, "column " + k)
                verify(text.contentWidth <= text.width, "column " + k)
                compare(text.Accessible.name, longText)
            }
            // A short text is drawn whole.
            const whole = findChild(findChild(v, "proposal-rows").itemAt(1), "cell-1-text")
            compare(whole.text, "Corto")
            verify(!whole.truncated)
        }

        function test_detail_header_sorts_and_drags() {
            proposalRows()
            const v = make(941 + 32, 800)
            const header = findChild(findChild(v, "proposal-rows").itemAt(1), "header-touch")
            function clickAt(x, releaseX) {
                mousePress(header, x, 20)
                mouseRelease(header, releaseX === undefined ? x : releaseX, 20)
            }
            clickAt(50)
            clickAt(50)
            clickAt(440)
            compare(lineSorts.count, 3)
            compare(lineSorts.signalArguments.map(a => [a[0], a[1]]),
                    [["cn", false], ["cn", true], ["stock", false]])
            compare(OrderingState.proposalSortColumn, "stock")
            compare(OrderingState.ordersSortColumn, "")
            // Every header row shows the arrow on the sorted column, as the shared labels say.
            const stockCell = findChild(findChild(v, "proposal-rows").itemAt(1), "header-cell-4")
            compare(AccessibleTree.differences(findChild(stockCell, "sort-arrow").item,
                                               Labels.expected("OrdersView", "proposal sort arrow",
                                                               { ascending: false })), [])
            // A press marks the column (and shows the marker) until the release.
            mousePress(header, 110, 20)
            compare(v.detailColumns.draggedColumn, 1)
            verify(part(v, "detail-drag-overlay").active)
            mouseRelease(header, 110, 20)
            compare(lineSorts.count, 4)
            compare(v.detailColumns.draggedColumn, -1)
            verify(!part(v, "detail-drag-overlay").active)
            // The release distance: 3.9 px sorts, 4 px does not; the press is cleared either way.
            // (Pointer events carry whole pixels: the header's handlers are driven directly.)
            const columns = v.detailColumns
            columns.press(110)
            columns.release(113.9)
            compare(lineSorts.count, 5)
            columns.press(110)
            columns.release(114)
            compare(lineSorts.count, 5)
            compare(columns.draggedColumn, -1)
            // A press before the first column presses nothing.
            mousePress(header, 39, 20)
            compare(columns.draggedColumn, -1)
            mouseRelease(header, 39, 20)
            // "description" dragged to 70 stays, to 69.9 swaps with "cn".
            columns.press(150)
            columns.move(70)
            compare(columns.positionOf(1), 1)
            columns.move(69.9)
            compare(columns.positionOf(1), 0)
            compare(columns.columnX(0), 190)
            const line = findChild(v, "proposal-rows").itemAt(2)
            compare(findChild(line, "cell-1-text").parent.x, 40)
            compare(findChild(line, "cell-0-text").parent.x, 190)
            columns.release(69.9 + 50)
            compare(lineSorts.count, 5)
            // A real drag moves the column back.
            mousePress(header, 200, 20)
            mouseMove(header, 60, 20, -1, Qt.LeftButton)
            mouseRelease(header, 60, 20)
            compare(columns.positionOf(0), 0)
        }

        // The proposal-detail header looks at the kind of a pointer event, never at its button.
        function test_detail_header_answers_every_mouse_button_data() {
            return [{ tag: "right", button: Qt.RightButton },
                    { tag: "middle", button: Qt.MiddleButton }]
        }

        function test_detail_header_answers_every_mouse_button(data) {
            proposalRows()
            const v = make(941 + 32, 800)
            const header = findChild(findChild(v, "proposal-rows").itemAt(1), "header-touch")
            mouseClick(header, 50, 20, data.button)
            compare(lineSorts.count, 1)
            compare([lineSorts.signalArguments[0][0], lineSorts.signalArguments[0][1]],
                    ["cn", false])
            mousePress(header, 200, 20, data.button)
            compare(v.detailColumns.draggedColumn, 1)
            mouseMove(header, 60, 20, -1, data.button)
            compare(v.detailColumns.positionOf(1), 0)
            mouseRelease(header, 60, 20, data.button)
            compare(v.detailColumns.draggedColumn, -1)
            compare(lineSorts.count, 1)
        }

        // With no more height than its two cards' least, beside a notice of two lines, each
        // list still shows its first line whole, clear of its sideways bar: the proposals list
        // its first proposal line, below the proposal's header and column titles.
        function test_squeezed_cards_keep_a_line_clear_of_their_bars() {
            proposalRows()
            OrderingState.orders.append(orderRow(1))
            OrderingState.ordersStatusText = "Página incompleta: 12 pedidos no se pudieron leer. "
                + "La respuesta del servidor contenía 34 líneas que no eran pedidos."
            const v = make(740, 700)
            const cards = [part(v, "proposals-card"), part(v, "orders-card")]
            v.height = 4 + 12 + 16 + cards[0].minimumContentHeight + cards[1].minimumContentHeight
            settle(v)
            compare(cards[0].height, cards[0].minimumContentHeight)
            const lines = [[findChild(v, "proposal-rows").itemAt(2), "proposals-list-area",
                            "proposals-sideways-scroll-bar"],
                           [part(v, "orders-list").itemAtIndex(0), "orders-list-area",
                            "orders-sideways-scroll-bar"]]
            compare(lines[0][0].kind, "item")
            for (const [line, areaName, barName] of lines) {
                verify(line !== null, areaName)
                const area = part(v, areaName)
                const top = line.mapToItem(area, 0, 0).y
                verify(top >= -0.5 && top + line.height <= area.viewHeight + 0.5,
                       areaName + ": line at " + top + ", view " + area.viewHeight + " high")
                const bar = part(v, barName)
                verify(bar.visible, barName)
                verify(bar.mapToItem(area, 0, 0).y >= top + line.height - 0.5, barName)
            }
        }

        function test_proposals_card_click_and_boxes() {
            const v = make(1280, 800)
            // On the title row and on the column titles: nothing above the card takes the click.
            mouseClick(part(v, "proposals-card"), 600, 30)
            mouseClick(part(v, "proposals-card"), 300, 80)
            compare(searches.count, 2)
            mouseClick(part(v, "other-proposals-button"))
            mouseClick(part(v, "payment-proposals-button"))
            compare(searches.count, 2)
            // The list's area where no row lies belongs to the card as well.
            const area = part(v, "proposals-list-area")
            mouseClick(area, area.width / 2, area.height - 6)
            compare(searches.count, 3)
            compare(searches.signalArguments[2][0], true)
            // Creating the view raised nothing else.
            compare(loads.count, 0)
            compare(providerLoads.count, 0)
        }

        // --- date filter ------------------------------------------------------------------------

        function dateCell(v) {
            return part(v, "header-date_time")
        }

        function test_preset_and_todos_apply_at_once() {
            const v = make(1200, 700)
            OrderingState.dateFrom = "2026-01-01"
            dateCell(v).dateFilterSelected("today")
            compare(OrderingState.dateFilter, "today")
            compare(OrderingState.dateFrom, "2026-01-01")
            compare(v.pendingDateKey, "today")
            compare(loads.count, 1)
            verify(!part(v, "date-filter-popup").active)
            dateCell(v).dateFilterSelected("todos")
            compare(OrderingState.dateFilter, "todos")
            compare(OrderingState.dateFrom, "")
            compare(loads.count, 2)
            dateCell(v).dateFilterSelected("bogus")
            compare(v.pendingDateKey, "bogus")
            compare(loads.count, 2)
        }

        function test_single_date_comparison() {
            const v = make(1200, 700)
            dateCell(v).dateFilterSelected("greater_than")
            const first = part(v, "date-filter-popup")
            verify(first.active)
            compare(first.item.popup.title, "Fecha Mínima")
            dateCell(v).dateFilterSelected("equal")
            compare(part(v, "date-filter-popup").item.popup.title, "Fecha")
            compare(loads.count, 0)
            const popup = part(v, "date-filter-popup").item.popup
            popup.select(1, 1, 2026)
            popup.accept()
            compare(OrderingState.dateFrom, "2026-01-01")
            compare(OrderingState.dateTo, "")
            compare(OrderingState.dateFilter, "equal")
            compare(v.pendingDateKey, "")
            compare(loads.count, 1)
            tryCompare(part(v, "date-filter-popup"), "active", false)
            compare(v.dateText(10, 10, 2025), "2025-10-10")
        }

        function test_range_and_its_cancels() {
            const v = make(1200, 700)
            OrderingState.dateFilter = "equal"
            OrderingState.dateFrom = "2025-02-02"
            // A cancel of the start date changes nothing.
            dateCell(v).dateFilterSelected("between")
            compare(part(v, "date-filter-popup").item.popup.title, "Fecha Desde")
            part(v, "date-filter-popup").item.popup.cancel()
            compare(v.pendingDateKey, "")
            // A cancel of the end date changes nothing either.
            dateCell(v).dateFilterSelected("between")
            let popup = part(v, "date-filter-popup").item.popup
            popup.select(5, 3, 2026)
            popup.accept()
            const end = part(v, "end-date-popup")
            verify(end.active)
            compare(end.item.popup.title, "Fecha Hasta")
            compare(loads.count, 0)
            end.item.popup.cancel()
            compare(OrderingState.dateFilter, "equal")
            compare(OrderingState.dateFrom, "2025-02-02")
            compare(OrderingState.dateTo, "")
            compare(loads.count, 0)
            // Both dates accepted: the range applies once.
            dateCell(v).dateFilterSelected("between")
            popup = part(v, "date-filter-popup").item.popup
            popup.select(5, 3, 2026)
            popup.accept()
            part(v, "end-date-popup").item.popup.select(12, 11, 2026)
            part(v, "end-date-popup").item.popup.accept()
            compare(OrderingState.dateFilter, "between")
            compare(OrderingState.dateFrom, "2026-03-05")
            compare(OrderingState.dateTo, "2026-11-12")
            compare(loads.count, 1)
        }

        // The orders card's status line: shown only while there is something to say, beside the
        // title and inside the card at every window width, elided when it does not fit, and
        // read out by assistive technology.
        function test_status_line_data() {
            return [
                { tag: "1000 wide window", width: 740 },
                { tag: "1280 wide window", width: 1020 },
                { tag: "1920 wide window", width: 1660 }
            ]
        }

        function test_status_line(data) {
            const v = make(data.width, 700)
            const status = findChild(v, "orders-status")
            verify(status !== null)
            verify(!status.visible)
            const text = "No se pudo actualizar la lista: sin conexión con el servidor."
            OrderingState.ordersStatusText = text
            settle(v)
            verify(status.visible)
            compare(status.text, text)
            const title = rectIn(v, part(v, "orders-title"))
            const line = rectIn(v, status)
            const card = rectIn(v, part(v, "orders-card"))
            verify(line[0] >= title[0] + title[2], "beside the title")
            verify(line[0] + line[2] <= card[0] + card[2] - 16, "inside the card")
            verify(status.truncated || status.implicitWidth <= status.width)
            // A notification: a screen reader speaks it as it appears.
            const names = AccessibleTree.nodes(v).filter(n => n.role === "Notification")
                .map(n => n.name)
            verify(names.indexOf(text) >= 0)
            OrderingState.ordersStatusText = ""
            settle(v)
            verify(!status.visible)
        }

        // The longest status, a page with unreadable orders and stray lines, is shown whole at
        // every window width from 1000: it wraps beside the title, and its row grows so that the
        // table header starts below it.
        function test_combined_status_shown_whole_data() {
            return test_status_line_data()
        }

        function test_combined_status_shown_whole(data) {
            const v = make(data.width, 700)
            const status = findChild(v, "orders-status")
            const header = rectIn(v, part(v, "orders-header-strip"))[1]
            const text = "Página incompleta: 12 pedidos no se pudieron leer. La respuesta del "
                         + "servidor contenía 34 líneas que no eran pedidos."
            OrderingState.ordersStatusText = text
            settle(v)
            verify(status.visible)
            compare(status.text, text)
            verify(!status.truncated, "cut")
            verify(status.contentWidth <= status.width + 0.5, "wider than its place")
            verify(status.contentHeight <= status.height + 0.5,
                   "taller than its place: " + status.contentHeight + " in " + status.height)
            const title = rectIn(v, part(v, "orders-title"))
            const line = rectIn(v, status)
            const card = rectIn(v, part(v, "orders-card"))
            const strip = rectIn(v, part(v, "orders-header-strip"))
            verify(line[0] >= title[0] + title[2], "beside the title")
            verify(line[0] + line[2] <= card[0] + card[2] - 16, "inside the card")
            verify(line[1] + line[3] + 16 <= strip[1] + 0.5,
                   "not 16 px over the header: " + line + " / " + strip)
            OrderingState.ordersStatusText = ""
            settle(v)
            compare(rectIn(v, part(v, "orders-header-strip"))[1], header, "the header in its place")
        }

        // --- accessibility and the page -------------------------------------------------------

        function test_accessible_texts() {
            OrderingState.currentPage = 3
            OrderingState.totalPages = 4
            OrderingState.totalOrders = 90
            OrderingState.placesBefore = 50
            for (let n = 0; n < 25; ++n)
                OrderingState.orders.append(orderRow(n === 0 ? 7 : 100 + n))
            const v = make(1280, 800)
            const names = AccessibleTree.nodes(v)
                .filter(n => n.role === "text" || n.role === "Notification").map(n => n.name)
            for (const label of ["Propuesta de pedido diaria", "📋", "Otras propuestas de pedido",
                                 "💳", "Propuestas de pago", "Fecha propuesta", "Nº Propuesta",
                                 "Pedidos realizados", "Nº Pedido", "Fecha y Hora", "Destinatario",
                                 "Importe", "Estado", "Incidencia", "Tipo", "PED-7", "Recibido",
                                 "51 - 75 de 90 pedidos", "Filas por página:", "25", "50", "100",
                                 "<<", "<", "3", ">", ">>"])
                verify(names.indexOf(label) >= 0, label)
        }

        function test_the_page_loads_providers_then_orders() {
            const order = []
            const onProviders = () => order.push("providers")
            const onOrders = () => order.push("orders")
            OrderingState.loadProviders.connect(onProviders)
            OrderingState.loadOrders.connect(onOrders)
            const pane = createTemporaryObject(paneComponent, host, { page: "Orders" })
            compare(order, ["providers", "orders"])
            pane.page = "Dashboard"
            pane.page = "Orders"
            compare(order, ["providers", "orders", "providers", "orders"])
            OrderingState.loadProviders.disconnect(onProviders)
            OrderingState.loadOrders.disconnect(onOrders)
        }
    }
}
