import QtQuick
import Dosario.Core
import Dosario.Widgets

// One of the header's action buttons: icon and label in a white bordered box that turns grey
// under the pointer. The button reports no click.
Item {
    id: root

    property string text: ""
    property string iconCommands: ""
    readonly property bool hovered: touch.containsMouse

    implicitWidth: row.implicitWidth
    implicitHeight: 36
    BoxLayout.minimumWidth: row.minimumWidth
    BoxLayout.preferredWidth: row.preferredWidth
    BoxLayout.horizontalStretch: 0
    BoxLayout.minimumHeight: 36

    // The visible button, centred in the height its row gives the cell.
    Rectangle {
        id: face
        objectName: "button-face"
        y: (root.height - 36) / 2
        width: root.width
        height: 36
        radius: 8
        border.width: 1
        border.color: Colors.slate200
        color: root.hovered ? Colors.slate100 : Colors.white

        BoxLayout {
            id: row
            width: root.width
            height: 36
            orientation: Qt.Horizontal
            leftPadding: 12
            rightPadding: 12
            spacing: 8
            alignment: BoxLayout.Center

            ProductActionIcon {
                objectName: "action-icon"
                BoxLayout.fixedWidth: 14
                BoxLayout.fixedHeight: 14
                BoxLayout.horizontalStretch: 0
                commands: root.iconCommands
            }

            Text {
                objectName: "action-label"
                BoxLayout.fixedHeight: 36
                BoxLayout.horizontalStretch: 0
                text: root.text
                textFormat: Text.PlainText
                color: Colors.slate800
                font.family: "Segoe UI"
                font.pixelSize: 13
                font.weight: Font.DemiBold
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        MouseArea {
            id: touch
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
        }
    }
}
