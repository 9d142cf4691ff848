pragma Singleton
import QtQuick
import Dosario.Core

// Orders list and order-proposal workspace: filters, paging, rows, notices and their requests.
QtObject {
    // Orders list.
    property OrderRowModel orders: OrderRowModel {}
    // The delivered orders among them (OrderRow.received true).
    property OrderRowModel receivedOrders: OrderRowModel {}
    property PageButtonModel orderPages: PageButtonModel {}
    property int currentPage: 1
    property int rowsPerPage: 25
    property int totalOrders: 0
    property int totalPages: 1
    // Orders of the page shown that could not be read: they take their places on the page as
    // its rows do, so that the paging bar counts them with the rows.
    property int unreadableOrders: 0
    // Places of the list before the first of the page shown: the page's label starts after
    // them. A page holds the places its answer really gave, so this is not always a multiple of
    // the page size.
    property int placesBefore: 0
    // Places of the page shown between its rows that no request could reach, from either end of
    // the list: the label spans them, and the page says that it is incomplete.
    property int placesMissing: 0
    // The page shown broke off, or a load failed before any showed a page: ">" reads it again,
    // wherever it is in the list.
    property bool pageToReload: false
    // The server gave a count of its orders: without one the list's last page cannot be named,
    // and ">>" has nowhere to go.
    property bool totalKnown: true
    // Why the rows shown are not those asked for: the last load failed, or its page broke off
    // ("" while the list is up to date).
    property string ordersStatusText: ""
    // A page of orders is on its way: "<<", "<", ">" and ">>" are ignored until it has arrived
    // ("<" and ">" go on from the page shown); a page size or a sort replaces it.
    property bool ordersLoading: false
    // "todos", a preset key (today, yesterday, last_week, current_week, last_month,
    // current_month, last_year, current_year) or a comparison (equal, greater_than, less_than,
    // between).
    property string dateFilter: "todos"
    property string dateFrom: ""   // year-month-day
    property string dateTo: ""     // year-month-day
    property string providerFilter: ""     // a provider name; "" or "Todos" for all
    property string orderNumberFilter: ""
    property string stateFilter: ""        // ongoing, delivered, problems, cancelled or ""
    property string typeFilter: ""         // normal, customer_requested or ""
    property string incidenceFilter: ""    // "true", "false" or ""
    // Column the orders list is sorted by, and the direction (true = ascending).
    property string ordersSortColumn: ""
    property bool ordersSortAscending: false
    property StringListModel providerOptions: StringListModel {
        Component.onCompleted: setTexts(["Todos"])
    }

    // Order proposals.
    property ProposalRowModel proposalRows: ProposalRowModel {}
    property string proposalSearch: ""
    // The detailed proposal view (the order-proposal workspace) is open.
    property bool proposalSearchActive: false
    property int proposalPage: 1
    property int proposalPageSize: 10
    property PageButtonModel proposalPages: PageButtonModel {}
    property int proposalTotalLines: 0
    property int proposalTotalPages: 1
    // Column the proposal lines are sorted by, and the direction; separate from the orders
    // list's, so each table's header shows its own sort.
    property string proposalSortColumn: ""
    property bool proposalSortAscending: false
    property string selectedItemCode: ""
    property string selectedCn: "712345"

    // Transient notice of the proposal screens ("" hides it).
    property bool noticeIsError: false
    property string noticeText: ""
    // The event that set noticeText (NoticeSerial).
    property int noticeSerial: 0

    signal removeProposalProduct(string code)
    signal exportProposalCsv()
    signal exportProposalPdf()
    signal loadOrders()
    signal loadProviders()
    signal selectAdjacentItem(string code, int row, bool forward)
    signal nextPage()
    signal previousPage()
    signal searchProposal(string text)
    signal sendToOtherProposals(string code)
    signal setRowsPerPage(int rows)
    signal goToPage(int page)
    signal setProposalPageSize(int rows)
    signal goToProposalPage(int page)
    signal sortOrders(string column, bool ascending)
    signal sortProposalLines(string column, bool ascending)
    signal sortProposalGroups(string column, bool ascending)
    signal toggleProposalGroup(int index)
    signal setProposalSearchActive(bool active)
    signal setUnitsToOrder(string code, int row, string value)
}
