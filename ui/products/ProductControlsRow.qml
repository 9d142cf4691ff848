import QtQuick
import Dosario.Core
import Dosario.Widgets

// The detail form's controls row, under "Resumen". Left: the date-range box (the selected period;
// a click asks for the period picker), the "Compara" box (its check square switches the
// comparison on and off, a click elsewhere on it opens the comparison periods) and, for a
// "Personalizado" comparison, the "Inicio:" and "Final:" fields around it. Right: "Añadir" (asks
// for the chart list) and "Editar" / "Listo", which switches the edit mode. Everything it shows
// or changes lives in `viewState`; without it the row shows both switches off and does nothing.
//
// Where everything fits on one 36 px line, the left group starts at the left edge and the right
// group ends at the right edge. Where it does not, the row wraps instead of pushing the form
// wider: the left boxes flow onto further lines (12 apart, lines 8 apart) and the right group
// keeps to the right end of the last line, or of a line of its own.
Item {
    id: root

    property ProductsViewState viewState: null
    readonly property bool compareOn: viewState?.compareEnabled ?? false
    readonly property bool editing: viewState?.editing ?? false
    readonly property string comparePeriod: viewState?.comparePeriod ?? ""
    // The custom range fields stand only for this exact, untranslated period name.
    readonly property bool customRange: compareOn && comparePeriod === "Personalizado"
    readonly property string separator: "  |  "
    readonly property ControlBox dateRangeBox: dateRange
    readonly property ControlBox compareBox: compare
    readonly property ControlBox addButton: add
    readonly property ControlBox editButton: edit
    // The comparison periods pop-up while it is shown.
    property ComparePeriodPopup comparePopup: null

    // The left boxes in order, those that exist.
    readonly property var leftCells: customRange ? [dateRange, startPlace, compare, endPlace]
                                                 : [dateRange, compare]
    readonly property var leftWidths: leftCells.map(cell => cell.width)
    readonly property var lines: flow(leftWidths, rightGroup.width, width)
    // Width of the row on one line, and of its widest box: what it asks of the form.
    readonly property real oneLineWidth: leftWidths.reduce((sum, w) => sum + w, 0)
                                         + 12 * (leftWidths.length - 1) + rightGroup.width
    readonly property real widestCell: Math.max(rightGroup.width, ...leftWidths)

    signal dateRangeClicked()
    signal addClicked()

    // Places boxes of `widths` left to right, 12 apart, starting a new line (44 further down)
    // where the next one would cross `available`; then a right group of `rightWidth` at the right
    // end of the last line, or of a new line where it does not fit beside the boxes. Returns the
    // boxes' x and y, the left group's size, the right group's y and the row's height.
    function flow(widths: var, rightWidth: real, available: real): var {
        const xs = []
        const ys = []
        let line = 0
        let end = 0
        let widest = 0
        for (const w of widths) {
            let x = end > 0 ? end + 12 : 0
            if (end > 0 && x + w > available) {
                line += 1
                x = 0
            }
            xs.push(x)
            ys.push(line * 44)
            end = x + w
            widest = Math.max(widest, end)
        }
        const rightLine = end + rightWidth > available ? line + 1 : line
        return { xs: xs, ys: ys, leftWidth: widest, leftHeight: line * 44 + 36,
                 rightY: rightLine * 44, height: rightLine * 44 + 36 }
    }

    function toggleCompare() {
        if (viewState)
            viewState.compareEnabled = !viewState.compareEnabled
    }

    function toggleEditing() {
        if (viewState)
            viewState.editing = !viewState.editing
    }

    // Shows a new comparison periods pop-up 4 below the "Compara" box, shifted right past the
    // "Inicio:" field for a custom comparison; one still shown goes first.
    function openComparePopup() {
        const previous = comparePopup
        comparePopup = null
        if (previous)
            previous.close()
        const popup = popupComponent.createObject(compare, {
            parent: compare,
            viewState: viewState,
            placeX: comparePeriod === "Personalizado" ? 105 : 0,
            placeY: 36
        })
        comparePopup = popup
        popup.open()
    }

    objectName: "controls-row"
    implicitWidth: oneLineWidth
    implicitHeight: lines.height
    BoxLayout.minimumWidth: widestCell
    BoxLayout.preferredWidth: oneLineWidth
    BoxLayout.fixedHeight: lines.height

    Component {
        id: popupComponent

        ComparePeriodPopup {
            onClosed: destroy()
        }
    }

    Item {
        objectName: "controls-left-group"
        width: root.lines.leftWidth
        height: root.lines.leftHeight

        ControlBox {
            id: dateRange
            objectName: "date-range-box"
            x: root.lines.xs[0] ?? 0
            y: root.lines.ys[0] ?? 0
            touchName: "date-range-touch-area"
            spacing: 8
            onClicked: root.dateRangeClicked()

            Text {
                objectName: "date-range-label"
                text: qsTranslate("ProductsView", "Intervalo de fechas") + root.separator
                textFormat: Text.PlainText
                color: Colors.slate800
                font.pixelSize: 12
                font.weight: 600
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Text {
                objectName: "selected-period-text"
                text: root.viewState?.selectedPeriod ?? ""
                textFormat: Text.PlainText
                color: Colors.indigo600
                font.pixelSize: 12
                font.weight: 600
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Text {
                objectName: "date-range-chevron"
                text: "▼"
                textFormat: Text.PlainText
                color: Colors.slate500
                font.pixelSize: 9
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Loader {
            id: startPlace
            objectName: "custom-range-start-place"
            active: root.customRange
            x: root.lines.xs[1] ?? 0
            y: root.lines.ys[1] ?? 0
            // qmllint disable unqualified
            sourceComponent: CompareRangeField {
                name: "compare-start"
                caption: qsTranslate("ProductsView", "Inicio:")
                text: root.viewState?.compareStartText ?? ""
                onEdited: typed => {
                    if (root.viewState)
                        root.viewState.compareStartText = typed
                }
            }
            // qmllint enable unqualified
        }

        ControlBox {
            id: compare
            objectName: "comparison-box"
            x: root.lines.xs[root.customRange ? 2 : 1] ?? 0
            y: root.lines.ys[root.customRange ? 2 : 1] ?? 0
            touchName: "comparison-touch-area"
            spacing: 8
            leftPadding: 8
            rightPadding: 12
            alsoHovered: checkTouch.containsMouse
            onClicked: root.openComparePopup()

            Item {
                BoxLayout.fixedWidth: 16
                BoxLayout.minimumHeight: 16

                Rectangle {
                    objectName: "comparison-check-box"
                    y: 8
                    width: 16
                    height: 16
                    radius: 3
                    border.width: 1.5
                    border.color: root.compareOn ? Colors.indigo600 : Colors.slate200
                    color: root.compareOn ? Colors.indigo600 : Colors.transparent

                    Loader {
                        objectName: "comparison-check-mark"
                        x: 4
                        y: 4
                        active: root.compareOn
                        sourceComponent: DrugsTintedIcon {
                            width: 8
                            height: 8
                            source: "../assets/icons/cross.svg"
                            tint: Colors.white
                        }
                    }

                    MouseArea {
                        id: checkTouch
                        objectName: "check-box-touch-area"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.toggleCompare()
                    }
                }
            }

            Text {
                objectName: "comparison-label"
                text: qsTranslate("ProductsView", "Compara") + (root.compareOn ? root.separator : "")
                textFormat: Text.PlainText
                color: Colors.slate800
                font.pixelSize: 12
                font.weight: 600
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Loader {
                objectName: "comparison-period-place"
                active: root.compareOn
                // qmllint disable unqualified
                sourceComponent: Text {
                    objectName: "comparison-period-label"
                    text: root.comparePeriod
                    textFormat: Text.PlainText
                    color: Colors.indigo600
                    font.pixelSize: 12
                    font.weight: 600
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                // qmllint enable unqualified
            }

            Text {
                objectName: "comparison-chevron"
                text: "▼"
                textFormat: Text.PlainText
                color: Colors.slate500
                font.pixelSize: 9
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Loader {
            id: endPlace
            objectName: "custom-range-end-place"
            active: root.customRange
            x: root.lines.xs[3] ?? 0
            y: root.lines.ys[3] ?? 0
            // qmllint disable unqualified
            sourceComponent: CompareRangeField {
                name: "compare-end"
                caption: qsTranslate("ProductsView", "Final:")
                text: root.viewState?.compareEndText ?? ""
                onEdited: typed => {
                    if (root.viewState)
                        root.viewState.compareEndText = typed
                }
            }
            // qmllint enable unqualified
        }
    }

    BoxLayout {
        id: rightGroup
        objectName: "controls-right-group"
        x: root.width - width
        y: root.lines.rightY
        width: implicitWidth
        height: 36
        orientation: Qt.Horizontal
        spacing: 12
        alignment: BoxLayout.End

        ControlBox {
            id: add
            objectName: "add-button"
            touchName: "add-touch-area"
            spacing: 6
            onClicked: root.addClicked()

            Text {
                objectName: "add-glyph"
                text: "+"
                textFormat: Text.PlainText
                color: Colors.slate800
                font.pixelSize: 14
                font.weight: 700
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Text {
                objectName: "add-label"
                text: qsTranslate("ProductsView", "Añadir")
                textFormat: Text.PlainText
                color: Colors.slate800
                font.pixelSize: 12
                font.weight: 600
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        ControlBox {
            id: edit
            objectName: "edit-button"
            touchName: "edit-touch-area"
            spacing: 6
            border.color: root.editing ? Colors.indigo600 : Colors.slate200
            onClicked: root.toggleEditing()

            Item {
                BoxLayout.fixedWidth: 12
                BoxLayout.minimumHeight: 12

                DrugsTintedIcon {
                    objectName: "edit-icon"
                    y: 10
                    width: 12
                    height: 12
                    source: "../assets/icons/pencil.svg"
                    tint: root.editing ? Colors.indigo600 : Colors.slate800
                }
            }

            Text {
                objectName: "edit-label"
                text: root.editing ? qsTranslate("ProductsView", "Listo")
                                   : qsTranslate("ProductsView", "Editar")
                textFormat: Text.PlainText
                color: root.editing ? Colors.indigo600 : Colors.slate800
                font.pixelSize: 12
                font.weight: 600
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
