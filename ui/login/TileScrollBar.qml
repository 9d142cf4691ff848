import QtQuick
import Dosario.Widgets

// The sideways scroll bar of the account strip, drawn with plain items, so that the first screen
// loads no control style: a thin rounded handle along the bottom edge of `flickable`, always
// shown. Dragging the handle scrolls; a press beside it brings the handle's middle there. The
// handle keeps a length that a pointer can take hold of, however long the strip.
//
// Assistive technology sees a scroll bar whose value is how far the strip is scrolled, in pixels
// from its left end (0 to `maximumValue`); setting the value scrolls the strip, so a screen reader
// reaches every tile of a strip that makes only the tiles in view.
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
    /// The accessible value: kept equal to `scrolled`; a value written from outside scrolls there.
    property real value: 0
    readonly property real minimumValue: 0
    readonly property real maximumValue: flickable
                                         ? Math.max(0, flickable.contentWidth - flickable.width) : 0
    /// One tile and its gap: a step of the accessible value.
    property real stepSize: 176
    /// How far the strip is scrolled from its left end.
    readonly property real scrolled: flickable ? flickable.contentX - flickable.originX : 0

    x: 0
    y: flickable ? flickable.height - height : 0
    width: flickable ? flickable.width : 0
    implicitHeight: 6 + 2 * padding
    height: implicitHeight
    z: 1

    Accessible.role: Accessible.ScrollBar
    Accessible.name: qsTranslate("TileScrollBar", "Desplazamiento horizontal")

    Component.onCompleted: value = scrolled
    onScrolledChanged: value = scrolled
    onValueChanged: {
        if (flickable && isFinite(value) && value !== scrolled)
            flickable.contentX = flickable.originX
                                 + Math.max(minimumValue, Math.min(maximumValue, value));
        // A value the strip cannot take goes back to where the strip is.
        value = scrolled;
    }

    readonly property real track: width - 2 * padding
    /// Long enough to take hold of, however long the strip.
    readonly property real handleLength: Math.min(track, Math.max(30, size * track))
    // The handle's free run along the track, and how far along it the handle is (0..1).
    readonly property real run: Math.max(0, track - handleLength)
    readonly property real fraction: size < 1 ? position / (1 - size) : 0

    // Scrolls so that the handle is at `f` of its run (0: the left end, 1: the right end).
    function scrollToFraction(f) {
        if (!flickable || run <= 0)
            return;
        const clamped = Math.max(0, Math.min(1, f));
        flickable.contentX = flickable.originX + clamped * Math.max(0, flickable.contentWidth - flickable.width);
    }

    Rectangle {
        id: handle
        x: root.padding + root.fraction * root.run
        y: root.padding
        width: root.handleLength
        height: 6
        radius: height / 2
        color: root.pressed ? Colors.signInScrollHandlePressed : Colors.signInScrollHandle
        opacity: 0.75
    }

    MouseArea {
        id: dragArea
        // Where on the handle the pointer took hold of it.
        property real grab: 0
        anchors.fill: parent
        // The strip would take a drag along it for a flick of its own.
        preventStealing: true
        onPressed: mouse => {
            if (root.run <= 0)
                return;
            if (mouse.x < handle.x || mouse.x > handle.x + handle.width)
                root.scrollToFraction((mouse.x - root.padding - root.handleLength / 2) / root.run);
            grab = mouse.x - handle.x;
        }
        onPositionChanged: mouse => {
            if (pressed && root.run > 0)
                root.scrollToFraction((mouse.x - grab - root.padding) / root.run);
        }
    }
}
