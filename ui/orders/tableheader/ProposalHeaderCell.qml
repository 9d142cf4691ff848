import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// One column header of the orders screen's order-proposal detail table: the column title, a sort
// arrow while the proposal lines are sorted by this column, and the dashed outline of the
// highlighted column. A click sorts by the column (descending first) or flips the direction,
// in OrderingState's proposal sort pair, then raises `sortRequested(column, ascending)`.
Rectangle {
    id: root

    property string columnId: ""
    property string title: ""
    property int titleAlignment: Text.AlignLeft
    property bool highlighted: false

    signal sortRequested(string column, bool ascending)

    function toggleSort() {
        if (OrderingState.proposalSortColumn !== columnId) {
            OrderingState.proposalSortColumn = columnId
            OrderingState.proposalSortAscending = false
        } else {
            OrderingState.proposalSortAscending = !OrderingState.proposalSortAscending
        }
        sortRequested(columnId, OrderingState.proposalSortAscending)
    }

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    color: Colors.transparent

    ColumnOutlineHead {
        objectName: "column-outline"
        width: root.width
        height: root.height
        shown: root.highlighted
    }

    BoxLayout {
        id: row
        objectName: "title-row"
        width: root.width
        height: root.height
        orientation: Qt.Horizontal
        leftPadding: 8
        rightPadding: 4
        spacing: 2

        Text {
            objectName: "title-text"
            text: root.title
            font.pixelSize: 11
            font.weight: 700
            color: Colors.slate400
            horizontalAlignment: root.titleAlignment
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            BoxLayout.horizontalStretch: 1
            BoxLayout.minimumWidth: 0
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Loader {
            objectName: "sort-arrow"
            active: OrderingState.proposalSortColumn === root.columnId
            BoxLayout.fixedWidth: 14
            // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
            // qmllint disable unqualified
            sourceComponent: Item {
                implicitWidth: 14
                implicitHeight: 16

                Item {
                    id: arrowBox
                    objectName: "arrow-box"
                    y: (root.height - 16) / 2
                    width: 14
                    height: 16

                    Text {
                        x: (arrowBox.width - width) / 2
                        y: (arrowBox.height - height) / 2
                        text: AccessibleLabels.sortArrow(OrderingState.proposalSortAscending)
                        font.pixelSize: 10
                        color: Colors.brand
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
            // qmllint enable unqualified
        }
    }

    MouseArea {
        objectName: "touch"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.toggleSort()
    }
}
