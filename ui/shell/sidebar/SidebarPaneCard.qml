import QtQuick
import Qt5Compat.GraphicalEffects
import Dosario.Widgets
import Dosario.Shell

// A white rounded pane card with its soft shadow, showing one page by key in its PaneViewer;
// the page is clipped to the card's rounded corners.
Item {
    id: root

    property string page: ""
    readonly property alias viewer: viewer

    CardShadow {
        anchors.fill: card
        radius: 16
        blur: 16
        color: Colors.softShadow
    }

    Rectangle {
        id: card
        objectName: "pane-card"
        anchors.fill: parent
        radius: 16
        color: Colors.white

        Rectangle {
            id: clipShape
            anchors.fill: parent
            radius: 16
            visible: false
        }

        Item {
            id: clip
            objectName: "pane-clip"
            anchors.fill: parent
            layer.enabled: true
            layer.effect: OpacityMask {
                maskSource: clipShape // qmllint disable unqualified
            }

            PaneViewer {
                id: viewer
                anchors.fill: parent
                page: root.page
            }
        }
    }
}
