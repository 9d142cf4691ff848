import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.State
import Dosario.Widgets
import Dosario.Orders
import Dosario.Products
import Dosario.Performance
import Dosario.Drugs
import Dosario.Registration
import Dosario.Invoices

// Shows one page at a time, chosen by the page key: a page exists only while its key is the
// pane's key, so leaving a page destroys its screen and coming back builds a new one.
Item {
    id: root

    // Key of the page to show, compared byte for byte; any unknown key shows the placeholder.
    property string page: ""
    // The pane this viewer is, as PaneState.openPage names it: "left", or any other for the
    // right one.
    property string side: "left"
    // Set once the viewer is made: the page it is made with (the workspace made at sign-in) is
    // none the user went to.
    property bool made: false

    // The user went to the page shown: chose it (even the one shown) or closed the tab before
    // it. Its range, its count and the like are told, once, when it is made (NoticeVisit).
    onPageChanged: {
        if (made)
            NoticeVisit.enter(root)
    }
    Component.onCompleted: made = true

    Connections {
        target: PaneState
        function onOpenPage(side: string, page: string) {
            if ((side === "left") === (root.side === "left") && page === root.page)
                NoticeVisit.enter(root)
        }
    }

    // The keys that name a page of their own, in page order.
    readonly property var knownPages: ["Dashboard", "Orders", "Invoices", "Registration",
        "Settings", "Productos", "Rendimiento", "Medicamentos"]

    // Page number 0 to 8 of the current key (8: the placeholder).
    readonly property int pageIndex: {
        const i = knownPages.indexOf(page)
        return i < 0 ? 8 : i
    }

    Loader {
        objectName: "dashboard-page"
        anchors.fill: parent
        active: root.page === "Dashboard"
        sourceComponent: DashboardOverview {}
    }

    // Every new orders page loads the providers, then the orders.
    Loader {
        objectName: "orders-page"
        anchors.fill: parent
        active: root.page === "Orders"
        sourceComponent: OrdersView {}
        onLoaded: (item as OrdersView).startUp()
    }

    Loader {
        objectName: "invoices-page"
        anchors.fill: parent
        active: root.page === "Invoices"
        sourceComponent: InvoicesView {}
    }

    Loader {
        objectName: "registration-page"
        anchors.fill: parent
        active: root.page === "Registration"
        sourceComponent: RegistrationView {}
    }

    Loader {
        objectName: "settings-page"
        anchors.fill: parent
        active: root.page === "Settings"
        sourceComponent: settingsPage
    }

    Loader {
        objectName: "products-page"
        anchors.fill: parent
        active: root.page === "Productos"
        sourceComponent: ProductsView {}
    }

    Loader {
        objectName: "performance-page"
        anchors.fill: parent
        active: root.page === "Rendimiento"
        sourceComponent: PerformanceView {}
    }

    Loader {
        objectName: "medicines-page"
        anchors.fill: parent
        active: root.page === "Medicamentos"
        sourceComponent: DrugsView {}
    }

    // The placeholder reads `root`: Qt 6.4's Loader cannot create bound components, so that line
    // carries a lint exception for the unqualified lookup.
    Loader {
        objectName: "placeholder-page"
        anchors.fill: parent
        active: root.pageIndex === 8
        sourceComponent: PlaceholderView { title: root.page } // qmllint disable unqualified
    }

    // Settings and biometrics: one action, which opens the biometric enrollment. The title and
    // the card stack from the top inside a 32 px margin; the card is always 88 px high.
    Component {
        id: settingsPage

        Rectangle {
            id: settings
            color: Colors.surface

            Text {
                id: settingsTitle
                objectName: "settings-title"
                x: 32
                y: 32
                width: settings.width - 64
                height: implicitHeight
                text: qsTranslate("PaneViewer", "Settings & Biometrics")
                font.pixelSize: 24
                font.weight: 700
                color: Colors.slate800
                wrapMode: Text.NoWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Rectangle {
                objectName: "settings-card"
                x: 32
                y: settingsTitle.y + settingsTitle.height + 24
                width: settings.width - 64
                height: 88
                radius: 16
                color: Colors.white

                Button {
                    objectName: "settings-biometrics-button"
                    x: 24
                    y: 24
                    width: parent.width - 48
                    height: 40
                    text: qsTranslate("PaneViewer", "Configurar Biometría")
                    onClicked: {
                        EnrollmentState.active = true
                        EnrollmentState.activeStateChanged(true)
                    }
                }
            }
        }
    }
}
