import QtQuick
import Dosario.Widgets

// One cell of the dragged column's floating copy: the line's value of that column, with a rule
// under it. Rows that are not lines take no room.
Item {
    id: root

    property int column: -1
    property real cellWidth: 0
    required property string kind
    required property string code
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

    function shown(k: int): string {
        switch (k) {
        case 0: return code
        case 1: return description
        case 2: return equivalentSubstitute === "" ? "-" : equivalentSubstitute
        case 3: return String(unitsToOrder)
        case 4: return String(stock)
        case 5: return String(totalEquivalents)
        case 6: return bestSellingEquivalent
        case 7: return highestMarginEquivalent
        case 8: return customerTaking === "" ? "-" : "👤 " + customerTaking
        case 9: return laboratory === "" ? "-" : laboratory
        case 10: return pvp === "" ? "-" : pvp
        default: return lastPurchaseDate === "" ? "-" : lastPurchaseDate
        }
    }

    function shade(k: int): color {
        if (k === 2)
            return equivalentSubstitute === "" ? Colors.slate400 : Colors.blue500
        if (k === 4)
            return stock > 0 ? Colors.slate800 : Colors.red500
        if (k === 8)
            return customerTaking === "" ? Colors.slate400 : Colors.slate800
        return Colors.slate800
    }

    visible: line
    width: cellWidth
    height: line ? 44 : 0

    // The text and the rule are the cell's own children, not loaded: the copy is made anew, a
    // cell per row, each time a header is pressed, and a Loader per cell costs more than the two
    // items it would spare the few rows that are not lines (which show nothing, take no room
    // and carry no text).
    Text {
        objectName: root.line ? "ghost-text" : ""
        x: 8
        y: (44 - height) / 2
        width: root.cellWidth - 12
        text: root.line ? root.shown(root.column) : ""
        textFormat: Text.PlainText
        font.family: "Segoe UI"
        font.pixelSize: 12
        font.weight: root.column === 4 && root.stock <= 0 ? 700 : 400
        color: root.shade(root.column)
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Rectangle {
        y: 43
        width: root.cellWidth
        height: 1
        color: Colors.slate100
    }
}
