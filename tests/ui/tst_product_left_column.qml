import QtQuick
import QtQuick.Controls
import QtTest
import Dosario.Core
import Dosario.State
import Dosario.Widgets
import Dosario.Products
import Dosario.Testing
import "accessible_label_table.js" as LabelTable

// The detail form's header bar and side panel: the action buttons' inner row, the images, notes
// and files blocks, the reports list, the picture preview, the "⋮" product menu and what
// assistive technology reads of the header and the side panel.
Item {
    id: host
    width: 1400
    height: 900

    Component { id: viewComponent; ProductsView {} }
    Component { id: headerComponent; ProductDetailHeader { width: 902; height: 48 } }

    // A row laid out like the header's right group, over fixed-width stand-ins for its buttons.
    Component {
        id: rightRowComponent

        BoxLayout {
            property alias first: first
            property alias second: second
            property alias third: third
            property alias more: more

            height: 48
            orientation: Qt.Horizontal
            spacing: 12
            alignment: BoxLayout.End
            Item { id: first; BoxLayout.minimumWidth: 146; BoxLayout.preferredWidth: 146; BoxLayout.horizontalStretch: 0 }
            Item { id: second; BoxLayout.minimumWidth: 156; BoxLayout.preferredWidth: 156; BoxLayout.horizontalStretch: 0 }
            Item { id: third; BoxLayout.minimumWidth: 136; BoxLayout.preferredWidth: 136; BoxLayout.horizontalStretch: 0 }
            Item { id: more; BoxLayout.fixedWidth: 36; BoxLayout.horizontalStretch: 0 }
        }
    }

    TestCase {
        id: test
        name: "ProductLeftColumn"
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

        function rect(item, ancestor) {
            const p = item.mapToItem(ancestor, 0, 0)
            return [Math.round(p.x * 100) / 100, Math.round(p.y * 100) / 100,
                    Math.round(item.width * 100) / 100, Math.round(item.height * 100) / 100]
        }

        // The items of a list property, as an array.
        function items(list) {
            const out = []
            for (let i = 0; i < list.length; ++i)
                out.push(list[i])
            return out
        }

        function picture(name) {
            return Qt.resolvedUrl("products/" + name)
        }

        // Inside each action button the icon sits at x 12 on the button's top edge and the label
        // follows 8 further, filling the button's height; the button hugs the two.
        function test_action_buttons_lay_out_icon_and_label_in_one_row() {
            const header = createTemporaryObject(headerComponent, host,
                                                 { product: product() })
            // As the window lays it out, without forcing any layout.
            waitForRendering(header)
            for (const name of ["update-stock-button", "stock-history-button",
                                "stock-alert-button"]) {
                const button = part(header, name)
                const face = part(button, "button-face")
                const icon = part(button, "action-icon")
                const label = part(button, "action-label")
                const w = Math.ceil(label.implicitWidth)
                compare(face.width, w + 46, name)
                compare(rect(icon, face), [12, 0, 14, 14], name)
                compare(rect(label, face), [34, 0, w, 36], name)
                // The drawing covers its 14 × 14 box, the way up it is drawn in (without
                // shaders it is turned over, about its middle).
                const drawing = icon.children[0]
                const drawn = drawing.mapToItem(icon, Qt.rect(0, 0, drawing.width, drawing.height))
                compare([drawn.x, drawn.y, drawn.width, drawn.height], [0, 0, 14, 14], name)
                fuzzyCompare(drawing.width * drawing.scale, 14, 1e-6)
            }
        }

        // The header's right row over the example widths: buttons at 0, 158 and 326, "⋮" at
        // 474, 510 in all; given 48 more, the spare width goes before the first button.
        function test_right_row_solves_the_example_widths() {
            const row = createTemporaryObject(rightRowComponent, host)
            compare(row.recordOf(Qt.Horizontal).preferred, 510)
            row.width = 510
            row.forceLayout()
            compare([row.first.x, row.second.x, row.third.x, row.more.x], [0, 158, 326, 474])
            compare([row.first.width, row.second.width, row.third.width], [146, 156, 136])
            row.width = 558
            row.forceLayout()
            compare(row.first.x, 48)
        }

        function test_summary_groups_stack_under_the_details() {
            const form = open({ image: picture("wide-picture.svg") })
            const side = form.sidePanel
            const W = side.contentWidth
            const details = part(form, "details-block")
            const images = part(form, "images-block")
            const notes = part(form, "notes-files-block")
            const reports = part(form, "reports-list")
            compare(images.y, details.y + details.height + 20)
            compare(notes.y, images.y + images.height + 20)
            compare(reports.y, notes.y + notes.height + 20)
            compare(side.contentHeight, reports.y + reports.height)
            for (const block of [images, notes, reports])
                compare([block.x, block.width], [0, W])
            // The tiles keep their 36 at the start of the strip, and the strip does not hold the
            // side panel to its 80.
            const title = part(images, "images-title")
            const strip = part(images, "image-strip")
            compare(strip.y, title.height + 8)
            compare(rect(part(images, "thumbnail-tile"), strip), [0, 0, 36, 36])
            compare(rect(part(images, "add-image-button"), strip), [44, 0, 36, 36])
            compare(rect(part(images, "thumbnail"), part(images, "thumbnail-tile")),
                    [1.8, 1.8, 32.4, 32.4])
            verify(images.recordOf(Qt.Horizontal).max > 1e6)
            verify(side.width > 80)
            const sign = part(images, "add-image-sign")
            fuzzyCompare(sign.x, (36 - sign.width) / 2, 0.001)
            fuzzyCompare(sign.y, (36 - sign.height) / 2, 0.001)

            // Each link's text begins half the row's spare width after its "+".
            for (const group of ["notes-group", "files-group"]) {
                const g = part(notes, group)
                const link = part(g, "group-link")
                const plus = part(link, "link-sign")
                const text = part(link, "link-text")
                const w1 = Math.ceil(plus.implicitWidth)
                const w2 = Math.ceil(text.implicitWidth)
                const spare = W - 6 - w1 - w2
                compare(link.y, part(g, "group-title").height + 4, group)
                fuzzyCompare(text.x, w1 + spare / 2 + 6, 0.01)
                compare(text.height, link.height, group)
            }
            compare(part(part(notes, "notes-group"), "group-title").text, "Notas")
            compare(part(part(notes, "notes-group"), "link-text").text, "Nueva nota")
            compare(part(part(notes, "files-group"), "group-title").text, "Archivos")
            compare(part(part(notes, "files-group"), "link-text").text, "Subir archivo")
            compare(part(notes, "files-group").y, part(notes, "notes-group").height + 12)
        }

        function test_reports_list_rows() {
            const form = open()
            const reports = part(form, "reports-list")
            const W = form.sidePanel.contentWidth
            const list = reports.rows
            compare(list.y, part(reports, "reports-title").height + 8)
            compare(list.height, 146)
            const rows = items(list.children).filter(c => c.objectName === "report-link-row")
            compare(rows.map(r => part(r, "label-text").text),
                    ["Compradores del producto", "Presupuestado", "Proveedores del producto",
                     "Histórico precio de compra"])
            compare(rows.map(r => r.index), [0, 1, 2, 3])
            const w = Math.round(W * 100) / 100
            compare(rows.map(r => rect(r, list)), [[0, 0, w, 32], [0, 38, w, 32], [0, 76, w, 32],
                                                   [0, 114, w, 32]])
            for (const r of rows) {
                const label = part(r, "label-text")
                compare(label.x, 12)
                fuzzyCompare(label.y, (32 - label.height) / 2, 0.001)
                compare(label.width, label.implicitWidth)
                compare(r.color, Colors.white)
                compare(r.border.color, Colors.slate200)
            }
            // Only the row under the pointer turns grey, and a click opens nothing.
            form.sidePanel.contentY = form.sidePanel.contentHeight - form.sidePanel.height
            waitForRendering(form)
            mouseMove(rows[1], 20, 16)
            tryCompare(rows[1], "color", Colors.slate100)
            compare(rows[0].color, Colors.white)
            mouseMove(rows[2], 20, 16)
            tryCompare(rows[1], "color", Colors.white)
            tryCompare(rows[2], "color", Colors.slate100)
            const before = JSON.stringify(ProductsState.selectedProduct)
            for (const r of rows)
                mouseClick(r, 20, 16)
            verify(ProductsState.detailOpen)
            compare(JSON.stringify(ProductsState.selectedProduct), before)
        }

        // A long report name keeps its natural width; a list 0 wide keeps its rows and spacing.
        function test_report_row_long_label_and_no_width() {
            const form = open({}, 500, 800)
            const list = part(form, "reports-list").rows
            const row = items(list.children).filter(c => c.objectName === "report-link-row")[3]
            row.label = "Histórico precio de compra con un nombre mucho más largo que la columna"
            const label = part(row, "label-text")
            compare(label.width, label.implicitWidth)
            verify(label.width + 12 > row.width)
            compare(label.lineCount, 1)
            list.width = 0
            list.forceLayout()
            compare(items(list.children).filter(c => c.objectName === "report-link-row")
                    .map(r => [r.y, r.height]), [[0, 32], [38, 32], [76, 32], [114, 32]])
        }

        function test_thumbnail_follows_the_product_and_bad_pictures_leave_it_empty() {
            const form = open({ image: picture("tall-picture.svg") })
            const thumb = part(form, "thumbnail")
            compare(thumb.status, Image.Ready)
            fuzzyCompare(thumb.paintedHeight, 32.4, 0.01)
            fuzzyCompare(thumb.paintedWidth, 3.24, 0.01)
            ProductsState.selectedProduct = product({ image: picture("wide-picture.svg") })
            compare(thumb.status, Image.Ready)
            fuzzyCompare(thumb.paintedWidth, 32.4, 0.01)
            fuzzyCompare(thumb.paintedHeight, 8.1, 0.01)
            for (const bad of [picture("missing.png"), picture("DetailStandIn.qml"), ""]) {
                ProductsState.selectedProduct = product({ image: bad })
                verify(thumb.status === Image.Error || thumb.status === Image.Null, bad)
                compare(rect(part(form, "thumbnail-tile"), part(form, "image-strip")),
                        [0, 0, 36, 36], bad)
            }
        }

        // The add tile turns grey under the pointer and does nothing; the "+" lines are not
        // links.
        function test_add_tile_hover_and_inert_links() {
            const form = open()
            const add = part(form, "add-image-button")
            compare(add.color, Colors.white)
            compare(part(form, "add-image-touch").cursorShape, Qt.PointingHandCursor)
            mouseMove(add, 18, 18)
            tryCompare(add, "color", Colors.slate100)
            const before = JSON.stringify(ProductsState.selectedProduct)
            mouseClick(add, 18, 18)
            for (const group of ["notes-group", "files-group"])
                mouseClick(part(part(form, group), "link-text"), 2, 2)
            verify(ProductsState.detailOpen)
            compare(JSON.stringify(ProductsState.selectedProduct), before)
            verify(form.imagePreview === null)
            mouseMove(form, 2, 2)
            tryCompare(add, "color", Colors.white)
            // Nothing in the links reacts to the pointer.
            const notes = part(form, "notes-files-block")
            const touches = []
            const walk = item => {
                if (item.hoverEnabled !== undefined && item.cursorShape !== undefined)
                    touches.push(item)
                for (const c of items(item.children))
                    walk(c)
            }
            walk(notes)
            compare(touches.length, 0)
        }

        // The preview: 400 × 400 at (10, 10) from the image card, the picture fitted in the
        // 380 × 380 inside; the close button's corner 8 from the frame's.
        function test_image_preview_opens_over_the_card() {
            const form = open({ image: picture("tall-picture.svg") })
            const card = form.imageCard
            mouseClick(part(card, "image-touch"), 30, 30)
            const preview = form.imagePreview
            verify(preview !== null)
            tryCompare(preview, "opened", true)
            compare(preview.parent, card)
            compare([preview.x, preview.y, preview.width, preview.height], [10, 10, 400, 400])
            const frame = part(preview.contentItem, "preview-frame")
            compare(rect(frame, card), [10, 10, 400, 400])
            compare(frame.border.width, 2)
            compare(frame.border.color, Colors.brand)
            const pic = preview.picture
            compare(rect(pic, frame), [10, 10, 380, 380])
            compare([preview.naturalWidth, preview.naturalHeight], [100, 1000])
            fuzzyCompare(pic.paintedWidth, 38, 0.01)
            fuzzyCompare(pic.paintedHeight, 380, 0.01)
            compare(pic.fillMode, Image.PreserveAspectFit)
            const close = part(frame, "close-button")
            compare(rect(close, frame), [368, 8, 24, 24])
            compare(close.radius, 12)
            const glyph = part(close, "close-glyph")
            compare(glyph.text, "✕")
            fuzzyCompare(glyph.x, (24 - glyph.width) / 2, 0.001)
            fuzzyCompare(glyph.y, (24 - glyph.height) / 2, 0.001)

            // A new product shows at once in the open preview.
            ProductsState.selectedProduct = product({ image: picture("wide-picture.svg") })
            compare([preview.naturalWidth, preview.naturalHeight], [800, 200])

            mouseClick(part(close, "close-touch"))
            tryVerify(() => form.imagePreview === null, 1000)
            verify(ProductsState.detailOpen)
        }

        // Each click shows a fresh preview and closes the one before: never two at once. A click
        // inside or a press outside closes it too.
        function test_image_preview_reopens_and_closes() {
            const form = open({ image: picture("wide-picture.svg") })
            const touch = part(form.imageCard, "image-touch")
            const shown = () => items(form.Overlay.overlay.children).filter(c => c.visible).length
            form.openImagePreview()
            const first = form.imagePreview
            tryCompare(first, "opened", true)
            form.openImagePreview()
            const second = form.imagePreview
            verify(second !== first)
            tryCompare(second, "opened", true)
            tryVerify(() => shown() === 1, 1000)

            mouseClick(second.picture, 100, 100)
            tryVerify(() => form.imagePreview === null, 1000)
            mouseClick(touch, 30, 30)
            tryCompare(form.imagePreview, "opened", true)
            mouseClick(part(form, "header-divider"))
            tryVerify(() => form.imagePreview === null, 1000)
            verify(ProductsState.detailOpen)
        }

        function test_image_preview_without_a_picture() {
            for (const bad of ["", picture("missing.png")]) {
                const form = open({ image: bad })
                form.openImagePreview()
                const preview = form.imagePreview
                tryCompare(preview, "opened", true)
                compare([preview.width, preview.height], [400, 400], bad)
                compare([preview.naturalWidth, preview.naturalHeight], [0, 0], bad)
                compare(preview.picture.paintedWidth, 0, bad)
                verify(part(preview.contentItem, "close-button").visible, bad)
                preview.close()
            }
        }

        // The product menu: 200 × 73 with its right edge on the "⋮" button's and its top 4 below
        // it; rows at 4 and 37 around the divider; hovering greys one row; an entry only closes.
        function test_product_menu_geometry_hover_and_entries() {
            const form = open()
            const more = part(form, "more-button")
            const menu = form.header.actionsMenu
            mouseClick(part(form, "more-touch"))
            tryCompare(menu, "opened", true)
            const card = part(menu.contentItem, "menu-card")
            compare(rect(card, more), [-164, 40, 200, 73])
            compare(card.mapToItem(more, card.width, 0).x, more.width)
            const first = part(card, "first-row")
            const second = part(card, "second-row")
            compare(rect(first, card), [4, 4, 192, 32])
            compare(rect(part(card, "row-separator"), card), [4, 36, 192, 1])
            compare(rect(second, card), [4, 37, 192, 32])
            compare(part(first, "first-label").x, 12)
            compare(part(first, "first-label").font.pixelSize, 13)
            compare(part(second, "second-label").color, Colors.red500)
            mouseMove(first, 20, 16)
            tryCompare(first, "color", Colors.slate100)
            compare(second.color, Colors.transparent)
            mouseMove(second, 20, 16)
            tryCompare(second, "color", Colors.slate100)
            tryCompare(first, "color", Colors.transparent)

            // A press outside closes it; "⋮" shows it again at the same place.
            mouseClick(part(form, "header-divider"))
            tryCompare(menu, "visible", false)
            mouseClick(part(form, "more-touch"))
            tryCompare(menu, "opened", true)
            compare(rect(card, more), [-164, 40, 200, 73])
            const before = JSON.stringify(ProductsState.selectedProduct)
            mouseClick(part(second, "second-touch"))
            tryCompare(menu, "visible", false)
            verify(ProductsState.detailOpen)
            compare(JSON.stringify(ProductsState.selectedProduct), before)
        }

        // What assistive technology reads: every text by what it shows, the pictures and icons
        // as images with no label, nothing else.
        function test_header_and_side_panel_accessibility() {
            const form = open({ image: picture("wide-picture.svg"), name: "<b>Gel</b>",
                                description: "Gel & crema" })
            const text = name => ({ role: "text", name: name })
            const image = { role: "image", name: "" }
            compare(AccessibleTree.differences(form.header, [
                text("←"), text("CN 712345"), text("<b>Gel</b>"),
                image, text("Actualizar stock"), image, text("Historial de stock"),
                image, text("Alerta de stock"), text("⋮")]), [])
            const reports = ["Compradores del producto", "Presupuestado",
                             "Proveedores del producto", "Histórico precio de compra"]
            const side = [
                image,
                text("Stock"), text("12 ud"), text("Precio"), text("3,05 €"),
                text("Precio compra"), text("3,20 €"), text("Coste"), text("3,20 €"),
                text("SKU"), text("712345"), text("Impuestos"), text("Exento"),
                text("Descripción"), text("Gel & crema"),
                text("Imágenes"), image, text("+"),
                text("Notas"), text("+"), text("Nueva nota"),
                text("Archivos"), text("+"), text("Subir archivo"),
                text("Informes de producto")]
            compare(AccessibleTree.differences(form.sidePanel,
                side.concat(LabelTable.expected("ProductsView", "option list",
                                                { options: reports }))), [])

            // A new product is read at once; no label carries a role word or an action.
            ProductsState.selectedProduct = product({ name: "Dalsy", cn: "", retention: "1,00 €" })
            settle(form)
            const nodes = AccessibleTree.nodes(form.header)
            compare(nodes[1].name, "CN ")
            compare(nodes[2].name, "Dalsy")
            for (const n of AccessibleTree.nodes(form.sidePanel).concat(nodes))
                compare([n.description, n.value, n.actions], ["", "", ""], n.name)
            verify(AccessibleTree.nodes(form.sidePanel).some(n => n.name === "1,00 €"))
        }

        function test_preview_and_menu_accessibility() {
            const form = open({ image: picture("wide-picture.svg") })
            form.openImagePreview()
            tryCompare(form.imagePreview, "opened", true)
            compare(AccessibleTree.differences(form.imagePreview.contentItem,
                                               [{ role: "image", name: "" },
                                                { role: "text", name: "✕" }]), [])
            form.imagePreview.close()
            const menu = form.header.actionsMenu
            mouseClick(part(form, "more-touch"))
            tryCompare(menu, "opened", true)
            compare(AccessibleTree.differences(menu.contentItem,
                        LabelTable.expected("ProductsView", "clone and delete menu",
                                            { first: "Clonar producto", second: "Eliminar" })),
                    [])
            menu.close()
        }
    }
}
