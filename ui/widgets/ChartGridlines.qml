pragma ComponentBehavior: Bound
import QtQuick
import Dosario

<<<<<<< HEAD
// The four horizontal gridlines of a chart area, at 0, 0.33, 0.67 and 1 of its height (140 px
// unless `chartHeight` says otherwise).
Item {
    id: root

    property real chartHeight: 140
    property color lineColor: Colors.slate100
=======
// The horizontal gridlines of a chart area, 1 px high and as wide as the area: one per entry of
// `fractions` (shares of `span` from the top), by default four at 0, 0.33, 0.67 and 1 of 140 px.
Item {
    id: root

    property var fractions: [0.0, 0.33, 0.67, 1.0]
    property real span: 140
>>>>>>> p26list

    Repeater {
        model: root.fractions

        Rectangle {
            required property real modelData

<<<<<<< HEAD
            y: modelData * root.chartHeight
=======
            y: modelData * root.span
>>>>>>> p26list
            width: root.width
            height: 1
            color: root.lineColor
        }
    }
}
