import QtQuick
import Dosario.Core

// One option of a pop-up list: its label on a rounded strip that lights up under the pointer;
// the selected option shows its label in indigo at weight 600, and `selectedColor` behind it.
// A click raises `picked(label)`.
Rectangle {
    id: root

    property string label: ""
    property bool selected: false
    property real rowHeight: 32
    // Background of the selected row; transparent leaves it to the hover colour.
    property color selectedColor: Colors.transparent

    signal picked(string label)

    implicitHeight: rowHeight
    radius: 8
    border.width: 0
    color: selected && selectedColor.a > 0 ? selectedColor
                                           : touch.containsMouse ? Colors.slate100
                                                                 : Colors.transparent
    BoxLayout.fixedHeight: rowHeight
    BoxLayout.minimumWidth: 0
    BoxLayout.horizontalStretch: 1

    Text {
        objectName: "option-label"
        x: 12
        y: (root.rowHeight - height) / 2
        width: implicitWidth
        height: implicitHeight
        text: root.label
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: root.selected ? 600 : 400
        color: root.selected ? Colors.indigo600 : Colors.slate800
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: root.label
    }

    MouseArea {
        id: touch
        objectName: "touch"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.picked(root.label)
    }
}
