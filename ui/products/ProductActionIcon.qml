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

    LayeredShape {
        anchors.fill: parent
        antialiasing: true

        ShapePath {
            strokeColor: root.strokeColor
            strokeWidth: 2 * root.width / 24
            fillColor: Colors.transparent
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            scale: Qt.size(root.width / 24, root.height / 24)
            PathSvg { path: root.commands }
        }
    }
}
