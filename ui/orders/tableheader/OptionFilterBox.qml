import QtQuick
import Dosario.State

// A list filter of the orders table: provider, order state, incidence (yes/no) or order type.
// A choice writes the filter's key into OrderingState and reloads the orders, once per choice.
// The box shows the label of the filter in force, read back from OrderingState, so a box built
// again (or a filter changed elsewhere) never shows "Todos" over a filtered list.
FilterBox {
    id: root

    // "provider", "state", "incidence" or "type".
    property string kind: "state"

    // Labels in list order (translated) and the key each stands for; "Todos" first, for no filter.
    readonly property var labels: {
        switch (kind) {
        case "state":
            return [qsTranslate("TableHeaderCell", "Todos"), qsTranslate("TableHeaderCell", "Pendiente"),
                    qsTranslate("TableHeaderCell", "Recibido"), qsTranslate("TableHeaderCell", "Incidencia"),
                    qsTranslate("TableHeaderCell", "Cancelado")]
        case "incidence":
            return [qsTranslate("TableHeaderCell", "Todos"), qsTranslate("TableHeaderCell", "Sí"),
                    qsTranslate("TableHeaderCell", "No")]
        case "type":
            return [qsTranslate("TableHeaderCell", "Todos"), qsTranslate("TableHeaderCell", "Normal"),
                    qsTranslate("TableHeaderCell", "Encargo")]
        default:
            return []
        }
    }
    readonly property var keys: {
        switch (kind) {
        case "state": return ["", "ongoing", "delivered", "problems", "cancelled"]
        case "incidence": return ["", "true", "false"]
        case "type": return ["", "normal", "customer_requested"]
        default: return []
        }
    }
    // The OrderingState filter this box writes.
    readonly property string filterValue: {
        switch (kind) {
        case "provider": return OrderingState.providerFilter
        case "state": return OrderingState.stateFilter
        case "incidence": return OrderingState.incidenceFilter
        case "type": return OrderingState.typeFilter
        default: return ""
        }
    }

    // The label of a filter key; "Todos" for no filter and for a key the list does not have.
    function labelOf(value: string): string {
        if (kind === "provider")
            return value === "" ? "Todos" : value
        const i = keys.indexOf(value)
        return i > 0 ? labels[i] : labels[0]
    }

    // The key of a chosen label: the first equal label's; undefined when none is equal.
    function keyOf(label: string): var {
        if (kind === "provider")
            return label === "Todos" ? "" : label
        const i = labels.indexOf(label)
        return i >= 0 ? keys[i] : undefined
    }

    function writeFilter(value: string) {
        switch (kind) {
        case "provider": OrderingState.providerFilter = value; break
        case "state": OrderingState.stateFilter = value; break
        case "incidence": OrderingState.incidenceFilter = value; break
        case "type": OrderingState.typeFilter = value; break
        }
    }

    currentValue: labelOf(filterValue)
    options: kind === "provider" ? OrderingState.providerOptions : labels
    optionCount: kind === "provider" ? OrderingState.providerOptions.count : labels.length
    onOptionChosen: value => {
        const key = root.keyOf(value)
        if (key !== undefined)
            root.writeFilter(key)
        OrderingState.loadOrders()
    }
}
