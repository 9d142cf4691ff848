import QtQuick
import QtTest
import Dosario.State
import Dosario.Widgets
import Dosario.Products
import Dosario.Testing
import "accessible_label_table.js" as Labels

// ProductsView against the window's ProductsState: the column grid and the card's stack, the
// rows (stock level, rotation, click, picture hover), the pager, the search box, the export
// menu, the notice, the picture preview, the detail backdrop and what assistive technology sees.
Item {
    id: host
    width: 2100
    height: 1000

    Component { id: viewComponent; ProductsView {} }
    Component {
        id: rowComponent
        ProductTableRow {
            index: 0; image: ""; cn: "712345"; name: "Ibuprofeno"; description: "40 comp"
            stock: 0; optimalStock: 0; rotation: 0; cost: ""; comparePrice: ""; costValue: ""
            saleValue: ""; subtotal: ""; retention: ""; total: ""; createdAt: ""
            tableWidth: 1192
        }
    }

    SignalSpy { id: searches; target: ProductsState; signalName: "searchProducts" }
    SignalSpy { id: pages; target: ProductsState; signalName: "goToPage" }
    SignalSpy { id: csvExports; target: ProductsState; signalName: "exportInventoryCsv" }
    SignalSpy { id: pdfExports; target: ProductsState; signalName: "exportInventoryPdf" }

    TestCase {
        id: test
        name: "ProductsView"
        when: windowShown

        function init() {
            ProductsState.products.clear()
            ProductsState.productPages.clear()
            ProductsState.searchText = ""
            ProductsState.searchOpen = false
            ProductsState.exportMenuOpen = false
            ProductsState.popupOpen = false
            ProductsState.detailOpen = false
            ProductsState.noticeText = ""
            ProductsState.noticeIsError = false
            ProductsState.previewImage = ""
            ProductsState.previewY = 0
            ProductsState.currentPage = 1
            ProductsState.rowsPerPage = 5
            ProductsState.totalCount = 0
            ProductsState.totalPages = 1
            ProductsState.totalStock = 0
            ProductsState.totalValue = "0,00 €"
            for (const s of [searches, pages, csvExports, pdfExports])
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

        function settle(v) {
            waitForRendering(v)
            for (let pass = 0; pass < 4; ++pass)
                layoutNow(v)
        }

        function make(w, h) {
            const v = createTemporaryObject(viewComponent, host, { width: w, height: h })
            settle(v)
            return v
        }

        function part(v, name) {
            const p = findChild(v, name)
            verify(p !== null, name)
            return p
        }

        // The item a Loader place holds now (null while the place is empty).
        function placed(v, name) {
            return part(v, name).item
        }

        function xIn(item, ancestor) {
            return Math.round(item.mapToItem(ancestor, 0, 0).x * 100) / 100
        }

        function product(n, extra) {
            const row = { cn: String(700000 + n), name: "Producto " + n, description: "Caja",
                          image: "", stock: 10, optimalStock: 5, rotation: 2,
                          cost: "1,00 €", comparePrice: "1,10 €", costValue: "10,00 €",
                          saleValue: "20,00 €", subtotal: "18,00 €", retention: "0,72 €",
                          total: "18,72 €", date: "01/05/2026 10:00" }
            return Object.assign(row, extra || {})
        }

        function fill(count) {
            for (let i = 0; i < count; ++i)
                ProductsState.products.append(product(i))
        }

        function listRow(v, index) {
            return v.productList.itemAtIndex(index)
        }

        // --- layout --------------------------------------------------------------------------

        function widthsOf(v) {
            return [v.cnColumnWidth, v.imageColumnWidth, v.productColumnWidth, v.stockColumnWidth,
                    v.rotationColumnWidth, v.stockLevelColumnWidth, v.costColumnWidth,
                    v.comparePriceColumnWidth, v.costValueColumnWidth, v.saleValueColumnWidth,
                    v.subtotalColumnWidth, v.retentionColumnWidth, v.totalColumnWidth,
                    v.registeredAtColumnWidth]
        }

        // Wide enough for every title: the columns take their shares of W − 192 exactly.
        function test_columns_and_card_stack_at_2692() {
            const v = make(2692, 468)
            compare(widthsOf(v), [125, 125, 375, 125, 250, 250, 125, 150, 175, 175, 150, 150, 175,
                                  150])
            compare(v.tableBodyWidth, 2612)
            const header = part(v, "header-layout")
            const titles = []
            for (let i = 0; i < header.children.length; ++i)
                titles.push(xIn(header.children[i], header))
            compare(titles, [12, 145, 278, 661, 794, 1052, 1310, 1443, 1601, 1784, 1967, 2125, 2283,
                             2466])
            const totals = part(v, "totals-layout")
            const starts = []
            for (let i = 0; i < totals.children.length; ++i)
                starts.push(xIn(totals.children[i], totals))
            compare(starts, [12, 661, 794, 1052, 1310, 1443, 1601, 1784, 1967, 2125, 2283, 2466])
            compare(part(v, "totals-label").width, 641)
            verify(!part(v, "table-scroll-bar").visible)

            // A card 300 high: header at 16, separator at 54, body 181 high at 55, totals at 236.
            const card = part(v, "table-card")
            compare([card.x, card.y, card.width, card.height], [24, 88, 2644, 300])
            compare(part(v, "table-header-row").y, 16)
            compare(part(v, "table-separator").y, 54)
            compare([v.productList.x, v.productList.y, v.productList.width,
                     v.productList.height], [16, 55, 2612, 181])
            compare(part(v, "table-totals-row").y, 236)
            compare([part(v, "title-bar").y, part(v, "pager-bar").y], [24, 404])
        }

        // At 1192 "Hora y fecha de alta" needs more than its 6 % (60): the columns short of their
        // need get exactly it, the others share what is left by their shares, and the table
        // still fits the card.
        function test_a_title_wider_than_its_share_takes_room_from_the_others() {
            const v = make(1192, 468)
            const widths = widthsOf(v)
            const needs = part(v, "table-card").needs
            const title = part(v, "created-at-title")
            compare(needs[13], Math.ceil(title.implicitWidth) + 4)
            compare(widths[13], needs[13])
            verify(widths[13] > 60)
            const shares = [5, 5, 15, 5, 10, 10, 5, 6, 7, 7, 6, 6, 7, 6]
            let ratio = -1
            for (let k = 0; k < 14; ++k) {
                verify(widths[k] >= needs[k], k)
                if (widths[k] === needs[k])
                    continue
                // Every column above its need has the same width per share.
                if (ratio < 0)
                    ratio = widths[k] / shares[k]
                fuzzyCompare(widths[k] / shares[k], ratio, 0.001)
                verify(ratio < 10, "below the share of W − 192")
            }
            fuzzyCompare(widths.reduce((a, w) => a + w, 0), 1000, 0.01)
            compare(v.tableBodyWidth, 1112)
            verify(!part(v, "table-scroll-bar").visible)
            // Titles, cells and totals of a column still start at one x.
            fill(1)
            settle(v)
            const row = listRow(v, 0)
            for (const [cell, caption] of [["stock-text", "stock-title"],
                                           ["created-at-text", "created-at-title"]]) {
                compare(xIn(part(row, cell), row), xIn(part(v, caption), part(v, "header-layout")))
            }
            compare(xIn(part(v, "total-stock-text"), part(v, "totals-layout")),
                    xIn(part(v, "stock-title"), part(v, "header-layout")))
        }

        // Below the width where every column shows its title and widest value, the columns keep
        // those widths and the table scrolls sideways instead of cutting them.
        function test_narrow_screens_keep_every_column_its_need() {
            const v = make(192, 400)
            fill(1)
            settle(v)
            const widths = widthsOf(v)
            compare(widths, part(v, "table-card").needs)
            verify(widths[1] >= 44 && widths[1] >= part(v, "image-title").implicitWidth)
            compare(v.tableBodyWidth, widths.reduce((a, w) => a + w, 0) + 112)
            const scroll = part(v, "table-scroll")
            compare(scroll.contentWidth, v.tableBodyWidth + 32)
            verify(part(v, "table-scroll-bar").visible)
            v.tableWidth = 100
            compare(widthsOf(v), widths)
        }

        // A column widens for a wider figure and keeps that width for later pages: columns do
        // not jump from page to page or while a search is typed.
        function test_columns_keep_the_widest_figure_seen() {
            const v = make(988, 600)
            fill(1)
            settle(v)
            const before = widthsOf(v)[8]
            ProductsState.products.clear()
            ProductsState.products.append(product(1, { costValue: "123.456.789,00 €" }))
            settle(v)
            const cell = part(listRow(v, 0), "cost-value-text")
            verify(widthsOf(v)[8] > before)
            verify(cell.contentWidth <= cell.width, cell.contentWidth + " in " + cell.width)
            const wide = widthsOf(v)
            ProductsState.products.clear()
            fill(2)
            settle(v)
            compare(widthsOf(v), wide)
        }

        // A sideways wheel or Shift with the wheel moves titles, rows and totals together; the
        // wheel alone scrolls the rows down; a wider screen brings the table back to its start.
        function test_the_table_scrolls_sideways_as_one() {
            const v = make(700, 600)
            fill(20)
            settle(v)
            const scroll = part(v, "table-scroll")
            verify(scroll.contentWidth > scroll.width)
            const title = part(v, "cn-title")
            const x0 = title.mapToItem(v, 0, 0).x
            mouseWheel(v.productList, 100, 100, -120, 0)
            compare(scroll.contentX, 52)
            mouseWheel(v.productList, 100, 100, 0, -120, Qt.NoButton, Qt.ShiftModifier)
            compare(scroll.contentX, 104)
            compare(v.tableViewportY, 0)
            compare(title.mapToItem(v, 0, 0).x, x0 - 104)
            compare(part(listRow(v, 0), "cn-text").mapToItem(v, 0, 0).x
                    - part(v, "total-stock-text").mapToItem(v, 0, 0).x,
                    xIn(part(listRow(v, 0), "cn-text"), listRow(v, 0))
                    - xIn(part(v, "total-stock-text"), part(v, "totals-layout")))
            mouseWheel(v.productList, 100, 100, 0, -120)
            compare(v.tableViewportY, -52)
            compare(scroll.contentX, 104)
            v.width = 2692
            settle(v)
            compare(scroll.contentX, 0)
            verify(!part(v, "table-scroll-bar").visible)
        }

        function test_toolbar_swaps_search_button_and_box() {
            const v = make(1280, 800)
            const bar = part(v, "title-bar")
            const download = part(v, "download-button")
            compare(xIn(download, bar), 1232 - 28)
            verify(placed(v, "search-button-place") !== null)
            compare(placed(v, "search-box-place"), null)
            compare(xIn(placed(v, "search-button-place"), bar), 1232 - 28 - 16 - 28)
            const icon = findChild(placed(v, "search-button-place"), "search-button-icon")
            compare([icon.x, icon.y, icon.width, icon.height], [5, 5, 18, 18])
            compare([download.y, download.width, download.height], [0, 28, 28])

            mouseClick(placed(v, "search-button-place"))
            verify(ProductsState.searchOpen)
            settle(v)
            compare(placed(v, "search-button-place"), null)
            const box = placed(v, "search-box-place")
            compare(box.width, 332)
            compare(xIn(box, bar), 1232 - 28 - 16 - 332)
            compare(xIn(download, bar), 1232 - 28)
            compare(part(v, "title-text").x, 0)
        }

        // --- rows ------------------------------------------------------------------------------

        function test_stock_level_data() {
            return [
                { tag: "equal is optimal", optimal: 10, stock: 10, label: "Óptimo", glyph: "✓" },
                { tag: "7 of 10 is acceptable", optimal: 10, stock: 7, label: "Aceptable",
                  glyph: "⚠" },
                { tag: "6 of 10 is critical", optimal: 10, stock: 6, label: "Crítico", glyph: "✗" },
                { tag: "2 of 3 is critical", optimal: 3, stock: 2, label: "Crítico", glyph: "✗" },
                { tag: "nothing needed", optimal: 0, stock: 0, label: "Óptimo", glyph: "✓" },
                { tag: "negative stock", optimal: 0, stock: -1, label: "Crítico", glyph: "✗" },
                { tag: "near the int limit", optimal: 2147483647, stock: 1503238553,
                  label: "Aceptable", glyph: "⚠" },
            ]
        }

        function test_stock_level(data) {
            const r = createTemporaryObject(rowComponent, host,
                                            { stock: data.stock, optimalStock: data.optimal })
            compare(findChild(r, "stock-level-label").text, data.label)
            compare(findChild(r, "stock-level-glyph").text, data.glyph)
            const accent = { "Óptimo": Colors.emerald600, "Aceptable": Colors.amber600,
                             "Crítico": Colors.red600 }[data.label]
            compare(findChild(r, "stock-level-badge").border.color, accent)
            compare(findChild(r, "stock-level-glyph").color, accent)
        }

        function test_rotation_data() {
            return [
                { tag: "2.99", value: 2.99, text: "2.99 veces", amber: false },
                { tag: "3", value: 3, text: "3 veces", amber: true },
                { tag: "6", value: 6, text: "6 veces", amber: true },
                { tag: "6.01", value: 6.01, text: "6.01 veces", amber: false },
                { tag: "4.5", value: 4.5, text: "4.5 veces", amber: true },
                { tag: "0", value: 0, text: "0 veces", amber: false },
                { tag: "-1.5", value: -1.5, text: "-1.5 veces", amber: false },
                { tag: "0.25", value: 0.25, text: "0.25 veces", amber: false },
                { tag: "not a number", value: NaN, text: "NaN veces", amber: false },
            ]
        }

        function test_rotation(data) {
            const r = createTemporaryObject(rowComponent, host,
                                            { rotation: Math.fround(data.value) })
            const t = findChild(r, "rotation-text")
            compare(t.text, data.text)
            compare(t.color, data.amber ? Colors.yellow500 : Colors.green500)
            // The figure ends at the column's right edge, the circle 8 px before it.
            compare(t.x + t.width, 100)
            compare(findChild(r, "rotation-icon-circle").x, 100 - 28 - t.width)
        }

        function test_row_cells_and_what_assistive_technology_sees() {
            const r = createTemporaryObject(rowComponent, host, {
                stock: 7, optimalStock: 10, rotation: 4.5, cost: "1,20 €",
                comparePrice: "1,10 €", costValue: "8,40 €", saleValue: "16,00 €",
                subtotal: "15,00 €", retention: "0,60 €", total: "15,60 €",
                createdAt: "02/05/2026 10:30", name: "<b>Ibuprofeno</b>" })
            compare(r.width, 1112)
            compare(r.height, 52)
            compare(findChild(r, "name-text").textFormat, Text.PlainText)
            for (const [name, x, w] of [["cn-text", 12, 50], ["image-cell", 70, 50],
                                        ["name-cell", 128, 150], ["cost-value-text", 686, 70],
                                        ["total-text", 978, 70], ["created-at-text", 1056, 60]]) {
                compare(findChild(r, name).x, x, name)
                compare(findChild(r, name).width, w, name)
            }
            compare(findChild(r, "image-frame").x, 3)
            compare(AccessibleTree.differences(r, [
                { role: "text", name: "712345" },
                { role: "image", name: "" },
                { role: "text", name: "<b>Ibuprofeno</b>" },
                { role: "text", name: "40 comp" },
                { role: "text", name: "7" },
                { role: "image", name: "" },
                { role: "text", name: "4.5 veces" },
                { role: "text", name: "⚠" },
                { role: "text", name: "Aceptable" },
                { role: "text", name: "1,20 €" },
                { role: "text", name: "1,10 €" },
                { role: "text", name: "8,40 €" },
                { role: "text", name: "16,00 €" },
                { role: "text", name: "15,00 €" },
                { role: "text", name: "0,60 €" },
                { role: "text", name: "15,60 €" },
                { role: "text", name: "02/05/2026 10:30" }]), [])
        }

        function test_a_row_without_its_screen_uses_width_zero() {
            const r = createTemporaryObject(rowComponent, host, { tableWidth: 0 })
            compare(findChild(r, "total-text").width, Math.fround(-13.44))
        }

        function test_row_click_selects_then_opens_the_detail() {
            const v = make(1280, 800)
            fill(3)
            settle(v)
            let selectedWhenOpened = null
            const watch = () => { selectedWhenOpened = ProductsState.selectedProduct.cn }
            ProductsState.detailOpenChanged.connect(watch)
            mouseClick(listRow(v, 1), 600, 20)
            ProductsState.detailOpenChanged.disconnect(watch)
            compare(selectedWhenOpened, "700001")
            verify(ProductsState.detailOpen)
            settle(v)
            const backdrop = placed(v, "backdrop-place")
            verify(backdrop !== null)
            compare(AccessibleTree.nodes(backdrop), [])
            compare([backdrop.width, backdrop.height], [1280, 800])

            // The backdrop takes a click beside the form: the row beneath is not opened, the
            // detail closes and the selection stays.
            mouseClick(backdrop, 10, 200)
            verify(!ProductsState.detailOpen)
            compare(ProductsState.selectedProduct.cn, "700001")
            settle(v)
            compare(placed(v, "backdrop-place"), null)

            // The picture cell opens the detail too.
            mouseClick(findChild(listRow(v, 2), "image-touch"))
            compare(ProductsState.selectedProduct.cn, "700002")
            verify(ProductsState.detailOpen)
        }

        function test_picture_hover_shows_the_preview_where_the_row_is() {
            const v = make(1280, 800)
            fill(20)
            settle(v)
            const touch = findChild(listRow(v, 1), "image-touch")
            mouseMove(touch, 10, 10)
            verify(ProductsState.popupOpen)
            compare(ProductsState.previewY, 52 + 147)
            settle(v)
            verify(placed(v, "preview-place") !== null)
            mouseMove(v, 600, 20)
            verify(!ProductsState.popupOpen)

            // Scrolled down, the preview follows the row up the screen.
            v.productList.contentY = v.productList.originY + 100
            compare(v.tableViewportY, -100)
            settle(v)
            const row6 = listRow(v, 6)
            mouseMove(findChild(row6, "image-touch"), 10, 10)
            compare(ProductsState.previewY, 6 * 52 - 100 + 147)
            mouseMove(v, 600, 20)
        }

        function test_scrolled_row_reference() {
            const r = createTemporaryObject(rowComponent, host, { y: 300, viewportY: -100 })
            mouseMove(findChild(r, "image-touch"), 5, 5)
            compare(ProductsState.previewY, 347)
            verify(ProductsState.popupOpen)
            r.destroy()
            wait(0)
            verify(!ProductsState.popupOpen)
        }

        // --- pager -----------------------------------------------------------------------------

        function test_range_text_data() {
            return [
                { tag: "page 1 of 12", total: 12, page: 1, text: "Mostrando 1 - 5 de 12 productos" },
                { tag: "page 2 of 12", total: 12, page: 2, text: "Mostrando 6 - 10 de 12 productos" },
                { tag: "page 3 of 12", total: 12, page: 3,
                  text: "Mostrando 11 - 12 de 12 productos" },
                { tag: "nothing", total: 0, page: 1, text: "Mostrando 0 - 0 de 0 productos" },
            ]
        }

        function test_range_text(data) {
            const v = make(1280, 800)
            ProductsState.totalCount = data.total
            ProductsState.currentPage = data.page
            compare(part(v, "range-text").text, data.text)
        }

        function test_arrows_ask_for_the_neighbouring_page_only_when_there_is_one() {
            const v = make(1280, 800)
            const previous = part(v, "previous-page-button")
            const next = part(v, "next-page-button")
            // One page: both arrows grey and inert.
            mouseClick(previous)
            mouseClick(next)
            compare(pages.count, 0)
            compare(previous.children[0].color, Colors.slate500)
            mouseMove(next, 5, 5)
            compare(next.color, Colors.transparent)

            ProductsState.totalCount = 12
            ProductsState.totalPages = 3
            ProductsState.currentPage = 2
            compare(previous.children[0].color, Colors.brand)
            mouseMove(previous, 5, 5)
            compare(previous.color, Colors.slate100)
            mouseClick(previous)
            mouseClick(next)
            compare(pages.count, 2)
            compare(pages.signalArguments[0][0], 1)
            compare(pages.signalArguments[1][0], 3)
            ProductsState.currentPage = 3
            mouseClick(next)
            compare(pages.count, 2)
            compare(next.children[0].color, Colors.slate500)
        }

        function test_page_buttons() {
            const v = make(1280, 800)
            const entries = [["1", 1, false], ["...", -1, false], ["3", 3, true], ["4", 4, false]]
            for (const e of entries)
                ProductsState.productPages.append({ label: e[0], page: e[1], current: e[2] })
            settle(v)
            const gap = part(v, "page-button-1")
            const current = part(v, "page-button-2")
            const other = part(v, "page-button-3")
            compare([gap.width, gap.height], [18, 32])
            compare([current.width, current.height], [32, 32])
            compare(current.color, Colors.brand)
            compare(findChild(current, "page-label").color, Colors.white)
            compare(findChild(current, "page-label").font.weight, 700)
            compare(findChild(gap, "page-label").color, Colors.slate500)
            compare(AccessibleTree.differences(gap, [{ role: "text", name: "..." }]), [])
            compare(AccessibleTree.differences(current, [{ role: "text", name: "3" }]), [])

            mouseMove(gap, 9, 16)
            compare(gap.color, Colors.transparent)
            mouseClick(gap)
            compare(pages.count, 0)
            mouseMove(other, 16, 16)
            compare(other.color, Colors.slate100)
            mouseClick(current)
            mouseClick(other)
            compare(pages.count, 2)
            compare(pages.signalArguments[0][0], 3)
            compare(pages.signalArguments[1][0], 4)

            // Packed to the right end, 8 apart: 32 + 32 + 18 + 32 + 32 + 32 + 5 × 8 wide.
            const row = part(v, "page-buttons")
            const bar = part(v, "pager-bar")
            compare(xIn(row.children[0], bar), 1232 - 218)
            compare(xIn(current, row.children[0]), 32 + 8 + 32 + 8 + 18 + 8)
            compare(xIn(part(v, "next-page-button"), bar), 1232 - 32)
        }

        // --- search ----------------------------------------------------------------------------

        function test_search_box_requests_a_search_on_every_edit_and_enter() {
            const v = make(1280, 800)
            ProductsState.searchOpen = true
            settle(v)
            const box = placed(v, "search-box-place")
            const input = findChild(box, "search-input")
            verify(findChild(box, "search-placeholder") !== null)
            compare(part(box, "search-field-box").width, 300)
            compare(input.x + input.width, 272)
            compare(findChild(box, "search-button").x, 276)
            compare(findChild(box, "search-underline").color, Colors.slate200)

            mouseClick(input)
            verify(input.activeFocus)
            compare(findChild(box, "search-underline").color, Colors.brand)
            keyClick("a")
            verify(findChild(box, "search-placeholder") === null)
            keyClick("b")
            keyClick(Qt.Key_Return)
            mouseClick(findChild(box, "search-button-area"))
            compare(searches.count, 4)
            compare([0, 1, 2, 3].map(i => searches.signalArguments[i][0]), ["a", "ab", "ab", "ab"])
            compare(ProductsState.searchText, "ab")

            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            compare(searches.signalArguments[5][0], "")
            verify(findChild(box, "search-placeholder") !== null)
        }

        function test_closing_the_search_clears_it_once_then_removes_the_box() {
            const v = make(1280, 800)
            ProductsState.searchOpen = true
            ProductsState.searchText = "ab"
            settle(v)
            let openWhenSearched = null
            const watch = () => { openWhenSearched = ProductsState.searchOpen }
            ProductsState.searchProducts.connect(watch)
            mouseClick(findChild(placed(v, "search-box-place"), "search-close-area"))
            ProductsState.searchProducts.disconnect(watch)
            compare(searches.count, 1)
            compare(searches.signalArguments[0][0], "")
            verify(openWhenSearched)
            compare(ProductsState.searchText, "")
            verify(!ProductsState.searchOpen)
            settle(v)
            compare(placed(v, "search-box-place"), null)

            // Opened again: a fresh box with the placeholder and an empty field.
            mouseClick(placed(v, "search-button-place"))
            settle(v)
            const box = placed(v, "search-box-place")
            compare(findChild(box, "search-input").text, "")
            compare(AccessibleTree.differences(findChild(box, "search-placeholder-place").item,
                                               Labels.expected("ProductsView", "search placeholder",
                                                               { placeholder: "Buscar..." })), [])
        }

        // --- export menu, notice, preview --------------------------------------------------------

        function test_export_menu_opens_closes_and_starts_one_export() {
            const v = make(1280, 800)
            const download = part(v, "download-button")
            mouseClick(download)
            verify(ProductsState.exportMenuOpen)
            settle(v)
            const menu = placed(v, "export-menu-place")
            compare([menu.x, menu.y, menu.width, menu.height], [1100, 72, 160, 84])
            compare(findChild(menu, "pdf-entry").y, 42)
            compare(AccessibleTree.differences(menu, [{ role: "Dialog", name: "Descargar" },
                                                      { role: "text", name: "Descargar Excel" },
                                                      { role: "text", name: "Descargar PDF" }]), [])

            // The card's inset, the gap between the entries and the list beneath leave it open.
            mouseClick(menu, 3, 3)
            mouseClick(menu, 80, 40)
            mouseClick(v, 600, 400)
            verify(ProductsState.exportMenuOpen)
            const excel = findChild(menu, "excel-entry")
            mouseMove(excel, 20, 10)
            compare(excel.color, Colors.brandHover)

            let openWhenExported = null
            const watch = () => { openWhenExported = ProductsState.exportMenuOpen }
            ProductsState.exportInventoryCsv.connect(watch)
            mouseClick(excel)
            ProductsState.exportInventoryCsv.disconnect(watch)
            compare([csvExports.count, pdfExports.count], [1, 0])
            compare(openWhenExported, false)
            settle(v)
            compare(placed(v, "export-menu-place"), null)

            mouseClick(download)
            settle(v)
            mouseClick(findChild(placed(v, "export-menu-place"), "pdf-entry"))
            compare([csvExports.count, pdfExports.count], [1, 1])
            verify(!ProductsState.exportMenuOpen)
            mouseClick(download)
            mouseClick(download)
            verify(!ProductsState.exportMenuOpen)
        }

        function test_notice_toast_place_and_colours() {
            const v = make(1000, 700)
            compare(placed(v, "notice-place"), null)
            ProductsState.noticeText = " "
            settle(v)
            const toast = placed(v, "notice-place")
            verify(toast !== null)
            compare([toast.x, toast.y, toast.width, toast.height], [340, 620, 320, 48])
            ProductsState.noticeText = "Descarga cancelada"
            compare(placed(v, "notice-place"), toast)
            const box = findChild(toast, "notice-box")
            const message = findChild(toast, "notice-message")
            compare(box.color, Colors.green100)
            compare(message.color, Colors.green800)
            compare(message.x, 16 + (288 - message.width) / 2)
            // Read as a text until it is told, as the notification that told it after.
            compare(AccessibleTree.differences(toast, [{ role: "text", name: "Descarga cancelada" },
                                                       { role: "Notification",
                                                         name: "Descarga cancelada" }]), [])
            ProductsState.noticeIsError = true
            compare(box.color, Colors.red100)
            compare(box.border.color, Colors.red300)
            compare(message.color, Colors.red800)
            ProductsState.noticeText = "❌ Error: " + "x".repeat(80)
            compare(message.x, 16)
            ProductsState.noticeText = ""
            settle(v)
            compare(placed(v, "notice-place"), null)
        }

        function test_preview_position_data() {
            return [
                { tag: "narrow screen clamps x", w: 1200, h: 800, y: 300, px: 12, py: 162 },
                { tag: "wide screen", w: 2000, h: 800, y: 300, px: Math.fround(35.6), py: 162 },
                { tag: "bottom limit", w: 2000, h: 800, y: 700, px: Math.fround(35.6), py: 468 },
                { tag: "top clamp", w: 2000, h: 800, y: 100, px: Math.fround(35.6), py: 12 },
                { tag: "short screen", w: 2000, h: 300, y: 300, px: Math.fround(35.6), py: 12 },
            ]
        }

        function test_preview_position(data) {
            const v = make(data.w, data.h)
            ProductsState.previewY = data.y
            ProductsState.popupOpen = true
            settle(v)
            const p = placed(v, "preview-place")
            compare([p.x, p.y, p.width, p.height], [data.px, data.py, 320, 320])
            compare(AccessibleTree.differences(p, [{ role: "ToolTip", name: "Imagen del producto" },
                                                   { role: "image", name: "" }]), [])
        }

        function test_wide_picture_fits_the_preview() {
            const v = make(1280, 800)
            ProductsState.previewImage = Qt.resolvedUrl("products/wide-picture.svg")
            ProductsState.popupOpen = true
            settle(v)
            const picture = findChild(placed(v, "preview-place"), "preview-picture")
            tryCompare(picture, "status", Image.Ready)
            compare(Math.round(picture.paintedWidth * 10) / 10, 294.4)
            compare(Math.round(picture.paintedHeight * 10) / 10, 73.6)

            // A picture that does not load leaves the panel empty.
            ProductsState.previewImage = Qt.resolvedUrl("products/missing.png")
            tryCompare(picture, "status", Image.Error)
            compare(picture.implicitWidth, 0)
        }

        // --- conditional places and shared state ---------------------------------------------

        function test_fresh_screen_state_and_indicator_detail() {
            const v = make(1280, 800)
            compare(v.selectedPeriod, "Últimos 7 días")
            compare([v.rangeStartDate, v.rangeEndDate], ["30 / 05 / 2026", "05 / 06 / 2026"])
            compare([v.comparePeriod, v.compareStartText, v.compareEndText],
                    ["Período anterior", "23 / 05 / 2026", "29 / 05 / 2026"])
            verify(v.compareEnabled && !v.editing && v.showProfitMargin && v.showStockChart)
            verify(!v.indicatorDetailVisible)
            for (const place of ["export-menu-place", "notice-place", "preview-place",
                                 "backdrop-place", "detail-form-place", "indicator-detail-place"])
                compare(placed(v, place), null, place)

            v.openIndicatorDetail("a", "b", "c", "d", 250, " €")
            compare([v.indicatorDetailText1, v.indicatorDetailText4, v.indicatorDetailNumber,
                     v.indicatorDetailUnit], ["a", "d", 250, " €"])
            verify(v.indicatorDetailVisible)
        }

        function test_detail_form_place_follows_the_flag() {
            const v = make(1280, 800)
            v.detailForm = Qt.createComponent("products/DetailStandIn.qml")
            ProductsState.detailOpen = true
            settle(v)
            verify(placed(v, "backdrop-place") !== null)
            verify(placed(v, "detail-form-place") !== null)
            ProductsState.detailOpen = false
            settle(v)
            compare(placed(v, "backdrop-place"), null)
            compare(placed(v, "detail-form-place"), null)
        }

        function test_list_scrolls_only_when_the_rows_overflow() {
            const v = make(1280, 800)
            fill(3)
            settle(v)
            const bar = part(v, "product-list-scroll-bar")
            verify(!bar.visible)
            ProductsState.products.clear()
            fill(30)
            settle(v)
            verify(bar.visible)
            verify(listRow(v, 29) === null)
            // Dragging over the rows does not scroll; the wheel does.
            mouseDrag(v.productList, 600, 300, 0, -200)
            compare(v.tableViewportY, 0)
            mouseWheel(v.productList, 600, 300, 0, -120)
            compare(v.tableViewportY, -52)
            ProductsState.products.clear()
            settle(v)
            compare(v.tableViewportY, 0)
        }

        function test_what_assistive_technology_sees_of_the_list() {
            const v = make(1192, 600)
            ProductsState.totalStock = -5
            ProductsState.totalValue = "5875,50 €"
            settle(v)
            // The texts and the notices, as a screen reader reads them in order.
            const names = AccessibleTree.nodes(v)
                .filter(n => n.role === "text" || n.role === "Notification").map(n => n.name)
            compare(names, ["Inventario - Productos", "CN", "Imagen", "Producto", "Stock",
                            "Rotación", "Nivel stock", "Coste", "Precio compara", "Valor coste",
                            "Valor venta", "Subtotal", "Retención", "Total",
                            "Hora y fecha de alta", "TOTAL SUMA INVENTARIO", "-5", "", "",
                            "0,00 €", "0,00 €", "0,00 €", "0,00 €", "5875,50 €", "",
                            // the range, as a text and as the notification that tells it
                            "Mostrando 0 - 0 de 0 productos", "Mostrando 0 - 0 de 0 productos",
                            "‹", "›"])
            const images = AccessibleTree.nodes(v).filter(n => n.role === "image")
            compare(images.map(n => n.name), ["search button", "download button"]
                    .map(part => Labels.labels("ProductsView", part)[0]))
        }
    }
}
