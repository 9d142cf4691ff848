import QtQuick
import Dosario.Widgets

// One text cell of a proposal line, centred on the line. Inset cells (numbers and the price)
// keep 4 px on both sides and sit right; the others start at the slot's edge, full width. A text
// too wide ends in an ellipsis, or with `cut` (plain numbers) is cut at the box edge.
// A cell may lead with a fixed mark (`badge`, shown while `badgeShown`) drawn by a text of its
// own: the mark is laid out once, however often the text after it changes. Colour marks are
// costly to lay out (the font's bitmap is read again each time), and a search re-fills every
// shown line on each keystroke. Assistive technology reads the mark and the text as one.
Text {
    id: root

    property real slotWidth: 0
    property real rowHeight: 44
    property bool inset: false
    property bool cut: false
    property string badge: ""
    property bool badgeShown: false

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
    leftPadding: badgeShown ? mark.implicitWidth : 0
    Accessible.role: Accessible.StaticText
    Accessible.name: badgeShown ? badge + text : text

    Text {
        id: mark
        objectName: "badge"
        visible: root.badgeShown
        height: root.height
        text: root.badge
        textFormat: Text.PlainText
        font: root.font
        color: root.color
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
}
