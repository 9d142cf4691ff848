import QtQuick
import QtTest
import Dosario.State
import Dosario.Shell

// The sidebar: geometry, collapse and expand, the navigation table, the module tiles, the
// panes, the account menu and the overlays.
Item {
    id: host
    width: 1000
    height: 900

    Component { id: sidebarComponent; Sidebar { width: 1000; height: 700 } }
    Component { id: spyComponent; SignalSpy {} }

    TestCase {
        id: test
        name: "Sidebar"
        when: windowShown

        property var opened: []
        property Item current: null
        function recordOpen(side, page) { opened.push(side + ":" + page) }

        readonly property var flags: ["salesExpanded", "purchasesExpanded", "customersExpanded",
            "billingExpanded", "analyticsExpanded", "buildingGroupExpanded", "clipboardGroupExpanded"]

        function initTestCase() {
            PaneState.openPage.connect(recordOpen)
        }

        function cleanupTestCase() {
            PaneState.openPage.disconnect(recordOpen)
        }

        function init() {
            for (const f of flags)
                MenuState[f] = false
            MenuState.collapsed = false
            MenuState.selectedEntry = "Dashboard"
            PaneState.split = false
            PaneState.leftPage = "Dashboard"
            PaneState.rightPage = ""
            PaneState.closeConfirmOpen = false
            EnrollmentState.active = false
            OrderingState.proposalSearchActive = false
            opened = []
        }

        function make(props) {
            const s = createTemporaryObject(sidebarComponent, host, props || {})
            current = s
            waitForRendering(s)
            settle(s)
            return s
        }

        // Position of `item` in the coordinates of `ref`.
        function at(item, ref) {
            return item.mapToItem(ref, 0, 0)
        }

        function sections(s) {
            const list = findChild(s, "menu-list")
            const rows = []
            for (let k = 1; k <= 7; ++k)
                rows.push(findChild(findChild(list, "section-" + k), "section-row"))
            return rows
        }

        function group(s, k) {
            return findChild(findChild(findChild(s, "menu-list"), "section-" + k), "menu-group").item
        }

        function waitForPanel(s, w) {
            tryCompare(findChild(s, "nav-panel"), "width", w, 2000)
        }

        function named(item, pattern) {
            const out = []
            for (let i = 0; i < item.children.length; ++i) {
                if (item.children[i].objectName.match(pattern))
                    out.push(item.children[i])
            }
            return out
        }

        function cards(s) {
            return named(findChild(s, "module-row"), /^module-card$/)
        }

        function entriesOf(s, k) {
            return named(group(s, k), /-entry$/)
        }

        // Lays out every box layout under `item` now, outermost first, instead of before the
        // next frame.
        function layoutNow(item) {
            if (!item)
                return
            if (item.forceLayout !== undefined && item.orientation !== undefined)
                item.forceLayout()
            if (item.contentItem !== undefined && item.contentItem !== null)
                layoutNow(item.contentItem)
            for (let i = 0; i < item.children.length; ++i)
                layoutNow(item.children[i])
        }

        function settle(s) {
            for (let pass = 0; pass < 3; ++pass)
                layoutNow(s)
        }

        function clickOn(item) {
            settle(current)
            mouseClick(item, item.width / 2, item.height / 2)
            settle(current)
        }

        function test_expanded_geometry() {
            const s = make()
            const nav = findChild(s, "nav-panel")
            const content = findChild(s, "content")
            compare(nav.x, 0)
            compare(nav.width, 260)
            compare(content.x, 260)
            compare(content.width, 740)
            compare(content.height, 700)
            for (const name of ["header", "menu-scroll", "collapse-toggle", "divider", "footer"]) {
                const e = findChild(nav, name)
                compare(e.x, 16, name)
                compare(e.width, 228, name)
            }
            compare(findChild(nav, "header").y, 32)
            compare(findChild(nav, "collapse-toggle").height, 44)
            compare(findChild(nav, "divider").height, 1)
            const footer = findChild(nav, "footer")
            compare(footer.height, 48)
            compare(footer.y + footer.height, 700 - 16)
            const row = findChild(s, "module-row")
            compare(at(row, content).x, 12)
            compare(at(row, content).y, 12)
            compare(row.width, 716)
            compare(row.height, 52)
        }

        function test_closed_groups_rows() {
            const s = make()
            const list = findChild(s, "menu-list")
            const ys = sections(s).map(r => at(r, list).y)
            compare(ys, [0, 48, 96, 144, 192, 240, 288])
            compare(at(findChild(list, "list-spacer"), list).y, 336)
            compare(at(findChild(list, "settings-button"), list).y, 356)
            compare(list.minimumHeight, 400)
            for (const r of sections(s)) {
                compare(r.width, list.width - 8)
                compare(r.height, 44)
            }
        }

        function test_open_groups_push_rows_down() {
            const s = make()
            const list = findChild(s, "menu-list")
            clickOn(sections(s)[0])
            clickOn(sections(s)[6])
            verify(MenuState.salesExpanded && MenuState.clipboardGroupExpanded)
            const ys = sections(s).map(r => at(r, list).y)
            compare(ys, [0, 48 + 76, 96 + 76, 144 + 76, 192 + 76, 240 + 76, 288 + 76])
            compare(at(findChild(list, "settings-button"), list).y, 356 + 76 + 112)
            const inventory = group(s, 7)
            compare(at(inventory, list).y, 288 + 76 + 48)
            compare(inventory.height, 108)
            compare(group(s, 1).height, 72)
            compare(findChild(inventory, "third-entry").y, 72)
        }

        function test_all_groups_open_scroll() {
            const s = make({ height: 500 })
            for (const f of flags)
                MenuState[f] = true
            settle(s)
            const list = findChild(s, "menu-list")
            const scroll = findChild(s, "menu-scroll")
            compare(list.height, list.minimumHeight)
            verify(list.height > scroll.height, "the list scrolls inside the menu area")
            compare(list.minimumHeight, 7 * 48 + 6 * 76 + 112 + 20 + 44)
            // It scrolls up and down only: no horizontal scroll bar, the vertical one is on.
            compare(scroll.contentWidth, scroll.width)
            compare(scroll.flickableDirection, Flickable.VerticalFlick)
            const bar = findChild(s, "menu-scroll-bar")
            compare(bar.orientation, Qt.Vertical)
            verify(bar.visible)
            for (const f of flags)
                MenuState[f] = false
            settle(s)
            compare(bar.visible, scroll.contentHeight > scroll.height)
            // In a taller sidebar the closed groups fit: no scroll bar at all.
            const tall = make()
            const tallScroll = findChild(tall, "menu-scroll")
            verify(tallScroll.contentHeight <= tallScroll.height)
            verify(!findChild(tall, "menu-scroll-bar").visible, "no scroll bar while the list fits")
        }

        function test_collapse_and_expand() {
            const s = make()
            const toggle = findChild(s, "collapse-toggle")
            compare(findChild(toggle, "row-icon").text, "⬅️")
            clickOn(toggle)
            verify(MenuState.collapsed)
            waitForPanel(s, 80)
            compare(findChild(s, "content").x, 80)
            compare(findChild(s, "content").width, 920)
            compare(findChild(toggle, "row-icon").text, "➡️")
            compare(findChild(toggle, "row-label").item, null)
            compare(findChild(s, "title").item, null)
            compare(findChild(s, "user-block-slot").item, null)
            compare(findChild(s, "footer-arrow").item, null)
            compare(findChild(s, "header").width, 48)
            compare(findChild(s, "menu-scroll").width, 48)
            compare(findChild(s, "logo").x, 6)
            verify(findChild(s, "expand-area").item !== null)
            compare(findChild(s, "collapse-area").item, null)

            // A click on a rail icon only expands the column.
            clickOn(findChild(sections(s)[2], "row-icon"))
            verify(!MenuState.collapsed)
            verify(!MenuState.customersExpanded, "no group toggles")
            compare(MenuState.selectedEntry, "Dashboard")
            waitForPanel(s, 260)
            compare(findChild(s, "content").width, 740)
        }

        function test_collapse_keeps_open_groups() {
            const s = make()
            clickOn(sections(s)[0])
            clickOn(sections(s)[1])
            verify(group(s, 1) !== null && group(s, 2) !== null)
            MenuState.collapsed = true
            settle(s)
            compare(group(s, 1), null)
            compare(group(s, 2), null)
            verify(MenuState.salesExpanded && MenuState.purchasesExpanded)
            MenuState.collapsed = false
            settle(s)
            verify(group(s, 1) !== null && group(s, 2) !== null)
        }

        function test_first_click_on_content_only_collapses() {
            const s = make()
            const tiles = cards(s)
            compare(tiles.length, 6)
            clickOn(tiles[0])
            verify(MenuState.collapsed)
            compare(opened, [], "the tile did not get the click")
            waitForPanel(s, 80)
            clickOn(tiles[0])
            compare(opened, ["left:Ventas"])
            clickOn(tiles[5])
            compare(opened, ["left:Ventas", "left:Medicamentos"])
            compare(MenuState.selectedEntry, "Dashboard", "tiles select no entry")
        }

        function test_hover_reaches_tiles_and_footer_while_expanded() {
            const s = make()
            const tile = cards(s)[1]
            const fill = findChild(tile, "module-card-fill")
            compare(fill.color, Qt.rgba(0, 0, 0, 0))
            mouseMove(tile, tile.width / 2, tile.height / 2)
            tryVerify(() => fill.color.a > 0, 1000, "the tile tints under the collapse area")
            fuzzyCompare(fill.color.a, 0.10, 0.01)
            fuzzyCompare(fill.color.r, 0xc5 / 255, 0.01)
            const footer = findChild(s, "footer")
            mouseMove(footer, 10, 10)
            tryCompare(footer, "color", Qt.color("#f1f5f9"))
            tryCompare(fill, "color", Qt.rgba(0, 0, 0, 0))
        }

        // Each tile asks for 12 + icon + 10 + title + 12 and they share the spare width equally;
        // where the row lacks width they give up equal shares of it, their titles ending in "…",
        // so that the row and the boxes of the page under it stay inside the window.
        function test_module_row_within_window_data() {
            const rows = []
            for (const size of [[1000, 700], [1280, 800], [1920, 1080]]) {
                for (const collapsed of [false, true])
                    rows.push({ tag: size[0] + "x" + size[1] + (collapsed ? " collapsed" : " expanded"),
                                width: size[0], height: size[1], collapsed: collapsed })
            }
            return rows
        }

        function test_module_row_within_window(data) {
            MenuState.collapsed = data.collapsed
            PaneState.leftPage = "Orders"
            const s = make({ width: data.width, height: data.height })
            waitForPanel(s, data.collapsed ? 80 : 260)
            settle(s)
            const rowWidth = data.width - (data.collapsed ? 80 : 260) - 24
            const tiles = cards(s)
            compare(tiles.length, 6)
            compare(findChild(s, "module-row").width, rowWidth)
            const hints = []
            for (const tile of tiles) {
                const icon = findChild(tile, "module-card-icon")
                const label = findChild(tile, "module-card-label")
                hints.push(12 + Math.ceil(icon.implicitWidth) + 10 + Math.ceil(label.implicitWidth) + 12)
            }
            const spare = (rowWidth - 5 * 16 - hints.reduce((a, h) => a + h, 0)) / 6
            // 1000 × 700 with the panel expanded is the one size too narrow for every title.
            compare(spare < 0, data.width === 1000 && !data.collapsed, "spare " + spare)
            // Too narrow: the widest tiles give way first, down to one common width that fills
            // the row; the tiles narrower than it keep their whole titles.
            let cap = Infinity
            if (spare < 0) {
                const sorted = hints.slice().sort((a, b) => a - b)
                let left = rowWidth - 5 * 16
                for (let i = 0; i < sorted.length; ++i) {
                    if (sorted[i] > left / (sorted.length - i)) {
                        cap = left / (sorted.length - i)
                        break
                    }
                    left -= sorted[i]
                }
                verify(hints.filter(h => h <= cap).length >= 3, "short titles stay whole")
            }
            let x = 0
            for (let i = 0; i < tiles.length; ++i) {
                const tile = tiles[i]
                const icon = findChild(tile, "module-card-icon")
                const label = findChild(tile, "module-card-label")
                fuzzyCompare(tile.x, x, 0.01)
                fuzzyCompare(tile.width, spare < 0 ? Math.min(hints[i], cap) : hints[i] + spare, 0.01)
                compare(tile.height, 52)
                compare(icon.x, 12)
                compare(icon.width, Math.ceil(icon.implicitWidth))
                compare(label.x, 12 + icon.width + 10)
                verify(label.x + label.width <= tile.width - 12 + 0.01, label.text)
                verify(tile.mapToItem(s, tile.width, 0).x <= data.width - 12 + 0.01, label.text)
                // A title is whole where the row has room, else it ends in "…" within its card.
                compare(label.truncated, hints[i] > cap + 0.01, label.text)
                verify(label.contentWidth <= label.width + 0.01, label.text)
                x += tile.width + 16
            }
            fuzzyCompare(x - 16, rowWidth, 0.01)
            compare(findChild(tiles[5], "module-card-label").text, "Medicamentos/Productos")

            // The page under the row stays inside the window: its boxes are whole.
            const page = findChild(s, "left-pane-card")
            verify(page.mapToItem(s, page.width, 0).x <= data.width - 16 + 0.01)
            for (const name of ["other-proposals-button", "payment-proposals-button"]) {
                const box = findChild(s, name)
                verify(box !== null, name)
                const right = box.mapToItem(s, box.width, 0).x
                verify(right <= data.width - 16 + 0.01, name + " ends at " + right)
                compare(box.width, name === "other-proposals-button" ? 220 : 180)
            }
        }

        function test_navigation_table_data() {
            return [
                { tag: "Nueva Venta", section: 1, entry: 0, key: "Nueva Venta", opens: [], active: [1] },
                { tag: "Historial Ventas", section: 1, entry: 1, key: "Historial Ventas", opens: [], active: [1] },
                { tag: "Nuevo Pedido", section: 2, entry: 0, key: "Nuevo Pedido", opens: [], active: [2] },
                { tag: "Albaranes (Compras)", section: 2, entry: 1, key: "Albaranes", opens: [], active: [2, 7] },
                { tag: "Alta Cliente", section: 3, entry: 0, key: "Alta Cliente", opens: [], active: [3] },
                { tag: "Deudas", section: 3, entry: 1, key: "Deudas", opens: [], active: [3] },
                { tag: "Facturas Emitidas", section: 4, entry: 0, key: "Emitidas", opens: [], active: [4] },
                { tag: "Facturas Recibidas", section: 4, entry: 1, key: "Invoices", opens: [], active: [4] },
                { tag: "Rendimiento", section: 5, entry: 0, key: "Rendimiento", opens: ["left:Rendimiento"], active: [5] },
                { tag: "Reportes Mensuales", section: 5, entry: 1, key: "Reportes", opens: [], active: [5] },
                { tag: "Directorio", section: 6, entry: 0, key: "Directorio", opens: [], active: [6] },
                { tag: "Pagos Pendientes", section: 6, entry: 1, key: "Pagos", opens: [], active: [6] },
                { tag: "Panel de control", section: 7, entry: 0, key: "Orders", opens: ["left:Orders"], active: [7] },
                { tag: "Productos", section: 7, entry: 1, key: "Productos", opens: ["left:Productos"], active: [7] },
                { tag: "Albaranes (Inventario)", section: 7, entry: 2, key: "Albaranes", opens: ["left:Albaranes"], active: [2, 7] }
            ]
        }

        function test_navigation_table(data) {
            const s = make({ height: 900 })
            // Open the entry's group, and both groups that hold an "Albaranes" entry.
            clickOn(sections(s)[data.section - 1])
            if (data.key === "Albaranes")
                clickOn(sections(s)[data.section === 2 ? 6 : 1])
            compare(sections(s).filter(r => r.active).length, 0, "nothing is active at first")
            const entry = entriesOf(s, data.section)[data.entry]
            clickOn(entry)
            compare(MenuState.selectedEntry, data.key)
            compare(opened, data.opens)
            compare(PaneState.leftPage, "Dashboard", "the handler, not the sidebar, changes the page")
            const activeRows = []
            sections(s).forEach((r, i) => { if (r.active) activeRows.push(i + 1) })
            compare(activeRows, data.active)
            verify(entry.active)
            compare(findChild(entry, "entry-text").color, Qt.color("#0d2a2a"))
            verify(MenuState[flags[data.section - 1]], "the group stays open")
            if (data.key === "Albaranes") {
                const compras = entriesOf(s, 2)[1]
                const inventario = entriesOf(s, 7)[2]
                verify(compras.active && inventario.active, "both Albaranes entries are active")
            }
            // Clicking the selected entry again selects it again and opens its page again.
            clickOn(entry)
            compare(opened.length, data.opens.length * 2)
        }

        function test_entry_labels() {
            const s = make()
            for (const f of flags)
                MenuState[f] = true
            settle(s)
            const labels = []
            for (let k = 1; k <= 7; ++k)
                for (const e of entriesOf(s, k))
                    labels.push(e.text)
            compare(labels, ["Nueva Venta", "Historial Ventas", "Nuevo Pedido", "Albaranes",
                "Alta Cliente", "Deudas", "Facturas Emitidas", "Facturas Recibidas", "Rendimiento",
                "Reportes Mensuales", "Directorio", "Pagos Pendientes", "Panel de control",
                "Productos", "Albaranes"])
            compare(sections(s).map(r => r.title), ["Ventas", "Compras", "Clientes",
                "Facturación", "Analítica", "Proveedores", "Inventario"])
            compare(sections(s).map(r => r.icon), ["🛒", "📦", "👑", "🧾", "📈", "🏢", "📋"])
        }

        function test_settings_button() {
            const s = make()
            MenuState.selectedEntry = "Orders"
            verify(sections(s)[6].active)
            const settings = findChild(s, "settings-button")
            clickOn(settings)
            compare(MenuState.selectedEntry, "Settings")
            verify(settings.active)
            verify(!sections(s)[6].active)
            compare(opened, [], "the settings button opens no page")
            MenuState.selectedEntry = "settings"
            verify(!settings.active, "keys are compared exactly")
        }

        function test_section_click_toggles_only_its_flag() {
            const s = make()
            clickOn(sections(s)[3])
            clickOn(sections(s)[4])
            verify(MenuState.billingExpanded && MenuState.analyticsExpanded)
            clickOn(sections(s)[3])
            verify(!MenuState.billingExpanded && MenuState.analyticsExpanded)
            compare(MenuState.selectedEntry, "Dashboard")
            compare(opened, [])
            compare(findChild(sections(s)[4], "row-arrow").item.text, "▲")
            compare(findChild(sections(s)[3], "row-arrow").item.text, "▼")
        }

        function test_footer_and_user_names() {
            const s = make({ userName: "" })
            compare(findChild(s, "avatar-text").text, "A")
            compare(findChild(findChild(s, "user-block-slot").item, "name-text").text, "Administrador")
            compare(findChild(findChild(s, "user-block-slot").item, "role-text").text, "Operador")
            s.userName = "maria"
            settle(s)
            compare(findChild(s, "avatar-text").text, "maria")
            compare(findChild(findChild(s, "user-block-slot").item, "name-text").text, "maria")
            const avatar = findChild(s, "avatar")
            compare(avatar.y, 4)
            compare(avatar.width, 32)
            const block = findChild(s, "user-block-slot")
            compare(block.y, 4)
            compare(block.height, 40)
            compare(findChild(s, "footer-arrow").item.text, "▼")
        }

        function test_account_menu() {
            const s = make()
            const footer = findChild(s, "footer")
            clickOn(footer)
            const menu = s.userMenu
            verify(menu !== null)
            tryCompare(menu, "opened", true)
            compare(menu.x, 264)
            compare(menu.y, -44)
            compare(menu.width, 220)
            compare(menu.height, 89)
            const card = findChild(menu.contentItem, "menu-card")
            const first = findChild(card, "first-row")
            const second = findChild(card, "second-row")
            const sep = findChild(card, "row-separator")
            compare([first.x, first.y, first.width, first.height], [4, 4, 212, 40])
            compare([sep.x, sep.y, sep.width, sep.height], [4, 44, 212, 1])
            compare([second.x, second.y, second.width, second.height], [4, 45, 212, 40])
            compare(findChild(card, "first-label").text, "👤 Configurar Biometría")
            compare(findChild(card, "second-label").text, "🚪 Cerrar sesión")
            compare(findChild(card, "second-label").color, Qt.color("#ef4444"))
            mouseMove(first, 100, 20)
            tryCompare(first, "color", Qt.color("#f1f5f9"))
            compare(second.color, Qt.rgba(0, 0, 0, 0))
            // The pop-up's left edge is 20 px right of the column.
            compare(footer.mapToItem(s, menu.x, 0).x, 280)

            // Opening again replaces the shown menu.
            clickOn(footer)
            verify(s.userMenu !== menu)
            tryCompare(s.userMenu, "opened", true)

            let seen = []
            const record = active => seen.push([active, EnrollmentState.active, s.userMenu === null])
            EnrollmentState.activeStateChanged.connect(record)
            clickOn(findChild(s.userMenu.contentItem, "first-touch"))
            EnrollmentState.activeStateChanged.disconnect(record)
            compare(seen, [[true, true, true]], "menu closed, then active, then the callback")
            verify(findChild(s, "enrollment-overlay").item !== null)
        }

        function test_sign_out_from_the_menu() {
            const s = make()
            const logout = createTemporaryObject(spyComponent, host, { target: s, signalName: "logout" })
            clickOn(findChild(s, "footer"))
            tryCompare(s.userMenu, "opened", true)
            clickOn(findChild(s.userMenu.contentItem, "second-touch"))
            compare(logout.count, 1)
            compare(s.userMenu, null)
        }

        function test_collapsed_footer_only_expands() {
            const s = make()
            MenuState.collapsed = true
            waitForPanel(s, 80)
            clickOn(findChild(s, "avatar"))
            compare(s.userMenu, null, "the click expanded the column instead")
            verify(!MenuState.collapsed)
            waitForPanel(s, 260)
            clickOn(findChild(s, "footer"))
            compare(s.userMenu.x, 264)
        }

        function test_split_panes() {
            const s = make()
            const left = findChild(s, "left-pane-card")
            compare(left.width, 740 - 32)
            compare(left.height, 700 - 68 - 16)
            compare(at(left, findChild(s, "content")).y, 68)
            PaneState.rightPage = ""
            PaneState.split = true
            settle(s)
            const right = findChild(s, "right-pane")
            verify(right.item !== null)
            compare(left.width, (740 - 32 - 16) / 2)
            compare(right.width, left.width)
            compare(right.x, left.x + left.width + 16)
            compare(right.height, left.height)
            // An empty right key shows the placeholder there.
            verify(findChild(right.item, "placeholder-page").item !== null)
            PaneState.split = false
            settle(s)
            compare(right.item, null)
            compare(left.width, 740 - 32)
        }

        function test_left_pane_follows_the_key() {
            const s = make()
            const left = findChild(s, "left-pane-card")
            verify(findChild(left, "dashboard-page").item !== null)
            PaneState.leftPage = "Albaranes"
            compare(findChild(left, "placeholder-page").item.title, "Albaranes")
        }

        // The proposal workspace the user opens tells its range, once; one made open with the
        // sidebar (at sign-in) tells nothing.
        function test_the_workspace_opened_tells_its_range() {
            const rangeReport = s => findChild(findChild(s, "workspace-overlay").item,
                                               "pager-range-text-report")
            const opened = make()
            OrderingState.proposalSearchActive = true
            tryCompare(rangeReport(opened), "reports", 1)
            const made = make()
            wait(20)
            compare(rangeReport(made).reports, 0)
            compare(rangeReport(opened).reports, 1)
        }

        function test_overlays_stack_in_order() {
            const s = make()
            EnrollmentState.active = true
            OrderingState.proposalSearchActive = true
            PaneState.closeConfirmOpen = true
            const names = ["enrollment-overlay", "workspace-overlay", "close-tab-overlay"]
            const overlays = names.map(n => findChild(s, n))
            for (const o of overlays) {
                verify(o.item !== null)
                compare([o.x, o.y, o.width, o.height], [0, 0, 1000, 700])
            }
            const order = named(s, /./).map(c => c.objectName)
            verify(order.indexOf("enrollment-overlay") < order.indexOf("workspace-overlay"))
            verify(order.indexOf("workspace-overlay") < order.indexOf("close-tab-overlay"))
            EnrollmentState.active = false
            verify(!overlays[0].active)
            compare(overlays[0].item, null)
        }
    }
}
