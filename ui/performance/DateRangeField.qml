import QtQuick
import Dosario.Core
import Dosario.Widgets

// A caption and a 120 × 28 box with a date text centred in it, as the date-range pop-up shows
// the start and end of the period. The box takes no clicks.
BoxLayout {
    id: root

    property string caption: ""
    property string value: ""
    property color boxBorder: Colors.slate200

    orientation: Qt.Horizontal
    spacing: 8
    alignment: BoxLayout.Center

    Text {
        objectName: "field-caption"
        text: root.caption
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: Colors.slate500
        verticalAlignment: Text.AlignVCenter
        BoxLayout.fixedHeight: 28
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Rectangle {
        objectName: "field-box"
        color: Colors.white
        border.width: 1
        border.color: root.boxBorder
        radius: 4
        BoxLayout.fixedWidth: 120
        BoxLayout.fixedHeight: 28

        Text {
            objectName: "field-value"
            x: (120 - width) / 2
            y: (28 - height) / 2
            width: implicitWidth
            height: implicitHeight
            text: root.value
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: 600
            color: Colors.slate800
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
