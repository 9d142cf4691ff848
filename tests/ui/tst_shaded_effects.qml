import QtQuick
import QtTest
import Dosario.Widgets

// Every effect component, placed on its own and as a layer's effect (the layer enabled by the
// rule, as the screens do), in both renderers: with shaders the mask cuts the corners, the tint
// recolours and the shadows darken around their shape; without shaders (the software renderer)
// the source is drawn as it is, square and in its own colour, and a shadow draws nothing, but a
// tinted picture is drawn in the tint all the same (a white mark on indigo stays white). The offscreen run has no shaders; the run on a virtual
// X server has them (and a second one there is made to use the software renderer). Those runs are
// made again at 1.25, 1.5 and 2 device pixels per pixel: the sources' upper and lower halves differ,
// so a source drawn moved or cut shows the wrong colour in one half.
Item {
    id: host
    width: 200
    height: 200

    // A square picture, blue above and emerald below, hidden by its owner, the effect drawn from it.
    component Sourced: Item {
        id: sourced
        default property alias effect: sourced.data
        readonly property alias square: square
        width: 100
        height: 100
        Image {
            id: square
            anchors.fill: parent
            source: Qt.resolvedUrl("halves-picture.svg")
            visible: false
        }
    }

    // The same halves as an item that is no picture.
    component Halves: Item {
        width: 100
        height: 100
        Rectangle { width: 100; height: 50; color: Colors.blue500 }
        Rectangle { y: 50; width: 100; height: 50; color: Colors.emerald500 }
    }

    Component {
        id: mask
        Sourced {
            id: s
            RoundedMask { anchors.fill: parent; source: s.square; cornerRadius: 40 }
        }
    }
    Component {
        id: maskLayer
        Halves {
            layer.enabled: Effects.shadersRun(GraphicsInfo.api)
            layer.effect: RoundedMask { cornerRadius: 40 }
        }
    }
    Component {
        id: tint
        Sourced {
            id: s
            ColorTint { anchors.fill: parent; source: s.square; color: Colors.orange500 }
        }
    }
    // A square that is no picture, tinted in place: without shaders drawn in its own colour.
    Component {
        id: tintItem
        Item {
            width: 100; height: 100
            Halves { id: halves; visible: false }
            ColorTint { anchors.fill: parent; source: halves; color: Colors.orange500 }
        }
    }
    // The "Compara" check box: a white cross on indigo, in both renderers.
    Component {
        id: whiteMark
        Rectangle {
            width: 100; height: 100; color: Colors.indigo600
            DrugsTintedIcon {
                anchors.fill: parent
                source: "qrc:/qt/qml/Dosario/assets/icons/cross.svg"
                tint: Colors.white
            }
        }
    }
    Component {
        id: tintLayer
        Halves {
            layer.enabled: Effects.shadersRun(GraphicsInfo.api)
            layer.effect: ColorTint { color: Colors.orange500 }
        }
    }
    Component {
        id: cardShadow
        Item {
            width: 100; height: 100
            CardShadow { x: 30; y: 30; width: 40; height: 40; radius: 4; blur: 16; color: Colors.black }
        }
    }
    Component {
        id: softShadow
        Item {
            width: 100; height: 100
            SoftShadow { anchors.fill: parent; margin: 30; cornerRadius: 4; deviation: 4; color: Colors.black }
        }
    }

    TestCase {
        name: "ShadedEffects"
        when: windowShown

        // `shaded`, `plain`: the colour at `at` with and without shaders; "shadow" is a grey
        // darker than the white window.
        function test_with_shaders_data() {
            return [
                { tag: "mask, corner", component: mask, at: [4, 4], shaded: Colors.white, plain: Colors.blue500 },
                { tag: "mask, upper half", component: mask, at: [50, 30], shaded: Colors.blue500, plain: Colors.blue500 },
                { tag: "mask, lower half", component: mask, at: [50, 85], shaded: Colors.emerald500, plain: Colors.emerald500 },
                { tag: "mask as a layer, corner", component: maskLayer, at: [4, 4], shaded: Colors.white, plain: Colors.blue500 },
                { tag: "mask as a layer, upper half", component: maskLayer, at: [50, 30], shaded: Colors.blue500, plain: Colors.blue500 },
                { tag: "mask as a layer, lower half", component: maskLayer, at: [50, 85], shaded: Colors.emerald500, plain: Colors.emerald500 },
                { tag: "tint, upper half", component: tint, at: [50, 30], shaded: Colors.orange500, plain: Colors.orange500 },
                { tag: "tint, lower half", component: tint, at: [50, 85], shaded: Colors.orange500, plain: Colors.orange500 },
                { tag: "tint of an item, upper half", component: tintItem, at: [50, 30], shaded: Colors.orange500, plain: Colors.blue500 },
                { tag: "tint of an item, lower half", component: tintItem, at: [50, 85], shaded: Colors.orange500, plain: Colors.emerald500 },
                { tag: "white mark on indigo", component: whiteMark, at: [50, 50], shaded: Colors.white, plain: Colors.white },
                { tag: "beside the white mark", component: whiteMark, at: [50, 20], shaded: Colors.indigo600, plain: Colors.indigo600 },
                { tag: "tint as a layer, upper half", component: tintLayer, at: [50, 30], shaded: Colors.orange500, plain: Colors.blue500 },
                { tag: "tint as a layer, lower half", component: tintLayer, at: [50, 85], shaded: Colors.orange500, plain: Colors.emerald500 },
                { tag: "card shadow", component: cardShadow, at: [26, 50], shaded: "shadow", plain: Colors.white },
                { tag: "soft shadow", component: softShadow, at: [28, 50], shaded: "shadow", plain: Colors.white },
            ]
        }

        function test_without_shaders_data() {
            return test_with_shaders_data()
        }

        function colourAt(data) {
            const item = createTemporaryObject(data.component, host)
            if (item.square)
                tryCompare(item.square, "status", Image.Ready)
            waitForRendering(item)
            // grabImage gives the window's device pixels from the item's corner, as many as the
            // item is wide and high; the host, twice the item's size, holds all of the item's
            // pixels up to 2 device pixels per pixel.
            const ratio = Screen.devicePixelRatio
            return grabImage(host).pixel(Math.floor(data.at[0] * ratio), Math.floor(data.at[1] * ratio))
        }

        function check(got, want, tag) {
            if (want === "shadow") {
                verify(got.r < 0.95 && got.r > 0.05, tag + ": " + got)
                return
            }
            for (const channel of ["r", "g", "b"])
                fuzzyCompare(got[channel], want[channel], 0.02, tag + " " + channel + ": " + got)
        }

        function test_with_shaders(data) {
            if (GraphicsInfo.api === GraphicsInfo.Software)
                skip("shaders are not drawn by the software renderer")
            check(colourAt(data), data.shaded, data.tag)
        }

        function test_without_shaders(data) {
            if (GraphicsInfo.api !== GraphicsInfo.Software)
                skip("shaders are drawn by this renderer")
            check(colourAt(data), data.plain, data.tag)
        }
    }
}
