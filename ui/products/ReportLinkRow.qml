pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.Widgets

// One product report of the detail form's reports list: its name in blue on a white rounded
// card 32 tall that turns grey under the pointer. The row opens nothing.
Rectangle {
    id: root

    // The report's name, as the list's model gives it.
    property string label: ""
    // The row's place in the list.
    required property int index

    objectName: "report-link-row"
    implicitHeight: 32
    BoxLayout.fixedHeight: 32
    BoxLayout.minimumWidth: 0
    BoxLayout.preferredWidth: 0
    BoxLayout.horizontalStretch: 1

    color: touch.containsMouse ? Colors.slate100 : Colors.white
    border.width: 1
    border.color: Colors.slate200
    radius: 8

    Text {
        objectName: "label-text"
        x: 12
        y: (32 - height) / 2
        width: implicitWidth
        height: implicitHeight
        text: root.label
        textFormat: Text.PlainText
        color: Colors.blue500
        font.pixelSize: 12
        font.weight: Font.DemiBold
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: root.label
    }

    MouseArea {
        id: touch
        objectName: "row-touch"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
    }
}
