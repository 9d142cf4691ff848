pragma Singleton
import QtQuick

// The sidebar's collapsible menu groups; only the sidebar reads and writes it.
QtObject {
    property bool salesExpanded: false          // 🛒 "Ventas"
    property bool purchasesExpanded: false      // 📦 "Compras"
    property bool customersExpanded: false      // 👑 "Clientes"
    property bool billingExpanded: false        // 🧾 "Facturación"
    property bool analyticsExpanded: false      // 📈 "Analítica"
    property bool buildingGroupExpanded: false  // 🏢 "Proveedores"
    property bool clipboardGroupExpanded: false // 📋 "Inventario"
    // The navigation panel is collapsed to its icon rail.
    property bool collapsed: false
    // Key of the selected sidebar entry.
    property string selectedEntry: "Dashboard"
}
