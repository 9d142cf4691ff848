import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The daily order proposal card of the orders screen: its title, two tinted boxes that take no
// action, the column titles and the proposal-detail table. A click on the card (outside the
// boxes) opens the detailed proposal view. While the detail columns are wider than the card, the
// column titles and the rows scroll sideways together, with the shared sideways bar under them.
Rectangle {
    id: root

    // The detail table's columns.
    required property ColumnOrder columns
    readonly property real minimumContentHeight: cardLayout.minimumHeight
    readonly property real listHeight: listArea.height
    // The table's width: the rows' view, or what the detail columns need with their insets
    // (40 px left, 10 px right) when that is more; then the column titles and the rows scroll
    // sideways together.
    readonly property real tableWidth: Math.max(listArea.viewWidth, listArea.contentWidth)

    radius: 16
    border.width: 0
    color: cardTouch.containsMouse ? Colors.surface : Colors.white

    // A tinted box with an icon and a label; hovering it lightens it, a click does nothing.
    component ShortcutBox: Rectangle {
        id: box
        required property string icon
        required property string label
        required property color tint
        required property color edge
        required property color hoverTint

        radius: 12
        color: box.tint
        border.width: 1
        border.color: box.edge
        BoxLayout.fixedHeight: 40

        Rectangle {
            objectName: "hover-overlay"
            anchors.fill: parent
            radius: 12
            color: boxTouch.containsMouse ? box.hoverTint : Colors.transparent
        }

        BoxLayout {
            anchors.fill: parent
            orientation: Qt.Horizontal
            alignment: BoxLayout.Center
            spacing: 8

            Text {
                objectName: "box-icon"
                text: box.icon
                font.pixelSize: 14
                color: Theme.textColor
                verticalAlignment: Text.AlignVCenter
                BoxLayout.fixedHeight: 40
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Text {
                objectName: "box-label"
                text: box.label
                font.family: "Segoe UI"
                font.pixelSize: 13
                font.weight: 600
                color: Colors.slate800
                verticalAlignment: Text.AlignVCenter
                BoxLayout.fixedHeight: 40
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        MouseArea {
            id: boxTouch
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
        }
    }

    MouseArea {
        id: cardTouch
        objectName: "proposals-card-touch-area"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: OrderingState.setProposalSearchActive(true)
    }

    BoxLayout {
        id: cardLayout
        anchors.fill: parent
        orientation: Qt.Vertical
        padding: 16

        BoxLayout {
            objectName: "header-row"
            orientation: Qt.Horizontal
            spacing: 8
            bottomPadding: 16
            BoxLayout.fixedHeight: 48

            Text {
                objectName: "proposals-title"
                text: qsTranslate("OrdersView", "Propuesta de pedido diaria")
                font.family: "Segoe UI"
                font.pixelSize: 24
                font.weight: 700
                color: Colors.slate800
                verticalAlignment: Text.AlignVCenter
                // Where the card is too narrow for the title and both buttons, the title gives
                // way.
                BoxLayout.minimumWidth: 0
                elide: Text.ElideRight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Item {
                objectName: "header-spacer"
                BoxLayout.horizontalStretch: 1
            }

            BoxLayout {
                objectName: "button-group"
                orientation: Qt.Horizontal
                spacing: 12
                leftPadding: 16
                alignment: BoxLayout.End

                ShortcutBox {
                    objectName: "other-proposals-button"
                    icon: "📋"
                    label: qsTranslate("OrdersView", "Otras propuestas de pedido")
                    tint: Colors.mintTint12
                    edge: Colors.mintTint40
                    hoverTint: Colors.mintTint20
                    BoxLayout.fixedWidth: 220
                }

                ShortcutBox {
                    objectName: "payment-proposals-button"
                    icon: "💳"
                    label: qsTranslate("OrdersView", "Propuestas de pago")
                    tint: Colors.lavenderTint12
                    edge: Colors.lavenderTint40
                    hoverTint: Colors.lavenderTint20
                    BoxLayout.fixedWidth: 180
                }
            }
        }

        Rectangle {
            id: columnHeader
            objectName: "proposals-column-header"
            radius: 4
            color: Colors.surface
            clip: true
            BoxLayout.fixedHeight: 38

            // Scrolled sideways with the rows, and the rows with it.
            SidewaysStrip {
                objectName: "proposals-column-header-view"
                view: list
                width: columnHeader.width
                height: 38

                BoxLayout {
                    objectName: "proposals-column-header-content"
                    width: root.tableWidth
                    height: 38
                    orientation: Qt.Horizontal
                    leftPadding: 8
                    rightPadding: 24

                    Item {
                        objectName: "leading-cell"
                        BoxLayout.fixedWidth: 32
                        BoxLayout.horizontalStretch: 1
                    }

                    BoxLayout {
                        objectName: "date-cell"
                        orientation: Qt.Horizontal
                        leftPadding: 8
                        BoxLayout.normalize: true
                        BoxLayout.fixedWidth: 200

                        Text {
                            text: qsTranslate("OrdersView", "Fecha propuesta")
                            font.family: "Segoe UI"
                            font.pixelSize: 11
                            font.weight: 700
                            color: Colors.slate400
                            verticalAlignment: Text.AlignVCenter
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }

                    BoxLayout {
                        objectName: "number-cell"
                        orientation: Qt.Horizontal
                        leftPadding: 8
                        BoxLayout.normalize: true
                        BoxLayout.horizontalStretch: 1

                        Text {
                            text: qsTranslate("OrdersView", "Nº Propuesta")
                            font.family: "Segoe UI"
                            font.pixelSize: 11
                            font.weight: 700
                            color: Colors.slate400
                            verticalAlignment: Text.AlignVCenter
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }
        }

        // The rows, with a strip of its own beside them for the vertical scroll bar (14 px, in
        // the card's 24 px inset at the right) and one under them for the sideways bar, each
        // while it shows.
        ScrollRoom {
            id: listArea
            objectName: "proposals-list-area"
            BoxLayout.verticalStretch: 1
            contentWidth: root.columns.slotX(root.columns.count) + 10
            contentHeight: OrderingState.proposalRows.count * 40
            // However little height the card is left, its first proposal line shows whole, with
            // the header and column titles above it.
            minimumViewHeight: list.firstLineBottom

            Flickable {
                id: list
                objectName: "proposals-list"
                width: listArea.viewWidth
                height: listArea.viewHeight
                contentWidth: root.tableWidth
                contentHeight: OrderingState.proposalRows.count * 40
                // Where the first proposal line ends in the content, whatever the rows above it
                // (a proposal's header, its column titles) and their heights; where the first row
                // ends while no row is a line.
                readonly property real firstLineBottom: {
                    let first = null
                    for (let i = 0; i < rowViews.count; ++i) {
                        const row = rowViews.itemAt(i) as ProposalRowView
                        if (row === null)
                            continue
                        if (row.kind === "item")
                            return row.y + row.height
                        first = first ?? row
                    }
                    return first === null ? 0 : first.y + first.height
                }
                flickableDirection: Flickable.AutoFlickIfNeeded
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.horizontal: SidewaysScrollBar {
                    objectName: "proposals-sideways-scroll-bar"
                    view: list
                    room: listArea
                }

                // Where no row takes the pointer, the list is part of the card: a click there
                // opens the detailed proposal view too.
                MouseArea {
                    objectName: "proposals-list-touch-area"
                    width: Math.max(list.contentWidth, list.width)
                    height: Math.max(list.contentHeight, list.height)
                    cursorShape: Qt.PointingHandCursor
                    onClicked: OrderingState.setProposalSearchActive(true)
                }

                // The delegates and conditional parts read this file's ids; Qt 6.4's Loader
                // cannot create bound components.
                // qmllint disable unqualified
                Repeater {
                    id: rowViews
                    objectName: "proposal-rows"
                    model: OrderingState.proposalRows

                    ProposalRowView {
                        columns: root.columns
                        rowWidth: root.tableWidth
                    }
                }

                Loader {
                    objectName: "detail-drag-overlay"
                    active: root.columns.draggedColumn !== -1
                    sourceComponent: PressedColumnMarker {
                        columnX: root.columns.columnX(root.columns.draggedColumn)
                        columnWidth: root.columns.columnWidth(root.columns.draggedColumn)
                        contentHeight: list.contentHeight
                    }
                }
            }

            Loader {
                objectName: "proposals-scroll-bar"
                active: listArea.verticalShown
                x: listArea.viewWidth
                sourceComponent: TableScrollBar {
                    flickable: list
                    visibleHeight: list.height
                }
            }
        }
            // qmllint enable unqualified
    }
}
