import QtQuick
import Dosario.Widgets

// The date picker pop-up, opened, for screenshots
// (scripts/screenshot tests/ui/screens/DatePicker.qml out.png).
Rectangle {
    width: 520
    height: 560
    color: Colors.slate50

    DatePickerPopup {
        id: picker
        x: 24
        y: 24
        title: "Fecha Desde"
    }

    Timer {
        running: true
        interval: 50
        onTriggered: picker.show()
    }
}
