pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.Widgets

// How sales split between direct sales, substitutes and customer orders: a ringed disc with the
// direct share next to the three shares, the pair centred in the card.
AnalysisCard {
    id: root
    objectName: "sales-mix-card"

    BoxLayout {
        width: root.width
        height: root.height
        orientation: Qt.Horizontal
        alignment: BoxLayout.Center
        padding: 8
        spacing: 8

        Rectangle {
            objectName: "sales-mix-badge"
            width: 46
            height: 46
            radius: 23
            color: Colors.white
            border.width: 4
            border.color: Colors.brand
            BoxLayout.fixedWidth: 46
            BoxLayout.fixedHeight: 46

            Text {
                objectName: "sales-mix-value"
                x: (46 - width) / 2
                y: (46 - height) / 2
                text: "55%"
                font.family: "Segoe UI"
                font.pixelSize: 10
                font.weight: 700
                color: Theme.textColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        BoxLayout {
            objectName: "sales-mix-lines"
            orientation: Qt.Vertical
            alignment: BoxLayout.Center
            spacing: 2
            BoxLayout.fixedHeight: 64

            Repeater {
                model: [
                    { text: "Vtas directas: 55%", color: Colors.slate800 },
                    { text: "Sustitutos: 35%", color: Colors.slate500 },
                    { text: "Encargos: 10%", color: Colors.slate400 }
                ]

                Text {
                    required property var modelData
                    objectName: "sales-mix-line"
                    text: modelData.text
                    font.family: "Segoe UI"
                    font.pixelSize: 8
                    font.weight: 600
                    color: modelData.color
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
