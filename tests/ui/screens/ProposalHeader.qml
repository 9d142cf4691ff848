import QtQuick
import Dosario.State
import Dosario.Widgets
import Dosario.Orders

// The order-proposal detail table's header cells with a highlighted column, for screenshots.
Rectangle {
    width: 900
    height: 120
    color: Colors.white

    Component.onCompleted: OrderingState.proposalSortColumn = "stock"

    Row {
        x: 16
        y: 16

        Repeater {
            model: [["cn", "CN", 70], ["description", "Descripción", 220],
                    ["equivalent_substitute", "Equiv/Sust", 130], ["units_to_order", "Uds pedido", 110],
                    ["stock", "Stock", 80], ["total_equivalents", "Total equiv", 100]]

            ProposalHeaderCell {
                required property var modelData
                required property int index

                width: modelData[2]
                height: 40
                columnId: modelData[0]
                title: modelData[1]
                titleAlignment: index === 1 || index === 2 ? Text.AlignLeft : Text.AlignRight
                highlighted: index === 4
                color: highlighted ? Colors.brandHighlight : "transparent"
            }
        }
    }
}
