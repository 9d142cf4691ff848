import QtQuick
import Dosario.Widgets

// One comparison period of the "Compara" pop-up. The current period shows in indigo at weight
// 600. A click makes the row's period the comparison period, switches the comparison on, asks for
// the pop-up to close and then writes the period's sample dates; "Personalizado" keeps the dates
// the user typed. Without the screen's state the click only closes the pop-up.
OptionRow {
    id: root

    property ProductsViewState viewState: null

    // The close request comes before the dates are written; the pop-up outlives the click.
    signal closeRequested()

    // The sample dates of a comparison period as [start, end], or null when it has none.
    function datesOf(period: string): var {
        switch (period) {
        case "Semana anterior":
            return ["23 / 05 / 2026", "29 / 05 / 2026"]
        case "Mes anterior":
            return ["01 / 05 / 2026", "31 / 05 / 2026"]
        case "Año anterior":
            return ["01 / 01 / 2025", "31 / 12 / 2025"]
        case "Período anterior":
            return ["24 / 05 / 2026", "30 / 05 / 2026"]
        default:
            return null
        }
    }

    objectName: "compare-period-row"
    rowHeight: 28
    radius: 4
    selected: (viewState?.comparePeriod ?? "") === label && viewState !== null

    onPicked: period => {
        if (root.viewState) {
            root.viewState.comparePeriod = period
            root.viewState.compareEnabled = true
        }
        root.closeRequested()
        const dates = root.datesOf(period)
        if (dates !== null && root.viewState) {
            root.viewState.compareStartText = dates[0]
            root.viewState.compareEndText = dates[1]
        }
    }
}
