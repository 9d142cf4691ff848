pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The product analytics' period picker: a 720 × 480 white card, shown 36 below the top-left
// corner of the form's date-range box (above the box, or moved in, where the window has no
// room). On the left the thirteen period presets; on the right the "Inicio" and "Final" dates,
// May and June 2026 with the chosen period highlighted, and "Borra" and "Aplica". The calendar
// is fixed sample content (5 June 2026 plays today): nothing here parses or computes a date.
//
// The picker keeps no period of its own: its period and both date texts are linked both ways
// with the products screen's state from the moment it opens, so every choice reaches the screen
// at once and closing by any means keeps it. Any click, inside the card or outside it, closes the
// picker once the click has been delivered; the instance is dropped when it closes.
PlacedPopup {
    id: root

    // The products screen's state that the period and the dates are linked with; null once the
    // screen is gone, and then every write is skipped.
    property ProductsViewState viewState: null
    // The id the opening form gave this pop-up (ids are never reused).
    property int popupId: 0
    // The chosen preset's label, the empty text when none.
    property string selectedPeriod: ""
    readonly property string startText: startGroup.text
    readonly property string endText: endGroup.text
    readonly property var periodPresets: ProductsPeriods.presets

    // The period last copied into ProductsPeriodState, and whether the copying has started.
    property string lastSeenPeriod: ""
    property bool watchingPeriod: false

    // "Aplica" hands the period over, then asks the opener to close the pop-up.
    signal applyPeriod(string period)
    signal closePopup()

    // A preset: its label, then its sample dates (a label that names no preset keeps the dates).
    function choosePreset(label: string) {
        selectedPeriod = label
        const dates = ProductsPeriods.datesOf(label)
        if (dates === undefined)
            return
        startGroup.text = dates[0]
        endGroup.text = dates[1]
    }

    // "Borra": no period and no dates; the click then closes the pop-up like any other.
    function clear() {
        selectedPeriod = ""
        startGroup.text = ""
        endGroup.text = ""
    }

    // "Aplica".
    function apply() {
        applyPeriod(selectedPeriod)
        closePopup()
    }

    objectName: "date-range-picker"
    accessibleName: qsTranslate("ProductsView", "Intervalo de fechas")
    placeX: 0
    placeY: 36
    width: 720
    height: 480
    padding: 0
    modal: false
    dim: false
    closePolicy: Popup.CloseOnPressOutside
    background: null

    onApplyPeriod: period => {
        if (root.viewState !== null)
            root.viewState.selectedPeriod = period !== "" ? period : "Seleccionar fechas"
    }

    // The links take the screen's values first; from then on a write on either side shows on
    // the other. The same handler that passes a new period to the screen mirrors it into
    // ProductsPeriodState, once the pop-up is shown and only when it differs from the last copy.
    Component.onCompleted: {
        if (viewState !== null) {
            selectedPeriod = viewState.selectedPeriod
            startGroup.text = viewState.rangeStartDate
            endGroup.text = viewState.rangeEndDate
        }
    }
    onOpened: {
        lastSeenPeriod = selectedPeriod
        watchingPeriod = true
    }
    onSelectedPeriodChanged: {
        if (viewState !== null)
            viewState.selectedPeriod = selectedPeriod
        if (watchingPeriod && selectedPeriod !== lastSeenPeriod) {
            lastSeenPeriod = selectedPeriod
            ProductsPeriodState.periodLabel = selectedPeriod
        }
    }
    onClosed: destroy()

    Connections {
        target: root.viewState
        function onSelectedPeriodChanged() {
            root.selectedPeriod = root.viewState.selectedPeriod
        }
        function onRangeStartDateChanged() {
            startGroup.text = root.viewState.rangeStartDate
        }
        function onRangeEndDateChanged() {
            endGroup.text = root.viewState.rangeEndDate
        }
    }

    // Ids inside the content are meant to exist from the start.
    // qmllint disable deferred-property-id
    contentItem: Item {
        objectName: "date-range-content"
        implicitWidth: 720
        implicitHeight: 480

        CardShadow {
            objectName: "drop-shadow"
            anchors.fill: panel
            radius: 16
            blur: 24
            color: Colors.popupShadow
        }

        Rectangle {
            id: panel
            objectName: "popup-panel"
            anchors.fill: parent
            color: Colors.white
            border.width: 1
            border.color: Colors.slate200
            radius: 16

            BoxLayout {
                objectName: "root-row"
                anchors.fill: parent
                orientation: Qt.Horizontal

                Rectangle {
                    objectName: "preset-column"
                    color: Colors.transparent
                    border.width: 0
                    radius: 16
                    BoxLayout.fixedWidth: 180

                    Rectangle {
                        objectName: "column-divider"
                        x: 179
                        width: 1
                        height: parent.height
                        color: Colors.slate200
                    }

                    // The list scrolls (by wheel or drag) only when it is taller than the column.
                    Flickable {
                        id: presetScroll
                        objectName: "preset-scroll-view"
                        anchors.fill: parent
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        flickableDirection: Flickable.VerticalFlick
                        contentWidth: width
                        contentHeight: presetList.height

                        BoxLayout {
                            id: presetList
                            objectName: "preset-list"
                            width: presetScroll.width
                            height: Math.max(presetScroll.height, minimumHeight)
                            orientation: Qt.Vertical
                            padding: 16
                            spacing: 4
                            alignment: BoxLayout.Start

                            Repeater {
                                model: root.periodPresets

                                PresetRow {
                                    required property string modelData
                                    objectName: "preset-row"
                                    label: modelData
                                    selected: root.selectedPeriod === modelData
                                    onPicked: label => root.choosePreset(label)
                                }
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

                        DateRangeTextField {
                            id: startGroup
                            objectName: "start-field-group"
                            fieldName: "start-field"
                            caption: "Inicio"
                            boxBorder: Colors.blue500
                            onTextChanged: {
                                if (root.viewState !== null)
                                    root.viewState.rangeStartDate = text
                            }
                            onCleared: {
                                startGroup.text = ""
                                root.selectedPeriod = ""
                            }
                        }

                        DateRangeTextField {
                            id: endGroup
                            objectName: "end-field-group"
                            fieldName: "end-field"
                            caption: "Final"
                            boxBorder: Colors.slate200
                            onTextChanged: {
                                if (root.viewState !== null)
                                    root.viewState.rangeEndDate = text
                            }
                            onCleared: {
                                endGroup.text = ""
                                root.selectedPeriod = ""
                            }
                        }
                    }

                    // The day cells mark the picker's own period, which follows the screen's:
                    // a reopened picker shows the screen's period, whatever was mirrored last.
                    BoxLayout {
                        objectName: "months-row"
                        orientation: Qt.Horizontal
                        spacing: 24
                        alignment: BoxLayout.Center
                        BoxLayout.verticalStretch: 1

                        DateRangeMonth {
                            objectName: "left-month-panel"
                            caption: "mayo de 2026"
                            panel: "left"
                            firstColumn: 4
                            dayCount: 31
                            period: root.selectedPeriod
                        }

                        DateRangeMonth {
                            objectName: "right-month-panel"
                            caption: "junio de 2026"
                            panel: "right"
                            firstColumn: 0
                            dayCount: 30
                            period: root.selectedPeriod
                        }
                    }

                    BoxLayout {
                        objectName: "buttons-row"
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

        // Any click inside the card closes the pop-up once the element under the pointer has
        // had it. The handler lies over everything but only watches, so the click still reaches
        // the element beneath it.
        Item {
            objectName: "close-on-click"
            anchors.fill: parent
            z: 1

            PointHandler {
                // The linter of Qt 6.4 takes Qt.callLater for a property, not a function.
                onActiveChanged: if (!active) Qt.callLater(root.close) // qmllint disable
            }
        }
    }
}
