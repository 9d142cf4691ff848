import QtQuick
import Dosario.Widgets

// The nine key figures of the product analytics (one table per component that needs it): what each shows and how it is computed from
// the open product (a ProductRow's roles: `comparePriceAmount` is the sale price, `costAmount`
// the unit cost, `stock` and `rotation`) and the selected period. Every figure is a sample
// computation; the six day points of every figure sit at x 0, 20, … 100 and trace its
// "Últimos 7 días" line.
QtObject {
    id: root

    // The figures in section order, three per section.
    readonly property var keys: ["profitMargin", "netSales", "unitsSold", "stockTurnover",
                                 "coverageDays", "safetyStock", "directSalesRate",
                                 "purchaseFrequency", "lossRate"]
    readonly property var dayLabels: ["31 may", "1 jun", "2 jun", "3 jun", "4 jun", "5 jun"]
    readonly property var dayXs: [0, 20, 40, 60, 80, 100]

    // Per figure: the view flag that shows it, the scale unit, the six day heights (0 at the
    // top of the chart), the fixed day texts (null where the product decides), and the lines
    // for "Hoy", "Ayer", "Últimos 7 días", "Últimas 4 semanas" and every other period.
    readonly property var table: ({
        profitMargin: {
            flag: "showProfitMargin", unit: "%", ys: [80, 60, 40, 45, 20, 10],
            points: ["20%", "40%", "60%", "55%", "80%", "90%"],
            paths: ["M 0 75 L 50 78 L 100 80", "M 0 80 L 50 76 L 100 78",
                    "M 0 80 L 20 60 L 40 40 L 60 45 L 80 20 L 100 10",
                    "M 0 85 L 20 70 L 40 58 L 60 45 L 80 22 L 100 12",
                    "M 0 90 L 25 75 L 50 60 L 75 40 L 100 25"]
        },
        netSales: {
            flag: "showNetSales", unit: " €", ys: [70, 50, 65, 30, 40, 15],
            factors: [0.3, 0.5, 0.35, 0.7, 0.6, 0.85], points: null,
            paths: ["M 0 90 L 50 50 L 100 70", "M 0 85 L 50 60 L 100 45",
                    "M 0 70 L 20 50 L 40 65 L 60 30 L 80 40 L 100 15",
                    "M 0 75 L 20 60 L 40 55 L 60 25 L 80 30 L 100 10",
                    "M 0 80 L 25 65 L 50 40 L 75 55 L 100 20"]
        },
        unitsSold: {
            flag: "showUnitsSold", unit: " ud", ys: [90, 80, 50, 60, 30, 20],
            factors: [0.1, 0.2, 0.5, 0.4, 0.7, 0.8], points: null,
            paths: ["M 0 90 L 50 85 L 100 80", "M 0 85 L 50 75 L 100 70",
                    "M 0 90 L 20 80 L 40 50 L 60 60 L 80 30 L 100 20",
                    "M 0 88 L 20 75 L 40 60 L 60 65 L 80 40 L 100 25",
                    "M 0 92 L 25 80 L 50 55 L 75 45 L 100 15"]
        },
        stockTurnover: {
            flag: "showStockTurnover", unit: " veces", ys: [50, 60, 40, 70, 45, 55],
            points: ["5,0 veces", "4,0 veces", "6,0 veces", "3,0 veces", "5,5 veces",
                     "4,5 veces"],
            paths: ["M 0 50 L 50 52 L 100 50", "M 0 52 L 50 48 L 100 50",
                    "M 0 50 L 20 60 L 40 40 L 60 70 L 80 45 L 100 55",
                    "M 0 55 L 20 58 L 40 42 L 60 68 L 80 48 L 100 50",
                    "M 0 60 L 25 50 L 50 45 L 75 55 L 100 40"]
        },
        coverageDays: {
            flag: "showCoverageDays", unit: " días", ys: [30, 45, 35, 60, 50, 75],
            factors: [0.7, 0.55, 0.65, 0.4, 0.5, 0.25], points: null,
            paths: ["M 0 30 L 50 32 L 100 35", "M 0 35 L 50 38 L 100 32",
                    "M 0 30 L 20 45 L 40 35 L 60 60 L 80 50 L 100 75",
                    "M 0 35 L 20 40 L 40 45 L 60 55 L 80 65 L 100 70",
                    "M 0 40 L 25 50 L 50 48 L 75 60 L 100 85"]
        },
        safetyStock: {
            flag: "showSafetyStock", unit: " ud", ys: [60, 58, 62, 59, 61, 60],
            factors: [0.4, 0.42, 0.38, 0.41, 0.39, 0.4], points: null,
            paths: ["M 0 60 L 50 60 L 100 60", "M 0 58 L 50 59 L 100 58",
                    "M 0 60 L 20 58 L 40 62 L 60 59 L 80 61 L 100 60",
                    "M 0 61 L 20 60 L 40 59 L 60 60 L 80 62 L 100 61",
                    "M 0 62 L 25 61 L 50 60 L 75 59 L 100 60"]
        },
        directSalesRate: {
            flag: "showDirectSalesRate", unit: "%", ys: [80, 75, 50, 45, 30, 25],
            points: ["20%", "25%", "50%", "55%", "70%", "75%"],
            paths: ["M 0 80 L 50 82 L 100 85", "M 0 85 L 50 80 L 100 82",
                    "M 0 80 L 20 75 L 40 50 L 60 45 L 80 30 L 100 25",
                    "M 0 82 L 20 78 L 40 60 L 60 55 L 80 40 L 100 35",
                    "M 0 85 L 25 70 L 50 58 L 75 42 L 100 30"]
        },
        purchaseFrequency: {
            flag: "showPurchaseFrequency", unit: "", ys: [60, 55, 58, 52, 50, 48],
            points: ["2,00", "2,25", "2,10", "2,40", "2,50", "2,60"],
            paths: ["M 0 60 L 50 59 L 100 60", "M 0 58 L 50 60 L 100 59",
                    "M 0 60 L 20 55 L 40 58 L 60 52 L 80 50 L 100 48",
                    "M 0 58 L 20 56 L 40 54 L 60 52 L 80 50 L 100 49",
                    "M 0 62 L 25 58 L 50 55 L 75 52 L 100 50"]
        },
        lossRate: {
            flag: "showLossRate", unit: "%", ys: [20, 35, 30, 50, 65, 80],
            points: ["4,0%", "3,3%", "3,5%", "2,5%", "1,8%", "1,0%"],
            paths: ["M 0 20 L 50 22 L 100 25", "M 0 25 L 50 20 L 100 22",
                    "M 0 20 L 20 35 L 40 30 L 60 50 L 80 65 L 100 80",
                    "M 0 22 L 20 30 L 40 28 L 60 48 L 80 60 L 100 75",
                    "M 0 25 L 25 38 L 50 35 L 75 55 L 100 70"]
        }
    })

    function entry(key: string): var {
        return table[key] ?? table.profitMargin
    }

    function flag(key: string): string {
        return entry(key).flag
    }

    // Clears the figure's flag on the analytics state; nothing without one. Written untyped on
    // purpose: the flag is chosen by name.
    function hide(state, key) {
        if (state)
            state[flag(key)] = false
    }

    function unit(key: string): string {
        return entry(key).unit
    }

    function title(key: string): string {
        switch (key) {
        case "profitMargin": return qsTranslate("ProductsView", "Margen de Beneficio (%)")
        case "netSales": return qsTranslate("ProductsView", "Ventas Netas Acumuladas (€)")
        case "unitsSold": return qsTranslate("ProductsView", "Unidades Vendidas (Unidades)")
        case "stockTurnover": return qsTranslate("ProductsView", "Rotación de Stock (Veces)")
        case "coverageDays": return qsTranslate("ProductsView", "Días de Cobertura (Días)")
        case "safetyStock": return qsTranslate("ProductsView", "Stock de Seguridad (Unidades)")
        case "directSalesRate": return qsTranslate("ProductsView", "Tasa de Venta Directa (TVD - %)")
        case "purchaseFrequency":
            return qsTranslate("ProductsView", "Frecuencia de Compra (Fidelización)")
        case "lossRate": return qsTranslate("ProductsView", "Tasa de Pérdida por Caducidad/Rotura")
        }
        return ""
    }

    function formula(key: string): string {
        switch (key) {
        case "profitMargin":
            return qsTranslate("ProductsView",
                               "Fórmula: ((Precio Venta - Precio Coste) / Precio Venta) * 100")
        case "netSales":
            return qsTranslate("ProductsView", "Fórmula: Suma de (Unidades Vendidas * Precio Venta) - Devoluciones - Descuentos")
        case "unitsSold":
            return qsTranslate("ProductsView",
                               "Fórmula: Suma de todas las Unidades Dispensadas durante el período")
        case "stockTurnover":
            return qsTranslate("ProductsView", "Fórmula: Unidades Vendidas en el Año / Stock Medio")
        case "coverageDays":
            return qsTranslate("ProductsView", "Fórmula: Stock Actual / Promedio de Ventas Diarias")
        case "safetyStock":
            return qsTranslate("ProductsView", "Fórmula: (Ventas Diarias Máx. * Entrega Máx.) - (Promedio Ventas Diarias * Entrega Habitual)")
        case "directSalesRate":
            return qsTranslate("ProductsView", "Fórmula: (Unidades Vendidas / (Stock Inicial + Unidades Compradas)) * 100")
        case "purchaseFrequency":
            return qsTranslate("ProductsView",
                               "Fórmula: Recetas de Medicamentos / Número de Pacientes Únicos")
        case "lossRate":
            return qsTranslate("ProductsView", "Formato: Porcentaje (%) o valor monetario perdido")
        }
        return ""
    }

    // The figure's line for a period: exact names only, anything else takes the last line.
    function path(key: string, period: string): string {
        const lines = entry(key).paths
        switch (period) {
        case "Hoy": return lines[0]
        case "Ayer": return lines[1]
        case "Últimos 7 días": return lines[2]
        case "Últimas 4 semanas": return lines[3]
        }
        return lines[4]
    }

    // A number of the product as the figures read it; a missing one is 0, an unreadable one NaN
    // (which fails every "above 0" test).
    function field(product: var, name: string): real {
        if (product === null || product === undefined || product[name] === undefined)
            return 0
        return Number(product[name])
    }

    // A single-precision figure as its shortest decimal text that reads back as the same float
    // (a rotation of 6.01 is stored as 6.0100002…, and shows "6.01").
    function floatText(v: real): string {
        if (!isFinite(v))
            return String(v)
        for (let digits = 1; digits <= 17; ++digits) {
            const text = v.toPrecision(digits)
            if (Math.fround(Number(text)) === Math.fround(v))
                return String(Number(text))
        }
        return String(v)
    }

    // The top of the figure's scale.
    function scaleMax(key: string, product: var): real {
        const price = field(product, "comparePriceAmount")
        const stock = field(product, "stock")
        switch (key) {
        case "netSales": return price > 0 ? Rounding.round(2 * stock * price + 100) : 1000
        case "unitsSold": return Rounding.round(2 * stock) + 10
        case "stockTurnover": return 10
        case "coverageDays": return stock > 0 ? Rounding.round(stock / 5) + 30 : 180
        case "safetyStock": return Rounding.round(stock * 0.5) + 10
        case "profitMargin":
        case "directSalesRate": return 100
        }
        return 5
    }

    // The figure's headline text.
    function value(key: string, product: var): string {
        const price = field(product, "comparePriceAmount")
        const cost = field(product, "costAmount")
        const stock = field(product, "stock")
        switch (key) {
        case "profitMargin":
            return (price > 0 ? Rounding.round((price - cost) / price * 100) : 0) + "%"
        case "netSales":
            return (price > 0 ? Rounding.round(price * (stock * 1.5) - 12) : 0) + " €"
        case "unitsSold":
            return Rounding.round(stock * 1.5) + " ud"
        case "stockTurnover":
            return (stock > 0 ? floatText(field(product, "rotation")) : "0") + " veces"
        case "coverageDays":
            return (stock > 0 ? Rounding.round(stock / 5) : 0) + " días"
        case "safetyStock":
            return Rounding.round(stock * 0.25) + " ud"
        case "directSalesRate":
            return (stock > 0 ? Rounding.round((1.5 * stock) / (stock + stock) * 100) : 0) + "%"
        case "purchaseFrequency":
            return "1,45"
        case "lossRate":
            return "1.8% (" + (cost > 0 ? Rounding.round(cost * (stock * 0.018)) : 0) + " €)"
        }
        return ""
    }

    // The six day texts: fixed, or the scale top times the point's height share, rounded.
    function pointValues(key: string, product: var): var {
        const e = entry(key)
        if (e.points !== null)
            return e.points
        const top = scaleMax(key, product)
        return e.factors.map(f => Rounding.round(top * f) + e.unit)
    }
}
