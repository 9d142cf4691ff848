import QtQuick
import Dosario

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

    objectName: "product-detail-form"

    // What the controls row's date-range box opens: the two-month period picker.
    function openDateRangePicker() {
    }

    // What the controls row's "Añadir" opens: the list of the hidden analytics charts.
    function openChartList() {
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

                ProductDetailHeader {
                    id: header
                    BoxLayout.fixedHeight: 48
                    product: form.product
                }

                Rectangle {
                    objectName: "header-divider"
                    BoxLayout.fixedHeight: 1
                    color: Colors.slate100
                }

                BoxLayout {
                    objectName: "form-body"
                    orientation: Qt.Horizontal
                    spacing: 32
                    BoxLayout.verticalStretch: 1

                    ProductDetailPanel {
                        id: side
                        objectName: "side-panel"
                        BoxLayout.horizontalStretch: 30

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

                        Text {
                            objectName: "period-title"
                            BoxLayout.fixedHeight: 32
                            BoxLayout.horizontalStretch: 0
                            text: qsTranslate("ProductsView", "Hoy")
                            textFormat: Text.PlainText
                            color: Colors.slate800
                            font.pixelSize: 22
                            font.weight: Font.Bold
                            verticalAlignment: Text.AlignVCenter
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }

                        ProductStockCards {
                            product: form.product
                        }

                        Text {
                            objectName: "summary-title"
                            BoxLayout.fixedHeight: 32
                            BoxLayout.horizontalStretch: 0
                            text: qsTranslate("ProductsView", "Resumen")
                            textFormat: Text.PlainText
                            color: Colors.slate800
                            font.pixelSize: 22
                            font.weight: Font.Bold
                            verticalAlignment: Text.AlignVCenter
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }

                        // controls row

                        // Room for the purchases and sales chart, which has no height limit of
                        // its own.
                        Item {
                            objectName: "chart-card-place"
                            BoxLayout.verticalStretch: 0
                        }

                        // analytics sections and stock chart

                        // sale price list

                        // purchase price list
                    }
                }
            }
        }
    }
}
