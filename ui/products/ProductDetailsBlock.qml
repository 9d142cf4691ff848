import QtQuick
import Dosario.Core

// The open product's national code, taxes and description; a zero tax reads "Exento" and the
// description wraps at the panel's width.
BoxLayout {
    id: root

    property var product: ({})
    readonly property string retention: root.product.retention ?? ""

    objectName: "details-block"
    orientation: Qt.Vertical
    spacing: 12
    BoxLayout.verticalStretch: 0
    BoxLayout.horizontalStretch: 0

    ProductDetailPair {
        objectName: "sku-pair"
        spacingBelowLabel: 2
        label: qsTranslate("ProductsView", "SKU")
        value: root.product.cn ?? ""
        valueSize: 13
        valueWeight: Font.DemiBold
    }

    ProductDetailPair {
        objectName: "taxes-pair"
        spacingBelowLabel: 2
        label: qsTranslate("ProductsView", "Impuestos")
        value: root.retention === "0,00 €" ? qsTranslate("ProductsView", "Exento") : root.retention
        valueSize: 13
        valueWeight: Font.DemiBold
    }

    ProductDetailPair {
        objectName: "description-pair"
        spacingBelowLabel: 2
        label: qsTranslate("ProductsView", "Descripción")
        value: root.product.description ?? ""
        valueSize: 13
        valueWeight: Font.Normal
        wrapValue: true
    }
}
