import QtQuick
import Dosario

// The products screen with a page of sample products, for screenshots (1280 × 800). `scrollBy`
// scrolls the list down by that many pixels; `openSearch` opens the search box with a text;
// `notice` shows a notice (`noticeError` in red); `openMenu` opens the export menu;
// `openDetail` opens the first product's detail form, and with it `openPreview` its picture
// preview and `openProductMenu` its "⋮" menu.
ProductsView {
    id: view

    property real scrollBy: 0
    property bool openSearch: false
    property string notice: ""
    property bool noticeError: false
    property bool openMenu: false
    // Opens the detail form on the first product.
    property bool openDetail: false
    property bool openPreview: false
    property bool openProductMenu: false

    width: 1280
    height: 800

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
                       cost: "3,20 €", comparePrice: "3,05 €", costValue: "144,00 €",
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
                detailPopups.start()
            }
        }
    }

    // The detail form's pop-ups, once the form is there.
    Timer {
        id: detailPopups
        interval: 100
        onTriggered: {
            let form = null
            for (let i = 0; i < view.children.length; ++i) {
                if (view.children[i].objectName === "detail-form-place")
                    form = (view.children[i] as Loader).item as ProductDetailForm
            }
            if (form === null)
                return
            if (view.openPreview)
                form.openImagePreview()
            if (view.openProductMenu)
                form.header.actionsMenu.open()
        }
    }
}
