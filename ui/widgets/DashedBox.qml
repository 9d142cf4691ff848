import QtQuick

// A closed dashed rectangle: four 2 px dashed strips (6 on, 4 off, #0F172A) just inside the
// edges of `boxWidth` × `boxHeight`. The line drawings carry the box colour themselves, so the
// strips need no colouring pass. The strips overlap in the corners; whatever lies under the box
// shows through. The strips are plain Images, not an inline component: the box is made anew for
// every line of the page each time a column header is pressed and released, and an instance of
// an inline component costs much more to create than the type it wraps.
Item {
    id: root

    property real boxWidth: 0
    property real boxHeight: 0

    width: boxWidth
    height: boxHeight

    Image {
        objectName: "left-edge"
        width: 2
        height: root.boxHeight
        source: "../assets/dashed-line-vertical.svg"
        fillMode: Image.Stretch
        sourceSize.width: 2
        sourceSize.height: Math.max(1, root.boxHeight)
        Accessible.role: Accessible.Graphic
    }
    Image {
        objectName: "right-edge"
        x: root.boxWidth - 2
        width: 2
        height: root.boxHeight
        source: "../assets/dashed-line-vertical.svg"
        fillMode: Image.Stretch
        sourceSize.width: 2
        sourceSize.height: Math.max(1, root.boxHeight)
        Accessible.role: Accessible.Graphic
    }
    Image {
        objectName: "top-edge"
        width: root.boxWidth
        height: 2
        source: "../assets/dashed-line-horizontal.svg"
        fillMode: Image.Stretch
        sourceSize.width: Math.max(1, root.boxWidth)
        sourceSize.height: 2
        Accessible.role: Accessible.Graphic
    }
    Image {
        objectName: "bottom-edge"
        y: root.boxHeight - 2
        width: root.boxWidth
        height: 2
        source: "../assets/dashed-line-horizontal.svg"
        fillMode: Image.Stretch
        sourceSize.width: Math.max(1, root.boxWidth)
        sourceSize.height: 2
        Accessible.role: Accessible.Graphic
    }
}
