import QtQuick
import QtTest
import Dosario.State
import Dosario.Shell

// The products list inside the signed-in workspace at the window sizes staff use: no two texts of
// a row (titles, product rows, totals) overlap, every figure shows whole inside its cell, names
// elide, and a table wider than its card scrolls sideways as one.
Item {
    id: host
    width: 1920
    height: 1080

    Component { id: sidebarComponent; Sidebar {} }

    TestCase {
        id: test
        name: "ProductListFigures"
        when: windowShown

        // Texts that are figures or titles: never cut, never elided.
        readonly property var figures: ["cn-text", "stock-text", "rotation-text", "cost-text",
            "compare-price-text", "cost-value-text", "sale-value-text", "subtotal-text",
            "retention-text", "total-text", "created-at-text", "total-stock-text",
            "total-cost-value-text", "total-sale-value-text", "total-subtotal-text",
            "total-retention-text", "total-value-text"]

        function init() {
            MenuState.collapsed = false
            PaneState.split = false
            PaneState.leftPage = "Productos"
            ProductsState.products.clear()
            ProductsState.detailOpen = false
            ProductsState.popupOpen = false
        }

        function cleanup() {
            ProductsState.products.clear()
            PaneState.leftPage = "Dashboard"
            MenuState.collapsed = false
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
            waitForRendering(item)
        }

        // Large amounts, long codes and names: what a busy pharmacy's page holds.
        function fill() {
            const rows = [
                { cn: "7123456", name: "IBUPROFENO CINFA 600 mg 40 COMPRIMIDOS RECUBIERTOS EFG",
                  description: "Caja de 40 comprimidos recubiertos con película", stock: 12345,
                  optimalStock: 20000, rotation: 12.25, cost: "1.144,00 €",
                  comparePrice: "12.270,00 €", costValue: "123.456,78 €",
                  saleValue: "234.567,89 €", subtotal: "198.765,43 €", retention: "7.950,62 €",
                  total: "206.716,05 €", date: "31/12/2026 23:59" },
                { cn: "662213", name: "Voltaren", description: "12 supositorios", stock: 0,
                  optimalStock: 10, rotation: 4.5, cost: "144,00 €", comparePrice: "270,00 €",
                  costValue: "0,00 €", saleValue: "0,00 €", subtotal: "0,00 €",
                  retention: "0,00 €", total: "0,00 €", date: "01/05/2026 10:00" },
                { cn: "8470001", name: "Paracetamol", description: "", stock: 7,
                  optimalStock: 10, rotation: 0.25, cost: "9,99 €", comparePrice: "10,49 €",
                  costValue: "69,93 €", saleValue: "73,43 €", subtotal: "70,60 €",
                  retention: "2,82 €", total: "73,42 €", date: "15/01/2025 08:05" },
            ]
            for (const r of rows)
                ProductsState.products.append(Object.assign({ image: "" }, r))
            ProductsState.totalStock = 1234567
            ProductsState.totalCostValue = "1.234.567,89 €"
            ProductsState.totalSaleValue = "2.345.678,90 €"
            ProductsState.totalSubtotal = "1.987.654,32 €"
            ProductsState.totalRetention = "79.506,17 €"
            ProductsState.totalValue = "2.067.160,49 €"
        }

        // The drawn extent of a text, in `ref`'s coordinates (cut to its bounds when it clips).
        function painted(t, ref) {
            const w = t.contentWidth
            const h = Math.min(t.contentHeight, t.height)
            let x = 0
            if (t.horizontalAlignment === Text.AlignRight)
                x = t.width - w
            else if (t.horizontalAlignment === Text.AlignHCenter)
                x = (t.width - w) / 2
            let left = x
            let right = x + w
            if (t.clip) {
                left = Math.max(left, 0)
                right = Math.min(right, t.width)
            }
            const y = t.verticalAlignment === Text.AlignVCenter ? (t.height - h) / 2 : 0
            const p = t.mapToItem(ref, left, y)
            return { name: t.objectName || t.text, left: p.x, right: p.x + right - left,
                     top: p.y, bottom: p.y + h }
        }

        function texts(item, out) {
            for (let i = 0; i < item.children.length; ++i) {
                const c = item.children[i]
                if (!c.visible)
                    continue
                if (c instanceof Text && c.text !== "")
                    out.push(c)
                texts(c, out)
            }
            return out
        }

        // No two texts of `row` overlap; every figure fits its cell and the row (the titles and
        // the totals may use the 4 px the last column reaches past their row; the list cuts a
        // product row off at its edge).
        function checkRow(row, label, overhang) {
            const all = texts(row, [])
            verify(all.length > 0, label)
            const boxes = all.map(t => painted(t, row))
            for (let i = 0; i < boxes.length; ++i) {
                const a = boxes[i]
                verify(a.right <= row.width + overhang + 0.01,
                       [label, a.name, a.right, row.width].join(" "))
                for (let j = i + 1; j < boxes.length; ++j) {
                    const b = boxes[j]
                    const apart = a.right <= b.left + 0.01 || b.right <= a.left + 0.01
                                  || a.bottom <= b.top + 0.01 || b.bottom <= a.top + 0.01
                    verify(apart, [label, a.name, "over", b.name].join(" "))
                }
            }
            for (const t of all) {
                if (figures.indexOf(t.objectName) >= 0 || row.objectName === "header-layout") {
                    verify(t.contentWidth <= t.width + 0.01,
                           [label, t.objectName || t.text, t.contentWidth, t.width].join(" "))
                }
            }
        }

        function test_no_text_is_cut_or_covered_data() {
            return [
                { tag: "1000x700 expanded", width: 1000, height: 700, collapsed: false },
                { tag: "1000x700 collapsed", width: 1000, height: 700, collapsed: true },
                { tag: "1280x800 expanded", width: 1280, height: 800, collapsed: false },
                { tag: "1280x800 collapsed", width: 1280, height: 800, collapsed: true },
                { tag: "1920x1080 expanded", width: 1920, height: 1080, collapsed: false },
                { tag: "1920x1080 collapsed", width: 1920, height: 1080, collapsed: true },
            ]
        }

        function test_no_text_is_cut_or_covered(data) {
            MenuState.collapsed = data.collapsed
            fill()
            const s = createTemporaryObject(sidebarComponent, host,
                                            { width: data.width, height: data.height })
            tryCompare(findChild(s, "nav-panel"), "width", data.collapsed ? 80 : 260, 2000)
            const view = findChild(s, "products-page").item
            verify(view !== null)
            settle(s)
            compare(view.width, data.width - (data.collapsed ? 80 : 260) - 32)

            const list = view.productList
            const rows = []
            for (let i = 0; i < ProductsState.products.count; ++i)
                rows.push(list.itemAtIndex(i))
            verify(rows.every(r => r !== null))
            for (const r of rows) {
                compare(r.width, view.tableBodyWidth)
                checkRow(r, data.tag + " row " + r.index, 0)
            }
            checkRow(findChild(view, "header-layout"), data.tag + " titles", 4)
            checkRow(findChild(view, "totals-layout"), data.tag + " totals", 4)

            // The long name ends in "…" at its column's edge.
            const name = findChild(rows[0], "name-text")
            verify(name.truncated, "the long name elides")
            verify(name.contentWidth <= name.width + 0.01)

            // A table wider than its card scrolls sideways, header, rows and totals together.
            const scroll = findChild(view, "table-scroll")
            const bar = findChild(view, "table-scroll-bar")
            const wider = view.tableBodyWidth > view.width - 80 + 0.5
            compare(bar.visible, wider)
            compare(scroll.contentWidth, view.tableBodyWidth + 32)
            if (wider) {
                scroll.contentX = scroll.contentWidth - scroll.width
                settle(s)
                const card = findChild(view, "table-card")
                for (const t of [findChild(rows[0], "created-at-text"),
                                 findChild(findChild(view, "header-layout"), "created-at-title")]) {
                    const p = painted(t, card)
                    verify(p.right <= card.width - 16 + 0.01, [data.tag, t.objectName, p.right].join(" "))
                    verify(p.left >= 16, [data.tag, t.objectName, p.left].join(" "))
                }
                // The header and the rows moved by the same distance.
                const title = findChild(findChild(view, "header-layout"), "created-at-title")
                fuzzyCompare(title.mapToItem(card, 0, 0).x,
                             findChild(rows[0], "created-at-text").mapToItem(card, 0, 0).x, 0.01)
            }
        }
    }
}
