import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The detail form's header bar: back button, national code chip and product name on the left;
// the three stock action buttons and the "⋮" product menu on the right.
BoxLayout {
    id: root

    // The open product (a ProductRow's roles).
    property var product: ({})
    readonly property Item moreButton: more
    readonly property DropdownMenu actionsMenu: menu

    objectName: "header-bar"
    orientation: Qt.Horizontal
    alignment: BoxLayout.SpaceBetween

    BoxLayout {
        objectName: "header-left"
        orientation: Qt.Horizontal
        spacing: 16
        alignment: BoxLayout.Start
        BoxLayout.horizontalStretch: 0

        Item {
            BoxLayout.fixedWidth: 36
            BoxLayout.minimumHeight: 36
            BoxLayout.horizontalStretch: 0

            Rectangle {
                objectName: "back-button"
                y: (parent.height - 36) / 2
                width: 36
                height: 36
                radius: 18
                color: backTouch.containsMouse ? Colors.slate100 : Colors.transparent

                Text {
                    anchors.centerIn: parent
                    text: "←"
                    color: Colors.slate800
                    font.pixelSize: 22
                    font.weight: Font.Bold
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "←"
                }

                MouseArea {
                    id: backTouch
                    objectName: "back-touch"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: ProductsState.detailOpen = false
                }
            }
        }

        Item {
            BoxLayout.minimumWidth: chipRow.minimumWidth
            BoxLayout.preferredWidth: chipRow.preferredWidth
            BoxLayout.horizontalStretch: 0
            BoxLayout.minimumHeight: 28

            Item {
                objectName: "code-chip"
                y: (parent.height - 28) / 2
                width: parent.width
                height: 28

                // The chip's fill is the brand colour at a tenth of its strength; its border is not.
                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: Colors.brand
                    opacity: 0.1
                }

                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: Colors.transparent
                    border.width: 1
                    border.color: Colors.brand
                }

                BoxLayout {
                    id: chipRow
                    width: parent.width
                    height: 28
                    orientation: Qt.Horizontal
                    leftPadding: 8
                    rightPadding: 8
                    alignment: BoxLayout.Center

                    Text {
                        objectName: "code-chip-text"
                        BoxLayout.fixedHeight: 28
                        BoxLayout.horizontalStretch: 0
                        text: "CN " + (root.product.cn ?? "")
                        textFormat: Text.PlainText
                        color: Colors.brand
                        font.family: "Segoe UI"
                        font.pixelSize: 13
                        font.weight: Font.Bold
                        verticalAlignment: Text.AlignVCenter
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }

        Text {
            objectName: "product-name-title"
            BoxLayout.fixedHeight: 48
            BoxLayout.horizontalStretch: 0
            // A long name gives way (down to 120) before the buttons are pushed out of the bar.
            BoxLayout.minimumWidth: Math.min(120, Math.ceil(implicitWidth))
            text: root.product.name ?? ""
            textFormat: Text.PlainText
            color: Colors.slate800
            font.family: "Segoe UI"
            font.pixelSize: 18
            font.weight: Font.Bold
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    BoxLayout {
        objectName: "header-right"
        orientation: Qt.Horizontal
        spacing: 12
        alignment: BoxLayout.End
        BoxLayout.horizontalStretch: 0

        ProductActionButton {
            objectName: "update-stock-button"
            text: qsTranslate("ProductsView", "Actualizar stock")
            iconCommands: "M 23 4 L 23 10 L 17 10 M 1 20 L 1 14 L 7 14 M 3.51 9 A 9 9 0 0 1 18.36 5.64 "
                          + "L 23 10 M 1 14 L 5.64 18.36 A 9 9 0 0 0 20.49 15"
        }

        ProductActionButton {
            objectName: "stock-history-button"
            text: qsTranslate("ProductsView", "Historial de stock")
            iconCommands: "M 22 12 A 10 10 0 1 1 2 12 A 10 10 0 1 1 22 12 M 12 6 L 12 12 L 16 14"
        }

        ProductActionButton {
            objectName: "stock-alert-button"
            text: qsTranslate("ProductsView", "Alerta de stock")
            iconCommands: "M 18 8 A 6 6 0 0 0 6 8 C 6 15 3 17 3 17 L 21 17 C 21 17 18 15 18 8 "
                          + "M 13.73 21 A 2 2 0 0 1 10.27 21"
        }

        Item {
            BoxLayout.fixedWidth: 36
            BoxLayout.minimumHeight: 36
            BoxLayout.horizontalStretch: 0

            Rectangle {
                id: more
                objectName: "more-button"
                y: (parent.height - 36) / 2
                width: 36
                height: 36
                radius: 8
                border.width: 1
                border.color: Colors.slate200
                color: moreTouch.containsMouse ? Colors.slate100 : Colors.white

                Text {
                    anchors.centerIn: parent
                    text: "⋮"
                    color: Colors.slate500
                    font.pixelSize: 18
                    font.weight: Font.Bold
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "⋮"
                }

                MouseArea {
                    id: moreTouch
                    objectName: "more-touch"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    // A new click shows the menu afresh rather than a second copy.
                    onClicked: {
                        menu.close()
                        menu.open()
                    }
                }

                // The product actions: neither entry acts yet, choosing one only closes the menu.
                DropdownMenu {
                    id: menu
                    objectName: "product-actions-menu"
                    accessibleName: qsTranslate("ProductsView", "Acciones del producto")
                    placeX: -164
                    placeY: 40
                    width: 200
                    rowHeight: 32
                    rowRadius: 8
                    labelSize: 13
                    firstText: qsTranslate("ProductsView", "Clonar producto")
                    secondText: qsTranslate("ProductsView", "Eliminar")
                }
            }
        }
    }
}
