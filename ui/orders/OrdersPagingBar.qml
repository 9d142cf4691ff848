pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The orders list's paging bar: which rows of how many are shown, the rows-per-page choice
// (25, 50, 100) and the first, previous, next and last page buttons around the page number.
// It keeps no state: it reads OrderingState and every click raises one of its callbacks.
BoxLayout {
    id: root

    readonly property int page: OrderingState.currentPage
    readonly property int rows: OrderingState.rowsPerPage
    readonly property int total: OrderingState.totalOrders
    // The places of the page that the list holds, its rows and the orders of it that could not
    // be read, with the places between them that could not be reached: the label names those,
    // from the place after those before the page, also while a page arrives or when its stream
    // broke off.
    readonly property int shown: OrderingState.orders.count + OrderingState.unreadableOrders
                                 + OrderingState.placesMissing
    readonly property int firstRow: total < 1 || shown < 1 ? 0 : OrderingState.placesBefore + 1
    readonly property int lastRow: total < 1 || shown < 1 ? 0 : OrderingState.placesBefore + shown
    readonly property bool canGoBack: page >= 2
    readonly property bool canGoForward: page < OrderingState.totalPages
                                         || OrderingState.pageToReload
    readonly property bool canGoToLast: page < OrderingState.totalPages && OrderingState.totalKnown
    // "<" and ">" go on from the page shown, and "<<" and ">>" wait for it too, so that a quick
    // second press never asks for a page twice: while a page loads the four are ignored, and
    // drawn and told so.
    readonly property bool loading: OrderingState.ordersLoading

    orientation: Qt.Horizontal
    alignment: BoxLayout.SpaceBetween
    topPadding: 16

    // A box with its label centred; `active` only styles it, and tells assistive technology that
    // the box does nothing now (its label is disabled then): clicks test their own condition.
    component NavBox: Rectangle {
        id: box
        property alias label: boxLabel.text
        property alias labelPixelSize: boxLabel.font.pixelSize
        property bool active: true
        property color labelColor: active ? Colors.slate800 : Colors.slate500
        signal clicked()

        radius: 4
        border.width: 1
        border.color: active ? Colors.slate200 : Colors.slate200Faint
        color: active ? Colors.transparent : Colors.surfaceHalf

        Text {
            id: boxLabel
            x: (box.width - width) / 2
            y: (box.height - height) / 2
            color: box.labelColor
            verticalAlignment: Text.AlignVCenter
            enabled: box.active
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: box.clicked()
        }
    }

    BoxLayout {
        objectName: "left-group"
        orientation: Qt.Horizontal
        alignment: BoxLayout.Start
        spacing: 24

        NoticeText {
            objectName: "paging-summary"
            settled: !root.loading
            text: root.firstRow + " - " + root.lastRow + " " + qsTranslate("OrdersView", "de") + " "
                  + root.total + " " + qsTranslate("OrdersView", "pedidos")
            font.pixelSize: 12
            color: Colors.slate500
            verticalAlignment: Text.AlignVCenter
        }

        BoxLayout {
            objectName: "page-size-group"
            orientation: Qt.Horizontal
            spacing: 8

            Text {
                objectName: "page-size-label"
                text: qsTranslate("OrdersView", "Filas por página:")
                font.pixelSize: 12
                color: Colors.slate500
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Repeater {
                model: [25, 50, 100]

                NavBox {
                    required property int modelData
                    readonly property bool selected: root.rows === modelData
                    objectName: "rows-" + modelData
                    label: String(modelData)
                    labelColor: selected ? Colors.white : Colors.slate800
                    border.color: selected ? Colors.brand : Colors.slate200
                    color: selected ? Colors.brand : Colors.transparent
                    BoxLayout.fixedWidth: modelData === 100 ? 32 : 28
                    BoxLayout.fixedHeight: 24
                    labelPixelSize: 11
                    onClicked: OrderingState.setRowsPerPage(modelData)
                }
            }
        }
    }

    BoxLayout {
        objectName: "navigation-group"
        orientation: Qt.Horizontal
        spacing: 8

        NavBox {
            objectName: "first-page"
            label: "<<"
            active: root.canGoBack && !root.loading
            BoxLayout.fixedWidth: 32
            BoxLayout.fixedHeight: 32
            onClicked: if (root.canGoBack) OrderingState.goToPage(1)
        }

        NavBox {
            objectName: "previous-page"
            label: "<"
            active: root.canGoBack && !root.loading
            BoxLayout.fixedWidth: 32
            BoxLayout.fixedHeight: 32
            onClicked: if (root.canGoBack) OrderingState.previousPage()
        }

        Rectangle {
            objectName: "page-number"
            radius: 4
            color: Colors.brand
            BoxLayout.fixedWidth: 32
            BoxLayout.fixedHeight: 32

            Text {
                objectName: "page-number-text"
                x: (32 - width) / 2
                y: (32 - height) / 2
                text: String(root.page)
                color: Colors.white
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        NavBox {
            objectName: "next-page"
            label: ">"
            active: root.canGoForward && !root.loading
            BoxLayout.fixedWidth: 32
            BoxLayout.fixedHeight: 32
            onClicked: if (root.canGoForward) OrderingState.nextPage()
        }

        NavBox {
            objectName: "last-page"
            label: ">>"
            active: root.canGoToLast && !root.loading
            BoxLayout.fixedWidth: 32
            BoxLayout.fixedHeight: 32
            onClicked: if (root.canGoToLast) OrderingState.goToPage(OrderingState.totalPages)
        }
    }
}
