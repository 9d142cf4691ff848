import QtQuick
import QtTest
import Dosario.State
import Dosario.Widgets
import Dosario.Products
import Dosario.Testing
import "accessible_label_table.js" as Labels

// The product detail form's date-range picker inside ProductsView: its opening below the
// date-range box, its geometry, the presets, fields, clear glyphs and buttons with their links
// to the screen's state, the period mirror into ProductsPeriodState, the day highlights (which
// follow the screen's period, also after the screen was left and entered again), closing on any
// click, and what assistive technology sees.
Item {
    id: host
    width: 1400
    height: 1400

    Component { id: viewComponent; ProductsView {} }

    TestCase {
        id: test
        name: "ProductDateRangePicker"
        when: windowShown

        readonly property var may: ["", "", "", ""].concat(days(31))
        readonly property var june: days(30).concat(["", "", "", "", ""])

        function days(n) {
            const out = []
            for (let d = 1; d <= n; ++d)
                out.push(String(d))
            return out
        }

        function init() {
            ProductsState.products.clear()
            ProductsState.detailOpen = false
            ProductsState.popupOpen = false
            ProductsPeriodState.periodLabel = "Últimos 7 días"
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

        function product() {
            return { cn: "712345", name: "Ibuprofeno Cinfa 600 mg", description: "Caja",
                     image: "", stock: 12, optimalStock: 5, rotation: 2, cost: "3,20 €",
                     comparePrice: "3,05 €", costValue: "144,00 €", saleValue: "297,00 €",
                     subtotal: "270,00 €", retention: "0,00 €", total: "280,80 €",
                     date: "01/05/2026 10:00" }
        }

        // A products screen with the form open; `view` is returned for the screen's state.
        function openView() {
            const v = createTemporaryObject(viewComponent, host, { width: 1000, height: 800 })
            ProductsState.selectedProduct = product()
            ProductsState.detailOpen = true
            settle(v)
            const form = findChild(v, "detail-form-place").item
            verify(form !== null)
            return { view: v, form: form }
        }

        // A stand-in anchor at (40, 120) of the form's card.
        Component {
            id: boxComponent
            Rectangle { objectName: "stand-in-box"; x: 40; y: 120; width: 260; height: 32 }
        }

        function openPicker(form) {
            form.openDateRangePicker()
            const picker = form.dateRangePicker
            verify(picker !== null)
            tryCompare(picker, "opened", true)
            settle(picker.contentItem)
            return picker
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

        function cells(picker, panel) {
            const out = []
            const grid = part(part(picker.contentItem, panel), "week-grid")
            for (let i = 0; i < grid.children.length; ++i) {
                if (grid.children[i].objectName === "day-cell")
                    out.push(grid.children[i])
            }
            return out
        }

        // "sel" and "range" days of each month, as the grids draw them.
        function highlights(picker) {
            const out = { maySel: [], mayRange: [], juneSel: [], juneRange: [] }
            for (const c of cells(picker, "left-month-panel")) {
                if (c.selected)
                    out.maySel.push(c.label)
                else if (c.inRange)
                    out.mayRange.push(c.label)
            }
            for (const c of cells(picker, "right-month-panel")) {
                if (c.selected)
                    out.juneSel.push(c.label)
                else if (c.inRange)
                    out.juneRange.push(c.label)
            }
            return out
        }

        function presetRow(picker, label) {
            const list = part(picker.contentItem, "preset-list")
            for (let i = 0; i < list.children.length; ++i) {
                if (list.children[i].label === label)
                    return list.children[i]
            }
            fail("no preset row " + label)
        }

        // Whether the field's clear glyph exists ("start" or "end").
        function glyph(picker, field) {
            return part(picker.contentItem, field + "-field-clear-place").item !== null
        }

        function clickAndClose(picker, item) {
            mouseClick(item)
            tryVerify(() => picker.visible !== true)
        }

        function test_opens_below_the_box_linked_to_the_screen() {
            const s = openView()
            const box = createTemporaryObject(boxComponent, part(s.form, "form-card"))
            ProductsPeriodState.periodLabel = "untouched"
            // Without a picker the screen's period is not mirrored.
            s.view.selectedPeriod = "Hoy"
            s.view.selectedPeriod = "Últimos 7 días"
            compare(ProductsPeriodState.periodLabel, "untouched")
            compare(s.form.dateRangePopupId, 0)
            s.form.openDateRangePicker(box)
            const picker = s.form.dateRangePicker
            tryCompare(picker, "opened", true)
            settle(picker.contentItem)
            compare(picker.parent, box)
            compare(rect(picker.contentItem, box), [0, 36, 720, 480])
            verify(s.form.dateRangePopupId !== 0)
            compare(s.form.dateRangePopupId, picker.popupId)
            // The screen's values, both glyphs, and nothing mirrored by the opening.
            compare(picker.selectedPeriod, "Últimos 7 días")
            compare(part(picker.contentItem, "start-field").text, "30 / 05 / 2026")
            compare(part(picker.contentItem, "end-field").text, "05 / 06 / 2026")
            verify(glyph(picker, "start"))
            verify(glyph(picker, "end"))
            compare(ProductsPeriodState.periodLabel, "untouched")
            // A write on the screen's side shows in the picker and marks its preset row.
            s.view.selectedPeriod = "Ayer"
            s.view.rangeStartDate = ""
            compare(picker.selectedPeriod, "Ayer")
            compare(part(picker.contentItem, "start-field").text, "")
            verify(presetRow(picker, "Ayer").selected)
            compare(ProductsPeriodState.periodLabel, "Ayer")
            tryCompare(picker.contentItem, "visible", true)
            // Without an anchor the form opens it at its own date-range box, where users see it.
            const first = picker
            s.form.openDateRangePicker()
            const second = s.form.dateRangePicker
            verify(second !== first)
            compare(second.parent, part(s.form, "date-range-box"))
            compare(second.parent, s.form.controlsRow.dateRangeBox)
            tryCompare(second, "opened", true)
            // The earlier picker is closed when the new one shows.
            verify(first === null || !first.visible)
            verify(s.form.dateRangePopupId > 0 && s.form.dateRangePopupId === second.popupId)
        }

        // The pop-up's parts, relative to the pop-up (the months row is 500 wide at x 200).
        function test_geometry_data() {
            return [
                { tag: "preset column", name: "preset-column", rect: [0, 0, 180, 480] },
                { tag: "divider", name: "column-divider", rect: [179, 0, 1, 480] },
                { tag: "calendar column", name: "calendar-column", rect: [180, 0, 540, 480] },
                { tag: "fields row", name: "date-fields-row", rect: [200, 20, 500, 28] },
                { tag: "start box", name: "start-field-box", y: 20, w: 120, h: 28 },
                { tag: "start input", name: "start-field", y: 20, w: 92, h: 28 },
                { tag: "months row", name: "months-row", rect: [200, 64, 500, 352] },
                { tag: "May", name: "left-month-panel", x: 218, y: 64, w: 220 },
                { tag: "June", name: "right-month-panel", x: 462, y: 64, w: 220 },
                { tag: "buttons row", name: "buttons-row", rect: [200, 432, 500, 28] },
                { tag: "Borra", name: "clear-button", rect: [538, 432, 70, 28] },
                { tag: "Aplica", name: "apply-button", rect: [620, 432, 80, 28] }
            ]
        }

        function test_geometry(data) {
            const s = openView()
            const picker = openPicker(s.form)
            const got = rect(part(picker.contentItem, data.name), picker.contentItem)
            if (data.rect !== undefined) {
                compare(got, data.rect)
                return
            }
            if (data.x !== undefined)
                compare(got[0], data.x)
            compare(got[1], data.y)
            compare(got[2], data.w)
            if (data.h !== undefined)
                compare(got[3], data.h)
        }

        function test_fields_presets_and_grids_geometry() {
            const s = openView()
            const picker = openPicker(s.form)
            const content = picker.contentItem
            // The end group starts 16 after the start box; the glyph sits at (100, 6) of its box.
            const startBox = part(content, "start-field-box")
            const endGroup = part(content, "end-field-group")
            compare(rect(endGroup, content)[0], rect(startBox, content)[0] + 120 + 16)
            const mark = part(part(content, "start-field-clear"), "clear-box")
            compare(rect(mark, startBox), [100, 6, 16, 16])
            compare(rect(part(content, "start-field"), startBox), [8, 0, 92, 28])
            // Emptied, the input takes the glyph's room too.
            s.view.rangeStartDate = ""
            settle(content)
            verify(!glyph(picker, "start"))
            compare(rect(part(content, "start-field"), startBox), [8, 0, 108, 28])
            // Thirteen rows, 148 wide at x 16, 36 apart from y 16: 496 high, "Siempre" at 448.
            const list = part(content, "preset-list")
            compare(list.height, 496)
            const rows = []
            for (const label of ProductsPeriods.presets)
                rows.push(presetRow(picker, label))
            compare(rows.length, 13)
            for (let i = 0; i < 13; ++i)
                compare(rect(rows[i], list), [16, 16 + 36 * i, 148, 32], rows[i].label)
            compare(rows[12].label, "Siempre")
            compare(rows[12].y, 448)
            // Day columns 32 apart, weeks 32 apart; the weekday initials stand over the columns.
            for (const panel of ["left-month-panel", "right-month-panel"]) {
                const cs = cells(picker, panel)
                compare(cs.length, 35)
                for (let i = 0; i < 35; ++i) {
                    compare([cs[i].x, cs[i].y, cs[i].width, cs[i].height],
                            [32 * (i % 7), 32 * Math.floor(i / 7), 28, 28])
                }
                const row = part(part(content, panel), "weekday-row")
                const initials = []
                for (let i = 0; i < row.children.length; ++i) {
                    const w = row.children[i]
                    if (w.objectName !== "weekday")
                        continue
                    initials.push(w.text)
                    compare([w.x, w.width, w.height], [32 * (initials.length - 1), 28, 20])
                }
                compare(initials, ["LU", "MA", "MI", "JU", "VI", "SA", "DO"])
            }
            // May starts after four blank cells, June ends with five.
            compare(cells(picker, "left-month-panel").map(c => c.label), may)
            compare(cells(picker, "right-month-panel").map(c => c.label), june)
            verify(cells(picker, "left-month-panel").slice(0, 4).every(c => c.muted))
            verify(cells(picker, "right-month-panel").slice(30).every(c => c.muted))
        }

        // What the grids mark for each period (the picker's own period drives them).
        function test_day_highlights_data() {
            const may = (a, b) => days(b).slice(a - 1)
            const wholeJuneTo4 = ["1", "2", "3", "4"]
            const toJune5 = { juneSel: ["5"], juneRange: wholeJuneTo4 }
            return [
                { tag: "Hoy", maySel: [], mayRange: [], juneSel: ["5"], juneRange: [] },
                { tag: "Ayer", maySel: [], mayRange: [], juneSel: ["4"], juneRange: [] },
                Object.assign({ tag: "Últimos 7 días", maySel: ["30"], mayRange: ["31"] }, toJune5),
                Object.assign({ tag: "Últimas 4 semanas", maySel: ["8"], mayRange: may(9, 31) }, toJune5),
                Object.assign({ tag: "Últimos 6 meses", maySel: [], mayRange: days(31) }, toJune5),
                Object.assign({ tag: "Últimos 12 meses", maySel: [], mayRange: days(31) }, toJune5),
                Object.assign({ tag: "Acumulado del trimestre", maySel: [], mayRange: days(31) }, toJune5),
                Object.assign({ tag: "Acumulado del año", maySel: [], mayRange: days(31) }, toJune5),
                { tag: "Acumulado del mes", maySel: [], mayRange: [], juneSel: ["1", "5"],
                  juneRange: ["2", "3", "4"] },
                { tag: "Mes anterior", maySel: ["1", "31"], mayRange: may(2, 30), juneSel: [],
                  juneRange: [] },
                { tag: "Siempre", maySel: [], mayRange: days(31), juneSel: [],
                  juneRange: days(30) },
                { tag: "Trimestre anterior", maySel: [], mayRange: [], juneSel: [], juneRange: [] },
                { tag: "Año anterior", maySel: [], mayRange: [], juneSel: [], juneRange: [] },
                { tag: "", maySel: [], mayRange: [], juneSel: [], juneRange: [] },
                { tag: "hoy", maySel: [], mayRange: [], juneSel: [], juneRange: [] },
                { tag: "Seleccionar fechas", maySel: [], mayRange: [], juneSel: [],
                  juneRange: [] }
            ]
        }

        function test_day_highlights(data) {
            const s = openView()
            s.view.selectedPeriod = data.tag
            const picker = openPicker(s.form)
            const h = highlights(picker)
            compare(h.maySel, data.maySel)
            compare(h.mayRange, data.mayRange)
            compare(h.juneSel, data.juneSel)
            compare(h.juneRange, data.juneRange)
        }

        function test_day_cell_look() {
            const s = openView()
            const picker = openPicker(s.form)
            const may = cells(picker, "left-month-panel")
            const number = c => part(c, "day-number")
            // May 30 selected: indigo disc, white number at 600; May 31 in range; May 29 plain.
            compare(String(may[33].color), String(Colors.indigo600))
            compare(String(number(may[33]).color), String(Colors.white))
            compare(number(may[33]).font.weight, 600)
            compare(String(may[34].color), String(Colors.indigo100))
            compare(String(number(may[34]).color), String(Colors.slate800))
            compare(number(may[34]).font.weight, 600)
            compare(may[32].color.a, 0)
            compare(number(may[32]).font.weight, 400)
            compare(String(number(may[0]).color), String(Colors.slate400))
        }

        function test_preset_click_writes_period_and_dates_then_closes_data() {
            return [
                { tag: "Mes anterior", start: "01 / 05 / 2026", end: "31 / 05 / 2026" },
                { tag: "Hoy", start: "05 / 06 / 2026", end: "05 / 06 / 2026" },
                { tag: "Año anterior", start: "01 / 01 / 2025", end: "31 / 12 / 2025" },
                { tag: "Siempre", start: "", end: "" }
            ]
        }

        function test_preset_click_writes_period_and_dates_then_closes(data) {
            const s = openView()
            const picker = openPicker(s.form)
            const id = s.form.dateRangePopupId
            mouseClick(presetRow(picker, data.tag))
            compare(s.view.selectedPeriod, data.tag)
            compare(s.view.rangeStartDate, data.start)
            compare(s.view.rangeEndDate, data.end)
            compare(ProductsPeriodState.periodLabel, data.tag)
            compare(glyph(picker, "start"), data.start !== "")
            // The click closes the picker; its id stays recorded, and reopening works.
            tryCompare(s.form, "dateRangePicker", null)
            compare(s.form.dateRangePopupId, id)
            const again = openPicker(s.form)
            verify(presetRow(again, data.tag).selected)
            compare(part(again.contentItem, "end-field").text, data.end)
        }

        function test_choosing_the_selected_preset_mirrors_nothing() {
            const s = openView()
            const picker = openPicker(s.form)
            ProductsPeriodState.periodLabel = "untouched"
            mouseClick(presetRow(picker, "Últimos 7 días"))
            compare(s.view.selectedPeriod, "Últimos 7 días")
            compare(ProductsPeriodState.periodLabel, "untouched")
        }

        function test_preset_row_look() {
            const s = openView()
            const picker = openPicker(s.form)
            const selected = presetRow(picker, "Últimos 7 días")
            const other = presetRow(picker, "Ayer")
            compare(String(selected.color), String(Colors.indigo50))
            compare(String(part(selected, "option-label").color), String(Colors.indigo600))
            compare(part(selected, "option-label").font.weight, 600)
            compare(other.color.a, 0)
            mouseMove(other, 20, 10)
            compare(String(other.color), String(Colors.slate100))
            mouseMove(selected, 20, 10)
            compare(String(selected.color), String(Colors.indigo50))
            compare(other.color.a, 0)
        }

        // "Borra" then "Aplica" in a reopened picker (a click on a field closes it too).
        function test_clear_then_apply_gives_the_fallback() {
            const s = openView()
            let picker = openPicker(s.form)
            clickAndClose(picker, part(picker.contentItem, "clear-button"))
            compare(s.view.selectedPeriod, "")
            compare(s.view.rangeStartDate, "")
            compare(s.view.rangeEndDate, "")
            compare(ProductsPeriodState.periodLabel, "")
            picker = openPicker(s.form)
            compare(part(picker.contentItem, "start-field").text, "")
            compare(part(picker.contentItem, "end-field").text, "")
            verify(!glyph(picker, "start"))
            verify(!glyph(picker, "end"))
            verify(ProductsPeriods.presets.every(p => !presetRow(picker, p).selected))
            const h = highlights(picker)
            compare(h.maySel.concat(h.mayRange, h.juneSel, h.juneRange), [])
            mouseClick(part(picker.contentItem, "apply-button"))
            compare(s.view.selectedPeriod, "Seleccionar fechas")
            compare(ProductsPeriodState.periodLabel, "Seleccionar fechas")
            compare(s.form.dateRangePopupId, 0)
            tryCompare(s.form, "dateRangePicker", null)
            compare(s.view.rangeStartDate, "")
            // A click into a date field closes the picker as well.
            picker = openPicker(s.form)
            clickAndClose(picker, part(picker.contentItem, "start-field"))
        }

        function test_apply_hands_the_label_over_data() {
            return [
                { tag: "preset", period: "Últimos 7 días", want: "Últimos 7 días" },
                { tag: "spaces", period: "  ", want: "  " },
                { tag: "empty", period: "", want: "Seleccionar fechas" }
            ]
        }

        function test_apply_hands_the_label_over(data) {
            const s = openView()
            const picker = openPicker(s.form)
            picker.applyPeriod(data.period)
            compare(s.view.selectedPeriod, data.want)
            compare(picker.selectedPeriod, data.want)
            // The close request takes the id once; a second finds 0 and closes nothing.
            picker.closePopup()
            compare(s.form.dateRangePopupId, 0)
            picker.closePopup()
            compare(s.form.dateRangePopupId, 0)
            tryCompare(s.form, "dateRangePicker", null)
        }

        function test_clear_glyph_empties_its_field_and_the_period() {
            const s = openView()
            const picker = openPicker(s.form)
            const mark = part(part(picker.contentItem, "start-field-clear"), "clear-box")
            mouseMove(mark, 8, 8)
            compare(String(mark.color), String(Colors.slate100))
            compare(String(part(mark, "clear-mark").color), String(Colors.slate500))
            mouseClick(mark, 8, 8)
            compare(s.view.rangeStartDate, "")
            compare(s.view.rangeEndDate, "05 / 06 / 2026")
            compare(s.view.selectedPeriod, "")
            compare(ProductsPeriodState.periodLabel, "")
            verify(!glyph(picker, "start"))
            verify(glyph(picker, "end"))
            tryCompare(s.form, "dateRangePicker", null)
        }

        // Typed text goes to the screen exactly as typed; the period stays.
        function test_typed_dates_are_kept_as_typed() {
            const s = openView()
            const picker = openPicker(s.form)
            const input = part(picker.contentItem, "end-field")
            input.forceActiveFocus()
            input.selectAll()
            for (const k of [Qt.Key_3, Qt.Key_Space, Qt.Key_X, Qt.Key_Slash, Qt.Key_9])
                keyClick(k)
            compare(input.text, "3 x/9")
            compare(s.view.rangeEndDate, "3 x/9")
            compare(s.view.selectedPeriod, "Últimos 7 días")
            verify(presetRow(picker, "Últimos 7 días").selected)
            input.selectAll()
            keyClick(Qt.Key_Backspace)
            compare(s.view.rangeEndDate, "")
            verify(!glyph(picker, "end"))
            compare(s.view.selectedPeriod, "Últimos 7 días")
            keyClick(Qt.Key_7)
            verify(glyph(picker, "end"))
            verify(picker.visible)
        }

        // "Hoy", then the products page left and entered again: the new screen starts at its
        // default period and the grid marks that, although the mirror still holds "Hoy".
        function test_highlights_follow_the_screen_after_a_page_change() {
            let s = openView()
            let picker = openPicker(s.form)
            clickAndClose(picker, presetRow(picker, "Hoy"))
            compare(ProductsPeriodState.periodLabel, "Hoy")
            s.view.destroy()
            wait(0)
            ProductsState.detailOpen = false
            s = openView()
            compare(s.view.selectedPeriod, "Últimos 7 días")
            picker = openPicker(s.form)
            const h = highlights(picker)
            compare(h.maySel, ["30"])
            compare(h.mayRange, ["31"])
            compare(h.juneSel, ["5"])
            compare(h.juneRange, ["1", "2", "3", "4"])
            compare(ProductsPeriodState.periodLabel, "Hoy")
            verify(presetRow(picker, "Últimos 7 días").selected)
        }

        function test_accessibility_tree() {
            const s = openView()
            const picker = openPicker(s.form)
            const text = name => ({ role: "text", name: name })
            const input = (part, value) => Labels.expected("ProductsView", part,
                                                           { value: value })[0]
            const weekdays = ["LU", "MA", "MI", "JU", "VI", "SA", "DO"].map(text)
            const expected = ProductsPeriods.presets.map(text).concat(
                [text("Inicio"), input("range start field", "30 / 05 / 2026"), text("×"),
                 text("Final"), input("range end field", "05 / 06 / 2026"), text("×"),
                 text("mayo de 2026")], weekdays, may.map(text),
                [text("junio de 2026")], weekdays, june.map(text),
                [text("Borra"), text("Aplica")])
            const diff = AccessibleTree.differences(picker.contentItem, expected)
            compare(diff.join("\n"), "")
            // Emptied fields: no glyph, and empty values.
            s.view.rangeStartDate = ""
            s.view.rangeEndDate = ""
            const nodes = AccessibleTree.nodes(picker.contentItem)
            compare(nodes.filter(n => n.name === "×").length, 0)
            compare(nodes.filter(n => n.role === "text-input").map(n => n.value), ["", ""])
            compare(nodes.filter(n => n.actions !== "").length, 0)
        }
    }
}
