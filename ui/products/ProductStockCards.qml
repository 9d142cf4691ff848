import QtQuick
import Dosario

// The stock figures of the open product under "Hoy": rows of stock cards, 80 tall and 16
// apart; the cards of a row share the row's spare width equally.
BoxLayout {
    id: root

    property var product: ({})

    readonly property string packageIcon: "M 16.5 9.4 L 7.5 4.21 "
        + "M 12 22.08 L 12 12 L 3 6.92 L 3 17.08 Z M 12 12 L 21 6.92 L 21 17.08 L 12 22.08 Z "
        + "M12 22.08V12 M12 2L3 6.92 12 12 21 6.92 12 2z"
    readonly property string trendIcon: "M 23 6 L 13.5 15.5 L 8.5 10.5 L 1 18 M 17 6 L 23 6 L 23 12"
    readonly property string bellIcon: "M18 8A6 6 0 0 0 6 8c0 7-3 9-3 9h18s-3-2-3-9 "
        + "M13.73 21a2 2 0 0 1-3.46 0"
    readonly property string bagIcon: "M6 2L3 6v14a2 2 0 0 0 2 2h14a2 2 0 0 0 2-2V6l-3-4z "
        + "M 3 6 L 21 6 M16 10a4 4 0 0 1-8 0"
    readonly property string calendarIcon: "M 5 4 H 19 A 2 2 0 0 1 21 6 V 20 A 2 2 0 0 1 19 22 "
        + "H 5 A 2 2 0 0 1 3 20 V 6 A 2 2 0 0 1 5 4 Z M 16 2 V 6 M 8 2 V 6 M 3 10 H 21"

    objectName: "stock-card-rows"
    orientation: Qt.Vertical
    spacing: 16
    BoxLayout.verticalStretch: 0

    BoxLayout {
        objectName: "stock-card-row"
        orientation: Qt.Horizontal
        spacing: 16
        BoxLayout.fixedHeight: 80

        StockInfoCard {
            objectName: "total-stock-card"
            cardTitle: qsTranslate("ProductsView", "Total stock")
            valueText: Number(root.product.stock ?? 0).toFixed(0)
                       + qsTranslate("ProductsView", " unidades")
            detailText: qsTranslate("ProductsView", "Coste total ") + (root.product.costValue ?? "")
            icon: root.packageIcon
            badgeBackground: Colors.emerald100
            iconColor: Colors.emerald500
        }

        StockInfoCard {
            objectName: "sold-this-month-card"
            cardTitle: qsTranslate("ProductsView", "Vendido este mes")
            valueText: "7" + qsTranslate("ProductsView", " unidades")
            detailText: "↓ -75%"
            detailColor: Colors.red500
            detailWeight: Font.DemiBold
            icon: root.trendIcon
            badgeBackground: Colors.blue100
            iconColor: Colors.blue500
        }

        StockInfoCard {
            objectName: "stock-alarm-card"
            cardTitle: qsTranslate("ProductsView", "Alarma de stock")
            icon: root.bellIcon
            badgeBackground: Colors.amber100
            iconColor: Colors.amber500
            figure: Rectangle {
                objectName: "action-button"
                implicitWidth: alarmLabel.implicitWidth + 16
                implicitHeight: 24
                radius: 4
                color: alarmTouch.containsMouse ? Colors.brandHover : Colors.brand

                Text {
                    id: alarmLabel
                    objectName: "action-label"
                    x: 8
                    width: parent.width - 16
                    height: 24
                    text: qsTranslate("ProductsView", "Asignar alarma de stock")
                    textFormat: Text.PlainText
                    color: Colors.white
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                MouseArea {
                    id: alarmTouch
                    objectName: "action-touch"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                }
            }
        }
    }

    BoxLayout {
        objectName: "stock-card-row"
        orientation: Qt.Horizontal
        spacing: 16
        BoxLayout.fixedHeight: 80

        StockInfoCard {
            objectName: "sold-last-year-card"
            cardTitle: qsTranslate("ProductsView", "Vendido últimos 12 meses")
            valueText: "15" + qsTranslate("ProductsView", " unidades")
            icon: root.bagIcon
            badgeBackground: Colors.lavenderTint20
            iconColor: Colors.brand
        }

        StockInfoCard {
            objectName: "last-sale-card"
            cardTitle: qsTranslate("ProductsView", "Fecha de última venta")
            valueText: "11/10/2026"
            icon: root.calendarIcon
            badgeBackground: Colors.roseTint20
            iconColor: Colors.brand
        }
    }
}
