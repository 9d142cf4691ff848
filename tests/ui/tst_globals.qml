import QtQuick
import QtQuick.Controls
import QtTest
import Dosario.State
import Dosario.Widgets

// The UI globals' defaults and the shared helpers of the screens.
TestCase {
    id: testCase
    name: "Globals"

    function test_defaults() {
        compare(OrderingState.currentPage, 1)
        compare(OrderingState.rowsPerPage, 25)
        compare(OrderingState.totalPages, 1)
        compare(OrderingState.proposalPage, 1)
        compare(OrderingState.proposalPageSize, 10)
        compare(OrderingState.proposalTotalLines, 0)
        compare(OrderingState.proposalTotalPages, 1)
        compare(OrderingState.dateFilter, "todos")
        compare(OrderingState.ordersSortColumn, "")
        compare(OrderingState.ordersSortAscending, false)
        compare(OrderingState.proposalSortColumn, "")
        compare(OrderingState.proposalSortAscending, false)
        compare(OrderingState.selectedCn, "712345")
        compare(OrderingState.providerOptions.texts(), ["Todos"])
        compare(OrderingState.orders.count, 0)
        compare(MenuState.selectedEntry, "Dashboard")
        verify(!MenuState.salesExpanded && !MenuState.clipboardGroupExpanded && !MenuState.collapsed)
        compare(PaneState.leftPage, "Dashboard")
        compare(PaneState.rightPage, "")
        verify(BiometricState.enabled)
        compare(BiometricState.statusText, "Iniciando cámara...")
        compare(EnrollmentState.statusText, "Alinee su rostro con la cámara")
        compare(RegistrationState.statusText, "Listo para procesar artículos...")
        compare(DrugsState.viewMode, "list")
        compare(DrugsState.resultLimit, 100)
        compare(DrugsState.sortKey, "")
        compare(DrugsState.selectedDrug.tradeName, "")
        compare(DrugsState.selectedDrug.indicator44, false)
        compare(ProductsState.rowsPerPage, 5)
        compare(ProductsState.totalValue, "0,00 €")
        compare(ProductsState.selectedProduct.stock, 0)
        compare(ProductsPeriodState.periodLabel, "Últimos 7 días")
        compare(PerformancePeriodState.periodLabel, "Últimos 7 días")
    }

    function test_invoices_are_the_five_samples_in_order() {
        const m = InvoicesState.invoices
        compare(m.count, 5)
        const ids = []
        for (let i = 0; i < m.count; ++i)
            ids.push(m.get(i).id)
        compare(ids, ["INV-001", "INV-002", "INV-003", "INV-004", "INV-005"])
        compare(m.get(2).amount, "€300.25")
        compare(m.get(2).status, "Draft")
        const customers = new Set()
        for (let j = 0; j < m.count; ++j)
            customers.add(m.get(j).customer)
        compare(customers.size, 5)
    }

    function test_theme_follows_the_scheme() {
        compare(Theme.background, Theme.dark ? "#1c1c1c" : "#fafafa")
        compare(Theme.accent, Theme.dark ? "#60cdff" : "#005fb8")
        compare(Theme.foreground, Theme.dark ? "#ffffff" : "#e6000000")
    }

    function test_rounding_halves_away_from_zero_data() {
        return [
            { tag: "2.5", x: 2.5, r: 3 }, { tag: "-2.5", x: -2.5, r: -3 },
            { tag: "0.5", x: 0.5, r: 1 }, { tag: "-0.5", x: -0.5, r: -1 },
            { tag: "1.49", x: 1.49, r: 1 }, { tag: "-1.49", x: -1.49, r: -1 },
            { tag: "almost half", x: 0.49999999999999994, r: 0 }, { tag: "zero", x: 0, r: 0 }
        ]
    }

    function test_rounding_halves_away_from_zero(data) {
        compare(Rounding.round(data.x), data.r)
    }

    function test_rounding_to_decimals() {
        compare(Rounding.roundTo(-1.25, 1), -1.3)
        compare(Rounding.roundTo(3.14159, 2), 3.14)
    }

    Component {
        id: combo
        ComboBox { model: OrderingState.providerOptions }
    }

    Component {
        id: repeater
        Item {
            property alias rep: rep
            property alias plain: plain
            Repeater {
                id: rep
                model: OrderingState.providerOptions
                Item { required property string display }
            }
            Repeater {
                id: plain
                model: OrderingState.providerOptions
                Item { property string viaModelData: modelData }
            }
        }
    }

    function test_text_lists_feed_combo_boxes_and_repeaters() {
        const holder = createTemporaryObject(repeater, testCase)
        compare(holder.rep.count, 1)
        compare(holder.rep.itemAt(0).display, "Todos")
        compare(holder.plain.itemAt(0).viaModelData, "Todos")
        const box = createTemporaryObject(combo, testCase)
        compare(box.count, 1)
        compare(box.currentText, "Todos")
        OrderingState.providerOptions.setTexts(["Todos", "Cofares"])
        compare(box.count, 2)
        compare(box.textAt(1), "Cofares")
        OrderingState.providerOptions.setTexts(["Todos"])
    }

    function test_row_models_edit_in_qml() {
        const items = RegistrationState.items
        items.append({ nationalCode: "712345", name: "Ibuprofeno", quantity: 2 })
        compare(items.count, 1)
        compare(items.get(0).quantity, 2)
        compare(items.get(0).expiry, "")
        verify(items.setProperty(0, "quantity", "3"))
        compare(items.get(0).quantity, 3)
        verify(!items.setProperty(0, "nope", 1))
        verify(!items.setProperty(5, "quantity", 1))
        compare(items.get(0).code, "712345")   // the alias of nationalCode
        items.clear()
        compare(items.count, 0)
    }
}
