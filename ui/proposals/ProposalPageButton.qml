import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// One page button of the proposal pager: a page number that asks for its page when clicked, the
// current page bold on a tint, or an inert "..." gap (page −1).
Rectangle {
    id: root

    required property string label
    required property int page
    required property bool current

    readonly property bool gap: page === -1

    implicitWidth: label === "..." ? 18 : 28
    implicitHeight: 28
    width: implicitWidth
    height: 28
    radius: 4
    color: current ? Colors.brandTint10
         : touch.containsMouse && !gap ? Colors.slate100 : Colors.transparent
    BoxLayout.fixedWidth: implicitWidth
    BoxLayout.fixedHeight: 28

    Text {
        objectName: "page-label"
        x: (root.width - width) / 2
        y: (28 - height) / 2
        text: root.label
        font.family: "Segoe UI"
        font.pixelSize: 11
        font.weight: root.current ? 700 : 400
        color: root.current ? Colors.brand : root.gap ? Colors.slate400 : Colors.slate500
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: root.label
    }

    MouseArea {
        id: touch
        objectName: "page-touch"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: root.gap ? Qt.ArrowCursor : Qt.PointingHandCursor
        onClicked: {
            if (!root.gap)
                OrderingState.goToProposalPage(root.page)
        }
    }
}
