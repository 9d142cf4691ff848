import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.State
import Dosario.Widgets
import Dosario.Orders

// The placed orders card of the orders screen: the title, the seven column headers with their
// filters (dragging a header's upper half moves its column), the orders of the page and the
// paging bar. The date filter's choice goes up as `dateFilterChanged(key)`.
Rectangle {
    id: root

    // The orders table's columns.
    required property ColumnOrder columns
    readonly property real minimumContentHeight: cardLayout.minimumHeight
    readonly property real listHeight: listArea.height
    // The table's width: the rows' view, or what the columns need with their insets (8 px left,
    // 10 px right) when that is more; then the header and the rows scroll sideways.
    readonly property real tableWidth: Math.max(listArea.viewWidth, listArea.contentWidth)

    signal dateFilterChanged(string key)

    // Whether the point (x, y) of the header strip lies on a header cell's sort toggle.
    function sortToggleAt(x: real, y: real): bool {
        for (let c = 0; c < headerCells.count; ++c) {
            const cell = headerCells.itemAt(c) as TableHeaderCell
            const p = cell.mapFromItem(strip, x, y)
            if (cell.sortToggleAt(p.x, p.y))
                return true
        }
        return false
    }

    readonly property var headers: [
        { id: "order_number", kind: "text", title: qsTranslate("OrdersView", "Nº Pedido") },
        { id: "date_time", kind: "date-dropdown", title: qsTranslate("OrdersView", "Fecha y Hora") },
        { id: "provider", kind: "provider", title: qsTranslate("OrdersView", "Destinatario") },
        { id: "total_price", kind: "none", title: qsTranslate("OrdersView", "Importe") },
        { id: "state", kind: "state", title: qsTranslate("OrdersView", "Estado") },
        { id: "incidencia", kind: "incidence", title: qsTranslate("OrdersView", "Incidencia") },
        { id: "type", kind: "type", title: qsTranslate("OrdersView", "Tipo") }
    ]

    radius: 16
    border.width: 0
    color: Colors.white

    BoxLayout {
        id: cardLayout
        anchors.fill: parent
        orientation: Qt.Vertical
        padding: 16

        // 40 px high, or as high as the status's lines need: the status says all it has to say
        // beside the title, whatever the window's width.
        BoxLayout {
            objectName: "title-row"
            orientation: Qt.Horizontal
            bottomPadding: 16
            BoxLayout.fixedHeight: status.visible ? Math.max(40, Math.ceil(status.implicitHeight) + 16)
                                                  : 40

            Text {
                objectName: "orders-title"
                text: qsTranslate("OrdersView", "Pedidos realizados")
                font.family: "Segoe UI"
                font.pixelSize: 22
                font.weight: 700
                color: Colors.slate800
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            // Why the rows shown are not those asked for (a failed load, a page cut short),
            // until a load succeeds; wrapped at the room the title leaves it.
            NoticeText {
                id: status
                objectName: "orders-status"
                settled: !OrderingState.ordersLoading
                failure: true
                visible: OrderingState.ordersStatusText !== ""
                text: OrderingState.ordersStatusText
                leftPadding: 16
                font.family: "Segoe UI"
                font.pixelSize: 12
                color: Theme.dangerText
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                verticalAlignment: Text.AlignVCenter
                BoxLayout.minimumWidth: 0
                BoxLayout.horizontalStretch: 1
            }
        }

        Rectangle {
            id: strip
            objectName: "orders-header-strip"
            radius: 4
            color: Colors.surface
            clip: true
            BoxLayout.fixedHeight: 72

            // The delegates and conditional parts read this file's ids; Qt 6.4's Loader cannot
            // create bound components.
            // qmllint disable unqualified
            // Scrolled sideways with the rows, and the rows with it: its search field, once
            // focused, is brought into view with them.
            SidewaysStrip {
                objectName: "orders-header-view"
                view: list
                width: strip.width
                height: 72

                Item {
                    objectName: "orders-header-content"
                    width: root.tableWidth
                    height: 72

                    Repeater {
                        id: headerCells
                        model: root.headers

                        TableHeaderCell {
                            required property var modelData
                            required property int index
                            objectName: "header-" + modelData.id
                            x: root.columns.columnX(index)
                            width: root.columns.columnWidth(index)
                            height: 72
                            columnId: modelData.id
                            filterType: modelData.kind
                            title: modelData.title
                            titleAlignment: modelData.id === "total_price" ? Text.AlignRight
                                                                           : Text.AlignLeft
                            sortable: modelData.id === "date_time"
                            onDateFilterSelected: key => root.dateFilterChanged(key)
                        }
                    }
                }
            }

            // The upper half of the strip drags the columns; the filters below stay reachable.
            MouseArea {
                objectName: "orders-header-touch-area"
                // Any mouse button starts and ends a drag.
                acceptedButtons: Qt.AllButtons
                width: strip.width
                height: 36
                cursorShape: Qt.PointingHandCursor
                onPressed: mouse => {
                    // A left press on a sort toggle belongs to the toggle below: it sorts.
                    if (mouse.button === Qt.LeftButton && root.sortToggleAt(mouse.x, mouse.y)) {
                        mouse.accepted = false
                        return
                    }
                    root.columns.press(mouse.x + list.contentX)
                }
                onPositionChanged: mouse => root.columns.move(mouse.x + list.contentX)
                onReleased: mouse => root.columns.release(mouse.x + list.contentX)
                onCanceled: root.columns.cancel()
            }
        }

        // The rows, with a strip of its own beside them for the vertical scroll bar (14 px, in
        // the card's 24 px inset at the right) and one under them for the sideways bar, each
        // while it shows.
        ScrollRoom {
            id: listArea
            objectName: "orders-list-area"
            BoxLayout.verticalStretch: 1
            contentWidth: root.columns.slotX(root.columns.count) + 10
            contentHeight: OrderingState.orders.count * 52
            // However little height the card is left, its first order shows whole.
            minimumViewHeight: list.firstLineBottom

            // Rows exist only where they are seen, and are reused as the list scrolls: a page of
            // 10,000 orders costs a frame no more than one of 25. Row i stands at 52·i and the
            // content is 52 per order; new rows take the current column order and shading.
            ListView {
                id: list
                objectName: "orders-list"
                width: listArea.viewWidth
                height: listArea.viewHeight
                model: OrderingState.orders
                reuseItems: true
                cacheBuffer: 0
                // No current row: the view would keep it alive out of view.
                currentIndex: -1
                contentWidth: root.tableWidth
                // Where the first order ends in the content: every row is an order, 52 px high.
                readonly property real firstLineBottom: count > 0 ? 52 : 0
                flickableDirection: Flickable.AutoFlickIfNeeded
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.horizontal: SidewaysScrollBar {
                    objectName: "orders-sideways-scroll-bar"
                    view: list
                    room: listArea
                }

                delegate: OrderRowView {
                    id: row
                    width: root.tableWidth
                    columns: root.columns
                    draggedColumn: root.columns.draggedColumn
                    HiddenWhilePooled {
                        row: row
                    }
                }
            }

            // A new page empties the list before its rows arrive: the list goes back to its top
            // there and then, so that the new rows stand at 52 per index from the top. Moving the
            // content is enough: a forced layout of the emptied list would lay it out once more
            // per page, on the UI thread, while the page's first rows wait.
            Connections {
                target: OrderingState.orders
                function onCountChanged() {
                    if (OrderingState.orders.count === 0)
                        list.contentY = list.originY
                }
            }

            Loader {
                objectName: "orders-scroll-bar"
                active: listArea.verticalShown
                x: listArea.viewWidth
                sourceComponent: TableScrollBar {
                    flickable: list
                    visibleHeight: list.height
                }
            }
        }
        // qmllint enable unqualified

        OrdersPagingBar {
            objectName: "paging-bar"
        }
    }
}
