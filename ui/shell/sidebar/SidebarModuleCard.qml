import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// One module tile of the sidebar's module bar: a tinted card with an icon and a title, as wide
// as both need and more when the row has room; where the row is too narrow the title ends in "…".
// A click asks for the module's page in the left pane.
Item {
    id: root
    objectName: "module-card"

    property string icon: ""
    property string label: ""
    property string pageKey: ""
    property color tint: Colors.mint
    // The widest the row lets this card be while it is too narrow for every whole title.
    property real widthCap: Infinity
    // What the card needs for its whole title: 12 + icon + 10 + title + 12.
    readonly property real neededWidth: cardRow.preferredWidth

    // The card asks for what its row needs, and at least the icon with its paddings (the title
    // elides).
    BoxLayout.minimumWidth: cardRow.minimumWidth
    BoxLayout.preferredWidth: Math.min(cardRow.preferredWidth, widthCap)
    BoxLayout.maximumWidth: cardRow.maximumWidth

    clip: false

    CardShadow {
        objectName: "module-card-shadow"
        anchors.fill: card
        radius: 12
        blur: 8
        color: Colors.softShadow
    }

    Rectangle {
        id: card
        anchors.fill: parent
        radius: 12
        color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.08)
        clip: true

        Rectangle {
            objectName: "module-card-fill"
            anchors.fill: parent
            radius: 12
            color: touch.containsMouse ? Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.10)
                                       : Colors.transparent
        }

        BoxLayout {
            id: cardRow
            objectName: "module-card-row"
            anchors.fill: parent
            orientation: Qt.Horizontal
            leftPadding: 12
            rightPadding: 12
            spacing: 10
            alignment: BoxLayout.Start

            Text {
                objectName: "module-card-icon"
                text: root.icon
                font.pixelSize: 16
                color: Theme.foreground
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Text {
                objectName: "module-card-label"
                text: root.label
                font.pixelSize: 13
                font.weight: 600
                color: Colors.slate800
                verticalAlignment: Text.AlignVCenter
                // The title gives way where the row is too narrow for every card's.
                BoxLayout.minimumWidth: 0
                elide: Text.ElideRight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        MouseArea {
            id: touch
            objectName: "module-card-touch"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: PaneState.openPage("left", root.pageKey)
        }
    }
}
