import QtQuick
import Dosario.Core
import Dosario.Widgets

// The toolbar of the sales performance screen. Left: the date-range selector, the granularity
// selector and the "Compara" switch; right: "Añadir" and "Editar", which react to the pointer
// but do nothing. The selectors only report their clicks; the screen owns the state.
BoxLayout {
    id: root

    property string selectedPeriod: ""
    property string granularity: ""
    property bool compareEnabled: false

    readonly property string separator: "  |  "
    // The two selectors, which stay clickable while the other's pop-up covers the screen.
    readonly property Item dateRangeSelector: dateRangePill
    readonly property Item granularitySelector: granularityPill

    signal dateRangeClicked()
    signal granularityClicked()
    signal compareClicked()

    orientation: Qt.Horizontal
    alignment: BoxLayout.SpaceBetween

    BoxLayout {
        objectName: "toolbar-left-group"
        orientation: Qt.Horizontal
        spacing: 12
        alignment: BoxLayout.Start
        BoxLayout.minimumWidth: implicitWidth

        ToolbarPill {
            id: dateRangePill
            objectName: "date-range-selector"
            onClicked: root.dateRangeClicked()

            Text {
                objectName: "date-range-label"
                text: qsTranslate("PerformanceView", "Intervalo de fechas") + root.separator
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: 600
                color: Colors.slate800
                verticalAlignment: Text.AlignVCenter
                BoxLayout.fixedHeight: 32
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Text {
                objectName: "date-range-value"
                text: root.selectedPeriod
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: 600
                color: Colors.indigo600
                verticalAlignment: Text.AlignVCenter
                BoxLayout.fixedHeight: 32
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Text {
                objectName: "date-range-arrow"
                text: "▼"
                textFormat: Text.PlainText
                font.pixelSize: 9
                color: Colors.slate500
                verticalAlignment: Text.AlignVCenter
                BoxLayout.fixedHeight: 32
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        ToolbarPill {
            id: granularityPill
            objectName: "granularity-selector"
            onClicked: root.granularityClicked()

            Text {
                objectName: "granularity-value"
                text: root.granularity
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: 600
                color: Colors.slate800
                BoxLayout.fixedHeight: 32
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Text {
                objectName: "granularity-arrow"
                text: "▼"
                textFormat: Text.PlainText
                font.pixelSize: 9
                color: Colors.slate500
                BoxLayout.fixedHeight: 32
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        ToolbarPill {
            objectName: "compare-selector"
            onClicked: root.compareClicked()

            Item {
                BoxLayout.fixedWidth: 16

                Rectangle {
                    objectName: "compare-box"
                    y: 8
                    width: 16
                    height: 16
                    radius: 3
                    border.width: 1.5
                    border.color: root.compareEnabled ? Colors.indigo600 : Colors.slate200
                    color: root.compareEnabled ? Colors.indigo600 : Colors.transparent

                    Loader {
                        objectName: "compare-mark"
                        x: 4
                        y: 4
                        active: root.compareEnabled
                        sourceComponent: DrugsTintedIcon {
                            width: 8
                            height: 8
                            source: "../assets/icons/cross.svg"
                            tint: Colors.white
                        }
                    }
                }
            }

            Text {
                objectName: "compare-label"
                text: qsTranslate("PerformanceView", "Compara")
                      + (root.compareEnabled ? root.separator : "")
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: 600
                color: Colors.slate800
                verticalAlignment: Text.AlignVCenter
                BoxLayout.fixedHeight: 32
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Loader {
                objectName: "previous-period-label"
                active: root.compareEnabled
                BoxLayout.fixedHeight: 32
                sourceComponent: Text {
                    text: qsTranslate("PerformanceView", "Período anterior")
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: 600
                    color: Colors.indigo600
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }

    BoxLayout {
        objectName: "toolbar-right-group"
        orientation: Qt.Horizontal
        spacing: 12
        alignment: BoxLayout.End
        BoxLayout.minimumWidth: implicitWidth

        ToolbarPill {
            objectName: "add-button"
            spacing: 6

            Text {
                objectName: "add-button-plus"
                text: "+"
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: 700
                color: Colors.slate800
                BoxLayout.fixedHeight: 32
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Text {
                objectName: "add-button-label"
                text: qsTranslate("PerformanceView", "Añadir")
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: 600
                color: Colors.slate800
                BoxLayout.fixedHeight: 32
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        ToolbarPill {
            objectName: "edit-button"
            spacing: 6

            Item {
                BoxLayout.fixedWidth: 12

                Image {
                    objectName: "edit-button-icon"
                    y: 10
                    width: 12
                    height: 12
                    source: "../assets/icons/pencil.svg"
                    sourceSize.width: 12
                    sourceSize.height: 12
                    layer.enabled: Effects.shadersRun(GraphicsInfo.api)
                    layer.effect: ColorTint { color: Colors.slate800 }
                    Accessible.role: Accessible.Graphic
                }
            }

            Text {
                objectName: "edit-button-label"
                text: qsTranslate("PerformanceView", "Editar")
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: 600
                color: Colors.slate800
                BoxLayout.fixedHeight: 32
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
