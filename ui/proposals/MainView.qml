import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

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
        barRoom: body.barRoom
        onClicked: column => root.sortByColumn(column)
    }
    readonly property alias pressedColumn: columnModel.pressedColumn
    readonly property alias draggedHeaderX: columnModel.draggedHeaderX
    property bool exportMenuOpen: false
    property bool columnChooserOpen: false
    property bool searchOpen: false

    // The analysis dashboard's sample figures for the selected product ("Jun" is month 1).
    readonly property AnalysisFigures analysis: AnalysisFigures {
        id: analysis
        cn: OrderingState.selectedCn
    }
    readonly property string selectedProductName: analysis.productName
    readonly property int unitsMax: analysis.unitsMax
    readonly property int unitsTotal: analysis.unitsTotal
    readonly property int unitsM1: analysis.units[0]
    readonly property int unitsM2: analysis.units[1]
    readonly property int unitsM3: analysis.units[2]
    readonly property int unitsM4: analysis.units[3]
    readonly property int unitsM5: analysis.units[4]
    readonly property int unitsM6: analysis.units[5]
    readonly property int unitsM7: analysis.units[6]
    readonly property int unitsM8: analysis.units[7]
    readonly property int unitsM9: analysis.units[8]
    readonly property int unitsM10: analysis.units[9]
    readonly property int unitsM11: analysis.units[10]
    readonly property int unitsM12: analysis.units[11]
    readonly property real barHeightM1: analysis.barHeights[0]
    readonly property real barHeightM2: analysis.barHeights[1]
    readonly property real barHeightM3: analysis.barHeights[2]
    readonly property real barHeightM4: analysis.barHeights[3]
    readonly property real barHeightM5: analysis.barHeights[4]
    readonly property real barHeightM6: analysis.barHeights[5]
    readonly property real barHeightM7: analysis.barHeights[6]
    readonly property real barHeightM8: analysis.barHeights[7]
    readonly property real barHeightM9: analysis.barHeights[8]
    readonly property real barHeightM10: analysis.barHeights[9]
    readonly property real barHeightM11: analysis.barHeights[10]
    readonly property real barHeightM12: analysis.barHeights[11]
    // Quarters "T1", "T2" and "T3" stand as high as "Jun", "Oct" and "Mar".
    readonly property real quarterBarHeight1: barHeightM1
    readonly property real quarterBarHeight2: barHeightM5
    readonly property real quarterBarHeight3: barHeightM10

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

    // The menu is closed before the export starts, so the export never finds it open.
    function chooseExport(pdf: bool) {
        exportMenuOpen = false
        if (pdf)
            OrderingState.exportProposalPdf()
        else
            OrderingState.exportProposalCsv()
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
                        hostWidth: root.width
                        onSearchClicked: root.searchOpen = true
                        onSearchCloseRequested: root.searchOpen = false
                        BoxLayout.fixedHeight: 32
                        onDownloadClicked: root.toggleExportMenu()
                        onColumnChooserClicked: root.toggleColumnChooser()
                    }

                    ProposalTableHeader {
                        objectName: "proposal-table-frame"
                        columns: columnModel
                        view: body.flickable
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

                AnalysisDashboard {
                    objectName: "analysis-dashboard"
                    width: parent.width
                    height: 260
                    cn: OrderingState.selectedCn
                    productName: root.selectedProductName
                    unitsTotal: root.unitsTotal
                    barHeights: analysis.barHeights
                    quarterBarHeights: [root.quarterBarHeight1, root.quarterBarHeight2,
                        root.quarterBarHeight3]
                }
            }
        }

        Loader {
            objectName: "column-chooser"
            active: root.columnChooserOpen
            // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
            // qmllint disable unqualified
            sourceComponent: ColumnChooser {
                frameWidth: root.panelWidth
                columnVisible: columnModel.columnVisible
                onToggled: column => columnModel.setVisible(column, !columnModel.columnVisible[column])
            }
            // qmllint enable unqualified
        }

        Loader {
            objectName: "export-menu"
            active: root.exportMenuOpen
            // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
            // qmllint disable unqualified
            sourceComponent: ExportMenu {
                frameWidth: root.panelWidth
                onExcelChosen: root.chooseExport(false)
                onPdfChosen: root.chooseExport(true)
            }
            // qmllint enable unqualified
        }

        // Last, so that it covers the pop-ups as well.
        Loader {
            objectName: "notice-banner"
            active: OrderingState.noticeText !== ""
            // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
            // qmllint disable unqualified
            sourceComponent: NoticeBanner {
                frameWidth: root.panelWidth
            }
            // qmllint enable unqualified
        }
    }
}
