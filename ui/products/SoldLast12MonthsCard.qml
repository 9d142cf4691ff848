import QtQuick
import Dosario.Widgets

// The "Vendido últimos 12 meses" card: a sample figure of the units sold in a year.
StockInfoCard {
    cardTitle: qsTranslate("ProductsView", "Vendido últimos 12 meses")
    valueText: "15" + qsTranslate("ProductsView", " unidades")
    icon: StockCardIcons.bagIcon
    badgeBackground: Colors.lavenderTint20
    iconColor: Colors.brand
}
