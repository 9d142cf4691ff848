import QtQuick
import Dosario.Widgets

// The header row of one expandable sidebar group: icon, and while the sidebar is expanded the
// title and the open/closed arrow; tinted while the current page belongs to the group.
Item {
    id: root

    property bool active: false
    property bool collapsed: false
    property bool expanded: false
    property string icon: ""
    property string title: ""

    signal clicked()

    implicitWidth: 16 + iconText.implicitWidth
                   + (titleLoader.item ? 12 + (titleLoader.item as Item).implicitWidth : 0)
                   + (arrowLoader.item ? 12 + (arrowLoader.item as Item).implicitWidth : 0) + 16
    implicitHeight: 44

    Rectangle {
        id: row
        objectName: "row"
        width: root.width
        height: 44
        radius: 12
        // #0d2a2a at alpha 0.05 (alpha byte 13)
        color: root.active ? Colors.brandTint : Colors.transparent

        Text {
            id: iconText
            objectName: "row-icon"
            x: 16
            width: implicitWidth
            height: 44
            text: root.icon
            font.pixelSize: 18
            color: root.active ? Colors.brand : Colors.slate400
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Loader {
            id: titleLoader
            objectName: "row-title"
            active: !root.collapsed
            x: iconText.x + iconText.width + 12
            // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
            // qmllint disable unqualified
            sourceComponent: Text {
                width: implicitWidth
                height: 44
                text: root.title
                font.pixelSize: 14
                font.weight: root.active ? 600 : 400
                color: root.active ? Colors.brand : Colors.slate500
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: root.title
            }
            // qmllint enable unqualified
        }

        Loader {
            id: arrowLoader
            objectName: "row-arrow"
            active: !root.collapsed
            x: titleLoader.x + (titleLoader.item ? (titleLoader.item as Item).width : 0) + 12
            // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
            // qmllint disable unqualified
            sourceComponent: Text {
                width: implicitWidth
                height: 44
                text: root.expanded ? "▲" : "▼"
                font.pixelSize: 10
                color: Colors.slate400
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
}
