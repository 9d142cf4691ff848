import QtQuick
import QtTest
import Dosario.Core
import Dosario.State
import Dosario.Products

// The product detail form inside ProductsView: its placement and card stack, the header bar
// (chip, name, action buttons, back and the product menu), the two panels' share of the body
// (a huge picture included) and the side panel's picture, key figures and details.
Item {
    id: host
    width: 1400
    height: 900

    Component { id: viewComponent; ProductsView {} }

    TestCase {
        id: test
        name: "ProductDetailForm"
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
                          subtotal: "270,00 €", retention: "0,00 €", total: "280,80 €",
                          date: "01/05/2026 10:00" }
            return Object.assign(row, extra || {})
        }

        // A 1000 × 800 products screen with the form open on `extra`'s product.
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

        function rect(item, ancestor) {
            const p = item.mapToItem(ancestor, 0, 0)
            return [Math.round(p.x * 100) / 100, Math.round(p.y * 100) / 100,
                    Math.round(item.width * 100) / 100, Math.round(item.height * 100) / 100]
        }

        function test_form_placement_and_card_stack() {
            const form = open()
            compare(rect(part(form, "form-shadow"), form), [25, 20, 950, 760])
            const card = part(form, "form-card")
            compare(rect(part(form, "header-bar"), card), [24, 24, 902, 48])
            compare(rect(part(form, "header-divider"), card), [24, 92, 902, 1])
            compare(rect(part(form, "form-body"), card), [24, 113, 902, 623])
            // The panels fill the body and the main panel follows the side panel 32 further.
            const side = form.sidePanel
            const main = form.mainPanel
            compare(side.height, 623)
            compare(main.x, side.width + 32)
            fuzzyCompare(side.width + main.width, 870, 0.01)
        }

        function test_header_groups_hug_their_texts() {
            const form = open()
            const left = part(form, "header-left")
            const chip = part(form, "code-chip")
            const chipText = part(form, "code-chip-text")
            const name = part(form, "product-name-title")
            compare(chipText.text, "CN 712345")
            compare(name.text, "Ibuprofeno Cinfa 600 mg")
            compare(rect(part(form, "back-button"), left), [0, 6, 36, 36])
            compare(rect(chip, left), [52, 10, Math.ceil(chipText.implicitWidth) + 16, 28])
            compare(chipText.x, 8)
            compare(name.x, 52 + chip.width + 16)
            compare(left.width, name.x + Math.ceil(name.implicitWidth))

            const right = part(form, "header-right")
            const header = part(form, "header-bar")
            compare(right.x + right.width, header.width)
            let x = 0
            for (const button of ["update-stock-button", "stock-history-button",
                                  "stock-alert-button"]) {
                const b = part(form, button)
                const label = part(b, "action-label")
                compare(rect(part(b, "button-face"), right),
                        [x, 6, Math.ceil(label.implicitWidth) + 46, 36], button)
                compare(label.x, 34, button)
                x += b.width + 12
            }
            compare(rect(part(form, "more-button"), right), [x, 6, 36, 36])
            compare(right.width, x + 36)
        }

        function test_header_follows_the_product_and_empty_texts() {
            const form = open()
            ProductsState.selectedProduct = product({ cn: "", name: "" })
            settle(form)
            compare(part(form, "code-chip-text").text, "CN ")
            compare(part(form, "product-name-title").width, 0)
            const chip = part(form, "code-chip")
            compare(part(form, "product-name-title").x, 52 + chip.width + 16)
            // Plain text: markup in a name is shown as typed.
            ProductsState.selectedProduct = product({ name: "<b>Gel</b>" })
            compare(part(form, "product-name-title").text, "<b>Gel</b>")
            compare(part(form, "product-name-title").textFormat, Text.PlainText)
        }

        function test_back_closes_the_form_and_action_buttons_do_nothing() {
            const form = open()
            const before = JSON.stringify(ProductsState.selectedProduct)
            for (const button of ["update-stock-button", "stock-history-button",
                                  "stock-alert-button"])
                mouseClick(part(form, button))
            verify(ProductsState.detailOpen)
            compare(JSON.stringify(ProductsState.selectedProduct), before)
            // A click on the card's empty space stays in the form.
            mouseClick(part(form, "form-card"), 475, 740)
            verify(ProductsState.detailOpen)
            mouseClick(part(form, "back-touch"))
            verify(!ProductsState.detailOpen)
            compare(JSON.stringify(ProductsState.selectedProduct), before)
        }

        function test_product_menu_entries_only_close_it() {
            const form = open()
            const menu = form.header.actionsMenu
            for (const entry of ["first-touch", "second-touch"]) {
                mouseClick(part(form, "more-touch"))
                tryVerify(() => menu.opened, 1000, entry)
                compare([menu.x, menu.y, menu.width, menu.height], [-164, 40, 200, 73])
                compare(part(menu.contentItem, "first-label").text, "Clonar producto")
                compare(part(menu.contentItem, "second-label").text, "Eliminar")
                mouseClick(part(menu.contentItem, entry))
                tryVerify(() => !menu.visible, 1000, entry)
                verify(ProductsState.detailOpen)
            }
        }

        // Pictures up to the side panel's 30 % share lay out as they ask; a larger one is held
        // at that share, so the main panel keeps its room.
        function test_picture_width_is_capped_at_the_side_share() {
            const large = open({ image: Qt.resolvedUrl("products/large-picture.svg") })
            const card = large.imageCard
            compare(card.naturalWidth, 1200)
            compare(large.sideShare, 261)
            verify(large.mainPanel.width > 0)
            verify(large.sidePanel.width < 870 - large.mainPanel.width + 1)
            fuzzyCompare(large.sidePanel.width + large.mainPanel.width, 870, 0.01)
            verify(large.mainPanel.width >= 0.7 * (870 - 261))

            const small = open({ image: Qt.resolvedUrl("products/wide-picture.svg") })
            compare(small.imageCard.naturalWidth, 800)
            compare(small.imageCard.BoxLayout.preferredWidth, 261)
            const narrow = open({ image: Qt.resolvedUrl("products/wide-picture.svg") }, 3000, 800)
            compare(narrow.imageCard.BoxLayout.preferredWidth, 800)
        }

        function test_picture_card_zooms_and_missing_picture_leaves_it_empty() {
            const form = open({ image: Qt.resolvedUrl("products/missing.png") })
            const card = form.imageCard
            const picture = part(card, "product-image")
            compare([card.x, card.y, card.height], [0, 0, 220])
            compare(card.width, form.sidePanel.contentWidth)
            compare(picture.status, Image.Error)
            compare(card.naturalWidth, 0)
            tryCompare(picture, "width", card.width, 1000)
            compare(picture.height, 220)
            mouseMove(card, 20, 20)
            tryCompare(picture, "height", 286, 1000)
            compare(picture.width, card.width * 1.3)
            compare(picture.y, -33)
            mouseMove(form, 2, 2)
            tryCompare(picture, "height", 220, 1000)
        }

        function test_key_figures_and_details_texts_data() {
            return [
                { tag: "zero tax", stock: 12, retention: "0,00 €", stockText: "12 ud",
                  taxes: "Exento" },
                { tag: "negative stock", stock: -3, retention: "0,72 €", stockText: "-3 ud",
                  taxes: "0,72 €" },
                { tag: "no grouping", stock: 1500, retention: "0,00€", stockText: "1500 ud",
                  taxes: "0,00€" },
                { tag: "trailing space", stock: 0, retention: "0,00 € ", stockText: "0 ud",
                  taxes: "0,00 € " },
                { tag: "empty", stock: 0, retention: "", stockText: "0 ud", taxes: "" }
            ]
        }

        function test_key_figures_and_details_texts(data) {
            const form = open({ stock: data.stock, retention: data.retention })
            const value = name => part(part(form, name), "pair-value").text
            compare(value("stock-figure"), data.stockText)
            compare(value("taxes-pair"), data.taxes)
            compare(value("price-figure"), "3,05 €")
            compare(value("purchase-price-figure"), "3,20 €")
            compare(value("cost-figure"), "3,20 €")
            compare(value("sku-pair"), "712345")
        }

        function test_side_column_stacks_card_grid_and_details() {
            const wordy = "Comprimidos recubiertos con película, envase de cuarenta unidades "
                       + "para tratamiento sintomático del dolor leve o moderado"
            const form = open({ description: wordy })
            const grid = part(form, "key-figures-grid")
            const details = part(form, "details-block")
            compare([grid.y, grid.height], [240, 48])
            compare(details.y, 308)
            // Labels at the top of each pair; the grid's left-over width shared equally.
            const stock = part(form, "stock-figure")
            compare(part(stock, "pair-label").y, 0)
            compare(stock.x, 0)
            // The description wraps at the panel's width and the details block grows with it.
            const description = part(part(form, "description-pair"), "pair-value")
            compare(description.width, form.sidePanel.contentWidth)
            verify(description.lineCount > 1)
            const last = part(form, "reports-list")
            compare(form.sidePanel.contentHeight, last.y + last.height)
        }

        function test_stock_cards_texts_and_rows() {
            const form = open({ stock: -3, costValue: "" })
            const label = (card, name) => part(part(form, card), name).text
            compare(label("total-stock-card", "value-label"), "-3 unidades")
            compare(label("total-stock-card", "detail-label"), "Coste total ")
            compare(label("sold-this-month-card", "value-label"), "7 unidades")
            compare(label("sold-this-month-card", "detail-label"), "↓ -75%")
            compare(label("sold-last-year-card", "value-label"), "15 unidades")
            compare(findChild(part(form, "sold-last-year-card"), "detail-label"), null)
            compare(label("stock-alarm-card", "action-label"), "Asignar alarma de stock")
            ProductsState.selectedProduct = product({ stock: 1500, costValue: "144,00 €" })
            compare(label("total-stock-card", "value-label"), "1500 unidades")
            compare(label("total-stock-card", "detail-label"), "Coste total 144,00 €")

            settle(form)
            const rows = part(form, "stock-card-rows")
            const first = part(form, "total-stock-card")
            compare(rect(part(first, "icon-badge"), first), [12, 12, 32, 32])
            compare(part(first, "content-column").x, 56)
            // Each card of a row gets its needs plus an equal share of the spare width.
            const cards = ["total-stock-card", "sold-this-month-card", "stock-alarm-card"]
                .map(n => part(form, n))
            const spare = cards.map(c => c.width - c.BoxLayout.preferredWidth)
            compare(spare[1], spare[0])
            compare(spare[2], spare[0])
            compare(cards[0].height, 80)
            compare(part(form, "sold-last-year-card").mapToItem(rows, 0, 0).y, 96)
            compare(cards[2].x, cards[1].x + cards[1].width + 16)
        }

        // Clicking the alarm card's button changes nothing.
        function test_alarm_button_has_no_action() {
            const form = open()
            const before = JSON.stringify(ProductsState.selectedProduct)
            mouseClick(part(form, "action-touch"))
            verify(ProductsState.detailOpen)
            compare(JSON.stringify(ProductsState.selectedProduct), before)
        }
    }
}
