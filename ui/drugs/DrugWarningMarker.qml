import QtQuick
import Dosario.Widgets

// The warning sign after a list row's trade name: "⚠️" centred in a 20 × 20 box.
Item {
    width: 20
    height: 20

    Text {
        objectName: "warning-sign"
        x: (20 - width) / 2
        y: (20 - height) / 2
        width: implicitWidth
        height: implicitHeight
        text: AccessibleLabels.warningSign
        font.pixelSize: 12
        color: Theme.foreground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
