import QtQuick
import Dosario.State
import Dosario.Widgets

// One proposal line of the workspace's table: the selection or hover background, the line
// number, the twelve column cells at the slots their columns occupy, the options button and the
// bottom rule. Pointer activity anywhere on the line selects its product (OrderingState.
// selectedCn). While a column is pressed in the header, its cell in every line gives way to a
// dashed box on a faint tint; releasing brings a fresh cell back.
Rectangle {
    id: root

    required property ProposalColumns columns
    // Whether the line's slot holds an entry; a line leaving the table takes its menu along.
    property bool present: true
    property real rowHeight: 44
    property string code: ""
    property int groupIndex: 0
    property int lineNumber: 0
    property string description: ""
    property string equivalentSubstitute: ""
    property int unitsToOrder: 0
    property int stock: 0
    property int totalEquivalents: 0
    property string bestSellingEquivalent: ""
    property string highestMarginEquivalent: ""
    property string customerTaking: ""
    property string laboratory: ""
    property string pvp: ""
    property string lastPurchaseDate: ""

    readonly property real tableWidth: columns.contentWidth
    // The options menu this line showed last, if it still exists. It goes with the line.
    property ProposalLineOptionsMenu lineMenu: null

    // A fresh menu per click; the previous one of this line is closed first.
    function openLineMenu() {
        if (lineMenu) {
            lineMenu.close()
            lineMenu.destroy()
        }
        lineMenu = lineMenuComponent.createObject(optionsButton, { code: root.code }) as ProposalLineOptionsMenu
        lineMenu.closed.connect(lineMenu.destroy)
        lineMenu.open()
    }

    // Rows are updated in place: when this line now holds another product, or none, its menu no
    // longer applies.
    function dropStaleMenu() {
        if (lineMenu && (lineMenu.code !== code || !present)) {
            lineMenu.stale = true
            lineMenu.close()
        }
    }
    onCodeChanged: dropStaleMenu()
    onPresentChanged: dropStaleMenu()

    // What the cell of column k shows.
    function cellText(k: int): string {
        switch (k) {
        case 0: return code
        case 1: return description
        case 2: return equivalentSubstitute === "" ? "-" : equivalentSubstitute
        case 3: return String(unitsToOrder)
        case 4: return String(stock)
        case 5: return String(totalEquivalents)
        case 6: return bestSellingEquivalent
        case 7: return highestMarginEquivalent
        case 8: return customerTaking === "" ? "-" : customerTaking
        case 9: return laboratory === "" ? "-" : laboratory
        case 10: return pvp === "" ? "-" : pvp
        default: return lastPurchaseDate === "" ? "-" : lastPurchaseDate
        }
    }

    function cellColor(k: int): color {
        if (k === 2)
            return equivalentSubstitute === "" ? Colors.slate400 : Colors.blue500
        if (k === 4)
            return stock > 0 ? Colors.slate800 : Colors.red500
        if (k === 8)
            return customerTaking === "" ? Colors.slate400 : Colors.slate800
        return Colors.slate800
    }

    width: tableWidth
    height: rowHeight
    color: code === OrderingState.selectedCn ? Colors.brandSelection
         : rowTouch.containsMouse ? Colors.slate100 : Colors.white

    MouseArea {
        id: rowTouch
        objectName: "row-touch"
        width: root.tableWidth
        height: root.rowHeight
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onEntered: OrderingState.selectedCn = root.code
        onPositionChanged: OrderingState.selectedCn = root.code
        onPressed: OrderingState.selectedCn = root.code
        onReleased: OrderingState.selectedCn = root.code
        onCanceled: OrderingState.selectedCn = root.code
    }

    Item {
        objectName: "cells"
        width: root.tableWidth
        height: root.rowHeight

        Item {
            objectName: "line-number-slot"
            x: 12
            width: 30
            height: root.rowHeight

            Text {
                objectName: "line-number"
                x: (30 - width) / 2
                y: (root.rowHeight - height) / 2
                text: String(root.lineNumber)
                font.family: "Segoe UI"
                font.pixelSize: 12
                color: Colors.slate500
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Repeater {
            model: 12

            // qmllint disable unqualified
            Rectangle {
                id: slot
                required property int index
                readonly property bool pressed: root.columns.pressedColumn === index
                readonly property real slotWidth: root.columns.positionWidth(index)

                objectName: "slot-" + index
                visible: root.columns.columnVisible[index]
                x: root.columns.columnX(index)
                width: slotWidth
                height: root.rowHeight
                color: pressed ? Colors.brandShade : Colors.transparent

                Loader {
                    objectName: "pressed-cell"
                    active: slot.pressed
                    sourceComponent: DashedBox {
                        boxWidth: slot.slotWidth
                        boxHeight: root.rowHeight
                    }
                }

                Loader {
                    objectName: "plain-cell"
                    active: !slot.pressed
                    sourceComponent: slot.index === 3 ? unitsCell : textCell
                }

                Component {
                    id: textCell
                    ProposalTextCell {
                        slotWidth: slot.slotWidth
                        rowHeight: root.rowHeight
                        inset: slot.index === 0 || slot.index === 4 || slot.index === 5
                               || slot.index === 10
                        cut: slot.index === 0 || slot.index === 4 || slot.index === 5
                        text: root.cellText(slot.index)
                        color: root.cellColor(slot.index)
                        badge: slot.index === 8 ? "👤 " : ""
                        badgeShown: slot.index === 8 && root.customerTaking !== ""
                        font.weight: slot.index === 4 && root.stock <= 0 ? 700 : 400
                    }
                }

                Component {
                    id: unitsCell
                    ProposalUnitsEdit {
                        objectName: "units-edit"
                        code: root.code
                        groupIndex: root.groupIndex
                        unitsToOrder: root.unitsToOrder
                        slotWidth: slot.slotWidth
                        rowHeight: root.rowHeight
                    }
                }
            }
            // qmllint enable unqualified
        }
    }

    Rectangle {
        id: optionsButton
        objectName: "options-button"
        x: root.tableWidth - 44
        y: (root.rowHeight - 24) / 2
        width: 24
        height: 24
        radius: 12
        color: optionsTouch.containsMouse ? Colors.slate100 : Colors.transparent

        Image {
            objectName: "options-icon"
            x: 4
            y: 4
            width: 16
            height: 16
            sourceSize.width: 16
            sourceSize.height: 16
            source: "../assets/icons/dots-vertical.svg"
            Accessible.role: Accessible.Graphic
        }

        MouseArea {
            id: optionsTouch
            objectName: "options-touch-area"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: root.openLineMenu()
        }
    }

    Component {
        id: lineMenuComponent
        ProposalLineOptionsMenu {}
    }

    Rectangle {
        objectName: "bottom-rule"
        y: root.rowHeight - 1
        width: root.tableWidth
        height: 1
        color: Colors.slate100
    }
}
