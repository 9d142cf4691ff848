import QtQuick
import Dosario.State
import Dosario.Shell

// The signed-in workspace showing the products list, for screenshots at the window sizes staff
// use (it takes the --size of the picture). With `collapsed` the navigation panel is collapsed; `large` fills the page
// with large amounts and long names; `scrollX` moves the table sideways by that many pixels;
// `openDetail` opens the first product's detail form.
Sidebar {
    id: workspace

    property bool collapsed: false
    property bool large: true
    property real scrollX: 0
    property bool openDetail: false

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
        PaneState.leftPage = "Productos"
        const names = [["IBUPROFENO CINFA 600 mg 40 COMPRIMIDOS RECUBIERTOS EFG",
                        "Caja de 40 comprimidos recubiertos con película"],
                       ["Paracetamol Kern 1 g", "40 comprimidos"],
                       ["Omeprazol Normon 20 mg", "28 cápsulas duras gastrorresistentes"],
                       ["Amoxicilina Sandoz 500 mg", "24 cápsulas"],
                       ["Dalsy 20 mg/ml suspensión oral", "Frasco de 200 ml"]]
        const p = ProductsState.products
        p.clear()
        for (let i = 0; i < 12; ++i) {
            const n = names[i % 5]
            const big = workspace.large && i % 3 === 0
            p.append({ cn: String(7123456 + i * 1111), name: n[0], description: n[1],
                       image: "qrc:/qt/qml/Dosario/assets/products/photo-" + (i % 5 + 1) + ".jpg",
                       stock: big ? 12345 : [45, 7, 2, 120, 18][i % 5] + i,
                       optimalStock: [40, 10, 12, 100, 30][i % 5],
                       rotation: [2.5, 4.5, 6.01, 3, 12.25][i % 5],
                       cost: big ? "1.144,00 €" : "144,00 €",
                       comparePrice: big ? "12.270,00 €" : "270,00 €",
                       costValue: big ? "123.456,78 €" : "144,00 €",
                       saleValue: big ? "234.567,89 €" : "297,00 €",
                       subtotal: big ? "198.765,43 €" : "270,00 €",
                       retention: big ? "7.950,62 €" : "10,80 €",
                       total: big ? "206.716,05 €" : "280,80 €",
                       date: (10 + i) + "/05/2026 09:" + (10 + i) })
        }
        ProductsState.currentPage = 1
        ProductsState.rowsPerPage = 12
        ProductsState.totalCount = 90
        ProductsState.totalPages = 8
        ProductsState.totalStock = workspace.large ? 1234567 : 2325
        ProductsState.totalCostValue = workspace.large ? "1.234.567,89 €" : "3211,50 €"
        ProductsState.totalSaleValue = workspace.large ? "2.345.678,90 €" : "6692,25 €"
        ProductsState.totalSubtotal = workspace.large ? "1.987.654,32 €" : "5655,00 €"
        ProductsState.totalRetention = workspace.large ? "79.506,17 €" : "220,50 €"
        ProductsState.totalValue = workspace.large ? "2.067.160,49 €" : "5875,50 €"
    }

    // Properties given on the command line are set after creation.
    Timer {
        running: true
        interval: 50
        onTriggered: {
            MenuState.collapsed = workspace.collapsed
            const scroll = workspace.findNamed(workspace, "table-scroll")
            if (scroll !== null)
                scroll.contentX = Math.min(workspace.scrollX,
                                           Math.max(0, scroll.contentWidth - scroll.width))
            if (workspace.openDetail) {
                ProductsState.selectedProduct = ProductsState.products.get(0)
                ProductsState.detailOpen = true
            }
        }
    }
}
