pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Widgets

// One line of the invoice table: five text cells and the status badge, each placed under its
// column header by the screen's column order; a separator closes the line. The row takes no
// input and keeps no state of its own.
Item {
    id: root
    objectName: "invoice-row"

    // The record: `model.id` is the invoice's identifier (`id` cannot name a property).
    required property var model
    required property string customer
    required property string date
    required property string amount
    required property string status
    // Where each column stands; shared with the header row.
    required property ColumnOrder columns

    readonly property string invoiceId: model.id ?? ""

    height: 57

    component Cell: Text {
        // Column number 0 to 5: Invoice ID, Customer, Date, Amount, Status, Action.
        required property int column
        required property ColumnOrder columns

        x: columns.columnX(column)
        width: columns.columnWidth(column)
        height: Math.ceil(implicitHeight)
        y: (56 - height) * 0.5
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.NoWrap
        clip: true
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Item {
        objectName: "content-band"
        width: root.width
        height: 56

        Cell {
            objectName: "id-text"
            columns: root.columns
            column: 0
            text: root.invoiceId
            color: Theme.textPrimary
            font.weight: 600
        }

        Cell {
            objectName: "customer-text"
            columns: root.columns
            column: 1
            text: root.customer
            color: Theme.textSecondary
        }

        Cell {
            objectName: "date-text"
            columns: root.columns
            column: 2
            text: root.date
            color: Theme.textSecondary
        }

        Cell {
            objectName: "amount-text"
            columns: root.columns
            column: 3
            text: root.amount
            color: Theme.textPrimary
            font.weight: 600
            horizontalAlignment: Text.AlignRight
        }

        Item {
            id: statusCell
            objectName: "status-cell"
            x: root.columns.columnX(4)
            width: root.columns.columnWidth(4)
            height: 56

            InvoiceStatusBadge {
                objectName: "status-badge"
                y: 16
                width: statusCell.width
                status: root.status
            }
        }

        Cell {
            objectName: "action-text"
            columns: root.columns
            column: 5
            text: "..."
            color: Colors.slate400
        }
    }

    Rectangle {
        objectName: "separator"
        y: 56
        width: root.width
        height: 1
        color: Colors.slate100
    }
}
