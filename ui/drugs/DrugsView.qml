import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The medicines catalogue: a 600 × 48 search box centred along the top, and below it the
// criteria panel beside the results panel (toolbar over the result layout of
// DrugsState.viewMode). Everything that outlives the screen lives in DrugsState.
Rectangle {
    id: root
    objectName: "catalogue-root"

    color: Colors.surface
    implicitWidth: screen.implicitWidth
    implicitHeight: screen.implicitHeight

    BoxLayout {
        id: screen
        anchors.fill: parent
        orientation: Qt.Vertical
        padding: 24
        spacing: 20

        // The search box keeps its size, centred; a narrower row leaves it at the left edge.
        Item {
            id: searchRow
            objectName: "search-row"
            BoxLayout.fixedHeight: 48

            Rectangle {
                id: searchBox
                objectName: "search-box"
                x: Math.max(0, (searchRow.width - 600) / 2)
                width: 600
                height: 48
                color: Colors.white
                border.width: 1
                border.color: Colors.slate200
                radius: 24

                CardShadow {
                    objectName: "search-box-shadow"
                    anchors.fill: parent
                    z: -1
                    radius: 24
                    blur: 8
                    color: Colors.softShadow
                }

                Item {
                    id: searchFieldArea
                    objectName: "search-field-area"
                    x: 20
                    width: 524
                    height: 48

                    TextInput {
                        objectName: "search-input"
                        width: searchFieldArea.width
                        height: 48
                        text: DrugsState.searchText
                        font.pixelSize: 14
                        color: Colors.slate800
                        selectionColor: Theme.selectionBackground
                        selectedTextColor: Theme.selectionForeground
                        selectByMouse: true
                        verticalAlignment: TextInput.AlignVCenter
                        clip: true
                        Accessible.role: Accessible.EditableText
                        Accessible.name: qsTranslate("DrugsView", "Buscar medicamentos")
                        Accessible.editable: true
                        onTextEdited: DrugsState.searchText = text
                        onAccepted: DrugsState.searchRequested(DrugsState.searchText)
                    }

                    Loader {
                        objectName: "search-placeholder"
                        width: searchFieldArea.width
                        height: 48
                        active: DrugsState.searchText === ""
                        sourceComponent: Text {
                            objectName: "search-placeholder-text"
                            text: qsTranslate("DrugsView", "Buscar por CN, Nombre, Principio activo...")
                            font.pixelSize: 14
                            color: Colors.slate400
                            verticalAlignment: Text.AlignVCenter
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }

                Item {
                    objectName: "search-icon-box"
                    x: 556
                    y: 12
                    width: 24
                    height: 24

                    DrugsTintedIcon {
                        objectName: "search-icon"
                        x: 2
                        y: 2
                        width: 20
                        height: 20
                        source: "../assets/icons/magnifier.svg"
                        tint: Colors.brand
                    }

                    MouseArea {
                        objectName: "search-icon-touch"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: DrugsState.searchRequested(DrugsState.searchText)
                    }
                }
            }
        }

        BoxLayout {
            objectName: "content-row"
            orientation: Qt.Horizontal
            spacing: 20
            BoxLayout.verticalStretch: 1

            Rectangle {
                objectName: "criteria-panel"
                implicitWidth: criteria.implicitWidth
                implicitHeight: criteria.implicitHeight
                BoxLayout.minimumWidth: criteria.minimumWidth
                BoxLayout.minimumHeight: criteria.minimumHeight
                BoxLayout.horizontalStretch: 1
                color: Colors.white
                border.width: 1
                border.color: Colors.slate200
                radius: 16

                CardShadow {
                    objectName: "criteria-panel-shadow"
                    anchors.fill: parent
                    z: -1
                    radius: 16
                    blur: 16
                    color: Colors.panelShadow
                }

                BoxLayout {
                    id: criteria
                    anchors.fill: parent
                    orientation: Qt.Vertical
                    padding: 20
                    spacing: 16
                    alignment: BoxLayout.Start

                    Text {
                        objectName: "criteria-title"
                        text: qsTranslate("DrugsView", "Criterios de Búsqueda")
                        font.pixelSize: 16
                        font.weight: 700
                        color: Colors.slate800
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }

                    Rectangle {
                        objectName: "criteria-separator"
                        BoxLayout.fixedHeight: 1
                        color: Colors.slate100
                    }

                    Text {
                        objectName: "criteria-hint"
                        text: qsTranslate("DrugsView", "Filtros y opciones aparecerán aquí.")
                        font.pixelSize: 13
                        color: Colors.slate500
                        wrapMode: Text.WordWrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }

            Rectangle {
                objectName: "results-panel"
                implicitWidth: results.implicitWidth
                implicitHeight: results.implicitHeight
                BoxLayout.minimumWidth: results.minimumWidth
                BoxLayout.minimumHeight: results.minimumHeight
                BoxLayout.horizontalStretch: 4
                color: Colors.white
                border.width: 1
                border.color: Colors.slate200
                radius: 16

                CardShadow {
                    objectName: "results-panel-shadow"
                    anchors.fill: parent
                    z: -1
                    radius: 16
                    blur: 16
                    color: Colors.panelShadow
                }

                Item {
                    objectName: "results-clip"
                    anchors.fill: parent
                    clip: true

                    BoxLayout {
                        id: results
                        anchors.fill: parent
                        orientation: Qt.Vertical
                        padding: 16
                        spacing: 12

                        // The toolbar asks for its width but does not widen the panel: where
                        // the panel is narrower, its groups run past the right edge, in order,
                        // and the panel (with the results and their scroll bars) stays on the
                        // screen.
                        Item {
                            objectName: "toolbar-box"
                            implicitWidth: toolbar.implicitWidth
                            BoxLayout.fixedHeight: 32

                            DrugsResultToolbar {
                                id: toolbar
                                anchors.fill: parent
                            }
                        }

                        BoxLayout {
                            objectName: "results-area"
                            orientation: Qt.Vertical
                            BoxLayout.verticalStretch: 1

                            Loader {
                                objectName: "list-results"
                                active: DrugsState.viewMode === "list"
                                BoxLayout.verticalStretch: 1
                                sourceComponent: DrugsListLayout {}
                            }

                            Loader {
                                objectName: "detailed-results"
                                active: DrugsState.viewMode === "detailed"
                                BoxLayout.verticalStretch: 1
                                sourceComponent: DrugsDetailedLayout {}
                            }

                            Loader {
                                objectName: "panel-results"
                                active: DrugsState.viewMode === "panel"
                                BoxLayout.minimumWidth: 50
                                BoxLayout.minimumHeight: 50
                                BoxLayout.horizontalStretch: 1
                                BoxLayout.verticalStretch: 1
                                sourceComponent: DrugsPanelLayout {}
                            }
                        }
                    }
                }
            }
        }
    }
}
