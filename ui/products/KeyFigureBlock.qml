import QtQuick
import Dosario.Widgets

// One key figure of the product analytics on a key-figure card: its value, scale and day texts
// follow the open product, its line the selected period. In edit mode the card's "×" hides the
// figure; a click on the card hands the figure to the products screen's indicator detail.
IndicatorCard {
    id: block

    // Three cards share a row of the main panel, whatever its width; long titles are cut short.
    titleShrinks: true

    // Which figure (one of figures.keys).
    property string figure: "profitMargin"
    // The products screen's analytics state; null while the screen goes away.
    property ProductsViewState viewState: null
    // The open product (a ProductRow's roles).
    property var product: ({})

    readonly property KeyFigureTable figures: KeyFigureTable {}
    readonly property real scaleMax: figures.scaleMax(figure, product)
    readonly property string unit: figures.unit(figure)
    readonly property var pointTexts: figures.pointValues(figure, product)
    readonly property var figureYs: figures.entry(figure).ys

    // The products screen holding this block: the nearest enclosing item that opens the
    // indicator detail; null once the block is no longer part of one.
    function productsView(): var {
        for (let p = block.parent; p; p = p.parent) {
            if (typeof p["openIndicatorDetail"] === "function")
                return p
        }
        return null
    }

    // Copies the six day points into the indicator detail, then opens it with this figure's
    // texts, line, scale and unit, all as they are at this moment.
    function handOver() {
        const labels = [block.point0Label, block.point1Label, block.point2Label,
                        block.point3Label, block.point4Label, block.point5Label]
        const values = [block.point0Value, block.point1Value, block.point2Value,
                        block.point3Value, block.point4Value, block.point5Value]
        const xs = [block.point0X, block.point1X, block.point2X, block.point3X, block.point4X,
                    block.point5X]
        const ys = [block.point0Y, block.point1Y, block.point2Y, block.point3Y, block.point4Y,
                    block.point5Y]
        for (let k = 0; k < 6; ++k) {
            const n = k + 1
            const fields = [["X", xs[k]], ["Y", ys[k]], ["Label", labels[k]],
                            ["Value", values[k]]]
            for (const f of fields) {
                const target = productsView()
                if (target === null)
                    return
                target["indicatorPoint" + n + f[0]] = f[1]
            }
        }
        const counted = productsView()
        if (counted === null)
            return
        counted.indicatorPointCount = 6
        const view = productsView()
        if (view !== null)
            view.openIndicatorDetail(block.title, block.infoText, block.value, block.sparklinePath,
                                     block.maxValue, block.valueSuffix)
    }

    objectName: "key-figure-" + figure
    title: figures.title(figure)
    infoText: figures.formula(figure)
    description: infoText
    value: figures.value(figure, product)
    sparklinePath: figures.path(figure, viewState?.selectedPeriod ?? "")
    maxValue: scaleMax
    valueSuffix: unit
    startLabel: viewState?.flowChartStartLabel ?? ""
    endLabel: viewState?.flowChartEndLabel ?? ""
    closable: viewState?.editing ?? false
    pointCount: 6
    point0Label: figures.dayLabels[0]
    point1Label: figures.dayLabels[1]
    point2Label: figures.dayLabels[2]
    point3Label: figures.dayLabels[3]
    point4Label: figures.dayLabels[4]
    point5Label: figures.dayLabels[5]
    point0Value: pointTexts[0]
    point1Value: pointTexts[1]
    point2Value: pointTexts[2]
    point3Value: pointTexts[3]
    point4Value: pointTexts[4]
    point5Value: pointTexts[5]
    point0X: figures.dayXs[0]
    point1X: figures.dayXs[1]
    point2X: figures.dayXs[2]
    point3X: figures.dayXs[3]
    point4X: figures.dayXs[4]
    point5X: figures.dayXs[5]
    point0Y: figureYs[0]
    point1Y: figureYs[1]
    point2Y: figureYs[2]
    point3Y: figureYs[3]
    point4Y: figureYs[4]
    point5Y: figureYs[5]

    onClicked: block.handOver()
    onCloseClicked: figures.hide(block.viewState, block.figure)
}
