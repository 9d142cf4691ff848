import QtQuick
import QtQuick.Shapes
import QtTest
import Dosario.Widgets

// Line drawings that go through a layer come out the right way up: a LayeredShape with its ink
// in the top left corner only, and a chart line near the top of its box, each next to the same
// path drawn as a bare Shape, with no layer and no turn. Both are grabbed and the box around
// their ink compared; a drawing turned over (or mirrored) puts its ink at the other end. The
// offscreen run draws with the software renderer; the run on a virtual X server draws with
// shaders (Mesa's GL), where the layer's picture must not be turned.
Item {
    id: host
    width: 400
    height: 200

    Rectangle {
        anchors.fill: parent
        color: Colors.white
    }

    // A block of ink 30 × 20 px in the top left corner of a 100 × 100 px shape.
    component CornerInk: ShapePath {
        fillColor: Colors.blue500
        strokeWidth: -1
        startX: 10
        startY: 10
        PathLine { x: 40; y: 10 }
        PathLine { x: 40; y: 30 }
        PathLine { x: 10; y: 30 }
        PathLine { x: 10; y: 10 }
    }

    Component {
        id: cornerShape
        Row {
            readonly property Item drawn: layered
            readonly property Item plain: bare
            spacing: 60
            LayeredShape {
                id: layered
                width: 100
                height: 100
                multisampled: true
                CornerInk {}
            }
            Shape {
                id: bare
                width: 100
                height: 100
                CornerInk {}
            }
        }
    }

    // A chart line along the top of its box, turning down at the right end; the bare Shape draws
    // the same points, in the chart's pixels. The spacing keeps the chart's drawing (which reaches
    // a quarter of its size beyond its edges) off its neighbour.
    Component {
        id: chartLine
        Row {
            readonly property Item drawn: line
            readonly property Item plain: bare
            spacing: 60
            ViewBoxPath {
                id: line
                width: 100
                height: 100
                commands: "M 0 10 L 90 10 L 90 30"
                strokeColor: Colors.blue500
                strokeWidth: 2
            }
            Shape {
                id: bare
                width: 100
                height: 100
                ShapePath {
                    strokeColor: Colors.blue500
                    strokeWidth: 2
                    fillColor: Colors.transparent
                    capStyle: ShapePath.FlatCap
                    joinStyle: ShapePath.MiterJoin
                    PathMultiline { paths: line.pixelPaths }
                }
            }
        }
    }

    TestCase {
        name: "LayeredShape"
        when: windowShown

        function test_with_shaders_data() {
            return [
                { tag: "ink in the top left corner", component: cornerShape },
                { tag: "chart line along the top", component: chartLine },
            ]
        }

        function test_without_shaders_data() {
            return test_with_shaders_data()
        }

        // The smallest box [left, top, right, bottom] around the pixels of `image` (of an item
        // `size` px square) that are not the white background; null when there are none.
        function inkBox(image, size) {
            let box = null
            for (let y = 0; y < size; ++y) {
                for (let x = 0; x < size; ++x) {
                    const p = image.pixel(x, y)
                    if (p.r > 0.9 && p.g > 0.9 && p.b > 0.9)
                        continue
                    if (box === null)
                        box = [x, y, x, y]
                    box = [Math.min(box[0], x), Math.min(box[1], y),
                           Math.max(box[2], x), Math.max(box[3], y)]
                }
            }
            return box
        }

        function check(data) {
            const pair = createTemporaryObject(data.component, host)
            verify(pair !== null, data.tag)
            waitForRendering(pair)
            const size = pair.plain.width
            const plain = inkBox(grabImage(pair.plain), size)
            const drawn = inkBox(grabImage(pair.drawn), size)
            // The bare Shape draws its ink in the top half: the case shows what it is for.
            verify(plain !== null && plain[3] < size / 2, data.tag + ": bare shape's ink " + plain)
            verify(drawn !== null, data.tag + ": nothing drawn")
            // Edges may differ by a pixel of smoothing, never by the drawing's place.
            for (let i = 0; i < 4; ++i) {
                verify(Math.abs(drawn[i] - plain[i]) <= 2,
                       data.tag + ": ink at " + drawn + ", drawn with no layer at " + plain)
            }
        }

        function test_with_shaders(data) {
            if (GraphicsInfo.api === GraphicsInfo.Software)
                skip("shaders are not drawn by the software renderer")
            check(data)
        }

        function test_without_shaders(data) {
            if (GraphicsInfo.api !== GraphicsInfo.Software)
                skip("shaders are drawn by this renderer")
            check(data)
        }
    }
}
