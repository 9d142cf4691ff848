import QtQuick
import QtTest
import Dosario.Products

// The detail form's image card cuts its picture off at its rounded outline, at rest and while
// grown under the pointer; a product row cuts its picture off at its 8 px rounded frame. The cut
// is drawn by a shader, which the offscreen platform's software renderer does not run: those cases
// count only on a real window system. Under the software renderer the pictures are drawn whole,
// with square corners, rather than left as empty frames.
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

    Component {
        id: rowComponent

        ProductTableRow {
            x: 0
            y: 280
            index: 0; image: ""; cn: "712345"; name: "Ibuprofeno"; description: "40 comp"
            stock: 0; optimalStock: 0; rotation: 0; cost: ""; comparePrice: ""; costValue: ""
            saleValue: ""; subtotal: ""; retention: ""; total: ""; createdAt: ""
            tableWidth: 1192
        }
    }

    TestCase {
        name: "ProductImageClip"
        when: windowShown

        function colourAt(image, x, y) {
            return String(image.pixel(x, y))
        }

        function test_picture_is_cut_at_the_rounded_corners() {
            if (Qt.platform.pluginName !== "xcb" || GraphicsInfo.api === GraphicsInfo.Software)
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

        function test_row_picture_is_cut_at_the_frame_corners() {
            if (Qt.platform.pluginName !== "xcb" || GraphicsInfo.api === GraphicsInfo.Software)
                skip("shaders are not drawn by the software renderer")
            const row = createTemporaryObject(rowComponent, host,
                                              { image: Qt.resolvedUrl("square-picture.svg") })
            const picture = findChild(row, "product-image")
            tryCompare(picture, "status", Image.Ready)
            const frame = findChild(row, "image-frame")
            waitForRendering(row)
            const image = grabImage(row)
            const at = frame.mapToItem(row, 0, 0)
            const colour = (x, y) => colourAt(image, at.x + x, at.y + y)
            // The square picture fills the 44 × 44 frame: its colour in the middle and along the
            // straight edges, but not in the corners outside the 8 px radius.
            compare(colour(22, 22), "#3b82f6", "middle")
            for (const [x, y] of [[22, 2], [2, 22], [41, 22], [22, 41]])
                compare(colour(x, y), "#3b82f6", [x, y].join())
            for (const [x, y] of [[1, 1], [42, 1], [1, 42], [42, 42]])
                verify(colour(x, y) !== "#3b82f6", [x, y].join())
        }

        // Without shader effects the card and the row show their picture unmasked: its colour
        // reaches the corners that the mask would cut off.
        function test_pictures_are_drawn_square_without_shaders_data() {
            return [
                { tag: "detail card", component: cardComponent,
                  at: [[110, 110], [1, 1], [218, 1], [1, 218], [218, 218]] },
                { tag: "product row", component: rowComponent,
                  at: [[22, 22], [1, 1], [42, 1], [1, 42], [42, 42]] },
            ]
        }

        function test_pictures_are_drawn_square_without_shaders(data) {
            if (GraphicsInfo.api !== GraphicsInfo.Software)
                skip("shaders are drawn by this renderer")
            const source = Qt.resolvedUrl("square-picture.svg")
            const item = createTemporaryObject(data.component, host,
                                               data.component === cardComponent
                                               ? { source: source } : { image: source })
            const picture = findChild(item, "product-image")
            tryCompare(picture, "status", Image.Ready)
            waitForRendering(item)
            const image = grabImage(item)
            const frame = findChild(item, data.component === cardComponent ? "image-clip"
                                                                             : "image-frame")
            const origin = frame.mapToItem(item, 0, 0)
            for (const [x, y] of data.at)
                compare(colourAt(image, origin.x + x, origin.y + y), "#3b82f6", [x, y].join())
        }
    }
}
