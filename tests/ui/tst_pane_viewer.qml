import QtQuick
import QtTest
import Dosario.State
import Dosario.Shell

// PaneViewer: one page per key, byte-for-byte keys, pages rebuilt when the key changes, and the
// dashboard, placeholder and settings pages.
Item {
    id: host
    width: 800
    height: 600

    // The page key a bound viewer shows, as the sidebar binds it to PaneState.
    property string pageKey: ""

    Component { id: viewerComponent; PaneViewer { width: 800; height: 600 } }
    Component { id: boundViewerComponent; PaneViewer { width: 800; height: 600; page: host.pageKey } }
    Component { id: spyComponent; SignalSpy {} }

    TestCase {
        name: "PaneViewer"
        when: windowShown

        readonly property var hosts: ["dashboard-page", "orders-page", "invoices-page",
            "registration-page", "settings-page", "products-page", "performance-page",
            "medicines-page", "placeholder-page"]

        function init() {
            EnrollmentState.active = false
        }

        function shownPages(v) {
            return hosts.filter(name => findChild(v, name).item !== null)
        }

        function placeholderTitle(v) {
            return findChild(v, "placeholder-page").item.title
        }

        function test_keys_data() {
            return [
                { tag: "Dashboard", key: "Dashboard", page: "dashboard-page" },
                { tag: "Orders", key: "Orders", page: "orders-page" },
                { tag: "Invoices", key: "Invoices", page: "invoices-page" },
                { tag: "Registration", key: "Registration", page: "registration-page" },
                { tag: "Settings", key: "Settings", page: "settings-page" },
                { tag: "Productos", key: "Productos", page: "products-page" },
                { tag: "Rendimiento", key: "Rendimiento", page: "performance-page" },
                { tag: "Medicamentos", key: "Medicamentos", page: "medicines-page" },
                { tag: "empty", key: "", page: "placeholder-page" },
                { tag: "lower case", key: "dashboard", page: "placeholder-page" },
                { tag: "upper case", key: "DASHBOARD", page: "placeholder-page" },
                { tag: "leading space", key: " Dashboard", page: "placeholder-page" },
                { tag: "trailing space", key: "Dashboard ", page: "placeholder-page" },
                { tag: "English name", key: "Products", page: "placeholder-page" },
                { tag: "menu key", key: "Albaranes", page: "placeholder-page" },
                { tag: "tile key", key: "Ventas", page: "placeholder-page" }
            ]
        }

        function test_keys(data) {
            const v = createTemporaryObject(viewerComponent, host, { page: data.key })
            compare(shownPages(v), [data.page], "exactly one page exists")
            const page = findChild(v, data.page).item
            compare(page.x, 0)
            compare(page.y, 0)
            compare(page.width, 800)
            compare(page.height, 600)
            if (data.page === "placeholder-page") {
                compare(placeholderTitle(v), data.key)
                compare(findChild(page, "placeholder-heading").text, "🚧 " + data.key)
            }
        }

        function test_a_page_is_rebuilt_when_its_key_comes_back() {
            const v = createTemporaryObject(viewerComponent, host, { page: "Orders" })
            const first = findChild(v, "orders-page").item
            first.objectName = "touched"
            v.page = "Productos"
            compare(shownPages(v), ["products-page"])
            v.page = "Orders"
            const second = findChild(v, "orders-page").item
            verify(second !== null)
            compare(second.objectName, "", "a new instance, not the old one")
            // Setting the same key again keeps the page.
            second.objectName = "kept"
            v.page = "Orders"
            compare(findChild(v, "orders-page").item.objectName, "kept")
        }

        function test_placeholder_stays_between_unknown_keys() {
            const v = createTemporaryObject(viewerComponent, host, { page: "Ventas" })
            const page = findChild(v, "placeholder-page").item
            v.page = "Compras"
            compare(findChild(v, "placeholder-page").item, page, "same page, new heading")
            compare(findChild(page, "placeholder-heading").text, "🚧 Compras")
        }

        function test_resizing_resizes_the_page() {
            const v = createTemporaryObject(viewerComponent, host, { page: "Dashboard" })
            v.width = 500
            v.height = 300
            const page = findChild(v, "dashboard-page").item
            compare(page.width, 500)
            compare(page.height, 300)
            compare(findChild(page, "dashboard-card").width, 500)
            compare(findChild(page, "dashboard-placeholder").height, 300)
        }

        function test_dashboard() {
            const v = createTemporaryObject(viewerComponent, host, { page: "Dashboard" })
            const page = findChild(v, "dashboard-page").item
            compare(page.color, Qt.color("#f8f9fa"))
            compare(findChild(page, "dashboard-card").radius, 16)
            compare(findChild(page, "placeholder-heading").text, "🚧 Dashboard")
            compare(findChild(page, "placeholder-message").text, "Esta pantalla está en construcción.")
        }

        function test_settings_page_geometry() {
            const v = createTemporaryObject(viewerComponent, host, { page: "Settings", width: 400 })
            const page = findChild(v, "settings-page").item
            const title = findChild(page, "settings-title")
            const card = findChild(page, "settings-card")
            const button = findChild(page, "settings-biometrics-button")
            compare(title.text, "Settings & Biometrics")
            compare(title.x, 32)
            compare(title.y, 32)
            compare(card.x, 32)
            compare(card.width, 336)
            compare(card.height, 88)
            compare(card.y, title.y + title.height + 24)
            compare(button.x, 24)
            compare(button.y, 24)
            compare(button.width, 288, "wider than the 250 px limit on a 400 px pane")
            compare(button.height, 40)
            compare(button.text, "Configurar Biometría")
        }

        // The range of the page the user goes to is told once at each visit; the page the viewer
        // is made with is none (the workspace made at sign-in), nor is the other pane's.
        function test_a_page_entered_tells_its_range_data() {
            return [
                { tag: "made with it", made: "Productos", steps: [], told: 0 },
                { tag: "gone to", made: "Dashboard", steps: [{ page: "Productos" }], told: 1 },
                { tag: "chosen again", made: "Productos",
                  steps: [{ open: "left" }, { open: "left" }], told: 2 },
                { tag: "chosen in the other pane", made: "Productos",
                  steps: [{ open: "right" }], told: 0 },
                { tag: "left and gone back to", made: "Productos",
                  steps: [{ page: "Dashboard" }, { page: "Productos" }], told: 1 }
            ]
        }

        function test_a_page_entered_tells_its_range(data) {
            host.pageKey = data.made
            const v = createTemporaryObject(boundViewerComponent, host)
            // Each step is a moment of its own: its report goes out before the next.
            wait(20)
            for (const step of data.steps) {
                if (step.page !== undefined)
                    host.pageKey = step.page
                else
                    PaneState.openPage(step.open, "Productos")
                wait(20)
            }
            const report = findChild(findChild(v, "products-page").item, "range-text-report")
            verify(report !== null)
            // A slow build may still have the report waiting for its turn.
            tryCompare(report, "reports", data.told)
        }

        function test_settings_button_opens_enrollment() {
            const v = createTemporaryObject(viewerComponent, host, { page: "Settings" })
            const button = findChild(findChild(v, "settings-page").item, "settings-biometrics-button")
            let seen = []
            const record = active => seen.push([active, EnrollmentState.active])
            EnrollmentState.activeStateChanged.connect(record)
            mouseClick(button)
            mouseClick(button)
            EnrollmentState.activeStateChanged.disconnect(record)
            compare(seen, [[true, true], [true, true]], "active is set before the callback runs")
            compare(v.page, "Settings", "the page stays")
        }
    }
}
