import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The header of one orders table column: its title, on a sortable column a sort toggle, and under
// the title the filter control that `filterType` names ("date-dropdown", "provider", "state",
// "incidence", "type", "text", or "none" for an empty 28 px slot). The sort and the filters live
// in OrderingState; the date filter hands its choice to the screen as `dateFilterSelected(key)`.
BoxLayout {
    id: root

    property string columnId: ""
    property string filterType: "none"
    property string title: ""
    property int titleAlignment: Text.AlignLeft
    property bool sortable: false

    signal dateFilterSelected(string key)

    // The sort toggle: a first click on a column sorts it descending, each further click flips it.
    function toggleSort() {
        if (OrderingState.ordersSortColumn !== columnId) {
            OrderingState.ordersSortColumn = columnId
            OrderingState.ordersSortAscending = false
        } else {
            OrderingState.ordersSortAscending = !OrderingState.ordersSortAscending
        }
        OrderingState.sortOrders(columnId, OrderingState.ordersSortAscending)
    }

    // Whether the point (x, y) of the cell lies on the sort toggle. A touch area laid over the
    // title row (the column drag of the orders table) lets such presses through to the toggle.
    function sortToggleAt(x: real, y: real): bool {
        const toggle = sortToggle.item as Item
        if (toggle === null)
            return false
        const p = toggle.mapFromItem(root, x, y)
        return toggle.childAt(p.x, p.y) !== null
    }

    orientation: Qt.Vertical
    leftPadding: 8
    rightPadding: 8
    topPadding: 4
    bottomPadding: 4
    spacing: 6

    BoxLayout {
        objectName: "title-row"
        orientation: Qt.Horizontal
        spacing: 4
        BoxLayout.fixedHeight: 24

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
            BoxLayout.fixedHeight: 24
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Loader {
            id: sortToggle
            objectName: "sort-toggle"
            active: root.sortable
            BoxLayout.fixedWidth: 14
            BoxLayout.fixedHeight: 24
            // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
            // qmllint disable unqualified
            sourceComponent: Item {
                implicitWidth: 14
                implicitHeight: 24

                Item {
                    id: toggleBox
                    objectName: "sort-box"
                    y: 3
                    width: 14
                    height: 18

                    Loader {
                        objectName: "sort-arrow"
                        active: OrderingState.ordersSortColumn === root.columnId
                        x: (toggleBox.width - width) / 2
                        y: (toggleBox.height - height) / 2
                        sourceComponent: Text {
                            text: AccessibleLabels.sortArrow(OrderingState.ordersSortAscending)
                            font.pixelSize: 11
                            color: Colors.brand
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }

                    MouseArea {
                        objectName: "sort-touch"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.toggleSort()
                    }
                }
            }
            // qmllint enable unqualified
        }
    }

    // The filter boxes take the heading of the cell; Qt 6.4's Loader cannot create bound
    // components.
    // qmllint disable unqualified
    Loader {
        objectName: "date-filter"
        active: root.filterType === "date-dropdown"
        BoxLayout.fixedHeight: 28
        sourceComponent: DateFilterComboBox {
            title: root.title
            onFilterChosen: key => root.dateFilterSelected(key)
        }
    }

    Loader {
        objectName: "provider-filter"
        active: root.filterType === "provider"
        BoxLayout.fixedHeight: 28
        sourceComponent: OptionFilterBox { kind: "provider"; title: root.title }
    }

    Loader {
        objectName: "state-filter"
        active: root.filterType === "state"
        BoxLayout.fixedHeight: 28
        sourceComponent: OptionFilterBox { kind: "state"; title: root.title }
    }

    Loader {
        objectName: "incidence-filter"
        active: root.filterType === "incidence"
        BoxLayout.fixedHeight: 28
        sourceComponent: OptionFilterBox { kind: "incidence"; title: root.title }
    }

    Loader {
        objectName: "type-filter"
        active: root.filterType === "type"
        BoxLayout.fixedHeight: 28
        sourceComponent: OptionFilterBox { kind: "type"; title: root.title }
    }
    // qmllint enable unqualified

    Loader {
        objectName: "text-filter"
        active: root.filterType === "text"
        BoxLayout.fixedHeight: 28
        sourceComponent: TextSearchBox {}
    }

    Loader {
        objectName: "none-filter"
        active: root.filterType === "none"
        BoxLayout.fixedHeight: 28
        sourceComponent: Item {
            implicitWidth: 0
            implicitHeight: 28
            BoxLayout.horizontalStretch: 1
        }
    }
}
