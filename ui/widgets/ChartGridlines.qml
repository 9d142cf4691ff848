pragma ComponentBehavior: Bound
import QtQuick
import Dosario

// The four horizontal gridlines of a chart area, at 0, 0.33, 0.67 and 1 of its height (140 px
// unless `chartHeight` says otherwise).
Item {
    id: root

    property real chartHeight: 140
    property color lineColor: Colors.slate100

    Repeater {
        model: [0.0, 0.33, 0.67, 1.0]

        Rectangle {
            required property real modelData

            y: modelData * root.chartHeight
            width: root.width
            height: 1
            color: root.lineColor
        }
    }
}
