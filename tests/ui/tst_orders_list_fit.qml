import QtQuick
import QtTest
import Dosario.State
import Dosario.Shell

// The orders list inside the main window, at the sizes people use, with the sidebar open and
// collapsed: no two texts of a row overlap, every figure (number, date, amount, flag) is shown
// at its size inside its cell, whole where its column holds it (an order number longer than its
// column is cut short with "…"), free text is cut short with "…" at its column's edge,
// and a pane narrower than the columns scrolls the header and the rows sideways together.
TestCase {
    id: testCase
    name: "OrdersListFit"
    when: windowShown

    Component {
        id: windowComponent
        AppWindow { visible: true }
    }

    // The widest values the orders handler writes, and names longer than any column.
    readonly property var orders: [
        { orderNumber: "PED-2026-0123", dateTime: "28/05/2026 23:59",
          provider: "Cooperativa Farmacéutica Valenciana de la Ribera Alta", totalPrice: "1234567.89 €",
          state: "Incidencia", incidence: "S", orderType: "Encargo", received: false },
        { orderNumber: "PED-2026-0124", dateTime: "27/05/2026 08:00",
          provider: "Alliance Healthcare España S.A.U. — Almacén de Distribución Farmacéutica",
          totalPrice: "0.00 €", state: "Cancelado", incidence: "N", orderType: "Normal",
          received: false },
        { orderNumber: "PED-2026-0125", dateTime: "26/05/2026 11:00", provider: "Bidafarma",
          totalPrice: "99999.99 €", state: "Recibido", incidence: "N",
          orderType: "Pedido de cliente con encargo urgente", received: true },
        { orderNumber: "PED-2026-0126", dateTime: "25/05/2026 16:45", provider: "Cofares",
          totalPrice: "-250.50 €", state: "Pendiente", incidence: "S", orderType: "Normal",
          received: false },
        // A number longer than its column was made for: at its size, cut short with "…" inside
        // its column.
        { orderNumber: "PED-2026-000000000123", dateTime: "24/05/2026 08:00", provider: "Fedefarma",
          totalPrice: "150.00 €", state: "Recibido", incidence: "N", orderType: "Normal",
          received: true }
    ]

    property var win: null

    function init() {
        MenuState.collapsed = false
        PaneState.leftPage = "Dashboard"
        OrderingState.orders.clear()
        for (const o of orders)
            OrderingState.orders.append(o)
    }

    function cleanup() {
        MenuState.collapsed = false
        PaneState.leftPage = "Dashboard"
        OrderingState.orders.clear()
    }

    function layoutNow(item) {
        if (!item)
            return
        if (item.forceLayout !== undefined && item.orientation !== undefined)
            item.forceLayout()
        for (let i = 0; i < item.children.length; ++i)
            layoutNow(item.children[i])
    }

    function openOrders(w, h, collapsed) {
        win = createTemporaryObject(windowComponent, testCase, { width: w, height: h })
        win.completeLogin()
        MenuState.collapsed = collapsed
        PaneState.leftPage = "Orders"
        waitForRendering(win.contentItem)
        for (let pass = 0; pass < 4; ++pass)
            layoutNow(win.contentItem)
        const list = findChild(win.contentItem, "orders-list")
        verify(list !== null)
        tryVerify(() => list.width > 0)
        return list
    }

    // The painted left and right edges of `text`, in `item`'s coordinates.
    function paintedSpan(text, item) {
        const painted = text.contentWidth
        let left = 0
        if (text.horizontalAlignment === Text.AlignRight)
            left = text.width - painted
        else if (text.horizontalAlignment === Text.AlignHCenter)
            left = (text.width - painted) / 2
        const p = text.mapToItem(item, left, 0)
        return [p.x, p.x + painted]
    }

    function spanOf(item, within) {
        const p = item.mapToItem(within, 0, 0)
        return [p.x, p.x + item.width]
    }

    function cellText(row, cellName) {
        const cell = findChild(row, cellName)
        return cell.children[0]
    }

    function test_row_texts_fit_data() {
        return [
            { tag: "1000x700, sidebar open", w: 1000, h: 700, collapsed: false },
            { tag: "1000x700, sidebar collapsed", w: 1000, h: 700, collapsed: true },
            { tag: "1280x800, sidebar open", w: 1280, h: 800, collapsed: false },
            { tag: "1280x800, sidebar collapsed", w: 1280, h: 800, collapsed: true },
            { tag: "1920x1080, sidebar open", w: 1920, h: 1080, collapsed: false },
            { tag: "1920x1080, sidebar collapsed", w: 1920, h: 1080, collapsed: true }
        ]
    }

    function test_row_texts_fit(data) {
        const list = openOrders(data.w, data.h, data.collapsed)
        compare(list.count, orders.length)
        // Rows exist only in view: each is brought into view before it is looked at.
        const rows = { itemAt: i => {
            list.positionViewAtIndex(i, ListView.Contain)
            list.forceLayout()
            return list.itemAtIndex(i)
        } }
        const figures = ["order-number-cell", "date-time-cell", "total-price-cell",
                         "incidence-cell"]
        const free = ["provider-cell", "type-cell"]
        for (let i = 0; i < orders.length; ++i) {
            const row = rows.itemAt(i)
            verify(row !== null, "row " + i)
            const spans = []
            for (const name of figures) {
                const text = cellText(row, name)
                const span = paintedSpan(text, row)
                const cell = spanOf(findChild(row, name), row)
                verify(span[0] >= cell[0] && span[1] <= cell[1],
                       name + " of row " + i + " " + JSON.stringify([span, cell]))
                compare(text.fontInfo.pixelSize, 13, name + " of row " + i)
                compare(text.truncated, i === orders.length - 1 && name === "order-number-cell",
                        name + " of row " + i)
                compare(text.Accessible.name, text.text, name + " of row " + i)
                spans.push([name, span])
            }
            for (const name of free) {
                const text = cellText(row, name)
                const span = paintedSpan(text, row)
                const cell = spanOf(findChild(row, name), row)
                verify(span[0] >= cell[0] && span[1] <= cell[1],
                       name + " of row " + i + " " + JSON.stringify([span, cell]))
                // Cut short with "…" exactly when it is longer than its room.
                compare(text.truncated, text.implicitWidth > text.width, name + " of row " + i)
                spans.push([name, span])
            }
            const badge = findChild(row, "state-badge")
            const badgeSpan = spanOf(badge, row)
            const stateCell = spanOf(findChild(row, "state-cell"), row)
            verify(badgeSpan[0] >= stateCell[0] && badgeSpan[1] <= stateCell[1], "badge " + i)
            verify(!findChild(badge, "badge-text").truncated, "badge " + i)
            spans.push(["state-badge", badgeSpan])
            for (let a = 0; a < spans.length; ++a) {
                for (let b = a + 1; b < spans.length; ++b) {
                    const sa = spans[a][1]
                    const sb = spans[b][1]
                    verify(sa[1] <= sb[0] || sb[1] <= sa[0],
                           spans[a][0] + " and " + spans[b][0] + " of row " + i + " overlap")
                }
            }
        }
        verify(cellText(rows.itemAt(2), "type-cell").truncated)
        const longNumber = cellText(rows.itemAt(4), "order-number-cell")
        verify(longNumber.contentWidth > 20, "more than a sliver of the number shows")
        // Every column caption is shown whole.
        const ids = ["order_number", "date_time", "provider", "total_price", "state",
                     "incidencia", "type"]
        for (const id of ids) {
            const title = findChild(findChild(win.contentItem, "header-" + id), "title-text")
            verify(!title.truncated, id)
        }
    }

    // The longest notice of the orders card, which wraps beside its title at the narrowest
    // window, and the rows the orders handler makes of a proposal (its header, its column
    // titles, its first lines, the count of the rest): at every size, each list shows its first
    // line whole, clear of its sideways bar.
    function test_first_lines_clear_of_the_scroll_bars_data() {
        return test_row_texts_fit_data()
    }

    function test_first_lines_clear_of_the_scroll_bars(data) {
        const rows = OrderingState.proposalRows
        rows.clear()
        rows.append({ kind: "header", proposalCreated: "10:30:15 30/05/2026",
                      proposalNumber: "PROP-001", lineCount: 12, expanded: true })
        rows.append({ kind: "subheader" })
        for (const code of ["712345", "698719", "654335"])
            rows.append({ kind: "item", code: code, description: "Ibuprofeno 600 mg 40 comp",
                          unitsToOrder: 3, stock: 4, totalEquivalents: 2 })
        rows.append({ kind: "ellipsis", hiddenCount: 9 })
        OrderingState.ordersStatusText = "Página incompleta: 12 pedidos no se pudieron leer. La "
            + "respuesta del servidor contenía 34 líneas que no eran pedidos."
        const list = openOrders(data.w, data.h, data.collapsed)
        const status = findChild(win.contentItem, "orders-status")
        verify(!status.truncated && status.contentHeight <= status.height + 0.5)
        const proposal = findChild(win.contentItem, "proposal-rows").itemAt(2)
        compare(proposal.kind, "item")
        list.positionViewAtBeginning()
        const lines = [[proposal, "proposals-list-area", "proposals-sideways-scroll-bar"],
                       [list.itemAtIndex(0), "orders-list-area", "orders-sideways-scroll-bar"]]
        for (const [line, areaName, barName] of lines) {
            verify(line !== null, areaName)
            const area = findChild(win.contentItem, areaName)
            const top = line.mapToItem(area, 0, 0).y
            verify(top >= -0.5 && top + line.height <= area.viewHeight + 0.5,
                   areaName + ": line at " + top + ", view " + area.viewHeight + " high")
            const bar = findChild(win.contentItem, barName)
            if (bar.visible)
                verify(bar.mapToItem(area, 0, 0).y >= top + line.height - 0.5, barName)
        }
        OrderingState.proposalRows.clear()
        OrderingState.ordersStatusText = ""
    }

    // Below the width the columns need, the header and the rows keep that width and scroll
    // sideways together; the last column can be brought into view whole.
    function test_narrow_pane_scrolls_sideways() {
        const list = openOrders(1000, 700, true)
        // 8 + 890 + 10: the columns with their insets.
        verify(list.width < 908)
        compare(list.contentWidth, 908)
        const rows = { itemAt: i => list.itemAtIndex(i) }
        const card = findChild(win.contentItem, "orders-card")
        list.contentX = list.contentWidth - list.width
        const ids = [["order_number", "order-number-cell"], ["provider", "provider-cell"],
                     ["type", "type-cell"]]
        for (const pair of ids) {
            const header = findChild(win.contentItem, "header-" + pair[0])
            const cell = findChild(rows.itemAt(1), pair[1])
            compare(header.mapToItem(card, 0, 0).x, cell.mapToItem(card, 0, 0).x, pair[0])
        }
        const typeCell = findChild(rows.itemAt(1), "type-cell")
        verify(typeCell.mapToItem(list, 0, 0).x + typeCell.width <= list.width)
        // A press in the header's title band picks the column under it, scrolled as it is.
        const touch = findChild(win.contentItem, "orders-header-touch-area")
        const typeHeader = findChild(win.contentItem, "header-type")
        const at = typeHeader.mapToItem(touch, 20, 10)
        const columns = card.columns
        mousePress(touch, at.x, at.y)
        compare(columns.draggedColumn, 6)
        mouseRelease(touch, at.x, at.y)
        compare(columns.draggedColumn, -1)
    }
}
