import QtQuick
import Dosario.Widgets
import Dosario.Shell

// A white rounded pane card with its soft shadow, showing one page by key in its PaneViewer;
// the page is clipped to the card's rounded corners (square ones where no shaders run).
Item {
    id: root

    property string page: ""
    // The pane the card shows, as PaneState.openPage names it ("left" or "right").
    property string side: "left"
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

        Item {
            id: clip
            objectName: "pane-clip"
            anchors.fill: parent
            // Cut at the card's edges also where no shaders run, and so no layer is made.
            clip: true
            layer.enabled: Effects.shadersRun(GraphicsInfo.api)
            layer.effect: RoundedMask {
                cornerRadius: 16
            }

            PaneViewer {
                id: viewer
                anchors.fill: parent
                page: root.page
                side: root.side
            }
        }
    }
}
