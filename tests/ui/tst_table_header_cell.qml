import QtQuick
import QtTest
import Dosario.State
import Dosario.Widgets
import Dosario.Orders
import Dosario.Testing
import "accessible_label_table.js" as Labels

// The orders table's column header cells against the window's OrderingState: the kinds and
// their geometry, the sort toggle, the date, list and text filters, their pop-ups and what a
// choice writes and reloads.
Item {
    id: host
    width: 1400
    height: 700

    Component {
        id: cellComponent
        TableHeaderCell { width: 200; height: 72 }
    }

    SignalSpy { id: loads; target: OrderingState; signalName: "loadOrders" }
    SignalSpy { id: sorts; target: OrderingState; signalName: "sortOrders" }

    TestCase {
        id: test
        name: "TableHeaderCell"
        when: windowShown

        readonly property var kinds: ["date-dropdown", "provider", "state", "incidence", "type",
                                      "text", "none"]
        readonly property var slots: ["date-filter", "provider-filter", "state-filter",
                                      "incidence-filter", "type-filter", "text-filter",
                                      "none-filter"]

        function init() {
            OrderingState.dateFilter = "todos"
            OrderingState.dateFrom = ""
            OrderingState.dateTo = ""
            OrderingState.providerFilter = ""
            OrderingState.stateFilter = ""
            OrderingState.typeFilter = ""
            OrderingState.incidenceFilter = ""
            OrderingState.orderNumberFilter = ""
            OrderingState.ordersSortColumn = ""
            OrderingState.ordersSortAscending = false
            OrderingState.proposalSortColumn = ""
            OrderingState.proposalSortAscending = false
            OrderingState.providerOptions.setTexts(["Todos"])
            loads.clear()
            sorts.clear()
        }

        function make(props) {
            const cell = createTemporaryObject(cellComponent, host, props || {})
            settle(cell)
            return cell
        }

        function settle(item) {
            for (let pass = 0; pass < 3; ++pass)
                layoutNow(item)
        }

        function layoutNow(item) {
            if (!item)
                return
            if (item.forceLayout !== undefined && item.orientation !== undefined)
                item.forceLayout()
            for (let i = 0; i < item.children.length; ++i)
                layoutNow(item.children[i])
        }

        function sortCall(i) {
            return [sorts.signalArguments[i][0], sorts.signalArguments[i][1]]
        }

        function control(cell) {
            for (const slot of slots) {
                const loader = findChild(cell, slot)
                if (loader.item)
                    return loader.item
            }
            return null
        }

        function popupRows(popup) {
            settle(popup.contentItem)
            const list = findChild(popup.contentItem, "filter-option-list")
            const rows = []
            for (let i = 0; i < list.children.length; ++i) {
                if (list.children[i].label !== undefined)
                    rows.push(list.children[i])
            }
            return rows
        }

        function openBox(box) {
            mouseClick(box)
            const popup = box.openPopup
            verify(popup !== null)
            tryCompare(popup, "opened", true)
            settle(popup.contentItem)
            return popup
        }

        function choose(box, label) {
            const popup = openBox(box)
            const row = popupRows(popup).find(r => r.label === label)
            verify(row !== undefined, "no option " + label)
            mouseClick(row)
            tryCompare(popup, "visible", false)
            compare(box.openPopup, null)
        }

        function test_each_kind_has_its_control_in_the_same_slot() {
            for (let k = 0; k < kinds.length; ++k) {
                const cell = make({ filterType: kinds[k] })
                for (let s = 0; s < slots.length; ++s)
                    compare(findChild(cell, slots[s]).item !== null, s === k, kinds[k] + "/" + slots[s])
                const c = control(cell)
                const at = c.mapToItem(cell, 0, 0)
                compare(at.x, 8, kinds[k])
                compare(at.y, 4 + 24 + 6, kinds[k])
                compare(c.width, 184, kinds[k])
                compare(c.height, 28, kinds[k])
                compare(cell.implicitHeight, 4 + 24 + 6 + 28 + 4, kinds[k])
            }
        }

        function test_an_unknown_kind_shows_no_control() {
            for (const kind of ["", "Date-dropdown", "TEXT", "dropdown"]) {
                const cell = make({ filterType: kind })
                compare(control(cell), null, kind)
                compare(cell.implicitHeight, 4 + 24 + 4, kind)
            }
        }

        function test_title_row_and_sort_toggle_geometry() {
            const plain = make({ title: "Importe", titleAlignment: Text.AlignRight })
            const title = findChild(plain, "title-text")
            compare(findChild(plain, "title-row").mapToItem(plain, 0, 0).x, 8)
            compare(title.width, 184)
            compare(title.horizontalAlignment, Text.AlignRight)
            compare(findChild(plain, "sort-toggle").item, null)

            const sortable = make({ title: "Fecha y Hora", sortable: true, columnId: "date_time" })
            compare(findChild(sortable, "title-text").width, 184 - 18)
            const box = findChild(sortable, "sort-box")
            const at = box.mapToItem(findChild(sortable, "title-row"), 0, 0)
            compare(at.x, 184 - 14)
            compare(at.y, 3)
            compare(box.width, 14)
            compare(box.height, 18)
        }

        function test_long_title_is_elided() {
            const cell = make({ title: "Un título de columna larguísimo que no cabe", width: 100 })
            const title = findChild(cell, "title-text")
            compare(title.width, 84)
            verify(title.truncated)
            compare(title.lineCount, 1)
        }

        function test_sort_toggle_cycles_and_leaves_the_proposal_sort_alone() {
            const date = make({ columnId: "date_time", sortable: true, filterType: "date-dropdown" })
            const other = make({ columnId: "provider", sortable: true, filterType: "provider", x: 300 })
            const arrow = findChild(date, "sort-arrow")
            const touch = findChild(date, "sort-touch")
            compare(arrow.item, null)
            OrderingState.proposalSortColumn = "stock"
            OrderingState.proposalSortAscending = true

            mouseClick(touch)
            compare(arrow.item.text, "▼")
            compare(sorts.count, 1)
            compare(sortCall(0), ["date_time", false])
            mouseClick(touch)
            compare(arrow.item.text, "▲")
            compare(sortCall(1), ["date_time", true])
            compare(OrderingState.ordersSortColumn, "date_time")

            mouseClick(findChild(other, "sort-touch"))
            compare(arrow.item, null)
            compare(findChild(other, "sort-arrow").item.text, "▼")
            compare(sortCall(2), ["provider", false])

            // A column id no cell has: no arrow anywhere; a click starts descending.
            OrderingState.ordersSortColumn = "cn"
            compare(findChild(other, "sort-arrow").item, null)
            mouseClick(touch)
            compare(sortCall(3), ["date_time", false])
            compare(OrderingState.proposalSortColumn, "stock")
            compare(OrderingState.proposalSortAscending, true)
            compare(loads.count, 0)
        }

        function test_date_box_text_data() {
            return [
                { tag: "todos", filter: "todos", from: "", to: "", text: "Todos" },
                { tag: "today", filter: "today", from: "", to: "", text: "Hoy" },
                { tag: "yesterday", filter: "yesterday", from: "", to: "", text: "Ayer" },
                { tag: "last week", filter: "last_week", from: "", to: "", text: "Semana pasada" },
                { tag: "current week", filter: "current_week", from: "", to: "", text: "Semana actual" },
                { tag: "last month", filter: "last_month", from: "", to: "", text: "Mes pasado" },
                { tag: "current month", filter: "current_month", from: "", to: "", text: "Mes actual" },
                { tag: "last year", filter: "last_year", from: "", to: "", text: "Año pasado" },
                { tag: "current year", filter: "current_year", from: "", to: "", text: "Año actual" },
                { tag: "between", filter: "between", from: "2025-01-01", to: "2025-01-31",
                  text: "2025-01-01..2025-01-31" },
                { tag: "greater", filter: "greater_than", from: "2025-01-01", to: "", text: "> 2025-01-01" },
                { tag: "less", filter: "less_than", from: "2025-01-01", to: "x", text: "< 2025-01-01" },
                { tag: "equal without date", filter: "equal", from: "", to: "", text: "" },
                { tag: "between without dates", filter: "between", from: "", to: "", text: ".." },
                { tag: "key in other case", filter: "Today", from: "", to: "", text: "Todos" },
                { tag: "unknown key", filter: "tomorrow", from: "", to: "", text: "Todos" },
            ]
        }

        function test_date_box_text(data) {
            OrderingState.dateFilter = data.filter
            OrderingState.dateFrom = data.from
            OrderingState.dateTo = data.to
            const box = control(make({ filterType: "date-dropdown" }))
            compare(findChild(box, "value-text").text, data.text)
            compare(findChild(box, "value-text").font.pixelSize, 11)
        }

        function test_date_pop_up_lists_the_keys_and_hands_the_choice_on() {
            const cell = make({ filterType: "date-dropdown", columnId: "date_time" })
            const chosen = []
            cell.dateFilterSelected.connect(key => chosen.push(key))
            const box = control(cell)
            const popup = openBox(box)
            compare(popup.width, 180)
            compare(popup.height, 396)
            const rows = popupRows(popup)
            compare(rows.map(r => r.label), ["Todos", "Hoy", "Ayer", "Semana pasada",
                "Semana actual", "Mes pasado", "Mes actual", "Año pasado", "Año actual",
                "Igual a...", "Mayor que...", "Menor que...", "Entre fechas..."])
            compare(rows.map(r => r.y), [4, 34, 64, 94, 124, 154, 184, 214, 244, 274, 304, 334, 364])
            compare(rows[0].x, 4)
            compare(rows[0].width, 172)
            compare(rows[0].height, 28)
            const view = findChild(popup.contentItem, "filter-popup-scroll-view")
            compare(view.contentHeight, 396)    // all thirteen fit, nothing to scroll
            popup.close()
            tryCompare(popup, "visible", false)

            choose(box, "Entre fechas...")
            choose(box, "Hoy")
            compare(chosen, ["between", "today"])
            compare(findChild(box, "value-text").text, "Todos")  // until the screen applies it
            OrderingState.dateFilter = "today"
            compare(findChild(box, "value-text").text, "Hoy")
            compare(loads.count, 0)
        }

        function test_choices_write_their_keys_and_reload_once_data() {
            return [
                { tag: "state Todos", kind: "state", label: "Todos", key: "", property: "stateFilter" },
                { tag: "Pendiente", kind: "state", label: "Pendiente", key: "ongoing", property: "stateFilter" },
                { tag: "Recibido", kind: "state", label: "Recibido", key: "delivered", property: "stateFilter" },
                { tag: "Incidencia", kind: "state", label: "Incidencia", key: "problems", property: "stateFilter" },
                { tag: "Cancelado", kind: "state", label: "Cancelado", key: "cancelled", property: "stateFilter" },
                { tag: "incidence Todos", kind: "incidence", label: "Todos", key: "", property: "incidenceFilter" },
                { tag: "Sí", kind: "incidence", label: "Sí", key: "true", property: "incidenceFilter" },
                { tag: "No", kind: "incidence", label: "No", key: "false", property: "incidenceFilter" },
                { tag: "type Todos", kind: "type", label: "Todos", key: "", property: "typeFilter" },
                { tag: "Normal", kind: "type", label: "Normal", key: "normal", property: "typeFilter" },
                { tag: "Encargo", kind: "type", label: "Encargo", key: "customer_requested", property: "typeFilter" },
                { tag: "provider Todos", kind: "provider", label: "Todos", key: "", property: "providerFilter" },
                { tag: "provider", kind: "provider", label: "Cofares", key: "Cofares", property: "providerFilter" },
                { tag: "provider in other case", kind: "provider", label: "todos", key: "todos",
                  property: "providerFilter" },
            ]
        }

        function test_choices_write_their_keys_and_reload_once(data) {
            OrderingState.providerOptions.setTexts(["Todos", "Cofares", "todos"])
            OrderingState[data.property] = "stale"
            const box = control(make({ filterType: data.kind }))
            choose(box, data.label)
            compare(OrderingState[data.property], data.key)
            compare(loads.count, 1)
            compare(findChild(box, "value-text").text, data.label)
            // The same choice again writes and reloads again.
            choose(box, data.label)
            compare(OrderingState[data.property], data.key)
            compare(loads.count, 2)
        }

        function test_a_label_of_no_option_keeps_the_filter_and_still_reloads() {
            OrderingState.stateFilter = "delivered"
            const box = control(make({ filterType: "state" }))
            box.optionChosen("Entregado")
            compare(OrderingState.stateFilter, "delivered")
            compare(loads.count, 1)
        }

        function test_a_new_box_shows_the_filter_in_force_data() {
            return [
                { tag: "state", kind: "state", property: "stateFilter", value: "problems", text: "Incidencia" },
                { tag: "incidence", kind: "incidence", property: "incidenceFilter", value: "false", text: "No" },
                { tag: "type", kind: "type", property: "typeFilter", value: "customer_requested", text: "Encargo" },
                { tag: "provider", kind: "provider", property: "providerFilter", value: "Hefame", text: "Hefame" },
                { tag: "no filter", kind: "state", property: "stateFilter", value: "", text: "Todos" },
                { tag: "key in other case", kind: "state", property: "stateFilter", value: "Problems", text: "Todos" },
                { tag: "unknown key", kind: "type", property: "typeFilter", value: "urgent", text: "Todos" },
            ]
        }

        function test_a_new_box_shows_the_filter_in_force(data) {
            OrderingState[data.property] = data.value
            const box = control(make({ filterType: data.kind }))
            compare(findChild(box, "value-text").text, data.text)
            compare(findChild(box, "value-text").font.pixelSize, 12)
            // Emptied elsewhere (a sign-out): the box follows.
            OrderingState[data.property] = ""
            compare(findChild(box, "value-text").text, "Todos")
            compare(loads.count, 0)
        }

        function test_list_pop_up_sizes_data() {
            return [
                { tag: "state", kind: "state", providers: 1, width: 136, height: 160, rows: 5 },
                { tag: "incidence", kind: "incidence", providers: 1, width: 136, height: 104, rows: 3 },
                { tag: "type", kind: "type", providers: 1, width: 200, height: 104, rows: 3 },
                { tag: "providers not loaded", kind: "provider", providers: 1, width: 200, height: 40, rows: 1 },
                { tag: "four providers", kind: "provider", providers: 4, width: 200, height: 136, rows: 4 },
                { tag: "eleven providers", kind: "provider", providers: 11, width: 200, height: 160, rows: 11 },
            ]
        }

        function test_list_pop_up_sizes(data) {
            const names = ["Todos"]
            for (let i = 1; i < data.providers; ++i)
                names.push("Proveedor " + i)
            OrderingState.providerOptions.setTexts(names)
            const cell = make({ filterType: data.kind, width: data.width })
            const popup = openBox(control(cell))
            compare(popup.width, data.width - 16)
            compare(popup.height, data.height)
            compare(popup.x, 0)
            compare(popup.y, 28)
            compare(popup.parent, control(cell))
            const rows = popupRows(popup)
            compare(rows.length, data.rows)
            compare(rows.slice(0, 3).map(r => r.y), [4, 36, 68].slice(0, data.rows))
            compare(rows[0].height, 30)
            compare(rows[0].width, data.width - 16 - 8)
            const view = findChild(popup.contentItem, "filter-popup-scroll-view")
            compare(view.contentHeight, Math.max(data.height, 32 * data.rows + 6))
            popup.close()
        }

        function test_provider_pop_up_follows_the_options_while_open() {
            const box = control(make({ filterType: "provider" }))
            const popup = openBox(box)
            compare(popup.height, 40)
            OrderingState.providerOptions.setTexts(["Todos", "A", "B", "C"])
            compare(popup.height, 136)
            compare(popupRows(popup).length, 4)
            popup.close()
        }

        function test_opening_again_replaces_the_open_pop_up() {
            const box = control(make({ filterType: "type" }))
            box.openOptions()
            const first = box.openPopup
            tryCompare(first, "opened", true)
            box.openOptions()
            const second = box.openPopup
            verify(second !== first)
            tryCompare(second, "opened", true)
            tryCompare(first, "visible", false)
            box.closeOptions()
            tryCompare(second, "visible", false)
        }

        function test_box_border_follows_the_pointer() {
            const box = control(make({ filterType: "state" }))
            const frame = findChild(box, "cell-frame")
            compare(frame.border.color, Colors.slate400)
            mouseMove(box, 20, 14)
            tryCompare(frame.border, "color", Colors.brand)
            mouseMove(host, 1300, 650)
            tryCompare(frame.border, "color", Colors.slate400)
        }

        function test_long_value_is_elided_and_the_arrow_keeps_its_place() {
            OrderingState.providerFilter = "Distribuidora Farmacéutica del Noroeste Peninsular"
            const box = control(make({ filterType: "provider" }))
            settle(box)
            const value = findChild(box, "value-text")
            const arrow = findChild(box, "dropdown-arrow")
            verify(value.truncated)
            compare(value.x, 8)
            compare(arrow.x + arrow.width, 184 - 8)
            compare(value.width, 184 - 8 - 6 - arrow.width - 8)
        }

        function test_typing_reloads_after_every_edit_and_on_enter() {
            const box = control(make({ filterType: "text" }))
            const input = findChild(box, "search-input")
            const frame = findChild(box, "cell-frame")
            const filters = []
            const record = () => filters.push(OrderingState.orderNumberFilter)
            OrderingState.loadOrders.connect(record)
            verify(findChild(box, "search-placeholder").item !== null)
            compare(findChild(box, "search-placeholder").item.text, "Buscar...")
            compare(input.x, 8)
            compare(input.width, 184 - 16)
            mouseClick(input)
            compare(frame.border.color, Colors.brand)
            verify(findChild(box, "search-placeholder").item !== null)  // focus keeps it
            keyClick(Qt.Key_1)
            compare(findChild(box, "search-placeholder").item, null)
            keyClick(Qt.Key_2)
            keyClick(Qt.Key_3)
            keyClick(Qt.Key_Return)
            OrderingState.loadOrders.disconnect(record)
            compare(filters, ["1", "12", "123", "123"])
            compare(loads.count, 4)
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            compare(OrderingState.orderNumberFilter, "")
            verify(findChild(box, "search-placeholder").item !== null)
            compare(loads.count, 7)
            input.focus = false
            compare(frame.border.color, Colors.slate400)
        }

        function test_filter_set_elsewhere_shows_without_a_reload() {
            OrderingState.orderNumberFilter = "77"
            const box = control(make({ filterType: "text" }))
            const input = findChild(box, "search-input")
            compare(input.text, "77")
            compare(findChild(box, "search-placeholder").item, null)
            OrderingState.orderNumberFilter = " "
            compare(input.text, " ")
            OrderingState.orderNumberFilter = ""
            compare(input.text, "")
            verify(findChild(box, "search-placeholder").item !== null)
            compare(loads.count, 0)
        }

        function test_accessible_surface() {
            OrderingState.ordersSortColumn = "date_time"
            OrderingState.stateFilter = "ongoing"
            const date = make({ title: "Fecha y Hora", columnId: "date_time", sortable: true,
                                filterType: "date-dropdown" })
            compare(AccessibleTree.differences(date, [
                { role: "text", name: "Fecha y Hora" },
                { role: "text", name: "▼" },
                { role: "text", name: "Todos" },
                { role: "text", name: "▼" },
            ]), [])
            const state = make({ title: "Estado", filterType: "state" })
            compare(AccessibleTree.differences(state, [
                { role: "text", name: "Estado" },
                { role: "text", name: "Pendiente" },
                { role: "text", name: "▼" },
            ]), [])
            const popup = openBox(control(state))
            compare(AccessibleTree.differences(popup.contentItem, [
                { role: "text", name: "Todos" },
                { role: "text", name: "Pendiente" },
                { role: "text", name: "Recibido" },
                { role: "text", name: "Incidencia" },
                { role: "text", name: "Cancelado" },
                // The list's scroll bars, named by their orientation.
                { role: "ScrollBar", name: "Desplazamiento vertical",
                  actions: "Increase,Decrease" },
                { role: "ScrollBar", name: "Desplazamiento horizontal",
                  actions: "Increase,Decrease" },
            ]), [])
            popup.close()
            const search = make({ title: "Nº Pedido", filterType: "text" })
            compare(AccessibleTree.differences(search, [
                { role: "text", name: "Nº Pedido" },
                { role: "text", name: "Buscar..." },
            ].concat(Labels.expected("TableHeaderCell", "order number field"))), [])
            const none = make({ title: "Importe", filterType: "none" })
            compare(AccessibleTree.differences(none, [{ role: "text", name: "Importe" }]), [])
        }
    }
}
