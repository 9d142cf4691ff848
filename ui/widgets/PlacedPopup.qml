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
// without one what it is for (PopupName). A screen reader reads a dialog's longer texts as its
// message as it opens, so a pop-up whose texts are choices is a menu (`accessibleRole`), which
// is told by its name alone. A modal pop-up covers the whole window while it is shown
// (Covering): nothing beneath it takes keys or answers assistive technology.
//
// A pop-up that took the keyboard focus gives it back as it closes (Escape, a choice) to the
// control it opened from (without one, to the item that had it as it opened), where the focus
// would otherwise rest on no control: Qt 6.4 leaves it on the window's content, and a screen
// reader says the window. A control with no role of its own for assistive technology is a
// focus scope whose focus goes to the part that stands for it (a filter box's caption).
Popup {
    id: root

    property string accessibleName: ""
    property int accessibleRole: Accessible.Dialog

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
    // The item that had the keyboard focus as the pop-up opened, and whether the pop-up has
    // taken the focus since (Qt takes it away before the pop-up starts to close).
    property Item focusBefore: null
    property bool focusTaken: false

    // Whether the focus resting on `item` rests on no control near `control`: on nothing, or on
    // an item that holds `control` (the window's content, the place of an overlay around it).
    function restsOnNoControl(item: Item, control: Item): bool {
        for (let around = control.parent; around !== null; around = around.parent) {
            if (around === item)
                return true
        }
        return item === null
    }

    x: placement.x
    y: placement.y
    Covering.active: modal && visible
    onAboutToShow: {
        ++openings
        const window = parent?.Window.window ?? null
        focusBefore = window?.activeFocusItem ?? null
        focusTaken = false
    }
    onActiveFocusChanged: {
        if (activeFocus)
            focusTaken = true
    }
    onClosed: {
        const taken = focusTaken
        const back = opener ?? focusBefore
        focusTaken = false
        focusBefore = null
        if (!taken || back === null || !back.visible || !back.enabled || back.Window.window === null)
            return
        if (restsOnNoControl(back.Window.window.activeFocusItem, back))
            back.forceActiveFocus(Qt.PopupFocusReason)
    }

    PopupName {
        popup: root
        value: root.accessibleName
    }

    // Bound on the frame as the name is, and set again whenever the toolkit puts back the
    // frame's own role (a dialog), as it does when assistive technology starts listening.
    Binding {
        id: frameRole
        target: root.contentItem?.parent?.Accessible ?? null
        property: "role"
        value: root.accessibleRole
    }

    Connections {
        target: frameRole.target

        function onRoleChanged() {
            const frame = root.contentItem.parent
            if (frame.Accessible.role !== root.accessibleRole)
                frame.Accessible.role = root.accessibleRole
        }
    }
}
