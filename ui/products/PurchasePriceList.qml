import QtQuick
import Dosario.Widgets

// The open product's purchase prices: the main tariff at the product's cost, without taxes.
PriceList {
    id: root

    property var product: ({})

    objectName: "purchase-price-list"
    kind: "purchase"
    title: qsTranslate("ProductsView", "Lista de precios de compra")
    titleName: "purchase-list-title"
    actionText: qsTranslate("ProductsView", "Gestionar precios de compra")
    actionName: "manage-purchase-prices-text"
    columns: [
        { header: qsTranslate("ProductsView", "Tarifa"), share: 40, bold: true,
          color: Colors.slate800 },
        { header: qsTranslate("ProductsView", "Subtotal"), share: 20, bold: false,
          color: Colors.slate800 },
        { header: qsTranslate("ProductsView", "Impuestos"), share: 20, bold: false,
          color: Colors.slate800 },
        { header: qsTranslate("ProductsView", "Total"), share: 20, bold: true,
          color: Colors.slate800 }
    ]
    values: [qsTranslate("ProductsView", "Tarifa principal"), root.product.cost ?? "", "0,00 €",
             root.product.cost ?? ""]
}
