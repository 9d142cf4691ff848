import QtQuick
import QtQuick.Shapes

// A dashed rounded-rectangle outline over its own size (for drop zones and placeholders).
LayeredShape {
    id: outline

    property color strokeColor: Colors.slate300
    property real strokeWidth: 1
    property real radius: 8
    // Dash and gap lengths, in stroke widths. A list of numbers: held in a `var`, the compiled
    // binding hands the software renderer a pattern it draws no line of (Qt 6.4).
    property list<real> dashPattern: [4, 4]

    readonly property real inset: strokeWidth / 2
    readonly property real r: Math.max(0, Math.min(radius, width / 2 - inset, height / 2 - inset))

    ShapePath {
        strokeColor: outline.strokeColor
        strokeWidth: outline.strokeWidth
        strokeStyle: ShapePath.DashLine
        dashPattern: outline.dashPattern
        fillColor: Colors.transparent
        startX: outline.inset + outline.r
        startY: outline.inset

        PathLine { x: outline.width - outline.inset - outline.r; y: outline.inset }
        PathArc {
            x: outline.width - outline.inset; y: outline.inset + outline.r
            radiusX: outline.r; radiusY: outline.r
        }
        PathLine { x: outline.width - outline.inset; y: outline.height - outline.inset - outline.r }
        PathArc {
            x: outline.width - outline.inset - outline.r; y: outline.height - outline.inset
            radiusX: outline.r; radiusY: outline.r
        }
        PathLine { x: outline.inset + outline.r; y: outline.height - outline.inset }
        PathArc {
            x: outline.inset; y: outline.height - outline.inset - outline.r
            radiusX: outline.r; radiusY: outline.r
        }
        PathLine { x: outline.inset; y: outline.inset + outline.r }
        PathArc {
            x: outline.inset + outline.r; y: outline.inset
            radiusX: outline.r; radiusY: outline.r
        }
    }
}
