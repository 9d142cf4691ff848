import QtQuick
import Dosario.Widgets

// The open product's sale prices: the main tariff's subtotal, taxes and total, and its margin on
// the price ("Precio" against "Precio compra", as the form shows them).
PriceList {
    id: root

    property var product: ({})

    objectName: "sale-price-list"
    kind: "sale"
    title: qsTranslate("ProductsView", "Lista de precios de venta")
    titleName: "sale-list-title"
    actionText: qsTranslate("ProductsView", "Gestionar tarifas")
    actionName: "manage-tariffs-text"
    columns: [
        { header: qsTranslate("ProductsView", "Tarifa"), share: 35, bold: true,
          color: Colors.slate800 },
        { header: qsTranslate("ProductsView", "Subtotal"), share: 18, bold: false,
          color: Colors.slate800 },
        { header: qsTranslate("ProductsView", "Impuestos"), share: 18, bold: false,
          color: Colors.slate800 },
        { header: qsTranslate("ProductsView", "Total"), share: 18, bold: true,
          color: Colors.slate800 },
        { header: qsTranslate("ProductsView", "Margen"), share: 11, bold: true,
          color: Colors.emerald500 }
    ]
    values: [qsTranslate("ProductsView", "Tarifa principal"), root.product.subtotal ?? "",
             root.product.retention ?? "", root.product.total ?? "",
             FigureText.margin(root.product.comparePrice ?? "", root.product.cost ?? "", 2, false)]
}
