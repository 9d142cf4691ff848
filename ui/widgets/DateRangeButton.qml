import QtQuick
import Dosario.Core

// A 28 px high action button of the date-range pop-up with its caption centred: white with a
// grey border, or indigo with a white caption when `primary`.
Rectangle {
    id: root

    property string caption: ""
    property bool primary: false

    signal clicked()

    color: primary ? Colors.indigo600 : Colors.white
    border.width: primary ? 0 : 1
    border.color: Colors.slate200
    radius: 4
    BoxLayout.fixedHeight: 28

    Text {
        objectName: "button-caption"
        x: (root.width - width) / 2
        y: (28 - height) / 2
        width: implicitWidth
        height: implicitHeight
        text: root.caption
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: 600
        color: root.primary ? Colors.white : Colors.slate800
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    MouseArea {
        objectName: "button-touch"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
