pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The white inventory card: the fourteen column titles, a separator, the scrolling product rows
// (only the visible ones exist) and the totals of the whole filtered list, which do not scroll
// up and down. Every column is wide enough for its title and its widest figure; when the card
// cannot give them that, the titles, the rows and the totals scroll sideways together.
Item {
    id: root
    objectName: "table-card"

    // Width of the screen: every column follows it.
    property real tableWidth: 0

    // What the rows and the totals have needed in each column (see ProductTableRow.cellNeeds),
    // in whole steps of 16 px: the widest seen since the screen opened, so that columns do not
    // jump from page to page or while a search is typed. Rows report when they are built or show
    // another product, the totals when they change.
    property var shownNeeds: [0, 44, 120, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]
    // What the totals need, under their columns (the first three columns share the caption).
    readonly property var totalsNeeds: {
        // The children list is read once: each read builds it anew.
        const cells = totalsLayout.children
        const out = [0, 0, 0]
        for (let k = 3; k < 14; ++k)
            out.push(Math.ceil(cells[k - 2].implicitWidth))
        return out
    }

    function widen(cellNeeds: var) {
        if (cellNeeds.every((w, k) => w <= shownNeeds[k]))
            return
        shownNeeds = shownNeeds.map((w, k) => Math.max(w, Math.ceil(cellNeeds[k] / 16) * 16))
    }

    onTotalsNeedsChanged: widen(totalsNeeds)

    // What each column needs: its title and what its rows and total have needed; the last column
    // 4 px more, as it reaches that far past the rows' edge, where the list cuts it off.
    readonly property var needs: {
        const titles = headerLayout.children
        const out = []
        for (let k = 0; k < 14; ++k) {
            const need = Math.max(shownNeeds[k], Math.ceil(titles[k].implicitWidth))
            out.push(k === 13 ? need + 4 : need)
        }
        return out
    }
    readonly property var fittedWidths: ProductColumns.fitted(tableWidth, needs)
    // The column widths the rows use: a new list only when a width changes, so that a page of
    // equal widths (the usual case while typing a search) moves no cell.
    property var widths: fittedWidths

    onFittedWidthsChanged: {
        if (!ProductColumns.sameWidths(fittedWidths, widths))
            widths = fittedWidths
    }
    // Width of the header, every row and the totals: the screen width less 80, or what the
    // columns need when that is more.
    readonly property real rowWidth: ProductColumns.rowWidthOf(widths)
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
        id: cardBackground
        objectName: "table-card-background"
        anchors.fill: parent
        radius: 16
        color: Colors.white
        clip: true

        // The table moves sideways as one: titles, rows and totals. Dragging does not move it;
        // the scroll bar, a sideways wheel or Shift with the wheel do.
        Flickable {
            id: tableScroll
            objectName: "table-scroll"
            anchors.fill: parent
            contentWidth: root.rowWidth + 32
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            interactive: false
            boundsBehavior: Flickable.StopAtBounds

            ScrollBar.horizontal: SidewaysScrollBar {
                objectName: "table-scroll-bar"
                view: tableScroll
                parent: cardBackground
                x: 16
                y: cardBackground.height - height - 2
                width: cardBackground.width - 32
            }

            BoxLayout {
                objectName: "table-stack"
                width: tableScroll.contentWidth
                height: tableScroll.height
                orientation: Qt.Vertical
                padding: 16

                Rectangle {
                    objectName: "table-header-row"
                    BoxLayout.fixedHeight: 38
                    radius: 8
                    color: Colors.slate100

                    BoxLayout {
                        id: headerLayout
                        objectName: "header-layout"
                        anchors.fill: parent
                        orientation: Qt.Horizontal
                        alignment: BoxLayout.Start
                        spacing: 8
                        leftPadding: 12
                        rightPadding: 12

                        HeaderText {
                            objectName: "cn-title"
                            text: qsTranslate("ProductsView", "CN")
                            BoxLayout.fixedWidth: root.widths[0]
                        }
                        HeaderText {
                            objectName: "image-title"
                            text: qsTranslate("ProductsView", "Imagen")
                            horizontalAlignment: Text.AlignHCenter
                            BoxLayout.fixedWidth: root.widths[1]
                        }
                        HeaderText {
                            objectName: "name-title"
                            text: qsTranslate("ProductsView", "Producto")
                            horizontalAlignment: Text.AlignLeft
                            BoxLayout.fixedWidth: root.widths[2]
                        }
                        HeaderText {
                            objectName: "stock-title"
                            text: qsTranslate("ProductsView", "Stock")
                            BoxLayout.fixedWidth: root.widths[3]
                        }
                        HeaderText {
                            objectName: "rotation-title"
                            text: qsTranslate("ProductsView", "Rotación")
                            BoxLayout.fixedWidth: root.widths[4]
                        }
                        HeaderText {
                            objectName: "stock-level-title"
                            text: qsTranslate("ProductsView", "Nivel stock")
                            horizontalAlignment: Text.AlignHCenter
                            BoxLayout.fixedWidth: root.widths[5]
                        }
                        HeaderText {
                            objectName: "cost-title"
                            text: qsTranslate("ProductsView", "Coste")
                            BoxLayout.fixedWidth: root.widths[6]
                        }
                        HeaderText {
                            objectName: "compare-price-title"
                            text: qsTranslate("ProductsView", "Precio compara")
                            BoxLayout.fixedWidth: root.widths[7]
                        }
                        HeaderText {
                            objectName: "cost-value-title"
                            text: qsTranslate("ProductsView", "Valor coste")
                            BoxLayout.fixedWidth: root.widths[8]
                        }
                        HeaderText {
                            objectName: "sale-value-title"
                            text: qsTranslate("ProductsView", "Valor venta")
                            BoxLayout.fixedWidth: root.widths[9]
                        }
                        HeaderText {
                            objectName: "subtotal-title"
                            text: qsTranslate("ProductsView", "Subtotal")
                            BoxLayout.fixedWidth: root.widths[10]
                        }
                        HeaderText {
                            objectName: "retention-title"
                            text: qsTranslate("ProductsView", "Retención")
                            BoxLayout.fixedWidth: root.widths[11]
                        }
                        HeaderText {
                            objectName: "total-title"
                            text: qsTranslate("ProductsView", "Total")
                            BoxLayout.fixedWidth: root.widths[12]
                        }
                        HeaderText {
                            objectName: "created-at-title"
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
                    // Only the rows in view exist, and rows that leave are kept for the next ones,
                    // so a new search neither builds its page from scratch nor fills rows no one
                    // sees.
                    cacheBuffer: 0
                    reuseItems: true
                    model: ProductsState.products
                    Accessible.role: Accessible.List
                    delegate: ProductTableRow {
                        id: row
                        tableWidth: root.tableWidth
                        widths: root.widths
                        viewportY: root.viewportY
                        onCellNeedsChanged: root.widen(cellNeeds)
                        Component.onCompleted: root.widen(cellNeeds)
                        HiddenWhilePooled {
                            row: row
                        }
                    }

                    // At the right edge of the card's visible part, however far the table is
                    // scrolled sideways.
                    ScrollBar.vertical: NamedScrollBar {
                        objectName: "product-list-scroll-bar"
                        parent: cardBackground
                        x: cardBackground.width - 16 - width
                        y: productList.y
                        height: productList.height
                        policy: ScrollBar.AsNeeded
                    }

                    WheelHandler {
                        objectName: "product-list-wheel"
                        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                        // Shift with the wheel moves the table sideways instead.
                        acceptedModifiers: Qt.NoModifier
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
                        id: totalsLayout
                        objectName: "totals-layout"
                        anchors.fill: parent
                        orientation: Qt.Horizontal
                        alignment: BoxLayout.Start
                        spacing: 8
                        leftPadding: 12
                        rightPadding: 12

                        Text {
                            objectName: "totals-label"
                            BoxLayout.fixedWidth: root.widths[0] + root.widths[1] + root.widths[2] + 16
                            text: qsTranslate("ProductsView", "TOTAL SUMA INVENTARIO")
                            elide: Text.ElideRight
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
}
