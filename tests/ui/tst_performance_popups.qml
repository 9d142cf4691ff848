import QtQuick
import QtTest
import Dosario.State
import Dosario.Widgets
import Dosario.Performance
import Dosario.Shell
import Dosario.Testing
import "accessible_label_table.js" as Labels

// The performance screen's two pop-ups: the date-range pop-up (geometry, presets, "Borra" and
// "Aplica", closing clicks, the day cells' highlight rules) and the granularity menu.
Item {
    id: host
    width: 1280
    height: 800

    Component { id: viewComponent; PerformanceView { width: 1280; height: 800 } }
    Component { id: paneComponent; PaneViewer { width: 1280; height: 800 } }

    TestCase {
        id: test
        name: "PerformancePopups"
        when: windowShown

        function init() {
            PerformancePeriodState.periodLabel = "Últimos 7 días"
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
            layoutNow(v)
            wait(0)
            layoutNow(v)
        }

        function part(v, name) {
            const p = findChild(v, name)
            verify(p !== null, name)
            return p
        }

        function at(item, v) {
            const p = item.mapToItem(v, 0, 0)
            return [p.x, p.y]
        }

        function makeView(props) {
            const v = createTemporaryObject(viewComponent, host, props || {})
            verify(v !== null)
            settle(v)
            return v
        }

        function openPicker(props) {
            const v = makeView(props)
            mouseClick(part(v, "date-range-selector"))
            const picker = part(v, "date-range-popup").item
            verify(picker !== null)
            settle(picker)
            return { view: v, picker: picker }
        }

        function presetRow(picker, label) {
            const rows = findChildren(part(picker, "preset-list"), "preset-row")
            for (const r of rows) {
                if (r.label === label)
                    return r
            }
            fail("no preset " + label)
        }

        function findChildren(item, name) {
            const out = []
            for (let i = 0; i < item.children.length; ++i) {
                if (item.children[i].objectName === name)
                    out.push(item.children[i])
            }
            return out
        }

        // The 35 day cells of a month, row by row, Monday first.
        function cells(picker, month) {
            const out = findChildren(part(part(picker, month), "week-grid"), "day-cell")
            compare(out.length, 35)
            return out
        }

        // Marks of the day cells: "s" selected, "r" in range, "." neither; fillers " ".
        function marks(picker, month) {
            return cells(picker, month).map(c => c.label === "" ? " " : c.selected ? "s"
                                                 : c.inRange ? "r" : ".").join("")
        }

        function marked(picker, month, mark) {
            return cells(picker, month).filter(
                c => (mark === "s" && c.selected) || (mark === "r" && c.inRange && !c.selected))
                .map(c => Number(c.label))
        }

        function range(a, b) {
            const out = []
            for (let i = a; i <= b; ++i)
                out.push(i)
            return out
        }

        function test_layout() {
            const o = openPicker()
            const v = o.view, picker = o.picker
            const card = part(picker, "date-range-card")
            // Drawn in the window's pop-up layer, at (24, 92) of the screen.
            compare(at(card, v).concat([card.width, card.height]), [24, 92, 720, 400])
            compare(at(part(picker, "calendar-column"), card), [180, 0])
            compare(part(picker, "calendar-column").width, 540)
            compare(part(picker, "date-fields-row").y, 20)
            compare([part(picker, "months-row").y, part(picker, "months-row").height], [64, 272])
            compare(part(picker, "action-row").y, 352)
            compare(part(picker, "left-month").x, 18)
            compare(part(picker, "right-month").x, 262)
            compare(part(picker, "clear-button").x, 338)
            compare(part(picker, "apply-button").x, 420)
            const rows = findChildren(part(picker, "preset-list"), "preset-row")
            compare(rows.map(r => r.label), PerformanceFigures.presets)
            compare(rows.map(r => r.y), range(0, 8).map(k => 16 + 36 * k))
            compare(rows.map(r => [r.x, r.width, r.height]).join(), "16,148,32,".repeat(9).slice(0, -1))
            const may = cells(picker, "left-month")
            compare(may.slice(7, 14).map(c => c.x), [0, 32, 64, 96, 128, 160, 192])
            compare(range(0, 4).map(r => may[7 * r].y), [0, 32, 64, 96, 128])
            compare(may.every(c => c.width === 28 && c.height === 28), true)
            const june = part(picker, "right-month")
            compare(part(june, "week-grid").mapToItem(june, 0, 0).y,
                    part(june, "caption").height + 40)
            compare(part(picker, "start-field").x, 0)
            const box = part(part(picker, "start-field"), "field-box")
            compare([box.width, box.height], [120, 28])
        }

        function test_default_selection_and_dates() {
            const o = openPicker()
            const rows = findChildren(part(o.picker, "preset-list"), "preset-row")
            compare(rows.filter(r => r.selected).map(r => r.label), ["Últimos 7 días"])
            compare(presetRow(o.picker, "Últimos 7 días").color, Colors.indigo50)
            compare(part(part(o.picker, "start-field"), "field-value").text, "30 / 05 / 2026")
            compare(part(part(o.picker, "end-field"), "field-value").text, "05 / 06 / 2026")
            compare(PerformancePeriodState.periodLabel, "Últimos 7 días")
        }

        // The global follows changes only: opening, re-choosing the starting period or closing
        // without a choice writes nothing.
        function test_period_state_is_written_on_change_only() {
            PerformancePeriodState.periodLabel = "sentinel"
            const o = openPicker()
            compare(PerformancePeriodState.periodLabel, "sentinel")
            mouseClick(presetRow(o.picker, "Últimos 7 días"))
            compare(PerformancePeriodState.periodLabel, "sentinel")
            mouseClick(presetRow(o.picker, "Siempre"))
            compare(PerformancePeriodState.periodLabel, "Siempre")
            PerformancePeriodState.periodLabel = "sentinel"
            mouseClick(presetRow(o.picker, "Siempre"))
            compare(PerformancePeriodState.periodLabel, "sentinel")
            mouseClick(part(o.view, "tile-row-2"))
            compare(o.view.dateRangePopupOpen, false)
            compare(PerformancePeriodState.periodLabel, "sentinel")
        }

        // The screen keeps its pop-up between openings: reopened, it shows the screen's period
        // and copies only what changes while it is shown again.
        function test_reopened_pop_up_starts_from_the_screen() {
            const o = openPicker()
            mouseClick(part(o.view, "tile-row-2"))
            compare(o.view.dateRangePopupOpen, false)
            PerformancePeriodState.periodLabel = "sentinel"
            o.view.selectedPeriod = "Hoy"
            compare(PerformancePeriodState.periodLabel, "sentinel", "a hidden pop-up copies nothing")
            mouseClick(part(o.view, "date-range-selector"))
            const picker = part(o.view, "date-range-popup").item
            settle(picker)
            verify(picker.visible)
            compare(findChildren(part(picker, "preset-list"), "preset-row")
                    .filter(r => r.selected).map(r => r.label), ["Hoy"])
            compare(PerformancePeriodState.periodLabel, "sentinel")
            mouseClick(presetRow(picker, "Siempre"))
            compare(PerformancePeriodState.periodLabel, "Siempre")
        }

        function test_presets_write_the_period_and_dates_data() {
            return [
                { tag: "today", label: "Hoy", start: "05 / 06 / 2026", end: "05 / 06 / 2026" },
                { tag: "four weeks", label: "Últimas 4 semanas", start: "08 / 05 / 2026",
                  end: "05 / 06 / 2026" },
                { tag: "six months keeps the dates", label: "Últimos 6 meses",
                  start: "30 / 05 / 2026", end: "05 / 06 / 2026" }
            ]
        }

        function test_presets_write_the_period_and_dates(data) {
            const o = openPicker()
            mouseClick(presetRow(o.picker, data.label))
            compare(o.view.selectedPeriod, data.label)
            compare(PerformancePeriodState.periodLabel, data.label)
            compare([o.view.rangeStartText, o.view.rangeEndText], [data.start, data.end])
            compare(part(part(o.picker, "start-field"), "field-value").text, data.start)
            compare(o.view.dateRangePopupOpen, true, "a preset does not close the pop-up")
            compare(presetRow(o.picker, data.label).selected, true)
        }

        function test_clear_then_apply() {
            const o = openPicker()
            mouseClick(presetRow(o.picker, "Hoy"))
            mouseClick(part(o.picker, "clear-button"))
            compare([o.view.selectedPeriod, o.view.rangeStartText, o.view.rangeEndText],
                    ["", "", ""])
            compare(PerformancePeriodState.periodLabel, "")
            const rows = findChildren(part(o.picker, "preset-list"), "preset-row")
            compare(rows.filter(r => r.selected).length, 0)
            compare(marks(o.picker, "right-month").indexOf("r"), -1)
            mouseClick(part(o.picker, "apply-button"))
            compare(o.view.selectedPeriod, "Seleccionar fechas")
            compare(o.view.dateRangePopupOpen, false)
            const closed = part(o.view, "date-range-popup").item
            verify(closed === null || !closed.visible, "the closed pop-up is not shown")
            compare(part(o.view, "date-range-value").text, "Seleccionar fechas")
            compare(part(o.view, "gross-volume-start-date").text, "")
            // Reopening highlights no row; a preset brings its dates back.
            mouseClick(part(o.view, "date-range-selector"))
            const picker = part(o.view, "date-range-popup").item
            settle(picker)
            compare(findChildren(part(picker, "preset-list"), "preset-row")
                    .filter(r => r.selected).length, 0)
            mouseClick(presetRow(picker, "Últimos 7 días"))
            compare(part(o.view, "gross-volume-start-date").text, "31 may")
        }

        function test_apply_without_change_only_closes() {
            const o = openPicker()
            mouseClick(part(o.picker, "apply-button"))
            compare(o.view.selectedPeriod, "Últimos 7 días")
            compare(o.view.dateRangePopupOpen, false)
            compare(PerformancePeriodState.periodLabel, "Últimos 7 días")
        }

        function test_clicks_beside_the_controls_close_without_applying_data() {
            return [
                { tag: "day cell", target: "day" },
                { tag: "date box", target: "box" },
                { tag: "caption", target: "caption" },
                { tag: "outside the card", target: "outside" }
            ]
        }

        function test_clicks_beside_the_controls_close_without_applying(data) {
            const o = openPicker()
            mouseClick(presetRow(o.picker, "Últimos 6 meses"))
            let target
            if (data.target === "day")
                target = cells(o.picker, "right-month")[17]
            else if (data.target === "box")
                target = part(part(o.picker, "end-field"), "field-box")
            else if (data.target === "caption")
                target = part(part(o.picker, "left-month"), "caption")
            else
                target = part(o.view, "tile-row-2")
            mouseClick(target)
            compare(o.view.dateRangePopupOpen, false)
            compare(o.view.selectedPeriod, "Últimos 6 meses", "the preset stays chosen")
        }

        function test_day_cells_data() {
            return [
                { tag: "seven days", period: "Últimos 7 días", leftS: [30], leftR: [31],
                  rightS: [5], rightR: [1, 2, 3, 4] },
                { tag: "four weeks", period: "Últimas 4 semanas", leftS: [8], leftR: range(9, 31),
                  rightS: [5], rightR: [1, 2, 3, 4] },
                { tag: "previous month", period: "Mes anterior", leftS: [1, 31],
                  leftR: range(2, 30), rightS: [], rightR: [] },
                { tag: "month to date", period: "Acumulado del mes", leftS: [], leftR: [],
                  rightS: [1, 5], rightR: [2, 3, 4] },
                { tag: "year to date", period: "Acumulado del año", leftS: [],
                  leftR: range(1, 31), rightS: [5], rightR: [1, 2, 3, 4] },
                { tag: "always", period: "Siempre", leftS: [], leftR: range(1, 31), rightS: [],
                  rightR: range(1, 30) },
                { tag: "today", period: "Hoy", leftS: [], leftR: [], rightS: [5], rightR: [] },
                { tag: "yesterday", period: "Ayer", leftS: [], leftR: [], rightS: [4], rightR: [] },
                { tag: "previous quarter", period: "Trimestre anterior", leftS: [], leftR: [],
                  rightS: [], rightR: [] },
                { tag: "no accents", period: "Ultimos 7 dias", leftS: [], leftR: [], rightS: [],
                  rightR: [] },
                { tag: "empty", period: "", leftS: [], leftR: [], rightS: [], rightR: [] }
            ]
        }

        function test_day_cells(data) {
            const o = openPicker({ selectedPeriod: data.period })
            compare(marked(o.picker, "left-month", "s"), data.leftS, "left selected")
            compare(marked(o.picker, "left-month", "r"), data.leftR, "left in range")
            compare(marked(o.picker, "right-month", "s"), data.rightS, "right selected")
            compare(marked(o.picker, "right-month", "r"), data.rightR, "right in range")
            // Fillers never highlight: four before 1 May, five after 30 June.
            compare(marks(o.picker, "left-month").slice(0, 4), "    ")
            compare(marks(o.picker, "right-month").slice(30), "     ")
        }

        function test_day_cell_looks() {
            const o = openPicker()
            const may = cells(o.picker, "left-month")
            const selected = may[33], inRange = may[34], plain = may[28]
            compare([selected.label, inRange.label, plain.label], ["30", "31", "25"])
            compare(selected.color, Colors.indigo600)
            compare(part(selected, "day-number").color, Colors.white)
            compare(part(selected, "day-number").font.weight, 600)
            compare(inRange.color, Colors.indigo100)
            compare(part(inRange, "day-number").color, Colors.slate800)
            compare(plain.color, Colors.transparent)
            compare(part(plain, "day-number").font.weight, 400)
            const filler = may[0]
            compare([filler.muted, filler.label, filler.color], [true, "", Colors.transparent])
        }

        // Leaving the page and coming back starts the screen over at "Últimos 7 días"; the
        // calendar must mark that period, not the one last copied into PerformancePeriodState.
        function test_highlight_follows_a_new_screen() {
            const pane = createTemporaryObject(paneComponent, host, { page: "Rendimiento" })
            let v = part(pane, "performance-page").item
            settle(v)
            mouseClick(part(v, "date-range-selector"))
            settle(part(v, "date-range-popup").item)
            mouseClick(presetRow(part(v, "date-range-popup").item, "Hoy"))
            compare(PerformancePeriodState.periodLabel, "Hoy")
            pane.page = "Orders"
            pane.page = "Rendimiento"
            v = part(pane, "performance-page").item
            settle(v)
            compare([v.selectedPeriod, v.granularity], ["Últimos 7 días", "Diario"])
            mouseClick(part(v, "date-range-selector"))
            const picker = part(v, "date-range-popup").item
            compare(findChildren(part(picker, "preset-list"), "preset-row")
                    .filter(r => r.selected).map(r => r.label), ["Últimos 7 días"])
            compare(marked(picker, "left-month", "s"), [30])
            compare(marked(picker, "right-month", "s"), [5])
            compare(marked(picker, "right-month", "r"), [1, 2, 3, 4])
        }

        function test_granularity_menu() {
            const v = makeView()
            mouseClick(part(v, "granularity-selector"))
            const menu = part(v, "granularity-menu").item
            verify(menu !== null)
            settle(menu)
            const card = part(menu, "granularity-card")
            compare(at(card, v).concat([card.width, card.height]), [270, 92, 120, 104])
            const rows = findChildren(part(menu, "granularity-list"), "granularity-row")
            compare(rows.map(r => r.label), ["Diario", "Semanal", "Mensual"])
            compare(rows.map(r => r.mapToItem(v, 0, 0).y), [96, 126, 156])
            compare(rows.map(r => [r.x, r.width, r.height]).join(), "4,112,28,4,112,28,4,112,28")
            compare(rows.map(r => r.selected), [true, false, false])
            compare(part(rows[0], "option-label").color, Colors.indigo600)
            compare(rows[0].color, Colors.transparent)
            mouseClick(rows[2])
            compare(v.granularity, "Mensual")
            compare(v.granularityMenuOpen, false)
            compare(part(v, "granularity-value").text, "Mensual")
            mouseClick(part(v, "granularity-selector"))
            const again = findChildren(part(part(v, "granularity-menu").item, "granularity-list"),
                                       "granularity-row")
            compare(again.map(r => r.selected), [false, false, true])
        }

        function test_granularity_menu_closing_clicks_data() {
            return [
                { tag: "band below the last entry", x: 280, y: 190 },
                { tag: "gap between entries", x: 300, y: 125 },
                { tag: "left padding", x: 272, y: 110 }
            ]
        }

        function test_granularity_menu_closing_clicks(data) {
            const v = makeView()
            mouseClick(part(v, "granularity-selector"))
            settle(part(v, "granularity-menu").item)
            mouseClick(v, data.x, data.y)
            compare([v.granularityMenuOpen, v.dateRangePopupOpen], [false, false])
            compare(v.granularity, "Diario")
        }

        function test_accessible_option_lists_and_weekdays() {
            const o = openPicker()
            const check = (item, part, state) => compare(
                AccessibleTree.differences(item, Labels.expected("PerformanceView", part, state)), [])
            check(part(o.picker, "preset-list"), "option list",
                  { options: PerformanceFigures.presets })
            const weekdays = findChildren(part(part(o.picker, "right-month"), "weekday-row"),
                                          "weekday")
            compare(weekdays.length, 7)
            for (const w of weekdays)
                check(w, "repeated text", { entry: w.text })
            mouseClick(part(o.picker, "apply-button"))
            mouseClick(part(o.view, "granularity-selector"))
            const menu = part(part(o.view, "granularity-menu").item, "granularity-card")
            compare(AccessibleTree.differences(menu, [{ role: "Dialog", name: "Granularidad" }].concat(
                Labels.expected("PerformanceView", "option list",
                                { options: ["Diario", "Semanal", "Mensual"] }))), [])
        }

        // What the pop-up reports, in tree order: the card as a dialog named for what it is for,
        // then presets, the date fields, both months with their weekday initials and day numbers,
        // then the two buttons; texts only. The card is drawn in the window's pop-up layer; the
        // backdrop left on the screen reports nothing.
        function test_accessible_tree_of_the_picker() {
            const o = openPicker()
            compare(AccessibleTree.nodes(o.picker).length, 0)
            const all = AccessibleTree.nodes(part(o.picker, "date-range-card"))
            compare([all[0].role, all[0].name, all[0].objectName],
                    ["Dialog", "Intervalo de fechas", "date-range-card"])
            const nodes = all.slice(1)
            verify(nodes.every(n => n.role === "text" && n.actions === ""))
            const days = (first, count) => {
                const out = []
                for (let k = 0; k < 35; ++k) {
                    const d = k - first + 1
                    out.push(d >= 1 && d <= count ? String(d) : "")
                }
                return out
            }
            const weekdays = ["LU", "MA", "MI", "JU", "VI", "SA", "DO"]
            const expected = PerformanceFigures.presets.concat(
                ["Inicio", "30 / 05 / 2026", "Final", "05 / 06 / 2026", "mayo de 2026"],
                weekdays, days(4, 31), ["junio de 2026"], weekdays, days(0, 30),
                ["Borra", "Aplica"])
            compare(nodes.map(n => n.name), expected)
            compare(nodes.length, 9 + 78 + 14)
        }
    }
}
