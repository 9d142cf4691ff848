pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Dosario

// The white inventory card: the fourteen column titles, a separator, the scrolling product rows
// (only the visible ones exist) and the totals of the whole filtered list, which do not scroll.
Item {
    id: root
    objectName: "table-card"

    // Width of the screen: every column follows it.
    property real tableWidth: 0

    readonly property var widths: ProductColumns.widths(tableWidth)
    readonly property ListView list: productList
    // 0 with the first row at the top, negative when scrolled down.
    readonly property real viewportY: productList.originY - productList.contentY

    // A column title: one line, 38 high, as wide as its column.
    component HeaderText: Text {
        font.pixelSize: 12
        font.weight: 600
        color: Colors.slate800
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    // A total under its column: bold, right-aligned, 48 high.
    component AmountText: Text {
        font.pixelSize: 13
        font.weight: 700
        color: Colors.slate800
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
    }

    CardShadow {
        objectName: "card-shadow"
        anchors.fill: parent
        radius: 16
        blur: 16
        color: Colors.softShadow
    }

    Rectangle {
        objectName: "table-card-background"
        anchors.fill: parent
        radius: 16
        color: Colors.white
        clip: true

        BoxLayout {
            objectName: "table-stack"
            anchors.fill: parent
            orientation: Qt.Vertical
            padding: 16

            Rectangle {
                objectName: "table-header-row"
                BoxLayout.fixedHeight: 38
                radius: 8
                color: Colors.slate100

                BoxLayout {
                    objectName: "header-layout"
                    anchors.fill: parent
                    orientation: Qt.Horizontal
                    alignment: BoxLayout.Start
                    spacing: 8
                    leftPadding: 12
                    rightPadding: 12

                    HeaderText {
                        text: qsTranslate("ProductsView", "CN")
                        BoxLayout.fixedWidth: root.widths[0]
                    }
                    HeaderText {
                        text: qsTranslate("ProductsView", "Imagen")
                        horizontalAlignment: Text.AlignHCenter
                        BoxLayout.fixedWidth: root.widths[1]
                    }
                    HeaderText {
                        text: qsTranslate("ProductsView", "Producto")
                        horizontalAlignment: Text.AlignLeft
                        BoxLayout.fixedWidth: root.widths[2]
                    }
                    HeaderText {
                        text: qsTranslate("ProductsView", "Stock")
                        BoxLayout.fixedWidth: root.widths[3]
                    }
                    HeaderText {
                        text: qsTranslate("ProductsView", "Rotación")
                        BoxLayout.fixedWidth: root.widths[4]
                    }
                    HeaderText {
                        text: qsTranslate("ProductsView", "Nivel stock")
                        horizontalAlignment: Text.AlignHCenter
                        BoxLayout.fixedWidth: root.widths[5]
                    }
                    HeaderText {
                        text: qsTranslate("ProductsView", "Coste")
                        BoxLayout.fixedWidth: root.widths[6]
                    }
                    HeaderText {
                        text: qsTranslate("ProductsView", "Precio compara")
                        BoxLayout.fixedWidth: root.widths[7]
                    }
                    HeaderText {
                        text: qsTranslate("ProductsView", "Valor coste")
                        BoxLayout.fixedWidth: root.widths[8]
                    }
                    HeaderText {
                        text: qsTranslate("ProductsView", "Valor venta")
                        BoxLayout.fixedWidth: root.widths[9]
                    }
                    HeaderText {
                        text: qsTranslate("ProductsView", "Subtotal")
                        BoxLayout.fixedWidth: root.widths[10]
                    }
                    HeaderText {
                        text: qsTranslate("ProductsView", "Retención")
                        BoxLayout.fixedWidth: root.widths[11]
                    }
                    HeaderText {
                        text: qsTranslate("ProductsView", "Total")
                        BoxLayout.fixedWidth: root.widths[12]
                    }
                    HeaderText {
                        text: qsTranslate("ProductsView", "Hora y fecha de alta")
                        horizontalAlignment: Text.AlignLeft
                        BoxLayout.fixedWidth: root.widths[13]
                    }
                }
            }

            Rectangle {
                objectName: "table-separator"
                BoxLayout.fixedHeight: 1
                BoxLayout.verticalStretch: 1
                color: Colors.slate100
            }

            ListView {
                id: productList
                objectName: "product-list"
                BoxLayout.minimumHeight: 50
                BoxLayout.verticalStretch: 1
                clip: true
                // Rows take the clicks; the wheel and the scroll bar scroll.
                interactive: false
                boundsBehavior: Flickable.StopAtBounds
                // Rows that leave are kept for the next ones, so a new search does not build
                // its page from scratch.
                reuseItems: true
                model: ProductsState.products
                Accessible.role: Accessible.List
                delegate: ProductTableRow {
                    tableWidth: root.tableWidth
                    viewportY: root.viewportY
                }

                ScrollBar.vertical: ScrollBar {
                    objectName: "product-list-scroll-bar"
                    policy: ScrollBar.AsNeeded
                    // Shown only while the rows are taller than the visible area.
                    visible: size < 1.0
                }

                WheelHandler {
                    objectName: "product-list-wheel"
                    acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                    orientation: Qt.Vertical
                    onWheel: event => {
                        const list = productList
                        const room = Math.max(0, list.contentHeight - list.height)
                        const next = list.contentY - list.originY - event.angleDelta.y / 120 * 52
                        list.contentY = list.originY + Math.max(0, Math.min(room, next))
                    }
                }
            }

            Rectangle {
                objectName: "table-totals-row"
                BoxLayout.fixedHeight: 48
                radius: 8
                color: Colors.slate100

                BoxLayout {
                    objectName: "totals-layout"
                    anchors.fill: parent
                    orientation: Qt.Horizontal
                    alignment: BoxLayout.Start
                    spacing: 8
                    leftPadding: 12
                    rightPadding: 12

                    Text {
                        objectName: "totals-label"
                        BoxLayout.fixedWidth: ProductColumns.totalsLabelWidth(root.tableWidth)
                        text: qsTranslate("ProductsView", "TOTAL SUMA INVENTARIO")
                        font.pixelSize: 12
                        font.weight: 700
                        color: Colors.brand
                        verticalAlignment: Text.AlignVCenter
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    AmountText {
                        objectName: "total-stock-text"
                        BoxLayout.fixedWidth: root.widths[3]
                        text: String(ProductsState.totalStock)
                        Accessible.name: String(ProductsState.totalStock)
                    }
                    Item {
                        BoxLayout.fixedWidth: root.widths[4]
                        BoxLayout.verticalStretch: 1
                    }
                    Item {
                        BoxLayout.fixedWidth: root.widths[5]
                        BoxLayout.verticalStretch: 1
                    }
                    Text {
                        BoxLayout.fixedWidth: root.widths[6]
                        color: Theme.textColor
                        Accessible.role: Accessible.StaticText
                        Accessible.name: ""
                    }
                    Text {
                        BoxLayout.fixedWidth: root.widths[7]
                        color: Theme.textColor
                        Accessible.role: Accessible.StaticText
                        Accessible.name: ""
                    }
                    AmountText {
                        objectName: "total-cost-value-text"
                        BoxLayout.fixedWidth: root.widths[8]
                        text: ProductsState.totalCostValue
                        Accessible.name: ProductsState.totalCostValue
                    }
                    AmountText {
                        objectName: "total-sale-value-text"
                        BoxLayout.fixedWidth: root.widths[9]
                        text: ProductsState.totalSaleValue
                        Accessible.name: ProductsState.totalSaleValue
                    }
                    AmountText {
                        objectName: "total-subtotal-text"
                        BoxLayout.fixedWidth: root.widths[10]
                        text: ProductsState.totalSubtotal
                        Accessible.name: ProductsState.totalSubtotal
                    }
                    AmountText {
                        objectName: "total-retention-text"
                        BoxLayout.fixedWidth: root.widths[11]
                        text: ProductsState.totalRetention
                        Accessible.name: ProductsState.totalRetention
                    }
                    AmountText {
                        objectName: "total-value-text"
                        BoxLayout.fixedWidth: root.widths[12]
                        text: ProductsState.totalValue
                        color: Colors.emerald500
                        Accessible.name: ProductsState.totalValue
                    }
                    Text {
                        BoxLayout.fixedWidth: root.widths[13]
                        color: Theme.textColor
                        Accessible.role: Accessible.StaticText
                        Accessible.name: ""
                    }
                }
            }
        }
    }
}
