import QtQuick
import Dosario.Widgets

// One entry of a proposal line's options menu: its text on a row tinted under the pointer.
Rectangle {
    id: root

    property string text: ""
    property color textColor: Colors.slate800
    property color hoverColor: Colors.transparent

    signal clicked()

    width: 172
    height: 28
    radius: 4
    color: touch.containsMouse ? hoverColor : Colors.transparent

    Text {
        objectName: "line-menu-label"
        x: 8
        y: (28 - height) / 2
        text: root.text
        font.pixelSize: 11
        font.weight: 600
        color: root.textColor
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    MouseArea {
        id: touch
        objectName: "line-menu-touch-area"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
