pragma Singleton
import QtQml

// The sample figures of the detail form's purchases and sales chart, keyed by the text of the
// selected period: the two lines (path commands in a 100 × 100 box), the period's first and last
// day under the plot, and the value at the top of the scale. A period matches a row only when
// both texts are byte for byte equal (no trimming, no case or accent folding); the rows are tried
// in order and a text that no row names gets the fallback.
QtObject {
    // [period, first line, second line]
    readonly property var pathRows: [
        ["Hoy", "M 0 90 L 50 20 L 100 80", "M 0 80 L 50 78 L 100 75"],
        ["Ayer", "M 0 80 L 50 30 L 100 70", "M 0 78 L 50 76 L 100 74"],
        ["Últimos 7 días", "M 0 90 L 17 20 L 33 80 L 50 30 L 67 75 L 83 40 L 100 95",
            "M 0 85 L 17 80 L 33 78 L 50 75 L 67 72 L 83 70 L 100 65"],
        ["Últimas 4 semanas", "M 0 95 L 20 15 L 40 85 L 60 25 L 80 75 L 100 30",
            "M 0 82 L 20 80 L 40 76 L 60 74 L 80 70 L 100 68"],
        ["Últimos 6 meses", "M 0 90 L 20 20 L 40 80 L 60 30 L 80 70 L 100 40",
            "M 0 80 L 20 78 L 40 75 L 60 72 L 80 68 L 100 65"],
        ["Últimos 12 meses",
            "M 0 90 L 10 20 L 20 90 L 30 20 L 40 90 L 50 20 L 60 90 L 70 30 L 80 90 L 90 20 L 100 90",
            "M 0 85 L 10 83 L 20 80 L 30 78 L 40 75 L 50 72 L 60 70 L 70 68 L 80 65 L 90 62 L 100 60"],
        ["Acumulado del mes", "M 0 90 L 25 30 L 50 85 L 75 40 L 100 75",
            "M 0 88 L 25 84 L 50 80 L 75 75 L 100 70"],
        ["Acumulado del trimestre", "M 0 85 L 30 25 L 60 80 L 100 35",
            "M 0 86 L 30 80 L 60 74 L 100 68"],
        ["Acumulado del año", "M 0 90 L 20 30 L 40 85 L 60 25 L 80 80 L 100 40",
            "M 0 88 L 20 82 L 40 76 L 60 70 L 80 64 L 100 58"],
        ["Mes anterior", "M 0 80 L 50 40 L 100 85", "M 0 84 L 50 78 L 100 72"],
        ["Trimestre anterior", "M 0 90 L 50 25 L 100 80", "M 0 86 L 50 78 L 100 70"],
        ["Año anterior", "M 0 85 L 50 30 L 100 75", "M 0 88 L 50 80 L 100 72"]
    ]
    readonly property var pathFallback: ["", "M 0 90 L 20 30 L 40 80 L 60 40 L 80 70 L 100 50",
        "M 0 85 L 20 80 L 40 75 L 60 70 L 80 65 L 100 60"]

    // [period, start label, end label]; any other period shows the custom range's own dates.
    readonly property var labelRows: [
        ["Hoy", "5 jun", "5 jun"],
        ["Ayer", "4 jun", "4 jun"],
        ["Últimos 7 días", "30 may", "5 jun"],
        ["Últimas 4 semanas", "8 may", "5 jun"],
        ["Últimos 6 meses", "5 dic", "5 jun"],
        ["Últimos 12 meses", "5 jun", "5 jun"],
        ["Acumulado del mes", "1 jun", "5 jun"],
        ["Acumulado del trimestre", "1 abr", "5 jun"],
        ["Acumulado del año", "1 ene", "5 jun"],
        ["Mes anterior", "1 may", "31 may"],
        ["Trimestre anterior", "1 ene", "31 mar"],
        ["Año anterior", "1 ene", "31 dic"],
        ["Siempre", "Inicio", "Fin"]
    ]

    // [period, value at the top of the scale]
    readonly property var scaleRows: [
        ["Hoy", 50],
        ["Ayer", 60],
        ["Últimos 7 días", 300],
        ["Últimas 4 semanas", 400],
        ["Últimos 6 meses", 2500],
        ["Últimos 12 meses", 6000],
        ["Acumulado del mes", 300],
        ["Acumulado del trimestre", 2500],
        ["Acumulado del año", 6000],
        ["Siempre", 10000]
    ]
    readonly property real scaleFallback: 300

    // The first row whose period is exactly `period`, or undefined.
    function row(rows: var, period: string): var {
        for (let i = 0; i < rows.length; ++i) {
            if (rows[i][0] === period)
                return rows[i]
        }
        return undefined
    }

    function firstPath(period: string): string {
        return (row(pathRows, period) ?? pathFallback)[1]
    }

    function secondPath(period: string): string {
        return (row(pathRows, period) ?? pathFallback)[2]
    }

    // `customStart` is what a period that no row names shows: the custom range's start date.
    function startLabel(period: string, customStart: string): string {
        const r = row(labelRows, period)
        return r !== undefined ? r[1] : customStart
    }

    function endLabel(period: string, customEnd: string): string {
        const r = row(labelRows, period)
        return r !== undefined ? r[2] : customEnd
    }

    function maxValue(period: string): real {
        const r = row(scaleRows, period)
        return r !== undefined ? r[1] : scaleFallback
    }
}
