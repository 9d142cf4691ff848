import QtQuick
import Dosario

// Measures what the product rows need in each of the fourteen columns to show every figure whole:
// the widest code, stock, rotation (with its 20 px circle and the 8 px before the figure), amount
// and date of the page, in whole pixels, and the widest stock-level pill. The picture needs its
// 44 px frame; names and descriptions elide, so their column asks only for a readable width.
// The texts are laid out exactly as the rows lay theirs out, without being shown.
Item {
    id: root

    // The page of products (a ProductRowModel).
    property var model: null
    // Column k's need from the rows, in column order; measured once the component is complete
    // and again once per change of the page (never inside a binding: measuring sets texts).
    property var needs: []

    // The name column keeps room for about a dozen characters before it elides.
    readonly property real nameWidth: 120

    visible: false

    // Widths already measured, by style and text (read and written only while measuring).
    property var cache: ({})
    property int cached: 0

    function measure(item: Text, style: string, text: string): real {
        const key = style + "\u0001" + text
        const known = cache[key]
        if (known !== undefined)
            return known
        if (cached > 4096) {
            cache = {}
            cached = 0
        }
        item.text = text
        const w = Math.ceil(item.implicitWidth)
        cache[key] = w
        ++cached
        return w
    }

    // The needs that do not depend on the rows: the picture frame, the name, the pills.
    function fixedNeeds(): var {
        const out = new Array(14).fill(0)
        out[1] = 44
        out[2] = nameWidth
        let pill = 0
        for (const [glyph, label] of [["✓", qsTranslate("ProductsView", "Óptimo")],
                                      ["⚠", qsTranslate("ProductsView", "Aceptable")],
                                      ["✗", qsTranslate("ProductsView", "Crítico")]]) {
            pill = Math.max(pill, 8 + measure(badgeText, "badge", glyph) + 4
                            + measure(badgeText, "badge", label) + 8)
        }
        out[5] = pill
        return out
    }

    function remeasure() {
        const out = fixedNeeds()
        const rows = root.model
        const count = rows ? rows.count : 0
        for (let i = 0; i < count; ++i) {
            const r = rows.get(i)
            const strong = (k, text) => { out[k] = Math.max(out[k], measure(strongText, "strong", text)) }
            const normal = (k, text) => { out[k] = Math.max(out[k], measure(normalText, "normal", text)) }
            strong(0, r.cn)
            strong(3, String(r.stock))
            out[4] = Math.max(out[4], 20 + 8 + measure(strongText, "strong",
                                                        ProductColumns.rotationText(r.rotation)
                                                        + " veces"))
            normal(6, r.cost)
            normal(7, r.comparePrice)
            strong(8, r.costValue)
            strong(9, r.saleValue)
            normal(10, r.subtotal)
            normal(11, r.retention)
            strong(12, r.total)
            normal(13, r.date)
        }
        needs = out
    }

    // Several changes of one refresh (rows replaced, rows added) are measured once.
    function scheduleMeasure() {
        measureSoon.restart()
    }

    Timer {
        id: measureSoon
        interval: 0
        onTriggered: root.remeasure()
    }

    Component.onCompleted: remeasure()

    Connections {
        target: root.model
        ignoreUnknownSignals: true
        function onModelReset() { root.scheduleMeasure() }
        function onRowsInserted() { root.scheduleMeasure() }
        function onRowsRemoved() { root.scheduleMeasure() }
        function onDataChanged() { root.scheduleMeasure() }
    }

    // Laid out like the rows' texts: size 13 bold (600) or normal, and the pills' size 11 (700).
    Text {
        id: strongText
        font.pixelSize: 13
        font.weight: 600
        textFormat: Text.PlainText
    }

    Text {
        id: normalText
        font.pixelSize: 13
        textFormat: Text.PlainText
    }

    Text {
        id: badgeText
        font.pixelSize: 11
        font.weight: 700
        textFormat: Text.PlainText
    }
}
