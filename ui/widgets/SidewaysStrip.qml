import QtQuick

// A strip beside a view that scrolls sideways with it, as a table's header does over its rows:
// a view of its own, which the pointer does not drag, kept at the view's sideways position both
// ways. Whatever scrolls the view (its bar, the wheel) scrolls the strip; whatever scrolls the
// strip scrolls the view, such as the window bringing a focused field of the strip into view, so
// the rows stay under their titles. Its content is as wide as the view's, and the strip moves as
// far as the view does: a view narrower than the strip by a bar's room leaves that room empty at
// the strip's end.
//
// Put the strip's content inside it at x 0; its height is the strip's.
Flickable {
    id: root

    required property Flickable view

    // The view's sideways position, from its left end.
    function follow() {
        const at = view.contentX - view.originX
        if (contentX !== at)
            contentX = at
    }

    interactive: false
    clip: true
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    contentWidth: Math.max(width, view.contentWidth + width - view.width)
    contentHeight: height

    Component.onCompleted: follow()
    onContentXChanged: {
        const at = view.originX + contentX
        if (view.contentX !== at)
            view.contentX = at
    }

    Connections {
        target: root.view
        function onContentXChanged() { root.follow() }
        function onOriginXChanged() { root.follow() }
    }
}
