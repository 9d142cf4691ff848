import QtQuick

// One row of the flattened proposal model in the workspace's table. Only lines (kind "item")
// take room and show something: 44 px with their cells; group headers, sub-headers and "…" rows
// are hidden and 0 px high, so the lines of all groups stack without gaps. A row whose slot
// holds no entry at the moment (`present` false) is hidden and disabled likewise, its cells kept
// for the entry that comes next.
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

    // Whether the slot of this row holds an entry of the model.
    property bool present: true
    readonly property bool line: kind === "item"
    readonly property bool shown: line && present

    visible: shown
    // A hidden row takes no key either: its editor gives the focus up.
    enabled: present
    width: columns.contentWidth
    height: shown ? 44 : 0

    Loader {
        objectName: "item-cells"
        active: root.line
        // qmllint disable unqualified
        sourceComponent: ProposalItemCells {
            columns: root.columns
            present: root.present
            rowHeight: 44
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
