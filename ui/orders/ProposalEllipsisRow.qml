import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The row after a proposal's first three lines when it has more: "..." and "+N artículos más".
// A click anywhere opens the detailed proposal view, which lists every line page by page.
Rectangle {
    id: root

    property int hiddenCount: 0

    height: 40
    color: Colors.transparent

    MouseArea {
        objectName: "ellipsis-touch"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: OrderingState.setProposalSearchActive(true)
    }

    BoxLayout {
        anchors.fill: parent
        orientation: Qt.Horizontal
        leftPadding: 40
        rightPadding: 24
        spacing: 8
        // The count follows the dots; the rest of the row stays empty.
        alignment: BoxLayout.Start

        Text {
            objectName: "ellipsis-dots"
            text: "..."
            font.pixelSize: 18
            color: Colors.slate500
            verticalAlignment: Text.AlignVCenter
            BoxLayout.fixedHeight: 40
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Text {
            objectName: "ellipsis-count"
            text: "+" + root.hiddenCount + qsTranslate("OrdersView", " artículos más")
            font.pixelSize: 11
            color: Colors.slate500
            verticalAlignment: Text.AlignVCenter
            BoxLayout.fixedHeight: 40
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Rectangle {
        objectName: "ellipsis-rule"
        y: 39
        width: root.width
        height: 1
        color: Colors.slate100
    }
}
