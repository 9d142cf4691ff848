import QtQuick
import QtQuick.Controls
import Dosario.Core

// A date picker in a pop-up: a heading with `title` and the chosen date, a calendar view and a
// typed-date view (the pencil and calendar button switches between them), and Cancel and OK.
// It is not modal and closes only through its buttons: Cancel closes it and raises `canceled`,
// OK closes it and raises `accepted(day, month, year)` (month 1 to 12). `show()` opens it afresh
// on today's date; an opener keeps one instance and shows it again for each use. `fromYear` and
// `toYear` (0 for none) bound the years that can be chosen.
PlacedPopup {
    id: root

    property string title: qsTranslate("DatePickerPopup", "Seleccionar fecha")
    property int fromYear: 0
    property int toYear: 0
    // The chosen date (month 1 to 12) and whether the typed view is shown.
    property int day: 1
    property int month: 1
    property int year: 2000
    property bool typing: false
    // Days, months and the week (from Monday) as Spanish use writes them.
    readonly property var pickerLocale: Qt.locale("es_ES")
    readonly property bool dateValid: !typing || typedDate !== null
    property var typedDate: null

    signal accepted(int day, int month, int year)
    signal canceled()

    function inRange(y: int): bool {
        return (fromYear <= 0 || y >= fromYear) && (toYear <= 0 || y <= toYear)
    }

    // Puts the picker in its initial state: today (kept within the year range), calendar view.
    function reset() {
        const now = new Date()
        let y = now.getFullYear()
        if (fromYear > 0 && y < fromYear)
            y = fromYear
        if (toYear > 0 && y > toYear)
            y = toYear
        select(y === now.getFullYear() ? now.getDate() : 1,
               y === now.getFullYear() ? now.getMonth() + 1 : 1, y)
        typing = false
        typedDate = null
    }

    function select(d: int, m: int, y: int) {
        day = d
        month = m
        year = y
        calendar.shownMonth = m - 1
        calendar.shownYear = y
    }

    // The date written as day/month/year, or null when it is no valid date within the range.
    function parseDate(text: string): var {
        const parts = /^\s*(\d{1,2})\/(\d{1,2})\/(\d{4})\s*$/.exec(text)
        if (parts === null)
            return null
        const d = Number(parts[1])
        const m = Number(parts[2])
        const y = Number(parts[3])
        const probe = new Date(y, m - 1, d)
        if (probe.getFullYear() !== y || probe.getMonth() !== m - 1 || probe.getDate() !== d)
            return null
        return inRange(y) ? { day: d, month: m, year: y } : null
    }

    function pad(n: int): string {
        return n < 10 ? "0" + n : String(n)
    }

    function show() {
        reset()
        open()
    }

    function accept() {
        if (!dateValid)
            return
        if (typing)
            select(typedDate.day, typedDate.month, typedDate.year)
        close()
        accepted(day, month, year)
    }

    function cancel() {
        close()
        canceled()
    }

    accessibleName: title
    modal: false
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 16
    Component.onCompleted: reset()

    background: Rectangle {
        color: Theme.background
        border.width: 1
        border.color: Theme.controlBorderBottom
        radius: 8
    }

    // Ids inside the content are meant to exist from the start.
    // qmllint disable deferred-property-id
    contentItem: BoxLayout {
        orientation: Qt.Vertical
        spacing: 12

        BoxLayout {
            objectName: "heading"
            orientation: Qt.Horizontal
            spacing: 8

            BoxLayout {
                orientation: Qt.Vertical
                spacing: 2
                BoxLayout.horizontalStretch: 1

                Label {
                    objectName: "title"
                    text: root.title
                    font.pixelSize: 12
                    opacity: 0.7
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                Label {
                    objectName: "chosen-date"
                    text: root.pad(root.day) + "/" + root.pad(root.month) + "/" + root.year
                    font.pixelSize: 22
                    font.weight: 600
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            ToolButton {
                objectName: "mode-button"
                BoxLayout.maximumHeight: 40
                text: root.typing ? "📅" : "✎"
                Accessible.name: root.typing ? qsTranslate("DatePickerPopup", "Calendario")
                                             : qsTranslate("DatePickerPopup", "Introducir fecha")
                onClicked: {
                    if (!root.typing) {
                        typedField.text = root.pad(root.day) + "/" + root.pad(root.month) + "/"
                                          + root.year
                    }
                    root.typing = !root.typing
                }
            }
        }

        DatePickerCalendar {
            id: calendar
            objectName: "calendar"
            visible: !root.typing
            calendarLocale: root.pickerLocale
            selectedDay: root.day
            selectedMonth: root.month
            selectedYear: root.year
            fromYear: root.fromYear
            toYear: root.toYear
            onDaySelected: (d, m, y) => root.select(d, m, y)
        }

        TextField {
            id: typedField
            objectName: "typed-date"
            visible: root.typing
            placeholderText: qsTranslate("DatePickerPopup", "dd/mm/aaaa")
            // The format it asks for is its placeholder, which describes it while it is empty.
            Accessible.name: qsTranslate("DatePickerPopup", "Fecha")
            inputMethodHints: Qt.ImhDate
            BoxLayout.preferredWidth: 280
            onTextChanged: root.typedDate = root.parseDate(text)
            onAccepted: root.accept()
        }

        BoxLayout {
            objectName: "buttons"
            orientation: Qt.Horizontal
            alignment: BoxLayout.End
            spacing: 8

            // The toolkit's standard buttons, in the words of Qt's own catalogue.
            Button {
                objectName: "cancel-button"
                text: qsTranslate("QPlatformTheme", "Cancel")
                onClicked: root.cancel()
            }

            Button {
                objectName: "ok-button"
                text: qsTranslate("QPlatformTheme", "OK")
                enabled: root.dateValid
                highlighted: true
                onClicked: root.accept()
            }
        }
    }
}
