import QtQuick
import QtTest
import Dosario.State
import Dosario.Proposals

// The workspace's analysis dashboard: the sample figures per national code, the bar heights
// they give, and the layout of its rows and cards.
Item {
    id: host
    width: 1920
    height: 1080

    Component { id: viewComponent; MainView {} }

    TestCase {
        name: "AnalysisDashboard"
        when: windowShown

        function init() {
            OrderingState.selectedCn = "712345"
            OrderingState.proposalRows.clear()
        }

        function cleanup() {
            OrderingState.selectedCn = "712345"
        }

        function layoutNow(item) {
            if (!item)
                return
            if (item.forceLayout !== undefined && item.orientation !== undefined)
                item.forceLayout()
            for (let i = 0; i < item.children.length; ++i)
                layoutNow(item.children[i])
        }

        function make(w, h) {
            const v = createTemporaryObject(viewComponent, host, { width: w, height: h })
            waitForRendering(v)
            settle(v)
            return v
        }

        function settle(v) {
            for (let pass = 0; pass < 5; ++pass)
                layoutNow(v)
        }

        function part(root, name) {
            const p = findChild(root, name)
            verify(p !== null, name)
            return p
        }

        // Every item under `root` with this object name, in tree order.
        function all(root, name) {
            let out = []
            for (let i = 0; i < root.children.length; ++i) {
                const c = root.children[i]
                if (c.objectName === name)
                    out.push(c)
                out = out.concat(all(c, name))
            }
            return out
        }

        function rounded(list) {
            return list.map(x => Math.round(x * 100) / 100)
        }

        function test_figures_per_code_data() {
            return [
                { tag: "default", cn: "712345", name: "Paracetamol 1g Comprimidos", total: 346,
                  bars: [24, 32, 20, 40, 37.33, 46.67, 29.33, 25.33, 53.33, 60, 50.67, 42.67],
                  quarters: [24, 37.33, 60] },
                { tag: "887654", cn: "887654", name: "Omeprazol 20mg Cápsulas", total: 609,
                  bars: [26.25, 31.5, 21, 37.5, 33.75, 45, 28.5, 24.75, 54, 60, 51, 43.5],
                  quarters: [26.25, 33.75, 60] },
                { tag: "named fallback", cn: "556789", name: "Atorvastatina 40mg Comprimidos",
                  total: 282,
                  bars: [25.71, 27.43, 29.14, 30.86, 34.29, 37.71, 41.14, 42.86, 48, 51.43,
                         54.86, 60], quarters: [25.71, 34.29, 51.43] },
                { tag: "empty", cn: "", name: "Producto Seleccionado", total: 282,
                  bars: [25.71, 27.43, 29.14, 30.86, 34.29, 37.71, 41.14, 42.86, 48, 51.43,
                         54.86, 60], quarters: [25.71, 34.29, 51.43] },
                { tag: "padded code", cn: " 712345", name: "Producto Seleccionado", total: 282,
                  bars: [25.71, 27.43, 29.14, 30.86, 34.29, 37.71, 41.14, 42.86, 48, 51.43,
                         54.86, 60], quarters: [25.71, 34.29, 51.43] },
                { tag: "markup", cn: "<b>1</b>", name: "Producto Seleccionado", total: 282,
                  bars: [25.71, 27.43, 29.14, 30.86, 34.29, 37.71, 41.14, 42.86, 48, 51.43,
                         54.86, 60], quarters: [25.71, 34.29, 51.43] }
            ]
        }

        function test_figures_per_code(data) {
            const v = make(1920, 1080)
            // The dashboard follows a change of the selected product without being rebuilt.
            OrderingState.selectedCn = data.cn
            settle(v)
            const title = part(v, "analysis-title")
            compare(title.text, "DASHBOARD ANALÍTICO MULTI-MÉTRICA: " + data.name + " (CN: "
                    + data.cn + ")")
            compare(title.textFormat, Text.PlainText)
            compare(part(v, "analysis-sales-total").text, "Venta Total 12m: " + data.total + " uds")
            compare(v.selectedProductName, data.name)
            compare(v.unitsTotal, data.total)
            const named = []
            for (let k = 1; k <= 12; ++k)
                named.push(v["barHeightM" + k])
            compare(rounded(named), data.bars)
            compare(rounded(all(v, "month-bar").map(b => b.height)), data.bars)
            compare(rounded([v.quarterBarHeight1, v.quarterBarHeight2, v.quarterBarHeight3]),
                    data.quarters)
            compare(rounded(all(v, "quarter-bar-main").map(b => b.height)), data.quarters)
            compare(rounded(all(v, "quarter-bar-side").map(b => b.height)), data.quarters)
        }

        function test_rows_and_cards_layout() {
            const v = make(1920, 1080)
            const dash = part(v, "analysis-dashboard")
            const rows = ["analysis-header", "analysis-card-row", "analysis-chart-row"]
                .map(n => part(dash, n))
            compare(rows.map(r => [r.x, r.y, r.height]), [[12, 12, 20], [12, 40, 80], [12, 128, 120]])
            compare(rows.map(r => r.width), [1790, 1790, 1790])
            // 4 : 3 : 3 and 6 : 3 : 3 : 3 of the width left after the spacings.
            const cards = ["seasonality-card", "sales-mix-card", "coverage-card"].map(n => part(dash, n))
            fuzzyCompare(cards[0].width, (1790 - 24) * 4 / 10, 1)
            fuzzyCompare(cards[1].width, (1790 - 24) * 3 / 10, 1)
            const chart = part(dash, "monthly-sales-chart")
            fuzzyCompare(chart.width, (1790 - 36) * 6 / 15, 1)
            fuzzyCompare(part(dash, "recommendation-card").width, (1790 - 36) * 3 / 15, 1)
            // The header's texts sit at opposite ends.
            const total = part(dash, "analysis-sales-total")
            compare(part(dash, "analysis-title").x, 0)
            fuzzyCompare(total.x + total.width, 1790, 1)
            // The coverage stack: centred vertically, at x 6.
            const coverage = cards[2]
            compare(["coverage-box", "coverage-bar-1", "coverage-bar-2"]
                    .map(n => { const e = part(coverage, n); return [e.x, e.y, e.width, e.height] }),
                    [[6, 11.5, 90, 48], [6, 59.5, 16, 6], [6, 65.5, 32, 3]])
            // The bands are thirds of the chart, whatever the columns do.
            const bands = all(chart, "chart-band")
            compare(bands.length, 3)
            for (const b of bands)
                fuzzyCompare(b.width, chart.width / 3, 0.5)
            // Labels end 4 px above the chart's bottom and the bars 2 px above their labels.
            const columns = all(chart, "month-column")
            compare(columns.length, 12)
            for (const c of columns) {
                const bar = part(c, "month-bar")
                const label = part(c, "month-label")
                compare(c.y, 6)
                fuzzyCompare(c.y + label.y + label.height, 116, 0.01)
                fuzzyCompare(bar.y + bar.height + 2, label.y, 0.01)
                compare([bar.x, bar.width], [0, 10])
            }
            // Supply: 4, 3 and 5 chips resting on the discs; pills end 6 px above the bottom.
            const supply = part(dash, "supply-card")
            compare(all(supply, "supply-column").map(c => all(c, "supply-chip").length), [4, 3, 5])
            for (const pill of all(supply, "supply-pill"))
                compare(pill.mapToItem(supply, 0, 0).y + pill.height, 114)
            compare(all(supply, "supply-pill-text").map(t => t.text), ["80%", "60%", "100%"])
            // Quarter labels end 8 px above the card's bottom, the bars standing on them.
            const quarter = part(dash, "quarter-card")
            for (const c of all(quarter, "quarter-column")) {
                const label = part(c, "quarter-label")
                fuzzyCompare(label.mapToItem(quarter, 0, 0).y + label.height, 112, 0.01)
            }
            compare(part(dash, "recommendation-title").text, "RECOMENDACIÓN I.A.")
            compare(part(dash, "recommendation-headline").text, "Abastecimiento Óptimo")
            compare(part(dash, "recommendation-confidence").text, "Confianza: 98.4%")
        }
    }
}
