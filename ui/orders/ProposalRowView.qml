import QtQuick
import Dosario.Widgets

// One entry of the order-proposal detail table: 40 px high, as wide as the table, showing the
// row component its record's kind names ("header", "subheader", "item" or "ellipsis", compared
// exactly); any other kind shows an empty row.
Item {
    id: root

    required property int index
    required property string kind
    required property string proposalCreated
    required property string proposalNumber
    required property int lineCount
    required property string code
    required property string description
    required property string equivalentSubstitute
    required property int unitsToOrder
    required property int stock
    required property int totalEquivalents
    required property string bestSellingEquivalent
    required property string highestMarginEquivalent
    required property string customerTaking
    required property int hiddenCount
    // The detail table's columns (their pressed column included) and the rows' width.
    required property ColumnOrder columns
    required property real rowWidth

    y: index * 40
    width: rowWidth
    height: 40

    // The row components read this file's ids; Qt 6.4's Loader cannot create bound components.
    // qmllint disable unqualified
    Loader {
        objectName: "header-part"
        active: root.kind === "header"
        sourceComponent: ProposalGroupHeaderRow {
            width: root.rowWidth
            proposalCreated: root.proposalCreated
            proposalNumber: root.proposalNumber
            lineCount: root.lineCount
        }
    }

    Loader {
        objectName: "subheader-part"
        active: root.kind === "subheader"
        sourceComponent: ProposalColumnHeaderRow {
            width: root.rowWidth
            columns: root.columns
        }
    }

    Loader {
        objectName: "item-part"
        active: root.kind === "item"
        sourceComponent: ProposalLineRow {
            width: root.rowWidth
            columns: root.columns
            code: root.code
            description: root.description
            equivalentSubstitute: root.equivalentSubstitute
            unitsToOrder: root.unitsToOrder
            stock: root.stock
            totalEquivalents: root.totalEquivalents
            bestSellingEquivalent: root.bestSellingEquivalent
            highestMarginEquivalent: root.highestMarginEquivalent
            customerTaking: root.customerTaking
        }
    }

    Loader {
        objectName: "ellipsis-part"
        active: root.kind === "ellipsis"
        sourceComponent: ProposalEllipsisRow {
            width: root.rowWidth
            hiddenCount: root.hiddenCount
        }
    }
    // qmllint enable unqualified
}
