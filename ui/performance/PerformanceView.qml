import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.Widgets

// The sales performance screen ("Tu resumen"): a toolbar with the period, the granularity and the
// comparison switch, the purchases-and-sales chart and six tiles. Every figure is fixed sample
// content chosen by the text of the selected period (PerformanceFigures). The screen keeps its
// own state; nothing outside it sets or reads it, and a new screen starts from the defaults.
Rectangle {
    id: root

    property string selectedPeriod: "Últimos 7 días"
    property string rangeStartText: "30 / 05 / 2026"
    property string rangeEndText: "05 / 06 / 2026"
    property string granularity: "Diario"
    property bool compareEnabled: true
    property bool dateRangePopupOpen: false
    // The date-range pop-up is made the first time it opens and then kept, hidden while closed:
    // building its four hundred items took most of every opening. It keeps no state of its own
    // (the period and the dates are this screen's), so a kept one shows what a new one would.
    property bool dateRangePopupMade: false
    property bool granularityMenuOpen: false

    readonly property string rangeStartLabel: PerformanceFigures.rangeStartLabel(selectedPeriod,
                                                                                 rangeStartText)
    readonly property string rangeEndLabel: PerformanceFigures.rangeEndLabel(selectedPeriod,
                                                                             rangeEndText)
    readonly property string chartPathA: PerformanceFigures.shortFigure("chartPathA",
                                                                        selectedPeriod)
    readonly property string chartPathB: PerformanceFigures.shortFigure("chartPathB",
                                                                        selectedPeriod)
    // The name of the outside payment platform in the linked-account titles.
    readonly property string platformName: "PayLink"
    // The flat line of the linked-account and new accounts charts.
    readonly property string flatLine: "M 0 90 L 100 90"
    // The previous period's gross volume and payment count, shown under the tiles' figures;
    // each tile's change is worked out from its figure and this one.
    readonly property string previousAmount: PerformanceFigures.shortFigure("previousAmount",
                                                                            selectedPeriod)
    readonly property string previousCount: PerformanceFigures.shortFigure("previousCount",
                                                                           selectedPeriod)
    readonly property string tileUpdateStamp: PerformanceFigures.shortFigure("tileUpdateStamp",
                                                                             selectedPeriod)

    // The two selectors open their own pop-up (or close it) and always close the other one. A
    // pop-up lets clicks on the selectors through, so one click closes it and opens the other.
    function toggleDateRangePopup() {
        dateRangePopupOpen = !dateRangePopupOpen
        granularityMenuOpen = false
    }

    function toggleGranularityMenu() {
        granularityMenuOpen = !granularityMenuOpen
        dateRangePopupOpen = false
    }

    // "Aplica" of the date-range pop-up: an empty choice reads "Seleccionar fechas".
    function applyPeriod(period: string) {
        selectedPeriod = period === "" ? PerformanceFigures.noPeriod : period
    }

    onDateRangePopupOpenChanged: {
        if (dateRangePopupOpen)
            dateRangePopupMade = true
    }

    color: Colors.surface

    // The page scrolls where the screen is smaller than it; each scroll bar has a strip of its
    // own beside or under the page.
    ScrollRoom {
        id: room
        objectName: "page-room"
        anchors.fill: parent
        contentWidth: page.minimumWidth
        contentHeight: page.minimumHeight
        verticalRoom: 14
        sidewaysRoom: 14
    }

    Flickable {
        id: scroller
        objectName: "page-scroll"
        width: room.viewWidth
        height: room.viewHeight
        clip: true
        // Only the scroll bars and the wheel move the page; dragging does not.
        interactive: false
        contentWidth: Math.max(width, page.minimumWidth)
        contentHeight: Math.max(height, page.minimumHeight)
        boundsBehavior: Flickable.StopAtBounds

        ScrollBar.vertical: RoomScrollBar {
            objectName: "vertical-scroll-bar"
            room: room
            width: 14
        }
        ScrollBar.horizontal: RoomScrollBar {
            objectName: "horizontal-scroll-bar"
            room: room
            height: 14
        }

        WheelHandler {
            onWheel: event => {
                const dy = event.angleDelta.y / 120 * 48
                const dx = event.angleDelta.x / 120 * 48
                scroller.contentY = Math.max(0, Math.min(scroller.contentHeight - scroller.height,
                                                         scroller.contentY - dy))
                scroller.contentX = Math.max(0, Math.min(scroller.contentWidth - scroller.width,
                                                         scroller.contentX - dx))
            }
        }

        BoxLayout {
            id: page
            objectName: "page-column"
            width: scroller.contentWidth
            height: scroller.contentHeight
            orientation: Qt.Vertical
            padding: 24
            spacing: 20

            BoxLayout {
                objectName: "header-row"
                orientation: Qt.Horizontal
                alignment: BoxLayout.SpaceBetween
                BoxLayout.fixedHeight: 32

                Text {
                    objectName: "screen-title"
                    text: qsTranslate("PerformanceView", "Tu resumen")
                    textFormat: Text.PlainText
                    font.pixelSize: 22
                    font.weight: 700
                    color: Colors.slate800
                    verticalAlignment: Text.AlignVCenter
                    BoxLayout.fixedHeight: 32
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            PerformanceToolbar {
                id: toolbar
                objectName: "toolbar"
                selectedPeriod: root.selectedPeriod
                granularity: root.granularity
                compareEnabled: root.compareEnabled
                BoxLayout.fixedHeight: 36
                onDateRangeClicked: root.toggleDateRangePopup()
                onGranularityClicked: root.toggleGranularityMenu()
                onCompareClicked: root.compareEnabled = !root.compareEnabled
            }

            TrendChart {
                objectName: "sales-chart"
                title: qsTranslate("PerformanceView", "Compras y Ventas")
                maxValue: PerformanceFigures.figure("salesChartValue", root.selectedPeriod)
                valueSuffix: " €"
                startLabel: root.rangeStartLabel
                endLabel: root.rangeEndLabel
                firstSeriesPath: root.chartPathA
                secondSeriesPath: root.chartPathB
                BoxLayout.fixedHeight: implicitHeight
            }

            BoxLayout {
                objectName: "tile-row-1"
                orientation: Qt.Horizontal
                spacing: 20
                z: 1
                BoxLayout.fixedHeight: 250

                PaymentsTile {
                    objectName: "payments-tile"
                    succeededAmount: PerformanceFigures.figure("paymentsSucceededAmount",
                                                               root.selectedPeriod)
                    share: PerformanceFigures.shortFigure("paymentsBarShare", root.selectedPeriod)
                    updateStamp: PerformanceFigures.shortFigure("paymentsUpdateStamp",
                                                                root.selectedPeriod)
                }

                MetricTile {
                    id: grossVolume
                    objectName: "gross-volume-tile"
                    prefix: "gross-volume"
                    title: "Volumen bruto  ⓘ"
                    value: PerformanceFigures.figure("grossVolumeAmount", root.selectedPeriod)
                    change: FigureText.change(grossVolume.value, root.previousAmount, 2, false)
                    previousText: root.previousAmount + " período anterior"
                    compareEnabled: root.compareEnabled
                    axisLabels: [PerformanceFigures.figure("grossVolumeAxisTop", root.selectedPeriod),
                        PerformanceFigures.figure("grossVolumeAxisUpper", root.selectedPeriod),
                        PerformanceFigures.figure("grossVolumeAxisLower", root.selectedPeriod),
                        "0 €"]
                    axisInset: 32
                    lineInset: 20
                    linePath: root.chartPathA
                    previousPath: root.chartPathB
                    startDate: root.rangeStartLabel
                    endDate: root.rangeEndLabel
                    updateStamp: root.tileUpdateStamp

                    GrossVolumeHover {
                        objectName: "gross-volume-hover-area"
                        width: grossVolume.plotWidth
                        height: grossVolume.chartHeight
                        chartHeight: grossVolume.chartHeight
                        period: root.selectedPeriod
                    }
                }

                MetricTile {
                    id: successfulPayments
                    objectName: "successful-payments-tile"
                    prefix: "successful-payments"
                    title: "Pagos efectuados con éxito  ⓘ"
                    value: PerformanceFigures.figure("successfulPaymentsCount",
                                                     root.selectedPeriod)
                    change: FigureText.change(successfulPayments.value, root.previousCount, 0,
                                              true)
                    previousText: root.previousCount + " período anterior"
                    compareEnabled: root.compareEnabled
                    axisLabels: [
                        PerformanceFigures.figure("successfulPaymentsAxisTop", root.selectedPeriod),
                        PerformanceFigures.figure("successfulPaymentsAxisUpper",
                                                  root.selectedPeriod),
                        PerformanceFigures.figure("successfulPaymentsAxisLower",
                                                  root.selectedPeriod),
                        "0"]
                    axisInset: 20
                    lineInset: 14
                    linePath: root.chartPathA
                    previousPath: root.chartPathB
                    startDate: root.rangeStartLabel
                    endDate: root.rangeEndLabel
                    updateStamp: root.tileUpdateStamp
                }
            }

            BoxLayout {
                objectName: "tile-row-2"
                orientation: Qt.Horizontal
                spacing: 20
                BoxLayout.fixedHeight: 250

                MetricTile {
                    objectName: "linked-volume-tile"
                    prefix: "linked-volume"
                    title: "Volumen de pagos de " + root.platformName + "  ⓘ"
                    value: "0,00 €"
                    previousText: "0,00 € período anterior"
                    compareEnabled: root.compareEnabled
                    axisLabels: ["0,01 €", "0 €"]
                    axisInset: 32
                    lineInset: 20
                    linePath: root.flatLine
                    guideLines: true
                    divider: true
                    startDate: root.rangeStartLabel
                    endDate: root.rangeEndLabel
                    updateStamp: "Fecha de la última actualización: hace 9 horas ⓘ"
                }

                MetricTile {
                    objectName: "linked-payments-tile"
                    prefix: "linked-payments"
                    title: "Pagos efectuados correctamente de " + root.platformName + "  ⓘ"
                    value: "0"
                    previousText: "0 período anterior"
                    compareEnabled: root.compareEnabled
                    axisLabels: ["1", "0"]
                    axisInset: 20
                    lineInset: 14
                    linePath: root.flatLine
                    guideLines: true
                    divider: true
                    startDate: root.rangeStartLabel
                    endDate: root.rangeEndLabel
                    updateStamp: "Fecha de la última actualización: hace 9 horas"
                    moreInfo: false
                }

                MetricTile {
                    objectName: "new-accounts-tile"
                    prefix: "new-accounts"
                    title: "Nuevas cuentas conectadas  ⓘ"
                    value: "0"
                    previousText: "0 período anterior"
                    compareEnabled: root.compareEnabled
                    axisLabels: ["1", "0"]
                    axisInset: 20
                    lineInset: 14
                    linePath: root.flatLine
                    guideLines: true
                    divider: true
                    startDate: root.rangeStartLabel
                    endDate: root.rangeEndLabel
                    updateStamp: "Fecha de la última actualización: hace 4 horas ⓘ"
                }
            }
        }
    }

    // The pop-ups read this file's ids; Qt 6.4's Loader cannot create bound components.
    // qmllint disable unqualified
    Loader {
        objectName: "date-range-popup"
        anchors.fill: parent
        active: root.dateRangePopupMade
        visible: root.dateRangePopupOpen
        sourceComponent: DateRangePicker {
            selectors: [toolbar.dateRangeSelector, toolbar.granularitySelector]
            selectedPeriod: root.selectedPeriod
            startText: root.rangeStartText
            endText: root.rangeEndText
            onPeriodEdited: period => root.selectedPeriod = period
            onStartTextEdited: text => root.rangeStartText = text
            onEndTextEdited: text => root.rangeEndText = text
            onApplied: period => root.applyPeriod(period)
            onCloseRequested: root.dateRangePopupOpen = false
        }
    }

    Loader {
        objectName: "granularity-menu"
        anchors.fill: parent
        active: root.granularityMenuOpen
        sourceComponent: GranularityMenu {
            selectors: [toolbar.dateRangeSelector, toolbar.granularitySelector]
            granularity: root.granularity
            onChosen: granularity => {
                root.granularity = granularity
                root.granularityMenuOpen = false
            }
            onDismissed: root.granularityMenuOpen = false
        }
    }
    // qmllint enable unqualified
}
