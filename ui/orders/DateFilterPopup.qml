import QtQuick
import Dosario.Widgets

// The orders screen's date pop-up: the shared date picker shown at the top left of `anchorItem`,
// closing only through its own buttons. A pop-up is not a visual item, so this item holds it
// for the Loader that creates it for each use.
Item {
    id: root

    required property Item anchorItem
    property string title: ""
    readonly property alias popup: picker

    signal accepted(int day, int month, int year)
    signal canceled()

    function show() {
        picker.show()
    }

    DatePickerPopup {
        id: picker
        parent: root.anchorItem
        opener: null
        title: root.title
        onAccepted: (day, month, year) => root.accepted(day, month, year)
        onCanceled: root.canceled()
    }
}
