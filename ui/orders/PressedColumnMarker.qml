import QtQuick
import Dosario.Widgets

// A 1 px dashed line under the pressed column of the proposal-detail table, on the last pixel
// row of the table's content; it follows the column while the column is dragged.
Item {
    id: root

    required property real columnX
    required property real columnWidth
    required property real contentHeight

    x: columnX
    y: contentHeight - 1
    width: columnWidth
    height: 1

    Image {
        objectName: "marker-line"
        width: root.columnWidth
        height: 1
        sourceSize.width: Math.max(1, root.columnWidth)
        sourceSize.height: 1
        source: "../assets/dashed-line-horizontal.svg"
        layer.enabled: Effects.shadersRun(GraphicsInfo.api)
        layer.effect: ColorTint { color: Colors.slate300 }
        Accessible.role: Accessible.Graphic
    }
}
