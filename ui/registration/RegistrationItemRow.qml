import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// One scanned pack of the registration list: "code - name", the quantity between "-" and "+",
// the expiry (a fixed text, or for a plain product code the button that opens the screen's
// expiry pop-up) and "✕", in light texts on the dark grey row in either colour scheme. The row never writes its item: every edit goes out through
// RegistrationState, whose handlers replace the list.
Rectangle {
    id: row

    required property int index
    required property string nationalCode
    required property string name
    required property int quantity
    required property string expiryText
    required property bool simpleCode

    // The expiry button was pressed: the screen opens its pop-up for this row.
    signal expiryRequested(int index, string nationalCode)

    function decrease() {
        if (row.quantity < 2)
            return
        RegistrationState.setItemQuantity(row.index, row.quantity - 1)
    }

    function increase() {
        RegistrationState.setItemQuantity(row.index, Math.min(row.quantity + 1, 2147483647))
    }

    objectName: "item-row"
    height: 44
    color: Colors.grey20
    border.width: 1
    border.color: Colors.grey33
    radius: 4

    BoxLayout {
        orientation: Qt.Horizontal
        anchors.fill: parent
        leftPadding: 10
        rightPadding: 10
        spacing: 8

        Text {
            objectName: "product-label"
            text: row.name === "" ? row.nationalCode : row.nationalCode + " - " + row.name
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: 500
            color: Theme.textOnDark
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            BoxLayout.horizontalStretch: 1
            BoxLayout.minimumWidth: 0
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        BoxLayout {
            objectName: "quantity-box"
            orientation: Qt.Horizontal
            spacing: 2
            alignment: BoxLayout.End
            BoxLayout.fixedWidth: 70

            Button {
                objectName: "decrease-button"
                text: "-"
                BoxLayout.fixedWidth: 24
                BoxLayout.fixedHeight: 44
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: row.decrease()
            }

            Text {
                objectName: "quantity-label"
                text: String(row.quantity)
                font.pixelSize: 13
                font.weight: 600
                color: Theme.textOnDark
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                BoxLayout.minimumWidth: 20
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Button {
                objectName: "increase-button"
                text: "+"
                BoxLayout.fixedWidth: 24
                BoxLayout.fixedHeight: 44
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: row.increase()
            }
        }

        // The expiry cell holds one of two parts; they read this file's ids, and Qt 6.4's Loader
        // cannot create bound components.
        // qmllint disable unqualified
        Loader {
            objectName: "expiry-button-cell"
            active: row.simpleCode
            BoxLayout.fixedWidth: 90
            sourceComponent: Button {
                objectName: "expiry-button"
                text: row.expiryText !== "" ? row.expiryText
                                            : qsTranslate("RegistrationView", "Fecha...")
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: row.expiryRequested(row.index, row.nationalCode)
            }
        }

        Loader {
            objectName: "expiry-label-cell"
            active: !row.simpleCode
            BoxLayout.fixedWidth: 90
            sourceComponent: Text {
                objectName: "expiry-label"
                text: row.expiryText !== "" ? row.expiryText : "-"
                textFormat: Text.PlainText
                color: row.expiryText !== "" ? Colors.sky300 : Colors.grey80
                font.pixelSize: 12
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        // qmllint enable unqualified

        Button {
            objectName: "remove-button"
            text: "✕"
            BoxLayout.fixedWidth: 28
            Accessible.role: Accessible.Button
            Accessible.name: text
            onClicked: RegistrationState.removeItem(row.index)
        }
    }
}
