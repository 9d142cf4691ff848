pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.Widgets

// One order of the orders list: seven cells, each under its column's header wherever the header
// drag has put that column, and a separator. Orders not yet delivered are tinted; the column
// being dragged is shaded. The row only shows: the pointer over it changes the cursor only.
// The orders list places it (row i at 52·i) and reuses it for other orders as it scrolls.
Rectangle {
    id: root

    required property string orderNumber
    required property string dateTime
    required property string provider
    required property string totalPrice
    required property string state
    required property string incidence
    required property string orderType
    required property bool received
    // Where each column stands, and the column being dragged (-1 for none).
    required property ColumnOrder columns
    required property int draggedColumn

    height: 52
    color: received ? Colors.transparent : Colors.roseTint15

    // One cell rectangle of column `column`.
    component Cell: Rectangle {
        required property int column
        required property ColumnOrder columns
        required property int draggedColumn

        x: columns.columnX(column)
        width: columns.columnWidth(column)
        height: 51
        color: draggedColumn === column ? Colors.brandShade : Colors.transparent
    }

    // A cell text as tall as its cell.
    component CellText: Text {
        height: 51
        font.pixelSize: 13
        color: Colors.slate800
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    // Free text stops 8 px before its cell's edge with "…" rather than run into the next column.
    component FreeText: CellText {
        required property Item cell
        x: 8
        width: Math.max(cell.width - 16, 0)
        elide: Text.ElideRight
    }

    // A figure (number, date, amount, flag) keeps the row's font size, at least 4 px clear of
    // its cell's edge. The columns are sized to hold every date, amount and flag; a value wider
    // than its room (an order number longer than its column, a column narrowed by hand) ends in
    // "…" inside its cell rather than being drawn smaller or over the next column. Assistive
    // technology reads it whole.
    component FigureText: CellText {
        elide: Text.ElideRight
    }

    Item {
        objectName: "cell-strip"
        y: 0.5
        width: root.width
        height: 51

        Cell {
            id: numberCell
            objectName: "order-number-cell"
            column: 0
            columns: root.columns
            draggedColumn: root.draggedColumn
            FigureText {
                x: 8
                width: Math.max(numberCell.width - 12, 0)
                text: root.orderNumber
                font.weight: 600
            }
        }

        Cell {
            id: dateCell
            objectName: "date-time-cell"
            column: 1
            columns: root.columns
            draggedColumn: root.draggedColumn
            FigureText {
                x: 8
                width: Math.max(dateCell.width - 12, 0)
                text: root.dateTime
                font.weight: 600
            }
        }

        Cell {
            id: providerCell
            objectName: "provider-cell"
            column: 2
            columns: root.columns
            draggedColumn: root.draggedColumn
            FreeText {
                cell: providerCell
                text: root.provider
            }
        }

        Cell {
            id: priceCell
            objectName: "total-price-cell"
            column: 3
            columns: root.columns
            draggedColumn: root.draggedColumn
            FigureText {
                x: 4
                width: priceCell.width - 8
                text: root.totalPrice
                font.weight: 600
                horizontalAlignment: Text.AlignRight
            }
        }

        Cell {
            id: stateCell
            objectName: "state-cell"
            column: 4
            columns: root.columns
            draggedColumn: root.draggedColumn
            BoxLayout {
                width: stateCell.width
                height: 51
                orientation: Qt.Horizontal
                leftPadding: 8
                // The 24 px badge centred in the 51 px cell.
                topPadding: 13.5
                bottomPadding: 13.5
                alignment: BoxLayout.Start
                OrderBadge {
                    objectName: "state-badge"
                    text: root.state
                    BoxLayout.fixedHeight: 24
                }
            }
        }

        Cell {
            id: incidenceCell
            objectName: "incidence-cell"
            column: 5
            columns: root.columns
            draggedColumn: root.draggedColumn
            FigureText {
                width: incidenceCell.width
                text: root.incidence
                horizontalAlignment: Text.AlignHCenter
                font.weight: root.incidence === "S" ? 700 : 400
                color: root.incidence === "S" ? Colors.red500 : Colors.slate500
            }
        }

        Cell {
            id: typeCell
            objectName: "type-cell"
            column: 6
            columns: root.columns
            draggedColumn: root.draggedColumn
            FreeText {
                cell: typeCell
                text: root.orderType
                color: root.orderType === "Encargo" ? Colors.blue500 : Colors.slate800
            }
        }
    }

    Rectangle {
        objectName: "bottom-rule"
        y: 51
        width: root.width
        height: 1
        color: Colors.slate100
    }

    MouseArea {
        objectName: "row-touch"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
    }
}
