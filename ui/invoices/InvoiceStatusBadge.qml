import QtQuick
import Dosario.Core
import Dosario.Widgets

// The coloured label of an invoice's status: green for "Paid", amber for "Pending", blue for
// anything else. The status is compared exactly as stored (no case folding, no trimming).
Rectangle {
    id: root

    property string status: ""

    readonly property bool paid: status === "Paid"
    readonly property bool pending: status === "Pending"

    height: 24
    radius: 6
    border.width: 0
    color: paid ? Colors.emerald100 : pending ? Colors.amber100 : Colors.blue100

    BoxLayout {
        anchors.fill: parent
        orientation: Qt.Horizontal
        leftPadding: 10
        rightPadding: 10

        Text {
            objectName: "status-text"
            text: root.status
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: 600
            color: root.paid ? Colors.emerald500 : root.pending ? Colors.amber500 : Colors.blue500
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
