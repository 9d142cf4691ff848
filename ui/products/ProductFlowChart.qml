import QtQuick
import Dosario.Core
import Dosario.Widgets

// The detail form's purchases and sales chart card: the period's purchases and sales as two
// lines, the scale in euros up to the period's sample maximum and the period's first and last day
// under the plot. Everything follows the products screen's selected period; while the screen is
// going away (no state) the lines and labels are empty and the scale tops out at 300.
TrendChart {
    property ProductsViewState viewState: null

    objectName: "chart-card"
    title: qsTranslate("ProductsView", "Entradas vs Salidas (Compras vs Ventas)")
    firstSeriesPath: viewState?.flowChartPathA ?? ""
    secondSeriesPath: viewState?.flowChartPathB ?? ""
    startLabel: viewState?.flowChartStartLabel ?? ""
    endLabel: viewState?.flowChartEndLabel ?? ""
    maxValue: ProductFlowFigures.maxValue(viewState?.selectedPeriod ?? "")
    valueSuffix: " €"
    BoxLayout.normalize: true
}
