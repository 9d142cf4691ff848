import QtQuick
import QtQuick.Controls

// A hand-placed pop-up card drawn in the window's pop-up layer, where Controls pop-ups are drawn,
// so that no item around the screen it belongs to cuts it: not the page card that clips a page
// to its rounded corners, nor a scrolling view. It asks for its place with `placeX` and `placeY`
// relative to `host`, the item it belongs to, and is shown exactly there where that lies inside
// the window; otherwise PopupPlacement moves it (above `opener`, or the least distance), again
// each time the host or anything around it moves or the window changes size.
//
// It is shown while its host is shown and takes input, and goes with it: a screen covered by an
// overlay (Covering) hides the card, which would otherwise be drawn over that overlay. What the
// card holds is declared inside it as in any item; the host's clicks outside it are the host's.
Item {
    id: root

    required property Item host
    property real placeX: 0
    property real placeY: 0
    property Item opener: null

    parent: Overlay.overlay
    readonly property point spot: PopupPlacement.framePosition(parent, host, placeX, placeY,
                                                               width, height, opener)

    x: spot.x
    y: spot.y
    visible: host !== null && host.visible && host.enabled
}
