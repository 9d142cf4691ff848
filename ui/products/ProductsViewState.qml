import QtQml

// What the product detail form shows and changes besides the product itself: the periods and
// the comparison of its analytics, its edit mode, which analytics blocks show and the purchases
// and sales chart of the period. The products screen owns it, so it outlives a closed form.
QtObject {
    // The selected and comparison periods of the analytics, with their sample dates.
    property string rangeStartDate: "30 / 05 / 2026"
    property string rangeEndDate: "05 / 06 / 2026"
    property string compareStartText: "23 / 05 / 2026"
    property string compareEndText: "29 / 05 / 2026"
    property bool compareEnabled: true
    property string comparePeriod: "Período anterior"
    property string selectedPeriod: "Últimos 7 días"
    // The purchases and sales chart of the selected period: its two lines and its date labels
    // (a period of no preset shows the range's own dates).
    readonly property string flowChartPathA: ProductFlowFigures.firstPath(selectedPeriod)
    readonly property string flowChartPathB: ProductFlowFigures.secondPath(selectedPeriod)
    readonly property string flowChartStartLabel:
        ProductFlowFigures.startLabel(selectedPeriod, rangeStartDate)
    readonly property string flowChartEndLabel:
        ProductFlowFigures.endLabel(selectedPeriod, rangeEndDate)
    // The stock chart's line for the selected period and its comparison line.
    property string periodTrendPath: StockChartPaths.periodPath(selectedPeriod)
    property string compareTrendPath: StockChartPaths.comparePath(comparePeriod)

    // Edit mode of the detail form's analytics, and one flag per analytics block: the nine key
    // figures and the stock chart.
    property bool editing: false
    property bool showProfitMargin: true
    property bool showNetSales: true
    property bool showUnitsSold: true
    property bool showStockTurnover: true
    property bool showCoverageDays: true
    property bool showSafetyStock: true
    property bool showDirectSalesRate: true
    property bool showPurchaseFrequency: true
    property bool showLossRate: true
    property bool showStockChart: true
}
