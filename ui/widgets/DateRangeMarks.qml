pragma Singleton
import QtQuick

// Which days the date-range pop-ups mark for a period, on their fixed sample calendar (May and
// June 2026, 5 June playing today). Shared by the products and sales performance pop-ups.
QtObject {
    // Highlight rules of the pop-up's day cells. `panel` is "left" (May 2026) or "right"
    // (June 2026); `day` the cell's day number as text, empty for a filler.
    readonly property var wholeMayPeriods: ["Últimos 6 meses", "Últimos 12 meses",
        "Acumulado del trimestre", "Acumulado del año", "Siempre", "Mes anterior"]
    readonly property var toFifthJunePeriods: ["Últimos 7 días", "Últimas 4 semanas",
        "Últimos 6 meses", "Últimos 12 meses", "Acumulado del mes", "Acumulado del trimestre",
        "Acumulado del año"]
    readonly property var firstFiveDays: ["1", "2", "3", "4", "5"]
    readonly property var firstWeekOfMay: ["1", "2", "3", "4", "5", "6", "7"]

    function dayInRange(panel: string, period: string, day: string): bool {
        if (day === "")
            return false
        if (panel === "left") {
            if (wholeMayPeriods.indexOf(period) >= 0)
                return true
            if (period === "Últimos 7 días")
                return day === "30" || day === "31"
            if (period === "Últimas 4 semanas")
                return firstWeekOfMay.indexOf(day) < 0
            return false
        }
        if (period === "Siempre")
            return true
        if (period === "Hoy")
            return day === "5"
        if (period === "Ayer")
            return day === "4"
        return toFifthJunePeriods.indexOf(period) >= 0 && firstFiveDays.indexOf(day) >= 0
    }

    function daySelected(panel: string, period: string, day: string): bool {
        if (day === "")
            return false
        if (panel === "left") {
            if (period === "Últimos 7 días")
                return day === "30"
            if (period === "Últimas 4 semanas")
                return day === "8"
            if (period === "Mes anterior")
                return day === "1" || day === "31"
            return false
        }
        if (period === "Hoy")
            return day === "5"
        if (period === "Ayer")
            return day === "4"
        if (period === "Acumulado del mes")
            return day === "1" || day === "5"
        return toFifthJunePeriods.indexOf(period) >= 0 && day === "5"
    }

    // The marks of a month's cells for `period`, one per text of `days` (as above): 1 in the
    // period, 2 an end of it, 3 both, 0 neither. A month works them out once per period.
    function dayMarks(panel: string, period: string, days: var): var {
        return days.map(day => (dayInRange(panel, period, day) ? 1 : 0)
                                | (daySelected(panel, period, day) ? 2 : 0))
    }
}
