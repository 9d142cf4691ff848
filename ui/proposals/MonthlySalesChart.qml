pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.Widgets

// Units sold per month, "Jun" to "May": twelve bars standing on their month names over three
// tinted bands, spread evenly across the card. The bands split the card in thirds whatever
// the columns do.
AnalysisCard {
    id: root
    objectName: "monthly-sales-chart"

    // Bar height per month, "Jun" first.
    property var barHeights: []

    readonly property var months: ["Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic", "Ene", "Feb",
        "Mar", "Abr", "May"]

    Rectangle {
        id: clipBox
        objectName: "chart-clip"
        width: root.width
        height: root.height
        radius: 8
        border.width: 1
        color: Colors.transparent
        border.color: Colors.transparent
        clip: true

        BoxLayout {
            width: clipBox.width
            height: clipBox.height
            orientation: Qt.Horizontal
            alignment: BoxLayout.Stretch

            Repeater {
                model: [Colors.blue100Tint70, Colors.amber100Tint70, Colors.red100Tint70]

                Rectangle {
                    required property color modelData
                    objectName: "chart-band"
                    color: modelData
                    BoxLayout.horizontalStretch: 4
                    BoxLayout.preferredWidth: 0
                }
            }
        }

        BoxLayout {
            objectName: "month-row"
            width: clipBox.width
            height: clipBox.height
            orientation: Qt.Horizontal
            alignment: BoxLayout.SpaceAround
            topPadding: 6
            bottomPadding: 4

            Repeater {
                model: 12

                BoxLayout {
                    id: column
                    required property int index
                    objectName: "month-column"
                    orientation: Qt.Vertical
                    alignment: BoxLayout.End
                    spacing: 2
                    BoxLayout.fixedWidth: Math.max(10, Math.ceil(label.implicitWidth))
                    BoxLayout.fixedHeight: clipBox.height - 10

                    Rectangle {
                        objectName: "month-bar"
                        radius: 1
                        color: Colors.white
                        BoxLayout.fixedWidth: 10
                        BoxLayout.fixedHeight: root.barHeights[column.index] ?? 0
                    }

                    Text {
                        id: label
                        objectName: "month-label"
                        text: root.months[column.index]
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
}
