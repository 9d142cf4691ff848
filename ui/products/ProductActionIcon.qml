import QtQuick
import QtQuick.Shapes
import Dosario.Widgets

// A 24 × 24 line drawing (round caps and joins, stroke 2) drawn at 14 × 14 in one colour.
Item {
    id: root

    property string commands: ""
    property color strokeColor: Colors.slate800

    Accessible.role: Accessible.Graphic
    implicitWidth: 14
    implicitHeight: 14

    Shape {
        width: 24
        height: 24
        scale: root.width / 24
        transformOrigin: Item.TopLeft
        antialiasing: true

        ShapePath {
            strokeColor: root.strokeColor
            strokeWidth: 2
            fillColor: Colors.transparent
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: root.commands }
        }
    }
}
