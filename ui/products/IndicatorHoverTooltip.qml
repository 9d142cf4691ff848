import QtQuick
import Dosario.Core
import Dosario.Widgets

// The small card that follows the pointer over the indicator detail chart: the hovered point's
// date in bold, then a violet line swatch and its value. It sits 16 px below the point, centred
// on it but kept inside the canvas sideways (never held back at the bottom).
Item {
    id: root

    // The hovered point inside the canvas, its texts and the canvas width.
    property real hoverX: 0
    property real hoverY: 0
    property string hoverDate: ""
    property string hoverValue: ""
    property real canvasWidth: 0

    readonly property real tooltipX: Math.min(Math.max(hoverX - 80, 0), canvasWidth - 160)

    x: tooltipX
    y: hoverY + 16
    width: 160
    height: 48

    CardShadow {
        objectName: "tooltip-shadow"
        anchors.fill: parent
        radius: 8
        blur: 12
        color: Colors.tooltipShadow
    }

    Rectangle {
        objectName: "tooltip-box"
        anchors.fill: parent
        color: Colors.white
        border.width: 1
        border.color: Colors.slate200
        radius: 8

        BoxLayout {
            objectName: "tooltip-column"
            width: 160
            height: 48
            orientation: Qt.Vertical
            leftPadding: 12
            rightPadding: 12
            topPadding: 6
            bottomPadding: 6
            spacing: 3

            Text {
                objectName: "tooltip-date-text"
                text: root.hoverDate
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: 700
                color: Colors.slate800
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            BoxLayout {
                id: valueRow
                objectName: "tooltip-value-row"
                orientation: Qt.Horizontal
                spacing: 6
                alignment: BoxLayout.Start

                Item {
                    BoxLayout.fixedWidth: 10
                    BoxLayout.minimumHeight: 3

                    Rectangle {
                        objectName: "tooltip-swatch"
                        y: (valueRow.height - 3) / 2
                        width: 10
                        height: 3
                        radius: 1
                        color: Colors.violet500
                    }
                }

                Text {
                    objectName: "tooltip-value-text"
                    text: root.hoverValue
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Colors.slate500
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
