import QtQuick
import Dosario.Core

// The stock figures of the open product under "Hoy": three rows of stock cards, 80 tall and 16
// apart; the cards of a row share the row's spare width equally.
BoxLayout {
    id: root

    property var product: ({})

    objectName: "stock-card-rows"
    orientation: Qt.Vertical
    spacing: 16
    BoxLayout.verticalStretch: 0

    BoxLayout {
        objectName: "stock-card-row"
        orientation: Qt.Horizontal
        spacing: 16
        BoxLayout.fixedHeight: 80

        TotalStockCard {
            objectName: "total-stock-card"
            product: root.product
        }

        SoldThisMonthCard {
            objectName: "sold-this-month-card"
        }

        StockAlarmCard {
            objectName: "stock-alarm-card"
        }
    }

    BoxLayout {
        objectName: "stock-card-row"
        orientation: Qt.Horizontal
        spacing: 16
        BoxLayout.fixedHeight: 80

        SoldLast12MonthsCard {
            objectName: "sold-last-year-card"
        }

        LastSaleDateCard {
            objectName: "last-sale-card"
        }

        SalesVelocityCard {
            objectName: "sales-velocity-card"
        }
    }

    BoxLayout {
        objectName: "stock-card-row"
        orientation: Qt.Horizontal
        spacing: 16
        BoxLayout.fixedHeight: 80

        CrossSellingCard {
            objectName: "cross-selling-card"
        }
    }
}
