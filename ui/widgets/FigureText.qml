pragma Singleton
import QtQuick

// Figures worked out from the figures beside them: a figure is read back from the text the
// screen shows ("1.179,00 €", "21", "1234,50 €"), and a change or a margin is written in the
// Spanish way ("+140,12%", "52,00%"), rounded with halves away from zero. Where there is nothing
// to compare with (no figure, or a zero base) the text is `none`.
QtObject {
    readonly property string none: "—"

    // The figure of a shown text in hundredths (an integer), or NaN for a text that holds none.
    // Thousands may be grouped with dots; up to two decimals after a comma; a trailing "€" and a
    // leading "-" are allowed.
    function hundredths(text: string): real {
        const m = /^\s*(-?)(\d{1,3}(?:\.\d{3})+|\d+)(?:,(\d{1,2}))?(?:\s*€)?\s*$/.exec(text)
        if (m === null)
            return NaN
        const whole = Number(m[2].replace(/\./g, ""))
        const decimals = m[3] === undefined ? 0 : Number((m[3] + "0").slice(0, 2))
        const value = whole * 100 + decimals
        return m[1] === "-" && value !== 0 ? -value : value
    }

    // `part` / `whole` as a percentage with `decimals` decimals: "+" before a rise when `signed`,
    // a blank before "%" when `blank`. Both are integers (hundredths), so a half is exact.
    function percent(part: real, whole: real, decimals: int, signed: bool, blank: bool): string {
        if (!isFinite(part) || !isFinite(whole) || whole === 0)
            return none
        const scale = Math.pow(10, decimals)
        const n = Rounding.round(part * 100 * scale / Math.abs(whole))
        const a = Math.abs(n)
        let units = String(Math.floor(a / scale))
        for (let i = units.length - 3; i > 0; i -= 3)
            units = units.slice(0, i) + "." + units.slice(i)
        const fraction = decimals > 0 ? "," + String(a % scale).padStart(decimals, "0") : ""
        const sign = n < 0 ? "-" : (n > 0 && signed ? "+" : "")
        return sign + units + fraction + (blank ? " %" : "%")
    }

    // The change from the figure in `previous` to the one in `current`, both shown texts.
    function change(current: string, previous: string, decimals: int, blank: bool): string {
        const now = hundredths(current)
        const before = hundredths(previous)
        return percent(now - before, before, decimals, true, blank)
    }

    // The margin on the price: (price − cost) / price, from the two shown amounts.
    function margin(price: string, cost: string, decimals: int, blank: bool): string {
        const p = hundredths(price)
        return percent(p - hundredths(cost), p, decimals, false, blank)
    }
}
