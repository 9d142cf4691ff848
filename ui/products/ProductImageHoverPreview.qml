import QtQuick
import Dosario.State
import Dosario.Widgets

// The enlarged picture of the hovered product: a white 320 × 320 panel beside the picture column,
// at the hovered row's height, kept inside the screen from 12 px. It takes no input, so the
// picture cell beneath keeps its hover.
Item {
    id: root
    objectName: "image-preview"
    Accessible.role: Accessible.ToolTip
    Accessible.name: qsTranslate("ProductsView", "Imagen del producto")

    // Size of the products screen.
    property real screenWidth: 0
    property real screenHeight: 0

    // Width of one 5 % column of the inventory table.
    readonly property real column: (screenWidth - 24 - 24 - 56 - 88) * 5 / 100

    x: Math.max(Math.fround(60 + column + column / 2 - 160), 12)
    y: Math.max(Math.min(ProductsState.previewY - 138, screenHeight - 320 - 12), 12)
    width: 320
    height: 320

    CardShadow {
        anchors.fill: parent
        radius: 16
        blur: 24
        color: Colors.previewShadow
    }

    Rectangle {
        objectName: "preview-frame"
        anchors.fill: parent
        radius: 16
        color: Colors.white
        border.width: 2
        border.color: Colors.brand

        Image {
            objectName: "preview-picture"
            x: 12.8
            y: 12.8
            width: 294.4
            height: 294.4
            source: ProductsState.previewImage
            fillMode: Image.PreserveAspectFit
            horizontalAlignment: Image.AlignHCenter
            verticalAlignment: Image.AlignVCenter
            smooth: true
            Accessible.role: Accessible.Graphic
        }
    }
}
