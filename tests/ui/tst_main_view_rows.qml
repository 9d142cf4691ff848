import QtQuick
import QtTest
import Dosario.State
import Dosario.Proposals
import Dosario.Testing
import "accessible_label_table.js" as Labels

// The lines of the workspace's proposal table against the real OrderingState: their place and
// cells, the units editor (what it sends, what it refuses, Up and Down, focus and selection), the
// pressed column's placeholders, frame and floating copy, and the rows' scroll bar.
Item {
    id: host
    width: 1400
    height: 1000

    Component { id: viewComponent; MainView {} }
    Component { id: barComponent; ProposalRowsScrollBar {} }

    SignalSpy { id: units; target: OrderingState; signalName: "setUnitsToOrder" }
    SignalSpy { id: adjacent; target: OrderingState; signalName: "selectAdjacentItem" }
    SignalSpy { id: sorts; target: OrderingState; signalName: "sortProposalLines" }

    TestCase {
        id: test
        name: "MainViewRows"
        when: windowShown

        function init() {
            OrderingState.proposalSortColumn = ""
            OrderingState.selectedItemCode = ""
            OrderingState.selectedCn = ""
            OrderingState.proposalRows.clear()
            for (const s of [units, adjacent, sorts])
                s.clear()
        }

        function args(spy, i) {
            return Array.prototype.slice.call(spy.signalArguments[i])
        }

        function line(code, extra) {
            return Object.assign({ kind: "item", code: code, groupIndex: 0, position: 1,
                                   description: "Ibuprofeno 600 mg", unitsToOrder: 0, stock: 5,
                                   totalEquivalents: 2, equivalentSubstitute: "Espidifen",
                                   bestSellingEquivalent: "Dalsy",
                                   highestMarginEquivalent: "Nurofen", customerTaking: "",
                                   laboratory: "", pvp: "", lastPurchaseDate: "" }, extra || {})
        }

        // A group header, a sub-header and three lines.
        function fill() {
            const m = OrderingState.proposalRows
            m.append({ kind: "header", proposalNumber: "PROP-001", lineCount: 3 })
            m.append({ kind: "subheader" })
            m.append(line("712345", { position: 1, unitsToOrder: 12, stock: 0 }))
            m.append(line("698719", { position: 2, stock: -2, equivalentSubstitute: "",
                                      customerTaking: "Ana" }))
            m.append(line("654335", { position: 3, pvp: "4,50 €" }))
        }

        function make(w, h) {
            const v = createTemporaryObject(viewComponent, host, { width: w || 1000,
                                                                    height: h || 800 })
            waitForRendering(v)
            return v
        }

        function rows(v) {
            return findChild(v, "proposal-rows")
        }

        // The cells item of model row i.
        function cells(v, i) {
            return findChild(rows(v).itemAt(i), "item-cells").item
        }

        function plain(v, i, k) {
            return findChild(findChild(cells(v, i), "slot-" + k), "plain-cell").item
        }

        function editor(v, i) {
            return plain(v, i, 3)
        }

        function test_lines_stack_without_headers() {
            fill()
            const v = make()
            const r = rows(v)
            compare(r.count, 5)
            compare(r.itemAt(0).height, 0)
            compare(findChild(r.itemAt(1), "item-cells").item, null)
            compare([r.itemAt(2).y, r.itemAt(3).y, r.itemAt(4).y], [0, 44, 88])
            // Every entry allows 44 px of content, headers included.
            compare(findChild(v, "proposal-table-scroll").contentHeight, 220)
            // The body is 223 high; the sideways scroll bar (1232 wide columns in 890) takes
            // its own room under the rows, which leaves them less than 220.
            const body = findChild(v, "proposal-table-body")
            verify(findChild(v, "proposal-sideways-scroll-bar").visible)
            compare(body.viewHeight, 223 - findChild(v, "proposal-sideways-scroll-bar").height)
            verify(findChild(v, "rows-scrollbar").item !== null)
            const first = cells(v, 2)
            compare(first.width, 1232)
            compare(findChild(first, "options-button").x, 1188)
            compare(findChild(first, "bottom-rule").y, 43)
            compare(findChild(first, "line-number").text, "1")
        }

        // A search that narrows the page hides the rows it no longer needs, and one that widens
        // it shows them again: the same row items throughout, never created or destroyed.
        function test_rows_outlive_a_narrower_search() {
            fill()
            const v = make()
            const r = rows(v)
            const items = [0, 1, 2, 3, 4].map(i => r.itemAt(i))
            const m = OrderingState.proposalRows
            const e = editor(v, 4)
            mouseClick(e, 60, 14)
            verify(e.activeFocus)
            m.remove(4)
            m.remove(3)
            compare(r.count, 5)
            verify(!items[3].visible && !items[4].visible)
            compare([items[3].height, items[4].height], [0, 0])
            verify(!e.activeFocus, "a hidden line takes no keys")
            compare(findChild(v, "proposal-table-scroll").contentHeight, 3 * 44)
            OrderingState.selectedItemCode = "654335"   // the hidden line's last product
            verify(!e.activeFocus)

            m.append(line("111111", { position: 2, unitsToOrder: 9 }))
            m.append(line("222222", { position: 3 }))
            for (let i = 0; i < 5; ++i)
                verify(r.itemAt(i) === items[i])
            verify(items[3].visible && items[4].visible)
            compare([items[2].y, items[3].y, items[4].y], [0, 44, 88])
            compare(plain(v, 3, 0).text, "111111")
            compare(editor(v, 3).text, "9")
            compare(findChild(v, "proposal-table-scroll").contentHeight, 5 * 44)
        }

        // Rows are updated in place: a field typed into shows the next product's own units once
        // its line holds another product.
        function test_a_line_holding_another_product_shows_its_units() {
            fill()
            const v = make()
            const e = editor(v, 3)
            mouseClick(e, 60, 14)
            e.selectAll()
            keyClick(Qt.Key_4)
            compare(e.text, "4")
            OrderingState.proposalRows.setProperty(3, "unitsToOrder", 7)
            compare(e.text, "4")                    // still the same product: the typed text
            OrderingState.proposalRows.setProperty(3, "code", "999999")
            verify(editor(v, 3) === e)
            compare(e.text, "7")
        }

        function test_cell_texts_and_looks() {
            fill()
            const v = make()
            const cn = plain(v, 2, 0)
            compare([cn.x, cn.width, cn.horizontalAlignment], [4, 72, Text.AlignRight])
            compare(cn.elide, Text.ElideNone)
            const description = plain(v, 2, 1)
            compare([description.x, description.width], [0, 174])
            compare(description.elide, Text.ElideRight)
            compare(description.textFormat, Text.PlainText)
            // Stock above 0 is plain; 0 and below are bold red.
            compare(plain(v, 4, 4).text, "5")
            compare(plain(v, 4, 4).font.weight, 400)
            verify(Qt.colorEqual(plain(v, 4, 4).color, "#1e293b"))
            for (const i of [2, 3]) {
                compare(plain(v, i, 4).font.weight, 700)
                verify(Qt.colorEqual(plain(v, i, 4).color, "#ef4444"))
            }
            compare(plain(v, 3, 4).text, "-2")
            // An empty equivalent shows a grey "-", a filled one its text in blue.
            compare(plain(v, 3, 2).text, "-")
            verify(Qt.colorEqual(plain(v, 3, 2).color, "#94a3b8"))
            verify(Qt.colorEqual(plain(v, 2, 2).color, "#3b82f6"))
            // The customer's mark is a text of its own before the name, read as one with it.
            const customer = plain(v, 3, 8)
            const mark = findChild(customer, "badge")
            compare([mark.visible, mark.text, customer.text], [true, "👤 ", "Ana"])
            compare(customer.leftPadding, mark.implicitWidth)
            compare(plain(v, 2, 8).text, "-")
            compare(findChild(plain(v, 2, 8), "badge").visible, false)
            compare(plain(v, 2, 8).leftPadding, 0)
            verify(Qt.colorEqual(plain(v, 2, 8).color, "#94a3b8"))
            // What assistive technology reads of the cells with a "-" for an empty field.
            compare(AccessibleTree.differences(plain(v, 3, 8),
                                               Labels.expected("MainView", "row cell",
                                                               { field: "Ana", prefix: "👤 " })),
                    [])
            compare(AccessibleTree.differences(plain(v, 3, 2),
                                               Labels.expected("MainView", "row cell",
                                                               { field: "" })), [])
        }

        function test_markup_stays_text() {
            OrderingState.proposalRows.append(line("1", { description: "<b>x</b>" }))
            const v = make()
            compare(plain(v, 0, 1).text, "<b>x</b>")
            compare(plain(v, 0, 1).textFormat, Text.PlainText)
        }

        function test_units_editor_box_and_text() {
            fill()
            const v = make()
            const e = editor(v, 2)
            compare([e.x, e.y, e.width, e.height], [0, 8, 122, 28])
            compare(e.text, "12")
            compare(editor(v, 3).text, "0")
            compare(e.horizontalAlignment, TextInput.AlignRight)
        }

        // What an edit sends: the whole text after each change; other characters are refused
        // and leave the field as it was.
        function test_units_editor_sends_digits_only() {
            fill()
            const v = make()
            const e = editor(v, 3)
            mouseClick(e, 60, 14)
            verify(e.activeFocus)
            e.selectAll()
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_5)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Comma)
            keyClick(Qt.Key_Plus)
            compare(units.count, 3)
            compare(args(units, 0), ["698719", 0, ""])
            compare(args(units, 1), ["698719", 0, "1"])
            compare(args(units, 2), ["698719", 0, "15"])
            compare(e.text, "15")
            // A leading minus and at most nine digits.
            e.selectAll()
            keyClick(Qt.Key_Minus)
            for (let i = 0; i < 10; ++i)
                keyClick(Qt.Key_9)
            compare(e.text, "-999999999")
            keyClick(Qt.Key_Minus)
            compare(e.text, "-999999999")
        }

        // A screen reader's "set value" is an edit like typing: the same check, the same call,
        // and the field keeps what was set; a refused text leaves the field and the line as
        // they were.
        function test_units_editor_set_value_data() {
            return [
                { tag: "digits", text: "5", sent: true },
                { tag: "leading minus", text: "-12", sent: true },
                { tag: "nine digits", text: "123456789", sent: true },
                { tag: "emptied", text: "", sent: true },
                { tag: "ten digits", text: "1234567890", sent: false },
                { tag: "letters", text: "12a", sent: false },
                { tag: "two minus signs", text: "--1", sent: false },
                { tag: "blank", text: " 5", sent: false },
                { tag: "decimal", text: "1,5", sent: false },
            ]
        }

        function test_units_editor_set_value(data) {
            fill()
            const v = make()
            const e = editor(v, 2)
            const value = () => AccessibleTree.nodes(e)[0].value
            compare(value(), "12")
            verify(AccessibleTree.set_value(e, data.text))
            const shown = data.sent ? data.text : "12"
            compare(e.text, shown)
            compare(value(), shown)
            if (data.sent) {
                compare(units.count, 1)
                compare(args(units, 0), ["712345", 0, data.text])
                // Set like typed: a later value of the line does not replace it.
                OrderingState.proposalRows.setProperty(2, "unitsToOrder", 40)
                compare(e.text, data.text)
            } else {
                compare(units.count, 0)
                OrderingState.proposalRows.setProperty(2, "unitsToOrder", 40)
                compare(e.text, "40")
            }
        }

        function test_units_editor_up_and_down() {
            fill()
            const v = make()
            const e = editor(v, 2)
            mouseClick(e, 60, 14)
            e.cursorPosition = 1
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down, Qt.ShiftModifier)
            keyClick(Qt.Key_Up)
            compare(adjacent.count, 3)
            compare(args(adjacent, 0), ["712345", 0, true])
            compare(args(adjacent, 1), ["712345", 0, true])
            compare(args(adjacent, 2), ["712345", 0, false])
            compare(e.cursorPosition, 1)            // the keys did not move the caret
            compare(e.selectedText, "")
            compare(units.count, 0)
        }

        function test_focus_and_selection_go_together() {
            fill()
            const v = make()
            mouseClick(editor(v, 2), 60, 14)
            compare(OrderingState.selectedItemCode, "712345")
            OrderingState.selectedItemCode = "698719"
            verify(editor(v, 3).activeFocus)
            OrderingState.selectedItemCode = "000000"   // no such line: the focus stays
            verify(editor(v, 3).activeFocus)
            mouseClick(editor(v, 4), 60, 14)
            compare(OrderingState.selectedItemCode, "654335")
        }

        function test_an_edited_field_keeps_what_was_typed() {
            fill()
            const v = make()
            const e = editor(v, 2)
            mouseClick(e, 60, 14)
            e.selectAll()
            keyClick(Qt.Key_Minus)
            // The handler stores the line as 0 meanwhile; the field keeps "-".
            OrderingState.proposalRows.setProperty(2, "unitsToOrder", 0)
            compare(e.text, "-")
            compare(editor(v, 3).text, "0")
            OrderingState.proposalRows.setProperty(3, "unitsToOrder", 7)
            compare(editor(v, 3).text, "7")          // untouched fields follow the row
            verify(e === editor(v, 2))
        }

        function test_pointer_on_a_line_selects_its_product() {
            fill()
            const v = make()
            const first = cells(v, 2)
            mouseMove(first, 300, 20)
            compare(OrderingState.selectedCn, "712345")
            verify(Qt.colorEqual(first.color, "#0c0d2a2a"))
            mouseMove(cells(v, 3), 300, 20)
            compare(OrderingState.selectedCn, "698719")
            verify(Qt.colorEqual(first.color, "#ffffff"))
        }

        // --- the pressed column --------------------------------------------------------------

        function test_pressed_column_in_the_rows() {
            fill()
            const v = make()
            const e = editor(v, 2)
            v.columns.press(v.mainViewColumnX(3) + 10)
            compare(v.pressedColumn, 3)
            for (const i of [2, 3, 4]) {
                compare(plain(v, i, 3), null)
                const slot = findChild(cells(v, i), "slot-3")
                verify(findChild(slot, "pressed-cell").item !== null)
                verify(Qt.colorEqual(slot.color, "#0a0d2a2a"))
                verify(plain(v, i, 4) !== null)
            }
            // The dashed frame spans every entry of the model: five rows, 220 px.
            const frame = findChild(v, "column-drop-outline").item
            compare([frame.x, frame.width, frame.height], [v.mainViewColumnX(3), 130, 220])
            compare(findChild(frame, "bottom-edge").y, 218)
            // The floating copy repeats the column's values, one per line.
            const ghost = findChild(v, "column-drag-ghost").item
            compare([ghost.width, ghost.height], [130, 220])
            const texts = []
            const ghostRows = findChild(ghost, "ghost-rows")
            for (let i = 0; i < ghostRows.children.length; ++i) {
                const t = findChild(ghostRows.children[i], "ghost-text")
                if (t)
                    texts.push(t.text)
            }
            compare(texts, ["12", "0", "0"])
            v.columns.release(v.mainViewColumnX(3) + 200)
            compare(sorts.count, 0)
            compare(findChild(v, "column-drop-outline").item, null)
            verify(editor(v, 2) !== null)
            verify(editor(v, 2) !== e)              // a fresh editor …
            verify(!editor(v, 2).activeFocus)       // … that takes no focus by itself
        }

        function test_drop_frame_of_three_rows() {
            const m = OrderingState.proposalRows
            m.append({ kind: "header" })
            m.append(line("1"))
            m.append(line("2"))
            const v = make()
            v.columns.press(60)
            const frame = findChild(v, "column-drop-outline").item
            compare(frame.height, 132)
            compare(findChild(frame, "bottom-edge").y, 130)
            compare(findChild(frame, "right-edge").x, 78)
            v.columns.cancel()
        }

        // --- scroll bar ----------------------------------------------------------------------

        function test_scroll_bar_numbers() {
            const bar = createTemporaryObject(barComponent, host, { rowsHeight: 1100,
                                                                    viewportHeight: 308 })
            compare(bar.height, 300)
            compare(bar.thumbLength, 84)
            bar.viewportY = -396
            compare(bar.thumbY, 108)
            bar.rowsHeight = 100000
            compare(bar.thumbLength, 30)
        }

        function test_scroll_bar_drags_the_rows() {
            const m = OrderingState.proposalRows
            for (let i = 0; i < 25; ++i)
                m.append(line(String(100 + i), { position: i + 1 }))
            const v = make(1000, 800)               // body 223 high, rows 1100
            // The rows show above the sideways scroll bar.
            const seen = findChild(v, "proposal-table-body").viewHeight
            verify(seen < 223)
            const bar = findChild(v, "rows-scrollbar").item
            verify(bar !== null)
            const scroll = findChild(v, "proposal-table-scroll")
            const touch = findChild(bar, "scrollbar-touch")
            mousePress(touch, 4, 10)
            mouseMove(touch, 4, 400, -1, Qt.LeftButton)   // below the track: the end
            compare(scroll.contentY, 1100 - seen)
            mouseMove(touch, 4, -50, -1, Qt.LeftButton)   // above it: the top
            compare(scroll.contentY, 0)
            mouseRelease(touch, 4, -50)
            // Equal heights show no bar.
            m.clear()
            compare(findChild(v, "rows-scrollbar").item, null)
        }
    }
}
