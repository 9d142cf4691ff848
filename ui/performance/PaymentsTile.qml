pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.Widgets

// The payments tile of the sales performance screen: the heading, a bar whose indigo fill is the
// share of successful payments, five status lines and a footer with the update stamp.
Rectangle {
    id: root

    property string succeededAmount: ""
    property real share: 0
    property string updateStamp: ""

    color: Colors.white
    border.width: 1
    border.color: Colors.slate200
    radius: 12
    implicitWidth: column.implicitWidth
    BoxLayout.minimumWidth: column.minimumWidth
    BoxLayout.fixedHeight: 250
    BoxLayout.horizontalStretch: 1

    BoxLayout {
        id: column
        anchors.fill: parent
        orientation: Qt.Vertical
        padding: 16
        spacing: 8

        BoxLayout {
            objectName: "payments-heading-row"
            orientation: Qt.Horizontal
            alignment: BoxLayout.SpaceBetween

            Text {
                objectName: "payments-heading"
                text: "Payments  ⓘ"
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: 700
                color: Colors.slate800
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Rectangle {
            id: track
            objectName: "payments-bar-track"
            color: Colors.slate100
            radius: 4
            BoxLayout.fixedHeight: 8
            BoxLayout.minimumWidth: 0

            Rectangle {
                objectName: "payments-bar-fill"
                width: track.width * root.share
                height: 8
                radius: 4
                color: Colors.indigo400
            }
        }

        Item {
            objectName: "payments-bar-gap"
            BoxLayout.fixedHeight: 4
        }

        Repeater {
            model: [["Efectuado correctamente", Colors.indigo400, ""],
                    ["No capturado", Colors.blue900, "0,00 €"],
                    ["Reembolsada", Colors.emerald500, "0,00 €"],
                    ["Bloqueado", Colors.amber500, "0,00 €"],
                    ["Error", Colors.red700, "0,00 €"]]

            PaymentStatusRow {
                required property var modelData
                required property int index
                objectName: "status-row-" + (index + 1)
                label: modelData[0]
                dotColor: modelData[1]
                amount: index === 0 ? root.succeededAmount : modelData[2]
            }
        }

        Item {
            objectName: "payments-spacer"
            BoxLayout.minimumHeight: 0
            BoxLayout.preferredHeight: 0
            BoxLayout.verticalStretch: 1
        }

        BoxLayout {
            objectName: "payments-footer-row"
            orientation: Qt.Horizontal
            alignment: BoxLayout.SpaceBetween

            Text {
                objectName: "payments-update-stamp"
                text: root.updateStamp
                textFormat: Text.PlainText
                font.pixelSize: 10
                color: Colors.slate500
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Text {
                objectName: "payments-view-all"
                text: "Consultar todo"
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: 600
                color: Colors.indigo600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
