import QtQuick
import QtQuick.Controls
import Dosario.Core

// The calendar view of the date picker: month navigation, the weekday row and the days of the
// shown month. A click on a day within the year range selects it.
BoxLayout {
    id: root

    required property var calendarLocale
    property int shownMonth: 0          // 0 to 11
    property int shownYear: 2000
    property int selectedDay: 1
    property int selectedMonth: 1       // 1 to 12
    property int selectedYear: 2000
    property int fromYear: 0            // 0: no bound
    property int toYear: 0              // 0: no bound

    signal daySelected(int day, int month, int year)

    function inRange(year: int): bool {
        return (fromYear <= 0 || year >= fromYear) && (toYear <= 0 || year <= toYear)
    }

    function step(months: int) {
        const m = shownYear * 12 + shownMonth + months
        const y = Math.floor(m / 12)
        if (!inRange(y))
            return
        shownYear = y
        shownMonth = m - y * 12
    }

    orientation: Qt.Vertical
    spacing: 4
    BoxLayout.preferredWidth: 7 * 40

    BoxLayout {
        objectName: "month-row"
        orientation: Qt.Horizontal
        alignment: BoxLayout.SpaceBetween
        BoxLayout.fixedHeight: 36

        ToolButton {
            objectName: "previous-month"
            text: "‹"
            enabled: root.inRange(root.shownMonth === 0 ? root.shownYear - 1 : root.shownYear)
            Accessible.name: qsTranslate("DatePickerCalendar", "Mes anterior")
            onClicked: root.step(-1)
        }

        Label {
            objectName: "month-label"
            text: root.calendarLocale.standaloneMonthName(root.shownMonth, Locale.LongFormat) + " "
                  + root.shownYear
            font.pixelSize: 14
            font.weight: 600
            verticalAlignment: Text.AlignVCenter
            BoxLayout.fixedHeight: 36
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        ToolButton {
            objectName: "next-month"
            text: "›"
            enabled: root.inRange(root.shownMonth === 11 ? root.shownYear + 1 : root.shownYear)
            Accessible.name: qsTranslate("DatePickerCalendar", "Mes siguiente")
            onClicked: root.step(1)
        }
    }

    DayOfWeekRow {
        objectName: "weekdays"
        locale: root.calendarLocale // qmllint disable type
        BoxLayout.fixedHeight: 24
        delegate: Label {
            required property string shortName

            text: shortName
            font.pixelSize: 11
            opacity: 0.7
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    MonthGrid {
        id: grid
        objectName: "month-grid"
        month: root.shownMonth
        year: root.shownYear
        locale: root.calendarLocale // qmllint disable type
        BoxLayout.fixedHeight: 6 * 36
        // The grid draws no focus and takes no arrow keys, so it is no keyboard stop: the
        // keyboard types the date in the pop-up's typed view.
        activeFocusOnTab: false
        // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
        // qmllint disable unqualified
        delegate: Item {
            id: cell

            required property int day
            required property int month
            required property int year
            required property bool today
            readonly property bool selected: day === root.selectedDay
                                             && month + 1 === root.selectedMonth
                                             && year === root.selectedYear
            readonly property bool usable: month === grid.month && root.inRange(year)

            implicitWidth: 40
            implicitHeight: 36

            Rectangle {
                anchors.centerIn: parent
                width: 32
                height: 32
                radius: 16
                color: cell.selected ? Theme.accent : Colors.transparent
                border.width: cell.today && !cell.selected ? 1 : 0
                border.color: Theme.accent
            }

            Text {
                anchors.centerIn: parent
                text: cell.day
                font.pixelSize: 13
                color: cell.selected ? Theme.accentForeground : Theme.textColor
                opacity: cell.usable ? 1 : 0.35
            }

            MouseArea {
                anchors.fill: parent
                enabled: cell.usable
                onClicked: root.daySelected(cell.day, cell.month + 1, cell.year)
            }
        }
        // qmllint enable unqualified
    }
}
