import QtQuick

// The sample figures of the analysis dashboard for one national code: the product's name, its
// units per month from "Jun" to "May", their maximum and total, and the bar heights that scale
// the best month to 60 px. Codes are compared exactly; any other code takes the fallback row.
QtObject {
    id: root

    property string cn: ""

    readonly property var names: [
        ["712345", "Paracetamol 1g Comprimidos"], ["698712", "Ibuprofeno 600mg Sobres"],
        ["654321", "Amoxicilina 500mg Cápsulas"], ["887654", "Omeprazol 20mg Cápsulas"],
        ["556789", "Atorvastatina 40mg Comprimidos"]
    ]
    // Units per month, with the fixed maximum last.
    readonly property var sales: [
        ["712345", [18, 24, 15, 30, 28, 35, 22, 19, 40, 45, 38, 32], 45],
        ["698712", [12, 15, 10, 22, 18, 25, 14, 13, 28, 32, 26, 20], 32],
        ["654321", [22, 18, 14, 35, 30, 28, 20, 15, 45, 48, 40, 32], 48],
        ["887654", [35, 42, 28, 50, 45, 60, 38, 33, 72, 80, 68, 58], 80]
    ]
    readonly property var fallbackUnits: [15, 16, 17, 18, 20, 22, 24, 25, 28, 30, 32, 35]
    readonly property int fallbackMax: 35

    readonly property string productName: {
        for (const row of names) {
            if (row[0] === cn)
                return row[1]
        }
        return "Producto Seleccionado"
    }
    readonly property var salesRow: {
        for (const row of sales) {
            if (row[0] === cn)
                return row
        }
        return ["", fallbackUnits, fallbackMax]
    }
    readonly property var units: salesRow[1]
    readonly property int unitsMax: salesRow[2]
    readonly property int unitsTotal: units.reduce((sum, u) => sum + u, 0)
    readonly property var barHeights: units.map(u => root.barHeight(u))

    function barHeight(u: int): real {
        return u * 60 / Math.max(unitsMax, 1)
    }
}
