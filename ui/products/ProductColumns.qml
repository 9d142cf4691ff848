pragma Singleton
import QtQuick

// The fourteen columns of the inventory table, shared by the header, the product rows and the
// totals row: each takes a share of the screen width less 192 (24 + 24 + 56 + 88), computed in
// double precision and kept at single precision, never clamped. Cells sit 12 px from the row's
// left edge and 8 px apart.
QtObject {
    // Shares in percent, in column order: CN, picture, product, stock, rotation, stock level,
    // cost, compare price, cost value, sale value, subtotal, retention, total, registration date.
    readonly property var shares: [5, 5, 15, 5, 10, 10, 5, 6, 7, 7, 6, 6, 7, 6]

    // The width of a `share` percent column on a screen `screenWidth` wide.
    function width(screenWidth: real, share: real): real {
        return Math.fround((screenWidth - 24 - 24 - 56 - 88) * share / 100)
    }

    // The fourteen widths, in column order.
    function widths(screenWidth: real): var {
        return shares.map(p => width(screenWidth, p))
    }

    // The left edge of each column inside a row: 12, then each width plus the 8 px gap.
    function starts(screenWidth: real): var {
        const out = []
        let x = 12
        for (const p of shares) {
            out.push(x)
            x += width(screenWidth, p) + 8
        }
        return out
    }

    // The totals caption spans the first three columns and the two gaps between them.
    function totalsLabelWidth(screenWidth: real): real {
        const b = screenWidth - 24 - 24 - 56 - 88
        return Math.fround(b * 5 / 100 + (b * 5 / 100 + b * 15 / 100) + 16)
    }
}
