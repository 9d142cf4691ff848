import QtQuick
import Dosario.Widgets

// The small round "×" at the right end of a date field of the period picker, 6 below the top of
// the field's 28 px box: it lights up under the pointer, and a click raises `cleared()`, on which
// the picker empties the field and forgets the chosen preset.
Item {
    id: root

    readonly property Rectangle box: box

    signal cleared()

    implicitWidth: 16
    implicitHeight: 28

    Rectangle {
        id: box
        objectName: "clear-box"
        y: 6
        width: 16
        height: 16
        radius: 8
        border.width: 0
        color: touch.containsMouse ? Colors.slate100 : Colors.transparent

        Text {
            objectName: "clear-mark"
            x: (16 - width) / 2
            y: (16 - height) / 2
            width: implicitWidth
            height: implicitHeight
            text: "×"
            textFormat: Text.PlainText
            font.pixelSize: 10
            color: Colors.slate500
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        MouseArea {
            id: touch
            objectName: "clear-mark-touch"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: root.cleared()
        }
    }
}
