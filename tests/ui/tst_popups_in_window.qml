import QtQuick
import QtQuick.Controls
import QtTest
import Dosario.State
import Dosario.Shell
import Dosario.Testing

// Every pop-up, menu and dialog of the program, opened in the main window at 1000 × 700,
// 1280 × 800 and 1920 × 1080: the card it shows and everything in the window's pop-up layer lie
// inside the window, and no item around them that clips (a page card, a scrolling view) cuts
// any of it. Opened once more, each reaches assistive technology as a node of its own (a
// dialog or menu; the hover preview a tooltip) named by its title or purpose, and every dialog,
// menu and tooltip in the window's tree has a name.
TestCase {
    id: testCase
    name: "PopupsInWindow"
    when: windowShown

    Component {
        id: windowComponent
        AppWindow { visible: true }
    }

    property var win: null

    readonly property var sizes: [[1000, 700], [1280, 800], [1920, 1080]]
    readonly property var popups: [
        "menu Archivo", "menu Dispositivos", "stripe test dialog", "save dialog", "account menu",
        "account menu, collapsed column", "enrollment dialog", "close-tab dialog",
        "orders date filter list", "orders provider filter list", "orders state filter list",
        "orders incidence filter list", "orders type filter list", "orders date pop-up",
        "orders end-date pop-up", "registration expiry pop-up", "inventory export menu",
        "product picture hover preview", "product actions menu", "product picture preview",
        "product date-range picker", "product date-range picker, custom comparison",
        "comparison periods", "comparison periods, custom comparison", "chart list",
        "key-figure detail", "performance date-range pop-up", "performance granularity menu",
        "drugs sort menu", "drugs export menu", "proposal export menu",
        "proposal column chooser", "proposal rows per page", "proposal line options"
    ]

    function test_inside_the_window_data() {
        const rows = []
        for (const size of sizes) {
            for (const name of popups)
                rows.push({ tag: size[0] + "x" + size[1] + " " + name, w: size[0], h: size[1],
                            name: name })
        }
        return rows
    }

    function resetGlobals() {
        PaneState.split = false
        PaneState.leftPage = "Dashboard"
        PaneState.closeConfirmOpen = false
        MenuState.collapsed = false
        EnrollmentState.active = false
        OrderingState.proposalSearchActive = false
        OrderingState.proposalRows.clear()
        ProductsState.detailOpen = false
        ProductsState.exportMenuOpen = false
        ProductsState.popupOpen = false
    }

    function init() {
        resetGlobals()
    }

    function cleanup() {
        resetGlobals()
    }

    function part(item, name) {
        const p = findChild(item, name)
        verify(p !== null, name)
        return p
    }

    function page(key, name) {
        PaneState.leftPage = key
        const screen = part(win.contentItem, name).item
        verify(screen !== null, name)
        waitForRendering(win.contentItem)
        return screen
    }

    function proposalLine(i) {
        return { kind: "item", code: String(700000 + i), groupIndex: 0, position: i + 1,
                 description: "Producto " + i, unitsToOrder: 0, stock: 5, totalEquivalents: 2,
                 equivalentSubstitute: "", bestSellingEquivalent: "", highestMarginEquivalent: "",
                 customerTaking: "", laboratory: "", pvp: "", lastPurchaseDate: "" }
    }

    function productForm(custom) {
        const view = page("Productos", "products-page")
        if (custom)
            view.comparePeriod = "Personalizado"
        ProductsState.selectedProduct = { cn: "712345", name: "Ibuprofeno Cinfa 600 mg",
                                          image: "", stock: 12, optimalStock: 5,
                                          costValue: "144,00 €" }
        ProductsState.detailOpen = true
        const form = part(view, "detail-form-place").item
        verify(form !== null)
        waitForRendering(form)
        return form
    }

    function proposalWorkspace() {
        for (let i = 0; i < 10; ++i)
            OrderingState.proposalRows.append(proposalLine(i))
        OrderingState.proposalSearchActive = true
        const view = part(win.contentItem, "workspace-overlay").item
        verify(view !== null)
        waitForRendering(view)
        return view
    }

    // Opens the pop-up `name`; returns what it shows: a Controls pop-up or a hand-placed card
    // (or null where the window's pop-up layer holds all of it).
    function open(name) {
        const sidebar = part(win.contentItem, "workspace").item
        switch (name) {
        case "menu Archivo":
        case "menu Dispositivos": {
            const bar = part(win.contentItem, "menu-bar").item
            const menu = bar.menus[name === "menu Archivo" ? 0 : 1]
            mouseClick(bar.itemAt(name === "menu Archivo" ? 0 : 1))
            tryCompare(menu, "opened", true)
            return menu
        }
        case "stripe test dialog":
            win.stripeRawData = "%B1234^PRUEBA/ANA^2512?"
            win.stripeDialogOpen = true
            return part(win.contentItem, "stripe-card")
        case "save dialog":
            win.openSaveDialog("Guardar pedido", "pedido.csv", "CSV", "csv")
            tryVerify(() => layerItems().length > 0, 5000)
            return null
        case "account menu":
        case "account menu, collapsed column":
            MenuState.collapsed = name !== "account menu"
            waitForRendering(sidebar)
            sidebar.openUserMenu(part(sidebar, "footer"))
            return sidebar.userMenu
        case "enrollment dialog":
            EnrollmentState.active = true
            return part(part(sidebar, "enrollment-overlay").item, "card")
        case "close-tab dialog":
            PaneState.closeConfirmOpen = true
            return part(sidebar, "close-tab-card")
        case "orders date filter list":
        case "orders provider filter list":
        case "orders state filter list":
        case "orders incidence filter list":
        case "orders type filter list": {
            const view = page("Orders", "orders-page")
            const kind = name.split(" ")[1]
            const column = { date: "date_time", incidence: "incidencia" }[kind] ?? kind
            const box = part(part(view, "header-" + column), kind + "-filter").item
            verify(box !== null)
            box.openOptions()
            return box.openPopup
        }
        case "orders date pop-up": {
            const view = page("Orders", "orders-page")
            view.dateFilterChanged("between")
            return part(view, "date-filter-popup").item.popup
        }
        case "orders end-date pop-up": {
            const view = page("Orders", "orders-page")
            view.dateFilterChanged("between")
            view.acceptFirstDate(1, 6, 2026)
            return part(view, "end-date-popup").item.popup
        }
        case "registration expiry pop-up": {
            const view = page("Registration", "registration-page")
            view.openExpiryPopup(0, "712345")
            return part(view, "expiry-popup")
        }
        case "inventory export menu": {
            const view = page("Productos", "products-page")
            ProductsState.exportMenuOpen = true
            return part(view, "export-menu-place").item
        }
        case "product picture hover preview": {
            const view = page("Productos", "products-page")
            ProductsState.previewY = 5000
            ProductsState.popupOpen = true
            return part(view, "preview-place").item
        }
        case "product actions menu": {
            const form = productForm(false)
            form.header.actionsMenu.open()
            return form.header.actionsMenu
        }
        case "product picture preview": {
            const form = productForm(false)
            form.openImagePreview()
            return form.imagePreview
        }
        case "product date-range picker":
        case "product date-range picker, custom comparison": {
            const form = productForm(name.endsWith("custom comparison"))
            form.openDateRangePicker(form.controlsRow.dateRangeBox)
            return form.dateRangePicker
        }
        case "comparison periods":
        case "comparison periods, custom comparison": {
            const form = productForm(name.endsWith("custom comparison"))
            form.controlsRow.openComparePopup()
            return form.controlsRow.comparePopup
        }
        case "chart list": {
            const form = productForm(false)
            // Every chart hidden: the longest list.
            for (const flag of ["showProfitMargin", "showNetSales", "showUnitsSold",
                                "showStockTurnover", "showCoverageDays", "showSafetyStock",
                                "showDirectSalesRate", "showPurchaseFrequency", "showLossRate",
                                "showStockChart"])
                form.viewState[flag] = false
            form.openChartList(form.controlsRow.addButton)
            return form.chartList
        }
        case "key-figure detail": {
            const view = page("Productos", "products-page")
            view.openIndicatorDetail("Margen", "Descripción", "12 %", "", 100, "%")
            return part(part(view, "indicator-detail-place").item, "card")
        }
        case "performance date-range pop-up": {
            const view = page("Rendimiento", "performance-page")
            view.toggleDateRangePopup()
            return part(part(view, "date-range-popup").item, "date-range-card")
        }
        case "performance granularity menu": {
            const view = page("Rendimiento", "performance-page")
            view.toggleGranularityMenu()
            return part(part(view, "granularity-menu").item, "granularity-card")
        }
        case "drugs sort menu": {
            const toolbar = part(page("Medicamentos", "medicines-page"), "result-toolbar")
            toolbar.openSortMenu()
            return toolbar.sortMenu
        }
        case "drugs export menu": {
            const toolbar = part(page("Medicamentos", "medicines-page"), "result-toolbar")
            toolbar.openExportMenu()
            return toolbar.exportMenu
        }
        case "proposal export menu": {
            const view = proposalWorkspace()
            view.toggleExportMenu()
            return part(view, "export-menu").item
        }
        case "proposal column chooser": {
            const view = proposalWorkspace()
            view.toggleColumnChooser()
            return part(view, "column-chooser").item
        }
        case "proposal rows per page": {
            const pager = part(proposalWorkspace(), "proposal-pager")
            pager.showSizePopup()
            return pager.sizePopup
        }
        case "proposal line options": {
            const rows = part(proposalWorkspace(), "proposal-rows")
            const cells = part(rows.itemAt(rows.count - 1), "item-cells").item
            cells.openLineMenu()
            return cells.lineMenu
        }
        }
        fail("no such pop-up: " + name)
        return null
    }

    // What a Controls pop-up shows is its pop-up item (the parent of its content).
    function shownItem(shown) {
        if (shown !== null && shown.opened !== undefined) {
            tryCompare(shown, "opened", true)
            return shown.contentItem.parent
        }
        return shown
    }

    function windowRect(item) {
        const origin = item.mapToItem(null, 0, 0)
        return [origin.x, origin.y, item.width, item.height].map(v => Math.round(v * 100) / 100)
    }

    // The part of `item` that is drawn: its rectangle cut by every item around it that clips
    // what it holds (clip, or a layer, which draws only its own rectangle), in the window's
    // coordinates.
    function drawnRect(item) {
        let [left, top, w, h] = windowRect(item)
        let right = left + w, bottom = top + h
        for (let around = item.parent; around !== null; around = around.parent) {
            if (!around.clip && !around.layer.enabled)
                continue
            const [x, y, aw, ah] = windowRect(around)
            left = Math.max(left, x)
            top = Math.max(top, y)
            right = Math.min(right, x + aw)
            bottom = Math.min(bottom, y + ah)
        }
        return [left, top, Math.max(0, right - left), Math.max(0, bottom - top)]
                .map(v => Math.round(v * 100) / 100)
    }

    // `item` lies wholly inside the window and nothing around it cuts any of it.
    function verifyInside(item, what) {
        const r = windowRect(item)
        const inside = r[0] >= 0 && r[1] >= 0 && r[0] + r[2] <= win.width
                       && r[1] + r[3] <= win.height
        verify(inside, what + " at " + JSON.stringify(r) + " in " + win.width + "x" + win.height)
        verify(r[2] > 0 && r[3] > 0, what + " has a size")
        compare(JSON.stringify(drawnRect(item)), JSON.stringify(r),
                what + " is drawn whole, not cut by an item around it")
    }

    function test_inside_the_window(data) {
        win = createTemporaryObject(windowComponent, testCase, { width: data.w, height: data.h })
        tryCompare(win.contentItem, "height", data.h)
        compare(win.width, data.w)
        win.completeLogin()
        waitForRendering(win.contentItem)
        const opened = open(data.name)
        const shown = shownItem(opened)
        waitForRendering(win.contentItem)
        if (shown !== null) {
            verify(shown.visible, data.name + " is shown")
            verifyInside(shown, data.name)
        }
        // Everything in the window's pop-up layer as well.
        for (const item of layerItems())
            verifyInside(item, data.name + ": pop-up layer item " + item)
        // Closed before the window goes, as a user would.
        if (opened !== null && opened.opened === true)
            opened.close()
    }

    // Opened beside the narrow side panel, then the panel widened by a click on its icon: what
    // is shown lies inside the window and is drawn whole before the click, and what stays shown
    // after it has followed its control and still does (what closes on the click is gone). Every pop-up in the smallest window, the performance screen's in each size.
    function test_inside_after_the_side_panel_widens_data() {
        const rows = []
        for (const size of sizes) {
            for (const name of popups) {
                if (size[0] === 1000 || name.startsWith("performance"))
                    rows.push({ tag: size[0] + "x" + size[1] + " " + name, w: size[0],
                                h: size[1], name: name })
            }
        }
        return rows
    }

    function test_inside_after_the_side_panel_widens(data) {
        win = createTemporaryObject(windowComponent, testCase, { width: data.w, height: data.h })
        tryCompare(win.contentItem, "height", data.h)
        win.completeLogin()
        const sidebar = part(win.contentItem, "workspace").item
        MenuState.collapsed = true
        tryCompare(sidebar, "panelWidth", 80)
        const opened = open(data.name)
        const shown = shownItem(opened)
        waitForRendering(win.contentItem)
        if (shown !== null)
            verifyInside(shown, data.name + " beside the narrow panel")
        const collapsed = MenuState.collapsed
        mouseClick(part(sidebar, "collapse-toggle"))
        // A modal dialog keeps the click from the panel.
        if (MenuState.collapsed !== collapsed)
            tryCompare(sidebar, "panelWidth", MenuState.collapsed ? 80 : 260)
        // The layouts' last pass.
        wait(50)
        if (data.name.startsWith("performance")) {
            compare(MenuState.collapsed, false)
            verify(shown.visible, data.name + " stays shown")
        }
        if (shown !== null && shown.visible)
            verifyInside(shown, data.name)
        for (const item of layerItems())
            verifyInside(item, data.name + ": pop-up layer item " + item)
        if (opened !== null && opened.opened === true)
            opened.close()
    }

    // What assistive technology calls each pop-up: its shown title, or without one what it is for.
    // The toolkit shows its pop-ups as dialogs or menus (the column filters' lists as menus); the
    // hand-placed cards are dialogs too, and the hover preview of a product picture a tooltip.
    readonly property var names: ({
        "menu Archivo": "Archivo", "menu Dispositivos": "Dispositivos",
        "save dialog": "Guardar pedido", "account menu": "Cuenta",
        "account menu, collapsed column": "Cuenta",
        "orders date filter list": "Fecha y Hora", "orders provider filter list": "Destinatario",
        "orders state filter list": "Estado", "orders incidence filter list": "Incidencia",
        "orders type filter list": "Tipo", "orders date pop-up": "Fecha Desde",
        "orders end-date pop-up": "Fecha Hasta", "registration expiry pop-up": "Fecha de Caducidad",
        "product actions menu": "Acciones del producto",
        "product picture preview": "Imagen del producto",
        "product date-range picker": "Intervalo de fechas",
        "product date-range picker, custom comparison": "Intervalo de fechas",
        "comparison periods": "Compara", "comparison periods, custom comparison": "Compara",
        "chart list": "Añadir", "drugs sort menu": "Ordenar por...",
        "drugs export menu": "Exportar", "proposal rows per page": "Filas por página",
        "proposal line options": "Opciones de la línea",
        "stripe test dialog": "Prueba de Lector de Banda Magnética",
        "enrollment dialog": "Registro Biométrico", "close-tab dialog": "Cerrar Pestaña",
        "inventory export menu": "Descargar", "product picture hover preview": "Imagen del producto",
        "key-figure detail": "Margen", "performance date-range pop-up": "Intervalo de fechas",
        "performance granularity menu": "Granularidad", "proposal export menu": "Descargar",
        "proposal column chooser": "Columnas"
    })

    function test_named_data() {
        return popups.map(name => ({ tag: name, name: name }))
    }

    function test_named(data) {
        win = createTemporaryObject(windowComponent, testCase, { width: 1280, height: 800 })
        tryCompare(win.contentItem, "height", 800)
        win.completeLogin()
        waitForRendering(win.contentItem)
        const opened = open(data.name)
        const shown = shownItem(opened)
        waitForRendering(win.contentItem)
        verify(names[data.name] !== undefined, data.name + " has a name in the table")
        const popupItem = shown ?? layerItems().find(i => AccessibleTree.nodes(i).length > 0
                                                     && AccessibleTree.nodes(i)[0].role
                                                        === "Dialog")
        verify(popupItem, data.name + " is shown")
        const own = AccessibleTree.nodes(popupItem)[0]
        // A column filter's list is a menu of choices: as a dialog, a screen reader would read
        // an option of three words or more (a provider's name) as the dialog's message.
        const roles = data.name === "product picture hover preview" ? ["ToolTip"]
                    : data.name.endsWith(" filter list") ? ["PopupMenu"]
                    : ["Dialog", "PopupMenu"]
        verify(roles.includes(own.role), data.name + ": " + own.role)
        compare(own.name, names[data.name])
        for (const node of AccessibleTree.nodes(win.contentItem)) {
            if (["Dialog", "PopupMenu", "ToolTip", "Window"].includes(node.role))
                verify(node.name !== "", data.name + ": a " + node.role + " without a name ("
                       + node.objectName + ")")
        }
        if (opened !== null && opened.opened === true)
            opened.close()
    }

    // A column filter's pop-up, opened with a click, takes the keyboard focus; closed with
    // Escape or with a choice, it gives the focus back to the filter box that opened it (to the
    // box's caption, which stands for the box for assistive technology), not to the window; also
    // when a field held the focus before the click.
    function test_filter_gives_the_focus_back_data() {
        const rows = []
        for (const kind of ["date", "provider", "state", "incidence", "type"]) {
            for (const how of ["Escape", "choice"])
                rows.push({ tag: kind + " " + how, kind: kind, how: how, field: false })
        }
        rows.push({ tag: "provider Escape from the search field", kind: "provider",
                    how: "Escape", field: true })
        return rows
    }

    function test_filter_gives_the_focus_back(data) {
        win = createTemporaryObject(windowComponent, testCase, { width: 1280, height: 800 })
        tryCompare(win.contentItem, "height", 800)
        win.completeLogin()
        // The side panel narrowed, so that the first click reaches the screen.
        MenuState.collapsed = true
        const view = page("Orders", "orders-page")
        const column = { date: "date_time", incidence: "incidencia" }[data.kind] ?? data.kind
        const place = part(part(view, "header-" + column), data.kind + "-filter")
        const box = place.item
        verify(box !== null)
        const field = part(part(view, "header-order_number"), "search-input")
        if (data.field) {
            mouseClick(field)
            tryVerify(() => field.activeFocus)
        }
        const touch = part(box, "cell-touch-area")
        mouseClick(touch)
        tryVerify(() => box.openPopup !== null, 2000, "the click opens the pop-up")
        const popup = box.openPopup
        tryCompare(popup, "opened", true)
        tryVerify(() => popup.activeFocus)
        if (data.how === "Escape") {
            keyClick(Qt.Key_Escape)
        } else {
            // Two clicks apart, as a user's are, not one double click.
            wait(Qt.styleHints.mouseDoubleClickInterval + 50)
            mouseClick(part(popup.contentItem, "option-label"))
        }
        // Closed pop-ups are destroyed.
        tryCompare(box, "openPopup", null)
        const back = part(box, "value-text")
        tryVerify(() => win.activeFocusItem === back, 5000,
                  "the focus is on " + win.activeFocusItem + ", not on " + back)
        // What a screen reader is told of as the focus comes: the caption, the box's face.
        AccessibleTree.set_active(true)
        const caption = AccessibleTree.nodes(box).find(n => n.object === back)
        AccessibleTree.set_active(false)
        verify(caption !== undefined, "the caption is in the tree")
        compare(caption.role, "text")
        compare(caption.name, box.currentValue)
    }

    // The shown items of the window's pop-up layer.
    function layerItems() {
        const out = []
        const children = win.contentItem.children
        for (let i = 0; i < children.length; ++i) {
            if (!String(children[i]).startsWith("QQuickOverlay"))
                continue
            const layer = children[i].children
            for (let j = 0; j < layer.length; ++j) {
                if (layer[j].visible)
                    out.push(layer[j])
            }
        }
        return out
    }
}
