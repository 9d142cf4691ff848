import QtQuick
import Dosario

// The order-proposal workspace over the signed-in layout: a dimmed backdrop and, centred on it,
// a white frame 97 % of the host in each direction with the title and "Cerrar", the proposal
// panel (toolbar, table header, rows, pager), a divider and the analysis panel. "Cerrar" and a
// click on the dimmed margin ask OrderingState.setProposalSearchActive(false); the host removes
// the workspace once the flag is false, so every opening starts from the default columns.
//
// The column arrangement, the pressed column and the pop-up flags live here, not in the globals.
Rectangle {
    id: root
    objectName: "main-view"

    readonly property ProposalColumns columns: ProposalColumns {
        id: columnModel
        hostWidth: root.width
        onClicked: column => root.sortByColumn(column)
    }
    readonly property alias pressedColumn: columnModel.pressedColumn
    readonly property alias draggedHeaderX: columnModel.draggedHeaderX
    property bool exportMenuOpen: false
    property bool columnChooserOpen: false
    property bool searchOpen: false

    // Frame geometry: 97 % of the host, centred; halves round away from zero.
    readonly property real panelWidth: Rounding.round(width * 97 / 100)
    readonly property real panelHeight: Rounding.round(height * 97 / 100)
    readonly property real panelInnerWidth: panelWidth - 24 - 24
    readonly property real tableContentWidth: columnModel.contentWidth

    // Column placement, for the table's header, cells, outlines and floating copies.
    function mainViewColumnX(column: int): real {
        return columnModel.columnX(column)
    }
    function mainViewColumnPositionWidth(column: int): real {
        return columnModel.positionWidth(column)
    }
    function mainViewColumnWidthProperty(column: int): real {
        return columnModel.columnWidth(column)
    }
    function mainViewSwapColumnPositions(a: int, b: int) {
        columnModel.swapPositions(a, b)
    }

    // A click on a column header: descending first, then flips on each further click.
    function sortByColumn(column: int) {
        const id = columnModel.ids[columnModel.select(column)]
        const ascending = OrderingState.proposalSortColumn === id
            ? !OrderingState.proposalSortAscending : false
        OrderingState.proposalSortColumn = id
        OrderingState.proposalSortAscending = ascending
        OrderingState.sortProposalLines(id, ascending)
    }

    function toggleExportMenu() {
        exportMenuOpen = !exportMenuOpen
        if (exportMenuOpen)
            columnChooserOpen = false
    }

    function toggleColumnChooser() {
        columnChooserOpen = !columnChooserOpen
        if (columnChooserOpen)
            exportMenuOpen = false
    }

    color: Colors.overlay53

    MouseArea {
        objectName: "backdrop-touch-area"
        anchors.fill: parent
        onClicked: OrderingState.setProposalSearchActive(false)
    }

    CardShadow {
        objectName: "workspace-shadow"
        anchors.fill: frame
        radius: 16
        blur: 32
        color: Colors.workspaceShadow
    }

    Rectangle {
        id: frame
        objectName: "workspace-frame"
        x: Rounding.round((root.width - root.panelWidth) * 0.5)
        y: Rounding.round((root.height - root.panelHeight) * 0.5)
        width: root.panelWidth
        height: root.panelHeight
        radius: 16
        color: Colors.white

        MouseArea {
            objectName: "frame-touch-area"
            anchors.fill: parent
        }

        BoxLayout {
            objectName: "frame-layout"
            width: frame.width
            height: frame.height
            orientation: Qt.Vertical
            alignment: BoxLayout.Stretch
            padding: 24
            spacing: 16

            BoxLayout {
                objectName: "header-bar"
                orientation: Qt.Horizontal
                alignment: BoxLayout.SpaceBetween
                BoxLayout.fixedHeight: 48

                Text {
                    objectName: "header-title"
                    height: 48
                    text: qsTranslate("MainView", "Propuesta de Pedido Detallada (PROP-001)")
                    font.family: "Segoe UI"
                    font.pixelSize: 22
                    font.weight: 700
                    color: Colors.brand
                    verticalAlignment: Text.AlignVCenter
                    BoxLayout.fixedHeight: 48
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                BoxLayout {
                    objectName: "header-actions"
                    orientation: Qt.Horizontal
                    alignment: BoxLayout.End
                    spacing: 12
                    BoxLayout.fixedHeight: 48
                    BoxLayout.fixedWidth: 100

                    Item {
                        BoxLayout.fixedWidth: 100
                        BoxLayout.fixedHeight: 48

                        Rectangle {
                            objectName: "header-action-button"
                            y: 6
                            width: 100
                            height: 36
                            radius: 8
                            color: closeTouch.containsMouse ? Colors.brandHover : Colors.brand

                            Text {
                                objectName: "header-action-label"
                                x: (100 - width) / 2
                                y: (36 - height) / 2
                                text: qsTranslate("MainView", "Cerrar")
                                font.pixelSize: 13
                                font.weight: 600
                                color: Colors.white
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }

                            MouseArea {
                                id: closeTouch
                                objectName: "header-action-touch-area"
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                                onClicked: OrderingState.setProposalSearchActive(false)
                            }
                        }
                    }
                }
            }

            Rectangle {
                id: panel
                objectName: "proposal-panel"
                radius: 12
                color: Colors.surface
                clip: true
                BoxLayout.verticalStretch: 1

                BoxLayout {
                    objectName: "proposal-panel-layout"
                    width: panel.width
                    height: panel.height
                    orientation: Qt.Vertical
                    alignment: BoxLayout.Stretch
                    padding: 16

                    ProposalToolbar {
                        objectName: "proposal-toolbar"
                        workspaceSearchOpen: root.searchOpen
                        BoxLayout.fixedHeight: 32
                        onDownloadClicked: root.toggleExportMenu()
                        onColumnChooserClicked: root.toggleColumnChooser()
                    }

                    ProposalTableHeader {
                        objectName: "proposal-table-frame"
                        columns: columnModel
                        viewportX: body.viewportX
                        BoxLayout.fixedHeight: 36
                    }

                    ProposalTableBody {
                        id: body
                        objectName: "proposal-table-body"
                        columns: columnModel
                        BoxLayout.verticalStretch: 1
                        BoxLayout.minimumHeight: 0
                        BoxLayout.preferredHeight: 0
                    }

                    ProposalPager {
                        objectName: "proposal-pager"
                        BoxLayout.fixedHeight: 48
                    }
                }
            }

            Rectangle {
                objectName: "panel-divider"
                color: Colors.slate100
                BoxLayout.fixedHeight: 1
            }

            Rectangle {
                objectName: "analysis-panel"
                radius: 12
                color: Colors.white
                border.width: 1
                border.color: Colors.slate200
                clip: true
                BoxLayout.fixedHeight: 260
            }
        }
    }
}
