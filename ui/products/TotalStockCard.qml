import QtQuick
import Dosario.Widgets

// The "Total stock" card: the open product's units in stock and their value at cost.
StockInfoCard {
    id: root

    property var product: ({})

    cardTitle: qsTranslate("ProductsView", "Total stock")
    valueText: Number(root.product.stock ?? 0).toFixed(0) + qsTranslate("ProductsView", " unidades")
    detailText: qsTranslate("ProductsView", "Coste total ") + (root.product.costValue ?? "")
    icon: StockCardIcons.packageIcon
    badgeBackground: Colors.emerald100
    iconColor: Colors.emerald500
}
