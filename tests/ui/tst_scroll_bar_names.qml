import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtTest
import Dosario.State
import Dosario.Widgets
import Dosario.Orders
import Dosario.Products
import Dosario.Drugs
import Dosario.Registration
import Dosario.Login
import Dosario.Shell
import Dosario.Testing

// Every scroll bar tells assistive technology which way it scrolls: "Desplazamiento vertical" or
// "Desplazamiento horizontal", through the shared bars (RoomScrollBar in a ScrollRoom,
// SidewaysScrollBar, NamedScrollView), and is reported showing exactly while it is drawn: a view
// holds no bar of the style's beside its own, a bar whose content fits is not shown, and a bar
// shown as needed draws its handle only while it is in use (pressed, hovered, its view moving).
// Each screen is walked whole, at rest and with every bar in use: every scroll bar control and
// every node with the scroll-bar role.
Item {
    id: host
    width: 2200
    height: 1100

    Component {
        id: roomComponent
        ScrollRoom {
            id: room
            width: 300
            height: 200
            contentWidth: 600
            contentHeight: 800
            Flickable {
                width: room.viewWidth
                height: room.viewHeight
                contentWidth: 600
                contentHeight: 800
                ScrollBar.vertical: RoomScrollBar { room: room }
                ScrollBar.horizontal: RoomScrollBar { room: room }
            }
        }
    }
    Component {
        id: sidewaysComponent
        Item {
            width: 300
            height: 200
            Flickable {
                id: wide
                width: 300
                height: 190
                contentWidth: 900
                contentHeight: 190
                ScrollBar.horizontal: SidewaysScrollBar { view: wide }
            }
        }
    }
    Component {
        id: viewComponent
        NamedScrollView {
            width: 300
            height: 200
            contentWidth: 600
            contentHeight: 800
        }
    }
    Component {
        id: fittingViewComponent
        NamedScrollView {
            width: 300
            height: 200
            contentWidth: 300
            contentHeight: 100
        }
    }
    Component { id: sidebarComponent; Sidebar { width: 1000 } }
    Component { id: cellComponent; TableHeaderCell { width: 200; height: 72 } }
    Component { id: productsComponent; ProductsView {} }
    Component { id: ordersComponent; OrdersView {} }
    Component { id: drugsComponent; DrugsView {} }
    Component { id: registrationComponent; RegistrationView {} }
    Component { id: stripeComponent; StripeTestDialog {} }
    Component { id: saveComponent; SaveFileDialog {} }
    Component { id: loginComponent; LoginView {} }
    ListModel { id: users }

    TestCase {
        id: test
        name: "ScrollBarNames"
        when: windowShown

        readonly property string verticalName: "Desplazamiento vertical"
        readonly property string sidewaysName: "Desplazamiento horizontal"

        function cleanup() {
            ProductsState.products.clear()
            OrderingState.orders.clear()
            OrderingState.providerOptions.setTexts(["Todos"])
            DrugsState.results.clear()
            DrugsState.searchText = ""
            RegistrationState.items.clear()
            MenuState.salesExpanded = false
            MenuState.clipboardGroupExpanded = false
            users.clear()
            AccessibleTree.set_active(false)
        }

        // The part of the window that `item` covers, cut by every ancestor that clips it and by
        // the window; null when nothing of it is left.
        function sceneRect(item) {
            const win = item.Window.window
            let r = item.mapToItem(null, 0, 0, item.width, item.height)
            const cut = (a, b) => {
                const left = Math.max(a.x, b.x)
                const top = Math.max(a.y, b.y)
                const right = Math.min(a.x + a.width, b.x + b.width)
                const bottom = Math.min(a.y + a.height, b.y + b.height)
                return right > left && bottom > top ? Qt.rect(left, top, right - left, bottom - top)
                                                    : null
            }
            r = cut(r, Qt.rect(0, 0, win.width, win.height))
            for (let p = item.parent; p && r; p = p.parent) {
                if (p.clip)
                    r = cut(r, p.mapToItem(null, 0, 0, p.width, p.height))
            }
            return r
        }

        // Whether the user sees `bar`: shown, not transparent, with some of it inside its clips
        // and its window, and, a control shown as needed, with content that does not fit (the
        // style draws no handle for content that fits) and its handle or track drawn (the style
        // fades the handle in only while the bar is in use).
        function drawn(bar) {
            if (!bar.visible || bar.width <= 0 || bar.height <= 0)
                return false
            for (let p = bar; p; p = p.parent) {
                if (p.opacity === 0)
                    return false
            }
            if (bar instanceof T.ScrollBar) {
                if (bar.policy !== T.ScrollBar.AlwaysOn && bar.size >= 1)
                    return false
                const seen = part => part !== null && part.visible && part.opacity > 0
                if (!seen(bar.contentItem) && !seen(bar.background))
                    return false
            }
            return sceneRect(bar) !== null
        }

        // Puts every scroll bar under `root` in use, as the pointer over it or its view moving
        // does (`on`), or ends that; with `on`, waits until the style draws each bar that has
        // content to scroll, and otherwise until it has faded them all out again.
        function use(root, on) {
            const bars = controls(root)
            for (const bar of bars)
                bar.active = on
            const scrolls = bar => bar.visible && bar.size < 1
            tryVerify(() => bars.every(bar => !scrolls(bar) || bar.policy === T.ScrollBar.AlwaysOn
                                              || (bar.contentItem.opacity > 0) === on),
                      3000, on ? "the bars in use are drawn" : "the bars at rest fade out")
        }

        // The names of the bars shown under `root` at rest, compared with `rest`, and with every
        // bar in use, compared with `names`.
        function compareBars(root, rest, names) {
            compare(shownBars(root), rest, "at rest")
            use(root, true)
            compare(shownBars(root), names, "in use")
            use(root, false)
            compare(shownBars(root), rest, "at rest again")
        }

        // Where `item` stands, by the names of the item and its ancestors, for the messages.
        function where(item) {
            const names = []
            for (let p = item; p; p = p.parent) {
                if (p.objectName !== "")
                    names.push(p.objectName)
            }
            return names.join(" < ") || String(item)
        }

        // Every scroll bar control under `root` (root included).
        function controls(root) {
            const out = root instanceof T.ScrollBar ? [root] : []
            for (let i = 0; i < root.children.length; ++i)
                out.push(...controls(root.children[i]))
            return out
        }

        // Checks every scroll bar under `root`, as assistive technology finds them: each node
        // with the scroll-bar role is named by its orientation and reported showing exactly
        // while it is drawn, and every scroll bar control drawn is such a node. Returns the names
        // of the bars shown, sorted.
        function shownBars(root) {
            // The controls that exist take their roles, as when a screen reader arrives.
            AccessibleTree.set_active(true)
            const nodes = AccessibleTree.nodes(root).filter(n => n.role === "ScrollBar")
            const shown = []
            for (const n of nodes) {
                const bar = n.object
                const names = bar.vertical === undefined ? [verticalName, sidewaysName]
                                                         : [bar.vertical ? verticalName
                                                                         : sidewaysName]
                verify(names.includes(n.name),
                       `the scroll bar at ${where(bar)} is named "${n.name}"`)
                compare(n.showing, drawn(bar),
                        `"${n.name}" at ${where(bar)} is reported showing exactly while drawn`)
                if (n.showing)
                    shown.push(n.name)
            }
            for (const bar of controls(root)) {
                if (drawn(bar))
                    verify(nodes.some(n => n.object === bar),
                           `the scroll bar drawn at ${where(bar)} is in the tree`)
            }
            return shown.sort()
        }

        // Lays out every BoxLayout under `item` now.
        function layoutNow(item) {
            if (item.forceLayout !== undefined && item.orientation !== undefined)
                item.forceLayout()
            for (let i = 0; i < item.children.length; ++i)
                layoutNow(item.children[i])
        }

        function settle(item) {
            waitForRendering(item)
            for (let pass = 0; pass < 4; ++pass)
                layoutNow(item)
            wait(0)
        }

        function test_names_data() {
            return [
                { tag: "a room's two bars", component: roomComponent,
                  names: [sidewaysName, verticalName] },
                { tag: "a sideways bar", component: sidewaysComponent, names: [sidewaysName] },
                { tag: "a scroll view's two bars", component: viewComponent, rest: [],
                  names: [sidewaysName, verticalName] },
                { tag: "a scroll view whose content fits", component: fittingViewComponent,
                  names: [] }
            ]
        }

        function test_names(data) {
            const item = createTemporaryObject(data.component, host)
            settle(item)
            compareBars(item, data.rest ?? data.names, data.names)
        }

        function test_sidebar_list_data() {
            return [
                { tag: "every group open", open: true, h: 300, rest: [], names: [verticalName] },
                { tag: "groups closed in a tall panel", open: false, h: 1000, names: [] }
            ]
        }

        function test_sidebar_list(data) {
            // Every group open: the list is taller than the side panel and scrolls.
            MenuState.collapsed = false
            MenuState.salesExpanded = data.open
            MenuState.clipboardGroupExpanded = data.open
            const sidebar = createTemporaryObject(sidebarComponent, host, { height: data.h })
            settle(sidebar)
            tryVerify(() => AccessibleTree.nodes(sidebar).length > 0)
            compareBars(sidebar, data.rest ?? data.names, data.names)
        }

        // The orders table's filter pop-ups: the "Fecha y Hora" one holds its thirteen choices
        // without scrolling; the provider one scrolls through a long list of providers.
        function test_filter_popups_data() {
            return [
                { tag: "Fecha y Hora", title: "Fecha y Hora", columnId: "date_time",
                  filterType: "date-dropdown", loader: "date-filter", names: [] },
                { tag: "provider", title: "Proveedor", columnId: "provider",
                  filterType: "provider", loader: "provider-filter", providers: 20, rest: [],
                  names: [verticalName] }
            ]
        }

        function test_filter_popups(data) {
            const texts = ["Todos"]
            for (let i = 0; i < (data.providers ?? 0); ++i)
                texts.push("Proveedor " + i)
            OrderingState.providerOptions.setTexts(texts)
            const cell = createTemporaryObject(cellComponent, host,
                                               { title: data.title, columnId: data.columnId,
                                                 filterType: data.filterType })
            const box = findChild(cell, data.loader).item
            box.openOptions()
            tryCompare(box.openPopup, "opened", true)
            settle(box.openPopup.contentItem)
            compareBars(box.openPopup.contentItem.parent, data.rest ?? data.names, data.names)
            box.closeOptions()
        }

        function product(n) {
            return { cn: String(700000 + n), name: "Producto " + n, description: "Caja",
                     image: "", stock: 10, optimalStock: 5, rotation: 2, cost: "1,00 €",
                     comparePrice: "1,10 €", costValue: "10,00 €", saleValue: "20,00 €",
                     subtotal: "18,00 €", retention: "0,72 €", total: "18,72 €",
                     date: "01/05/2026 10:00" }
        }

        function order(n) {
            return { orderNumber: "PED-" + n, dateTime: "01/05/2026 08:00", provider: "Cofares",
                     totalPrice: "5.61 €", state: "Recibido", incidence: "N",
                     orderType: "Normal", received: true }
        }

        function drug(n) {
            return { nationalCode: String(700000 + n), tradeName: "MEDICAMENTO " + n,
                     price: "2,42", laboratory: "LAB", status: "Comercializado",
                     medicineType: "VÍA ORAL", category: "medicine" }
        }

        function pack(n) {
            return { expiry: "", expiryText: "", nationalCode: String(700000 + n),
                     name: "Envase " + n, quantity: 1, simpleCode: false }
        }

        function fill(model, count, row) {
            for (let i = 0; i < count; ++i)
                model.append(row(i))
        }

        // The screens with scroll bars, each with rows that fit and rows that do not (taller
        // and, where the rows are wide, wider than the view).
        function test_screens_data() {
            return [
                { tag: "products, a page that fits", component: productsComponent,
                  w: 2100, h: 1000, rows: 3, fill: n => fill(ProductsState.products, n, product),
                  names: [] },
                { tag: "products, a long page in a narrow card", component: productsComponent,
                  w: 900, h: 700, rows: 40, fill: n => fill(ProductsState.products, n, product),
                  rest: [sidewaysName], names: [sidewaysName, verticalName] },
                { tag: "orders, a page that fits", component: ordersComponent, w: 1600, h: 900,
                  rows: 2, fill: n => fill(OrderingState.orders, n, order), names: [] },
                { tag: "orders, a long page", component: ordersComponent, w: 1600, h: 900,
                  rows: 25, fill: n => fill(OrderingState.orders, n, order),
                  names: [verticalName] },
                { tag: "catalogue, answers that fit", component: drugsComponent, w: 1200, h: 800,
                  rows: 3, fill: n => fill(DrugsState.results, n, drug), names: [] },
                { tag: "catalogue, a long answer in a narrow view", component: drugsComponent,
                  w: 600, h: 600, rows: 40, fill: n => fill(DrugsState.results, n, drug),
                  names: [sidewaysName, verticalName] },
                { tag: "registration, packs that fit", component: registrationComponent,
                  w: 900, h: 700, rows: 2, fill: n => fill(RegistrationState.items, n, pack),
                  names: [] },
                { tag: "registration, many packs", component: registrationComponent,
                  w: 900, h: 700, rows: 30, fill: n => fill(RegistrationState.items, n, pack),
                  rest: [], names: [verticalName] },
                { tag: "accounts that fit", component: loginComponent, w: 1000, h: 700, rows: 3,
                  fill: n => fill(users, n, i => ({ avatar: "", role: "clerk",
                                                     username: "cuenta" + i })),
                  props: { users: users }, names: [] },
                { tag: "more accounts than fit", component: loginComponent, w: 1000, h: 700,
                  rows: 12, fill: n => fill(users, n, i => ({ avatar: "", role: "clerk",
                                                               username: "cuenta" + i })),
                  props: { users: users }, names: [sidewaysName] },
                { tag: "stripe dialog", component: stripeComponent, w: 800, h: 600,
                  names: [] },
                { tag: "stripe dialog, raw data in a short window", component: stripeComponent,
                  w: 800, h: 240, props: { rawData: "%B1234567890?" }, rest: [],
                  names: [verticalName] }
            ]
        }

        function test_screens(data) {
            if (data.fill)
                data.fill(data.rows)
            const v = createTemporaryObject(data.component, host,
                                            Object.assign({ width: data.w, height: data.h },
                                                          data.props ?? {}))
            settle(v)
            compareBars(v, data.rest ?? data.names, data.names)
        }

        // The save dialog over a folder whose entries fit and over one with more than fit.
        function test_save_dialog_data() {
            return [
                { tag: "a short folder", folder: "products", extension: "svg", names: [] },
                { tag: "a long folder", folder: ".", extension: "qml", rest: [],
                  names: [verticalName] }
            ]
        }

        function test_save_dialog(data) {
            const dialog = createTemporaryObject(saveComponent, host, {
                startFolder: Qt.resolvedUrl(data.folder), title: "Guardar",
                fileName: "informe." + data.extension, filterName: data.extension,
                extension: data.extension })
            tryCompare(dialog, "opened", true)
            const list = findChild(dialog.contentItem, "folder-list")
            tryVerify(() => list.count > 0)
            settle(dialog.contentItem)
            compareBars(dialog.contentItem.parent, data.rest ?? data.names, data.names)
        }
    }
}
