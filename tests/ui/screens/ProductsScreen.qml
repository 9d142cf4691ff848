import QtQuick
import Dosario.State
import Dosario.Products

// The products screen with a page of sample products, for screenshots (1280 × 800). `scrollBy`
// scrolls the list down by that many pixels; `openSearch` opens the search box with a text;
// `notice` shows a notice (`noticeError` in red); `openMenu` opens the export menu;
// `openDetail` opens the first product's detail form, and with it: `openComparePopup` its
// comparison periods pop-up, `detailScroll` scrolls its main panel down by that many pixels,
// `hideCharts` clears chart flags, `showChartList` opens the chart list, `openPicker` the
// date-range picker, `openPreview` the picture preview and `openProductMenu` the "⋮" menu.
// `openIndicator` opens the key-figure detail of the units sold with sample points (hover the
// chart with --hover for the tooltip).
ProductsView {
    id: view

    property real scrollBy: 0
    property bool openSearch: false
    property string notice: ""
    property bool noticeError: false
    property bool openMenu: false
    // Opens the detail form on the first product.
    property bool openDetail: false
    // Opens the form's comparison periods pop-up (with `openDetail`).
    property bool openComparePopup: false
    property bool openIndicator: false
    // With the form open: the chart flags to clear ("showStockChart,showLossRate"), a scroll of
    // its main panel, and the chart list opened.
    property string hideCharts: ""
    property real detailScroll: 0
    property bool showChartList: false
    // Opens the detail form's date-range picker as its date-range box would.
    property bool openPicker: false
    property bool openPreview: false
    property bool openProductMenu: false

    width: 1280
    height: 800

    function findNamed(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findNamed(item.children[i], name)
            if (found !== null)
                return found
        }
        return null
    }

    Component.onCompleted: {
        const names = [["Ibuprofeno Cinfa 600 mg", "40 comprimidos recubiertos"],
                       ["Paracetamol Kern 1 g", "40 comprimidos"],
                       ["Omeprazol Normon 20 mg", "28 cápsulas duras gastrorresistentes"],
                       ["Amoxicilina Sandoz 500 mg", "24 cápsulas"],
                       ["Dalsy 20 mg/ml suspensión oral", "Frasco de 200 ml"]]
        const p = ProductsState.products
        p.clear()
        for (let i = 0; i < 12; ++i) {
            const n = names[i % 5]
            const stock = [45, 7, 2, 120, 18][i % 5] + i
            p.append({ cn: String(712345 + i * 1111), name: n[0], description: n[1],
                       image: "qrc:/qt/qml/Dosario/assets/products/photo-" + (i % 5 + 1) + ".jpg",
                       stock: stock, optimalStock: [40, 10, 12, 100, 30][i % 5],
                       rotation: [2.5, 4.5, 6.01, 3, 8.25][i % 5],
                       cost: "3,20 €", comparePrice: "3,05 €", costAmount: 3.2,
                       comparePriceAmount: 3.05, costValue: "144,00 €",
                       saleValue: "297,00 €", subtotal: "270,00 €", retention: "10,80 €",
                       total: "280,80 €", date: (10 + i) + "/05/2026 09:" + (10 + i) })
        }
        const pages = ProductsState.productPages
        pages.clear()
        for (const e of [["1", 1, true], ["2", 2, false], ["3", 3, false], ["...", -1, false],
                         ["8", 8, false]])
            pages.append({ label: e[0], page: e[1], current: e[2] })
        ProductsState.currentPage = 1
        ProductsState.rowsPerPage = 12
        ProductsState.totalCount = 90
        ProductsState.totalPages = 8
        ProductsState.totalStock = 2325
        ProductsState.totalCostValue = "3211,50 €"
        ProductsState.totalSaleValue = "6692,25 €"
        ProductsState.totalSubtotal = "5655,00 €"
        ProductsState.totalRetention = "220,50 €"
        ProductsState.totalValue = "5875,50 €"
    }

    function openSampleIndicator() {
        ProductsState.selectedProduct = ProductsState.products.get(0)
        const ys = [90, 80, 50, 60, 30, 20]
        const values = ["9 ud", "12 ud", "25 ud", "21 ud", "33 ud", "38 ud"]
        const dates = ["31 may", "1 jun", "2 jun", "3 jun", "4 jun", "5 jun"]
        for (let n = 1; n <= 6; ++n) {
            view["indicatorPoint" + n + "X"] = (n - 1) * 20
            view["indicatorPoint" + n + "Y"] = ys[n - 1]
            view["indicatorPoint" + n + "Label"] = dates[n - 1]
            view["indicatorPoint" + n + "Value"] = values[n - 1]
        }
        view.indicatorPointCount = 6
        view.openKeyFigureDetail("units-sold", "Unidades Vendidas (Unidades)",
                                 "Fórmula: Suma de unidades vendidas en el período seleccionado",
                                 "38 ud", "M 0 90 L 20 80 L 40 50 L 60 60 L 80 30 L 100 20")
    }

    // Properties given on the command line are set after creation.
    Timer {
        running: true
        interval: 50
        onTriggered: {
            view.productList.contentY = view.productList.originY + view.scrollBy
            if (view.openSearch) {
                ProductsState.searchOpen = true
                ProductsState.searchText = "ibu"
            }
            if (view.notice !== "") {
                ProductsState.noticeIsError = view.noticeError
                ProductsState.noticeText = view.notice
            }
            ProductsState.exportMenuOpen = view.openMenu
            if (view.openDetail) {
                ProductsState.selectedProduct = ProductsState.products.get(0)
                ProductsState.detailOpen = true
            }
            if (view.openDetail && view.openComparePopup) {
                const place = view.findNamed(view, "detail-form-place")
                if (place !== null && place.item)
                    place.item.controlsRow.openComparePopup()
            }
            if (view.openIndicator)
                view.openSampleIndicator()
        }
    }

    // The form's panels learn their content size once the form is laid out.
    Timer {
        running: view.openDetail
        interval: 150
        onTriggered: {
            const place = view.findNamed(view, "detail-form-place")
            const form = place?.item ?? null
            if (form === null)
                return
            for (const flag of view.hideCharts.split(",").filter(f => f !== ""))
                view[flag] = false
            if (view.detailScroll > 0)
                form.mainPanel.contentY = Math.min(view.detailScroll,
                                                   form.mainPanel.contentHeight
                                                   - form.mainPanel.height)
            if (view.showChartList)
                form.openChartList()
            if (view.openPicker)
                form.openDateRangePicker()
            if (view.openPreview)
                form.openImagePreview()
            if (view.openProductMenu)
                form.header.actionsMenu.open()
        }
    }
}
