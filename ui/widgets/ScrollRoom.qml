import QtQuick
import Dosario.Core

// The room of a scrolling view and its scroll bars. Each bar that shows takes a strip of its
// own, the vertical one along the right edge and the sideways one along the bottom, and the view
// takes what is left: no bar ever lies over what the view shows.
//
// The room tells from what the content needs which bars show, counting once the case where one
// bar's strip makes the other needed (rows that fit until the sideways bar takes its strip). Give
// it the content's size that does not follow the view's (the columns' width, the rows' height);
// then lay the view out at (0, 0), `viewWidth` × `viewHeight`; the vertical bar, while
// `verticalShown`, against the right edge, `viewHeight` high; the sideways bar, while
// `sidewaysShown`, at y `viewHeight`, `viewWidth` wide.
//
// In a box layout the room asks, as its least height, for `minimumViewHeight` and, where the
// content can be wider than the room, the sideways bar's strip under it: squeezed as far as its
// layout goes, the view still shows that much of the content's top clear of the bar. For a list
// that is where its first line ends (`firstLineBottom`, as the list tells it), below whatever
// rows stand above that line (a group's header, column titles): not the height of one row.
Item {
    id: root

    // What the content needs: its width and its height.
    property real contentWidth: 0
    property real contentHeight: 0
    // The strip a shown bar takes: the vertical bar's width with the gap before it, the sideways
    // bar's height.
    property real verticalRoom: 14
    property real sidewaysRoom: 10
    // The vertical strip stays while its bar is hidden too: for a list whose rows keep their
    // width, and so are reused, when an answer with no rows comes between two others.
    property bool keepsVerticalRoom: false
    // The least height of the view that the room keeps clear of its sideways bar: the content
    // from its top down to the end of what must show whole.
    property real minimumViewHeight: 0

    // Told from the width alone: whether the sideways bar shows also turns on the height.
    BoxLayout.minimumHeight: minimumViewHeight <= 0 ? 0 : minimumViewHeight
        + (contentWidth > width - verticalRoom + 0.5 ? sidewaysRoom : 0)

    // [vertical, sideways]: the content is taller than the room left to it, or wider.
    // (A vertical bar that only the sideways strip calls for leaves the content wider still.)
    readonly property var needed: {
        const tall = contentHeight > height + 0.5
        const wide = contentWidth > width - (tall || keepsVerticalRoom ? verticalRoom : 0) + 0.5
        return [tall || (wide && contentHeight > height - sidewaysRoom + 0.5), wide]
    }
    readonly property bool verticalShown: needed[0]
    readonly property bool sidewaysShown: needed[1]
    readonly property real viewWidth: Math.max(0, width - (verticalShown || keepsVerticalRoom
                                                           ? verticalRoom : 0))
    readonly property real viewHeight: Math.max(0, height - (sidewaysShown ? sidewaysRoom : 0))
}
