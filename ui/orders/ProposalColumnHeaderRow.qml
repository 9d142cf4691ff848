pragma ComponentBehavior: Bound
import QtQuick
import Dosario.State
import Dosario.Widgets
import Dosario.Orders

// The column titles of the order-proposal detail table, under each expanded proposal. A press on
// a title marks its column; dragging moves the column one place each time the pointer passes a
// neighbour's middle; a release within 4 px of the press sorts by that column. The columns and
// the pressed column are the screen's, so every header row and line row follows at once.
Rectangle {
    id: root

    required property ColumnOrder columns

    readonly property var titles: [
        qsTranslate("OrdersView", "CN"),
        qsTranslate("OrdersView", "Descripción"),
        qsTranslate("OrdersView", "Equiv/Sust"),
        qsTranslate("OrdersView", "Uds pedido"),
        qsTranslate("OrdersView", "Stock"),
        qsTranslate("OrdersView", "Total equiv"),
        qsTranslate("OrdersView", "Mejor vta equiv"),
        qsTranslate("OrdersView", "Mayor mrg equiv"),
        qsTranslate("OrdersView", "Cliente lleva")
    ]
    readonly property var columnIds: ["cn", "description", "equivalent_substitute",
        "units_to_order", "stock", "total_equivalents", "best_selling_equivalent",
        "highest_margin_equivalent", "customer_taking"]

    height: 40
    color: Colors.surface60

    Repeater {
        model: 9

        ProposalHeaderCell {
            required property int index
            objectName: "header-cell-" + index
            x: root.columns.columnX(index)
            width: root.columns.columnWidth(index)
            height: 40
            columnId: root.columnIds[index]
            title: root.titles[index]
            titleAlignment: index === 0 || (index >= 3 && index <= 5) ? Text.AlignRight
                                                                     : Text.AlignLeft
            highlighted: root.columns.draggedColumn === index
            color: highlighted ? Colors.brandHighlight : Colors.transparent
            onSortRequested: (column, ascending) =>
                             OrderingState.sortProposalLines(column, ascending)
        }
    }

    MouseArea {
        objectName: "header-touch"
        // Any mouse button presses, sorts on a short click and drags.
        acceptedButtons: Qt.AllButtons
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onPressed: mouse => root.columns.press(mouse.x)
        onPositionChanged: mouse => root.columns.move(mouse.x)
        onReleased: mouse => root.columns.release(mouse.x)
        onCanceled: root.columns.cancel()
    }

    Rectangle {
        objectName: "header-rule"
        y: 39
        width: root.width
        height: 1
        color: Colors.slate200
    }
}
