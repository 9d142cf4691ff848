import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The options of one proposal line: "Enviar a otras propuestas" and "Borrar". The menu keeps the
// code of the line it was opened for; once that line shows another product (rows are updated in
// place) the line marks it stale and closes it, and a stale menu's entries call nothing, so an
// action never lands on a product the user did not choose.
PlacedPopup {
    id: root

    // The product of the line the menu was opened for.
    property string code: ""
    property bool stale: false

    function choose(send: bool) {
        const code = root.code
        const stale = root.stale
        root.close()
        if (stale)
            return
        if (send)
            OrderingState.sendToOtherProposals(code)
        else
            OrderingState.removeProposalProduct(code)
    }

    accessibleName: qsTranslate("MainView", "Opciones de la línea")
    placeX: -160
    placeY: 24
    width: 180
    height: 66
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: null

    // The card's ids are used inside the content only; creating it at once is intended.
    // qmllint disable deferred-property-id
    contentItem: Item {
        CardShadow {
            anchors.fill: panel
            radius: 8
            blur: 8
            color: Colors.popupShadow
        }

        Rectangle {
            id: panel
            objectName: "line-menu-panel"
            width: 180
            height: 66
            radius: 8
            color: Colors.white
            border.width: 1
            border.color: Colors.slate200

            // A click between the entries closes the menu too.
            MouseArea {
                anchors.fill: parent
                onClicked: root.close()
            }

            BoxLayout {
                width: 180
                height: 66
                orientation: Qt.Vertical
                alignment: BoxLayout.Stretch
                padding: 4
                spacing: 2

                ProposalLineMenuEntry {
                    objectName: "line-menu-send"
                    text: qsTranslate("MainView", "Enviar a otras propuestas")
                    textColor: Colors.slate800
                    hoverColor: Colors.brandTint8
                    BoxLayout.fixedHeight: 28
                    onClicked: root.choose(true)
                }

                ProposalLineMenuEntry {
                    objectName: "line-menu-delete"
                    text: qsTranslate("MainView", "Borrar")
                    textColor: Colors.red500
                    hoverColor: Colors.red500Tint8
                    BoxLayout.fixedHeight: 28
                    onClicked: root.choose(false)
                }
            }
        }
    }
    // qmllint enable deferred-property-id
}
