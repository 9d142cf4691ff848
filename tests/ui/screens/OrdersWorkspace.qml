import QtQuick
import Dosario.State
import Dosario.Shell

// The signed-in workspace showing the orders screen with both cards filled, for screenshots at
// the window sizes staff use (it takes the --size of the picture). With `collapsed` the
// navigation panel is collapsed; `scrollX` moves the orders table, and `proposalsScrollX` the
// daily proposal table, sideways by that many pixels.
Sidebar {
    id: workspace

    property bool collapsed: false
    property real scrollX: 0
    property real proposalsScrollX: 0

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
        PaneState.leftPage = "Orders"
        const p = OrderingState.proposalRows
        p.clear()
        p.append({ kind: "header", proposalCreated: "10:30:15 30/05/2026",
                   proposalNumber: "PROP-001", lineCount: 125, expanded: true })
        p.append({ kind: "subheader" })
        for (const l of [["712345", "Ibuprofeno 600 mg 40 comp", "Espidifen", 12, 4, 3],
                         ["698719", "Paracetamol 1 g 40 comp", "", 6, 0, 5]])
            p.append({ kind: "item", code: l[0], description: l[1], equivalentSubstitute: l[2],
                       unitsToOrder: l[3], stock: l[4], totalEquivalents: l[5],
                       bestSellingEquivalent: "Dalsy", highestMarginEquivalent: "Nurofen",
                       customerTaking: "Sí" })
        p.append({ kind: "ellipsis", hiddenCount: 123 })
        const o = OrderingState.orders
        o.clear()
        const states = ["Recibido", "Pendiente", "Incidencia", "Recibido", "Cancelado"]
        for (let i = 0; i < 12; ++i)
            o.append({ orderNumber: "PED-2026-00" + (i + 1), dateTime: (28 - i) + "/05/2026 14:30",
                       provider: ["Cofares S.A.", "Alliance Healthcare", "Bidafarma"][i % 3],
                       totalPrice: (120.5 * (i + 1)).toFixed(2) + " €", state: states[i % 5],
                       incidence: i % 3 === 1 ? "S" : "N",
                       orderType: i % 2 ? "Encargo" : "Normal", received: states[i % 5] === "Recibido" })
        OrderingState.totalOrders = 120
        OrderingState.totalPages = 5
        OrderingState.currentPage = 2
    }

    // Properties given on the command line are set after creation.
    Timer {
        running: true
        interval: 50
        onTriggered: {
            MenuState.collapsed = workspace.collapsed
            for (const [name, by] of [["orders-list", workspace.scrollX],
                                      ["proposals-list", workspace.proposalsScrollX]]) {
                const list = workspace.findNamed(workspace, name)
                if (list !== null)
                    list.contentX = Math.min(by, Math.max(0, list.contentWidth - list.width))
            }
        }
    }
}
