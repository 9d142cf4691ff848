import QtQuick
import QtQuick.Controls
import Dosario

// The units-to-order editor of a proposal line. Every edit goes to
// OrderingState.setUnitsToOrder(code, group, text); Up and Down (with any modifier) ask for the
// previous or next line instead of moving the caret. The field takes an optional leading "-" and
// at most nine digits and refuses any other character, so what it shows is what gets stored.
//
// Focus and selection go together: gaining the focus selects the line
// (OrderingState.selectedItemCode), and a later selection of this line's code focuses the
// editor. Creating an editor does neither.
TextField {
    id: root

    property string code: ""
    property int groupIndex: 0
    property int unitsToOrder: 0
    property real slotWidth: 0
    property real rowHeight: 44
    // The user has typed here: the field keeps the typed text from then on.
    property bool edited: false

    x: 0
    y: (rowHeight - 28) / 2
    width: slotWidth - 8
    height: 28
    font.family: "Segoe UI"
    font.pixelSize: 12
    horizontalAlignment: TextInput.AlignRight
    validator: RegularExpressionValidator { regularExpression: /-?[0-9]{0,9}/ }
    Accessible.role: Accessible.EditableText

    Component.onCompleted: text = String(unitsToOrder)
    onUnitsToOrderChanged: {
        if (!edited)
            text = String(unitsToOrder)
    }
    // The line now holds another product (rows are updated in place): show that one's units.
    onCodeChanged: {
        edited = false
        text = String(unitsToOrder)
    }

    onTextEdited: {
        edited = true
        OrderingState.setUnitsToOrder(code, groupIndex, text)
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            OrderingState.selectAdjacentItem(code, groupIndex, event.key === Qt.Key_Down)
            event.accepted = true
        }
    }

    onActiveFocusChanged: {
        if (activeFocus)
            OrderingState.selectedItemCode = code
    }

    Connections {
        target: OrderingState
        function onSelectedItemCodeChanged() {
            if (OrderingState.selectedItemCode === root.code && root.enabled)
                root.forceActiveFocus()
        }
    }
}
