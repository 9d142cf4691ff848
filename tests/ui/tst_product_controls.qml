import QtQuick
import QtTest
import Dosario.State
import Dosario.Widgets
import Dosario.Products
import Dosario.Testing

// The detail form's controls row: the date-range box, the "Compara" box with its check square
// and period pop-up, the "Inicio:" / "Final:" fields of a custom comparison, "Añadir" and
// "Editar" / "Listo"; their layout, what a click changes, what assistive technology reads, and
// that the state outlives a closed form.
Item {
    id: host
    width: 1400
    height: 900

    property int pickerCalls: 0
    property int chartListCalls: 0

    Component { id: viewComponent; ProductsView {} }
    // A screen whose form records the two hooks the row calls.
    Component {
        id: hookedViewComponent
        ProductsView {
            id: hooked
            detailForm: ProductDetailForm {
                viewState: hooked.viewState
                hostWidth: hooked.tableWidth
                hostHeight: hooked.tableHeight
                function openDateRangePicker() { host.pickerCalls++ }
                function openChartList() { host.chartListCalls++ }
            }
        }
    }
    Component { id: bareRowComponent; ProductControlsRow { width: 900 } }

    TestCase {
        id: test
        name: "ProductControlsRow"
        when: windowShown

        property var view: null

        function init() {
            ProductsState.products.clear()
            ProductsState.detailOpen = false
            host.pickerCalls = 0
            host.chartListCalls = 0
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

        // A 1280 × 800 products screen with the form open; returns the controls row.
        function open(component, state) {
            view = createTemporaryObject(component || viewComponent, host,
                                         { width: 1280, height: 800 })
            for (const key in state || {})
                view[key] = state[key]
            ProductsState.selectedProduct = { cn: "712345", name: "Ibuprofeno", image: "",
                                              stock: 12, costValue: "144,00 €" }
            ProductsState.detailOpen = true
            return reopen()
        }

        function reopen() {
            ProductsState.detailOpen = true
            settle(view)
            const form = findChild(view, "detail-form-place").item
            verify(form !== null)
            settle(form)
            return form.controlsRow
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

        function w(item) {
            return Math.ceil(item.implicitWidth)
        }

        function sameColor(a, b) {
            return Qt.colorEqual(a, b)
        }

        // The form's loaded pieces: a Loader's item, or null while inactive.
        function loaded(row, place) {
            return part(row, place).item
        }

        function test_defaults_texts_and_colours() {
            const row = open()
            mouseMove(view, 2, 2)
            const cases = [
                ["date-range-label", "Intervalo de fechas  |  ", Colors.slate800, 12, 600],
                ["selected-period-text", "Últimos 7 días", Colors.indigo600, 12, 600],
                ["date-range-chevron", "▼", Colors.slate500, 9, 400],
                ["comparison-label", "Compara  |  ", Colors.slate800, 12, 600],
                ["comparison-period-label", "Período anterior", Colors.indigo600, 12, 600],
                ["comparison-chevron", "▼", Colors.slate500, 9, 400],
                ["add-glyph", "+", Colors.slate800, 14, 700],
                ["add-label", "Añadir", Colors.slate800, 12, 600],
                ["edit-label", "Editar", Colors.slate800, 12, 600]
            ]
            for (const c of cases) {
                const t = part(row, c[0])
                compare(t.text, c[1], c[0])
                verify(sameColor(t.color, c[2]), c[0])
                compare(t.font.pixelSize, c[3], c[0])
                compare(t.font.weight, c[4], c[0])
                compare(t.height, 32, c[0])
                compare(t.verticalAlignment, Text.AlignVCenter, c[0])
            }
            const check = part(row, "comparison-check-box")
            verify(sameColor(check.color, Colors.indigo600))
            verify(sameColor(check.border.color, Colors.indigo600))
            verify(loaded(row, "comparison-check-mark") !== null)
            for (const box of ["date-range-box", "comparison-box", "add-button", "edit-button"]) {
                const b = part(row, box)
                verify(sameColor(b.color, Colors.white), box)
                verify(sameColor(b.border.color, Colors.slate200), box)
                compare([b.radius, b.border.width], [6, 1], box)
            }
            verify(loaded(row, "custom-range-start-place") === null)
            verify(loaded(row, "custom-range-end-place") === null)
        }

        // Boxes as wide as their content, 12 apart from the left; the buttons flush right.
        function test_row_layout() {
            const row = open()
            const form = findChild(view, "detail-form-place").item
            compare(row.height, 36)
            compare(row.x, 0)
            compare(row.width, form.mainPanel.contentWidth)
            const summary = part(form, "summary-title")
            compare(row.y, summary.y + summary.height + 20)

            const left = part(row, "controls-left-group")
            const right = part(row, "controls-right-group")
            compare([left.x, left.y, left.height], [0, 0, 36])
            compare([right.y, right.height], [0, 36])
            compare(right.x + right.width, row.width)

            const dateRange = part(row, "date-range-box")
            const dateWidth = 12 + w(part(row, "date-range-label")) + 8
                    + w(part(row, "selected-period-text")) + 8
                    + w(part(row, "date-range-chevron")) + 12
            compare(rect(dateRange, left), [0, 0, dateWidth, 32])
            compare(part(row, "selected-period-text").x, 12 + w(part(row, "date-range-label")) + 8)

            const compareBox = part(row, "comparison-box")
            const compareWidth = 8 + 16 + 8 + w(part(row, "comparison-label")) + 8
                    + w(part(row, "comparison-period-label")) + 8
                    + w(part(row, "comparison-chevron")) + 12
            compare(rect(compareBox, left), [dateWidth + 12, 0, compareWidth, 32])
            compare(rect(part(row, "comparison-check-box"), compareBox), [8, 8, 16, 16])
            compare(rect(loaded(row, "comparison-check-mark"), compareBox), [12, 12, 8, 8])
            compare(part(row, "comparison-label").x, 32)
            compare(left.width, dateWidth + 12 + compareWidth)

            const add = part(row, "add-button")
            const addWidth = 12 + w(part(row, "add-glyph")) + 6 + w(part(row, "add-label")) + 12
            const edit = part(row, "edit-button")
            const editWidth = 12 + 12 + 6 + w(part(row, "edit-label")) + 12
            compare(rect(add, right), [0, 0, addWidth, 32])
            compare(rect(edit, right), [addWidth + 12, 0, editWidth, 32])
            compare(rect(part(row, "edit-icon"), edit), [12, 10, 12, 12])
            compare(right.width, addWidth + 12 + editWidth)

            // A long period name widens the date-range box and pushes "Compara" right; the
            // buttons stay flush right.
            view.selectedPeriod = "Desde el principio de los tiempos hasta hoy"
            settle(view)
            verify(dateRange.width > dateWidth + 150)
            compare(compareBox.x, dateRange.width + 12)
            compare(right.x + right.width, row.width)
        }

        function test_custom_range_fields_condition_data() {
            return [
                { tag: "default period", on: true, period: "Período anterior", fields: false },
                { tag: "custom", on: true, period: "Personalizado", fields: true },
                { tag: "custom, comparison off", on: false, period: "Personalizado",
                  fields: false },
                { tag: "lower case", on: true, period: "personalizado", fields: false },
                { tag: "leading blank", on: true, period: " Personalizado", fields: false },
                { tag: "translated", on: true, period: "Custom", fields: false },
                { tag: "empty period", on: true, period: "", fields: false }
            ]
        }

        function test_custom_range_fields_condition(data) {
            const row = open(null, { compareEnabled: data.on, comparePeriod: data.period })
            compare(loaded(row, "custom-range-start-place") !== null, data.fields)
            compare(loaded(row, "custom-range-end-place") !== null, data.fields)
            // The period label and the cross follow the comparison switch alone.
            compare(loaded(row, "comparison-period-place") !== null, data.on)
            compare(loaded(row, "comparison-check-mark") !== null, data.on)
            if (data.on)
                compare(part(row, "comparison-period-label").text, data.period)
        }

        // "Inicio:" between the date-range box and "Compara", "Final:" after it, 12 apart.
        function test_custom_range_fields_placement() {
            const row = open(null, { comparePeriod: "Personalizado" })
            const left = part(row, "controls-left-group")
            const dateRange = part(row, "date-range-box")
            const start = part(row, "compare-start-field")
            const compareBox = part(row, "comparison-box")
            const end = part(row, "compare-end-field")
            compare(rect(start, left), [dateRange.width + 12, 0, start.width, 32])
            const startX = rect(start, left)[0]
            compare(compareBox.x, startX + start.width + 12)
            compare(rect(end, left), [compareBox.x + compareBox.width + 12, 0, end.width, 32])
            compare(left.width, rect(end, left)[0] + end.width)

            for (const f of [["compare-start", "Inicio:", "23 / 05 / 2026"],
                             ["compare-end", "Final:", "29 / 05 / 2026"]]) {
                const field = part(row, f[0] + "-field")
                const label = part(field, f[0] + "-label")
                const input = part(field, f[0] + "-input")
                const clear = part(field, f[0] + "-clear-button")
                compare(label.text, f[1])
                compare(input.text, f[2])
                verify(sameColor(label.color, Colors.slate500))
                compare(label.font.pixelSize, 11)
                verify(sameColor(input.color, Colors.slate800))
                compare(input.font.pixelSize, 11)
                verify(sameColor(field.color, Colors.white))
                verify(sameColor(field.border.color, Colors.slate200))
                compare(field.radius, 6)
                compare(rect(label, field), [8, 0, w(label), 32])
                compare(rect(input, field), [8 + w(label) + 4, 0, 85, 32])
                compare(rect(clear, field), [8 + w(label) + 4 + 85 + 4, 0, 14, 32])
                compare(field.width, 8 + w(label) + 4 + 85 + 4 + 14 + 4)
                const disc = part(clear, "clear-disc")
                compare(rect(disc, clear), [0, 9, 14, 14])
                const mark = part(clear, "clear-mark")
                compare(mark.text, "×")
                fuzzyCompare(mark.x, (14 - mark.width) / 2, 0.01)
                fuzzyCompare(mark.y, (14 - mark.height) / 2, 0.01)
            }
        }

        function test_check_square_toggles_without_opening_the_popup() {
            const row = open()
            const check = part(row, "comparison-check-box")
            const box = part(row, "comparison-box")
            const wide = box.width
            mouseClick(check, 8, 8)
            verify(!view.compareEnabled)
            verify(row.comparePopup === null)
            compare(part(row, "comparison-label").text, "Compara")
            verify(sameColor(check.color, Colors.transparent))
            verify(sameColor(check.border.color, Colors.slate200))
            verify(loaded(row, "comparison-check-mark") === null)
            verify(loaded(row, "comparison-period-place") === null)
            settle(view)
            verify(box.width < wide)
            mouseClick(check, 8, 8)
            verify(view.compareEnabled)
            verify(row.comparePopup === null)
            compare(part(row, "comparison-period-label").text, "Período anterior")
        }

        // A click on the label or the "▼" opens the periods and leaves the switch alone.
        function test_comparison_box_opens_the_popup() {
            const row = open()
            for (const name of ["comparison-label", "comparison-chevron"]) {
                const target = part(row, name)
                mouseClick(target, target.width / 2, 16)
                tryVerify(() => row.comparePopup !== null && row.comparePopup.opened, 1000, name)
                verify(view.compareEnabled)
                row.comparePopup.close()
                tryVerify(() => row.comparePopup === null, 1000)
            }
        }

        function test_hover_lights_the_boxes() {
            const row = open()
            const box = part(row, "comparison-box")
            mouseMove(part(row, "comparison-check-box"), 8, 8)
            tryVerify(() => sameColor(box.color, Colors.slate100))
            mouseMove(part(row, "comparison-label"), 5, 16)
            tryVerify(() => sameColor(box.color, Colors.slate100))
            for (const name of ["date-range-box", "add-button", "edit-button"]) {
                const b = part(row, name)
                mouseMove(b, 4, 16)
                tryVerify(() => sameColor(b.color, Colors.slate100), 1000, name)
                verify(sameColor(box.color, Colors.white))
            }
            view.editing = true
            verify(sameColor(part(row, "edit-button").color, Colors.slate100))
            mouseMove(view, 2, 2)
            tryVerify(() => sameColor(part(row, "edit-button").color, Colors.white))
        }

        function test_edit_button_toggles_the_edit_mode() {
            const row = open()
            const edit = part(row, "edit-button")
            const label = part(row, "edit-label")
            mouseClick(edit)
            verify(view.editing)
            compare(label.text, "Listo")
            verify(sameColor(label.color, Colors.indigo600))
            verify(sameColor(edit.border.color, Colors.indigo600))
            mouseClick(edit)
            verify(!view.editing)
            compare(label.text, "Editar")
            verify(sameColor(label.color, Colors.slate800))
            verify(sameColor(edit.border.color, Colors.slate200))
        }

        function test_date_range_and_add_call_the_form_hooks() {
            const row = open(hookedViewComponent)
            mouseClick(part(row, "date-range-box"))
            compare([host.pickerCalls, host.chartListCalls], [1, 0])
            mouseClick(part(row, "add-button"))
            compare([host.pickerCalls, host.chartListCalls], [1, 1])
            // Neither changes the screen's state.
            compare(view.selectedPeriod, "Últimos 7 días")
            verify(!view.editing)
            verify(view.compareEnabled)
        }

        function test_popup_geometry_and_rows() {
            const row = open()
            const box = part(row, "comparison-box")
            mouseClick(part(row, "comparison-label"))
            tryVerify(() => row.comparePopup !== null && row.comparePopup.opened)
            const popup = row.comparePopup
            compare([popup.x, popup.y, popup.width, popup.height], [0, 36, 160, 160])
            const frame = popup.contentItem
            compare([frame.width, frame.height, frame.radius], [160, 160, 8])
            verify(sameColor(frame.color, Colors.white))
            verify(sameColor(frame.border.color, Colors.slate200))
            const origin = frame.mapToItem(box, 0, 0)
            compare([origin.x, origin.y], [0, 36])
            const names = ["Período anterior", "Semana anterior", "Mes anterior", "Año anterior",
                           "Personalizado"]
            settle(frame)
            for (let i = 0; i < names.length; ++i) {
                const r = part(frame, "compare-period-row-" + i)
                compare(rect(r, frame), [4, 4 + 30 * i, 152, 28], names[i])
                compare(r.radius, 4)
                const label = part(r, "option-label")
                compare(label.text, names[i])
                compare(label.x, 12)
                compare(label.font.pixelSize, 12)
                compare(label.font.weight, i === 0 ? 600 : 400, names[i])
                verify(sameColor(label.color, i === 0 ? Colors.indigo600 : Colors.slate800))
                verify(sameColor(r.color, Colors.transparent))
            }
            // Hover lights a row, the current one included.
            const first = part(frame, "compare-period-row-0")
            mouseMove(first, 20, 14)
            tryVerify(() => sameColor(first.color, Colors.slate100))
            // Opening again leaves a single, new pop-up.
            row.openComparePopup()
            tryVerify(() => !popup || !popup.visible)
            verify(row.comparePopup !== popup)
            tryVerify(() => row.comparePopup.opened)
            row.comparePopup.close()
            tryVerify(() => row.comparePopup === null)

            // After "Personalizado" the pop-up opens 105 to the right.
            view.comparePeriod = "Personalizado"
            settle(view)
            const custom = part(row, "comparison-box")
            mouseClick(part(row, "comparison-label"))
            tryVerify(() => row.comparePopup !== null && row.comparePopup.opened)
            compare([row.comparePopup.x, row.comparePopup.y], [105, 36])
            const shifted = row.comparePopup.contentItem.mapToItem(custom, 0, 0)
            compare([shifted.x, shifted.y], [105, 36])
            row.comparePopup.close()
            tryVerify(() => row.comparePopup === null)
            view.comparePeriod = "personalizado"
            row.openComparePopup()
            compare(row.comparePopup.x, 0)
            row.comparePopup.close()
        }

        function test_popup_row_click_data() {
            return [
                { tag: "previous period", index: 0, period: "Período anterior", on: true,
                  start: "24 / 05 / 2026", end: "30 / 05 / 2026" },
                { tag: "previous week", index: 1, period: "Semana anterior", on: true,
                  start: "23 / 05 / 2026", end: "29 / 05 / 2026" },
                { tag: "previous month, comparison off", index: 2, period: "Mes anterior",
                  on: false, start: "01 / 05 / 2026", end: "31 / 05 / 2026" },
                { tag: "previous year", index: 3, period: "Año anterior", on: true,
                  start: "01 / 01 / 2025", end: "31 / 12 / 2025" },
                { tag: "custom keeps the dates", index: 4, period: "Personalizado", on: false,
                  start: "typed start", end: "" }
            ]
        }

        function test_popup_row_click(data) {
            const row = open(null, { compareEnabled: data.on, compareStartText: "typed start",
                                     compareEndText: "" })
            row.openComparePopup()
            const popup = row.comparePopup
            tryVerify(() => popup.opened)
            settle(popup.contentItem)
            mouseClick(part(popup.contentItem, "compare-period-row-" + data.index))
            compare(view.comparePeriod, data.period)
            verify(view.compareEnabled)
            compare([view.compareStartText, view.compareEndText], [data.start, data.end])
            tryVerify(() => row.comparePopup === null)
            // The box now shows the chosen period.
            compare(part(row, "comparison-period-label").text, data.period)
            compare(loaded(row, "custom-range-start-place") !== null,
                    data.period === "Personalizado")
        }

        // A click inside the card beside the rows closes it and chooses nothing.
        function test_popup_margin_click_only_closes() {
            const row = open()
            row.openComparePopup()
            const popup = row.comparePopup
            tryVerify(() => popup.opened)
            mouseClick(popup.contentItem, 80, 158)
            tryVerify(() => row.comparePopup === null)
            compare(view.comparePeriod, "Período anterior")
            compare(view.compareStartText, "23 / 05 / 2026")
        }

        function test_custom_fields_edit_both_ways() {
            const row = open(null, { comparePeriod: "Personalizado" })
            const start = part(row, "compare-start-input")
            const end = part(row, "compare-end-input")
            // Typing writes the screen's text as typed, unchecked.
            start.forceActiveFocus()
            start.selectAll()
            keyClick(Qt.Key_Delete)
            compare(view.compareStartText, "")
            verify(findChild(row, "compare-start-clear-button").item === null)
            compare(view.compareEndText, "29 / 05 / 2026")
            for (const key of [Qt.Key_A, Qt.Key_Less, Qt.Key_B, Qt.Key_Greater])
                keyClick(key)
            compare(view.compareStartText, "a<b>")
            verify(part(row, "compare-start-clear-button").item !== null)
            // A change elsewhere shows in the input.
            view.compareEndText = "31 / 12 / 2025"
            compare(end.text, "31 / 12 / 2025")
            view.compareEndText = ""
            compare(end.text, "")
            verify(part(row, "compare-end-clear-button").item === null)
            compare(view.compareStartText, "a<b>")
        }

        function test_clear_button_empties_only_its_text() {
            const row = open(null, { comparePeriod: "Personalizado" })
            const clear = part(row, "compare-start-clear-button").item
            const disc = part(clear, "clear-disc")
            mouseMove(disc, 7, 7)
            tryVerify(() => sameColor(disc.color, Colors.slate100))
            mouseClick(part(clear, "clear-mark-touch"))
            compare(view.compareStartText, "")
            compare(part(row, "compare-start-input").text, "")
            compare(view.compareEndText, "29 / 05 / 2026")
            tryVerify(() => part(row, "compare-start-clear-button").item === null)
            settle(view)
            const field = part(row, "compare-start-field")
            compare(field.width, 8 + w(part(row, "compare-start-label")) + 4 + 85 + 4)
            // The end field's button is untouched.
            verify(part(row, "compare-end-clear-button").item !== null)
        }

        // A very long typed text stays in the input's 85 px and moves nothing.
        function test_long_typed_text_keeps_the_layout() {
            const row = open(null, { comparePeriod: "Personalizado" })
            const field = part(row, "compare-start-field")
            const compareBox = part(row, "comparison-box")
            const before = [field.width, compareBox.x]
            const huge = "x".repeat(5000) + "\n<script>" + "ñ".repeat(300)
            view.compareStartText = huge
            settle(view)
            compare(part(row, "compare-start-input").text, huge)
            compare(part(row, "compare-start-input").width, 85)
            compare([field.width, compareBox.x], before)
            compare(field.height, 32)
        }

        function test_accessible_names_and_roles() {
            const row = open()
            compare(AccessibleTree.differences(row, [
                { role: "text", name: "Intervalo de fechas  |  " },
                { role: "text", name: "Últimos 7 días" },
                { role: "text", name: "▼" },
                { role: "image", name: "" },
                { role: "text", name: "Compara  |  " },
                { role: "text", name: "Período anterior" },
                { role: "text", name: "▼" },
                { role: "text", name: "+" },
                { role: "text", name: "Añadir" },
                { role: "image", name: "" },
                { role: "text", name: "Editar" }
            ]), [])

            view.compareEnabled = false
            view.editing = true
            settle(view)
            compare(AccessibleTree.differences(row, [
                { role: "text", name: "Intervalo de fechas  |  " },
                { role: "text", name: "Últimos 7 días" },
                { role: "text", name: "▼" },
                { role: "text", name: "Compara" },
                { role: "text", name: "▼" },
                { role: "text", name: "+" },
                { role: "text", name: "Añadir" },
                { role: "image", name: "" },
                { role: "text", name: "Listo" }
            ]), [])

            // The custom range fields: caption, editable input named by it with its text, "×".
            view.compareEnabled = true
            view.comparePeriod = "Personalizado"
            view.compareEndText = ""
            settle(view)
            compare(AccessibleTree.differences(part(row, "compare-start-field"), [
                { role: "text", name: "Inicio:" },
                { role: "text-input", name: "Inicio:", value: "23 / 05 / 2026" },
                { role: "text", name: "×" }
            ]), [])
            compare(AccessibleTree.differences(part(row, "compare-end-field"), [
                { role: "text", name: "Final:" },
                { role: "text-input", name: "Final:", value: "" }
            ]), [])

            // The pop-up's rows read their periods.
            row.openComparePopup()
            tryVerify(() => row.comparePopup.opened)
            compare(AccessibleTree.differences(row.comparePopup.contentItem, [
                { role: "text", name: "Período anterior" },
                { role: "text", name: "Semana anterior" },
                { role: "text", name: "Mes anterior" },
                { role: "text", name: "Año anterior" },
                { role: "text", name: "Personalizado" }
            ]), [])
            row.comparePopup.close()
        }

        function test_state_survives_closing_the_form() {
            let row = open()
            mouseClick(part(row, "edit-button"))
            row.openComparePopup()
            tryVerify(() => row.comparePopup.opened)
            settle(row.comparePopup.contentItem)
            mouseClick(part(row.comparePopup.contentItem, "compare-period-row-4"))
            tryVerify(() => row.comparePopup === null)
            const input = part(row, "compare-end-input")
            input.forceActiveFocus()
            input.selectAll()
            keyClick(Qt.Key_9)
            compare(view.compareEndText, "9")

            ProductsState.detailOpen = false
            settle(view)
            verify(findChild(view, "detail-form-place").item === null)
            row = reopen()
            compare(part(row, "edit-label").text, "Listo")
            compare(part(row, "comparison-period-label").text, "Personalizado")
            compare(part(row, "compare-start-input").text, "23 / 05 / 2026")
            compare(part(row, "compare-end-input").text, "9")

            mouseClick(part(row, "comparison-check-box"), 8, 8)
            ProductsState.detailOpen = false
            settle(view)
            row = reopen()
            verify(!view.compareEnabled)
            compare(part(row, "comparison-label").text, "Compara")
            verify(findChild(row, "compare-start-field") === null)
        }

        // Without the screen's state the row shows both switches off and its clicks do nothing.
        function test_without_state_falls_back() {
            const row = createTemporaryObject(bareRowComponent, host)
            settle(row)
            compare(part(row, "selected-period-text").text, "")
            compare(part(row, "comparison-label").text, "Compara")
            compare(part(row, "edit-label").text, "Editar")
            verify(sameColor(part(row, "comparison-check-box").color, Colors.transparent))
            verify(loaded(row, "comparison-period-place") === null)
            verify(loaded(row, "custom-range-start-place") === null)
            mouseClick(part(row, "comparison-check-box"), 8, 8)
            mouseClick(part(row, "edit-button"))
            compare(part(row, "edit-label").text, "Editar")
            // The pop-up still opens; its rows then only close it.
            row.openComparePopup()
            const popup = row.comparePopup
            tryVerify(() => popup.opened)
            settle(popup.contentItem)
            compare(part(popup.contentItem, "compare-period-row-0").selected, false)
            mouseClick(part(popup.contentItem, "compare-period-row-1"))
            tryVerify(() => row.comparePopup === null)
        }

        // Where the boxes go for given box widths, right group width and row width.
        function test_flow_data() {
            return [
                { tag: "one line", widths: [230, 200], right: 170, width: 700,
                  xs: [0, 242], ys: [0, 0], left: [442, 36], rightY: 0, height: 36 },
                { tag: "exactly one line", widths: [230, 200], right: 170, width: 612,
                  xs: [0, 242], ys: [0, 0], left: [442, 36], rightY: 0, height: 36 },
                { tag: "right group on a line of its own", widths: [230, 200], right: 170,
                  width: 611, xs: [0, 242], ys: [0, 0], left: [442, 36], rightY: 44, height: 80 },
                { tag: "left boxes wrap, right group after the last", widths: [230, 150, 200, 150],
                  right: 100, width: 500, xs: [0, 242, 0, 212], ys: [0, 0, 44, 44],
                  left: [392, 80], rightY: 44, height: 80 },
                { tag: "left boxes wrap, right group below", widths: [230, 150, 200, 150],
                  right: 170, width: 500, xs: [0, 242, 0, 212], ys: [0, 0, 44, 44],
                  left: [392, 80], rightY: 88, height: 124 },
                { tag: "a box wider than the row keeps a line to itself", widths: [600, 100],
                  right: 170, width: 500, xs: [0, 0], ys: [0, 44], left: [600, 80], rightY: 44,
                  height: 80 }
            ]
        }

        function test_flow(data) {
            const row = createTemporaryObject(bareRowComponent, host)
            const f = row.flow(data.widths, data.right, data.width)
            compare([f.xs, f.ys], [data.xs, data.ys])
            compare([f.leftWidth, f.leftHeight], data.left)
            compare([f.rightY, f.height], [data.rightY, data.height])
        }

        // A row narrower than its boxes wraps them: every box inside the row, none over another,
        // the right group flush right, the row as tall as its lines. Choosing "Personalizado"
        // never makes the main panel's content wider than the panel or the other blocks.
        function test_row_wraps_where_it_does_not_fit_data() {
            return [
                { tag: "1280 wide screen", width: 1280 },
                { tag: "1000 wide screen", width: 1000 },
                { tag: "740 wide screen", width: 740 }
            ]
        }

        function test_row_wraps_where_it_does_not_fit(data) {
            view = createTemporaryObject(viewComponent, host, { width: data.width, height: 800 })
            let row = reopen()
            const form = findChild(view, "detail-form-place").item
            const plainMinimum = form.mainPanel.column.minimumWidth
            view.comparePeriod = "Personalizado"
            settle(view)
            settle(form)
            row = form.controlsRow
            compare(form.mainPanel.column.minimumWidth, plainMinimum)
            compare(form.mainPanel.contentWidth, Math.max(form.mainPanel.width, plainMinimum))
            compare(row.width, form.mainPanel.contentWidth)
            const names = ["date-range-box", "compare-start-field", "comparison-box",
                           "compare-end-field", "add-button", "edit-button"]
            const rects = names.map(n => rect(part(row, n), row))
            for (let i = 0; i < rects.length; ++i) {
                const r = rects[i]
                verify(r[0] >= 0 && r[0] + r[2] <= row.width + 0.01, names[i] + " " + r)
                verify(r[1] >= 0 && r[1] + r[3] <= row.height, names[i] + " " + r)
                for (let j = 0; j < i; ++j) {
                    const o = rects[j]
                    verify(r[0] >= o[0] + o[2] || o[0] >= r[0] + r[2] || r[1] >= o[1] + o[3]
                           || o[1] >= r[1] + r[3], names[i] + " over " + names[j])
                }
            }
            const right = part(row, "controls-right-group")
            fuzzyCompare(right.x + right.width, row.width, 0.01)
            compare(row.height, right.y + 36)
            verify(row.height > 36, "wrapped")
            // Back to the default period: one line again where it fits.
            view.comparePeriod = "Período anterior"
            settle(view)
            settle(form)
            if (row.oneLineWidth <= row.width)
                compare([row.height, right.y], [36, 0])
        }
    }
}
