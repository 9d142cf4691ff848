import QtQuick
import QtQuick.Shapes
import Dosario

// A line drawn from path commands written in a 100 × 100 box ("M 0 80 L 20 60 …", y downwards),
// mapped onto this item with the stroke width never scaled. `fit` "stretch" scales x and y on
// their own over the item inset by half the stroke; "uniform" scales both alike and centres the
// box. Move-to, line-to, horizontal, vertical and close commands are read, absolute or relative;
// an unreadable command string draws nothing. The line is not clipped to the item: the shape
// reaches a quarter of the item's size beyond each edge.
Item {
    id: root

    property string commands: ""
    property string fit: "stretch"
    property color strokeColor: Colors.black
    property real strokeWidth: 1

    // The commands as lists of points in box units, one list per sub-path.
    readonly property var subpaths: parse(commands)
    // The drawn points in this item's pixels, one list per sub-path.
    readonly property var pixelPaths: subpaths.map(points => points.map(p => mapPoint(p)))
    readonly property real inset: strokeWidth / 2
    readonly property real uniformScale: Math.max(0, Math.min((width - strokeWidth) / 100,
                                                              (height - strokeWidth) / 100))

    function parse(text: string): var {
        const tokens = text.match(/[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?|[A-Za-z]/g)
        if (tokens === null)
            return []
        const out = []
        let current = null
        let command = ""
        let x = 0
        let y = 0
        let startX = 0
        let startY = 0
        let i = 0
        const number = () => {
            if (i >= tokens.length || isNaN(Number(tokens[i])))
                return NaN
            return Number(tokens[i++])
        }
        while (i < tokens.length) {
            if (isNaN(Number(tokens[i])))
                command = tokens[i++]
            const relative = command === command.toLowerCase()
            switch (command.toUpperCase()) {
            case "M": {
                const nx = number(), ny = number()
                if (isNaN(nx) || isNaN(ny))
                    return []
                x = relative ? x + nx : nx
                y = relative ? y + ny : ny
                startX = x
                startY = y
                current = [Qt.point(x, y)]
                out.push(current)
                // Further pairs after a move-to are line-tos.
                command = relative ? "l" : "L"
                break
            }
            case "L": {
                const nx = number(), ny = number()
                if (isNaN(nx) || isNaN(ny) || current === null)
                    return []
                x = relative ? x + nx : nx
                y = relative ? y + ny : ny
                current.push(Qt.point(x, y))
                break
            }
            case "H": {
                const nx = number()
                if (isNaN(nx) || current === null)
                    return []
                x = relative ? x + nx : nx
                current.push(Qt.point(x, y))
                break
            }
            case "V": {
                const ny = number()
                if (isNaN(ny) || current === null)
                    return []
                y = relative ? y + ny : ny
                current.push(Qt.point(x, y))
                break
            }
            case "Z": {
                if (current === null)
                    return []
                x = startX
                y = startY
                current.push(Qt.point(x, y))
                current = [Qt.point(x, y)]
                out.push(current)
                command = ""
                break
            }
            default:
                return []
            }
        }
        return out
    }

    // A point of the box in this item's pixels.
    function mapPoint(p: point): point {
        if (fit === "uniform") {
            return Qt.point(width / 2 + (p.x - 50) * uniformScale,
                            height / 2 + (p.y - 50) * uniformScale)
        }
        return Qt.point(inset + p.x / 100 * (width - strokeWidth),
                        inset + p.y / 100 * (height - strokeWidth))
    }

    Shape {
        id: shape
        readonly property real marginX: root.width / 4
        readonly property real marginY: root.height / 4

        x: -marginX
        y: -marginY
        width: root.width + 2 * marginX
        height: root.height + 2 * marginY
        visible: root.subpaths.length > 0
        // Multisampled, so the line is drawn smooth.
        layer.enabled: visible
        layer.samples: 4
        layer.smooth: true

        ShapePath {
            strokeColor: root.strokeColor
            strokeWidth: root.strokeWidth
            fillColor: Colors.transparent
            capStyle: ShapePath.FlatCap
            joinStyle: ShapePath.MiterJoin
            miterLimit: 4

            PathMultiline {
                paths: root.pixelPaths.map(points => points.map(
                    p => Qt.point(p.x + shape.marginX, p.y + shape.marginY)))
            }
        }
    }
}
