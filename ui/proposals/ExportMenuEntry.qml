import QtQuick
import Dosario.Widgets

// One entry of the proposal's download pop-up: a label on a row that darkens under the pointer.
Rectangle {
    id: root

    property string text: ""

    signal clicked()

    width: 148
    height: 32
    radius: 8
    color: touch.containsMouse ? Colors.brandHover : Colors.transparent

    Text {
        objectName: "export-entry-label"
        x: 8
        y: (32 - height) / 2
        text: root.text
        font.pixelSize: 13
        font.weight: 500
        color: Colors.slate800
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    MouseArea {
        id: touch
        objectName: "export-entry-touch-area"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
