import QtQuick
import Dosario.Core
import Dosario.Widgets

// A filter chip of the invoices screen: a rounded pill with a label and a count badge at its top
// edge; dark while selected. It reports clicks and keeps no state.
Rectangle {
    id: root

    property string label: ""
    property int count: 0
    property bool selected: false

    signal clicked()

    implicitWidth: chipLayout.implicitWidth
    implicitHeight: chipLayout.implicitHeight
    BoxLayout.minimumWidth: chipLayout.minimumWidth
    radius: 16
    color: selected ? Theme.textPrimary : Colors.transparent
    border.color: Theme.border
    border.width: selected ? 0 : 1

    BoxLayout {
        id: chipLayout
        anchors.fill: parent
        orientation: Qt.Horizontal
        leftPadding: 16
        rightPadding: 16
        spacing: 8
        alignment: BoxLayout.Center

        Text {
            objectName: "chip-label"
            text: root.label
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: root.selected ? 600 : 400
            color: root.selected ? Colors.white : Theme.textSecondary
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Rectangle {
            objectName: "chip-badge"
            implicitWidth: badgeLayout.implicitWidth
            BoxLayout.minimumWidth: badgeLayout.minimumWidth
            BoxLayout.fixedHeight: 20
            radius: 10
            color: root.selected ? Colors.white20 : Colors.surface

            BoxLayout {
                id: badgeLayout
                anchors.fill: parent
                orientation: Qt.Horizontal
                leftPadding: 8
                rightPadding: 8

                Text {
                    objectName: "chip-count"
                    text: root.count.toString()
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: 600
                    color: root.selected ? Colors.white : Theme.textPrimary
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }

    MouseArea {
        objectName: "chip-touch"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
