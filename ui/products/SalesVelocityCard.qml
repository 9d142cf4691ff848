import QtQuick
import Dosario.Widgets

// The "Velocidad de ventas" card: how fast the product sells, a sample figure in units a month.
StockInfoCard {
    cardTitle: qsTranslate("ProductsView", "Velocidad de ventas")
    valueText: "3,2" + qsTranslate("ProductsView", " unidades/mes")
    icon: StockCardIcons.pulseIcon
    badgeBackground: Colors.limeTint20
    iconColor: Colors.brand
}
