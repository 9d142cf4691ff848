import QtQuick
import Dosario.Widgets

// A key-figure card and a trend chart, for screenshots
// (scripts/screenshot tests/ui/screens/KeyFigureCard.qml out.png --hover 150,170).
Rectangle {
    width: 980
    height: 420
    color: Colors.slate50

    IndicatorCard {
        x: 24
        y: 24
        width: 400
        height: 340
        title: "Margen de Beneficio (%)"
        value: "32,5%"
        infoText: "Fórmula: ((Precio Venta - Precio Coste) / Precio Venta) * 100"
        sparklinePath: "M 0 80 L 20 60 L 40 40 L 60 45 L 80 20 L 100 10"
        maxValue: 100
        valueSuffix: "%"
        closable: true
        pointCount: 6
        point0Label: "31 may"; point0Value: "20%"; point0X: 0; point0Y: 80
        point1Label: "1 jun"; point1Value: "40%"; point1X: 20; point1Y: 60
        point2Label: "2 jun"; point2Value: "60%"; point2X: 40; point2Y: 40
        point3Label: "3 jun"; point3Value: "55%"; point3X: 60; point3Y: 45
        point4Label: "4 jun"; point4Value: "80%"; point4X: 80; point4Y: 20
        point5Label: "5 jun"; point5Value: "90%"; point5X: 100; point5Y: 10
    }

    TrendChart {
        x: 448
        y: 24
        width: 508
        height: 260
        title: "Compras y Ventas"
        firstSeriesPath: "M 0 90 L 25 30 L 50 85 L 75 40 L 100 75"
        secondSeriesPath: "M 0 60 L 25 70 L 50 35 L 75 55 L 100 20"
        maxValue: 2500
        valueSuffix: " €"
        startLabel: "1 may"
        endLabel: "31 may"
    }

    Row {
        x: 448
        y: 310
        spacing: 12
        OrderBadge { text: "Recibido" }
        OrderBadge { text: "Pendiente" }
        OrderBadge { text: "Incidencia" }
        OrderBadge { text: "" }
    }
}
