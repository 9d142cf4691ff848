import QtQuick
import Dosario.State
import Dosario.Proposals

// The order-proposal workspace with one page of a sample proposal, for screenshots. With
// `dragColumn` set (0 … 11) that column is held and dragged 60 px to the left; with
// `lineMenuLine` set (0 …) that line's options menu is open.
MainView {
    id: view

    property int dragColumn: -1
    property int lineMenuLine: -1

    // The options buttons of the shown lines, in tree order.
    function optionsButtons(item) {
        let out = []
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.objectName === "options-button")
                out.push(child)
            out = out.concat(optionsButtons(child))
        }
        return out
    }

    width: 1280
    height: 800

    Component.onCompleted: {
        const p = OrderingState.proposalRows
        p.clear()
        p.append({ kind: "header", proposalNumber: "PROP-001", lineCount: 23, expanded: true })
        p.append({ kind: "subheader" })
        const names = ["Ibuprofeno 600 mg 40 comp", "Paracetamol 1 g 40 comp",
                       "Omeprazol 20 mg 28 caps", "Amoxicilina 500 mg 24 caps",
                       "Loratadina 10 mg 20 comp", "Simvastatina 20 mg 28 comp"]
        for (let i = 0; i < 10; ++i)
            p.append({ kind: "item", code: String(712345 + 1371 * i), groupIndex: 0,
                       position: i + 1, description: names[i % names.length],
                       equivalentSubstitute: i % 3 === 1 ? "" : "Espidifen 600",
                       unitsToOrder: (i * 7) % 13, stock: i % 4 === 0 ? 0 : 3 * i,
                       totalEquivalents: 2 + i % 5, bestSellingEquivalent: "Dalsy",
                       highestMarginEquivalent: "Nurofen",
                       customerTaking: i % 4 === 2 ? "Ana García" : "",
                       laboratory: "Cinfa", pvp: "4,50 €", lastPurchaseDate: "12/05/2026" })
        OrderingState.proposalTotalLines = 23
        OrderingState.proposalTotalPages = 3
        OrderingState.proposalPage = 1
        OrderingState.proposalPageSize = 10
        const b = OrderingState.proposalPages
        b.clear()
        for (const n of [1, 2, 3])
            b.append({ label: String(n), page: n, current: n === 1 })
        OrderingState.proposalSortColumn = "stock"
        OrderingState.selectedCn = "713716"
    }

    // Properties given on the command line are set after creation.
    Timer {
        running: true
        interval: 50
        onTriggered: {
            if (view.lineMenuLine >= 0) {
                const button = view.optionsButtons(view)[view.lineMenuLine]
                if (button)
                    (button.parent as ProposalItemCells).openLineMenu()
            }
            if (view.dragColumn < 0)
                return
            const x = view.mainViewColumnX(view.dragColumn) + 20
            view.columns.press(x)
            view.columns.move(x - 30)
            view.columns.move(x - 60)
        }
    }
}
