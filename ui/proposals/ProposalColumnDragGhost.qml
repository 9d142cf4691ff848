import QtQuick
import Dosario.Core
import Dosario.Widgets

// The floating header card of the pressed column: white, bordered, with a soft shadow and the
// column's title, as wide as the slot the column occupies now. It follows the pointer; the
// header's touch area does all the input.
Item {
    id: root

    required property ProposalColumns columns
    readonly property int column: columns.pressedColumn
    readonly property real columnWidth: columns.positionWidth(column)

    x: columns.draggedHeaderX
    width: columnWidth
    height: 36

    CardShadow {
        anchors.fill: card
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        radius: 4
        blur: 8
        color: Colors.dragShadow
    }

    Rectangle {
        id: card
        objectName: "drag-label-card"
        width: root.columnWidth
        height: 36
        radius: 4
        color: Colors.white
        border.width: 1
        border.color: Colors.slate200
        clip: true

        BoxLayout {
            width: root.columnWidth
            height: 36
            orientation: Qt.Horizontal
            alignment: BoxLayout.Start
            leftPadding: 8
            rightPadding: 8
            spacing: 4

            Text {
                objectName: "drag-label-title"
                height: 36
                text: root.columns.title(root.column)
                font.family: "Segoe UI"
                font.pixelSize: 13
                font.weight: 500
                color: Colors.slate400
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
