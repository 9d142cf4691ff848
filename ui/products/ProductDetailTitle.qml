import QtQuick
import Dosario.Core
import Dosario.Widgets

// A large heading of the detail form's main panel: one bold line in a row 32 tall, at its
// natural width from the row's left edge.
BoxLayout {
    id: root

    property alias text: label.text

    orientation: Qt.Horizontal
    alignment: BoxLayout.SpaceBetween
    BoxLayout.fixedHeight: 32

    Text {
        id: label
        objectName: root.objectName + "-text"
        textFormat: Text.PlainText
        color: Colors.slate800
        font.pixelSize: 22
        font.weight: Font.Bold
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
