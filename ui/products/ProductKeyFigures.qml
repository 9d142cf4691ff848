import QtQuick
import Dosario.Core
import Dosario.Widgets

// The four key figures of the open product side by side: stock (in units, green), sale price,
// purchase price and cost; the width left over is shared equally between them.
BoxLayout {
    id: root

    property var product: ({})

    objectName: "key-figures-grid"
    orientation: Qt.Horizontal
    spacing: 12
    BoxLayout.fixedHeight: 48
    BoxLayout.verticalStretch: 0
    BoxLayout.horizontalStretch: 0

    ProductDetailPair {
        objectName: "stock-figure"
        BoxLayout.fixedHeight: 48
        label: qsTranslate("ProductsView", "Stock")
        value: Number(root.product.stock ?? 0).toFixed(0) + qsTranslate("ProductsView", " ud")
        valueColor: Colors.emerald500
    }

    ProductDetailPair {
        objectName: "price-figure"
        BoxLayout.fixedHeight: 48
        label: qsTranslate("ProductsView", "Precio")
        value: root.product.comparePrice ?? ""
    }

    ProductDetailPair {
        objectName: "purchase-price-figure"
        BoxLayout.fixedHeight: 48
        label: qsTranslate("ProductsView", "Precio compra")
        value: root.product.cost ?? ""
    }

    ProductDetailPair {
        objectName: "cost-figure"
        BoxLayout.fixedHeight: 48
        label: qsTranslate("ProductsView", "Coste")
        value: root.product.cost ?? ""
    }
}
