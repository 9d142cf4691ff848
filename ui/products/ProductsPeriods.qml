pragma Singleton
import QtQml

// The product analytics' period presets, in the date-range picker's order, with the sample dates
// each writes (as seen on 5 June 2026; the empty text is no date). Labels are shown as they
// stand, without translation, and match only exactly.
QtObject {
    readonly property var presets: ["Hoy", "Ayer", "Últimos 7 días", "Últimas 4 semanas",
        "Últimos 6 meses", "Últimos 12 meses", "Acumulado del mes", "Acumulado del trimestre",
        "Acumulado del año", "Mes anterior", "Trimestre anterior", "Año anterior", "Siempre"]

    // [start, end] per preset.
    readonly property var presetDates: ({
        "Hoy": ["05 / 06 / 2026", "05 / 06 / 2026"],
        "Ayer": ["04 / 06 / 2026", "04 / 06 / 2026"],
        "Últimos 7 días": ["30 / 05 / 2026", "05 / 06 / 2026"],
        "Últimas 4 semanas": ["08 / 05 / 2026", "05 / 06 / 2026"],
        "Últimos 6 meses": ["05 / 12 / 2025", "05 / 06 / 2026"],
        "Últimos 12 meses": ["05 / 06 / 2025", "05 / 06 / 2026"],
        "Acumulado del mes": ["01 / 06 / 2026", "05 / 06 / 2026"],
        "Acumulado del trimestre": ["01 / 04 / 2026", "05 / 06 / 2026"],
        "Acumulado del año": ["01 / 01 / 2026", "05 / 06 / 2026"],
        "Mes anterior": ["01 / 05 / 2026", "31 / 05 / 2026"],
        "Trimestre anterior": ["01 / 01 / 2026", "31 / 03 / 2026"],
        "Año anterior": ["01 / 01 / 2025", "31 / 12 / 2025"],
        "Siempre": ["", ""]
    })

    // The preset's [start, end], or undefined for a label that names no preset (own keys only,
    // so that texts such as "constructor" match nothing).
    function datesOf(label: string): var {
        return Object.keys(presetDates).indexOf(label) >= 0 ? presetDates[label] : undefined
    }
}
