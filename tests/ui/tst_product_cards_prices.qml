import QtQuick
import QtTest
import Dosario.Core
import Dosario.State
import Dosario.Widgets
import Dosario.Products
import Dosario.Testing

// The detail form's main panel: the headings and the seven stock cards at its top, the sale and
// purchase price lists at its bottom, what assistive technology sees of them, and the panel's
// column and scrolling with these blocks in place.
Item {
    id: host
    width: 1400
    height: 900

    Component { id: viewComponent; ProductsView {} }
    Component { id: saleComponent; SalePriceList {} }
    Component { id: purchaseComponent; PurchasePriceList {} }

    TestCase {
        id: test
        name: "ProductCardsAndPrices"
        when: windowShown

        function init() {
            ProductsState.products.clear()
            ProductsState.detailOpen = false
            ProductsState.popupOpen = false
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
            for (let pass = 0; pass < 6; ++pass)
                layoutNow(v)
        }

        function product(extra) {
            const row = { cn: "712345", name: "Ibuprofeno Cinfa 600 mg", description: "Caja",
                          image: "", stock: 12, optimalStock: 5, rotation: 2, cost: "3,20 €",
                          comparePrice: "3,05 €", costValue: "144,00 €", saleValue: "297,00 €",
                          subtotal: "270,00 €", retention: "10,80 €", total: "280,80 €",
                          date: "01/05/2026 10:00" }
            return Object.assign(row, extra || {})
        }

        // A products screen (1000 × 800 unless told) with the form open on `extra`'s product.
        function open(extra, w, h) {
            const v = createTemporaryObject(viewComponent, host, { width: w || 1000,
                                                                   height: h || 800 })
            ProductsState.selectedProduct = product(extra)
            ProductsState.detailOpen = true
            settle(v)
            const form = findChild(v, "detail-form-place").item
            verify(form !== null)
            settle(form)
            return form
        }

        function part(item, name) {
            const p = findChild(item, name)
            verify(p !== null, name)
            return p
        }

        function cell(list, band, index, prefix) {
            return part(part(list, band), prefix + index)
        }

        function rowOf(list, band, prefix, count) {
            const out = []
            for (let i = 0; i < count; ++i) {
                const c = cell(list, band, i, prefix)
                out.push([Math.round(c.x * 100) / 100, Math.round(c.width * 100) / 100])
            }
            return out
        }

        // A price list on its own, `width` wide and as tall as it asks, on `extra`'s product.
        function standalone(component, width, extra) {
            const list = createTemporaryObject(component, host, { width: width,
                                                                  product: product(extra) })
            list.height = Qt.binding(() => list.minimumHeight)
            settle(list)
            return list
        }

        function test_card_texts_data() {
            return [
                { tag: "total stock", card: "total-stock-card", title: "Total stock",
                  value: "12 unidades", detail: "Coste total 144,00 €" },
                { tag: "sold this month", card: "sold-this-month-card", title: "Vendido este mes",
                  value: "7 unidades", detail: "↓ -75%" },
                { tag: "sold last year", card: "sold-last-year-card",
                  title: "Vendido últimos 12 meses", value: "15 unidades", detail: "" },
                { tag: "last sale", card: "last-sale-card", title: "Fecha de última venta",
                  value: "11/10/2026", detail: "" },
                { tag: "sales velocity", card: "sales-velocity-card", title: "Velocidad de ventas",
                  value: "3,2 unidades/mes", detail: "" }
            ]
        }

        function test_card_texts(data) {
            const card = part(open(), data.card)
            compare(part(card, "title-label").text, data.title)
            compare(part(card, "value-label").text, data.value)
            // A card without a third line has no such element.
            const detail = findChild(card, "detail-label")
            compare(detail === null, data.detail === "")
            if (data.detail !== "")
                compare(detail.text, data.detail)
            // Every card: the round badge at the top left and the texts beside it.
            compare([part(card, "icon-badge").x, part(card, "icon-badge").y], [12, 12])
            compare(part(card, "content-column").x, 56)
            compare(card.height, 80)
        }

        // The sample figures stay whatever the product; only "Total stock" follows it.
        function test_sample_figures_ignore_the_product() {
            const form = open({ stock: 0, costValue: "" })
            const texts = () => ["sold-this-month-card", "sales-velocity-card", "last-sale-card"]
                .map(n => part(part(form, n), "value-label").text)
            const before = texts()
            ProductsState.selectedProduct = product({ stock: 7, costValue: "9,99 €" })
            compare(texts(), before)
            compare(part(part(form, "sold-this-month-card"), "detail-label").text, "↓ -75%")
            compare(part(part(form, "total-stock-card"), "value-label").text, "7 unidades")
            // No product at all: nothing but the unit and the bare note.
            ProductsState.selectedProduct = ({})
            compare(part(part(form, "total-stock-card"), "value-label").text, "0 unidades")
            compare(part(part(form, "total-stock-card"), "detail-label").text, "Coste total ")
        }

        function test_velocity_and_cross_selling_cards_look() {
            const form = open()
            const velocity = part(form, "sales-velocity-card")
            compare(part(velocity, "icon-badge").color, Colors.limeTint20)
            compare(part(velocity, "icon-image").strokeColor, Colors.brand)
            compare(part(velocity, "icon-image").commands, StockCardIcons.pulseIcon)

            const cross = part(form, "cross-selling-card")
            compare(part(cross, "icon-badge").color, Colors.mintTint20)
            compare(part(cross, "icon-image").commands, StockCardIcons.packageIcon)
            compare(part(cross, "title-label").text, "Venta cruzada o adicional")
            compare(findChild(cross, "value-label"), null)
            const row = part(cross, "product-chip-row")
            compare(row.height, 20)
            // Title, 4 px, the 20 px chips: one group centred in the column's 56 px.
            const title = part(cross, "title-label")
            fuzzyCompare(title.y, (56 - (title.height + 4 + 20)) / 2, 0.01)
            const column = part(cross, "content-column")
            compare(row.mapToItem(column, 0, 0).y, title.y + title.height + 4)
            // The chips keep their natural widths from the left, 6 apart, texts at the top.
            const tints = [Colors.mintTint20, Colors.lavenderTint20, Colors.limeTint20]
            const names = ["Ibuprofeno", "Paracetamol", "Omeprazol"]
            let x = 0
            let chips = 0
            for (let i = 0; i < row.children.length; ++i) {
                const chip = row.children[i]
                if (chip.objectName !== "product-chip")
                    continue
                const label = part(chip, "product-chip-label")
                compare(label.text, names[chips])
                compare(chip.color, tints[chips])
                compare([chip.x, chip.y, chip.height], [x, 0, 20])
                compare(chip.width, Math.ceil(label.implicitWidth) + 12)
                compare([label.x, label.y, label.height], [6, 0, 20])
                compare(label.verticalAlignment, Text.AlignTop)
                compare(label.font.family, "Segoe UI")
                compare(label.font.weight, Font.DemiBold)
                x += chip.width + 6
                ++chips
            }
            compare(chips, 3)
            // The card asks for its widest content; the third strip gives it all its width.
            const chipsWidth = x - 6
            compare(cross.BoxLayout.minimumWidth,
                    12 + 32 + 12 + Math.max(Math.ceil(title.implicitWidth), chipsWidth) + 12)
            compare(cross.width, form.mainPanel.contentWidth)
        }

        // Three strips 80 tall, 16 apart; in each the cards get what they ask for plus an equal
        // share of the spare width; the headings sit above and below at their natural widths.
        function test_strips_and_headings_in_the_main_column() {
            const form = open()
            const strips = part(form, "stock-card-rows")
            const width = form.mainPanel.contentWidth
            compare([strips.y, strips.height, strips.width], [52, 272, width])
            const rows = []
            for (let i = 0; i < strips.children.length; ++i)
                rows.push(strips.children[i])
            compare(rows.map(r => [r.y, r.height]), [[0, 80], [96, 80], [192, 80]])
            for (const names of [["total-stock-card", "sold-this-month-card", "stock-alarm-card"],
                                 ["sold-last-year-card", "last-sale-card",
                                  "sales-velocity-card"]]) {
                const cards = names.map(n => part(form, n))
                const spare = cards.map(c => c.width - c.BoxLayout.preferredWidth)
                fuzzyCompare(spare[1], spare[0], 0.01)
                fuzzyCompare(spare[2], spare[0], 0.01)
                compare(cards[0].x, 0)
                fuzzyCompare(cards[2].x + cards[2].width, width, 0.01)
                fuzzyCompare(cards[1].x, cards[0].width + 16, 0.01)
            }
            for (const [name, y, text] of [["period-title", 0, "Hoy"],
                                           ["summary-title", 344, "Resumen"]]) {
                const row = part(form, name)
                const label = part(row, name + "-text")
                compare([row.x, row.y, row.width, row.height], [0, y, width, 32])
                compare(label.text, text)
                compare([label.x, label.y, label.height], [0, 0, 32])
                compare(label.width, Math.ceil(label.implicitWidth))
            }
        }

        // A main panel narrower than a strip's needs keeps the cards whole and scrolls sideways.
        function test_narrow_form_keeps_cards_whole() {
            const form = open({}, 520, 800)
            const strips = part(form, "stock-card-rows")
            const main = form.mainPanel
            verify(main.contentWidth > main.width)
            compare(main.contentWidth, main.column.minimumWidth)
            for (const n of ["total-stock-card", "sold-this-month-card", "stock-alarm-card",
                             "sales-velocity-card", "cross-selling-card"]) {
                const card = part(form, n)
                verify(card.width >= card.BoxLayout.minimumWidth - 0.01, n)
            }
            verify(strips.width >= strips.minimumWidth)
        }

        function test_card_accessibility_data() {
            return [
                { tag: "sold this month", card: "sold-this-month-card",
                  labels: ["Vendido este mes", "7 unidades", "↓ -75%"] },
                { tag: "sales velocity", card: "sales-velocity-card",
                  labels: ["Velocidad de ventas", "3,2 unidades/mes"] },
                { tag: "alarm", card: "stock-alarm-card",
                  labels: ["Alarma de stock", "Asignar alarma de stock"] },
                { tag: "cross selling", card: "cross-selling-card",
                  labels: ["Venta cruzada o adicional", "Ibuprofeno", "Paracetamol",
                           "Omeprazol"] }
            ]
        }

        // The icon is an image without a label; each text is a text labelled as shown; frames,
        // badges, columns, buttons and chips are not exposed.
        function test_card_accessibility(data) {
            const card = part(open(), data.card)
            const expected = [{ role: "image", name: "" }]
                .concat(data.labels.map(l => ({ role: "text", name: l })))
            compare(AccessibleTree.differences(card, expected), [])
        }

        // Example: a main content width of 824 gives a room of 800 in every band and row.
        function test_price_list_columns_tile_the_room() {
            const sale = standalone(saleComponent, 824)
            const saleColumns = [[12, 280], [292, 144], [436, 144], [580, 144], [724, 88]]
            compare(rowOf(sale, "sale-header-band", "header-cell-", 5), saleColumns)
            compare(rowOf(sale, "sale-value-row", "value-cell-", 5), saleColumns)
            const purchase = standalone(purchaseComponent, 824)
            const purchaseColumns = [[12, 320], [332, 160], [492, 160], [652, 160]]
            compare(rowOf(purchase, "purchase-header-band", "header-cell-", 4), purchaseColumns)
            compare(rowOf(purchase, "purchase-value-row", "value-cell-", 4), purchaseColumns)

            // Title row, 8, the 32 px band, 8, the 40 px row.
            for (const [list, kind, texts] of [
                     [sale, "sale", ["sale-list-title", "manage-tariffs-text"]],
                     [purchase, "purchase", ["purchase-list-title",
                                             "manage-purchase-prices-text"]]]) {
                const t = part(list, kind + "-title-row").height
                compare(t, Math.max(...texts.map(n => Math.ceil(part(list, n).implicitHeight))))
                compare(list.height, t + 88)
                const band = part(list, kind + "-header-band")
                const row = part(list, kind + "-value-row")
                compare([band.x, band.y, band.width, band.height], [0, t + 8, 824, 32])
                compare([row.x, row.y, row.width, row.height], [0, t + 48, 824, 40])
            }
        }

        // A text wider than its share keeps its width and pushes the later columns right, past
        // the right margin; the header band keeps its own columns.
        function test_long_price_text_pushes_the_later_columns() {
            const longText = "1.234.567.890.123.456.789,00 € (precio con recargo de equivalencia)"
            const sale = standalone(saleComponent, 824, { subtotal: longText })
            const wide = cell(sale, "sale-value-row", 1, "value-cell-")
            const need = Math.ceil(wide.implicitWidth)
            verify(need > 144)
            compare([wide.x, wide.width], [292, need])
            const after = rowOf(sale, "sale-value-row", "value-cell-", 5).slice(2)
            compare(after, [[292 + need, 144], [292 + need + 144, 144],
                            [292 + need + 288, 88]])
            verify(after[2][0] + 88 > 812)
            compare(rowOf(sale, "sale-header-band", "header-cell-", 5)[2], [436, 144])
        }

        function test_price_list_texts_follow_the_product() {
            const form = open()
            const values = (kind, count) => {
                const out = []
                for (let i = 0; i < count; ++i)
                    out.push(cell(part(form, kind + "-price-list"), kind + "-value-row", i,
                                  "value-cell-").text)
                return out
            }
            const headers = (kind, count) => {
                const out = []
                for (let i = 0; i < count; ++i)
                    out.push(cell(part(form, kind + "-price-list"), kind + "-header-band", i,
                                  "header-cell-").text)
                return out
            }
            compare(part(form, "sale-list-title").text, "Lista de precios de venta")
            compare(part(form, "manage-tariffs-text").text, "Gestionar tarifas")
            compare(part(form, "purchase-list-title").text, "Lista de precios de compra")
            compare(part(form, "manage-purchase-prices-text").text, "Gestionar precios de compra")
            compare(headers("sale", 5), ["Tarifa", "Subtotal", "Impuestos", "Total", "Margen"])
            compare(headers("purchase", 4), ["Tarifa", "Subtotal", "Impuestos", "Total"])
            // The margin is on the price: (3,05 € − 3,20 €) / 3,05 €.
            compare(values("sale", 5),
                    ["Tarifa principal", "270,00 €", "10,80 €", "280,80 €", "-4,92%"])
            compare(values("purchase", 4), ["Tarifa principal", "3,20 €", "0,00 €", "3,20 €"])

            // Another product: its amounts and its margin at once; the fixed figure stays. The
            // taxes cell shows the retention as it is, without the "Exento" of the side panel.
            ProductsState.selectedProduct = product({ subtotal: "<b>1,00 €</b>",
                                                      retention: "0,00 €", total: "1,21 €",
                                                      cost: "0,50 €" })
            compare(values("sale", 5),
                    ["Tarifa principal", "<b>1,00 €</b>", "0,00 €", "1,21 €", "83,61%"])
            compare(values("purchase", 4), ["Tarifa principal", "0,50 €", "0,00 €", "0,50 €"])
            const markup = cell(part(form, "sale-price-list"), "sale-value-row", 1, "value-cell-")
            compare(markup.textFormat, Text.PlainText)

            // Empty fields leave empty cells; the row keeps its 40 px.
            ProductsState.selectedProduct = product({ subtotal: "", retention: "", total: "",
                                                      cost: "" })
            settle(form)
            compare(values("sale", 5), ["Tarifa principal", "", "", "", "—"])
            compare(values("purchase", 4), ["Tarifa principal", "", "0,00 €", ""])
            compare(part(form, "sale-value-row").height, 40)
        }

        // The margin agrees with the price and the purchase price the form shows beside it.
        function test_margin_agrees_with_the_shown_price_and_cost_data() {
            return [
                { tag: "sample", price: "2,50 €", cost: "1,20 €", margin: "52,00%" },
                { tag: "no cost", price: "4,95 €", cost: "0,00 €", margin: "100,00%" },
                { tag: "cost above", price: "1,00 €", cost: "1,25 €", margin: "-25,00%" },
                { tag: "no price", price: "0,00 €", cost: "1,20 €", margin: "—" }
            ]
        }

        function test_margin_agrees_with_the_shown_price_and_cost(data) {
            const form = open({ comparePrice: data.price, cost: data.cost })
            compare(findChild(part(form, "price-figure"), "pair-value").text, data.price)
            compare(findChild(part(form, "purchase-price-figure"), "pair-value").text, data.cost)
            const margin = cell(part(form, "sale-price-list"), "sale-value-row", 4, "value-cell-")
            compare(margin.text, data.margin)
            compare(margin.Accessible.name, data.margin)
            // Drawn whole inside its column, at the row's right margin.
            verify(margin.implicitWidth <= margin.width, data.tag)
        }

        function test_price_list_look() {
            const form = open()
            const sale = part(form, "sale-price-list")
            const band = part(sale, "sale-header-band")
            const row = part(sale, "sale-value-row")
            compare([band.color, band.radius], [Colors.slate100, 4])
            compare([row.color, row.radius, row.border.width, row.border.color],
                    [Colors.transparent, 4, 1, Colors.slate100])
            const header = i => cell(sale, "sale-header-band", i, "header-cell-")
            const value = i => cell(sale, "sale-value-row", i, "value-cell-")
            compare([header(0).horizontalAlignment, header(3).horizontalAlignment],
                    [Text.AlignLeft, Text.AlignRight])
            compare([header(2).font.pixelSize, header(2).font.weight, header(2).color,
                     header(2).height], [11, Font.Bold, Colors.slate500, 32])
            compare([value(0).horizontalAlignment, value(4).horizontalAlignment],
                    [Text.AlignLeft, Text.AlignRight])
            compare([0, 1, 2, 3, 4].map(i => value(i).font.weight),
                    [Font.DemiBold, Font.Normal, Font.Normal, Font.DemiBold, Font.DemiBold])
            compare(value(4).color, Colors.emerald500)
            compare([value(1).color, value(1).font.pixelSize, value(1).height],
                    [Colors.slate800, 12, 40])
            const action = part(sale, "manage-tariffs-text")
            compare([action.color, action.font.pixelSize, action.font.weight],
                    [Colors.blue500, 12, Font.DemiBold])
            const title = part(sale, "sale-list-title")
            compare([title.color, title.font.pixelSize, title.font.weight, title.x],
                    [Colors.slate800, 14, Font.Bold, 0])
            // The action text ends at the right edge of the list.
            fuzzyCompare(action.x + action.width, sale.width, 0.01)
            compare(title.height, part(sale, "sale-title-row").height)

            // The blue texts only look like links: a click changes nothing.
            const before = JSON.stringify(ProductsState.selectedProduct)
            form.mainPanel.contentY = form.mainPanel.contentHeight - form.mainPanel.height
            settle(form)
            mouseClick(action)
            mouseClick(part(form, "manage-purchase-prices-text"))
            verify(ProductsState.detailOpen)
            compare(JSON.stringify(ProductsState.selectedProduct), before)
        }

        function test_price_list_accessibility() {
            const form = open()
            const labels = ["Lista de precios de venta", "Gestionar tarifas", "Tarifa",
                            "Subtotal", "Impuestos", "Total", "Margen", "Tarifa principal",
                            "270,00 €", "10,80 €", "280,80 €", "-4,92%"]
            compare(AccessibleTree.differences(part(form, "sale-price-list"),
                                               labels.map(l => ({ role: "text", name: l }))), [])
            const purchase = ["Lista de precios de compra", "Gestionar precios de compra",
                              "Tarifa", "Subtotal", "Impuestos", "Total", "Tarifa principal",
                              "3,20 €", "0,00 €", "3,20 €"]
            compare(AccessibleTree.differences(part(form, "purchase-price-list"),
                                               purchase.map(l => ({ role: "text", name: l }))),
                    [])
        }

        // The form still sits as before; in the main column each block follows the one above
        // 20 further, the price lists last; the column is the panel's content and scrolls.
        function test_main_column_and_scrolling() {
            const form = open()
            const card = part(form, "form-card")
            const body = part(form, "form-body")
            const p = body.mapToItem(card, 0, 0)
            compare([p.x, p.y, body.width, body.height], [24, 113, 902, 623])
            const main = form.mainPanel
            const column = main.column
            const blocks = []
            for (let i = 0; i < column.children.length; ++i) {
                const c = column.children[i]
                if (c.visible)
                    blocks.push(c)
            }
            for (let i = 1; i < blocks.length; ++i)
                fuzzyCompare(blocks[i].y, blocks[i - 1].y + blocks[i - 1].height + 20, 0.01)
            const sale = part(form, "sale-price-list")
            const purchase = part(form, "purchase-price-list")
            compare(blocks[blocks.length - 2], sale)
            compare(blocks[blocks.length - 1], purchase)
            compare(sale.height, sale.minimumHeight)
            compare([sale.x, sale.width, purchase.width], [0, main.contentWidth, main.contentWidth])
            compare(main.contentHeight, purchase.y + purchase.height)
            verify(main.contentHeight > main.height)

            // The wheel scrolls the main panel down to its end and no further.
            const end = main.contentHeight - main.height
            for (let i = 0; i < 20 && main.contentY < end; ++i)
                mouseWheel(main, main.width / 2, main.height / 2, 0, -240)
            tryCompare(main, "contentY", end, 2000)
            compare(main.contentX, 0)
        }

        // A price text wider than the panel can hold widens the main column, and the panel
        // scrolls sideways instead of squeezing the columns.
        function test_long_price_text_widens_the_main_column() {
            const longText = "9".repeat(120) + ",00 €"
            const form = open({ total: longText })
            const main = form.mainPanel
            const sale = part(form, "sale-price-list")
            const row = part(sale, "sale-value-row")
            verify(row.BoxLayout.minimumWidth > main.width)
            compare(main.contentWidth, main.column.minimumWidth)
            verify(main.contentWidth >= row.BoxLayout.minimumWidth)
            compare(sale.width, main.contentWidth)
            const total = cell(sale, "sale-value-row", 3, "value-cell-")
            compare(total.width, Math.ceil(total.implicitWidth))
        }
    }
}
