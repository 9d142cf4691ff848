import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.Widgets

// The list under the detail form's "Añadir": one row per hidden analytics chart, always in the
// same order (the nine key figures, then the stock chart), or the grey note "Todos los gráficos
// visibles" while none is hidden. 240 wide, 30 px per row plus 8 (32 with the note alone); the
// rows follow the charts' flags while the list is open. A row shows its chart again and asks
// the form to close the list; any other click, inside or outside, closes it as well. Without the
// screen's state every chart counts as hidden and the note is left out.
PlacedPopup {
    id: root

    // The products screen's analytics state; null while the screen goes away.
    property ProductsViewState viewState: null

    // The ten charts, in list order: the flag of ProductsViewState that shows each, and its title.
    readonly property var charts: [
        { flag: "showProfitMargin", title: qsTranslate("ProductsView", "Margen de Beneficio (%)") },
        { flag: "showNetSales", title: qsTranslate("ProductsView", "Ventas Netas Acumuladas (€)") },
        { flag: "showUnitsSold", title: qsTranslate("ProductsView", "Unidades Vendidas (Unidades)") },
        { flag: "showStockTurnover", title: qsTranslate("ProductsView", "Rotación de Stock (Veces)") },
        { flag: "showCoverageDays", title: qsTranslate("ProductsView", "Días de Cobertura (Días)") },
        { flag: "showSafetyStock", title: qsTranslate("ProductsView", "Stock de Seguridad (Unidades)") },
        { flag: "showDirectSalesRate",
          title: qsTranslate("ProductsView", "Tasa de Venta Directa (TVD - %)") },
        { flag: "showPurchaseFrequency",
          title: qsTranslate("ProductsView", "Frecuencia de Compra (Fidelización)") },
        { flag: "showLossRate",
          title: qsTranslate("ProductsView", "Tasa de Pérdida por Caducidad/Rotura") },
        { flag: "showStockChart", title: qsTranslate("ProductsView", "Gráfico de stock") }
    ]
    readonly property int hiddenCount: charts.filter(c => isHidden(c.flag)).length
    readonly property bool allShown: viewState !== null && hiddenCount === 0

    // Asks the opener to close the list through the handle it keeps.
    signal closeRequested()

    // Whether the chart behind `flag` is hidden; without the screen's state, every one is.
    function isHidden(flag: string): bool {
        return !(viewState?.[flag] ?? false)
    }

    // Shows the chart behind `flag` again, then closes the list.
    function showChart(flag: string) {
        const state = viewState
        if (state !== null)
            state[flag] = true
        closeRequested()
        close()
    }

    accessibleName: qsTranslate("ProductsView", "Añadir")
    width: 240
    height: allShown ? 32 : 30 * hiddenCount + 8
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: null

    onClosed: destroy()

    // The frame's id is used inside the content only; creating it at once is intended.
    // qmllint disable deferred-property-id
    contentItem: Rectangle {
        objectName: "chart-list-frame"
        color: Colors.white
        border.width: 1
        border.color: Colors.slate200
        radius: 8

        // A click inside the list but off its rows closes it too.
        MouseArea {
            anchors.fill: parent
            onClicked: root.close()
        }

        BoxLayout {
            objectName: "chart-list"
            anchors.fill: parent
            orientation: Qt.Vertical
            padding: 4
            spacing: 2

            Repeater {
                model: root.charts

                // Reads the list and the slot: Qt 6.4's Loader cannot create bound components.
                // qmllint disable unqualified
                Loader {
                    id: slot

                    required property var modelData

                    objectName: "chart-slot-" + modelData.flag
                    active: root.isHidden(modelData.flag)

                    sourceComponent: ChartListRow {
                        label: slot.modelData.title
                        onPicked: root.showChart(slot.modelData.flag)
                    }
                }
                // qmllint enable unqualified
            }

            Loader {
                objectName: "all-charts-note-place"
                active: root.allShown
                BoxLayout.fixedHeight: 28
                BoxLayout.minimumWidth: 0
                BoxLayout.horizontalStretch: 1

                sourceComponent: Item {
                    objectName: "all-charts-note"

                    Text {
                        objectName: "all-charts-text"
                        x: 12
                        y: (28 - height) / 2
                        width: implicitWidth
                        height: implicitHeight
                        text: qsTranslate("ProductsView", "Todos los gráficos visibles")
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: Colors.slate500
                        verticalAlignment: Text.AlignVCenter
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }
}
