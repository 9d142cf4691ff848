import QtQuick
import Dosario.Widgets

// One row of the column chooser: a 16 px check box (green with a white check mark while the
// column is shown) and the column's title; the whole row is the click target.
Rectangle {
    id: root

    property string title: ""
    property bool checked: false
    // The row's narrowest width: its padding, the box, the gap and the title.
    readonly property real minimumWidth: 8 + 16 + 10 + label.implicitWidth

    signal clicked()

    height: 26
    radius: 4
    color: touch.containsMouse ? Colors.slate50 : Colors.transparent

    Rectangle {
        objectName: "column-chooser-box"
        x: 8
        y: 5
        width: 16
        height: 16
        radius: 3
        border.width: 1
        color: root.checked ? Colors.emerald500 : Colors.white
        border.color: root.checked ? Colors.emerald500 : Colors.slate300

        CheckMark {
            objectName: "column-chooser-mark"
            width: 16
            height: 16
            checked: root.checked
            fontSize: 11
            fontWeight: 900
            color: Colors.white
        }
    }

    Text {
        id: label
        objectName: "column-chooser-label"
        x: 34
        width: Math.max(implicitWidth, 0)
        height: 26
        text: root.title
        font.pixelSize: 12
        font.weight: 500
        color: Colors.slate700
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    MouseArea {
        id: touch
        objectName: "column-chooser-touch-area"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
