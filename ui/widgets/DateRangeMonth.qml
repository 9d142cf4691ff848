pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core

// One month of the date-range pop-up: the caption, the weekday initials and five week rows of
// seven day cells, Monday first. `firstColumn` is the column of day 1 (0 for Monday); cells
// before it and after the last day are fillers. The cells mark the days of `period` by the
// highlight rules of this month's `panel` ("left" for May 2026, "right" for June 2026).
BoxLayout {
    id: root

    property string caption: ""
    property string panel: "left"
    property int firstColumn: 0
    property int dayCount: 31
    property string period: ""

    // The day number of each of the 35 cells, "" for a filler.
    readonly property var days: {
        const out = []
        for (let i = 0; i < 35; ++i) {
            const day = i - firstColumn + 1
            out.push(day >= 1 && day <= dayCount ? String(day) : "")
        }
        return out
    }
    // How each cell is marked for the period (DateRangeMarks.dayMarks), worked out once per
    // period rather than once per cell.
    readonly property var marks: DateRangeMarks.dayMarks(panel, period, days)

    orientation: Qt.Vertical
    spacing: 10
    alignment: BoxLayout.Start
    BoxLayout.fixedWidth: 220

    BoxLayout {
        objectName: "caption-row"
        orientation: Qt.Horizontal
        alignment: BoxLayout.Center

        Text {
            objectName: "caption"
            text: root.caption
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: 600
            color: Colors.slate800
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    BoxLayout {
        objectName: "weekday-row"
        orientation: Qt.Horizontal
        alignment: BoxLayout.SpaceBetween
        BoxLayout.fixedHeight: 20

        Repeater {
            model: ["LU", "MA", "MI", "JU", "VI", "SA", "DO"]

            Text {
                required property string modelData
                objectName: "weekday"
                text: modelData
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: 600
                color: Colors.slate400
                horizontalAlignment: Text.AlignHCenter
                BoxLayout.fixedWidth: 28
                BoxLayout.fixedHeight: 20
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    // Five week rows 28 high, 4 apart; in each row seven 28 px cells spread over 220 px with
    // the first and the last at the edges, so the columns stand 32 px apart.
    Item {
        objectName: "week-grid"
        BoxLayout.fixedWidth: 220
        BoxLayout.fixedHeight: 5 * 28 + 4 * 4

        Repeater {
            model: 35

            DateRangeDayCell {
                required property int index
                readonly property int day: index - root.firstColumn + 1
                objectName: "day-cell"
                x: index % 7 * 32
                y: Math.floor(index / 7) * 32
                label: root.days[index]
                muted: label === ""
                inRange: (root.marks[index] & 1) !== 0
                selected: (root.marks[index] & 2) !== 0
            }
        }
    }
}
