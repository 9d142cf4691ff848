import QtQuick

// One row of the flattened proposal model in the workspace's table. Only lines (kind "item")
// take room and show something: 44 px with their cells; group headers, sub-headers and "…" rows
// are hidden and 0 px high, so the lines of all groups stack without gaps.
Item {
    id: root

    required property ProposalColumns columns
    required property int index
    required property string kind
    required property string code
    required property int groupIndex
    required property int position
    required property string description
    required property string equivalentSubstitute
    required property int unitsToOrder
    required property int stock
    required property int totalEquivalents
    required property string bestSellingEquivalent
    required property string highestMarginEquivalent
    required property string customerTaking
    required property string laboratory
    required property string pvp
    required property string lastPurchaseDate

    readonly property bool line: kind === "item"

    visible: line
    width: columns.contentWidth
    height: line ? 44 : 0

    Loader {
        objectName: "item-cells"
        active: root.line
        // qmllint disable unqualified
        sourceComponent: ProposalItemCells {
            columns: root.columns
            rowHeight: root.height
            code: root.code
            groupIndex: root.groupIndex
            lineNumber: root.position
            description: root.description
            equivalentSubstitute: root.equivalentSubstitute
            unitsToOrder: root.unitsToOrder
            stock: root.stock
            totalEquivalents: root.totalEquivalents
            bestSellingEquivalent: root.bestSellingEquivalent
            highestMarginEquivalent: root.highestMarginEquivalent
            customerTaking: root.customerTaking
            laboratory: root.laboratory
            pvp: root.pvp
            lastPurchaseDate: root.lastPurchaseDate
        }
        // qmllint enable unqualified
    }
}
