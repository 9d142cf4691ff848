import QtQuick
import QtTest
import Dosario

// The detail form's image card cuts its picture off at its rounded outline, at rest and while
// grown under the pointer. The cut is drawn by a shader, which the offscreen platform's software
// renderer does not run: this test counts only on a real window system.
Item {
    id: host
    width: 400
    height: 400

    Component {
        id: cardComponent

        ProductImageCard {
            x: 40
            y: 40
            width: 220
            height: 220
        }
    }

    TestCase {
        name: "ProductImageClip"
        when: windowShown

        function colourAt(image, x, y) {
            return String(image.pixel(x, y))
        }

        function test_picture_is_cut_at_the_rounded_corners() {
            if (Qt.platform.pluginName !== "xcb")
                skip("shaders are not drawn by the software renderer")
            const card = createTemporaryObject(cardComponent, host,
                                               { source: Qt.resolvedUrl("square-picture.svg") })
            const picture = findChild(card, "product-image")
            tryCompare(picture, "status", Image.Ready)
            for (const zoomed of [false, true]) {
                if (zoomed) {
                    mouseMove(card, 110, 110)
                    tryCompare(picture, "height", 286, 2000)
                }
                waitForRendering(card)
                const image = grabImage(card)
                // The square picture covers the whole card: its colour in the middle, but not in
                // the corners outside the 12 radius, nor where a grown picture overflows.
                compare(colourAt(image, 110, 110), "#3b82f6", "middle")
                for (const [x, y] of [[1, 1], [218, 1], [1, 218], [218, 218]])
                    verify(colourAt(image, x, y) !== "#3b82f6", [zoomed, x, y].join())
            }
        }
    }
}
