import QtQuick
import Dosario.Widgets

// A detailed result's laboratory in a white 22 px badge. A name wider than the badge is elided
// at its end instead of running over the neighbouring code label.
Rectangle {
    id: root

    property string laboratory: ""

    implicitWidth: label.implicitWidth
    height: 22
    color: Colors.white
    border.width: 1
    border.color: Colors.slate300
    radius: 4

    Text {
        id: label
        objectName: "laboratory-text"
        x: (root.width - width) / 2
        y: (22 - height) / 2
        width: Math.min(implicitWidth, root.width)
        height: implicitHeight
        text: root.laboratory
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: Colors.slate500
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
