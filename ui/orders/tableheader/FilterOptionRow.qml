import QtQuick
import Dosario.Core
import Dosario.Widgets

// One option of a column filter's pop-up: its label on a strip that lights up under the pointer.
// A click reports the option's key (the label itself in the lists of texts).
Rectangle {
    id: root

    property string label: ""
    property string key: ""
    property real rowHeight: 30
    property real labelFontSize: 12

    signal picked(string key)

    implicitHeight: rowHeight
    radius: 4
    color: touch.containsMouse ? Colors.slate100 : Colors.transparent
    BoxLayout.fixedHeight: rowHeight
    BoxLayout.minimumWidth: 0
    BoxLayout.horizontalStretch: 1

    Text {
        objectName: "option-label"
        x: 8
        y: (root.rowHeight - height) / 2
        width: implicitWidth
        height: implicitHeight
        text: root.label
        textFormat: Text.PlainText
        font.pixelSize: root.labelFontSize
        color: Colors.slate800
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: root.label
    }

    MouseArea {
        id: touch
        objectName: "touch"
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.picked(root.key)
    }
}
