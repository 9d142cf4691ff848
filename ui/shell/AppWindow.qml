import QtQuick
import QtQuick.Window
import Dosario.Core
import Dosario.State
import Dosario.Widgets
import Dosario.Login

// The main window: menu bar (signed in), login area or workspace, and the stripe test dialog.
Window {
    id: root

    property bool loggedIn: false
    property bool loginInProgress: false
    property string loginError: ""
    // The event that set loginError (NoticeSerial): each failure is told, even with the text of
    // the last one.
    property int loginErrorSerial: 0
    // The picked (and later the signed-in) user's name.
    property string currentUser: ""
    // The login screen shows its password panel.
    property bool userSelected: false
    // The typed password, kept while the login area is rebuilt.
    property string password: ""
    // The last picked user's name; a sign-out keeps it.
    property string selectedUser: ""
    property UserRowModel users: UserRowModel {}
    property bool stripeDialogOpen: false
    property string stripeStatusText: ""
    // The event that set stripeStatusText (NoticeSerial).
    property int stripeStatusSerial: 0
    property string stripeRawData: ""
    property string stripeDecodedText: ""
    // The folder of the last download saved (a file URL); the next save dialog opens there.
    property url saveFolder: ""
    // The family of every text that sets none of its own.
    readonly property string defaultFontFamily: "Segoe UI"

    signal loginRequested(string username, string password)
    signal logoutRequested()
    signal exitRequested()
    signal printerTestRequested()
    signal stripeTestRequested()
    signal cardReaderTestRequested()
    signal stripeDataReceived(string raw)
    // The save dialog of a download closed: the chosen file (a URL), or accepted false.
    signal saveDialogFinished(bool accepted, url fileUrl)

    // A sign-in succeeded: show the workspace and the menus.
    function completeLogin() {
        loggedIn = true
        loginInProgress = false
        loginError = ""
        // The typed password is not kept for the whole session.
        password = ""
        BiometricState.active = false
        BiometricState.activeStateChanged(false, "")
        focusScope.forceActiveFocus()
    }

    // A sign-in failed with `message` ("" shows no error).
    function failLogin(message) {
        loginInProgress = false
        loginErrorSerial = NoticeSerial.next()
        loginError = message
    }

    // Signs out in the UI, resets the session state of the globals and tells the code.
    function resetSession() {
        loggedIn = false
        userSelected = false
        currentUser = ""
        password = ""
        loginInProgress = false
        loginError = ""
        BiometricState.statusText = qsTranslate("AppWindow", "Iniciando cámara...")
        BiometricState.verified = false
        BiometricState.active = false
        EnrollmentState.active = false
        EnrollmentState.statusText = qsTranslate("AppWindow", "Alinee su rostro con la cámara")
        EnrollmentState.enrolling = false
        RegistrationState.items.clear()
        RegistrationState.itemCount = 0
        RegistrationState.statusText = qsTranslate("AppWindow", "Listo para procesar artículos...")
        RegistrationState.statusIsError = false
        RegistrationState.processing = false
        OrderingState.orders.clear()
        OrderingState.dateFilter = "todos"
        OrderingState.providerFilter = ""
        OrderingState.orderNumberFilter = ""
        OrderingState.dateFrom = ""
        OrderingState.dateTo = ""
        OrderingState.stateFilter = ""
        OrderingState.typeFilter = ""
        OrderingState.incidenceFilter = ""
        OrderingState.currentPage = 1
        OrderingState.totalOrders = 0
        OrderingState.totalPages = 1
        logoutRequested()
    }

    // The login area's sign-in: one request at a time.
    function requestLogin(username, password) {
        if (loginInProgress)
            return
        loginError = ""
        loginInProgress = true
        loginRequested(username, password)
    }

    // Asks where to save a download, in the folder of the last download saved; a dialog still
    // open is replaced by the new one.
    function openSaveDialog(title, fileName, filterName, extension) {
        // The dialog's type is known once its file has loaded, after this file was checked.
        // qmllint disable
        if (saveDialog.item)
            saveDialog.item.dismiss()
        // qmllint enable
        saveDialog.active = false
        saveDialog.setSource("SaveFileDialog.qml", {
            parent: root.contentItem,
            startFolder: root.saveFolder,
            title: title,
            fileName: fileName,
            filterName: filterName,
            extension: extension
        })
        saveDialog.active = true
    }

    title: qsTranslate("AppWindow", "..:: Dosario APP ::..")
    color: Theme.background
    minimumWidth: 640
    minimumHeight: 480
    width: 1280
    height: 800

    BoxLayout {
        id: rootLayout
        objectName: "root-layout"
        anchors.fill: parent
        orientation: Qt.Vertical

        Loader {
            id: menuBarRow
            objectName: "menu-bar"
            active: root.loggedIn
            BoxLayout.minimumHeight: Math.max(40, item ? (item as Item).implicitHeight : 0)
            BoxLayout.maximumHeight: Math.max(40, item ? (item as Item).implicitHeight : 0)
            // Loaded by name on first sign-in, so that its imports cost nothing before.
            source: "AppMenuBar.qml"
        }

        Connections {
            target: menuBarRow.item
            function onSignOut() { root.resetSession() }
            function onExitRequested() { root.exitRequested() }
            function onPrinterTestRequested() { root.printerTestRequested() }
            function onStripeTestRequested() { root.stripeTestRequested() }
            function onCardReaderTestRequested() { root.cardReaderTestRequested() }
        }

        Item {
            id: content
            objectName: "content-area"
            BoxLayout.minimumHeight: 0
            BoxLayout.verticalStretch: 1

            FocusScope {
                id: focusScope
                objectName: "focus-scope"
                anchors.fill: parent
                focus: true
                activeFocusOnTab: true
                Keys.onPressed: event => event.accepted = true
                Keys.onShortcutOverride: event => event.accepted = true
                TapHandler { onTapped: focusScope.forceActiveFocus() }
            }

            Loader {
                objectName: "login-area"
                active: !root.loggedIn
                x: 0
                y: 0
                width: root.width
                height: content.height
                // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
                // qmllint disable unqualified
                sourceComponent: LoginView {
                    id: view
                    users: root.users
                    loginError: root.loginError
                    loginErrorSerial: root.loginErrorSerial
                    loginInProgress: root.loginInProgress
                    onLogin: (username, password) => root.requestLogin(username, password)

                    // Linked both ways with the window, which outlives this view: the window's
                    // value wins when the view is created and whenever it changes.
                    Binding { target: view; property: "username"; value: root.currentUser }
                    onUsernameChanged: root.currentUser = username
                    Binding { target: view; property: "userSelected"; value: root.userSelected }
                    onUserSelectedChanged: root.userSelected = userSelected
                    Binding { target: view; property: "password"; value: root.password }
                    onPasswordChanged: root.password = password
                    Binding { target: view; property: "selectedUser"; value: root.selectedUser }
                    onSelectedUserChanged: root.selectedUser = selectedUser
                }
                // qmllint enable unqualified
            }

            Loader {
                id: workspace
                objectName: "workspace"
                active: root.loggedIn
                x: 0
                y: 0
                width: root.width
                height: content.height
                // Loaded by name on first sign-in, so that the first frame does not pay for the
                // workspace's imports (the controls among them).
                source: "sidebar/Sidebar.qml"
                Binding { target: workspace.item; property: "userName"; value: root.currentUser; when: workspace.item !== null }
            }

            Connections {
                target: workspace.item
                function onLogout() { root.resetSession() }
            }

            Loader {
                id: stripeDialog
                objectName: "stripe-dialog"
                active: root.stripeDialogOpen
                // Over the login area or the workspace, which it covers.
                Covering.active: root.stripeDialogOpen
                x: 0
                y: 0
                width: root.width
                height: content.height
                // Loaded by name when first opened, so that its imports cost nothing before.
                source: "devices/StripeTestDialog.qml"
                Binding { target: stripeDialog.item; property: "statusText"; value: root.stripeStatusText; when: stripeDialog.item !== null }
                Binding { target: stripeDialog.item; property: "statusSerial"; value: root.stripeStatusSerial; when: stripeDialog.item !== null }
                Binding { target: stripeDialog.item; property: "rawData"; value: root.stripeRawData; when: stripeDialog.item !== null }
                Binding { target: stripeDialog.item; property: "decodedText"; value: root.stripeDecodedText; when: stripeDialog.item !== null }
            }

            // Created for each download and destroyed once the user has chosen.
            Loader {
                id: saveDialog
                objectName: "save-dialog"
                active: false
            }

            Connections {
                target: saveDialog.item
                function onFinished(accepted, fileUrl) {
                    saveDialog.active = false
                    if (accepted)
                        root.saveFolder = SavePaths.folderOf(fileUrl)
                    root.saveDialogFinished(accepted, fileUrl)
                }
            }

            Connections {
                target: stripeDialog.item
                function onDataReceived(raw) { root.stripeDataReceived(raw) }
                function onCloseRequested() { root.stripeDialogOpen = false }
            }
        }
    }
}
