import QtQuick
import Dosario.Widgets

// A single-action row of the sidebar (settings, collapse): an icon and, while the sidebar is
// expanded, a label; filled dark while its page is current.
Rectangle {
    id: root

    property bool active: false
    property bool collapsed: false
    property string icon: ""
    property string label: ""

    signal clicked()

    implicitWidth: 16 + iconText.implicitWidth + (labelLoader.item ? 12 + (labelLoader.item as Item).implicitWidth : 0) + 16
    implicitHeight: 44
    height: 44
    radius: 12
    color: root.active ? Colors.brand : Colors.transparent

    Text {
        id: iconText
        objectName: "row-icon"
        x: 16
        width: implicitWidth
        height: 44
        text: root.icon
        font.pixelSize: 18
        color: root.active ? Colors.white : Colors.slate400
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Loader {
        id: labelLoader
        objectName: "row-label"
        active: !root.collapsed
        x: iconText.x + iconText.width + 12
        // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
        // qmllint disable unqualified
        sourceComponent: Text {
            width: Math.max(0, Math.min(implicitWidth, root.width - 16 - labelLoader.x))
            height: 44
            text: root.label
            font.pixelSize: 14
            font.weight: root.active ? 600 : 400
            color: root.active ? Colors.white : Colors.slate500
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        // qmllint enable unqualified
    }

    MouseArea {
        objectName: "row-touch"
        width: root.width
        height: 44
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
