pragma ComponentBehavior: Bound
import QtQuick

// The horizontal gridlines of a chart area, 1 px high and as wide as the area: one per entry of
// `fractions` (shares of `span` from the top), by default four at 0, 0.33, 0.67 and 1 of 140 px.
Item {
    id: root

    property var fractions: [0.0, 0.33, 0.67, 1.0]
    property real span: 140
    property color lineColor: Colors.slate100

    Repeater {
        model: root.fractions

        Rectangle {
            required property real modelData

            y: modelData * root.span
            width: root.width
            height: 1
            color: root.lineColor
        }
    }
}
