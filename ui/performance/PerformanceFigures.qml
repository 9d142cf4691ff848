pragma Singleton
import QtQuick

// The sales performance screen's sample figures, keyed by the text of the selected period. A
// period matches a label only when both texts are byte for byte equal (no trimming, no case or
// accent folding); a text that no table names gets the table's fallback.
QtObject {
    // The labels of the ten-entry tables, in their order.
    readonly property var tenLabels: ["Hoy", "Ayer", "Últimos 7 días", "Últimas 4 semanas",
        "Últimos 6 meses", "Últimos 12 meses", "Acumulado del mes", "Acumulado del trimestre",
        "Acumulado del año", "Siempre"]

    // The presets that the date-range pop-up offers, in display order.
    readonly property var presets: ["Hoy", "Últimos 7 días", "Últimas 4 semanas",
        "Últimos 6 meses", "Últimos 12 meses", "Acumulado del mes", "Acumulado del trimestre",
        "Acumulado del año", "Siempre"]

    readonly property var granularities: ["Diario", "Semanal", "Mensual"]

    // What the screen stores when the pop-up applies an empty choice.
    readonly property string noPeriod: "Seleccionar fechas"

    // Ten-entry tables: one value per label of `tenLabels`, then the fallback.
    readonly property var tables: ({
        paymentsSucceededAmount: ["124,00 €", "150,00 €", "963,00 €", "3.980,00 €",
            "23.200,00 €", "48.100,00 €", "690,00 €", "11.600,00 €", "24.100,00 €",
            "118.000,00 €", "963,00 €"],
        successfulPaymentsCount: ["3", "4", "21", "88", "510", "1.080", "15", "260", "540",
            "2.650", "21"],
        successfulPaymentsAxisTop: ["2", "2", "6", "10", "50", "100", "6", "50", "100", "500",
            "6"],
        successfulPaymentsAxisUpper: ["1", "1", "4", "6", "30", "60", "4", "30", "60", "300",
            "4"],
        successfulPaymentsAxisLower: ["1", "1", "2", "3", "15", "30", "2", "15", "30", "150",
            "2"],
        grossVolumeAmount: ["155,00 €", "190,00 €", "1.179,00 €", "4.850,00 €", "28.400,00 €",
            "58.900,00 €", "850,00 €", "14.200,00 €", "29.500,00 €", "145.000,00 €",
            "1.179,00 €"],
        grossVolumeAxisTop: ["50 €", "60 €", "300 €", "400 €", "2.500 €", "6.000 €", "300 €",
            "2.500 €", "6.000 €", "10.000 €", "300 €"],
        grossVolumeAxisUpper: ["35 €", "40 €", "200 €", "250 €", "1.500 €", "4.000 €", "200 €",
            "1.500 €", "4.000 €", "6.000 €", "200 €"],
        grossVolumeAxisLower: ["15 €", "20 €", "100 €", "100 €", "750 €", "2.000 €", "100 €",
            "750 €", "2.000 €", "3.000 €", "100 €"],
        salesChartValue: [50, 60, 300, 400, 2500, 6000, 300, 2500, 6000, 10000, 300]
    })

    // Tables that know only a few labels: {label: value}, and the fallback.
    readonly property var shortTables: ({
        tileUpdateStamp: {
            values: {
                "Hoy": "Fecha de la última actualización: hace 15 minutos",
                "Ayer": "Fecha de la última actualización: hace 1 día",
                "Últimos 7 días": "Fecha de la última actualización: hace 45 minutos",
                "Últimas 4 semanas": "Fecha de la última actualización: hace 2 horas"
            },
            fallback: "Fecha de la última actualización: hace 3 horas"
        },
        chartPathA: {
            values: {
                "Hoy": "M 0 90 L 50 85 L 100 80",
                "Ayer": "M 0 80 L 50 82 L 100 85",
                "Últimos 7 días": "M 0 65 L 17 25 L 33 50 L 50 65 L 67 25 L 83 35 L 100 90",
                "Últimas 4 semanas": "M 0 85 L 20 70 L 40 75 L 60 50 L 80 55 L 100 40"
            },
            fallback: "M 0 70 L 25 50 L 50 60 L 75 40 L 100 30"
        },
        chartPathB: {
            values: {
                "Hoy": "M 0 95 L 50 92 L 100 95",
                "Ayer": "M 0 92 L 50 95 L 100 92",
                "Últimos 7 días": "M 0 70 L 17 80 L 33 75 L 50 85 L 67 60 L 83 75 L 100 80"
            },
            fallback: "M 0 80 L 25 85 L 50 78 L 75 80 L 100 85"
        },
        paymentsUpdateStamp: {
            values: { "Últimos 7 días": "Actualizado ayer" },
            fallback: "Actualizado hoy"
        },
        paymentsBarShare: {
            values: { "Últimos 7 días": 0.963, "Hoy": 0.8, "Ayer": 0.79 },
            fallback: 0.82
        },
        // The previous period's figures, which the tiles show and compare with.
        previousCount: {
            values: { "Últimos 7 días": "9" },
            fallback: "0"
        },
        previousAmount: {
            values: { "Últimos 7 días": "491,00 €" },
            fallback: "0,00 €"
        }
    })

    // Start and end labels of the dates under the charts; other texts show the custom range.
    readonly property var rangeLabels: ({
        "Hoy": ["6 jun", "6 jun"],
        "Ayer": ["5 jun", "5 jun"],
        "Últimos 7 días": ["31 may", "6 jun"],
        "Últimas 4 semanas": ["9 may", "6 jun"],
        "Últimos 6 meses": ["6 dic", "6 jun"],
        "Últimos 12 meses": ["6 jun", "6 jun"],
        "Acumulado del mes": ["1 jun", "6 jun"],
        "Acumulado del trimestre": ["1 abr", "6 jun"],
        "Acumulado del año": ["1 ene", "6 jun"],
        "Mes anterior": ["1 may", "31 may"],
        "Trimestre anterior": ["1 ene", "31 mar"],
        "Año anterior": ["1 ene", "31 dic"],
        "Siempre": ["Inicio", "Fin"]
    })

    // The seven sample points of the gross volume chart (percent of the plot width).
    readonly property var samplePoints: [0, 17, 33, 50, 67, 83, 100]
    readonly property var hoverDays: ["31 may", "1 jun", "2 jun", "3 jun", "4 jun", "5 jun",
        "6 jun"]
    readonly property var hoverAmounts: ({
        "Últimos 7 días": ["105,00 €", "225,00 €", "150,00 €", "108,00 €", "225,00 €",
            "195,00 €", "30,00 €"],
        "Hoy": ["15,00 €", "15,00 €", "15,00 €", "25,00 €", "25,00 €", "35,00 €", "35,00 €"]
    })
    readonly property string hoverAmountFallback: "— €"
    readonly property var markerLevels: ({
        "Últimos 7 días": [65, 25, 50, 65, 25, 35, 90],
        "Hoy": [90, 90, 90, 85, 85, 80, 80]
    })
    readonly property var markerLevelFallback: [70, 55, 60, 50, 45, 40, 30]

    // Date texts that three presets write into the pop-up's boxes: [start, end].
    readonly property var presetDates: ({
        "Hoy": ["05 / 06 / 2026", "05 / 06 / 2026"],
        "Últimos 7 días": ["30 / 05 / 2026", "05 / 06 / 2026"],
        "Últimas 4 semanas": ["08 / 05 / 2026", "05 / 06 / 2026"]
    })

    // Own-key lookup, so that texts such as "constructor" or "__proto__" match nothing.
    function lookup(map: var, period: string): var {
        return Object.keys(map).indexOf(period) >= 0 ? map[period] : undefined
    }

    // The value of a ten-entry table for `period`.
    function figure(name: string, period: string): var {
        const values = tables[name]
        if (values === undefined)
            throw new Error("no performance figure named " + name)
        const i = tenLabels.indexOf(period)
        return values[i < 0 ? values.length - 1 : i]
    }

    // The value of a short table for `period`.
    function shortFigure(name: string, period: string): var {
        const t = shortTables[name]
        if (t === undefined)
            throw new Error("no performance figure named " + name)
        const v = lookup(t.values, period)
        return v === undefined ? t.fallback : v
    }

    function rangeStartLabel(period: string, customStart: string): string {
        const r = lookup(rangeLabels, period)
        return r === undefined ? customStart : r[0]
    }

    function rangeEndLabel(period: string, customEnd: string): string {
        const r = lookup(rangeLabels, period)
        return r === undefined ? customEnd : r[1]
    }

    // Index 0 to 6 of the sample point nearest to `position` (percent); a tie takes the lower.
    function snapIndex(position: real): int {
        const d = x => Math.abs(position - x)
        for (let i = 0; i < 5; ++i) {
            if (d(samplePoints[i + 1]) >= d(samplePoints[i]))
                return i
        }
        return d(100) < d(83) ? 6 : 5
    }

    function hoverAmount(period: string, index: int): string {
        const a = lookup(hoverAmounts, period)
        return a === undefined ? hoverAmountFallback : a[index]
    }

    function markerLevel(period: string, index: int): real {
        const a = lookup(markerLevels, period)
        return (a === undefined ? markerLevelFallback : a)[index]
    }
}
