import QtQuick
import Dosario.Core

// A small round red "×" that removes what it sits on, 18 × 18, a deeper red under the pointer.
// A click raises `clicked`.
Rectangle {
    id: root

    signal clicked()

    implicitWidth: 18
    implicitHeight: 18
    BoxLayout.fixedWidth: 18
    BoxLayout.fixedHeight: 18
    radius: 9
    border.width: 0
    color: touch.containsMouse ? Colors.red300 : Colors.red200

    Text {
        objectName: "cross-text"
        x: (18 - width) / 2
        y: (18 - height) / 2
        width: implicitWidth
        height: implicitHeight
        text: "×"
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: 700
        color: Colors.red500
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    MouseArea {
        id: touch
        objectName: "chip-touch"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
