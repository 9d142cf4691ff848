import QtQuick
import Dosario.Core
import Dosario.Widgets

// The price of a detailed result: the amount in bold violet over the word "EUR", centred in a
// white 72 × 48 box.
Rectangle {
    id: root

    // The price as the catalogue writes it (two decimals, decimal comma), shown unchanged.
    property string price: ""

    width: 72
    height: 48
    color: Colors.white
    border.width: 1
    border.color: Colors.slate300
    radius: 8

    BoxLayout {
        anchors.fill: parent
        orientation: Qt.Vertical
        spacing: 1
        alignment: BoxLayout.Center

        Text {
            objectName: "price-amount"
            BoxLayout.fixedWidth: 72
            text: root.price
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: 700
            color: Colors.violet600
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Text {
            objectName: "price-currency"
            BoxLayout.fixedWidth: 72
            text: "EUR"
            font.pixelSize: 9
            color: Colors.slate500
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
