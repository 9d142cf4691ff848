import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

// A scroll view whose scroll bars assistive technology knows by their orientation
// (NamedScrollBar), placed as the style places its own: the vertical one along the right edge,
// the sideways one along the bottom. It is built on the template, not on the style's ScrollView:
// the style's view makes scroll bars of its own, and a bar set in their place leaves them alive,
// unnamed, in the view and in the accessibility tree.
T.ScrollView {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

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
