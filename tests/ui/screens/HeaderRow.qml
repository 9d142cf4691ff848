import QtQuick
import Dosario.State
import Dosario.Widgets
import Dosario.Orders

// The orders table's seven column headers side by side, for screenshots
// (scripts/screenshot tests/ui/screens/HeaderRow.qml out.png --click 620,55).
Rectangle {
    width: 1000
    height: 320
    color: Colors.slate50

    readonly property var columns: [
        { id: "order_number", title: "Nº Pedido", kind: "text", width: 120 },
        { id: "date_time", title: "Fecha y Hora", kind: "date-dropdown", width: 160, sortable: true },
        { id: "provider", title: "Destinatario", kind: "provider", width: 200 },
        { id: "total_price", title: "Importe", kind: "none", width: 110, right: true },
        { id: "state", title: "Estado", kind: "state", width: 136 },
        { id: "incidencia", title: "Incidencia", kind: "incidence", width: 120 },
        { id: "type", title: "Tipo", kind: "type", width: 120 }
    ]

    Component.onCompleted: {
        OrderingState.providerOptions.setTexts(["Todos", "Cofares", "Hefame", "Bidafarma",
                                                "Alliance Healthcare", "Cecofar"])
        OrderingState.ordersSortColumn = "date_time"
        OrderingState.stateFilter = "ongoing"
    }

    Row {
        x: 16
        y: 16

        Repeater {
            model: parent.parent.columns

            TableHeaderCell {
                required property var modelData

                width: modelData.width
                height: 72
                columnId: modelData.id
                title: modelData.title
                filterType: modelData.kind
                sortable: modelData.sortable === true
                titleAlignment: modelData.right === true ? Text.AlignRight : Text.AlignLeft
            }
        }
    }
}
