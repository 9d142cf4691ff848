import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The open product's detail: a white card over the dimmed products list, 95 % of the screen in
// each direction and centred. The card stacks the header bar, a divider and a body of two
// scrolling panels, the side panel (picture, key figures, details) and the main panel (stock
// figures); the two start from what their content prefers and share what is left, or missing,
// 30 : 70.
Item {
    id: form

    // The products screen's periods, comparison, edit mode and chart flags, which outlive the
    // form. Null while the screen is going away; everything reading it then falls back.
    property ProductsViewState viewState: null
    // The products screen's size.
    property real hostWidth: 0
    property real hostHeight: 0
    // The open product (a ProductRow's roles).
    readonly property var product: ProductsState.selectedProduct ?? ({})
    // The side panel's 30 % share of the body's room; the picture asks for no more than this.
    readonly property real sideShare: Math.max(0, (0.95 * hostWidth - 48 - 32) * 0.3)
    readonly property ProductDetailHeader header: header
    readonly property ProductDetailPanel sidePanel: side
    readonly property ProductDetailPanel mainPanel: main
    readonly property ProductImageCard imageCard: imageCard
    // The date-range box, "Compara" and "Añadir" are what the form's pop-ups open from.
    readonly property ProductControlsRow controlsRow: controlsRow

    objectName: "product-detail-form"

    // The date-range picker shown last and the pop-up id it was given (0 = none recorded). Ids
    // count up and are never reused, so a stale one closes nothing.
    property int dateRangePopupId: 0
    property int dateRangePopupCount: 0
    property DateRangePicker dateRangePicker: null

    // What the controls row's date-range box opens: the two-month period picker, built afresh on
    // every opening and shown 36 below the box's top-left corner, after closing the one recorded
    // before. `anchor` is the box; without it the form finds its "date-range-box".
    function openDateRangePicker(anchor) {
        const box = anchor ?? namedItem(form, "date-range-box") ?? card
        const picker = dateRangePickerComponent.createObject(box, {
            viewState: form.viewState,
            popupId: ++form.dateRangePopupCount
        }) as DateRangePicker
        closeDateRangePopup()
        picker.closePopup.connect(form.closeDateRangePopup)
        picker.open()
        form.dateRangePicker = picker
        form.dateRangePopupId = picker.popupId
    }

    // Takes the recorded picker id (leaving 0) and closes that picker if it is still shown.
    function closeDateRangePopup() {
        const id = dateRangePopupId
        dateRangePopupId = 0
        if (id !== 0 && dateRangePicker !== null && dateRangePicker.popupId === id)
            dateRangePicker.close()
    }

    // The first item under `item` (itself included) whose object name is `name`, or null.
    function namedItem(item: Item, name: string): Item {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = namedItem(item.children[i], name)
            if (found !== null)
                return found
        }
        return null
    }

    Component {
        id: dateRangePickerComponent
        DateRangePicker {}
    }

    // What the controls row's "Añadir" opens: the list of the hidden analytics charts, right
    // edge on the button's right edge and top 36 below the button's top. `anchor` (optional) is
    // the "Añadir" button itself; without it the list opens at the main panel's top right. A list
    // still on show is closed first, so there is never more than one.
    function openChartList(anchor) {
        const popup = chartListComponent.createObject(anchor ?? main) as ChartListPopup
        closeChartList()
        popup.open()
        chartList = popup
    }

    // Closes the chart list on show, if any.
    function closeChartList() {
        const popup = chartList
        chartList = null
        if (popup !== null)
            popup.close()
    }

    // The chart list on show (see openChartList), or null.
    property ChartListPopup chartList: null

    // The list reads the form from inside a component, which Qt 6.4's qmllint cannot follow.
    Component {
        id: chartListComponent

        ChartListPopup {
            placeX: (parent?.width ?? 0) - 240
            placeY: 36
            viewState: form.viewState // qmllint disable unqualified
            onCloseRequested: form.closeChartList() // qmllint disable unqualified
        }
    }

    // The picture preview shown last, null once it has closed.
    property ImagePreviewPopup imagePreview: null

    // Shows the open product's picture enlarged over the image card, 10 in from its corner; a
    // preview still open is closed first, so there is never more than one.
    function openImagePreview() {
        const next = imagePreviewComponent.createObject(imageCard) as ImagePreviewPopup
        // The preview follows the open product while it is shown.
        next.source = Qt.binding(() => form.product.image ?? "")
        if (form.imagePreview !== null)
            form.imagePreview.close()
        next.open()
        form.imagePreview = next
    }

    Component {
        id: imagePreviewComponent

        ImagePreviewPopup {
            id: preview

            onClosed: preview.destroy()
        }
    }

    Item {
        objectName: "form-shadow"
        x: (form.hostWidth - 0.95 * form.hostWidth) / 2
        y: (form.hostHeight - 0.95 * form.hostHeight) / 2
        width: 0.95 * form.hostWidth
        height: 0.95 * form.hostHeight

        CardShadow {
            anchors.fill: card
            radius: 16
            blur: 32
            color: Colors.previewShadow
        }

        Rectangle {
            id: card
            objectName: "form-card"
            anchors.fill: parent
            color: Colors.white
            border.width: 1
            border.color: Colors.slate200
            radius: 16

            // A click on the card itself is the form's, not the dimmed screen's beneath it.
            MouseArea {
                anchors.fill: parent
            }

            BoxLayout {
                objectName: "card-column"
                anchors.fill: parent
                orientation: Qt.Vertical
                padding: 24
                spacing: 20

                // The header bar scrolls sideways where the card is narrower than its buttons
                // need, so that every one of them stays within reach; its scroll bar then shows
                // in the gap under it, over nothing.
                Flickable {
                    id: headerStrip
                    objectName: "header-strip"
                    BoxLayout.fixedHeight: 48
                    clip: true
                    contentWidth: Math.max(width, header.minimumWidth)
                    contentHeight: 48
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    interactive: contentWidth > width

                    ScrollBar.horizontal: SidewaysScrollBar {
                        objectName: "header-scroll-bar"
                        view: headerStrip
                        parent: card
                        x: headerStrip.x
                        y: headerStrip.y + 48 + (20 - height) / 2
                        width: headerStrip.width
                    }

                    ProductDetailHeader {
                        id: header
                        width: headerStrip.contentWidth
                        height: 48
                        product: form.product
                    }
                }

                Rectangle {
                    objectName: "header-divider"
                    BoxLayout.fixedHeight: 1
                    color: Colors.slate100
                }

                // Each panel's sideways scroll bar shows in the card's padding under it, over
                // nothing, while the panel's column is wider than the panel.
                BoxLayout {
                    id: body
                    objectName: "form-body"
                    orientation: Qt.Horizontal
                    spacing: 32
                    BoxLayout.verticalStretch: 1

                    ProductDetailPanel {
                        id: side
                        objectName: "side-panel"
                        BoxLayout.horizontalStretch: 30

                        ScrollBar.horizontal: SidewaysScrollBar {
                            objectName: "side-scroll-bar"
                            view: side
                            parent: card
                            x: body.x + side.x
                            y: body.y + body.height + (24 - height) / 2
                            width: side.width
                        }

                        ProductImageCard {
                            id: imageCard
                            source: form.product.image ?? ""
                            widthCap: form.sideShare
                            onPreviewRequested: form.openImagePreview()
                        }

                        ProductKeyFigures {
                            product: form.product
                        }

                        ProductDetailsBlock {
                            product: form.product
                        }

                        // images, notes and files block
                        ProductImagesBlock {
                            source: form.product.image ?? ""
                        }

                        ProductNotesBlock {
                        }

                        // reports list
                        ProductReportsList {
                        }
                    }

                    ProductDetailPanel {
                        id: main
                        objectName: "main-panel"
                        BoxLayout.horizontalStretch: 70

                        ScrollBar.horizontal: SidewaysScrollBar {
                            objectName: "main-scroll-bar"
                            view: main
                            parent: card
                            x: body.x + main.x
                            y: body.y + body.height + (24 - height) / 2
                            width: main.width
                        }

                        ProductDetailTitle {
                            objectName: "period-title"
                            text: qsTranslate("ProductsView", "Hoy")
                        }

                        ProductStockCards {
                            product: form.product
                        }

                        ProductDetailTitle {
                            objectName: "summary-title"
                            text: qsTranslate("ProductsView", "Resumen")
                        }

                        // controls row
                        ProductControlsRow {
                            id: controlsRow
                            viewState: form.viewState
                            onDateRangeClicked: form.openDateRangePicker(controlsRow.dateRangeBox)
                            onAddClicked: form.openChartList(controlsRow.addButton)
                        }

                        ProductFlowChart {
                            viewState: form.viewState
                        }

                        // analytics sections and stock chart
                        AnalyticsSections {
                            viewState: form.viewState
                            product: form.product
                        }

                        StockChartSection {
                            viewState: form.viewState
                        }

                        // sale price list
                        SalePriceList {
                            product: form.product
                        }

                        // purchase price list
                        PurchasePriceList {
                            product: form.product
                        }
                    }
                }
            }
        }
    }
}
