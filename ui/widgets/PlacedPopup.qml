import QtQuick
import QtQuick.Controls
import Dosario.Core

// A pop-up that stays inside the window. It asks for its place with `placeX` and `placeY`,
// relative to its parent as x and y are, and is shown exactly there where that fits; otherwise
// PopupPlacement moves it (above its control, or the least distance), again each time its parent
// or its control moves or the window changes size while it is shown. `x` and `y` tell where it
// is shown. The control it opens from is its parent unless `opener` names another one; null
// stands for none (a pop-up shown over its parent rather than beside it).
//
// Assistive technology sees the pop-up as a dialog named `accessibleName`: its shown title, or
// without one what it is for (PopupName). A modal pop-up covers the whole window while it is
// shown (Covering): nothing beneath it takes keys or answers assistive technology.
Popup {
    id: root

    property string accessibleName: ""

    property real placeX: 0
    property real placeY: 0
    property Item opener: parent
    // Counts the openings: each one places the pop-up afresh, as its parent may have moved.
    property int openings: 0
    readonly property point placement: {
        void openings
        return PopupPlacement.positionIn(Overlay.overlay, parent, placeX, placeY, width, height,
                                         opener)
    }

    x: placement.x
    y: placement.y
    Covering.active: modal && visible
    onAboutToShow: ++openings

    PopupName {
        popup: root
        value: root.accessibleName
    }
}
