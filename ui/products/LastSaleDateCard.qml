import QtQuick
import Dosario.Widgets

// The "Fecha de última venta" card: a sample date of the last sale.
StockInfoCard {
    cardTitle: qsTranslate("ProductsView", "Fecha de última venta")
    valueText: "11/10/2026"
    icon: StockCardIcons.calendarIcon
    badgeBackground: Colors.roseTint20
    iconColor: Colors.brand
}
