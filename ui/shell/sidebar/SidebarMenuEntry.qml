import QtQuick
import Dosario.Widgets

// One sub-entry line of an open sidebar group: its label, bold and dark while it is the
// selected entry. It only reports clicks; the group decides what a click does.
Rectangle {
    id: root

    property bool active: false
    property string text: ""

    signal clicked()

    implicitWidth: 48 + label.implicitWidth + 16
    implicitHeight: 36
    height: 36
    radius: 8
    color: Colors.transparent

    Text {
        id: label
        objectName: "entry-text"
        x: 48
        width: Math.max(0, Math.min(implicitWidth, root.width - 64))
        height: 36
        text: root.text
        font.pixelSize: 13
        font.weight: root.active ? 600 : 400
        color: root.active ? Colors.brand : Colors.slate400
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    MouseArea {
        objectName: "row-touch"
        width: root.width
        height: 36
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
