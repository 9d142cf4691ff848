import QtQuick
import QtTest
import Dosario.State
import Dosario.Orders
import Dosario.Proposals
import Dosario.Products

// One rule for every table that scrolls sideways (the orders list, the proposal tables, the
// products list): the sideways scroll bar shows exactly while the columns are wider than the
// view, in room of its own under the rows, and the vertical one of the orders and proposal
// tables in room of its own beside them; Shift with the wheel, or a sideways wheel, moves the
// table sideways and the plain wheel scrolls the rows down; a view as wide as its columns goes
// back to its start.
Item {
    id: host
    width: 2000
    height: 1100

    Component { id: ordersComponent; OrdersView {} }
    Component { id: proposalsComponent; MainView {} }
    Component { id: productsComponent; ProductsView {} }

    TestCase {
        id: test
        name: "SidewaysScrolling"
        when: windowShown

        function init() {
            OrderingState.orders.clear()
            OrderingState.proposalRows.clear()
            ProductsState.products.clear()
            for (let i = 0; i < 30; ++i) {
                OrderingState.orders.append({ orderNumber: "PED-" + (1000 + i),
                                              dateTime: "28/05/2026 14:30",
                                              provider: "Alliance Healthcare",
                                              totalPrice: "1.234,50 €", state: "Pendiente",
                                              incidence: "N", orderType: "Normal",
                                              received: false })
                ProductsState.products.append({ cn: String(7123456 + i), name: "Ibuprofeno 600 mg",
                                                description: "40 comprimidos", image: "",
                                                stock: 45, optimalStock: 40, rotation: 2.5,
                                                cost: "144,00 €", comparePrice: "270,00 €",
                                                costValue: "144,00 €", saleValue: "297,00 €",
                                                subtotal: "270,00 €", retention: "10,80 €",
                                                total: "280,80 €", date: "10/05/2026 09:10" })
            }
            OrderingState.proposalRows.append({ kind: "header", proposalNumber: "PROP-001",
                                                lineCount: 30, expanded: true })
            OrderingState.proposalRows.append({ kind: "subheader" })
            for (let i = 0; i < 30; ++i)
                OrderingState.proposalRows.append({ kind: "item", code: String(712345 + i),
                                                    groupIndex: 0, position: i + 1,
                                                    description: "Paracetamol 1 g 40 comp",
                                                    unitsToOrder: 3, stock: 4,
                                                    totalEquivalents: 2 })
            OrderingState.proposalPageSize = 30
        }

        function cleanup() {
            OrderingState.orders.clear()
            OrderingState.proposalRows.clear()
            OrderingState.proposalPageSize = 10
            ProductsState.products.clear()
        }

        function layoutNow(item) {
            if (!item)
                return
            if (item.forceLayout !== undefined && item.orientation !== undefined)
                item.forceLayout()
            if (item.contentItem !== undefined && item.contentItem !== null)
                layoutNow(item.contentItem)
            for (let i = 0; i < item.children.length; ++i)
                layoutNow(item.children[i])
        }

        function settle(v) {
            waitForRendering(v)
            for (let pass = 0; pass < 4; ++pass)
                layoutNow(v)
            wait(0)
        }

        function part(v, name) {
            const p = findChild(v, name)
            verify(p !== null, name)
            return p
        }

        function rectIn(item, ref) {
            const p = item.mapToItem(ref, 0, 0)
            return { x: p.x, y: p.y, r: p.x + item.width, b: p.y + item.height }
        }

        // Per table: the screen, the sideways-scrolling view, the rows it shows and its bar.
        function test_tables_share_the_rule_data() {
            const tables = [
                { name: "orders list", component: ordersComponent, view: "orders-list",
                  rows: "orders-list", bar: "orders-sideways-scroll-bar",
                  header: "orders-header-content", vertical: "orders-scroll-bar" },
                { name: "proposal table", component: proposalsComponent,
                  view: "proposal-table-scroll", rows: "proposal-table-scroll",
                  bar: "proposal-sideways-scroll-bar", vertical: "rows-scrollbar" },
                { name: "products list", component: productsComponent, view: "table-scroll",
                  rows: "product-list", bar: "table-scroll-bar" },
                { name: "daily proposal table", component: ordersComponent,
                  view: "proposals-list", rows: "proposals-list",
                  bar: "proposals-sideways-scroll-bar",
                  header: "proposals-column-header-content", vertical: "proposals-scroll-bar" }
            ]
            const out = []
            for (const t of tables) {
                for (const size of [[700, 700], [1000, 700], [1920, 1080]])
                    out.push(Object.assign({ tag: t.name + " " + size[0] + "x" + size[1],
                                             w: size[0], h: size[1] }, t))
            }
            return out
        }

        // The vertical scroll bar, shown while the rows are taller than their view, lies in a
        // strip of its own right of the rows, which the sideways bar leaves alone.
        function checkVerticalBar(data, v, rows, sideways) {
            if (data.vertical === undefined)
                return
            const loader = part(v, data.vertical)
            compare(loader.active, rows.contentHeight > rows.height, data.vertical)
            if (!loader.active)
                return
            const vb = rectIn(loader.item, v)
            const r = rectIn(rows, v)
            verify(vb.x >= r.r - 0.01 && vb.r <= data.w + 0.01,
                   "bar " + JSON.stringify(vb) + " rows " + JSON.stringify(r))
            verify(vb.y >= r.y - 0.01 && vb.b <= r.b + 0.01)
            if (sideways.visible)
                verify(rectIn(sideways, v).r <= vb.x + 0.01)
        }

        function test_tables_share_the_rule(data) {
            const v = createTemporaryObject(data.component, host, { width: data.w, height: data.h })
            settle(v)
            const view = part(v, data.view)
            const rows = part(v, data.rows)
            const bar = part(v, data.bar)
            checkVerticalBar(data, v, rows, bar)
            const wider = view.contentWidth > view.width + 0.5
            compare(bar.visible, wider, view.contentWidth + " in " + view.width)
            if (data.w === 700)
                verify(wider, "a narrow screen scrolls sideways")
            if (!wider)
                return

            // The bar takes room of its own: no row lies under it.
            const b = rectIn(bar, v)
            const r = rectIn(rows, v)
            verify(b.y >= r.b - 0.01 || b.b <= r.y + 0.01,
                   "bar " + JSON.stringify(b) + " rows " + JSON.stringify(r))
            verify(b.x >= -0.01 && b.r <= data.w + 0.01)

            const x = rows.width / 2
            const y = Math.min(rows.height / 2, 60)
            const top = rows.contentY
            mouseWheel(rows, x, y, 0, -120, Qt.NoButton, Qt.ShiftModifier)
            compare(view.contentX - view.originX, 52)
            compare(rows.contentY, top)
            mouseWheel(rows, x, y, -120, 0)
            compare(view.contentX - view.originX, 104)
            mouseWheel(rows, x, y, 0, 120, Qt.NoButton, Qt.ShiftModifier)
            compare(view.contentX - view.originX, 52)
            // The plain wheel scrolls the rows down, not the table sideways.
            verify(rows.contentHeight > rows.height)
            mouseWheel(rows, x, y, 0, -120)
            compare(view.contentX - view.originX, 52)
            tryVerify(() => rows.contentY > top, 2000, "rows scrolled down")
            // Never past either end.
            for (let i = 0; i < 60; ++i)
                mouseWheel(rows, x, y, 0, -120, Qt.NoButton, Qt.ShiftModifier)
            fuzzyCompare(view.contentX - view.originX, view.contentWidth - view.width, 0.5)
            // Column titles above the rows move with them.
            if (data.header !== undefined) {
                const head = part(v, data.header)
                fuzzyCompare(head.mapToItem(v, 0, 0).x,
                             view.contentItem.mapToItem(v, view.originX, 0).x, 0.5)
            }
            checkVerticalBar(data, v, rows, bar)
            // Wide enough for every column: back at the start and no bar.
            v.width = 2700
            settle(v)
            verify(view.contentWidth <= view.width + 0.5)
            compare(view.contentX - view.originX, 0)
            verify(!bar.visible)
            checkVerticalBar(Object.assign({}, data, { w: 2700 }), v, rows, bar)
        }
    }
}
