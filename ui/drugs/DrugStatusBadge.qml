import QtQuick
import Dosario.Widgets

// A detailed result's marketing status in a 22 px badge: green while "Comercializado", red
// while "Anulado" (exact texts), slate otherwise; the text is shown as stored.
Rectangle {
    id: root

    property string status: ""

    readonly property int tone: status === "Comercializado" ? 1 : status === "Anulado" ? 2 : 0

    implicitWidth: label.implicitWidth
    height: 22
    color: [Colors.slate100, Colors.emerald50, Colors.red50][tone]
    border.width: 1
    border.color: [Colors.slate300, Colors.emerald100, Colors.red100][tone]
    radius: 4

    Text {
        id: label
        objectName: "status-text"
        x: (root.width - width) / 2
        y: (22 - height) / 2
        width: implicitWidth
        height: implicitHeight
        text: root.status
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: 600
        color: [Colors.slate500, Colors.emerald600, Colors.red600][root.tone]
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
