import QtQuick
import Dosario.State
import Dosario.Widgets

// One product of the inventory table: fourteen cells under the columns of ProductColumns, a hover
// tint, a click that opens the product's detail, and a picture whose hover shows its preview.
// The texts come as the handlers formatted them and are shown unchanged, as plain text.
Rectangle {
    id: root

    required property int index
    required property string image
    required property string cn
    required property string name
    required property string description
    required property int stock
    required property int optimalStock
    required property real rotation
    required property string cost
    required property string comparePrice
    required property string costValue
    required property string saleValue
    required property string subtotal
    required property string retention
    required property string total
    required property string createdAt

    // Width of the owning screen and the list's vertical scroll position (0 at the top, negative
    // when scrolled down); the owner binds both, and the column widths when it has widened some.
    property real tableWidth: 0
    property real viewportY: 0
    property var widths: ProductColumns.widths(tableWidth)

    readonly property int rowIndex: index
    // What this row needs in each column to show its figures whole, in whole pixels: the code,
    // the stock, the rotation with its circle and the 8 px before the figure, the pill, the
    // amounts and the date as laid out; the picture its 44 px frame; the name, which elides,
    // room for about a dozen characters.
    readonly property var cellNeeds: [
        Math.ceil(cnText.implicitWidth), 44, 120, Math.ceil(stockText.implicitWidth),
        28 + Math.ceil(rotationText.implicitWidth), Math.ceil(stockLevelCell.pillWidth),
        Math.ceil(costText.implicitWidth), Math.ceil(comparePriceText.implicitWidth),
        Math.ceil(costValueText.implicitWidth), Math.ceil(saleValueText.implicitWidth),
        Math.ceil(subtotalText.implicitWidth), Math.ceil(retentionText.implicitWidth),
        Math.ceil(totalText.implicitWidth), Math.ceil(createdAtText.implicitWidth)
    ]
    readonly property var starts: ProductColumns.startsOf(widths)
    // Where the row shows on screen, relative to the top of the list's visible area.
    readonly property real listY: y + viewportY
    // Compared in double precision, so values near the int limits never overflow.
    readonly property string stockLevel: stock >= optimalStock ? "optimo"
        : (stock >= optimalStock * 7 / 10 ? "aceptable" : "critico")
    readonly property color rotationColor: rotation >= 3 && rotation <= 6 ? Colors.yellow500
                                                                          : Colors.green500

    // The rotation as the shortest decimal that reads back as the same single-precision value,
    // with a point, no grouping and no exponent.
    function rotationText(value: real): string {
        return ProductColumns.rotationText(value)
    }

    // Opens the detail of this row's product.
    function select() {
        ProductsState.selectedProduct = ProductsState.products.get(index)
        ProductsState.detailOpen = true
    }

    objectName: "product-row-" + index
    width: ProductColumns.rowWidthOf(widths)
    height: 52
    radius: 8
    color: rowTouch.containsMouse ? Colors.slate100Tint30 : Colors.transparent

    // A plain-text cell of the row, 52 high and vertically centred, clipped to its bounds (its
    // column is at least as wide as cellNeeds asks, so no figure is cut).
    component Cell: Text {
        height: 52
        font.pixelSize: 13
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        clip: true
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    // A row that goes away while its picture is hovered takes the preview with it.
    function dropPreview() {
        if (imageTouch.containsMouse)
            ProductsState.popupOpen = false
    }

    ListView.onPooled: dropPreview()
    Component.onDestruction: dropPreview()

    MouseArea {
        id: rowTouch
        objectName: "row-touch"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.select()
    }

    Cell {
        id: cnText
        objectName: "cn-text"
        x: root.starts[0]
        width: root.widths[0]
        text: root.cn
        font.weight: 600
        color: Colors.brand
    }

    Item {
        objectName: "image-cell"
        x: root.starts[1]
        width: root.widths[1]
        height: 52

        MouseArea {
            id: imageTouch
            objectName: "image-touch"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: root.select()
            onContainsMouseChanged: {
                if (containsMouse) {
                    ProductsState.previewImage = root.image
                    ProductsState.previewY = root.listY + 147
                    ProductsState.popupOpen = true
                } else {
                    ProductsState.popupOpen = false
                }
            }
        }

        Rectangle {
            objectName: "image-frame"
            x: (parent.width - 44) / 2
            y: 4
            width: 44
            height: 44
            radius: 8
            color: Colors.white
            border.width: 1
            border.color: Colors.slate200

            // The picture is cut off at the frame's rounded corners.
            Item {
                objectName: "image-clip"
                width: 44
                height: 44
                clip: true
                layer.enabled: Effects.shadersRun(GraphicsInfo.api)
                layer.effect: RoundedMask {
                    cornerRadius: 8
                }

                Image {
                    objectName: "product-image"
                    width: 44
                    height: 44
                    source: root.image
                    sourceSize.width: 88
                    sourceSize.height: 88
                    fillMode: Image.PreserveAspectFit
                    asynchronous: false
                    Accessible.role: Accessible.Graphic
                }
            }

            // The frame's outline stays visible over a picture that fills the frame.
            Rectangle {
                objectName: "image-outline"
                anchors.fill: parent
                radius: 8
                color: Colors.transparent
                border.width: 1
                border.color: Colors.slate200
            }
        }
    }

    Item {
        objectName: "name-cell"
        x: root.starts[2]
        width: root.widths[2]
        height: 52

        Text {
            id: nameText
            objectName: "name-text"
            y: (52 - (nameText.implicitHeight + 2 + descriptionText.implicitHeight)) / 2
            width: parent.width
            height: implicitHeight
            text: root.name
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: 600
            color: Colors.slate800
            elide: Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Text {
            id: descriptionText
            objectName: "description-text"
            y: nameText.y + nameText.implicitHeight + 2
            width: parent.width
            height: implicitHeight
            text: root.description
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Colors.slate500
            elide: Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Cell {
        id: stockText
        objectName: "stock-text"
        x: root.starts[3]
        width: root.widths[3]
        text: String(root.stock)
        font.weight: 600
        color: Colors.slate800
    }

    Item {
        objectName: "rotation-cell"
        x: root.starts[4]
        width: root.widths[4]
        height: 52

        // Packed to the right: the circle, 8 px, then the figure ending at the column's edge;
        // in a narrow column the figure's slot shrinks and the circle keeps its 20 px.
        Rectangle {
            objectName: "rotation-icon-circle"
            x: Math.max(0, parent.width - 28 - rotationText.implicitWidth)
            y: 0
            width: 20
            height: 20
            radius: 10
            color: Colors.white
            border.width: 1
            border.color: Colors.slate200

            Image {
                objectName: "rotation-icon"
                x: 3
                y: 3
                width: 14
                height: 14
                source: "../assets/products/rotation.svg"
                sourceSize.width: 28
                sourceSize.height: 28
                fillMode: Image.Stretch
                Accessible.role: Accessible.Graphic
            }
        }

        Cell {
            id: rotationText
            objectName: "rotation-text"
            x: Math.max(28, parent.width - implicitWidth)
            width: Math.min(implicitWidth, parent.width - 28)
            text: root.rotationText(root.rotation) + " veces"
            font.weight: 600
            color: root.rotationColor
            horizontalAlignment: Text.AlignLeft
        }
    }

    ProductStockBadge {
        id: stockLevelCell
        objectName: "stock-level-cell"
        x: root.starts[5]
        width: root.widths[5]
        height: 52
        level: root.stockLevel
    }

    Cell {
        id: costText
        objectName: "cost-text"
        x: root.starts[6]
        width: root.widths[6]
        text: root.cost
        color: Colors.slate500
    }

    Cell {
        id: comparePriceText
        objectName: "compare-price-text"
        x: root.starts[7]
        width: root.widths[7]
        text: root.comparePrice
        color: Colors.slate500
    }

    Cell {
        id: costValueText
        objectName: "cost-value-text"
        x: root.starts[8]
        width: root.widths[8]
        text: root.costValue
        font.weight: 600
        color: Colors.slate800
    }

    Cell {
        id: saleValueText
        objectName: "sale-value-text"
        x: root.starts[9]
        width: root.widths[9]
        text: root.saleValue
        font.weight: 600
        color: Colors.slate800
    }

    Cell {
        id: subtotalText
        objectName: "subtotal-text"
        x: root.starts[10]
        width: root.widths[10]
        text: root.subtotal
        color: Colors.slate800
    }

    Cell {
        id: retentionText
        objectName: "retention-text"
        x: root.starts[11]
        width: root.widths[11]
        text: root.retention
        color: Colors.slate500
    }

    Cell {
        id: totalText
        objectName: "total-text"
        x: root.starts[12]
        width: root.widths[12]
        text: root.total
        font.weight: 600
        color: Colors.emerald500
    }

    Cell {
        id: createdAtText
        objectName: "created-at-text"
        x: root.starts[13]
        width: root.widths[13]
        text: root.createdAt
        color: Colors.slate500
        horizontalAlignment: Text.AlignLeft
    }

    Rectangle {
        objectName: "row-separator"
        y: 51
        width: root.width
        height: 1
        color: Colors.slate100
    }
}
