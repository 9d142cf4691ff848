import QtQuick
import Dosario.Widgets

// The "Vendido este mes" card: a sample figure with its fall against last month in red.
StockInfoCard {
    cardTitle: qsTranslate("ProductsView", "Vendido este mes")
    valueText: "7" + qsTranslate("ProductsView", " unidades")
    detailText: "↓ -75%"
    detailColor: Colors.red500
    detailWeight: Font.DemiBold
    icon: StockCardIcons.trendIcon
    badgeBackground: Colors.blue100
    iconColor: Colors.blue500
}
