import QtQuick
import QtQuick.Controls

// The sideways scroll bar of a table whose columns can be wider than its view, and the wheel that
// goes with it. The bar is shown, and kept in sight, exactly while the view's content is wider
// than the view: cut-off columns are easy to miss. Over the whole view a sideways wheel, or Shift
// with the wheel, moves the table sideways; the plain wheel is left to the view. A narrower
// content or a wider view leaves no columns hidden on the left.
//
// Set it as the view's `ScrollBar.horizontal` with `view` naming the view. A view laid out in a
// ScrollRoom names it as `room`, and the bar stands in the room's sideways strip; elsewhere the
// host gives it its place (`parent`, `x`, `y`, `width`) in room of its own, so that it covers no
// row.
NamedScrollBar {
    id: root

    required property Flickable view
    // The room of the view, if it has one: the bar stands under the view, in the room's strip.
    property ScrollRoom room: null
    // Sideways distance of one wheel notch.
    property real wheelStep: 52
    // The content is wider than the view: the table needs the bar.
    readonly property bool needed: view.contentWidth > view.width + 0.5

    // Moves the content sideways by `delta`, within its ends.
    function scrollBy(delta: real) {
        const extent = Math.max(0, view.contentWidth - view.width)
        const next = Math.max(0, Math.min(extent, view.contentX - view.originX + delta))
        view.contentX = view.originX + next
    }

    parent: room ?? view
    y: room ? room.viewHeight : 0
    width: room ? room.viewWidth : 0
    orientation: Qt.Horizontal
    policy: ScrollBar.AlwaysOn
    visible: needed

    Connections {
        target: root.view
        function onWidthChanged() { root.scrollBy(0) }
        function onContentWidthChanged() { root.scrollBy(0) }
    }

    // Over the whole view, above its rows, takes the sideways wheel and Shift with the wheel;
    // every other wheel, and every click, goes on to the rows.
    MouseArea {
        objectName: "sideways-wheel-area"
        parent: root.view
        width: root.view.width
        height: root.view.height
        acceptedButtons: Qt.NoButton
        onWheel: wheel => {
            const d = wheel.angleDelta
            const shifted = (wheel.modifiers & Qt.ShiftModifier) !== 0
            const sideways = shifted ? (d.y !== 0 ? d.y : d.x)
                                     : (Math.abs(d.x) > Math.abs(d.y) ? d.x : 0)
            if (sideways === 0 || !root.needed) {
                wheel.accepted = false
                return
            }
            root.scrollBy(-sideways / 120 * root.wheelStep)
        }
    }
}
