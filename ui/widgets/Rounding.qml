pragma Singleton
import QtQuick

// Rounding as the screens show numbers: to the nearest whole number, halves away from zero.
QtObject {
    function round(x) {
        const a = Math.abs(x)
        const f = Math.floor(a)
        const r = (a - f >= 0.5) ? f + 1 : f
        return x < 0 ? -r : r
    }

    // Rounds to `digits` decimals, halves away from zero.
    function roundTo(x, digits) {
        const k = Math.pow(10, digits)
        return round(x * k) / k
    }
}
