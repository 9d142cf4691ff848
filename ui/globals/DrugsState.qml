pragma Singleton
import QtQuick
import Dosario.Core

// The medicines catalogue: search, results, selection and the result layout.
QtObject {
    property string searchText: ""
    property DrugRowModel results: DrugRowModel {}
    property bool hasResults: false
    // The row shown by the detail panel (an object with the DrugRow fields).
    property var selectedDrug: results.emptyRow()
    // Source of the selected row's product photograph, "" for none.
    property string selectedDrugImage: ""
    property bool detailOpen: false
    // name_asc, name_desc, cn_asc, cn_desc, price_asc, price_desc or "".
    property string sortKey: ""
    // list, panel or detailed.
    property string viewMode: "list"
    // Result rows shown before "Mostrar más resultados".
    property int resultLimit: 100
    // Open states of the catalogue's criteria panel and sort menu.
    property bool criteriaOpen: false
    property bool sortMenuOpen: false

    signal exportExcelRequested()
    signal exportPdfRequested()
    signal searchRequested(string query)
    signal drugSelected(var row)
    signal sortRequested(string key)

    // Starts a search from code or UI alike.
    function requestSearch(query) {
        searchRequested(query)
    }
}
