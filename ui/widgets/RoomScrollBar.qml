import QtQuick
import QtQuick.Controls

// A plain scroll bar in the strip that a ScrollRoom keeps for it: in sight exactly while the room
// shows it, beside (vertical) or under (sideways) the view, never over it. Set it as the view's
// `ScrollBar.vertical` or `ScrollBar.horizontal` with `room` naming the view's room.
NamedScrollBar {
    id: root

    required property ScrollRoom room

    parent: room
    policy: ScrollBar.AlwaysOn
    visible: vertical ? room.verticalShown : room.sidewaysShown
    x: vertical ? room.viewWidth + (room.verticalRoom - width) / 2 : 0
    y: vertical ? 0 : room.viewHeight + (room.sidewaysRoom - height) / 2
    width: vertical ? implicitWidth : room.viewWidth
    height: vertical ? room.viewHeight : implicitHeight
}
