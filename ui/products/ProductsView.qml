import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The products screen: the inventory list (title bar, table card, pager) in one column, then its
// overlays (export menu, notice, picture preview, detail backdrop and form, indicator detail).
// It also holds the state that the rest of the products screen shares: column widths, periods,
// indicator detail and chart flags. The list and its flags live in ProductsState.
Rectangle {
    id: root

    // Size of the screen; every column width follows the width.
    property real tableWidth: width
    property real tableHeight: height

    // The fourteen column widths: their shares of the screen, widened where a title or a figure
    // needs it (see ProductColumns).
    readonly property real cnColumnWidth: tableCard.widths[0]
    readonly property real imageColumnWidth: tableCard.widths[1]
    readonly property real productColumnWidth: tableCard.widths[2]
    readonly property real stockColumnWidth: tableCard.widths[3]
    readonly property real rotationColumnWidth: tableCard.widths[4]
    readonly property real stockLevelColumnWidth: tableCard.widths[5]
    readonly property real costColumnWidth: tableCard.widths[6]
    readonly property real comparePriceColumnWidth: tableCard.widths[7]
    readonly property real costValueColumnWidth: tableCard.widths[8]
    readonly property real saleValueColumnWidth: tableCard.widths[9]
    readonly property real subtotalColumnWidth: tableCard.widths[10]
    readonly property real retentionColumnWidth: tableCard.widths[11]
    readonly property real totalColumnWidth: tableCard.widths[12]
    readonly property real registeredAtColumnWidth: tableCard.widths[13]
    // Width of the header row, the totals row and every product row: the screen width less 80,
    // more when the columns need it, and then the table scrolls sideways.
    readonly property real tableBodyWidth: tableCard.rowWidth
    // The scrolling list of product rows and its position: 0 at the top, negative when scrolled.
    readonly property ListView productList: tableCard.list
    readonly property real tableViewportY: tableCard.viewportY

    // The detail form's state (see ProductsViewState), under the screen's own names.
    ProductsViewState {
        id: viewState
    }
    readonly property ProductsViewState viewState: viewState
    property alias rangeStartDate: viewState.rangeStartDate
    property alias rangeEndDate: viewState.rangeEndDate
    property alias compareStartText: viewState.compareStartText
    property alias compareEndText: viewState.compareEndText
    property alias compareEnabled: viewState.compareEnabled
    property alias comparePeriod: viewState.comparePeriod
    property alias selectedPeriod: viewState.selectedPeriod
    property alias flowChartPathA: viewState.flowChartPathA
    property alias flowChartPathB: viewState.flowChartPathB
    property alias flowChartStartLabel: viewState.flowChartStartLabel
    property alias flowChartEndLabel: viewState.flowChartEndLabel
    property alias periodTrendPath: viewState.periodTrendPath
    property alias compareTrendPath: viewState.compareTrendPath
    property alias editing: viewState.editing
    property alias showProfitMargin: viewState.showProfitMargin
    property alias showNetSales: viewState.showNetSales
    property alias showUnitsSold: viewState.showUnitsSold
    property alias showStockTurnover: viewState.showStockTurnover
    property alias showCoverageDays: viewState.showCoverageDays
    property alias showSafetyStock: viewState.showSafetyStock
    property alias showDirectSalesRate: viewState.showDirectSalesRate
    property alias showPurchaseFrequency: viewState.showPurchaseFrequency
    property alias showLossRate: viewState.showLossRate
    property alias showStockChart: viewState.showStockChart

    // The key-figure detail panel and what it shows: the figure's title, its description (the
    // formula), its value text and its trend line's path commands (texts 1 to 4), the top of the
    // chart's value axis and the unit of its labels, and the six chart points.
    property bool indicatorDetailVisible: false
    property string indicatorDetailText1: ""
    property string indicatorDetailText2: ""
    property string indicatorDetailText3: ""
    property string indicatorDetailText4: ""
    property real indicatorDetailNumber: 100.0
    property string indicatorDetailUnit: ""
    property int indicatorPointCount: 6
    property string indicatorPoint1Label: ""
    property string indicatorPoint2Label: ""
    property string indicatorPoint3Label: ""
    property string indicatorPoint4Label: ""
    property string indicatorPoint5Label: ""
    property string indicatorPoint6Label: ""
    property string indicatorPoint1Value: ""
    property string indicatorPoint2Value: ""
    property string indicatorPoint3Value: ""
    property string indicatorPoint4Value: ""
    property string indicatorPoint5Value: ""
    property string indicatorPoint6Value: ""
    property real indicatorPoint1X: 0
    property real indicatorPoint2X: 0
    property real indicatorPoint3X: 0
    property real indicatorPoint4X: 0
    property real indicatorPoint5X: 0
    property real indicatorPoint6X: 0
    property real indicatorPoint1Y: 0
    property real indicatorPoint2Y: 0
    property real indicatorPoint3Y: 0
    property real indicatorPoint4Y: 0
    property real indicatorPoint5Y: 0
    property real indicatorPoint6Y: 0

    // What the screen shows over its dimmed list while a product's detail is open, and the
    // key-figure detail panel; each exists only while its flag holds.
    property Component detailForm: ProductDetailForm {
        viewState: root.viewState // qmllint disable unqualified
        hostWidth: root.tableWidth // qmllint disable unqualified
        hostHeight: root.tableHeight // qmllint disable unqualified
    }
    property Component indicatorDetailPanel: IndicatorDetailDialog {
        // qmllint disable unqualified
        title: root.indicatorDetailText1
        description: root.indicatorDetailText2
        value: root.indicatorDetailText3
        trendPath: root.indicatorDetailText4
        axisMax: root.indicatorDetailNumber
        unit: root.indicatorDetailUnit
        pointCount: root.indicatorPointCount
        pointDates: [root.indicatorPoint1Label, root.indicatorPoint2Label, root.indicatorPoint3Label,
                     root.indicatorPoint4Label, root.indicatorPoint5Label, root.indicatorPoint6Label]
        pointValues: [root.indicatorPoint1Value, root.indicatorPoint2Value, root.indicatorPoint3Value,
                      root.indicatorPoint4Value, root.indicatorPoint5Value, root.indicatorPoint6Value]
        pointXs: [root.indicatorPoint1X, root.indicatorPoint2X, root.indicatorPoint3X,
                  root.indicatorPoint4X, root.indicatorPoint5X, root.indicatorPoint6X]
        pointYs: [root.indicatorPoint1Y, root.indicatorPoint2Y, root.indicatorPoint3Y,
                  root.indicatorPoint4Y, root.indicatorPoint5Y, root.indicatorPoint6Y]
        startLabel: root.flowChartStartLabel
        endLabel: root.flowChartEndLabel
        onCloseRequested: root.indicatorDetailVisible = false
        // qmllint enable unqualified
    }

    // Stores the chosen key figure's texts, number and unit, then shows its detail panel.
    function openIndicatorDetail(text1: string, text2: string, text3: string, text4: string,
                                 number: real, unit: string) {
        indicatorDetailText1 = text1
        indicatorDetailText2 = text2
        indicatorDetailText3 = text3
        indicatorDetailText4 = text4
        indicatorDetailNumber = number
        indicatorDetailUnit = unit
        indicatorDetailVisible = true
    }

    // Opens the detail of the key figure `key` with the axis top and unit of that figure for the
    // selected product (see indicatorAxisMax and indicatorUnit).
    function openKeyFigureDetail(key: string, title: string, description: string, value: string,
                                 trendPath: string) {
        openIndicatorDetail(title, description, value, trendPath,
                            indicatorAxisMax(key, ProductsState.selectedProduct),
                            indicatorUnit(key))
    }

    // The top of the value axis with which a key figure's detail opens, from the product's stock
    // and sale price (`comparePriceAmount`). Keys: "profit-margin", "net-sales", "units-sold",
    // "stock-turnover", "coverage-days", "safety-stock", "direct-sales-rate",
    // "purchase-frequency", "loss-rate"; an unknown key gives 100. A missing product or field
    // counts as 0.
    function indicatorAxisMax(key: string, product: var): real {
        const figure = keyFigureName(key)
        return keyFigures.keys.includes(figure) ? Math.fround(keyFigures.scaleMax(figure, product))
                                                : 100
    }

    // The unit suffix of a key figure's axis labels (keys as for indicatorAxisMax).
    function indicatorUnit(key: string): string {
        const figure = keyFigureName(key)
        return keyFigures.keys.includes(figure) ? keyFigures.unit(figure) : ""
    }

    // "net-sales" → "netSales": the key figures' own names.
    function keyFigureName(key: string): string {
        const words = key.split("-")
        return words[0] + words.slice(1).map(w => w.charAt(0).toUpperCase() + w.slice(1)).join("")
    }

    // The key figures' scales and units, shared with the analytics cards.
    KeyFigureTable {
        id: keyFigures
    }

    color: Colors.surface

    BoxLayout {
        objectName: "main-column"
        width: root.tableWidth
        height: root.tableHeight
        orientation: Qt.Vertical
        padding: 24
        spacing: 16

        ProductsTitleBar {
            BoxLayout.fixedHeight: 48
        }

        ProductsTableCard {
            id: tableCard
            BoxLayout.minimumHeight: 169
            BoxLayout.verticalStretch: 1
            tableWidth: root.tableWidth
        }

        ProductsPager {
            BoxLayout.fixedHeight: 40
        }
    }

    // The overlays read `root`: Qt 6.4's Loader cannot create bound components, so those lines
    // carry a lint exception for the unqualified lookup.
    Loader {
        objectName: "export-menu-place"
        active: ProductsState.exportMenuOpen
        sourceComponent: InventoryExportMenu {
            screenWidth: root.tableWidth // qmllint disable unqualified
        }
    }

    Loader {
        objectName: "notice-place"
        active: ProductsState.noticeText !== ""
        sourceComponent: ProductsNoticeToast {
            screenWidth: root.tableWidth // qmllint disable unqualified
            screenHeight: root.tableHeight // qmllint disable unqualified
        }
    }

    Loader {
        objectName: "preview-place"
        active: ProductsState.popupOpen
        sourceComponent: ProductImageHoverPreview {
            screenWidth: root.tableWidth // qmllint disable unqualified
            screenHeight: root.tableHeight // qmllint disable unqualified
        }
    }

    // The product's detail: the backdrop and the form over it, covering the list and its menus.
    Item {
        objectName: "detail-place"
        width: root.tableWidth
        height: root.tableHeight
        Covering.active: ProductsState.detailOpen

        Loader {
            objectName: "backdrop-place"
            width: root.tableWidth
            height: root.tableHeight
            active: ProductsState.detailOpen
            sourceComponent: ProductDetailBackdrop {}
        }

        Loader {
            objectName: "detail-form-place"
            width: root.tableWidth
            height: root.tableHeight
            active: ProductsState.detailOpen && root.detailForm !== null
            sourceComponent: root.detailForm
        }
    }

    Loader {
        objectName: "indicator-detail-place"
        width: root.tableWidth
        height: root.tableHeight
        active: root.indicatorDetailVisible && root.indicatorDetailPanel !== null
        Covering.active: active
        sourceComponent: root.indicatorDetailPanel
    }
}
