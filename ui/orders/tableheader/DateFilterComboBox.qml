import QtQuick
import Dosario.State

// The date filter of the orders table's date column: shows the date filter in force and lists
// "Todos", the eight presets and the four comparisons. It writes nothing itself: a choice is
// handed on as `filterChosen(key)`, and the orders screen applies it.
FilterBox {
    id: root

    signal filterChosen(string key)

    // The text of a date filter: its preset's name, or the dates of a comparison as stored.
    function dateLabel(filter: string, from: string, to: string): string {
        switch (filter) {
        case "todos": return qsTranslate("TableHeaderCell", "Todos")
        case "today": return qsTranslate("TableHeaderCell", "Hoy")
        case "yesterday": return qsTranslate("TableHeaderCell", "Ayer")
        case "last_week": return qsTranslate("TableHeaderCell", "Semana pasada")
        case "current_week": return qsTranslate("TableHeaderCell", "Semana actual")
        case "last_month": return qsTranslate("TableHeaderCell", "Mes pasado")
        case "current_month": return qsTranslate("TableHeaderCell", "Mes actual")
        case "last_year": return qsTranslate("TableHeaderCell", "Año pasado")
        case "current_year": return qsTranslate("TableHeaderCell", "Año actual")
        case "equal": return from
        case "greater_than": return "> " + from
        case "less_than": return "< " + from
        case "between": return from + ".." + to
        default: return qsTranslate("TableHeaderCell", "Todos")
        }
    }

    currentValue: dateLabel(OrderingState.dateFilter, OrderingState.dateFrom, OrderingState.dateTo)
    valueFontSize: 11
    keyed: true
    rowHeight: 28
    labelFontSize: 11
    popupWidth: 180
    popupHeight: 396
    options: [
        { key: "todos", label: qsTranslate("DateFilterComboBox", "Todos") },
        { key: "today", label: qsTranslate("DateFilterComboBox", "Hoy") },
        { key: "yesterday", label: qsTranslate("DateFilterComboBox", "Ayer") },
        { key: "last_week", label: qsTranslate("DateFilterComboBox", "Semana pasada") },
        { key: "current_week", label: qsTranslate("DateFilterComboBox", "Semana actual") },
        { key: "last_month", label: qsTranslate("DateFilterComboBox", "Mes pasado") },
        { key: "current_month", label: qsTranslate("DateFilterComboBox", "Mes actual") },
        { key: "last_year", label: qsTranslate("DateFilterComboBox", "Año pasado") },
        { key: "current_year", label: qsTranslate("DateFilterComboBox", "Año actual") },
        { key: "equal", label: qsTranslate("DateFilterComboBox", "Igual a...") },
        { key: "greater_than", label: qsTranslate("DateFilterComboBox", "Mayor que...") },
        { key: "less_than", label: qsTranslate("DateFilterComboBox", "Menor que...") },
        { key: "between", label: qsTranslate("DateFilterComboBox", "Entre fechas...") }
    ]
    optionCount: 13
    onOptionChosen: key => root.filterChosen(key)
}
