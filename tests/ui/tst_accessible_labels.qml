import QtQuick
import QtTest
import Dosario
import Dosario.Testing
import "accessible_label_table.js" as LabelTable

// The shared label table against the parts that exist: the sidebar's arrows and entry lists, the
// column header cells, the two-row menu, the check mark and the warning sign.
Item {
    id: host
    width: 1200
    height: 900

    Component { id: sidebarComponent; Sidebar { width: 1000; height: 800 } }
    Component { id: cellComponent; TableHeaderCell { width: 200; height: 72 } }
    Component { id: menuComponent; DropdownMenu {} }
    Component { id: checkComponent; CheckMark {} }
    Component { id: warningComponent; WarningSign {} }

    TestCase {
        id: test
        name: "AccessibleLabels"
        when: windowShown

        function init() {
            MenuState.collapsed = false
            MenuState.clipboardGroupExpanded = false
            MenuState.salesExpanded = false
            OrderingState.ordersSortColumn = ""
            OrderingState.ordersSortAscending = false
            OrderingState.orderNumberFilter = ""
            OrderingState.stateFilter = ""
        }

        function check(item, owner, part, state) {
            compare(AccessibleTree.differences(item, LabelTable.expected(owner, part, state)), [],
                    owner + " / " + part)
        }

        function section(sidebar, k) {
            return findChild(findChild(sidebar, "menu-list"), "section-" + k)
        }

        function test_sidebar() {
            const sidebar = createTemporaryObject(sidebarComponent, host)
            const header = findChild(section(sidebar, 7), "section-row")
            check(findChild(header, "row-arrow").item, "Sidebar", "section arrow", { expanded: false })
            MenuState.clipboardGroupExpanded = true
            check(findChild(header, "row-arrow").item, "Sidebar", "section arrow", { expanded: true })
            const group = findChild(section(sidebar, 7), "menu-group").item
            check(group, "Sidebar", "section entries",
                  { captions: ["Panel de control", "Productos", "Albaranes"] })
            MenuState.salesExpanded = true
            check(findChild(section(sidebar, 1), "menu-group").item, "Sidebar", "section entries",
                  { captions: ["Nueva Venta", "Historial Ventas"] })
            check(findChild(sidebar, "footer-arrow").item, "Sidebar", "footer arrow")
        }

        function test_header_cells() {
            const date = createTemporaryObject(cellComponent, host,
                                               { columnId: "date_time", sortable: true,
                                                 filterType: "date-dropdown" })
            OrderingState.ordersSortColumn = "date_time"
            check(findChild(date, "sort-arrow").item, "TableHeaderCell", "sort arrow",
                  { ascending: false })
            OrderingState.ordersSortAscending = true
            check(findChild(date, "sort-arrow").item, "TableHeaderCell", "sort arrow",
                  { ascending: true })
            check(findChild(date, "date-filter").item, "TableHeaderCell", "filter box",
                  { caption: "Todos" })

            OrderingState.stateFilter = "cancelled"
            const state = createTemporaryObject(cellComponent, host, { filterType: "state" })
            const box = findChild(state, "state-filter").item
            check(box, "TableHeaderCell", "filter box", { caption: "Cancelado" })
            box.openOptions()
            tryCompare(box.openPopup, "opened", true)
            check(box.openPopup.contentItem, "TableHeaderCell", "option list",
                  { options: ["Todos", "Pendiente", "Recibido", "Incidencia", "Cancelado"] })
            box.closeOptions()

            const search = createTemporaryObject(cellComponent, host, { filterType: "text" })
            check(findChild(search, "search-placeholder").item, "TableHeaderCell",
                  "search placeholder", { placeholder: "Buscar..." })
        }

        function test_two_row_menu_labels() {
            const menu = createTemporaryObject(menuComponent, host,
                                               { firstText: "Clonar", secondText: "" })
            menu.open()
            tryCompare(menu, "opened", true)
            check(menu.contentItem, "DropdownMenu", "rows", { first: "Clonar", second: "" })
            // Fixed labels stay whatever the rows show, in any language.
            menu.firstText = "Excel-Tabelle"
            menu.secondText = "PDF-Dokument"
            menu.firstLabel = AccessibleLabels.excelExport
            menu.secondLabel = AccessibleLabels.pdfExport
            check(menu.contentItem, "DrugsView", "export menu")
            menu.close()
        }

        function test_check_mark_and_warning_sign() {
            const mark = createTemporaryObject(checkComponent, host)
            compare(AccessibleTree.nodes(mark), [])
            mark.checked = true
            check(mark, "CheckMark", "check mark")
            const sign = createTemporaryObject(warningComponent, host, { shown: true })
            check(sign, "WarningSign", "warning sign")
            // All six bytes, the variation selector included.
            compare(encodeURIComponent(AccessibleTree.nodes(sign)[0].name), "%E2%9A%A0%EF%B8%8F")
        }

        function test_the_table_names_every_part_once() {
            const seen = new Set()
            for (const r of LabelTable.rows) {
                const key = r.owner + "/" + r.part
                verify(!seen.has(key), key)
                seen.add(key)
                verify(r.shape === "fixed" ? r.fixed.length > 0 : typeof r.labels === "function", key)
            }
            compare(LabelTable.labels("RegistrationView", "row cell", { field: "" }), ["-"])
            compare(LabelTable.labels("MainView", "row cell", { field: "Ana", prefix: "👤 " }),
                    ["👤 Ana"])
        }
    }
}
