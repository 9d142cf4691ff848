import QtQuick
import Dosario.Core
import Dosario.Widgets

// A pill-shaped toolbar control of the sales performance screen: a 32 px high bordered box as
// wide as its content row (12 px of padding each side), light grey under the pointer, with a
// pointing-hand touch area over all of it. The content goes into the row.
Rectangle {
    id: root

    default property alias content: row.data
    property alias spacing: row.spacing
    readonly property alias hovered: touch.containsMouse

    signal clicked()

    implicitWidth: row.implicitWidth
    implicitHeight: 32
    color: touch.containsMouse ? Colors.slate100 : Colors.white
    border.width: 1
    border.color: Colors.slate200
    radius: 6
    BoxLayout.minimumWidth: implicitWidth
    BoxLayout.fixedHeight: 32

    BoxLayout {
        id: row
        objectName: "pill-row"
        anchors.fill: parent
        orientation: Qt.Horizontal
        leftPadding: 12
        rightPadding: 12
        spacing: 8
        alignment: BoxLayout.Center
    }

    MouseArea {
        id: touch
        objectName: "touch"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
