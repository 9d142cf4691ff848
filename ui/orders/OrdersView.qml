import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The orders screen: the daily order proposal card (its detail table's columns can be dragged and
// sorted) above the placed orders card (seven filterable columns that can be dragged, the orders
// of the page, the paging bar). Everything shown comes from OrderingState; the view loads
// nothing by itself: its host calls startUp() once it is created.
Rectangle {
    id: root

    // The orders table: columns in column order, at their display positions from x 8; the
    // provider column takes what the others and the insets leave, at least 150 px.
    readonly property real providerColumnWidth: Math.max(width - 16 - 16 - 16 - 16 - 32 - 740, 150)
    readonly property ColumnOrder orderColumns: ColumnOrder {
        count: 7
        origin: 8
        widths: [110, 160, root.providerColumnWidth, 110, 120, 130, 110]
    }
    // The proposal-detail table: nine columns from x 40, each wider by an equal share of what the
    // screen has beyond 941 px; a release within 4 px of the press is a click that sorts.
    readonly property real innerWidth: width - 16 - 16
    readonly property real detailExtra: Math.max(innerWidth - 941, 0) / 9
    readonly property ColumnOrder detailColumns: ColumnOrder {
        count: 9
        origin: 40
        clickDistance: 4
        widths: [60 + root.detailExtra, 150 + root.detailExtra, 90 + root.detailExtra,
                 90 + root.detailExtra, 55 + root.detailExtra, 85 + root.detailExtra,
                 110 + root.detailExtra, 110 + root.detailExtra, 95 + root.detailExtra]
        onClicked: column => root.sortDetailColumn(column)
    }
    readonly property var detailColumnIds: ["cn", "description", "equivalent_substitute",
        "units_to_order", "stock", "total_equivalents", "best_selling_equivalent",
        "highest_margin_equivalent", "customer_taking"]

    // The comparison chosen in the date filter while its dates are asked for, and the first
    // date of a range until its end date is accepted.
    property string pendingDateKey: ""
    property string pendingFromDate: ""

    // Loads the providers, then the orders (the host runs it once the view exists).
    function startUp() {
        OrderingState.loadProviders()
        OrderingState.loadOrders()
    }

    // A click on the title of detail column `column`: the first click sorts descending, each
    // further click on the same column flips the direction.
    function sortDetailColumn(column: int) {
        const key = detailColumnIds[Math.max(0, Math.min(column, 8))]
        const ascending = OrderingState.proposalSortColumn === key
                ? !OrderingState.proposalSortAscending : false
        OrderingState.proposalSortColumn = key
        OrderingState.proposalSortAscending = ascending
        OrderingState.sortProposalLines(key, ascending)
    }

    // The date filter drop-down's choice: "todos" and the presets apply at once, a comparison
    // asks for its date(s) first; anything else is only remembered.
    function dateFilterChanged(key: string) {
        pendingDateKey = key
        if (isPreset(key)) {
            OrderingState.dateFilter = key
            OrderingState.loadOrders()
        } else if (key === "todos") {
            OrderingState.dateFilter = "todos"
            OrderingState.dateFrom = ""
            OrderingState.dateTo = ""
            OrderingState.loadOrders()
        } else if (isSingleDate(key) || key === "between") {
            openDatePopup()
        }
    }

    function isPreset(key: string): bool {
        switch (key) {
        case "today": case "yesterday": case "last_week": case "current_week":
        case "last_month": case "current_month": case "last_year": case "current_year":
            return true
        default:
            return false
        }
    }

    function isSingleDate(key: string): bool {
        return key === "equal" || key === "greater_than" || key === "less_than"
    }

    function dateText(day: int, month: int, year: int): string {
        return year + "-" + (month < 10 ? "0" : "") + month + "-" + (day < 10 ? "0" : "") + day
    }

    function openDatePopup() {
        dateFilterPopup.active = false
        dateFilterPopup.active = true
        const popup = dateFilterPopup.item as DateFilterPopup
        popup.show()
    }

    // The date of a single-date comparison, or the first date of a range.
    function acceptFirstDate(day: int, month: int, year: int) {
        const text = dateText(day, month, year)
        if (isSingleDate(pendingDateKey)) {
            OrderingState.dateFrom = text
            OrderingState.dateTo = ""
            OrderingState.dateFilter = pendingDateKey
            pendingDateKey = ""
            OrderingState.loadOrders()
        } else if (pendingDateKey === "between") {
            // Held here until the end date is accepted: a cancel leaves the filter as it was.
            pendingFromDate = text
            endDatePopup.active = false
            endDatePopup.active = true
            const popup = endDatePopup.item as DateFilterPopup
            popup.show()
        }
    }

    function acceptEndDate(day: int, month: int, year: int) {
        if (pendingDateKey !== "between")
            return
        OrderingState.dateFrom = pendingFromDate
        OrderingState.dateTo = dateText(day, month, year)
        OrderingState.dateFilter = "between"
        pendingDateKey = ""
        pendingFromDate = ""
        OrderingState.loadOrders()
    }

    function cancelDate() {
        pendingDateKey = ""
        pendingFromDate = ""
    }

    color: Colors.surface

    CardShadow {
        x: proposalsCard.x + viewLayout.x
        y: proposalsCard.y + viewLayout.y
        width: proposalsCard.width
        height: proposalsCard.height
        radius: 16
        blur: 16
        color: Colors.softShadow
    }

    CardShadow {
        x: ordersCard.x + viewLayout.x
        y: ordersCard.y + viewLayout.y
        width: ordersCard.width
        height: ordersCard.height
        radius: 16
        blur: 16
        color: Colors.softShadow
    }

    BoxLayout {
        id: viewLayout
        objectName: "view-layout"
        anchors.fill: parent
        orientation: Qt.Vertical
        spacing: 12
        topPadding: 4
        bottomPadding: 16
        leftPadding: 16
        rightPadding: 16

        OrdersProposalsCard {
            id: proposalsCard
            objectName: "proposals-card"
            columns: root.detailColumns
            BoxLayout.minimumHeight: minimumContentHeight
            BoxLayout.preferredHeight: minimumContentHeight
            BoxLayout.verticalStretch: 1
        }

        OrdersListCard {
            id: ordersCard
            objectName: "orders-card"
            columns: root.orderColumns
            BoxLayout.minimumHeight: minimumContentHeight
            BoxLayout.preferredHeight: minimumContentHeight
            BoxLayout.verticalStretch: 1
            onDateFilterChanged: key => root.dateFilterChanged(key)
        }
    }

    // The pop-ups exist while they are shown; they are dropped once their own signal is done.
    function dropDatePopup() {
        dateFilterPopup.active = false
    }

    function dropEndDatePopup() {
        endDatePopup.active = false
    }

    // The pop-ups read this file's ids; Qt 6.4's Loader cannot create bound components.
    // qmllint disable unqualified
    Loader {
        id: dateFilterPopup
        objectName: "date-filter-popup"
        active: false
        sourceComponent: DateFilterPopup {
            anchorItem: root
            title: root.pendingDateKey === "between" ? qsTranslate("OrdersView", "Fecha Desde")
                 : root.pendingDateKey === "equal" ? qsTranslate("OrdersView", "Fecha")
                 : root.pendingDateKey === "greater_than" ? qsTranslate("OrdersView", "Fecha Mínima")
                 : root.pendingDateKey === "less_than" ? qsTranslate("OrdersView", "Fecha Máxima")
                 : qsTranslate("OrdersView", "Seleccionar Fecha")
            onAccepted: (day, month, year) => {
                Qt.callLater(root.dropDatePopup)
                root.acceptFirstDate(day, month, year)
            }
            onCanceled: {
                Qt.callLater(root.dropDatePopup)
                root.cancelDate()
            }
        }
    }

    Loader {
        id: endDatePopup
        objectName: "end-date-popup"
        active: false
        sourceComponent: DateFilterPopup {
            anchorItem: root
            title: qsTranslate("OrdersView", "Fecha Hasta")
            onAccepted: (day, month, year) => {
                Qt.callLater(root.dropEndDatePopup)
                root.acceptEndDate(day, month, year)
            }
            onCanceled: {
                Qt.callLater(root.dropEndDatePopup)
                root.cancelDate()
            }
        }
    }
    // qmllint enable unqualified
}
