import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// One entry of the inventory pager: a page number (the current one filled dark) or a "..." gap.
// A click asks for the entry's page, the current one included; a gap (page -1) does nothing.
Rectangle {
    id: root

    required property int index
    required property string label
    required property int page
    required property bool current

    // The gap rule looks at the page number, the width rule at the label.
    readonly property bool gap: Math.abs(page + 1) < 0.000001
    readonly property real buttonWidth: label === "..." ? 18 : 32

    objectName: "page-button-" + index
    implicitWidth: buttonWidth
    implicitHeight: 32
    BoxLayout.fixedWidth: buttonWidth
    BoxLayout.fixedHeight: 32
    radius: 8
    color: current ? Colors.brand
                   : (touch.containsMouse && !gap ? Colors.slate100 : Colors.transparent)

    Text {
        objectName: "page-label"
        x: Math.fround((root.buttonWidth - width) * 0.5)
        y: Math.fround((32 - height) * 0.5)
        width: implicitWidth
        height: implicitHeight
        text: root.label
        textFormat: Text.PlainText
        font.weight: root.current ? 700 : 400
        color: root.current ? Colors.white : (root.gap ? Colors.slate500 : Colors.slate800)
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
                ProductsState.goToPage(root.page)
        }
    }
}
