import QtQuick
import Dosario.Widgets

// The thin vertical scroll bar of the orders screen's lists: a rounded track beside the list
// and a thumb whose length and place mirror the visible part. Clicking or dragging on the track
// scrolls the list so that the thumb's centre follows the pointer.
//
// Assistive technology sees a scroll bar whose value is how far the list is scrolled, in pixels
// from its top (0 to `maximumValue`); setting the value, or its increase and decrease actions
// (one row, `stepSize`), scroll the list, so a screen reader reaches every row of a list that
// builds only the rows in view.
Rectangle {
    id: root

    // The list it scrolls and the list's visible height.
    required property Flickable flickable
    required property real visibleHeight
    // The height of one row: a step of the accessible value.
    property real stepSize: 52
    // The accessible value: kept equal to `scrolled`; a value written from outside scrolls there.
    property real value: 0
    readonly property real minimumValue: 0
    readonly property real maximumValue: Math.max(contentHeight - visibleHeight, 0)

    readonly property real contentHeight: flickable.contentHeight
    readonly property real track: visibleHeight - 8
    readonly property real thumbLength: Math.max(track * visibleHeight
                                                 / Math.max(contentHeight, 1), 30)
    // How far the list is scrolled from its top (a list view's content may start above 0).
    readonly property real scrolled: flickable.contentY - flickable.originY
    readonly property real thumbOffset: scrolled / Math.max(contentHeight - visibleHeight, 1)
                                        * (track - thumbLength)

    // Scrolls so that the thumb's centre is at `pointerY` of the track.
    function scrollTo(pointerY: real) {
        const room = track - thumbLength
        const extent = contentHeight - visibleHeight
        if (room <= 0 || extent <= 0)
            return
        const ratio = Math.min(Math.max((pointerY - thumbLength * 0.5) / room, 0), 1)
        flickable.contentY = flickable.originY + ratio * extent
    }

    // Scrolls to `offset` pixels from the list's top, kept within the list.
    function scrollToOffset(offset: real) {
        if (!isFinite(offset))
            return
        flickable.contentY = flickable.originY + Math.min(Math.max(offset, 0), maximumValue)
    }

    y: 4
    width: 10
    height: track
    radius: 5
    color: Colors.slate100
    Accessible.role: Accessible.ScrollBar
    Accessible.name: qsTranslate("TableScrollBar", "Desplazamiento vertical")

    Component.onCompleted: value = scrolled
    onScrolledChanged: value = scrolled
    onValueChanged: {
        if (value !== scrolled)
            scrollToOffset(value)
        // A value the list cannot take goes back to where the list is.
        value = scrolled
    }

    Rectangle {
        objectName: "thumb"
        x: 1
        y: root.thumbOffset
        width: 8
        height: root.thumbLength
        radius: 4
        color: touch.containsMouse || touch.pressed ? Colors.brand : Colors.slate500
    }

    MouseArea {
        id: touch
        objectName: "scroll-touch"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: mouse => root.scrollTo(mouse.y)
        onPositionChanged: mouse => {
            if (pressed)
                root.scrollTo(mouse.y)
        }
    }
}
