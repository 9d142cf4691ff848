import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The order-number filter of the orders table: a search field whose text is
// OrderingState.orderNumberFilter itself. Every edit, and Enter, reloads the orders.
Item {
    id: root

    implicitWidth: row.implicitWidth
    implicitHeight: 28
    BoxLayout.fixedHeight: 28
    BoxLayout.minimumWidth: row.minimumWidth

    CardShadow {
        y: 1
        width: root.width
        height: 28
        radius: 6
        blur: 2
        color: Colors.controlShadow
    }

    Rectangle {
        objectName: "cell-frame"
        width: root.width
        height: 28
        color: Colors.white
        border.width: 1.5
        border.color: input.activeFocus ? Colors.brand : Colors.slate400
        radius: 6

        Loader {
            objectName: "search-placeholder"
            x: 8
            active: OrderingState.orderNumberFilter === ""
            sourceComponent: Text {
                width: implicitWidth
                height: 28
                text: qsTranslate("TableHeaderCell", "Buscar...")
                font.pixelSize: 12
                color: Colors.slate500
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        BoxLayout {
            id: row
            objectName: "search-row"
            anchors.fill: parent
            orientation: Qt.Horizontal
            leftPadding: 8
            rightPadding: 8

            TextInput {
                id: input
                objectName: "search-input"
                text: OrderingState.orderNumberFilter
                font.pixelSize: 12
                color: Colors.slate800
                verticalAlignment: TextInput.AlignVCenter
                clip: true
                selectByMouse: true
                BoxLayout.fixedHeight: 28
                BoxLayout.minimumWidth: 0
                BoxLayout.horizontalStretch: 1
                Accessible.role: Accessible.EditableText
                Accessible.name: qsTranslate("TableHeaderCell", "Buscar por Nº Pedido")
                onTextEdited: {
                    OrderingState.orderNumberFilter = text
                    OrderingState.loadOrders()
                }
                onAccepted: OrderingState.loadOrders()
            }
        }
    }
}
