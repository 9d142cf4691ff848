import QtQuick
import QtTest
import Dosario.State
import Dosario.Widgets
import Dosario.Drugs
import Dosario.Testing

// The catalogue's result components: category icon, badges and marker, and the list row, the
// detailed card and the panel card with their geometry, texts, colours, clicks and what assistive
// technology sees of them.
Item {
    id: host
    width: 1000
    height: 400

    Component { id: iconComponent; CategoryIcon {} }
    Component { id: listRowComponent; ListResultRow { width: 900 } }
    Component { id: detailedComponent; DetailedResultRow { width: 900 } }
    Component { id: panelComponent; PanelResultCard { width: 800 } }
    Component { id: spyComponent; SignalSpy {} }

    TestCase {
        name: "DrugResultRows"
        when: windowShown

        // A full DrugRow object: the empty row with `fields` set.
        function row(fields) {
            return Object.assign(DrugsState.results.emptyRow(), fields)
        }

        function at(item, ancestor) {
            const p = item.mapToItem(ancestor, 0, 0)
            return { x: p.x, y: p.y, width: item.width, height: item.height }
        }

        function settle(item) {
            waitForRendering(item)
        }

        // The names of the glyphs the icon shows.
        function glyphsOf(icon) {
            const names = ["disease-glyph", "active-ingredient-glyph", "medicine-glyph"]
            return names.filter(n => findChild(icon, n) !== null)
        }

        function test_category_icon_data() {
            return [
                { tag: "medicine", category: "medicine", glyph: "medicine-glyph" },
                { tag: "disease", category: "disease", glyph: "disease-glyph" },
                { tag: "active ingredient", category: "active_ingredient", glyph: "active-ingredient-glyph" },
                { tag: "empty", category: "", glyph: "" },
                { tag: "capital", category: "Medicine", glyph: "" },
                { tag: "blank", category: "medicine ", glyph: "" },
                { tag: "hyphen", category: "active-ingredient", glyph: "" }
            ]
        }

        function test_category_icon(data) {
            const icon = createTemporaryObject(iconComponent, host, { category: data.category })
            compare(glyphsOf(icon), data.glyph === "" ? [] : [data.glyph])
            compare(icon.width, 24)
            compare(icon.height, 24)
        }

        function test_category_icon_glyphs_and_colour() {
            const icon = createTemporaryObject(iconComponent, host,
                { category: "disease", width: 48, height: 48, iconColor: Colors.slate300 })
            const plus = findChild(icon, "plus-sign")
            compare(plus.text, "+")
            compare(plus.color, Qt.color("#cbd5e1"))
            const box = findChild(icon, "plus-box")
            compare([box.x, box.y, box.width, box.height], [16, 3, 7, 7])
            fuzzyCompare(plus.x, (7 - plus.width) / 2, 0.01)
            icon.iconColor = Colors.slate500
            compare(plus.color, Qt.color("#64748b"))

            icon.category = "medicine"
            tryVerify(() => findChild(icon, "plus-sign") === null, 1000, "the old glyph is gone")
            compare(glyphsOf(icon), ["medicine-glyph"])
            const glyph = findChild(icon, "medicine-glyph")
            // The glyph keeps its 24 px grid in a larger box.
            const outlines = glyph.children
            compare(outlines.length, 2)
            compare([outlines[0].x, outlines[0].y, outlines[0].width, outlines[0].height], [6, 8, 12, 12])
            compare([outlines[1].x, outlines[1].y, outlines[1].width, outlines[1].height], [9, 4, 6, 4])
            compare(outlines[0].border.color, Qt.color("#64748b"))
            compare(outlines[0].color, Qt.color("#00000000"))
        }

        function test_list_row_cells() {
            const r = createTemporaryObject(listRowComponent, host, { drug: row({
                nationalCode: "6622131", tradeName: "VOLTAREN 100 mg", price: "2,42",
                laboratory: "NOVARTIS", status: "Comercializado", category: "medicine" }) })
            settle(r)
            compare(r.height, 48)
            const name = findChild(r, "name-box")
            compare(at(name, r).x, 16 + 24 + 12 + 80 + 12)
            compare(name.width, 304, "900 - 596")
            compare(findChild(r, "price").text, "2,42 €")
            compare(findChild(r, "price").color, Qt.color("#7c3aed"))
            compare(at(findChild(r, "category-icon"), r), { x: 16, y: 12, width: 24, height: 24 })
            compare(findChild(r, "warning-marker"), null)
            compare(r.layoutMinimumWidth, 596)
            // The status sits against the right edge of its 120 px column.
            const status = findChild(r, "status")
            const box = findChild(r, "status-box")
            compare(at(box, r).x, 900 - 16 - 120)
            fuzzyCompare(at(status, box).x + status.width, 120, 0.01)
            verify(status.width < 120)

            r.drug = row({ price: "", tradeName: "X".repeat(400), laboratory: "L".repeat(200),
                           searchFlag: true })
            settle(r)
            compare(findChild(r, "price").text, "", "no euro sign without a price")
            compare(findChild(r, "price").x, 16 + 24 + 12 + 80 + 12 + 304 + 12, "columns stay")
            verify(findChild(r, "trade-name").truncated)
            verify(findChild(r, "laboratory").truncated)
            compare(findChild(r, "laboratory").width, 180)
            const marker = findChild(r, "warning-marker")
            verify(marker !== null)
            compare(findChild(r, "warning-sign").text, "\u26a0\ufe0f")
            compare(at(marker, name).y, 14)
            compare(at(marker, name).x, findChild(r, "trade-name").width + 8)
            compare(r.layoutMinimumWidth, 596 + 28)
        }

        function test_list_row_status_colours_data() {
            return [
                { tag: "marketed", status: "Comercializado", colour: "#22c55e" },
                { tag: "withdrawn", status: "Anulado", colour: "#ef4444" },
                { tag: "lower case", status: "comercializado", colour: "#64748b" },
                { tag: "capitals", status: "ANULADO", colour: "#64748b" },
                { tag: "other", status: "Suspendido", colour: "#64748b" },
                { tag: "empty", status: "", colour: "#64748b" }
            ]
        }

        function test_list_row_status_colours(data) {
            const r = createTemporaryObject(listRowComponent, host, { drug: row({ status: data.status }) })
            compare(findChild(r, "status").color, Qt.color(data.colour))
            compare(findChild(r, "status").text, data.status)
        }

        function test_rows_hover_and_click_data() {
            return [
                { tag: "list", component: listRowComponent, touch: "row-touch" },
                { tag: "detailed", component: detailedComponent, touch: "card-touch" },
                { tag: "panel", component: panelComponent, touch: "card-touch" }
            ]
        }

        function test_rows_hover_and_click(data) {
            const r = createTemporaryObject(data.component, host, { drug: row({ tradeName: "A" }) })
            settle(r)
            const clicks = createTemporaryObject(spyComponent, host, { target: r, signalName: "clicked" })
            compare(r.color, Qt.color("#ffffff"))
            compare(findChild(r, data.touch).cursorShape, Qt.PointingHandCursor)
            mouseMove(r, 10, 10)
            tryCompare(r, "color", Qt.color("#f8fafc"))
            // Anywhere on the row, the texts and the icon included.
            mouseClick(r, 30, r.height / 2)
            mouseClick(findChild(r, "trade-name"), 2, 2)
            compare(clicks.count, 2)
            mouseMove(host, 999, 399)
            tryCompare(r, "color", Qt.color("#ffffff"))
            const line = findChild(r, "bottom-line")
            compare([line.y, line.width, line.height], [r.height - 1, r.width, 1])
            compare(line.color, Qt.color("#f1f5f9"))
        }

        function test_detailed_card() {
            const c = createTemporaryObject(detailedComponent, host, { drug: row({
                nationalCode: "6622131", tradeName: "VOLTAREN", kind: "VÍA RECTAL", price: "2,42",
                status: "Comercializado", laboratory: "NOVARTIS", category: "medicine" }) })
            settle(c)
            compare(c.height, 96)
            compare(findChild(c, "code-label").text, "Cód. Nacional:")
            compare(findChild(c, "code-text").text, "6622131")
            compare(findChild(c, "kind").text, "VÍA RECTAL")
            const badge = findChild(c, "price-badge")
            compare(findChild(badge, "price-amount").text, "2,42")
            compare(findChild(badge, "price-currency").text, "EUR")
            compare(at(badge, c).y, 24)
            compare([badge.width, badge.height], [72, 48])
            const column = findChild(c, "badge-column")
            compare(column.width, 180)
            const status = findChild(c, "status-badge")
            const lab = findChild(c, "laboratory-badge")
            compare(at(status, column).y, 8)
            compare(at(lab, column).y, 34)
            compare(status.width, 180)
            compare(status.color, Qt.color("#ecfdf5"))
            compare(status.border.color, Qt.color("#d1fae5"))
            compare(findChild(status, "status-text").color, Qt.color("#059669"))
            compare(lab.border.color, Qt.color("#cbd5e1"))
            // Circle at the card layout's start, icon centred in it.
            const circle = findChild(c, "category-circle")
            compare(at(circle, c).y, 16)
            compare(at(findChild(c, "category-icon"), circle), { x: 12, y: 12, width: 24, height: 24 })
            // A wide card centres its three cells as a group; the pill is 90 × 24 on top.
            const right = findChild(c, "right-column")
            const pill = findChild(c, "code-pill")
            fuzzyCompare(at(circle, c).x, 900 - (at(right, c).x + right.width), 0.5)
            verify(at(circle, c).x > 16)
            fuzzyCompare(at(pill, c).x + 90, at(right, c).x + right.width, 0.01)
            compare(at(pill, right).y, 0)
            compare([pill.width, pill.height], [90, 24])
            compare([right.y, right.height], [16, 64])

            // A new price and status update the same badges.
            c.drug = row({ tradeName: "VOLTAREN", price: "3,10", status: "Anulado",
                           laboratory: "NOVARTIS", category: "medicine" })
            compare(findChild(c, "price-badge"), badge)
            compare(findChild(badge, "price-amount").text, "3,10")
            compare(findChild(c, "status-badge"), status)
            compare(status.color, Qt.color("#fef2f2"))
            compare(status.border.color, Qt.color("#fee2e2"))
            compare(findChild(status, "status-text").color, Qt.color("#dc2626"))

            c.drug = row({ tradeName: "X", kind: "Enfermedad humana", status: "Anulado",
                           laboratory: "NOVARTIS", category: "disease" })
            compare(findChild(c, "code-label").text, "Código CIE:")
            compare(findChild(c, "code-text").text, "-")
            tryVerify(() => findChild(c, "price-badge") === null, 1000, "no price, no badge")

            c.drug = row({ kind: "Enfermedad humana ", status: "", laboratory: "NOVARTIS" })
            tryVerify(() => findChild(c, "status-badge") === null, 1000)
            settle(c)
            compare(findChild(c, "code-label").text, "Cód. Nacional:")
            compare(at(findChild(c, "laboratory-badge"), column).y, 21, "alone, centred")

            c.drug = row({ status: " ", laboratory: "" })
            tryVerify(() => findChild(c, "laboratory-badge") === null, 1000)
            verify(findChild(c, "status-badge") !== null, "a space counts as a status")
            compare(findChild(c, "status-badge").color, Qt.color("#f1f5f9"))
        }

        function test_detailed_card_keeps_its_height_with_a_long_name() {
            const c = createTemporaryObject(detailedComponent, host, { width: 700, drug: row({
                tradeName: "PALABRA ".repeat(40), kind: "VÍA ORAL", laboratory: "L" }) })
            settle(c)
            compare(c.height, 96)
            const name = findChild(c, "trade-name")
            verify(name.lineCount > 1, "the name wraps")
            verify(findChild(c, "kind").y > name.y, "the kind stays below the name")
        }

        function test_panel_card() {
            const c = createTemporaryObject(panelComponent, host, { drug: row({
                tradeName: "IBUPROFENO 600 mg", laboratory: "BAYER", kind: "VÍA ORAL",
                price: "2,42", status: "Comercializado", category: "medicine" }) })
            settle(c)
            compare(c.height, 120)
            const box = findChild(c, "icon-box")
            compare(at(box, c), { x: 16, y: 16, width: 140, height: 88 })
            const icon = findChild(c, "category-icon")
            compare(at(icon, box), { x: 46, y: 20, width: 48, height: 48 })
            compare(icon.iconColor, Qt.color("#cbd5e1"))
            compare(findChild(c, "text-column").width, 476)
            compare(findChild(c, "laboratory-kind").text, "BAYER | VÍA ORAL")
            compare(findChild(c, "price").text, "2,42 €")
            compare(findChild(c, "price").width, 120)
            compare(findChild(c, "status").color, Qt.color("#22c55e"))

            c.drug = row({ status: "Anulado", tradeName: "N".repeat(300) })
            compare(findChild(c, "status").color, Qt.color("#64748b"))
            compare(findChild(c, "laboratory-kind").text, " | ")
            compare(findChild(c, "price").text, "")
            settle(c)
            verify(findChild(c, "trade-name").truncated)
            compare(findChild(c, "price").x + findChild(c, "price-column").x, 800 - 16 - 120)

            // A long laboratory and kind is never shortened: it raises the card's minimum.
            c.drug = row({ laboratory: "LABORATORIO ".repeat(20), kind: "VÍA ORAL" })
            settle(c)
            const labKind = findChild(c, "laboratory-kind")
            fuzzyCompare(c.layoutMinimumWidth, 324 + Math.ceil(labKind.implicitWidth), 0.01)
        }

        // Only texts are exposed, each labelled with what it shows, in tree order.
        function test_accessible_texts_data() {
            const full = { nationalCode: "6622131", tradeName: "VOLTAREN", kind: "VÍA RECTAL",
                           price: "2,42", status: "Comercializado", laboratory: "NOVARTIS",
                           category: "disease", searchFlag: true }
            return [
                { tag: "list row", component: listRowComponent, drug: full,
                  labels: ["+", "6622131", "VOLTAREN", "\u26a0\ufe0f", "2,42 €", "NOVARTIS",
                           "Comercializado"] },
                { tag: "list row without price", component: listRowComponent,
                  drug: { nationalCode: "1", tradeName: "X", category: "medicine" },
                  labels: ["1", "X", "", "", ""] },
                { tag: "detailed card", component: detailedComponent, drug: full,
                  labels: ["+", "VOLTAREN", "VÍA RECTAL", "2,42", "EUR", "Comercializado",
                           "NOVARTIS", "Cód. Nacional:", "6622131"] },
                { tag: "panel card", component: panelComponent, drug: full,
                  labels: ["+", "VOLTAREN", "NOVARTIS | VÍA RECTAL", "2,42 €", "Comercializado"] }
            ]
        }

        function test_accessible_texts(data) {
            const c = createTemporaryObject(data.component, host, { drug: row(data.drug) })
            settle(c)
            const expected = data.labels.map(label => ({ role: "text", name: label }))
            compare(AccessibleTree.differences(c, expected), [])
        }
    }
}
