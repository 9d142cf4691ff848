import QtQuick
import Dosario.Core
import Dosario.Widgets

// A small grey stock card: a round coloured badge with an outline icon, then a title over a
// figure and an optional third line. The card asks for just the room its widest text needs.
Rectangle {
    id: root

    property string cardTitle: ""
    property string valueText: ""
    property string detailText: ""
    property color detailColor: Colors.slate500
    property int detailWeight: Font.Normal
    property string icon: ""
    property color badgeBackground: Colors.slate100
    property color iconColor: Colors.slate800
    // What stands under the title instead of the figure (the alarm card's button).
    property Component figure: null

    objectName: "card-frame"
    BoxLayout.minimumWidth: cardLayout.preferredWidth
    BoxLayout.preferredWidth: cardLayout.preferredWidth
    BoxLayout.horizontalStretch: 0
    BoxLayout.fixedHeight: 80
    color: Colors.slate100
    radius: 12

    BoxLayout {
        id: cardLayout
        objectName: "card-layout"
        anchors.fill: parent
        orientation: Qt.Horizontal
        padding: 12
        spacing: 12
        alignment: BoxLayout.Start

        Rectangle {
            objectName: "icon-badge"
            BoxLayout.fixedWidth: 32
            BoxLayout.fixedHeight: 32
            BoxLayout.horizontalStretch: 0
            BoxLayout.verticalStretch: 0
            radius: 16
            color: root.badgeBackground

            ProductActionIcon {
                objectName: "icon-image"
                x: 8
                y: 8
                width: 16
                height: 16
                commands: root.icon
                strokeColor: root.iconColor
            }
        }

        BoxLayout {
            objectName: "content-column"
            BoxLayout.fixedHeight: 56
            BoxLayout.horizontalStretch: 0
            orientation: Qt.Vertical
            spacing: root.figure !== null ? 4 : 0
            alignment: BoxLayout.Center

            Text {
                objectName: "title-label"
                BoxLayout.verticalStretch: 0
                text: root.cardTitle
                textFormat: Text.PlainText
                color: Colors.slate500
                font.pixelSize: 11
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            // The figure and the third line exist only where the card shows them. Qt 6.4's Loader
            // cannot create bound components, so the lines reading `root` carry a lint exception.
            Loader {
                active: root.figure === null
                sourceComponent: Text {
                    objectName: "value-label"
                    BoxLayout.verticalStretch: 0
                    text: root.valueText // qmllint disable unqualified
                    textFormat: Text.PlainText
                    color: Colors.slate800
                    font.pixelSize: 16
                    font.weight: Font.Bold
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            Loader {
                active: root.figure === null && root.detailText !== ""
                sourceComponent: Text {
                    objectName: "detail-label"
                    BoxLayout.verticalStretch: 0
                    text: root.detailText // qmllint disable unqualified
                    textFormat: Text.PlainText
                    color: root.detailColor // qmllint disable unqualified
                    font.pixelSize: 11
                    font.weight: root.detailWeight // qmllint disable unqualified
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            Loader {
                objectName: "figure-place"
                active: root.figure !== null
                sourceComponent: root.figure
            }
        }
    }
}
