import QtQuick
import Dosario.Widgets

// The header strip of the proposal table: "Nº" and the twelve column headers, scrolled sideways
// with the rows of `view` (and the rows with it), and a touch area over the visible strip that
// turns pointer gestures into column drags and clicks. A press picks the column under the
// pointer; moves past the middle of a neighbouring slot exchange the two columns; a release within
// 4 px of the press is a click (`columns.clicked`). A grab taken away (cancel) ends the drag and
// changes nothing.
Rectangle {
    id: root

    required property ProposalColumns columns
    // The rows' view, which the header scrolls sideways with.
    required property Flickable view
    // The header's horizontal scroll offset: 0, or negative when scrolled right.
    readonly property real viewportX: -headerView.contentX

    height: 36
    radius: 4
    color: Colors.slate200Half
    clip: true

    SidewaysStrip {
        id: headerView
        objectName: "proposal-table-header-view"
        view: root.view
        width: root.width
        height: 36

        Item {
            objectName: "proposal-table-header"
            width: root.columns.contentWidth
            height: 36

            Item {
                objectName: "row-number-header"
                x: 12
                width: 30
                height: 36

                Text {
                    x: (30 - width) / 2
                    y: (36 - height) / 2
                    text: qsTranslate("MainView", "Nº")
                    font.pixelSize: 13
                    font.weight: 500
                    color: Colors.slate400
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            Repeater {
                objectName: "column-headers"
                model: 12

                // qmllint disable unqualified
                ProposalColumnHeader {
                    required property int index
                    readonly property bool held: root.columns.pressedColumn === index

                    objectName: "column-header-" + index
                    visible: root.columns.columnVisible[index]
                    x: root.columns.columnX(index)
                    cellWidth: root.columns.positionWidth(index)
                    cellHeight: 36
                    columnId: root.columns.ids[index]
                    title: root.columns.title(index)
                    titleAlignment: root.columns.rightAligned[index] ? Text.AlignRight : Text.AlignLeft
                    pressed: held
                    showOutline: held
                    color: held ? Colors.brandHighlight : Colors.transparent
                }
                // qmllint enable unqualified
            }

            Loader {
                objectName: "column-drag-label"
                active: root.columns.pressedColumn !== -1
                // qmllint disable unqualified
                sourceComponent: ProposalColumnDragGhost { columns: root.columns }
                // qmllint enable unqualified
            }
        }
    }

    MouseArea {
        objectName: "header-touch-area"
        // Any mouse button presses, sorts on a short click and drags.
        acceptedButtons: Qt.AllButtons
        width: root.width
        height: 36
        cursorShape: Qt.PointingHandCursor
        preventStealing: true
        onPressed: mouse => root.columns.press(mouse.x - root.viewportX)
        onPositionChanged: mouse => root.columns.move(mouse.x - root.viewportX)
        onReleased: mouse => root.columns.release(mouse.x - root.viewportX)
        onCanceled: root.columns.cancel()
    }
}
