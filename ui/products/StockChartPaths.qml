pragma Singleton
import QtQuick

// The sample lines of the products analytics' stock chart, in a 100 × 100 box (y downwards): the
// stock line of each period preset and the comparison line of each comparison period. Labels
// are matched exactly as stored (letter case, accents and blanks count); any other label gets
// the fallback line.
QtObject {
    readonly property var periodPaths: ({
        "Hoy": "M 0 90 L 50 40 L 100 80",
        "Ayer": "M 0 30 L 50 70 L 100 45",
        "Últimos 7 días": "M 0 70 L 10 65 L 20 60 L 30 55 L 40 50 L 50 40 L 60 35 L 70 30 L 80 28 L 90 25 L 100 22",
        "Últimas 4 semanas": "M 0 85 L 20 60 L 40 75 L 60 30 L 80 45 L 100 10",
        "Últimos 6 meses": "M 0 90 L 20 80 L 40 85 L 60 60 L 80 70 L 100 50",
        "Últimos 12 meses": "M 0 95 L 20 80 L 40 60 L 60 40 L 80 20 L 100 5",
        "Acumulado del mes": "M 0 90 L 25 80 L 50 70 L 75 50 L 100 30",
        "Acumulado del trimestre": "M 0 80 L 30 60 L 60 40 L 100 20",
        "Acumulado del año": "M 0 95 L 33 70 L 66 40 L 100 15",
        "Mes anterior": "M 0 40 L 50 50 L 100 60",
        "Trimestre anterior": "M 0 70 L 50 45 L 100 20",
        "Año anterior": "M 0 80 L 50 85 L 100 90",
        "Siempre": "M 0 95 L 20 80 L 40 60 L 60 40 L 80 20 L 100 5"
    })
    readonly property string periodFallback: "M 0 75 L 25 50 L 50 65 L 75 40 L 100 30"
    readonly property var comparePaths: ({
        "Semana anterior": "M 0 95 L 30 90 L 60 50 L 100 95",
        "Mes anterior": "M 0 50 L 50 60 L 100 70",
        "Año anterior": "M 0 80 L 50 85 L 100 90"
    })
    readonly property string compareFallback: "M 0 70 L 15 85 L 30 85 L 45 88 L 60 70 L 75 88 L 90 65 L 100 70"

    // The stock line of the period labelled `label`.
    function periodPath(label: string): string {
        const path = periodPaths[label]
        return typeof path === "string" ? path : periodFallback
    }

    // The comparison line of the comparison period labelled `label`.
    function comparePath(label: string): string {
        const path = comparePaths[label]
        return typeof path === "string" ? path : compareFallback
    }
}
