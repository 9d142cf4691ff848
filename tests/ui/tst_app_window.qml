import QtQuick
import QtQuick.Controls
import QtTest
import Dosario.State
import Dosario.Shell
import Dosario.Testing

// The main window: sign-in state changes, its conditional parts and its menus.
TestCase {
    id: testCase
    name: "AppWindow"
    when: windowShown

    Component {
        id: windowComponent
        AppWindow { visible: true }
    }

    SignalSpy { id: loginSpy; signalName: "loginRequested" }
    SignalSpy { id: logoutSpy; signalName: "logoutRequested" }
    SignalSpy { id: stripeSpy; signalName: "stripeTestRequested" }
    SignalSpy { id: exitSpy; signalName: "exitRequested" }
    SignalSpy { id: printerSpy; signalName: "printerTestRequested" }
    SignalSpy { id: cardSpy; signalName: "cardReaderTestRequested" }
    SignalSpy { id: biometricSpy; target: BiometricState; signalName: "activeStateChanged" }

    property var win: null

    function init() {
        win = createTemporaryObject(windowComponent, testCase)
        tryCompare(win.contentItem, "height", win.height)
        for (const spy of [loginSpy, logoutSpy, stripeSpy, exitSpy, printerSpy, cardSpy]) {
            spy.target = win
            spy.clear()
        }
        biometricSpy.clear()
    }

    function part(name) {
        return findChild(win.contentItem, name)
    }

    function test_starts_signed_out() {
        verify(!win.loggedIn)
        verify(part("login-area").item !== null)
        compare(part("workspace").item, null)
        compare(part("menu-bar").item, null)
        compare(part("stripe-dialog").item, null)
        compare(win.minimumWidth, 640)
        compare(win.minimumHeight, 480)
        compare(win.title, "..:: Dosario APP ::..")
        compare(win.defaultFontFamily, "Segoe UI")
        compare(Qt.application.font.family, "Segoe UI")
        // The login area covers the whole window while nobody is signed in.
        tryCompare(part("login-area"), "height", win.height)
        tryVerify(() => part("focus-scope").activeFocus)
    }

    function test_complete_login_and_reset_session() {
        win.loginInProgress = true
        win.password = "secreta"
        win.completeLogin()
        verify(win.loggedIn)
        compare(part("login-area").item, null)
        verify(part("workspace").item !== null)
        verify(part("menu-bar").item !== null)
        compare(biometricSpy.count, 1)
        compare(Array.from(biometricSpy.signalArguments[0]), [false, ""])
        compare(win.password, "")
        // The menu bar row is at least 40 high and the content starts below it.
        part("root-layout").forceLayout()
        const menuHeight = part("menu-bar").height
        verify(menuHeight >= 40)
        compare(part("content-area").y, menuHeight)
        compare(part("workspace").height, win.height - menuHeight)
        compare(part("workspace").item.userName, win.currentUser)
        win.currentUser = "ana"
        compare(part("workspace").item.userName, "ana")

        // Twice in a row: no change of area, the biometrics are told again.
        win.completeLogin()
        compare(biometricSpy.count, 2)

        part("workspace").item.logout()
        verify(!win.loggedIn)
        compare(logoutSpy.count, 1)
        verify(part("login-area").item !== null)
        compare(part("menu-bar").item, null)
        compare(win.currentUser, "")
    }

    function test_complete_login_takes_back_the_keyboard_focus() {
        const field = Qt.createQmlObject("import QtQuick; TextInput { width: 10; height: 10 }",
                                         part("content-area"))
        field.forceActiveFocus()
        tryVerify(() => field.activeFocus)
        win.completeLogin()
        verify(part("focus-scope").activeFocus)
        field.destroy()
    }

    function test_fail_login_keeps_the_login_state() {
        const view = part("login-area").item
        view.userSelected = true
        view.username = "ana"
        view.selectedUser = "ana"
        view.password = "mal"
        view.login("ana", "mal")
        compare(loginSpy.count, 1)
        view.login("ana", "mal")   // a second request while one runs is dropped
        compare(loginSpy.count, 1)
        verify(win.loginInProgress)
        win.failLogin("Credenciales no válidas.")
        verify(!win.loginInProgress)
        compare(view.loginError, "Credenciales no válidas.")
        compare(view.password, "mal")
        verify(view.userSelected)
        view.login("ana", "bien")
        compare(loginSpy.count, 2)
        compare(win.loginError, "")   // a new attempt empties the previous error
        compare(Array.from(loginSpy.signalArguments[1]), ["ana", "bien"])
        win.failLogin("")
        verify(!win.loginInProgress)
        compare(win.loginError, "")
    }

    function test_login_area_state_lives_in_the_window() {
        const view = part("login-area").item
        view.username = "luis"
        view.selectedUser = "luis"
        view.userSelected = true
        view.password = "abc"
        compare([win.currentUser, win.selectedUser, win.userSelected, win.password],
                ["luis", "luis", true, "abc"])
        win.resetSession()   // also while already signed out
        compare(logoutSpy.count, 1)
        const fresh = part("login-area").item
        compare(fresh.username, "")
        compare(fresh.password, "")
        verify(!fresh.userSelected)
        compare(fresh.selectedUser, "luis")
    }

    function test_reset_session_resets_the_globals() {
        OrderingState.dateFilter = "today"
        OrderingState.typeFilter = "normal"
        OrderingState.currentPage = 4
        OrderingState.totalOrders = 90
        OrderingState.totalPages = 4
        OrderingState.orders.append({ orderNumber: "7" })
        RegistrationState.items.append({ nationalCode: "1" })
        RegistrationState.itemCount = 1
        RegistrationState.processing = true
        RegistrationState.statusText = "x"
        BiometricState.statusText = "x"
        BiometricState.verified = true
        EnrollmentState.active = true
        EnrollmentState.statusText = "x"
        EnrollmentState.enrolling = true
        PaneState.leftPage = "Orders"
        win.completeLogin()
        win.resetSession()
        compare(OrderingState.dateFilter, "todos")
        compare(OrderingState.typeFilter, "")
        compare([OrderingState.currentPage, OrderingState.totalOrders, OrderingState.totalPages], [1, 0, 1])
        compare(OrderingState.orders.count, 0)
        compare(RegistrationState.items.count, 0)
        compare(RegistrationState.itemCount, 0)
        verify(!RegistrationState.processing)
        compare(RegistrationState.statusText, "Listo para procesar artículos...")
        compare(BiometricState.statusText, "Iniciando cámara...")
        verify(!BiometricState.verified)
        verify(!EnrollmentState.active && !EnrollmentState.enrolling)
        compare(EnrollmentState.statusText, "Alinee su rostro con la cámara")
        compare(PaneState.leftPage, "Orders")
        // Once from completeLogin, once from the biometric hook of the new login screen.
        compare(biometricSpy.count, 2)
        PaneState.leftPage = "Dashboard"
    }

    function test_menus() {
        win.completeLogin()
        const bar = part("menu-bar").item
        compare(bar.count, 2)
        const archivo = bar.menuAt(0)
        const dispositivos = bar.menuAt(1)
        compare(archivo.title, "Archivo")
        compare(dispositivos.title, "Dispositivos")
        compare(archivo.count, 4)
        compare(archivo.itemAt(0).text, "Nuevo")
        verify(archivo.itemAt(1) instanceof MenuSeparator)
        compare(archivo.itemAt(2).text, "Cerrar sesión")
        compare(archivo.itemAt(3).text, "Salir")
        compare(dispositivos.count, 3)
        compare(dispositivos.itemAt(0).text, "Prueba de Impresión")
        compare(dispositivos.itemAt(1).text, "Prueba de Lector de Banda Magnética")
        compare(dispositivos.itemAt(2).text, "Prueba de Lector de Tarjetas")

        archivo.itemAt(0).triggered()   // "Nuevo" does nothing
        verify(win.loggedIn)
        dispositivos.itemAt(0).triggered()
        dispositivos.itemAt(1).triggered()
        dispositivos.itemAt(2).triggered()
        archivo.itemAt(3).triggered()
        compare([printerSpy.count, stripeSpy.count, cardSpy.count, exitSpy.count], [1, 1, 1, 1])
        archivo.itemAt(2).triggered()
        verify(!win.loggedIn)
        compare(logoutSpy.count, 1)
        compare(part("menu-bar").item, null)
    }

    // A menu is as wide as its widest entry needs plus its padding, whatever the font.
    function test_menus_are_as_wide_as_their_widest_entry_data() {
        return [
            { tag: "style font", pixelSize: 0 },
            { tag: "large font", pixelSize: 24 },
        ]
    }

    function test_menus_are_as_wide_as_their_widest_entry(data) {
        win.completeLogin()
        const bar = part("menu-bar").item
        for (let m = 0; m < bar.count; ++m) {
            const menu = bar.menuAt(m)
            if (data.pixelSize > 0)
                menu.font.pixelSize = data.pixelSize
            menu.open()
            tryVerify(() => menu.opened)
            let widest = 0
            for (let i = 0; i < menu.count; ++i) {
                const entry = menu.itemAt(i)
                widest = Math.max(widest, entry.implicitWidth)
                verify(entry.width >= entry.implicitWidth, menu.title + ": " + entry.text)
            }
            verify(menu.width >= widest + menu.leftPadding + menu.rightPadding, menu.title)
            compare(menu.width, Math.max(menu.implicitWidth, widest + menu.leftPadding + menu.rightPadding))
            menu.close()
            tryVerify(() => !menu.visible)
        }
        // The entry that used to be cut off is among those checked.
        compare(bar.menuAt(1).itemAt(1).text, "Prueba de Lector de Banda Magnética")
    }

    // A desktop pointer: the controls take hover events, as with a mouse.
    function desktopWindow() {
        Qt.styleHints.useHoverEffects = true
        const w = createTemporaryObject(windowComponent, testCase)
        tryCompare(w.contentItem, "height", w.height)
        // The stripe test's handler opens the dialog.
        w.stripeTestRequested.connect(() => { w.stripeDialogOpen = true })
        w.completeLogin()
        waitForRendering(w.contentItem)
        return w
    }

    function pointAndClick(item) {
        mouseMove(item, item.width / 2, item.height / 2)
        mouseClick(item)
    }

    function shownMenus(bar) {
        const out = []
        for (let i = 0; i < bar.count; ++i)
            out.push(bar.menuAt(i).visible)
        return out
    }

    // One click on a title opens its menu and a second one closes it, whatever came before: the
    // stripe dialog opened from the menu (by pointer, keyboard or screen reader) and closed
    // again, a menu closed by Escape with the pointer resting on its title, the account pop-up.
    // Real pointer moves and clicks, with hover effects on.
    function test_one_click_opens_a_menu_data() {
        return [
            { tag: "stripe dialog chosen with the pointer", before: "stripe-pointer" },
            { tag: "stripe dialog chosen with the keyboard", before: "stripe-keyboard" },
            { tag: "stripe dialog chosen through assistive technology",
              before: "stripe-accessible" },
            { tag: "menu closed by Escape", before: "escape" },
            { tag: "account pop-up, then a title", before: "account-title" },
            { tag: "account pop-up closed beside it", before: "account-beside" },
        ]
    }

    function test_one_click_opens_a_menu(data) {
        const hover = Qt.styleHints.useHoverEffects
        try {
            const w = desktopWindow()
            const bar = findChild(w.contentItem, "menu-bar").item
            const archivo = bar.itemAt(0)
            const dispositivos = bar.itemAt(1)
            const sidebar = findChild(w.contentItem, "workspace").item
            if (data.before.startsWith("stripe")) {
                pointAndClick(dispositivos)
                tryVerify(() => bar.menuAt(1).opened)
                if (data.before === "stripe-pointer") {
                    pointAndClick(bar.menuAt(1).itemAt(1))
                } else if (data.before === "stripe-accessible") {
                    verify(AccessibleTree.press(bar.menuAt(1).itemAt(1)))
                } else {
                    keyClick(Qt.Key_Down)
                    keyClick(Qt.Key_Down)
                    keyClick(Qt.Key_Return)
                }
                const dialog = findChild(w.contentItem, "stripe-dialog")
                tryVerify(() => dialog.item !== null)
                tryCompare(bar.menuAt(1), "visible", false)
                pointAndClick(findChild(dialog.item, "stripe-close-button"))
                tryVerify(() => dialog.item === null)
            } else if (data.before === "escape") {
                pointAndClick(archivo)
                tryVerify(() => bar.menuAt(0).opened)
                keyClick(Qt.Key_Escape)
                tryCompare(bar.menuAt(0), "visible", false)
            } else {
                pointAndClick(findChild(sidebar, "footer-touch"))
                tryVerify(() => sidebar.userMenu !== null && sidebar.userMenu.opened)
                if (data.before === "account-title") {
                    pointAndClick(archivo)
                    tryCompare(sidebar.userMenu, "visible", false)
                    tryVerify(() => bar.menuAt(0).opened)
                    pointAndClick(archivo)
                } else {
                    pointAndClick(findChild(sidebar, "header"))
                    tryCompare(sidebar.userMenu, "visible", false)
                }
            }
            compare(shownMenus(bar), [false, false])
            for (const i of [0, 1, 0, 1]) {
                const title = bar.itemAt(i)
                pointAndClick(title)
                compare(shownMenus(bar), [i === 0, i === 1], title.text + " opens")
                pointAndClick(title)
                tryVerify(() => !bar.menuAt(i).visible, 5000, title.text + " closes")
            }
        } finally {
            Qt.styleHints.useHoverEffects = hover
        }
    }

    // The pointer still does what it did on the titles: the title under it lights up, and while
    // a menu is open, pointing at the other title opens that one instead.
    function test_pointing_at_the_titles() {
        const hover = Qt.styleHints.useHoverEffects
        try {
            const w = desktopWindow()
            const bar = findChild(w.contentItem, "menu-bar").item
            const archivo = bar.itemAt(0)
            const dispositivos = bar.itemAt(1)
            mouseMove(archivo, 5, 5)
            verify(archivo.highlighted)
            mouseMove(dispositivos, 5, 5)
            verify(!archivo.highlighted && dispositivos.highlighted)
            mouseMove(w.contentItem, w.width / 2, w.height / 2)
            verify(!dispositivos.highlighted)
            pointAndClick(archivo)
            tryVerify(() => bar.menuAt(0).opened)
            mouseMove(dispositivos, 5, 5)
            compare(shownMenus(bar), [false, true])
            verify(dispositivos.highlighted && !archivo.highlighted)
            mouseMove(archivo, 5, 5)
            compare(shownMenus(bar), [true, false])
            pointAndClick(archivo)
            tryCompare(bar.menuAt(0), "visible", false)
        } finally {
            Qt.styleHints.useHoverEffects = hover
        }
    }

    function test_stripe_dialog_follows_its_flag_and_survives_sign_out() {
        win.completeLogin()
        win.stripeStatusText = "Por favor, deslice su tarjeta SES en el lector."
        win.stripeDialogOpen = true
        const dialog = part("stripe-dialog")
        verify(dialog.item !== null)
        compare(dialog.height, part("content-area").height)
        win.resetSession()
        verify(dialog.item !== null)
        findChild(dialog.item, "stripe-close-button").clicked()
        verify(!win.stripeDialogOpen)
        compare(dialog.item, null)
    }
}
