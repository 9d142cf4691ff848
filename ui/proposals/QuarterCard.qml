pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.Widgets

// Sales per quarter: a pair of bars over each of "T1", "T2" and "T3", as high as the month bars
// of "Jun", "Oct" and "Mar".
AnalysisCard {
    id: root
    objectName: "quarter-card"

    // Bar height of each quarter, "T1" first.
    property var barHeights: [0, 0, 0]

    BoxLayout {
        width: root.width
        height: root.height
        orientation: Qt.Horizontal
        alignment: BoxLayout.Center
        leftPadding: 8
        rightPadding: 8
        topPadding: 8
        bottomPadding: 8
        spacing: 12

        Repeater {
            model: [
                { label: "T1", main: Colors.teal500, side: Colors.teal600 },
                { label: "T2", main: Colors.amber500, side: Colors.amber600 },
                { label: "T3", main: Colors.red500, side: Colors.red600 }
            ]

            BoxLayout {
                id: quarter
                required property var modelData
                required property int index
                readonly property real barHeight: root.barHeights[index] ?? 0
                objectName: "quarter-column"
                orientation: Qt.Vertical
                alignment: BoxLayout.End
                BoxLayout.fixedHeight: root.height - 16

                BoxLayout {
                    objectName: "quarter-bar-pair"
                    orientation: Qt.Horizontal
                    alignment: BoxLayout.Stretch
                    BoxLayout.fixedHeight: quarter.barHeight

                    Rectangle {
                        objectName: "quarter-bar-main"
                        color: quarter.modelData.main
                        BoxLayout.fixedWidth: 8
                        BoxLayout.fixedHeight: quarter.barHeight
                    }

                    Rectangle {
                        objectName: "quarter-bar-side"
                        color: quarter.modelData.side
                        BoxLayout.fixedWidth: 4
                        BoxLayout.fixedHeight: quarter.barHeight
                    }
                }

                Text {
                    objectName: "quarter-label"
                    text: quarter.modelData.label
                    font.family: "Segoe UI"
                    font.pixelSize: 8
                    color: Colors.slate500
                    horizontalAlignment: Text.AlignHCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
