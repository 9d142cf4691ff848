import QtQuick
import Dosario.Core
import Dosario.Widgets

// One payment status on a 20 px line: a colour dot, the status name and the amount, centred as
// one group in the row's width.
BoxLayout {
    id: root

    property string label: ""
    property color dotColor: Colors.transparent
    property string amount: ""

    orientation: Qt.Horizontal
    spacing: 8
    alignment: BoxLayout.Center
    BoxLayout.fixedHeight: 20

    Item {
        BoxLayout.fixedWidth: 8

        Rectangle {
            objectName: "status-dot"
            y: 6
            width: 8
            height: 8
            radius: 4
            border.width: 0
            color: root.dotColor
        }
    }

    Text {
        objectName: "status-label"
        text: root.label
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: Colors.slate800
        verticalAlignment: Text.AlignVCenter
        BoxLayout.fixedHeight: 20
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Text {
        objectName: "status-amount"
        text: root.amount
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: 600
        color: Colors.slate800
        verticalAlignment: Text.AlignVCenter
        BoxLayout.fixedHeight: 20
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
