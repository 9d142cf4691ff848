import QtQuick
import QtQuick.Controls
import QtTest
import Dosario.Widgets
import Dosario.Testing

// The date picker pop-up: its initial state, the calendar and typed views, the year range and
// its two outcomes; it never closes by itself.
Item {
    id: host
    width: 900
    height: 700

    Component {
        id: pickerComponent
        DatePickerPopup { title: "Fecha Desde" }
    }
    Component {
        id: untitledComponent
        DatePickerPopup {}
    }

    TestCase {
        id: test
        name: "DatePickerPopup"
        when: windowShown

        property var outcomes: []

        function make(props) {
            outcomes = []
            const picker = createTemporaryObject(pickerComponent, host, props || {})
            picker.accepted.connect((d, m, y) => outcomes.push(["accepted", d, m, y]))
            picker.canceled.connect(() => outcomes.push(["canceled"]))
            picker.show()
            tryCompare(picker, "opened", true)
            settle(picker.contentItem)
            return picker
        }

        // Lays out every box layout under `item` now, instead of before the next frame.
        function settle(item) {
            for (let pass = 0; pass < 3; ++pass)
                layoutNow(item)
        }

        function layoutNow(item) {
            if (!item)
                return
            if (item.forceLayout !== undefined && item.orientation !== undefined)
                item.forceLayout()
            for (let i = 0; i < item.children.length; ++i)
                layoutNow(item.children[i])
        }

        function today() {
            const now = new Date()
            return [now.getDate(), now.getMonth() + 1, now.getFullYear()]
        }

        function dayCell(picker, day) {
            const grid = findChild(picker.contentItem, "month-grid")
            for (let i = 0; i < grid.contentItem.children.length; ++i) {
                const cell = grid.contentItem.children[i]
                if (cell.day === day && cell.month === grid.month)
                    return cell
            }
            return null
        }

        function test_ok_accepts_today_by_default() {
            const picker = make()
            compare(findChild(picker.contentItem, "title").text, "Fecha Desde")
            compare([picker.day, picker.month, picker.year], today())
            // The toolkit's standard buttons, in Qt's own Spanish.
            compare(findChild(picker.contentItem, "cancel-button").text, "Cancelar")
            compare(findChild(picker.contentItem, "ok-button").text, "Aceptar")
            mouseClick(findChild(picker.contentItem, "ok-button"))
            tryCompare(picker, "visible", false)
            compare(outcomes, [["accepted"].concat(today())])
        }

        function test_cancel_reports_nothing_but_the_cancel() {
            const picker = make()
            mouseClick(findChild(picker.contentItem, "cancel-button"))
            tryCompare(picker, "visible", false)
            compare(outcomes, [["canceled"]])
        }

        function test_clicks_elsewhere_leave_it_open() {
            const picker = make()
            mouseClick(host, 880, 680)
            mouseClick(findChild(picker.contentItem, "title"))
            wait(50)
            verify(picker.opened)
            compare(outcomes, [])
        }

        // Where Tab takes the focus from the mode button, once round the pop-up: the name of
        // each stop, or of its nearest named ancestor.
        function tabStops(picker) {
            const stops = []
            findChild(picker.contentItem, "mode-button").forceActiveFocus(Qt.TabFocusReason)
            for (let i = 0; i < 8; ++i) {
                keyClick(Qt.Key_Tab)
                let item = picker.contentItem.Window.activeFocusItem
                while (item && item.objectName === "")
                    item = item.parent
                stops.push(item ? item.objectName : "")
            }
            return stops
        }

        // The keyboard chooses a date through the typed view; the day grid, which draws no focus
        // and takes no arrow keys, is no Tab stop, nor does a click on a day put the focus there.
        function test_the_day_grid_takes_no_focus() {
            const picker = make()
            const stops = tabStops(picker)
            verify(stops.indexOf("month-grid") < 0, stops)
            verify(stops.indexOf("mode-button") >= 0, stops)
            verify(stops.indexOf("ok-button") >= 0, stops)
            const grid = findChild(picker.contentItem, "month-grid")
            mouseClick(dayCell(picker, 15))
            verify(!grid.activeFocus)
            compare(picker.day, 15)
        }

        function test_a_day_clicked_in_the_calendar_is_the_date() {
            const picker = make()
            picker.select(1, 3, 2027)
            settle(picker.contentItem)
            const cell = dayCell(picker, 5)
            verify(cell !== null)
            mouseClick(cell)
            compare([picker.day, picker.month, picker.year], [5, 3, 2027])
            compare(findChild(picker.contentItem, "chosen-date").text, "05/03/2027")
            mouseClick(findChild(picker.contentItem, "next-month"))
            compare(findChild(picker.contentItem, "month-grid").month, 3)
            picker.accept()
            compare(outcomes, [["accepted", 5, 3, 2027]])
        }

        function test_typed_dates_data() {
            return [
                { tag: "valid", text: "05/03/2027", ok: true, date: [5, 3, 2027] },
                { tag: "single digits", text: "1/1/2009", ok: true, date: [1, 1, 2009] },
                { tag: "no such day", text: "31/02/2025", ok: false },
                { tag: "wrong form", text: "2025-01-31", ok: false },
                { tag: "before the range", text: "31/12/1999", ok: false },
                { tag: "after the range", text: "01/01/2031", ok: false },
                { tag: "empty", text: "", ok: false },
            ]
        }

        function test_typed_dates(data) {
            const picker = make({ fromYear: 2000, toYear: 2030 })
            mouseClick(findChild(picker.contentItem, "mode-button"))
            verify(picker.typing)
            settle(picker.contentItem)
            const field = findChild(picker.contentItem, "typed-date")
            verify(field.visible)
            field.text = data.text
            compare(findChild(picker.contentItem, "ok-button").enabled, data.ok)
            picker.accept()
            compare(outcomes, data.ok ? [["accepted"].concat(data.date)] : [])
            compare(picker.opened, !data.ok)
        }

        function test_year_range_bounds_the_calendar() {
            const picker = make({ fromYear: 2019, toYear: 2020 })
            // Today lies after the range: the picker starts on its last year.
            compare(picker.year, 2020)
            picker.select(15, 12, 2020)
            verify(!findChild(picker.contentItem, "next-month").enabled)
            picker.select(10, 1, 2019)
            verify(!findChild(picker.contentItem, "previous-month").enabled)
            verify(findChild(picker.contentItem, "next-month").enabled)
        }

        function test_showing_again_starts_afresh() {
            const picker = make()
            picker.select(5, 3, 2027)
            picker.typing = true
            picker.show()
            compare([picker.day, picker.month, picker.year], today())
            verify(!picker.typing)
            compare(outcomes, [])
        }

        // What a screen reader hears of the picker is Spanish, as all it shows: its own names for
        // the mode button, the month arrows and the typed view's pattern (Qt's catalogue has
        // none of them), its default title, and the toolkit's buttons in Qt's own words.
        function test_assistive_technology_hears_spanish_data() {
            return [
                { tag: "calendar", typing: false,
                  named: [["Dialog", "Seleccionar fecha"], ["button", "Introducir fecha"],
                          ["button", "Mes anterior"], ["button", "Mes siguiente"]] },
                { tag: "typed date", typing: true,
                  named: [["Dialog", "Seleccionar fecha"], ["button", "Calendario"],
                          ["text-input", "Fecha"]] },
            ]
        }

        function test_assistive_technology_hears_spanish(data) {
            outcomes = []
            const picker = createTemporaryObject(untitledComponent, host)
            picker.show()
            tryCompare(picker, "opened", true)
            settle(picker.contentItem)
            if (data.typing)
                mouseClick(findChild(picker.contentItem, "mode-button"))
            compare(picker.typing, data.typing)
            // The controls that exist now join the tree, as when a screen reader arrives.
            AccessibleTree.set_active(true)
            const nodes = AccessibleTree.nodes(picker.contentItem.parent)
            AccessibleTree.set_active(false)
            // Every field is listed, named or not: a field that takes the focus has a name.
            compare(nodes.filter(n => (n.role !== "text" && n.name !== "")
                                      || n.role === "text-input")
                         .map(n => [n.role, n.name]), data.named)
            if (data.typing) {
                // The format describes the field while the field shows it, empty.
                const typed = findChild(picker.contentItem, "typed-date")
                compare(nodes.find(n => n.role === "text-input").description, "")
                typed.text = ""
                AccessibleTree.set_active(true)
                const emptied = AccessibleTree.nodes(picker.contentItem.parent)
                AccessibleTree.set_active(false)
                compare(emptied.find(n => n.role === "text-input").description, "dd/mm/aaaa")
            }
            compare([findChild(picker.contentItem, "cancel-button").text,
                     findChild(picker.contentItem, "ok-button").text], ["Cancelar", "Aceptar"])
        }

        function test_weeks_start_on_monday() {
            const picker = make()
            compare(findChild(picker.contentItem, "weekdays").locale.firstDayOfWeek, Locale.Monday)
        }
    }
}
