import QtQuick
import Dosario.Core

// The three analytics sections of the product detail form, one under the other, 20 apart like
// the rest of the form's column: "Rentabilidad y Ventas", "Gestión de Stock e Inventario" and
// "Impacto Comercial y en el Paciente". A section exists while any of its three figures is
// shown; with none left the whole group takes no room.
BoxLayout {
    id: root

    property ProductsViewState viewState: null
    property var product: ({})

    readonly property KeyFigureTable figureTable: KeyFigureTable {}

    readonly property var profitabilityFigures: figureTable.keys.slice(0, 3)
    readonly property var stockFigures: figureTable.keys.slice(3, 6)
    readonly property var impactFigures: figureTable.keys.slice(6, 9)
    readonly property bool profitabilityShown: anyShown(profitabilityFigures)
    readonly property bool stockShown: anyShown(stockFigures)
    readonly property bool impactShown: anyShown(impactFigures)

    function anyShown(keys: var): bool {
        if (!viewState)
            return false
        return keys.some(key => viewState[figureTable.flag(key)] === true)
    }

    objectName: "analytics-sections"
    orientation: Qt.Vertical
    spacing: 20
    visible: profitabilityShown || stockShown || impactShown
    BoxLayout.verticalStretch: 0

    // The sections read this file's ids; Qt 6.4's Loader cannot create bound components.
    // qmllint disable unqualified
    Loader {
        objectName: "profitability-section"
        active: root.profitabilityShown
        sourceComponent: AnalyticsSection {
            title: qsTranslate("ProductsView", "Rentabilidad y Ventas")
            figures: root.profitabilityFigures
            viewState: root.viewState
            product: root.product
        }
    }

    Loader {
        objectName: "stock-section"
        active: root.stockShown
        sourceComponent: AnalyticsSection {
            title: qsTranslate("ProductsView", "Gestión de Stock e Inventario")
            figures: root.stockFigures
            viewState: root.viewState
            product: root.product
        }
    }

    Loader {
        objectName: "impact-section"
        active: root.impactShown
        sourceComponent: AnalyticsSection {
            title: qsTranslate("ProductsView", "Impacto Comercial y en el Paciente")
            figures: root.impactFigures
            viewState: root.viewState
            product: root.product
        }
    }
    // qmllint enable unqualified
}
