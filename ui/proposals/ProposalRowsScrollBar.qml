import QtQuick
import Dosario.Widgets

// The thin vertical scroll bar of the proposal rows: a rounded 8 px track with a thumb whose
// length and place show the part of the rows in view. Dragging on the track puts the thumb's
// centre under the pointer and scrolls the rows proportionally (`scrollTo`).
Rectangle {
    id: root

    // Height of all rows (R), of the visible area (V) and the rows' offset (Y: 0 at the top,
    // negative when scrolled down).
    property real rowsHeight: 0
    property real viewportHeight: 0
    property real viewportY: 0

    readonly property real trackLength: viewportHeight - 8
    readonly property real thumbLength: Math.max(30, trackLength * (viewportHeight
                                                                    / Math.max(rowsHeight, 1)))
    readonly property real thumbY: -viewportY / Math.max(rowsHeight - viewportHeight, 1)
                                   * (trackLength - thumbLength)

    // Asks for the rows' offset y (0 … −(R − V)).
    signal scrollTo(real y)

    function dragTo(pointerY: real) {
        const travel = trackLength - thumbLength
        const range = rowsHeight - viewportHeight
        if (!(travel > 0) || !(range > 0))
            return
        const ratio = Math.max(0, Math.min(1, (pointerY - thumbLength * 0.5) / travel))
        scrollTo(-(range * ratio))
    }

    y: 4
    width: 8
    height: trackLength
    radius: 4
    color: Colors.slate100

    Rectangle {
        objectName: "thumb"
        x: 1
        y: root.thumbY
        width: 6
        height: root.thumbLength
        radius: 3
        color: touch.containsMouse || touch.pressed ? Colors.brand : Colors.slate500
    }

    MouseArea {
        id: touch
        objectName: "scrollbar-touch"
        width: 8
        height: root.trackLength
        hoverEnabled: true
        preventStealing: true
        cursorShape: Qt.PointingHandCursor
        onPositionChanged: mouse => {
            if (pressed)
                root.dragTo(mouse.y)
        }
    }
}
