pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.Widgets

// The share of sales in each four-month period, as a ringed disc per period with its name.
AnalysisCard {
    id: root
    objectName: "seasonality-card"

    BoxLayout {
        width: root.width
        height: root.height
        orientation: Qt.Horizontal
        alignment: BoxLayout.SpaceAround
        leftPadding: 8
        rightPadding: 8
        topPadding: 8
        bottomPadding: 8

        Repeater {
            model: [
                { value: "60%", ring: Colors.amber500, period: "Ene-Abr" },
                { value: "80%", ring: Colors.teal500, period: "May-Ago" },
                { value: "100%", ring: Colors.red500, period: "Sep-Dic" }
            ]

            BoxLayout {
                id: item
                required property var modelData
                objectName: "season-item"
                orientation: Qt.Horizontal
                alignment: BoxLayout.Center
                spacing: 6
                BoxLayout.fixedHeight: 64

                Rectangle {
                    objectName: "season-badge"
                    width: 46
                    height: 46
                    radius: 23
                    color: Colors.white
                    border.width: 4
                    border.color: item.modelData.ring
                    BoxLayout.fixedWidth: 46
                    BoxLayout.fixedHeight: 46

                    Text {
                        objectName: "season-badge-text"
                        x: (46 - width) / 2
                        y: (46 - height) / 2
                        text: item.modelData.value
                        font.family: "Segoe UI"
                        font.pixelSize: 11
                        font.weight: 700
                        color: Theme.textColor
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }

                Text {
                    objectName: "season-period-label"
                    text: item.modelData.period
                    font.family: "Segoe UI"
                    font.pixelSize: 9
                    font.weight: 600
                    color: Colors.slate500
                    verticalAlignment: Text.AlignVCenter
                    BoxLayout.fixedHeight: 64
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
