import QtQuick
import QtQuick.Controls

// A scroll view whose scroll bars assistive technology knows by their orientation
// (NamedScrollBar), placed as the style places its own: the vertical one along the right edge,
// the sideways one along the bottom.
ScrollView {
    id: control

    ScrollBar.vertical: NamedScrollBar {
        parent: control
        x: control.mirrored ? 0 : control.width - width
        y: control.topPadding
        height: control.availableHeight
        active: control.ScrollBar.horizontal.active
    }

    ScrollBar.horizontal: NamedScrollBar {
        parent: control
        x: control.leftPadding
        y: control.height - height
        width: control.availableWidth
        active: control.ScrollBar.vertical.active
    }
}
