import QtQuick
import QtQuick.Shapes
import Dosario.Core

// A line drawn from path commands written in a 100 × 100 box ("M 0 80 L 20 60 …", y downwards),
// mapped onto this item with the stroke width never scaled. `fit` "stretch" scales x and y on
// their own over the item inset by half the stroke; "uniform" scales both alike and centres the
// box. Move-to, line-to, horizontal, vertical and close commands are read, absolute or relative;
// an unreadable command string draws nothing. The line is not clipped to the item: the shape
// reaches a quarter of the item's size beyond each edge (and is cut there). Where shaders run
// the line is a multisampled LayeredShape; where they don't, the same lines are painted as a
// picture (PolylinePicture), which the software renderer clips as it should and repaints only
// when the lines change, where a layered Shape would be drawn again on every frame.
Item {
    id: root

    property string commands: ""
    property string fit: "stretch"
    property color strokeColor: Colors.black
    property real strokeWidth: 1

    // The commands as lists of points in box units, one list per sub-path.
    readonly property alias subpaths: lines.subpaths
    // The drawn points in this item's pixels, one list per sub-path.
    readonly property alias pixelPaths: lines.pixelPaths
    readonly property real inset: strokeWidth / 2
    readonly property real uniformScale: Math.max(0, Math.min((width - strokeWidth) / 100,
                                                              (height - strokeWidth) / 100))

    // A point of the box in this item's pixels, mapped as ViewBoxPolylines maps the lines.
    function mapPoint(p: point): point {
        if (fit === "uniform") {
            return Qt.point(width / 2 + (p.x - 50) * uniformScale,
                            height / 2 + (p.y - 50) * uniformScale)
        }
        return Qt.point(inset + p.x / 100 * (width - strokeWidth),
                        inset + p.y / 100 * (height - strokeWidth))
    }

    // The commands read and fitted in C++, once per change of the commands or the size.
    ViewBoxPolylines {
        id: lines
        commands: root.commands
        fit: root.fit
        width: root.width
        height: root.height
        strokeWidth: root.strokeWidth
        offset: Qt.point(shape.marginX, shape.marginY)
    }

    PolylinePicture {
        x: shape.x
        y: shape.y
        width: shape.width
        height: shape.height
        visible: lines.count > 0 && !Effects.shadersRun(GraphicsInfo.api)
        source: lines
        strokeColor: root.strokeColor
        strokeWidth: root.strokeWidth
    }

    LayeredShape {
        id: shape
        multisampled: true
        readonly property real marginX: root.width / 4
        readonly property real marginY: root.height / 4

        x: -marginX
        y: -marginY
        width: root.width + 2 * marginX
        height: root.height + 2 * marginY
        visible: lines.count > 0 && Effects.shadersRun(GraphicsInfo.api)

        ShapePath {
            strokeColor: root.strokeColor
            strokeWidth: root.strokeWidth
            fillColor: Colors.transparent
            capStyle: ShapePath.FlatCap
            joinStyle: ShapePath.MiterJoin
            miterLimit: 4

            PathMultiline {
                paths: lines.polylines
            }
        }
    }
}
