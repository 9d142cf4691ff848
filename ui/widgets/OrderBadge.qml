import QtQuick
import Dosario.Core

// An order's state as a small coloured label: green for "Recibido", amber for "Pendiente", blue
// for any other text (compared exactly).
Rectangle {
    id: root

    property string text: ""

    implicitWidth: row.implicitWidth
    implicitHeight: 24
    height: 24
    radius: 6
    color: text === "Recibido" ? Colors.emerald100
         : text === "Pendiente" ? Colors.amber100 : Colors.blue100

    BoxLayout {
        id: row
        anchors.fill: parent
        orientation: Qt.Horizontal
        leftPadding: 10
        rightPadding: 10

        Text {
            objectName: "badge-text"
            text: root.text
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: 600
            color: root.text === "Recibido" ? Colors.emerald500
                 : root.text === "Pendiente" ? Colors.amber500 : Colors.blue500
            verticalAlignment: Text.AlignVCenter
            BoxLayout.fixedHeight: 24
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
