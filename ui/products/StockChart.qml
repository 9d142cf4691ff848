import QtQuick
import Dosario.Core
import Dosario.Widgets

// The analytics' stock chart, "Gráfico de stock": the title (with a remove chip at the right end
// in edit mode), a white 160 px card whose plot area holds five gridlines, the blue stock line of
// the selected period and, while comparison is on, the grey comparison line, and under the card
// the twelve months from "Ene" to "Dic" spread across the plot's width. Both lines keep their
// 100 × 100 box square, centred in the plot. Nothing but the chip reacts to the pointer.
BoxLayout {
    id: root

    // The products screen's analytics state; null while the screen goes away.
    property ProductsViewState viewState: null
    readonly property Item plotArea: plot

    objectName: "stock-chart"
    orientation: Qt.Vertical
    spacing: 8

    BoxLayout {
        objectName: "stock-title-row"
        orientation: Qt.Horizontal
        alignment: BoxLayout.SpaceBetween

        Text {
            objectName: "stock-title-text"
            text: qsTranslate("ProductsView", "Gráfico de stock")
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: 700
            color: Colors.slate800
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Loader {
            objectName: "remove-chip-place"
            active: root.viewState?.editing ?? false
            BoxLayout.fixedWidth: 18
            BoxLayout.fixedHeight: 18

            sourceComponent: RemoveChip {
                objectName: "stock-chart-remove-chip"
                onClicked: {
                    const state = root.viewState
                    if (state !== null)
                        state.showStockChart = false
                }
            }
        }
    }

    Rectangle {
        objectName: "stock-card"
        BoxLayout.fixedHeight: 160
        BoxLayout.minimumWidth: 32
        color: Colors.white
        border.width: 1
        border.color: Colors.slate200
        radius: 12

        Item {
            id: plot
            objectName: "stock-plot-area"
            x: 16
            y: 16
            width: Math.max(0, parent.width - 32)
            height: 128

            ChartGridlines {
                objectName: "stock-gridlines"
                width: plot.width
                height: plot.height
                span: plot.height
                fractions: [0.0, 0.25, 0.5, 0.75, 1.0]
            }

            ViewBoxPath {
                objectName: "stock-line"
                width: plot.width
                height: plot.height
                fit: "uniform"
                commands: root.viewState?.periodTrendPath ?? ""
                strokeColor: Colors.blue500
                strokeWidth: 3
            }

            Loader {
                objectName: "comparison-line-place"
                width: plot.width
                height: plot.height
                active: root.viewState?.compareEnabled ?? false

                sourceComponent: ViewBoxPath {
                    objectName: "compare-line"
                    fit: "uniform"
                    commands: root.viewState?.compareTrendPath ?? "" // qmllint disable unqualified
                    strokeColor: Colors.gray400Faded
                    strokeWidth: 2
                }
            }
        }
    }

    BoxLayout {
        objectName: "month-axis-row"
        orientation: Qt.Horizontal
        alignment: BoxLayout.SpaceBetween
        leftPadding: 16
        rightPadding: 16

        Repeater {
            model: [qsTranslate("ProductsView", "Ene"), qsTranslate("ProductsView", "Feb"),
                    qsTranslate("ProductsView", "Mar"), qsTranslate("ProductsView", "Abr"),
                    qsTranslate("ProductsView", "May"), qsTranslate("ProductsView", "Jun"),
                    qsTranslate("ProductsView", "Jul"), qsTranslate("ProductsView", "Ago"),
                    qsTranslate("ProductsView", "Sep"), qsTranslate("ProductsView", "Oct"),
                    qsTranslate("ProductsView", "Nov"), qsTranslate("ProductsView", "Dic")]

            Text {
                required property string modelData
                required property int index

                objectName: "month-label-" + index
                text: modelData
                textFormat: Text.PlainText
                font.pixelSize: 10
                color: Colors.slate500
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
