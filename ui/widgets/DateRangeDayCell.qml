import QtQuick

// One day of the date-range pop-up's month grids: the day number on a disc that marks the ends
// of the chosen period (indigo) and the days in between (pale indigo). Fillers show nothing.
Rectangle {
    id: root

    property string label: ""
    property bool muted: false
    property bool inRange: false
    property bool selected: false

    width: 28
    height: 28
    radius: 14
    border.width: 0
    color: selected ? Colors.indigo600 : inRange ? Colors.indigo100 : Colors.transparent

    Text {
        objectName: "day-number"
        x: (28 - width) * 0.5
        y: (28 - height) * 0.5
        width: implicitWidth
        height: implicitHeight
        text: root.label
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: root.selected || root.inRange ? 600 : 400
        color: root.selected ? Colors.white : root.muted ? Colors.slate400 : Colors.slate800
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
