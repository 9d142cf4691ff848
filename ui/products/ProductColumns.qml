pragma Singleton
import QtQuick

// The fourteen columns of the inventory table, shared by the header, the product rows and the
// totals row: each takes a share of the screen width less 192 (24 + 24 + 56 + 88), computed in
// double precision and kept at single precision. Cells sit 12 px from the row's left edge and
// 8 px apart. A column never gets less than it needs to show its caption and its widest value
// whole (see fitted()): the others give up room for it, and when all of them are at their need
// the table is wider than the screen and scrolls sideways.
QtObject {
    // Shares in percent, in column order: CN, picture, product, stock, rotation, stock level,
    // cost, compare price, cost value, sale value, subtotal, retention, total, registration date.
    readonly property var shares: [5, 5, 15, 5, 10, 10, 5, 6, 7, 7, 6, 6, 7, 6]

    // The width of a `share` percent column on a screen `screenWidth` wide.
    function width(screenWidth: real, share: real): real {
        return Math.fround((screenWidth - 24 - 24 - 56 - 88) * share / 100)
    }

    // The fourteen widths by share alone, in column order.
    function widths(screenWidth: real): var {
        return shares.map(p => width(screenWidth, p))
    }

    // The fourteen widths on a screen `screenWidth` wide when column k needs at least needs[k]:
    // the shares where every column gets its need; otherwise the columns short of their need get
    // exactly it and the rest share what is left by their shares, again never below their need.
    // When the needs add up to more than the screen gives, every column gets its need.
    function fitted(screenWidth: real, needs: var): var {
        const plain = widths(screenWidth)
        if (!needs || needs.length !== shares.length || plain.every((w, k) => w >= needs[k]))
            return plain
        const base = screenWidth - 24 - 24 - 56 - 88
        const pinned = shares.map(() => false)
        for (;;) {
            let room = base
            let free = 0
            for (let k = 0; k < shares.length; ++k) {
                if (pinned[k])
                    room -= needs[k]
                else
                    free += shares[k]
            }
            let more = false
            for (let k = 0; k < shares.length; ++k) {
                if (!pinned[k] && (free <= 0 || room * shares[k] / free < needs[k])) {
                    pinned[k] = true
                    more = true
                }
            }
            if (!more) {
                return shares.map((p, k) => pinned[k] ? needs[k]
                                                      : Math.max(needs[k],
                                                                 Math.fround(room * p / free)))
            }
        }
    }

    // Whether two lists of widths are equal, width by width (false when either is missing).
    function sameWidths(a: var, b: var): bool {
        return !!a && !!b && a.length === b.length && a.every((w, k) => w === b[k])
    }

    // The left edge of each column inside a row: 12, then each width plus the 8 px gap.
    function startsOf(columnWidths: var): var {
        const out = []
        let x = 12
        for (const w of columnWidths) {
            out.push(x)
            x += w + 8
        }
        return out
    }

    // The left edges of the columns by share alone.
    function starts(screenWidth: real): var {
        return startsOf(widths(screenWidth))
    }

    // The width of the header, the rows and the totals for these columns: the screen width less
    // 80 while the columns take their shares. The cells, with 12 px at both ends and the 8 px
    // gaps, reach 4 px past it.
    function rowWidthOf(columnWidths: var): real {
        return columnWidths.reduce((sum, w) => sum + w, 0) + 112
    }

    // The rotation figure: the shortest decimal that reads back as the same single-precision
    // value, with a point, no grouping and no exponent.
    function rotationText(value: real): string {
        if (!isFinite(value))
            return String(value)
        if (Math.abs(value) >= 16777216)
            return plain(value)
        const single = Math.fround(value)
        for (let digits = 1; digits <= 9; ++digits) {
            const candidate = Number(single.toPrecision(digits))
            if (Math.fround(candidate) === single)
                return plain(candidate)
        }
        return plain(single)
    }

    function plain(value: real): string {
        const text = String(value)
        if (text.indexOf("e") < 0)
            return text
        return value.toFixed(20).replace(/\.?0+$/, "")
    }
}
