import QtQuick
import Dosario.Core

// The start and end labels under a chart, spanning exactly the chart area (the row ends 53 px
// early: 8 px spacing and the 45 px value column).
BoxLayout {
    id: root

    property string startLabel: ""
    property string endLabel: ""

    orientation: Qt.Horizontal
    rightPadding: 53
    alignment: BoxLayout.SpaceBetween

    Text {
        objectName: "start-label"
        text: root.startLabel
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: Colors.slate500
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Text {
        objectName: "end-label"
        text: root.endLabel
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: Colors.slate500
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
