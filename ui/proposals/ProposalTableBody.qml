import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The rows of the proposal table: a scroll area (both ways: the content is at least 1232 wide)
// holding one ProposalTableRow per entry of OrderingState.proposalRows, 44 px allowed per entry.
// The rows sit in slots that a shorter list leaves in place, hidden, up to a page of one
// proposal: a search typed into a page changes what the rows show, never how many exist.
// While a column is pressed, a dashed frame marks its slot down all the rows and its floating
// copy follows the pointer. The thin scroll bar shows while the rows are taller than their view,
// in a 12 px strip of its own beside them (the columns give that room up); the sideways one,
// under the rows in room of its own, while the columns are wider than the view.
ScrollRoom {
    id: root

    required property ProposalColumns columns
    // The rows' scroll offsets as the header and the scroll bar read them (0 or negative).
    readonly property real viewportX: -scroll.contentX
    readonly property real viewportY: -scroll.contentY
    readonly property real rowsHeight: OrderingState.proposalRows.count * 44
    readonly property alias flickable: scroll
    // The width the vertical scroll bar's strip takes from the rows while it shows.
    readonly property real barRoom: verticalShown ? verticalRoom : 0

    contentWidth: columns.minimumContentWidth
    contentHeight: rowsHeight
    verticalRoom: 12
    clip: true

    Flickable {
        id: scroll
        objectName: "proposal-table-scroll"
        width: root.viewWidth
        height: root.viewHeight
        contentWidth: root.columns.contentWidth
        contentHeight: root.rowsHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.horizontal: SidewaysScrollBar {
            objectName: "proposal-sideways-scroll-bar"
            view: scroll
            room: root
        }

        Column {
            objectName: "proposal-table-content"
            width: root.columns.contentWidth

            Repeater {
                objectName: "proposal-rows"
                model: RowSlots {
                    id: rowSlots
                    source: OrderingState.proposalRows
                    // A proposal's header, its sub-header and a page of its lines.
                    keep: OrderingState.proposalPageSize + 2
                }

                // qmllint disable unqualified
                ProposalTableRow {
                    id: row
                    columns: root.columns
                    present: row.index < rowSlots.sourceCount
                }
                // qmllint enable unqualified
            }
        }

        Loader {
            objectName: "column-drop-outline"
            active: root.columns.pressedColumn !== -1
            // qmllint disable unqualified
            sourceComponent: DashedBox {
                x: root.columns.columnX(root.columns.pressedColumn)
                boxWidth: root.columns.positionWidth(root.columns.pressedColumn)
                boxHeight: root.rowsHeight
            }
            // qmllint enable unqualified
        }

        Loader {
            objectName: "column-drag-ghost"
            active: root.columns.pressedColumn !== -1
            // qmllint disable unqualified
            sourceComponent: ColumnDragGhost {
                columns: root.columns
                rowsHeight: root.rowsHeight
                model: OrderingState.proposalRows
            }
            // qmllint enable unqualified
        }
    }

    Loader {
        objectName: "rows-scrollbar"
        active: root.verticalShown
        x: root.viewWidth
        // qmllint disable unqualified
        sourceComponent: ProposalRowsScrollBar {
            rowsHeight: root.rowsHeight
            viewportHeight: root.viewHeight
            viewportY: root.viewportY
            onScrollTo: y => scroll.contentY = -y
        }
        // qmllint enable unqualified
    }
}
