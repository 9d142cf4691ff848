import QtQuick
import Dosario.Widgets

// The sideways scroll bar of the account strip, drawn with plain items, so that the first screen
// loads no control style: a thin rounded handle along the bottom edge of `flickable`, always
// shown. Dragging the handle scrolls; a press beside it brings the handle there.
Item {
    id: root

    /// The strip it scrolls; the bar lies over its bottom edge.
    property Flickable flickable: null
    readonly property int orientation: Qt.Horizontal
    /// Shown part and position of the content, both 0..1.
    readonly property real size: flickable ? Math.min(1, flickable.visibleArea.widthRatio) : 1
    readonly property real position: flickable ? Math.max(0, Math.min(1 - size, flickable.visibleArea.xPosition)) : 0
    readonly property bool pressed: dragArea.pressed
    readonly property real padding: 2

    x: 0
    y: flickable ? flickable.height - height : 0
    width: flickable ? flickable.width : 0
    implicitHeight: 6 + 2 * padding
    height: implicitHeight
    z: 1

    Accessible.role: Accessible.ScrollBar
    Accessible.name: ""

    // Scrolls so that the handle starts at `pos` (0..1 - size).
    function scrollTo(pos) {
        if (!flickable)
            return;
        const clamped = Math.max(0, Math.min(1 - size, pos));
        flickable.contentX = clamped * flickable.contentWidth + flickable.originX;
    }

    Rectangle {
        id: handle
        readonly property real track: root.width - 2 * root.padding
        x: root.padding + root.position * track
        y: root.padding
        width: Math.max(root.height - 2 * root.padding, root.size * track)
        height: 6
        radius: height / 2
        color: root.pressed ? Colors.signInScrollHandlePressed : Colors.signInScrollHandle
        opacity: 0.75
    }

    MouseArea {
        id: dragArea
        property real grab: 0
        anchors.fill: parent
        // The strip would take a drag along it for a flick of its own.
        preventStealing: true
        onPressed: mouse => {
            const track = root.width - 2 * root.padding;
            if (track <= 0)
                return;
            const at = (mouse.x - root.padding) / track;
            if (mouse.x < handle.x || mouse.x > handle.x + handle.width)
                root.scrollTo(at - root.size / 2);
            grab = at - root.position;
        }
        onPositionChanged: mouse => {
            const track = root.width - 2 * root.padding;
            if (pressed && track > 0)
                root.scrollTo((mouse.x - root.padding) / track - grab);
        }
    }
}
