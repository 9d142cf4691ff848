import QtQuick
import Dosario.Widgets

// The placeholder of the product search field: "Buscar..." where typed text begins, shown only
// while the search text is empty (its host creates and drops it).
Text {
    objectName: "search-placeholder"
    x: 4
    y: 0
    width: implicitWidth
    height: 28
    text: qsTranslate("ProductsView", "Buscar...")
    font.pixelSize: 12
    color: Colors.slate500
    verticalAlignment: Text.AlignVCenter
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
