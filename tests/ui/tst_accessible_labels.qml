import QtQuick
import QtTest
import Dosario.State
import Dosario.Widgets
import Dosario.Orders
import Dosario.Proposals as Proposals
import Dosario.Products
import Dosario.Drugs
import Dosario.Login
import Dosario.Registration
import Dosario.Shell
import Dosario.Testing
import "accessible_label_table.js" as LabelTable

// The shared label table against the parts that exist: the sidebar's arrows and entry lists, the
// column header cells, the two-row menu, the check mark and the warning sign, and the names of
// the text inputs (every text field of the screens, empty and with text typed) and icon buttons.
Item {
    id: host
    width: 1200
    height: 900

    Component { id: sidebarComponent; Sidebar { width: 1000; height: 800 } }
    Component { id: cellComponent; TableHeaderCell { width: 200; height: 72 } }
    Component { id: menuComponent; DropdownMenu {} }
    Component { id: checkComponent; CheckMark {} }
    Component { id: warningComponent; WarningSign {} }
    Component { id: orderSearchComponent; TextSearchBox { width: 200 } }
    Component { id: proposalToolbarComponent; Proposals.ProposalToolbar { width: 900; hostWidth: 1200 } }
    Component { id: proposalSearchComponent; Proposals.SearchBox { hostWidth: 1200 } }
    Component {
        id: unitsComponent
        Proposals.ProposalUnitsEdit { code: "712345"; unitsToOrder: 12; slotWidth: 130 }
    }
    Component { id: productsTitleComponent; ProductsTitleBar { width: 1000; height: 48 } }
    Component { id: productSearchComponent; SearchBox {} }
    Component {
        id: rangeFieldComponent
        DateRangeTextField { fieldName: "start-field"; caption: "Inicio" }
    }
    Component {
        id: rangeEndComponent
        DateRangeTextField { fieldName: "end-field"; caption: "Final" }
    }
    Component {
        id: compareStartComponent
        CompareRangeField { name: "compare-start"; caption: "Inicio:"; text: "23 / 05 / 2026" }
    }
    Component {
        id: compareEndComponent
        CompareRangeField { name: "compare-end"; caption: "Final:" }
    }
    Component { id: drugsComponent; DrugsView { width: 1200; height: 800 } }
    Component { id: stripeComponent; StripeTestDialog { width: 1200; height: 800 } }
    Component { id: passwordComponent; PasswordPanel { width: 400; height: 500; username: "lucia" } }
    Component { id: registrationComponent; RegistrationView { width: 900; height: 700 } }
    Component { id: datePickerComponent; DatePickerPopup {} }
    Component {
        id: saveComponent
        SaveFileDialog {
            startFolder: Qt.resolvedUrl("products")
            title: "Guardar"
            fileName: "informe.csv"
            filterName: "csv"
            extension: "csv"
        }
    }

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
            OrderingState.proposalSearch = ""
            ProductsState.searchOpen = false
            ProductsState.searchText = ""
            DrugsState.searchText = ""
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
            // The rows, then the list's two scroll bars, named by their orientation.
            const bars = [
                { role: "ScrollBar", name: "Desplazamiento vertical", actions: "Increase,Decrease" },
                { role: "ScrollBar", name: "Desplazamiento horizontal", actions: "Increase,Decrease" }
            ]
            const options = ["Todos", "Pendiente", "Recibido", "Incidencia", "Cancelado"]
            compare(AccessibleTree.differences(box.openPopup.contentItem,
                                               LabelTable.expected("TableHeaderCell", "option list",
                                                                   { options: options })
                                               .concat(bars)), [],
                    "TableHeaderCell / option list")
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

        // The date picker shows its typed view, whose field is the one to check.
        function typedDatePicker(picker) {
            picker.show()
            tryCompare(picker, "opened", true)
            picker.typing = true
            verify(findChild(picker.contentItem, "typed-date").visible)
            return picker.contentItem
        }

        function openedDialog(dialog) {
            tryCompare(dialog, "opened", true)
            return dialog.contentItem
        }

        // Each input and icon button reports its fixed name, whatever the input holds, and the
        // input's text as its value: as made, emptied and typed into with the keyboard. A field
        // that shows a placeholder is described by it while it shows.
        function test_named_controls_data() {
            return [
                { tag: "orders: order number", component: orderSearchComponent,
                  control: "search-input", owner: "TableHeaderCell", part: "order number field" },
                { tag: "workspace: search field", component: proposalSearchComponent,
                  control: "search-input", owner: "MainView", part: "search field" },
                { tag: "workspace: units editor", component: unitsComponent, control: "",
                  owner: "MainView", part: "units editor", value: "12" },
                { tag: "workspace: search button", component: proposalToolbarComponent,
                  control: "search-icon", owner: "MainView", part: "search button" },
                { tag: "workspace: clear search", component: proposalSearchComponent,
                  control: "search-clear-icon", owner: "MainView",
                  part: "search box clear button" },
                { tag: "workspace: run search", component: proposalSearchComponent,
                  control: "search-submit-icon", owner: "MainView",
                  part: "search box search button" },
                { tag: "workspace: download", component: proposalToolbarComponent,
                  control: "download-icon", owner: "MainView", part: "download button" },
                { tag: "workspace: columns", component: proposalToolbarComponent,
                  control: "column-chooser-icon", owner: "MainView",
                  part: "column chooser button" },
                { tag: "products: search button", component: productsTitleComponent,
                  control: "search-button-icon", owner: "ProductsView", part: "search button" },
                { tag: "products: download", component: productsTitleComponent,
                  control: "download-icon", owner: "ProductsView", part: "download button" },
                { tag: "products: search field", component: productSearchComponent,
                  control: "search-input", owner: "ProductsView", part: "search field" },
                { tag: "products: close search", component: productSearchComponent,
                  control: "search-close-icon", owner: "ProductsView",
                  part: "search box close button" },
                { tag: "products: run search", component: productSearchComponent,
                  control: "search-button-icon", owner: "ProductsView",
                  part: "search box search button" },
                { tag: "products: range start", component: rangeFieldComponent,
                  control: "start-field", owner: "ProductsView", part: "range start field" },
                { tag: "products: range end", component: rangeEndComponent,
                  control: "end-field", owner: "ProductsView", part: "range end field" },
                { tag: "products: comparison start", component: compareStartComponent,
                  control: "compare-start-input", owner: "ProductsView",
                  part: "comparison start field", value: "23 / 05 / 2026" },
                { tag: "products: comparison end", component: compareEndComponent,
                  control: "compare-end-input", owner: "ProductsView",
                  part: "comparison end field" },
                { tag: "catalogue: search field", component: drugsComponent,
                  control: "search-input", owner: "DrugsView", part: "search field" },
                { tag: "stripe dialog: swipe field", component: stripeComponent,
                  control: "stripe-swipe-field", owner: "AppWindow", part: "swipe field" },
                { tag: "sign-in: password field", component: passwordComponent,
                  control: "password-field", owner: "LoginView", part: "password field" },
                { tag: "registration: scan field", component: registrationComponent,
                  control: "scan-field", owner: "RegistrationView", part: "scan field" },
                { tag: "date picker: typed date", component: datePickerComponent,
                  open: typedDatePicker, control: "typed-date", owner: "DatePickerPopup",
                  part: "typed date field" },
                { tag: "save dialog: file name", component: saveComponent, open: openedDialog,
                  control: "file-name-field", owner: "SaveFileDialog", part: "file name field",
                  value: "informe.csv" },
            ]
        }

        function test_named_controls(data) {
            const made = createTemporaryObject(data.component, host)
            verify(made !== null)
            const place = data.open ? data.open(made) : made
            const control = data.control === "" ? made : findChild(place, data.control)
            verify(control !== null, data.control)
            // The controls made since join the tree, as when a screen reader arrives.
            AccessibleTree.set_active(true)
            check(control, data.owner, data.part, { value: data.value || "" })
            const shape = LabelTable.row(data.owner, data.part).shape
            if (shape === "named-icon")
                return
            control.forceActiveFocus()
            verify(control.activeFocus)
            keySequence(StandardKey.SelectAll)
            keyClick(Qt.Key_Delete)
            check(control, data.owner, data.part, { value: "" })
            keyClick(Qt.Key_7)
            check(control, data.owner, data.part, { value: "7" })
            keyClick(Qt.Key_4)
            check(control, data.owner, data.part, { value: "74" })
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            check(control, data.owner, data.part, { value: "" })
            // Written from outside.
            control.text = "7"
            check(control, data.owner, data.part, { value: "7" })
        }

        function test_the_table_names_every_part_once() {
            const seen = new Set()
            for (const r of LabelTable.rows) {
                const key = r.owner + "/" + r.part
                verify(!seen.has(key), key)
                seen.add(key)
                if (LabelTable.named(r))
                    verify(r.name !== "", key)
                else
                    verify(r.shape === "fixed" ? r.fixed.length > 0
                                               : typeof r.labels === "function", key)
            }
            compare(LabelTable.labels("RegistrationView", "row cell", { field: "" }), ["-"])
            compare(LabelTable.labels("MainView", "row cell", { field: "Ana", prefix: "👤 " }),
                    ["👤 Ana"])
        }
    }
}
