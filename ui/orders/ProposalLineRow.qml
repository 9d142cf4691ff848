pragma ComponentBehavior: Bound
import QtQuick
import Dosario.State
import Dosario.Widgets

// One product line of the order-proposal detail table: nine cells under their column titles;
// the pressed column is shaded and outlined in every line. A click anywhere opens the detailed
// proposal view. Nothing here is editable.
Rectangle {
    id: root

    required property ColumnOrder columns
    property string code: ""
    property string description: ""
    property string equivalentSubstitute: ""
    property int unitsToOrder: 0
    property int stock: 0
    property int totalEquivalents: 0
    property string bestSellingEquivalent: ""
    property string highestMarginEquivalent: ""
    property string customerTaking: ""

    height: 40
    color: Colors.transparent

    MouseArea {
        objectName: "line-touch"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: OrderingState.setProposalSearchActive(true)
    }

    // Cell k: its shade and outline while column k is pressed, and its text.
    component Cell: Rectangle {
        id: cell
        required property int column
        required property ColumnOrder columns
        property alias text: cellText.text
        property alias textColor: cellText.color
        property alias textWeight: cellText.font.weight
        // Numbers sit right, inset 4 on both sides; texts start 8 in and end with "…" at the
        // column's edge rather than run under the next column.
        property bool number: false

        x: columns.columnX(column)
        width: columns.columnWidth(column)
        height: 40
        color: columns.draggedColumn === column ? Colors.brandShade : Colors.transparent

        ColumnOutlineBody {
            objectName: "cell-" + cell.column + "-marker"
            width: cell.width
            height: 40
            shown: cell.columns.draggedColumn === cell.column
        }

        Text {
            id: cellText
            objectName: "cell-" + cell.column + "-text"
            x: cell.number ? 4 : 8
            width: Math.max(0, cell.width - 8)
            height: 40
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Colors.slate800
            horizontalAlignment: cell.number ? Text.AlignRight : Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            elide: cell.number ? Text.ElideNone : Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Cell {
        column: 0
        columns: root.columns
        number: true
        text: root.code
        textWeight: 600
    }
    Cell {
        column: 1
        columns: root.columns
        text: root.description
    }
    Cell {
        column: 2
        columns: root.columns
        text: root.equivalentSubstitute
        textColor: root.equivalentSubstitute !== "" ? Colors.blue500 : Colors.slate500
    }
    Cell {
        column: 3
        columns: root.columns
        number: true
        text: String(root.unitsToOrder)
        textWeight: 600
    }
    Cell {
        column: 4
        columns: root.columns
        number: true
        text: String(root.stock)
        textWeight: root.stock > 0 ? 400 : 700
        textColor: root.stock > 0 ? Colors.slate800 : Colors.red500
    }
    Cell {
        column: 5
        columns: root.columns
        number: true
        text: String(root.totalEquivalents)
    }
    Cell {
        column: 6
        columns: root.columns
        text: root.bestSellingEquivalent
    }
    Cell {
        column: 7
        columns: root.columns
        text: root.highestMarginEquivalent
    }
    Cell {
        column: 8
        columns: root.columns
        text: root.customerTaking
    }

    Rectangle {
        objectName: "bottom-border"
        y: 39
        width: root.width
        height: 1
        color: Colors.slate100
    }
}
