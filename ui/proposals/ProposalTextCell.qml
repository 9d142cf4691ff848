import QtQuick
import Dosario.Widgets

// One text cell of a proposal line, centred on the line. Inset cells (numbers and the price)
// keep 4 px on both sides and sit right; the others start at the slot's edge, full width. A text
// too wide ends in an ellipsis, or with `cut` (plain numbers) is cut at the box edge.
Text {
    id: root

    property real slotWidth: 0
    property real rowHeight: 44
    property bool inset: false
    property bool cut: false

    x: inset ? 4 : 0
    y: (rowHeight - height) / 2
    width: inset ? slotWidth - 8 : slotWidth
    height: implicitHeight
    textFormat: Text.PlainText
    font.family: "Segoe UI"
    font.pixelSize: 12
    color: Colors.slate800
    horizontalAlignment: inset ? Text.AlignRight : Text.AlignLeft
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.NoWrap
    elide: cut ? Text.ElideNone : Text.ElideRight
    clip: cut
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
