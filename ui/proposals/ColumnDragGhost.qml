import QtQuick
import Dosario.Widgets

// The floating copy of the pressed column over the rows: a white bordered strip with a soft
// shadow, as wide as the column's slot and as tall as the rows, that repeats the column's value
// for every proposal line. It lies in the rows' content, so it scrolls with them; its x follows
// the pointer.
Item {
    id: root

    required property ProposalColumns columns
    property real rowsHeight: 0
    property var model: null

    readonly property int column: columns.pressedColumn
    readonly property real columnWidth: columns.positionWidth(column)

    x: columns.draggedHeaderX
    width: columnWidth
    height: rowsHeight

    CardShadow {
        anchors.fill: panel
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        blur: 8
        color: Colors.dragShadow
    }

    Rectangle {
        id: panel
        width: root.columnWidth
        height: root.rowsHeight
        color: Colors.white
        border.width: 1
        border.color: Colors.slate200
    }

    Column {
        objectName: "ghost-rows"
        width: root.columnWidth

        Repeater {
            model: root.model

            // qmllint disable unqualified
            ColumnDragGhostCell {
                column: root.column
                cellWidth: root.columnWidth
            }
            // qmllint enable unqualified
        }
    }
}
