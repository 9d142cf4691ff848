import QtQuick
import QtQuick.Controls
import Dosario.State

// The units-to-order editor of a proposal line. Every edit goes to
// OrderingState.setUnitsToOrder(code, group, text); Up and Down (with any modifier) ask for the
// previous or next line instead of moving the caret. The field takes an optional leading "-" and
// at most nine digits and refuses any other character, so what it shows is what gets stored.
// A screen reader's "set value" writes the text from outside the keyboard: it goes through the
// same check and is sent exactly like typed input, and a refused text leaves the field as it was.
// Over the Linux bridge, which carries no editable text for Qt Quick, the editor is a spin box:
// its `value` is the number shown, and a value set there is typed in as its digits (a fraction or
// more than nine digits is refused the same way).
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
    // The last text that passed the check; a refused write goes back to it.
    property string acceptedText: ""
    // The field itself is writing its text (the row's value, or a refused write undone).
    property bool writing: false
    // The number shown (0 while the field holds no digit), for assistive technology.
    property real value: 0
    readonly property real minimumValue: -999999999
    readonly property real maximumValue: 999999999
    readonly property real stepSize: 1

    // Shows `value` without reporting it as an edit.
    function show(value: string) {
        writing = true
        text = value
        acceptedText = value
        root.value = numberOf(value)
        writing = false
    }

    function numberOf(digits: string): int {
        const n = parseInt(digits, 10)
        return isNaN(n) ? 0 : n
    }

    x: 0
    y: (rowHeight - 28) / 2
    width: slotWidth - 8
    height: 28
    font.family: "Segoe UI"
    font.pixelSize: 12
    horizontalAlignment: TextInput.AlignRight
    validator: RegularExpressionValidator { regularExpression: /-?[0-9]{0,9}/ }
    Accessible.role: Accessible.EditableText
    Accessible.name: qsTranslate("MainView", "Unidades Pedidas")

    Component.onCompleted: show(String(unitsToOrder))
    onUnitsToOrderChanged: {
        if (!edited)
            show(String(unitsToOrder))
    }
    // The line now holds another product (rows are updated in place): show that one's units.
    onCodeChanged: {
        edited = false
        show(String(unitsToOrder))
    }

    // Typing (the validator has already refused what does not fit) and writes from outside the
    // keyboard, such as assistive technology setting the value, take this one path.
    onTextChanged: {
        if (writing)
            return
        if (!/^-?[0-9]{0,9}$/.test(text)) {
            show(acceptedText)
            return
        }
        acceptedText = text
        value = numberOf(text)
        edited = true
        OrderingState.setUnitsToOrder(code, groupIndex, text)
    }

    // A value set from outside is typed in as its digits; one that no typing could give goes
    // back to the number shown.
    onValueChanged: {
        if (writing || value === numberOf(acceptedText))
            return
        if (!Number.isInteger(value) || Math.abs(value) > maximumValue) {
            value = numberOf(acceptedText)
            return
        }
        text = String(value)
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
