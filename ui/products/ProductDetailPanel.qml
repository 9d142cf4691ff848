import QtQuick
import Dosario.Core

// One of the detail form's two scrolling panels: a vertical column of blocks 20 apart. The
// panel reports its column's preferred and maximum sizes but can be squeezed to nothing; its
// content is as wide as the panel (never narrower than the column needs) and exactly as tall as
// the column's minimum, and scrolls where it does not fit. It draws no scroll bar over its
// content: the form gives its sideways bar room of its own.
Flickable {
    id: root

    default property alias blocks: column.data
    readonly property BoxLayout column: column

    BoxLayout.minimumWidth: 0
    BoxLayout.maximumWidth: column.maximumWidth
    BoxLayout.preferredWidth: column.preferredWidth
    BoxLayout.minimumHeight: 0
    BoxLayout.maximumHeight: column.maximumHeight
    BoxLayout.preferredHeight: column.preferredHeight

    clip: true
    contentWidth: Math.max(width, column.minimumWidth)
    contentHeight: column.minimumHeight
    flickableDirection: Flickable.AutoFlickIfNeeded
    boundsBehavior: Flickable.StopAtBounds

    BoxLayout {
        id: column
        objectName: "panel-column"
        width: root.contentWidth
        height: root.contentHeight
        orientation: Qt.Vertical
        spacing: 20
    }
}
