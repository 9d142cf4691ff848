import QtQuick
import QtQuick.Controls
import QtTest
import Dosario.State
import Dosario.Shell

// The product detail form in the main window at 1000 × 700, 1280 × 800 and 1920 × 1080, the
// navigation panel expanded and collapsed, with the default comparison and with "Personalizado":
// every control of the header and the controls row lies within its scroll area's content, and an
// area whose content is wider than the area shows its horizontal scroll bar, so that each control
// can be reached; a controls row on several lines pushes the blocks under it down, so nothing
// covers a control; the scroll bars lie in room of their own, over no content; the stock figures
// are shown whole.
TestCase {
    id: testCase
    name: "ProductFormInWindow"
    when: windowShown

    Component {
        id: windowComponent
        AppWindow { visible: true }
    }

    property var win: null

    readonly property var headerControls: ["back-button", "update-stock-button",
        "stock-history-button", "stock-alert-button", "more-button"]
    readonly property var rowControls: ["date-range-box", "comparison-box", "add-button",
        "edit-button"]
    readonly property var customControls: ["compare-start-field", "compare-end-field"]

    function test_every_control_within_reach_data() {
        const rows = []
        for (const size of [[1000, 700], [1280, 800], [1920, 1080]]) {
            for (const collapsed of [false, true]) {
                for (const period of ["Período anterior", "Personalizado"])
                    rows.push({ tag: size[0] + "x" + size[1] + (collapsed ? " collapsed " : " ")
                                     + period, w: size[0], h: size[1], period: period,
                                collapsed: collapsed })
            }
        }
        return rows
    }

    function cleanup() {
        ProductsState.detailOpen = false
        PaneState.leftPage = "Dashboard"
        MenuState.collapsed = false
    }

    // The rectangle of `item` in the window.
    function windowRect(item) {
        const o = item.mapToItem(null, 0, 0)
        return { x: o.x, y: o.y, r: o.x + item.width, b: o.y + item.height }
    }

    function overlaps(a, b) {
        return a.x < b.r - 0.5 && b.x < a.r - 0.5 && a.y < b.b - 0.5 && b.y < a.b - 0.5
    }

    function part(item, name) {
        const p = findChild(item, name)
        verify(p !== null, name)
        return p
    }

    function verifyInsideWindow(item, what) {
        const o = item.mapToItem(null, 0, 0)
        verify(o.x >= 0 && o.y >= 0 && o.x + item.width <= win.width + 0.01
               && o.y + item.height <= win.height + 0.01,
               what + " at " + JSON.stringify([o.x, o.y, item.width, item.height]))
    }

    // `item` lies within the content of the scroll area `area`, which lies inside the window and
    // shows its horizontal scroll bar when its content is wider than itself.
    function verifyWithinReach(item, area, what) {
        const o = item.mapToItem(area.contentItem, 0, 0)
        verify(o.x >= -0.01 && o.x + item.width <= area.contentWidth + 0.01,
               what + " x " + o.x + "+" + item.width + " of " + area.contentWidth)
        verify(o.y >= -0.01 && o.y + item.height <= area.contentHeight + 0.01,
               what + " y " + o.y + "+" + item.height + " of " + area.contentHeight)
        verify(item.width > 0 && item.height > 0, what + " has a size")
        verifyInsideWindow(area, what + "'s scroll area")
        if (area.contentWidth > area.width + 0.5) {
            const bar = area.ScrollBar.horizontal
            verify(bar !== null && bar.visible && bar.policy === ScrollBar.AlwaysOn,
                   what + ": sideways scroll bar shown")
        }
    }

    function test_every_control_within_reach(data) {
        win = createTemporaryObject(windowComponent, testCase, { width: data.w, height: data.h })
        tryCompare(win.contentItem, "height", data.h)
        win.completeLogin()
        MenuState.collapsed = data.collapsed
        PaneState.leftPage = "Productos"
        const view = part(win.contentItem, "products-page").item
        verify(view !== null)
        view.comparePeriod = data.period
        ProductsState.selectedProduct = { cn: "712345", name: "Ibuprofeno Cinfa 600 mg",
                                          description: "40 comprimidos", image: "", stock: 45,
                                          optimalStock: 40, rotation: 2.5, costValue: "144,00 €" }
        ProductsState.detailOpen = true
        const form = part(view, "detail-form-place").item
        verify(form !== null)
        waitForRendering(win.contentItem)

        const strip = part(form, "header-strip")
        for (const name of headerControls)
            verifyWithinReach(part(form.header, name), strip, name)
        const custom = data.period === "Personalizado"
        for (const name of rowControls.concat(custom ? customControls : []))
            verifyWithinReach(part(form.controlsRow, name), form.mainPanel, name)
        if (!custom)
            compare(findChild(form.controlsRow, "compare-start-field"), null)

        // The blocks of the main panel follow one another: the controls row, on as many lines
        // as it takes, ends above the chart card, and no block covers one of its controls.
        const column = form.mainPanel.column
        const row = form.controlsRow
        const blocks = []
        for (let i = 0; i < column.children.length; ++i) {
            const block = column.children[i]
            if (block.visible && block.height > 0)
                blocks.push(block)
        }
        blocks.sort((a, b) => a.y - b.y)
        for (let i = 1; i < blocks.length; ++i)
            verify(blocks[i].y >= blocks[i - 1].y + blocks[i - 1].height - 0.01,
                   blocks[i].objectName + " starts under " + blocks[i - 1].objectName)
        for (const name of rowControls.concat(custom ? customControls : [])) {
            const control = windowRect(part(row, name))
            for (const block of blocks) {
                if (block !== row)
                    verify(!overlaps(control, windowRect(block)), name + " under " + block.objectName)
            }
        }

        // A scroll bar, while shown, lies beside the header and the panels, over none of them.
        for (const name of ["header-scroll-bar", "side-scroll-bar", "main-scroll-bar"]) {
            const bar = part(form, name)
            if (!bar.visible)
                continue
            for (const area of [part(form, "header-strip"), form.sidePanel, form.mainPanel])
                verify(!overlaps(windowRect(bar), windowRect(area)), name + " over " + area.objectName)
            verifyInsideWindow(bar, name)
        }

        // The stock cards' figures are shown whole, inside their cards.
        const rows = part(form, "stock-card-rows")
        for (const card of ["total-stock-card", "sold-this-month-card", "sold-last-year-card",
                            "last-sale-card", "sales-velocity-card"]) {
            const c = part(rows, card)
            const value = part(c, "value-label")
            verify(!value.truncated, card)
            const o = value.mapToItem(c, 0, 0)
            verify(o.x + value.implicitWidth <= c.width + 0.5, card + " figure inside its card")
        }
    }
}
