pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The invoices screen: a title with an inert "+ New Invoice" button, four filter chips whose
// choice changes only their look, and a card with the invoice table. The table's six columns can
// be reordered by dragging their headers; rows and headers share one column order. The chosen
// chip and the column order belong to this instance and start afresh with every new screen.
Rectangle {
    id: root

    // Key (the untranslated English word) of the highlighted filter chip.
    property string selectedFilter: "All Invoices"

    // Customer takes what the five fixed columns (520 in all) and the insets leave, at least 150.
    readonly property real customerColumnWidth: Math.max(150, width - 648)

    readonly property ColumnOrder columns: ColumnOrder {
        count: 6
        origin: 16
        widths: [120, root.customerColumnWidth, 120, 100, 100, 80]
    }

    // Filter chips, left to right: the key selects, the label shows; the counts are fixed figures.
    readonly property var chips: [
        { key: "All Invoices", label: qsTranslate("InvoicesView", "All Invoices"), count: 254 },
        { key: "New", label: qsTranslate("InvoicesView", "New"), count: 12 },
        { key: "Draft", label: qsTranslate("InvoicesView", "Draft"), count: 5 },
        { key: "Paid", label: qsTranslate("InvoicesView", "Paid"), count: 237 }
    ]

    // Header captions by column number.
    readonly property var headers: [
        qsTranslate("InvoicesView", "Invoice ID"),
        qsTranslate("InvoicesView", "Customer"),
        qsTranslate("InvoicesView", "Date"),
        qsTranslate("InvoicesView", "Amount"),
        qsTranslate("InvoicesView", "Status"),
        qsTranslate("InvoicesView", "Action")
    ]

    function columnX(column: int): real {
        return columns.columnX(column)
    }

    function columnWidth(column: int): real {
        return columns.columnWidth(column)
    }

    // Exchanges the columns at display positions a and b.
    function swapColumns(a: int, b: int) {
        columns.swap(a, b)
    }

    color: Colors.surface

    // The card's glow, under the page's layout so that it lies beneath the card.
    CardShadow {
        objectName: "card-shadow"
        x: card.x
        y: card.y
        width: card.width
        height: card.height
        radius: 16
        blur: 16
        color: Colors.softShadow
    }

    BoxLayout {
        objectName: "page-layout"
        anchors.fill: parent
        orientation: Qt.Vertical
        padding: 32
        spacing: 24

        BoxLayout {
            objectName: "title-bar"
            orientation: Qt.Horizontal
            alignment: BoxLayout.SpaceBetween
            BoxLayout.minimumWidth: 0

            Text {
                objectName: "title"
                text: qsTranslate("InvoicesView", "Invoices")
                textFormat: Text.PlainText
                font.pixelSize: 24
                font.weight: 700
                color: Theme.textPrimary
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            // Drawn only: it takes no pointer input and does nothing.
            Rectangle {
                objectName: "new-invoice-button"
                implicitWidth: buttonLayout.implicitWidth
                BoxLayout.minimumWidth: buttonLayout.minimumWidth
                BoxLayout.fixedHeight: 40
                radius: 8
                border.width: 0
                color: Colors.brand

                BoxLayout {
                    id: buttonLayout
                    anchors.fill: parent
                    orientation: Qt.Horizontal
                    leftPadding: 16
                    rightPadding: 16

                    Text {
                        objectName: "new-invoice-label"
                        text: qsTranslate("InvoicesView", "+ New Invoice")
                        textFormat: Text.PlainText
                        font.weight: 600
                        color: Colors.white
                        verticalAlignment: Text.AlignVCenter
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }

        BoxLayout {
            objectName: "chip-row"
            orientation: Qt.Horizontal
            spacing: 12
            alignment: BoxLayout.Start
            BoxLayout.minimumWidth: 0
            BoxLayout.fixedHeight: 40

            Repeater {
                model: root.chips

                InvoiceFilterChip {
                    required property var modelData
                    required property int index
                    objectName: "chip-" + index
                    label: modelData.label
                    count: modelData.count
                    selected: root.selectedFilter === modelData.key
                    BoxLayout.fixedHeight: 40
                    onClicked: root.selectedFilter = modelData.key
                }
            }
        }

        Rectangle {
            id: card
            objectName: "card"
            implicitHeight: cardLayout.implicitHeight
            BoxLayout.minimumHeight: cardLayout.minimumHeight
            radius: 16
            border.width: 0
            color: Colors.white

            BoxLayout {
                id: cardLayout
                anchors.fill: parent
                orientation: Qt.Vertical
                padding: 16

                Item {
                    id: headerRow
                    objectName: "header-row"
                    BoxLayout.fixedHeight: 32
                    BoxLayout.verticalStretch: 1

                    Repeater {
                        model: root.headers

                        Text {
                            required property string modelData
                            required property int index
                            objectName: "header-" + index
                            x: root.columnX(index)
                            width: root.columnWidth(index)
                            height: Math.ceil(implicitHeight)
                            y: (32 - height) * 0.5
                            text: modelData
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            color: Colors.slate400
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: index === 3 ? Text.AlignRight : Text.AlignLeft
                            wrapMode: Text.NoWrap
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }

                    // Dragging a header moves its column; any button drags.
                    MouseArea {
                        objectName: "header-touch"
                        anchors.fill: parent
                        acceptedButtons: Qt.AllButtons
                        cursorShape: Qt.PointingHandCursor
                        onPressed: mouse => root.columns.press(mouse.x)
                        onPositionChanged: mouse => root.columns.move(mouse.x)
                        onReleased: mouse => root.columns.release(mouse.x)
                        onCanceled: root.columns.cancel()
                    }
                }

                Rectangle {
                    objectName: "divider"
                    BoxLayout.fixedHeight: 1
                    BoxLayout.verticalStretch: 1
                    color: Colors.slate100
                }

                ListView {
                    id: invoiceList
                    objectName: "invoice-list"
                    BoxLayout.minimumHeight: 50
                    BoxLayout.verticalStretch: 1
                    clip: true
                    // Rows exist only while in view: no cache, and no current row kept alive.
                    cacheBuffer: 0
                    currentIndex: -1
                    boundsBehavior: Flickable.StopAtBounds
                    flickableDirection: Flickable.VerticalFlick
                    contentWidth: width
                    model: InvoicesState.invoices
                    Accessible.role: Accessible.List

                    // The list is exposed as one element; its scroll bar is not.
                    ScrollBar.vertical: ScrollBar {
                        objectName: "invoice-list-scroll-bar"
                        Accessible.ignored: true
                    }

                    delegate: InvoiceListRow {
                        width: invoiceList.width
                        columns: root.columns
                    }
                }
            }
        }
    }
}
