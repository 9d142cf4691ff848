pragma Singleton
import QtQuick
import Dosario.Core

// The products screen's inventory list: rows, paging, totals, notice and screen flags.
QtObject {
    property ProductRowModel products: ProductRowModel {}
    property PageButtonModel productPages: PageButtonModel {}
    property string searchText: ""
    property int currentPage: 1
    property int rowsPerPage: 5
    property int totalCount: 0
    property int totalPages: 1
    property int totalStock: 0
    property string totalCostValue: "0,00 €"
    property string totalSaleValue: "0,00 €"
    property string totalSubtotal: "0,00 €"
    property string totalRetention: "0,00 €"
    property string totalValue: "0,00 €"

    // Screen-only state of the list.
    // The product open in the detail form (an object with the ProductRow fields).
    property var selectedProduct: products.emptyRow()
    // Picture of the hovered row and the vertical anchor of its preview pop-up.
    property string previewImage: ""
    property real previewY: 0
    property bool searchOpen: false
    property bool exportMenuOpen: false
    // The hovered picture's preview pop-up is shown.
    property bool popupOpen: false
    // The product detail form is shown.
    property bool detailOpen: false

    property bool noticeIsError: false
    property string noticeText: ""
    // The event that set noticeText (NoticeSerial).
    property int noticeSerial: 0

    signal exportInventoryCsv()
    signal exportInventoryPdf()
    signal searchProducts(string text)
    signal setRowsPerPage(int rows)
    signal goToPage(int page)
}
