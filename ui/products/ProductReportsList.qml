pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.Widgets

// The detail form's list of product reports: the title "Informes de producto" over one link row
// per report, 32 tall and 6 apart. The four reports are fixed; none of them opens anything yet.
BoxLayout {
    id: root

    // The reports' names, in the order the list shows them.
    readonly property var reportNames: [
        qsTranslate("ProductsView", "Compradores del producto"),
        qsTranslate("ProductsView", "Presupuestado"),
        qsTranslate("ProductsView", "Proveedores del producto"),
        qsTranslate("ProductsView", "Histórico precio de compra")
    ]
    readonly property BoxLayout rows: rows

    objectName: "reports-list"
    orientation: Qt.Vertical
    spacing: 8
    BoxLayout.verticalStretch: 0
    BoxLayout.horizontalStretch: 0

    Text {
        objectName: "reports-title"
        BoxLayout.verticalStretch: 0
        BoxLayout.horizontalStretch: 0
        text: qsTranslate("ProductsView", "Informes de producto")
        textFormat: Text.PlainText
        color: Colors.slate800
        font.pixelSize: 13
        font.weight: Font.Bold
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    BoxLayout {
        id: rows
        objectName: "report-link-list"
        orientation: Qt.Vertical
        spacing: 6
        BoxLayout.verticalStretch: 0

        Repeater {
            model: root.reportNames

            ReportLinkRow {
                required property string modelData

                label: modelData
            }
        }
    }
}
