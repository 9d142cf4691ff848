import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The lower part of the registration screen while packs are listed: the column headings, the
// scrolling list of scanned packs (newest first) and "Registrar Todo (n)" with "Cancelar". The
// screen keeps it, hidden, while nothing is listed. The
// columns are the product (what is left), the quantity 70, the expiry 90 and the remove button 28.
BoxLayout {
    id: panel

    // A row's expiry button was pressed.
    signal expiryRequested(int index, string nationalCode)

    objectName: "items-panel"
    orientation: Qt.Vertical
    spacing: 8
    BoxLayout.verticalStretch: 1

    // Shown again for a new list: that list starts at its top.
    onVisibleChanged: {
        if (visible)
            list.positionViewAtBeginning()
    }

    BoxLayout {
        objectName: "items-header"
        orientation: Qt.Horizontal
        leftPadding: 10
        rightPadding: 10
        spacing: 10

        Text {
            objectName: "product-header"
            text: qsTranslate("RegistrationView", "Producto")
            font.pixelSize: 13
            font.weight: 700
            color: Theme.foreground
            wrapMode: Text.NoWrap
            BoxLayout.horizontalStretch: 1
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Text {
            objectName: "quantity-header"
            text: qsTranslate("RegistrationView", "Cant.")
            font.pixelSize: 13
            font.weight: 700
            color: Theme.foreground
            horizontalAlignment: Text.AlignRight
            BoxLayout.fixedWidth: 70
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Text {
            objectName: "expiry-header"
            text: qsTranslate("RegistrationView", "Caducidad")
            font.pixelSize: 13
            font.weight: 700
            color: Theme.foreground
            horizontalAlignment: Text.AlignHCenter
            BoxLayout.fixedWidth: 90
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Item {
            objectName: "remove-column-spacer"
            BoxLayout.fixedWidth: 28
        }
    }

    // Rows only exist where they are seen (and a little around), so a long list costs no more
    // than a short one. With the 4 px margins the list is 50 per row + 2 tall, row i starting
    // 4 + 50·i from its top.
    NamedScrollView {
        id: scroll
        objectName: "items-scroll"
        // Its height comes from the panel's layout alone: left to follow the rows' height, it
        // would, until the layout has run, be as tall as all the rows, and the list would build
        // every one of them.
        implicitHeight: 0
        BoxLayout.minimumHeight: 50
        BoxLayout.preferredHeight: 50
        BoxLayout.verticalStretch: 1
        BoxLayout.minimumWidth: 0
        BoxLayout.preferredWidth: 0

        // The rows read this file's ids; Qt 6.4's views cannot create bound components.
        // qmllint disable unqualified
        ListView {
            id: list
            objectName: "item-rows"
            model: RegistrationState.items
            spacing: 6
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            cacheBuffer: 0
            // Rows that leave (the list emptied, a row scrolled away) are kept for the next
            // ones, buttons and all.
            reuseItems: true
            topMargin: 4
            bottomMargin: 4
            delegate: RegistrationItemRow {
                id: row
                x: 4
                width: list.width - 8
                onExpiryRequested: (index, nationalCode) =>
                                   panel.expiryRequested(index, nationalCode)
                HiddenWhilePooled {
                    row: row
                }
            }
        }
        // qmllint enable unqualified
    }

    BoxLayout {
        objectName: "action-bar"
        orientation: Qt.Horizontal
        alignment: BoxLayout.Center

        BoxLayout {
            objectName: "action-buttons"
            orientation: Qt.Horizontal
            spacing: 10
            BoxLayout.maximumWidth: 400

            Button {
                objectName: "register-all-button"
                text: qsTranslate("RegistrationView", "Registrar Todo") + " ("
                      + RegistrationState.itemCount + ")"
                highlighted: true
                BoxLayout.horizontalStretch: 2
                BoxLayout.minimumWidth: 32
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: RegistrationState.registerAllRequested()
            }

            Button {
                objectName: "clear-button"
                text: qsTranslate("RegistrationView", "Cancelar")
                BoxLayout.horizontalStretch: 1
                BoxLayout.minimumWidth: 32
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: RegistrationState.clearRequested()
            }
        }
    }
}
