import QtQuick

// The stock chart's place in the detail form's analytics column: the chart exists while the
// products screen shows it, and is made afresh each time it comes back.
Loader {
    id: root

    // The products screen's analytics state; null while the screen goes away.
    property ProductsViewState viewState: null

    objectName: "stock-chart-place"
    active: viewState?.showStockChart ?? false

    sourceComponent: StockChart {
        viewState: root.viewState // qmllint disable unqualified
    }
}
