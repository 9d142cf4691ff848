pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The sales performance screen's date-range pop-up: a 720 × 400 card over an invisible backdrop
// that covers the screen; the card is drawn in the window's pop-up layer (PlacedCard). Nine presets on the left; on the right the "Inicio" and "Final" dates,
// May and June 2026 with the chosen period highlighted, and "Borra" and "Aplica". The calendar is
// fixed sample content: 5 June 2026 plays today and no date is computed.
//
// The period and both date texts belong to the host: the pop-up shows them and reports every
// write through the `…Edited` signals, which the host stores and hands back. A click anywhere
// but on a preset or a button reaches the backdrop and asks to close without applying; a click
// on one of the toolbar's `selectors` goes on to that selector.
Item {
    id: root

    property string selectedPeriod: ""
    property alias selectors: backdrop.selectors
    property string startText: ""
    property string endText: ""

    // The period last copied into PerformancePeriodState. Each time it shows, the pop-up starts
    // by remembering the period it opens with, so only a later change, made while it is shown,
    // is copied (the screen keeps the pop-up, hidden, between openings).
    property string lastCopiedPeriod: ""
    property bool watchingPeriod: false
    signal periodEdited(string period)
    signal startTextEdited(string text)
    signal endTextEdited(string text)
    signal applied(string period)
    signal closeRequested()

    // A preset click: the period, and for the first three presets their fixed dates.
    function choosePreset(label: string) {
        periodEdited(label)
        const dates = PerformanceFigures.lookup(PerformanceFigures.presetDates, label)
        if (dates !== undefined) {
            startTextEdited(dates[0])
            endTextEdited(dates[1])
        }
    }

    // "Borra": empties the period and both dates; the pop-up stays open.
    function clear() {
        periodEdited("")
        startTextEdited("")
        endTextEdited("")
    }

    // "Aplica": hands the period over, then closes.
    function apply() {
        applied(selectedPeriod)
        closeRequested()
    }

    function startWatching() {
        lastCopiedPeriod = selectedPeriod
        watchingPeriod = true
    }

    Component.onCompleted: {
        if (visible)
            startWatching()
    }
    onVisibleChanged: {
        if (visible)
            startWatching()
        else
            watchingPeriod = false
    }
    onSelectedPeriodChanged: {
        if (watchingPeriod && selectedPeriod !== lastCopiedPeriod) {
            lastCopiedPeriod = selectedPeriod
            PerformancePeriodState.periodLabel = selectedPeriod
        }
    }

    SelectorBackdrop {
        id: backdrop
        objectName: "backdrop"
        anchors.fill: parent
        card: card
        onClicked: root.closeRequested()
    }

    // At (24, 92), moved inside the window where it does not fit there; drawn whole over the
    // page card that clips the screen.
    PlacedCard {
        objectName: "date-range-place"
        host: root
        placeX: 24
        placeY: 92
        width: 720
        height: 400

        CardShadow {
            anchors.fill: parent
            radius: 16
            blur: 24
            color: Colors.popupShadow
        }

        Rectangle {
            id: card
            objectName: "date-range-card"
            Accessible.role: Accessible.Dialog
            Accessible.name: qsTranslate("PerformanceView", "Intervalo de fechas")
            anchors.fill: parent
            color: Colors.white
            border.width: 1
            border.color: Colors.slate200
            radius: 16

            BoxLayout {
                objectName: "card-row"
                anchors.fill: parent
                orientation: Qt.Horizontal

                Rectangle {
                    objectName: "preset-column"
                    color: Colors.transparent
                    border.width: 0
                    radius: 16
                    BoxLayout.fixedWidth: 180

                    Rectangle {
                        x: 179
                        width: 1
                        height: parent.height
                        color: Colors.slate200
                    }

                    BoxLayout {
                        objectName: "preset-list"
                        anchors.fill: parent
                        orientation: Qt.Vertical
                        padding: 16
                        spacing: 4
                        alignment: BoxLayout.Start

                        Repeater {
                            model: PerformanceFigures.presets

                            OptionRow {
                                required property string modelData
                                objectName: "preset-row"
                                label: modelData
                                rowHeight: 32
                                selected: root.selectedPeriod === modelData
                                selectedColor: Colors.indigo50
                                onPicked: label => root.choosePreset(label)
                            }
                        }
                    }
                }

                BoxLayout {
                    objectName: "calendar-column"
                    orientation: Qt.Vertical
                    padding: 20
                    spacing: 16
                    BoxLayout.horizontalStretch: 1

                    BoxLayout {
                        objectName: "date-fields-row"
                        orientation: Qt.Horizontal
                        spacing: 16
                        alignment: BoxLayout.Start
                        BoxLayout.fixedHeight: 28

                        DateRangeField {
                            objectName: "start-field"
                            caption: "Inicio"
                            value: root.startText
                            boxBorder: Colors.blue500
                        }

                        DateRangeField {
                            objectName: "end-field"
                            caption: "Final"
                            value: root.endText
                            boxBorder: Colors.slate200
                        }
                    }

                    BoxLayout {
                        objectName: "months-row"
                        orientation: Qt.Horizontal
                        spacing: 24
                        alignment: BoxLayout.Center
                        BoxLayout.verticalStretch: 1

                        DateRangeMonth {
                            objectName: "left-month"
                            caption: "mayo de 2026"
                            panel: "left"
                            firstColumn: 4
                            dayCount: 31
                            period: root.selectedPeriod
                        }

                        DateRangeMonth {
                            objectName: "right-month"
                            caption: "junio de 2026"
                            panel: "right"
                            firstColumn: 0
                            dayCount: 30
                            period: root.selectedPeriod
                        }
                    }

                    BoxLayout {
                        objectName: "action-row"
                        orientation: Qt.Horizontal
                        spacing: 12
                        alignment: BoxLayout.End
                        BoxLayout.fixedHeight: 28

                        DateRangeButton {
                            objectName: "clear-button"
                            caption: "Borra"
                            BoxLayout.fixedWidth: 70
                            onClicked: root.clear()
                        }

                        DateRangeButton {
                            objectName: "apply-button"
                            caption: "Aplica"
                            primary: true
                            BoxLayout.fixedWidth: 80
                            onClicked: root.apply()
                        }
                    }
                }
            }
        }
    }
}
