pragma ComponentBehavior: Bound
import QtQuick
import Dosario

// The four horizontal gridlines of a chart area, at 0, 0.33, 0.67 and 1 of its 140 px height.
Item {
    id: root

    Repeater {
        model: [0.0, 0.33, 0.67, 1.0]

        Rectangle {
            required property real modelData

            y: modelData * 140
            width: root.width
            height: 1
            color: Colors.slate100
        }
    }
}
