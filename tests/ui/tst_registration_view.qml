import QtQuick
import QtTest
import Dosario.State
import Dosario.Widgets
import Dosario.Registration
import Dosario.Shell
import Dosario.Testing
import "accessible_label_table.js" as Labels

// RegistrationView against the window's RegistrationState: the scan field, the empty state and
// the items panel (geometry, button text, scrolling content), the rows' buttons and expiry
// cells, the expiry pop-up (which row a date lands in, the year range), the pane host, and what
// assistive technology sees.
Item {
    id: host
    width: 1400
    height: 900

    Component { id: viewComponent; RegistrationView {} }
    Component { id: paneComponent; PaneViewer { width: 900; height: 700 } }

    SignalSpy { id: scans; target: RegistrationState; signalName: "barcodeScanned" }
    SignalSpy { id: clears; target: RegistrationState; signalName: "clearRequested" }
    SignalSpy { id: registers; target: RegistrationState; signalName: "registerAllRequested" }
    SignalSpy { id: quantities; target: RegistrationState; signalName: "setItemQuantity" }
    SignalSpy { id: removals; target: RegistrationState; signalName: "removeItem" }
    SignalSpy { id: expiries; target: RegistrationState; signalName: "setItemExpiry" }

    TestCase {
        id: test
        name: "RegistrationView"
        when: windowShown

        readonly property var spies: [scans, clears, registers, quantities, removals, expiries]

        function init() {
            RegistrationState.items.clear()
            RegistrationState.itemCount = 0
            RegistrationState.statusText = "Listo para procesar artículos..."
            RegistrationState.statusIsError = false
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

        function settle(v) {
            waitForRendering(v)
            for (let pass = 0; pass < 4; ++pass)
                layoutNow(v)
        }

        function make(w, h) {
            const v = createTemporaryObject(viewComponent, host, { width: w, height: h || 700 })
            settle(v)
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

        function addItem(code, extra) {
            const row = { nationalCode: code, name: "", quantity: 1, expiry: "", expiryText: "",
                          simpleCode: false }
            RegistrationState.items.append(Object.assign(row, extra || {}))
        }

        function args(spy, i) {
            return [spy.signalArguments[i][0], spy.signalArguments[i][1]]
        }

        function rows(v) {
            return part(v, "item-rows")
        }

        // --- scan field ----------------------------------------------------------------------

        function test_enter_hands_on_non_empty_texts_unchanged() {
            const v = make(900)
            const field = part(v, "scan-field")
            field.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(scans.count, 0, "an empty field raises nothing")
            for (const code of ["   ", "8470006622131", " 01084700 "]) {
                field.text = code
                keyClick(Qt.Key_Return)
                compare(field.text, "")
                verify(field.activeFocus, "the field keeps the focus")
            }
            compare(scans.count, 3)
            compare([scans.signalArguments[0][0], scans.signalArguments[1][0],
                     scans.signalArguments[2][0]], ["   ", "8470006622131", " 01084700 "])
        }

        function test_scan_field_width_data() {
            return [
                { tag: "wide", w: 1600 }, { tag: "medium", w: 500 }, { tag: "narrow", w: 260 },
                { tag: "too narrow", w: 150 }
            ]
        }

        function test_scan_field_width(data) {
            const v = make(data.w)
            const row = part(v, "scan-row")
            const field = part(v, "scan-field")
            compare(row.x, 20)
            compare(row.width, Math.max(data.w - 40, 160), "never narrower than its field")
            compare(field.height, 36)
            verify(field.width <= 600, "at most 600: " + field.width)
            verify(field.width >= 160, "at least 160: " + field.width)
            if (data.w - 40 >= 160)
                fuzzyCompare(field.x + field.width / 2, row.width / 2, 0.5)
            if (data.w - 40 < field.implicitWidth)
                compare(field.width, Math.max(160, data.w - 40))
            for (const name of ["registration-title", "scan-hint"]) {
                compare(part(v, name).x, 20, name)
                compare(part(v, name).width, data.w - 40, name)
                compare(part(v, name).horizontalAlignment, Text.AlignHCenter, name)
            }
        }

        // WCAG contrast ratio of two opaque colours.
        function contrast(a, b) {
            const lum = c => {
                const f = v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
                return 0.2126 * f(c.r) + 0.7152 * f(c.g) + 0.0722 * f(c.b)
            }
            const [hi, lo] = [lum(a), lum(b)].sort((x, y) => y - x)
            return (hi + 0.05) / (lo + 0.05)
        }

        // --- status line ---------------------------------------------------------------------

        function test_status_line_data() {
            return [
                { tag: "ready", text: "Listo para procesar artículos...", error: false },
                { tag: "registered", text: "Registrados 4 items correctamente", error: false },
                { tag: "refused code", text: "Código de barras inválido", error: true },
                { tag: "failed registration", text: "Error al registrar los items", error: true },
            ]
        }

        // The status shows in one line under the hint, above the lone "Cancelar" or the list,
        // red when it reports a failure; both colours are readable on the screen's surface.
        function test_status_line(data) {
            RegistrationState.statusText = data.text
            RegistrationState.statusIsError = data.error
            const v = make(900)
            const status = part(v, "status-text")
            const hint = part(v, "scan-hint")
            compare(status.text, data.text)
            compare(status.textFormat, Text.PlainText)
            compare(status.color, data.error ? Theme.dangerText : Theme.textSecondary)
            verify(contrast(status.color, Colors.surface) >= 4.5, String(status.color))
            compare(status.lineCount, 1)
            const below = item => Math.round((item.y + item.height + 15) * 10) / 10
            compare(rectIn(v, status), [20, below(hint), 860, status.height])
            compare(rectIn(v, part(v, "empty-actions"))[1], below(status))
            addItem("712345")
            settle(v)
            compare(rectIn(v, part(v, "items-panel"))[1], below(status))
            // A later outcome replaces it in place.
            RegistrationState.statusIsError = !data.error
            compare(status.color, data.error ? Theme.textSecondary : Theme.dangerText)
        }

        function test_a_long_status_stays_on_one_line() {
            RegistrationState.statusText = "Error al registrar los items: " + "x".repeat(200)
            RegistrationState.statusIsError = true
            const v = make(400)
            const status = part(v, "status-text")
            compare(status.lineCount, 1)
            verify(status.truncated)
            verify(status.contentWidth <= status.width)
        }

        // --- empty state and panel ----------------------------------------------------------

        function test_the_lone_cancel_gives_way_to_the_panel() {
            const v = make(900)
            const cancel = part(v, "empty-cancel-button")
            compare(findChild(v, "items-panel"), null)
            compare(cancel.height, 40)
            verify(cancel.width <= 200)
            const block = part(v, "empty-actions")
            fuzzyCompare(cancel.x + cancel.width / 2, block.width / 2, 0.5)
            compare(rectIn(v, block)[0], 20)
            mouseClick(cancel)
            compare(clears.count, 1)

            addItem("712345")
            settle(v)
            compare(findChild(v, "empty-cancel-button"), null)
            const panel = part(v, "items-panel")
            verify(panel.visible)
            const status = part(v, "status-text")
            compare(rectIn(v, panel)[1], status.y + status.height + 15)
            compare(rectIn(v, panel)[1] + panel.height, 700 - 20, "the panel fills the page")
            compare(rectIn(v, panel)[0], 20)
            compare(panel.width, 860)

            RegistrationState.items.remove(0)
            settle(v)
            verify(!panel.visible, "nothing listed: the panel is hidden")
            verify(findChild(v, "empty-cancel-button") !== null)
            fuzzyCompare(rectIn(v, part(v, "empty-actions"))[1], status.y + status.height + 15,
                         0.1, "the hidden panel takes no room")
        }

        // A screen opened on a long list builds the rows in view, not one per pack.
        function test_a_long_list_builds_only_the_rows_in_view() {
            for (let i = 0; i < 160; ++i)
                addItem(String(700000 + i), { simpleCode: true })
            const count = list => {
                let built = 0
                const children = list.contentItem.children
                for (let i = 0; i < children.length; ++i) {
                    if (children[i].objectName === "item-row")
                        ++built
                }
                return built
            }
            // Before the screen's layout has run as well as after it.
            const v = createTemporaryObject(viewComponent, host, { width: 900, height: 700 })
            const list = rows(v)
            list.forceLayout()
            verify(count(list) <= 14, count(list) + " rows before the layout")
            settle(v)
            verify(count(list) > 0 && count(list) <= Math.ceil(list.height / 50) + 2,
                   count(list) + " rows for a view " + list.height + " high")
        }

        // The panel and its rows are made once: a list emptied and filled again shows the same
        // panel, scrolled back to its top, with the rows' buttons reused.
        function test_the_panel_is_made_once() {
            for (let i = 0; i < 12; ++i)
                addItem(String(700000 + i), { simpleCode: true })
            const v = make(640, 500)
            const panel = part(v, "items-panel")
            const list = rows(v)
            list.positionViewAtEnd()
            waitForRendering(list)
            verify(list.contentY > list.originY, "scrolled down")
            // Every row built so far, those in view and those kept for reuse.
            const built = []
            const children = list.contentItem.children
            for (let i = 0; i < children.length; ++i) {
                if (children[i].objectName === "item-row")
                    built.push(children[i])
            }
            RegistrationState.items.clear()
            settle(v)
            verify(!panel.visible)
            for (let i = 0; i < 3; ++i)
                addItem(String(710000 + i), { simpleCode: true })
            settle(v)
            compare(part(v, "items-panel"), panel)
            verify(panel.visible)
            compare(list.contentY, list.originY - list.topMargin, "a new list starts at its top")
            for (let i = 0; i < 3; ++i) {
                verify(built.indexOf(list.itemAtIndex(i)) >= 0, "row " + i + " is reused")
                compare(part(list.itemAtIndex(i), "product-label").text, String(710000 + i))
            }
        }

        function test_headings_at_panel_width_600() {
            addItem("712345")
            const v = make(640)
            const panel = part(v, "items-panel")
            compare(panel.width, 600)
            const x = name => part(v, name).mapToItem(panel, 0, 0).x
            compare(x("product-header"), 10)
            compare(part(v, "product-header").width, 362)
            compare(x("quantity-header"), 382)
            compare(x("expiry-header"), 462)
            compare(x("remove-column-spacer"), 562)
            compare(part(v, "quantity-header").horizontalAlignment, Text.AlignRight)
            compare(part(v, "expiry-header").horizontalAlignment, Text.AlignHCenter)
            // The row's quantity cell starts under "Cant.".
            compare(part(rows(v).itemAtIndex(0), "quantity-box").mapToItem(panel, 0, 0).x, 382)
        }

        function test_ten_rows_scroll() {
            for (let i = 0; i < 10; ++i)
                addItem(String(700000 + i))
            const v = make(640, 560)
            const scroll = part(v, "items-scroll")
            verify(scroll.height < 502, "the list is taller than the view: " + scroll.height)
            const list = rows(v)
            compare(list.topMargin + list.contentHeight + list.bottomMargin, 502)
            compare(list.topMargin + list.itemAtIndex(0).y, 4)
            // Rows below the view are made when scrolled to.
            list.positionViewAtEnd()
            waitForRendering(list)
            compare(list.topMargin + list.itemAtIndex(9).y, 454)
            list.positionViewAtBeginning()
            waitForRendering(list)
            compare(rows(v).itemAtIndex(0).x, 4)
            compare(rows(v).itemAtIndex(0).height, 44)
        }

        function test_register_all_counts_the_packs() {
            addItem("712345", { quantity: 3 })
            addItem("654321", { quantity: 1 })
            RegistrationState.itemCount = 4
            const v = make(900)
            const button = part(v, "register-all-button")
            compare(button.text, "Registrar Todo (4)")
            RegistrationState.itemCount = 5
            compare(button.text, "Registrar Todo (5)")
            mouseClick(button)
            compare(registers.count, 1)
            mouseClick(part(v, "clear-button"))
            compare(clears.count, 1)
            const pair = part(v, "action-buttons")
            verify(pair.width <= 400)
            fuzzyCompare(pair.x + pair.width / 2, part(v, "action-bar").width / 2, 0.5)
            verify(button.width > part(v, "clear-button").width)
        }

        // --- rows ----------------------------------------------------------------------------

        function test_row_texts_and_cells() {
            addItem("712345", { name: "IBUPROFENO CINFA 600 mg 40 COMPRIMIDOS EFG",
                                expiry: "270305", expiryText: "05/03/2027" })
            addItem("654321")
            addItem("111111", { simpleCode: true })
            addItem("222222", { simpleCode: true, expiry: "270305", expiryText: "05/03/2027" })
            const v = make(440)
            const first = rows(v).itemAtIndex(0)
            compare(rectIn(v.contentItem || v, first).slice(2), [392, 44])
            compare(first.x, 4)
            const label = part(first, "product-label")
            compare(label.text, "712345 - IBUPROFENO CINFA 600 mg 40 COMPRIMIDOS EFG")
            compare(label.width, 160)
            compare(label.elide, Text.ElideRight)
            compare(part(first, "expiry-label").text, "05/03/2027")
            compare(part(first, "expiry-label").color, Colors.sky300)
            compare(findChild(first, "expiry-button"), null)
            compare(part(first, "remove-button").width, 28)
            compare(part(first, "quantity-box").width, 70)

            const second = rows(v).itemAtIndex(1)
            compare(part(second, "product-label").text, "654321")
            compare(part(second, "expiry-label").text, "-")
            compare(part(second, "expiry-label").color, Colors.grey80)
            compare(part(rows(v).itemAtIndex(2), "expiry-button").text, "Fecha...")
            compare(findChild(rows(v).itemAtIndex(2), "expiry-label"), null)
            compare(part(rows(v).itemAtIndex(3), "expiry-button").text, "05/03/2027")
            compare(part(rows(v).itemAtIndex(3), "expiry-button").width, 90)
            compare(first.color, Colors.grey20)
            compare(first.border.color, Colors.grey33)
            // Every text of a row reads on the row's dark grey in either colour scheme.
            for (const [row, name] of [[first, "product-label"], [first, "quantity-label"],
                                       [first, "expiry-label"], [second, "expiry-label"]]) {
                const t = part(row, name)
                verify(contrast(t.color, first.color) >= 4.5, name + " " + t.color)
            }
            compare(label.color, Theme.textOnDark)
            compare(part(first, "quantity-label").color, Theme.textOnDark)
        }

        function test_row_buttons_data() {
            return [
                { tag: "minus at 1", quantity: 1, button: "decrease-button", sent: [] },
                { tag: "minus at 5", quantity: 5, button: "decrease-button", sent: [[1, 4]] },
                { tag: "plus at 1", quantity: 1, button: "increase-button", sent: [[1, 2]] },
                { tag: "plus at 5", quantity: 5, button: "increase-button", sent: [[1, 6]] },
                { tag: "plus at the top", quantity: 2147483647, button: "increase-button",
                  sent: [[1, 2147483647]] }
            ]
        }

        function test_row_buttons(data) {
            addItem("712345")
            addItem("654321", { quantity: data.quantity })
            const v = make(900)
            const row = rows(v).itemAtIndex(1)
            compare(part(row, "quantity-label").text, String(data.quantity))
            mouseClick(part(row, data.button))
            const sent = []
            for (let i = 0; i < quantities.count; ++i)
                sent.push([quantities.signalArguments[i][0], quantities.signalArguments[i][1]])
            compare(sent, data.sent)
        }

        function test_remove_sends_the_rows_index() {
            for (const c of ["1", "2", "3", "4"])
                addItem(c)
            const v = make(900)
            mouseClick(part(rows(v).itemAtIndex(2), "remove-button"))
            compare(removals.count, 1)
            compare(removals.signalArguments[0][0], 2)
        }

        // --- expiry pop-up -------------------------------------------------------------------

        function openFor(v, index) {
            mouseClick(part(rows(v).itemAtIndex(index), "expiry-button"))
            const popup = part(v, "expiry-popup")
            tryCompare(popup, "opened", true)
            waitForRendering(popup.contentItem)
            for (let pass = 0; pass < 3; ++pass)
                layoutNow(popup.contentItem)
            return popup
        }

        function test_a_chosen_date_goes_into_its_row() {
            addItem("111111", { simpleCode: true })
            const v = make(900)
            const popup = openFor(v, 0)
            compare(v.expiryEditRow, 0)
            compare(findChild(popup.contentItem, "title").text, "Fecha de Caducidad")
            compare([popup.x, popup.y], [0, 0])
            popup.select(5, 3, 2027)
            mouseClick(findChild(popup.contentItem, "ok-button"))
            tryCompare(popup, "visible", false)
            compare(expiries.count, 1)
            compare(args(expiries, 0), [0, "270305"])
            compare(v.expiryEditRow, -1)

            openFor(v, 0)
            mouseClick(findChild(popup.contentItem, "cancel-button"))
            tryCompare(popup, "visible", false)
            compare(expiries.count, 1, "cancel writes nothing")
            compare(v.expiryEditRow, -1)
        }

        function test_a_second_opening_replaces_the_first() {
            for (const c of ["111111", "222222", "333333"])
                addItem(c, { simpleCode: true })
            const v = make(900)
            const popup = openFor(v, 0)
            popup.select(1, 1, 2030)
            openFor(v, 2)
            compare(v.expiryEditRow, 2)
            popup.select(9, 1, 2009)
            popup.accept()
            compare(expiries.count, 1)
            compare(args(expiries, 0), [2, "090109"])
        }

        function test_a_row_that_moved_keeps_its_date() {
            addItem("111111", { simpleCode: true })
            addItem("222222", { simpleCode: true })
            const v = make(900)
            const popup = openFor(v, 1)
            // A lookup lands meanwhile: its row goes to the top and "222222" moves down.
            const m = RegistrationState.items
            const old = [m.get(0), m.get(1)]
            m.clear()
            m.append({ nationalCode: "999999", quantity: 1 })
            m.append(old[0])
            m.append(old[1])
            popup.select(31, 12, 2030)
            popup.accept()
            compare(args(expiries, 0), [2, "301231"])

            // A row removed meanwhile gets nothing.
            settle(v)
            openFor(v, 1)
            m.remove(1)
            popup.accept()
            compare(expiries.count, 1)
            compare(v.expiryEditRow, -1)
        }

        function test_years_outside_2000_to_2069_cannot_be_chosen_data() {
            return [
                { tag: "1999", text: "31/12/1999", ok: false },
                { tag: "2000", text: "01/01/2000", ok: true },
                { tag: "2069", text: "31/12/2069", ok: true },
                { tag: "2070", text: "01/01/2070", ok: false },
                { tag: "2100", text: "01/01/2100", ok: false }
            ]
        }

        function test_years_outside_2000_to_2069_cannot_be_chosen(data) {
            addItem("111111", { simpleCode: true })
            const v = make(900)
            const popup = openFor(v, 0)
            popup.typing = true
            findChild(popup.contentItem, "typed-date").text = data.text
            compare(findChild(popup.contentItem, "ok-button").enabled, data.ok)
            popup.select(1, 6, 2069)
            verify(!findChild(popup.contentItem, "next-year") ||
                   !findChild(popup.contentItem, "next-year").enabled)
            popup.cancel()
        }

        // --- page host and accessibility -----------------------------------------------------

        function test_the_pane_shows_the_screen_and_keeps_the_list() {
            addItem("712345", { name: "VOLTAREN" })
            const pane = createTemporaryObject(paneComponent, host, { page: "Registration" })
            const page = findChild(pane, "registration-page").item
            verify(page instanceof RegistrationView)
            compare([page.width, page.height], [900, 700])
            part(page, "scan-field").text = "unsent"
            pane.page = "Dashboard"
            pane.page = "Registration"
            const again = findChild(pane, "registration-page").item
            settle(again)
            compare(part(again, "scan-field").text, "")
            compare(part(rows(again).itemAtIndex(0), "product-label").text, "712345 - VOLTAREN")
        }

        function test_accessible_texts_and_buttons() {
            addItem("712345", { name: "VOLTAREN", quantity: 2 })
            addItem("654321", { simpleCode: true })
            RegistrationState.itemCount = 3
            const v = make(900)
            const nodes = AccessibleTree.nodes(v)
            const texts = nodes.filter(n => n.role === "text").map(n => n.name)
            for (const label of ["Panel de Registro de Inventario",
                                 "Escanee productos para añadir al registro.", "Producto",
                                 "Cant.", "Caducidad"])
                verify(texts.indexOf(label) >= 0, label)
            const buttons = nodes.filter(n => n.role === "button").map(n => n.name)
            for (const label of ["Registrar Todo (3)", "Cancelar", "Fecha..."])
                verify(buttons.indexOf(label) >= 0, label)
            const field = nodes.filter(n => n.role === "text-input")
            compare(field.length, 1)

            const text = name => ({ role: "text", name: name })
            const button = name => ({ role: "button", name: name, actions: "Press" })
            compare(AccessibleTree.differences(rows(v).itemAtIndex(0),
                                               [text("712345 - VOLTAREN"), button("-"), text("2"),
                                                button("+"), text("-"), button("✕")]), [])
            compare(AccessibleTree.differences(rows(v).itemAtIndex(1),
                                               [text("654321"), button("-"), text("1"),
                                                button("+"), button("Fecha..."), button("✕")]),
                    [])
            compare(AccessibleTree.differences(part(rows(v).itemAtIndex(0), "expiry-label"),
                                               Labels.expected("RegistrationView", "row cell",
                                                               { field: "" })), [])
        }
    }
}
