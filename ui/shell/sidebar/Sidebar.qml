import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets
import Dosario.Login
import Dosario.Proposals

// The signed-in workspace: the navigation column on the left, the module tiles and page panes
// on the right, and the enrollment, proposal-workspace and close-tab overlays above both.
// Navigation state lives in MenuState and PaneState; the sidebar keeps none of its own.
Rectangle {
    id: root
    objectName: "sidebar"

    // Name of the signed-in user, shown in the footer.
    property string userName: "Admin"
    // Width of the navigation column: 260 expanded, 80 collapsed, animated between the two.
    property real panelWidth: MenuState.collapsed ? 80 : 260
    // The account menu that is shown, if any; opening a new one closes it first.
    property DropdownMenu userMenu: null

    // Which overlays are shown, bottom to top. Each covers what lies beneath it (Covering): keys
    // and assistive technology reach only what the user sees.
    readonly property bool enrollmentShown: EnrollmentState.active
    readonly property bool workspaceShown: OrderingState.proposalSearchActive
    readonly property bool closeTabShown: PaneState.closeConfirmOpen

    // Set once the workspace is made: an overlay made with it (at sign-in) is none the user
    // opened.
    property bool made: false

    // "Cerrar sesión" in the account menu.
    signal logout()

    Behavior on panelWidth {
        NumberAnimation {
            duration: 250
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
        }
    }

    color: Colors.surface
    Component.onCompleted: made = true

    // Opens a new account menu beside the footer (20 px right of the column, 44 px above it),
    // closing one that is still shown.
    function openUserMenu(footer) {
        const menu = userMenuComponent.createObject(footer)
        closeUserMenu()
        menu.placeX = MenuState.collapsed ? 84 : 264
        menu.placeY = -44
        menu.open()
        userMenu = menu
    }

    function closeUserMenu() {
        const menu = userMenu
        userMenu = null
        if (menu !== null) {
            menu.close()
            menu.destroy()
        }
    }

    // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
    // qmllint disable unqualified
    Component {
        id: userMenuComponent

        DropdownMenu {
            objectName: "user-menu"
            accessibleName: qsTranslate("Sidebar", "Cuenta")
            firstText: "👤 " + qsTranslate("Sidebar", "Configurar Biometría")
            secondText: "🚪 " + qsTranslate("Sidebar", "Cerrar sesión")
            onFirstTriggered: {
                root.closeUserMenu()
                EnrollmentState.active = true
                EnrollmentState.activeStateChanged(true)
            }
            onSecondTriggered: {
                root.closeUserMenu()
                root.logout()
            }
        }
    }
    // qmllint enable unqualified

    BoxLayout {
        objectName: "root-row"
        anchors.fill: parent
        orientation: Qt.Horizontal

        SidebarNavPanel {
            userName: root.userName
            BoxLayout.fixedWidth: root.panelWidth
            onFooterClicked: footer => root.openUserMenu(footer)
        }

        SidebarContent {
            BoxLayout.minimumWidth: 0
            BoxLayout.horizontalStretch: 1
        }
    }

    Loader {
        objectName: "enrollment-overlay"
        anchors.fill: parent
        active: root.enrollmentShown
        Covering.active: root.enrollmentShown
        // The enrollment dialog with its backdrop, wired to EnrollmentState.
        sourceComponent: EnrollmentOverlay {}
    }

    // The order-proposal workspace, built afresh at each opening; opened by the user, it tells
    // its range (NoticeVisit).
    Loader {
        id: workspaceOverlay
        objectName: "workspace-overlay"
        anchors.fill: parent
        active: root.workspaceShown
        Covering.active: root.workspaceShown
        sourceComponent: MainView {}
        onLoaded: {
            if (root.made)
                NoticeVisit.enter(workspaceOverlay.item)
        }
    }

    // The close-tab confirmation, last so that it covers the workspace too.
    Loader {
        objectName: "close-tab-overlay"
        anchors.fill: parent
        active: root.closeTabShown
        Covering.active: root.closeTabShown
        sourceComponent: CloseTabDialog {}
    }
}
