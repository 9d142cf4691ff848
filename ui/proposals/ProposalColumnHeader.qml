import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// One column header of the proposal table: the title, a sort arrow while the lines are sorted by
// this column, and a touch area that sorts by it; while the column is pressed, a dashed box in
// their place. The host places the cell and tints it while the column is pressed.
//
// A click sorts by the column, descending first, and flips the direction on each further click,
// in OrderingState's proposal sort pair, then raises OrderingState.sortProposalLines.
Rectangle {
    id: root

    property string columnId: ""
    property string title: ""
    property int titleAlignment: Text.AlignLeft
    property real cellWidth: 0
    property real cellHeight: 36
    // The column's header is pressed (or dragged): the content gives way to the dashed box.
    property bool pressed: false
    // Draws the open outline over the content while the column is not pressed.
    property bool showOutline: false

    readonly property bool sorted: OrderingState.proposalSortColumn === columnId

    function toggleSort() {
        const ascending = sorted ? !OrderingState.proposalSortAscending : false
        OrderingState.proposalSortColumn = columnId
        OrderingState.proposalSortAscending = ascending
        OrderingState.sortProposalLines(columnId, ascending)
    }

    width: cellWidth
    height: cellHeight
    color: Colors.transparent

    // qmllint disable unqualified
    Loader {
        objectName: "header-cell-layer"
        active: !root.pressed
        sourceComponent: OpenDashedOutline {
            shown: root.showOutline
            boxWidth: root.cellWidth
            boxHeight: root.cellHeight
        }
    }

    Loader {
        objectName: "header-cell-title"
        active: !root.pressed
        sourceComponent: BoxLayout {
            width: root.cellWidth
            height: root.cellHeight
            orientation: Qt.Horizontal
            // The title takes what the arrow leaves: w − 4 alone, w − 20 beside the arrow.
            alignment: BoxLayout.Stretch
            leftPadding: 0
            rightPadding: 4
            spacing: 4

            Text {
                objectName: "title-text"
                height: root.cellHeight
                text: root.title
                font.family: "Segoe UI"
                font.pixelSize: 13
                font.weight: 500
                color: Colors.slate400
                horizontalAlignment: root.titleAlignment
                verticalAlignment: Text.AlignVCenter
                BoxLayout.horizontalStretch: 1
                Accessible.role: Accessible.StaticText
                Accessible.name: root.title
            }

            Loader {
                objectName: "sort-arrow"
                active: root.sorted
                BoxLayout.fixedWidth: 12
                sourceComponent: Item {
                    implicitWidth: 12
                    implicitHeight: root.cellHeight

                    Item {
                        objectName: "arrow-box"
                        y: (root.cellHeight - 12) / 2
                        width: 12
                        height: 12

                        Text {
                            x: (12 - width) / 2
                            y: (12 - height) / 2
                            text: OrderingState.proposalSortAscending ? "▲" : "▼"
                            font.pixelSize: 9
                            color: Colors.brand
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }
        }
    }

    Loader {
        objectName: "header-cell-click-area"
        active: !root.pressed
        sourceComponent: MouseArea {
            width: root.cellWidth
            height: root.cellHeight
            cursorShape: Qt.PointingHandCursor
            onClicked: root.toggleSort()
        }
    }

    Loader {
        objectName: "header-cell-drop-outline"
        active: root.pressed
        sourceComponent: DashedBox {
            boxWidth: root.cellWidth
            boxHeight: root.cellHeight
        }
    }
    // qmllint enable unqualified
}
