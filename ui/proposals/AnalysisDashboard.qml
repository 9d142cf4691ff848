import QtQuick
import Dosario.Core
import Dosario.Widgets

// The analysis dashboard under the proposal table, for the product selected in the workspace:
// the caption with its name and code and its 12-month total, the seasonality, sales-mix and
// coverage cards, then the monthly chart and the quarter, supply and recommendation cards.
// Display only; its figures are fixed samples per national code.
BoxLayout {
    id: root

    property string cn: ""
    property string productName: ""
    property int unitsTotal: 0
    property var barHeights: []
    property var quarterBarHeights: []

    orientation: Qt.Vertical
    alignment: BoxLayout.Stretch
    padding: 12
    spacing: 8

    BoxLayout {
        objectName: "analysis-header"
        orientation: Qt.Horizontal
        alignment: BoxLayout.SpaceBetween
        BoxLayout.fixedHeight: 20

        Text {
            objectName: "analysis-title"
            text: qsTranslate("MainView", "DASHBOARD ANALÍTICO MULTI-MÉTRICA:") + " "
                + root.productName + " (CN: " + root.cn + ")"
            textFormat: Text.PlainText
            font.family: "Segoe UI"
            font.pixelSize: 11
            font.weight: 700
            color: Colors.brand
            verticalAlignment: Text.AlignVCenter
            BoxLayout.fixedHeight: 20
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Text {
            objectName: "analysis-sales-total"
            text: qsTranslate("MainView", "Venta Total 12m:") + " " + root.unitsTotal + " uds"
            font.family: "Segoe UI"
            font.pixelSize: 11
            font.weight: 600
            color: Colors.slate500
            verticalAlignment: Text.AlignVCenter
            BoxLayout.fixedHeight: 20
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    BoxLayout {
        objectName: "analysis-card-row"
        orientation: Qt.Horizontal
        alignment: BoxLayout.Stretch
        spacing: 12
        BoxLayout.fixedHeight: 80

        SeasonalityCard {
            BoxLayout.horizontalStretch: 4
            BoxLayout.preferredWidth: 0
            BoxLayout.minimumWidth: 0
        }

        SalesMixCard {
            BoxLayout.horizontalStretch: 3
            BoxLayout.preferredWidth: 0
            BoxLayout.minimumWidth: 0
        }

        CoverageCard {
            BoxLayout.horizontalStretch: 3
            BoxLayout.preferredWidth: 0
            BoxLayout.minimumWidth: 0
        }
    }

    BoxLayout {
        objectName: "analysis-chart-row"
        orientation: Qt.Horizontal
        alignment: BoxLayout.Stretch
        spacing: 12
        BoxLayout.verticalStretch: 1
        BoxLayout.minimumHeight: 0
        BoxLayout.preferredHeight: 0

        MonthlySalesChart {
            barHeights: root.barHeights
            BoxLayout.horizontalStretch: 6
            BoxLayout.preferredWidth: 0
            BoxLayout.minimumWidth: 0
        }

        QuarterCard {
            barHeights: root.quarterBarHeights
            BoxLayout.horizontalStretch: 3
            BoxLayout.preferredWidth: 0
            BoxLayout.minimumWidth: 0
        }

        SupplyCard {
            BoxLayout.horizontalStretch: 3
            BoxLayout.preferredWidth: 0
            BoxLayout.minimumWidth: 0
        }

        RecommendationCard {
            BoxLayout.horizontalStretch: 3
            BoxLayout.preferredWidth: 0
            BoxLayout.minimumWidth: 0
        }
    }
}
