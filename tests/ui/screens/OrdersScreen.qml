import QtQuick
import Dosario.State
import Dosario.Orders

// The orders screen with both cards filled, for screenshots (1280 × 800). With `openFilter` the
// date filter pop-up of a range is open.
OrdersView {
    id: view

    property bool openFilter: false

    width: 1280
    height: 800

    Component.onCompleted: {
        const p = OrderingState.proposalRows
        p.clear()
        p.append({ kind: "header", proposalCreated: "10:30:15 30/05/2026",
                   proposalNumber: "PROP-001", lineCount: 125, expanded: true })
        p.append({ kind: "subheader" })
        const lines = [["712345", "Ibuprofeno 600 mg 40 comp", "Espidifen", 12, 4, 3],
                       ["698719", "Paracetamol 1 g 40 comp", "", 6, 0, 5],
                       ["654335", "Omeprazol 20 mg 28 caps", "Losec", 0, 25, 2]]
        for (const l of lines)
            p.append({ kind: "item", code: l[0], description: l[1], equivalentSubstitute: l[2],
                       unitsToOrder: l[3], stock: l[4], totalEquivalents: l[5],
                       bestSellingEquivalent: "Dalsy", highestMarginEquivalent: "Nurofen",
                       customerTaking: "Sí" })
        p.append({ kind: "ellipsis", hiddenCount: 122 })
        const o = OrderingState.orders
        o.clear()
        const states = ["Recibido", "Pendiente", "Incidencia", "Recibido", "Cancelado"]
        for (let i = 0; i < 8; ++i)
            o.append({ orderNumber: "PED-2026-00" + (i + 1), dateTime: (28 - i) + "/05/2026 14:30",
                       provider: ["Cofares S.A.", "Alliance Healthcare", "Bidafarma"][i % 3],
                       totalPrice: (120.5 * (i + 1)).toFixed(2) + " €", state: states[i % 5],
                       incidence: i % 3 === 1 ? "S" : "N",
                       orderType: i % 2 ? "Encargo" : "Normal", received: states[i % 5] === "Recibido" })
        OrderingState.totalOrders = 120
        OrderingState.totalPages = 5
        OrderingState.currentPage = 2
        OrderingState.proposalSortColumn = "stock"
    }

    // Properties given on the command line are set after creation.
    Timer {
        running: true
        interval: 50
        onTriggered: {
            if (view.openFilter)
                view.dateFilterChanged("between")
        }
    }
}
