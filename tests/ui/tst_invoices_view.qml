import QtQuick
import QtTest
import Dosario.State
import Dosario.Invoices
import Dosario.Shell
import Dosario.Testing

// InvoicesView: the page's geometry at several sizes, the column drag, the status badges, the
// chips, the list over InvoicesState, what assistive technology sees and the screen's life in
// the pane.
Item {
    id: host
    width: 1400
    height: 1100

    Component { id: viewComponent; InvoicesView {} }
    Component { id: paneComponent; PaneViewer { width: 1000; height: 700 } }

    TestCase {
        id: test
        name: "InvoicesView"
        when: windowShown

        // The demonstration rows, restored after every test that changes the global.
        property var savedRows: []

        function initTestCase() {
            const m = InvoicesState.invoices
            for (let i = 0; i < m.count; ++i) {
                const r = m.get(i)
                savedRows.push({ id: r.id, date: r.date, amount: r.amount, status: r.status,
                                 customer: r.customer })
            }
            compare(savedRows.map(r => r.id), ["INV-001", "INV-002", "INV-003", "INV-004", "INV-005"])
        }

        function cleanup() {
            const m = InvoicesState.invoices
            m.clear()
            for (const r of savedRows)
                m.append(r)
        }

        // Lays out every box layout under `item` now, outermost first.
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
            for (let pass = 0; pass < 3; ++pass)
                layoutNow(v)
            const list = findChild(v, "invoice-list")
            list.forceLayout()
            wait(0)     // rows that left the view are deleted later
        }

        function make(w, h) {
            const v = createTemporaryObject(viewComponent, host, { width: w, height: h })
            verify(v !== null)
            settle(v)
            return v
        }

        function part(v, name) {
            const item = findChild(v, name)
            verify(item !== null, "no element " + name)
            return item
        }

        function rect(item) {
            return [item.x, item.y, item.width, item.height]
        }

        // Rows of the list that exist, in model order.
        function rows(v) {
            const content = part(v, "invoice-list").contentItem
            const out = []
            for (let i = 0; i < content.children.length; ++i) {
                const c = content.children[i]
                if (c.objectName === "invoice-row" && c.visible)
                    out.push(c)
            }
            out.sort((a, b) => a.y - b.y)
            return out
        }

        function cell(row, name) {
            return findChild(row, name)
        }

        // Column ids by display position.
        function order(v) {
            const out = []
            for (let p = 0; p < 6; ++p)
                out.push(v.columns.positions.indexOf(p))
            return out
        }

        function customerWidth(w) {
            return Math.max(150, w - 648)
        }

        // Default column x positions, by column id.
        function defaultXs(w) {
            const c = customerWidth(w)
            return [16, 136, 136 + c, 256 + c, 356 + c, 456 + c]
        }

        // --- geometry -------------------------------------------------------------------------

        function test_page_geometry_data() {
            return [
                { tag: "1280x800", w: 1280, h: 800 },
                { tag: "1000x700", w: 1000, h: 700 },
                { tag: "1200x1000", w: 1200, h: 1000 },
                { tag: "798x600 (Customer at its minimum)", w: 798, h: 600 },
                { tag: "700x250 (below the minimum height)", w: 700, h: 250 },
                { tag: "600x307 (the minimum height)", w: 600, h: 307 }
            ]
        }

        function test_page_geometry(data) {
            const W = data.w, H = data.h
            const v = make(W, H)
            const cardH = Math.max(115, H - 192)
            compare(rect(v), [0, 0, W, H])
            compare(v.color, Qt.color("#f8f9fa"))

            const bar = part(v, "title-bar")
            compare(rect(bar), [32, 32, W - 64, 40])
            const title = part(v, "title")
            compare(rect(title), [0, 0, Math.ceil(title.implicitWidth), 40])
            const button = part(v, "new-invoice-button")
            const label = part(v, "new-invoice-label")
            const bw = Math.ceil(label.implicitWidth) + 32
            compare(rect(button), [W - 64 - bw, 0, bw, 40])
            compare(rect(label), [16, 0, bw - 32, 40])

            compare(rect(part(v, "chip-row")), [32, 96, W - 64, 40])
            let x = 0
            for (let k = 0; k < 4; ++k) {
                const chip = part(v, "chip-" + k)
                const chipLabel = findChild(chip, "chip-label")
                const badge = findChild(chip, "chip-badge")
                const count = findChild(chip, "chip-count")
                const lw = Math.ceil(chipLabel.implicitWidth)
                const cw = Math.ceil(count.implicitWidth)
                const chipW = 16 + lw + 8 + cw + 16 + 16
                compare(rect(chip), [x, 0, chipW, 40], "chip " + k)
                compare(rect(chipLabel), [16, 0, lw, 40], "chip label " + k)
                compare(rect(badge), [16 + lw + 8, 0, cw + 16, 20], "badge " + k)
                compare(rect(count), [8, 0, cw, 20], "count " + k)
                compare(rect(findChild(chip, "chip-touch")), [0, 0, chipW, 40])
                x += chipW + 12
            }

            const card = part(v, "card")
            compare(rect(card), [32, 160, W - 64, cardH])
            compare(rect(part(v, "card-shadow")), [32, 160, W - 64, cardH])
            compare(rect(part(v, "header-row")), [16, 16, W - 96, 32])
            compare(rect(part(v, "header-touch")), [0, 0, W - 96, 32])
            compare(rect(part(v, "divider")), [16, 48, W - 96, 1])
            compare(rect(part(v, "invoice-list")), [16, 49, W - 96, cardH - 65])

            const xs = defaultXs(W)
            const widths = [120, customerWidth(W), 120, 100, 100, 80]
            for (let c = 0; c < 6; ++c) {
                const header = part(v, "header-" + c)
                verify(header.height >= header.implicitHeight)
                compare(rect(header), [xs[c], (32 - header.height) * 0.5, widths[c], header.height],
                        "header " + c)
            }

            const shown = rows(v)
            verify(shown.length > 0)
            for (let i = 0; i < shown.length; ++i) {
                const row = shown[i]
                compare(rect(row), [0, 57 * i, W - 96, 57], "row " + i)
                compare(rect(cell(row, "content-band")), [0, 0, W - 96, 56])
                compare(rect(cell(row, "separator")), [0, 56, W - 96, 1])
                const texts = ["id-text", "customer-text", "date-text", "amount-text", null, "action-text"]
                for (let c = 0; c < 6; ++c) {
                    if (texts[c] === null)
                        continue
                    const t = cell(row, texts[c])
                    verify(t.height >= t.implicitHeight)
                    compare(rect(t), [xs[c], (56 - t.height) * 0.5, widths[c], t.height], texts[c])
                }
                compare(rect(cell(row, "status-cell")), [xs[4], 0, 100, 56])
                compare(rect(cell(row, "status-badge")), [0, 16, 100, 24])
                const status = cell(row, "status-text")
                compare(rect(status), [10, 0, Math.max(80, Math.ceil(status.implicitWidth)), 24])
            }
        }

        // The worked figures: card and list heights, widths, column starts and the badge.
        function test_worked_figures() {
            let v = make(1000, 1000)
            compare(part(v, "card").height, 808)
            compare(part(v, "invoice-list").height, 743)
            compare(defaultXs(1000), [16, 136, 488, 608, 708, 808])
            for (let c = 0; c < 6; ++c)
                compare(part(v, "header-" + c).x, [16, 136, 488, 608, 708, 808][c])
            compare(part(v, "header-1").width, 352)
            const row = rows(v)[0]
            const badge = cell(row, "status-badge")
            const origin = badge.mapToItem(row, 0, 0)
            compare([origin.x, origin.y, badge.width, badge.height], [708, 16, 100, 24])

            v = make(1200, 700)
            for (const name of ["header-row", "divider", "invoice-list"])
                compare(part(v, name).width, 1104, name)
            compare(rows(v)[0].width, 1104)

            v = make(700, 250)
            compare(rect(part(v, "card")), [32, 160, 636, 115])
            compare(part(v, "invoice-list").height, 50)
            compare(part(v, "header-1").width, 150, "Customer keeps its minimum")
            compare(part(v, "header-5").x + part(v, "header-5").width, 16 + 520 + 150,
                    "columns run past the header row")
        }

        function test_resizing_moves_the_columns_at_once() {
            const v = make(1000, 700)
            v.width = 1300
            settle(v)
            compare(part(v, "header-2").x, 136 + 652)
            compare(cell(rows(v)[0], "date-text").x, 136 + 652)
            compare(rows(v)[0].width, 1204)
        }

        // --- column drag ----------------------------------------------------------------------

        // Steps: ["press", x] / ["move", x] / ["release", x], in header-row coordinates.
        function test_drag_data() {
            const c = customerWidth(1000)           // 352
            const mid = p => defaultXs(1000)[p] + [120, c, 120, 100, 100, 80][p] / 2
            return [
                { tag: "Date past the middle of Amount", steps: [["press", 500], ["move", mid(3) + 1], ["release", mid(3) + 1]],
                  order: [0, 1, 3, 2, 4, 5] },
                { tag: "exactly on the middle: no swap", steps: [["press", 500], ["move", mid(3)], ["release", mid(3)]],
                  order: [0, 1, 2, 3, 4, 5] },
                { tag: "press left of the first column", steps: [["press", 15], ["move", 700], ["move", 900], ["release", 900]],
                  order: [0, 1, 2, 3, 4, 5] },
                { tag: "press right of the last column", steps: [["press", 888], ["move", 20], ["release", 20]],
                  order: [0, 1, 2, 3, 4, 5] },
                { tag: "press on a boundary picks the right column", steps: [["press", 136], ["move", mid(0) - 1], ["release", mid(0) - 1]],
                  order: [1, 0, 2, 3, 4, 5] },
                { tag: "one place per move event", steps: [["press", 20], ["move", 850]],
                  order: [1, 0, 2, 3, 4, 5] },
                { tag: "following moves go on", steps: [["press", 20], ["move", 850], ["move", 851], ["move", 852], ["release", 852]],
                  order: [1, 2, 3, 0, 4, 5] },
                { tag: "leftmost further left", steps: [["press", 20], ["move", 0], ["move", 1], ["release", 1]],
                  order: [0, 1, 2, 3, 4, 5] },
                { tag: "rightmost further right", steps: [["press", 850], ["move", 899], ["move", 903], ["release", 903]],
                  order: [0, 1, 2, 3, 4, 5] },
                { tag: "Status to the first place", steps: [["press", 750], ["move", 600], ["move", 500], ["move", 300], ["move", 50], ["release", 50]],
                  order: [4, 0, 1, 2, 3, 5] },
                { tag: "drag back and forth", steps: [["press", 500], ["move", mid(3) + 1], ["move", mid(1) - 1], ["move", mid(1) - 1], ["release", mid(1) - 1]],
                  order: [0, 2, 1, 3, 4, 5] },
                { tag: "moves after the release change nothing", steps: [["press", 500], ["release", 500], ["move", 900]],
                  order: [0, 1, 2, 3, 4, 5] },
                { tag: "the right button drags too", button: Qt.RightButton, steps: [["press", 500], ["move", mid(3) + 1], ["release", mid(3) + 1]],
                  order: [0, 1, 3, 2, 4, 5] }
            ]
        }

        function test_drag(data) {
            const v = make(1000, 700)
            const touch = part(v, "header-touch")
            const button = data.button === undefined ? Qt.LeftButton : data.button
            let pressed = false
            let last = 0
            for (const [kind, x] of data.steps) {
                last = x
                if (kind === "press") {
                    mousePress(touch, x, 16, button)
                    pressed = true
                } else if (kind === "move") {
                    mouseMove(touch, x, 16, -1, pressed ? button : Qt.NoButton)
                } else {
                    mouseRelease(touch, x, 16, button)
                    pressed = false
                }
            }
            compare(order(v), data.order)
            if (pressed)
                mouseRelease(touch, last, 16, button)
            compare(v.columns.draggedColumn, -1)

            // Headers and every row follow the new order: slots stay edge to edge from x 16.
            settle(v)
            const widths = [120, customerWidth(1000), 120, 100, 100, 80]
            const names = ["id-text", "customer-text", "date-text", "amount-text", "status-cell", "action-text"]
            let x = 16
            for (const c of data.order) {
                compare(part(v, "header-" + c).x, x, "header " + c)
                compare(part(v, "header-" + c).width, widths[c])
                for (const row of rows(v)) {
                    compare(cell(row, names[c]).x, x, names[c])
                    compare(cell(row, names[c]).width, widths[c])
                }
                x += widths[c]
            }
        }

        function test_drag_keeps_going_while_pressed() {
            const v = make(1000, 700)
            const touch = part(v, "header-touch")
            mousePress(touch, 500, 16)
            compare(v.columns.draggedColumn, 2)
            mouseMove(touch, 700, 16, -1, Qt.LeftButton)
            compare(order(v), [0, 1, 3, 2, 4, 5])
            compare(v.columns.draggedColumn, 2, "the same column stays dragged after a swap")
            // The pointer may leave the header row; the drag follows it.
            mouseMove(touch, 760, 300, -1, Qt.LeftButton)
            compare(order(v), [0, 1, 3, 4, 2, 5])
            mouseRelease(touch, 760, 300)
            compare(v.columns.draggedColumn, -1)
        }

        function test_swap_columns() {
            const v = make(1000, 700)
            v.swapColumns(0, 5)
            compare(order(v), [5, 1, 2, 3, 4, 0])
            v.swapColumns(2, 2)
            compare(order(v), [5, 1, 2, 3, 4, 0])
            compare(v.columnX(0), 16 + 80 + 352 + 120 + 100 + 100)
            compare(v.columnWidth(0), 120)
            compare(v.columnX(5), 16)
        }

        // --- rows and badges ------------------------------------------------------------------

        function test_rows_show_the_model_in_order() {
            const v = make(1280, 800)
            const shown = rows(v)
            compare(shown.map(r => cell(r, "id-text").text), ["INV-001", "INV-002", "INV-003", "INV-004", "INV-005"])
            compare(shown.map(r => cell(r, "amount-text").text), ["€120.00", "€45.50", "€300.25", "€15.90", "€88.00"])
            compare(shown.map(r => cell(r, "date-text").text), ["2026-04-27", "2026-04-26", "2026-04-25", "2026-04-24", "2026-04-23"])
            compare(shown.map(r => cell(r, "status-text").text), ["Paid", "Pending", "Draft", "Paid", "Pending"])
            compare(shown.map(r => cell(r, "action-text").text), ["...", "...", "...", "...", "..."])
            compare(shown.map(r => cell(r, "customer-text").text), savedRows.map(r => r.customer))
            compare(part(v, "invoice-list").contentHeight, 285)
            compare(part(v, "invoice-list").contentWidth, 1280 - 96)

            const row = shown[0]
            compare(cell(row, "id-text").color, Qt.color("#1e293b"))
            compare(cell(row, "id-text").font.weight, 600)
            compare(cell(row, "customer-text").color, Qt.color("#64748b"))
            compare(cell(row, "date-text").color, Qt.color("#64748b"))
            compare(cell(row, "amount-text").color, Qt.color("#1e293b"))
            compare(cell(row, "amount-text").horizontalAlignment, Text.AlignRight)
            compare(cell(row, "action-text").color, Qt.color("#94a3b8"))
            compare(cell(row, "separator").color, Qt.color("#f1f5f9"))
            compare(part(v, "header-3").horizontalAlignment, Text.AlignRight)
            compare(part(v, "header-0").horizontalAlignment, Text.AlignLeft)
            compare(part(v, "header-0").color, Qt.color("#94a3b8"))
            compare(part(v, "header-0").font.pixelSize, 13)
        }

        function test_badge_colours_data() {
            const green = ["#d1fae5", "#10b981"], amber = ["#fef3c7", "#f59e0b"], blue = ["#dbeafe", "#3b82f6"]
            return [
                { tag: "Paid", status: "Paid", colours: green },
                { tag: "Pending", status: "Pending", colours: amber },
                { tag: "Draft", status: "Draft", colours: blue },
                { tag: "lower case", status: "paid", colours: blue },
                { tag: "trailing blank", status: "paid ", colours: blue },
                { tag: "Paid with a trailing blank", status: "Paid ", colours: blue },
                { tag: "upper case", status: "PENDING", colours: blue },
                { tag: "empty", status: "", colours: blue },
                { tag: "markup", status: "<b>Paid</b>", colours: blue }
            ]
        }

        function test_badge_colours(data) {
            InvoicesState.invoices.setProperty(0, "status", data.status)
            const v = make(1000, 700)
            const row = rows(v)[0]
            const badge = cell(row, "status-badge")
            const text = cell(row, "status-text")
            compare(badge.color, Qt.color(data.colours[0]))
            compare(text.color, Qt.color(data.colours[1]))
            compare(text.text, data.status, "shown as stored")
            compare(badge.width, 100, "full column width")
            compare(badge.radius, 6)
            compare(text.font.pixelSize, 12)
            compare(text.font.weight, 600)
            // The badge follows a later change of the record.
            InvoicesState.invoices.setProperty(0, "status", "Pending")
            compare(badge.color, Qt.color("#fef3c7"))
            compare(text.color, Qt.color("#f59e0b"))
        }

        function test_texts_are_plain() {
            InvoicesState.invoices.setProperty(0, "customer", "<b>Ana</b>")
            InvoicesState.invoices.setProperty(1, "customer", "Ana")
            const v = make(1000, 700)
            const marked = cell(rows(v)[0], "customer-text")
            compare(marked.text, "<b>Ana</b>")
            verify(marked.implicitWidth > cell(rows(v)[1], "customer-text").implicitWidth + 20,
                   "the tags are shown, not read")
        }

        function test_long_customer_stays_in_its_column() {
            InvoicesState.invoices.setProperty(0, "customer", "Una clienta con un nombre muy largo ".repeat(8))
            const v = make(1000, 700)
            const row = rows(v)[0]
            const customer = cell(row, "customer-text")
            compare(customer.width, 352)
            compare(customer.lineCount, 1, "no wrapping")
            verify(customer.clip)
            compare(row.width, 904)
            compare(row.height, 57)
        }

        function test_list_follows_the_model() {
            const v = make(1000, 700)
            const list = part(v, "invoice-list")
            InvoicesState.invoices.append({ id: "INV-006", date: "2026-04-22", amount: "€1.00",
                                            status: "Paid", customer: "Nueva" })
            settle(v)
            compare(list.count, 6)
            compare(cell(rows(v)[5], "id-text").text, "INV-006")
            InvoicesState.invoices.setProperty(0, "amount", "€121.00")
            compare(cell(rows(v)[0], "amount-text").text, "€121.00")
            InvoicesState.invoices.clear()
            settle(v)
            compare(list.count, 0)
            compare(rows(v).length, 0)
            verify(part(v, "header-row").visible)
            verify(part(v, "divider").visible)
            compare(part(v, "invoice-list").height, 700 - 192 - 65)
        }

        // Rows exist only where the list shows them; scrolling brings the others in.
        function test_rows_are_created_as_they_come_into_view() {
            const v = make(800, 250)
            const list = part(v, "invoice-list")
            compare(list.height, 50)
            compare(rows(v).map(r => cell(r, "id-text").text), ["INV-001"])
            list.contentY = list.contentHeight - list.height
            settle(v)
            compare(rows(v).map(r => cell(r, "id-text").text), ["INV-005"])

            const tall = make(800, 800)
            compare(rows(tall).length, 5)
        }

        // --- chips ----------------------------------------------------------------------------

        function chipLook(chip) {
            return {
                background: chip.color.toString(), border: chip.border.width,
                labelColour: findChild(chip, "chip-label").color.toString(),
                labelWeight: findChild(chip, "chip-label").font.weight,
                badge: findChild(chip, "chip-badge").color.toString(),
                countColour: findChild(chip, "chip-count").color.toString(),
                countWeight: findChild(chip, "chip-count").font.weight
            }
        }

        readonly property var plainLook: ({ background: Qt.color("transparent").toString(), border: 1,
            labelColour: Qt.color("#64748b").toString(), labelWeight: 400,
            badge: Qt.color("#f8f9fa").toString(), countColour: Qt.color("#1e293b").toString(),
            countWeight: 600 })
        readonly property var selectedLook: ({ background: Qt.color("#1e293b").toString(), border: 0,
            labelColour: Qt.color("#ffffff").toString(), labelWeight: 600,
            badge: Qt.color("#33ffffff").toString(), countColour: Qt.color("#ffffff").toString(),
            countWeight: 600 })

        function test_chips() {
            const v = make(1280, 800)
            const chips = [0, 1, 2, 3].map(k => part(v, "chip-" + k))
            compare(chips.map(c => findChild(c, "chip-label").text), ["All Invoices", "New", "Draft", "Paid"])
            compare(chips.map(c => findChild(c, "chip-count").text), ["254", "12", "5", "237"])
            compare(chips[0].radius, 16)
            compare(chips[0].border.color, Qt.color("#e2e8f0"))
            compare(findChild(chips[0], "chip-badge").radius, 10)
            compare(findChild(chips[0], "chip-label").font.pixelSize, 14)
            compare(findChild(chips[0], "chip-count").font.pixelSize, 12)

            const looks = () => chips.map(c => chipLook(c))
            compare(looks(), [selectedLook, plainLook, plainLook, plainLook])

            const before = rows(v).map(r => cell(r, "id-text").text)
            mouseClick(chips[3])
            compare(v.selectedFilter, "Paid")
            compare(looks(), [plainLook, plainLook, plainLook, selectedLook])
            settle(v)
            compare(rows(v).map(r => cell(r, "id-text").text), before, "the list keeps every row")

            // Clicking the selected chip again changes nothing.
            mouseClick(chips[3])
            compare(looks(), [plainLook, plainLook, plainLook, selectedLook])
            mouseClick(findChild(chips[0], "chip-count"))
            compare(v.selectedFilter, "All Invoices")
            compare(looks(), [selectedLook, plainLook, plainLook, plainLook])
            compare(chips.map(c => findChild(c, "chip-count").text), ["254", "12", "5", "237"])
        }

        // The button, the rows and the "..." cells are drawn only.
        function test_inert_elements() {
            const v = make(1000, 700)
            mouseClick(part(v, "chip-2"))
            v.swapColumns(0, 1)
            const row = rows(v)[2]
            for (const item of [part(v, "new-invoice-button"), part(v, "new-invoice-label"), row,
                                cell(row, "action-text"), cell(row, "status-badge")])
                mouseClick(item)
            compare(v.selectedFilter, "Draft")
            compare(order(v), [1, 0, 2, 3, 4, 5])
            compare(rows(v).length, 5)
        }

        // --- accessibility --------------------------------------------------------------------

        // Exactly the texts and the list, in tree order, none with an action; the rows that
        // exist are exposed with their six texts.
        function test_accessible_tree_data() {
            return [
                { tag: "five rows in view", h: 700, rows: 5 },
                { tag: "one row in view", h: 250, rows: 1 }
            ]
        }

        function test_accessible_tree(data) {
            const v = make(1000, data.h)
            const text = name => ({ role: "text", name: name })
            const expected = ["Invoices", "+ New Invoice", "All Invoices", "254", "New", "12",
                              "Draft", "5", "Paid", "237", "Invoice ID", "Customer", "Date",
                              "Amount", "Status", "Action"].map(text)
            expected.push({ role: "List", name: "" })
            for (const r of savedRows.slice(0, data.rows)) {
                for (const label of [r.id, r.customer, r.date, r.amount, r.status, "..."])
                    expected.push(text(label))
            }
            compare(AccessibleTree.differences(v, expected), [])
        }

        // --- the page in its pane -------------------------------------------------------------

        function test_page_starts_afresh() {
            const pane = createTemporaryObject(paneComponent, host, { page: "Invoices", height: 300 })
            let v = findChild(pane, "invoices-page").item
            compare(findChild(v, "title").text, "Invoices")
            compare(rect(v), [0, 0, 1000, 300])
            settle(v)
            mouseClick(part(v, "chip-3"))
            const touch = part(v, "header-touch")
            mousePress(touch, 500, 16)
            mouseMove(touch, 700, 16, -1, Qt.LeftButton)
            mouseRelease(touch, 700, 16)
            compare(order(v), [0, 1, 3, 2, 4, 5])
            const list = part(v, "invoice-list")
            compare(list.height, 50)
            list.contentY = 100

            pane.page = "Orders"
            pane.page = "Invoices"
            v = findChild(pane, "invoices-page").item
            settle(v)
            compare(v.selectedFilter, "All Invoices")
            compare(order(v), [0, 1, 2, 3, 4, 5])
            compare(part(v, "invoice-list").contentY, 0)
            compare(part(v, "invoice-list").count, 5, "the same rows come back")
            compare(cell(rows(v)[0], "id-text").text, "INV-001")

            pane.width = 1200
            pane.height = 900
            compare(rect(v), [0, 0, 1200, 900])
        }

        function test_two_panes_keep_their_own_state() {
            const left = createTemporaryObject(paneComponent, host, { page: "Invoices" })
            const right = createTemporaryObject(paneComponent, host, { page: "Invoices" })
            const a = findChild(left, "invoices-page").item
            const b = findChild(right, "invoices-page").item
            a.swapColumns(0, 1)
            a.selectedFilter = "New"
            compare(order(b), [0, 1, 2, 3, 4, 5])
            compare(b.selectedFilter, "All Invoices")
        }
    }
}
