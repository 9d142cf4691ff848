import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// Asks before a page of a content pane is closed. Whatever requests the closing writes
// PaneState.activeSide and activePage first and raises PaneState.closeConfirmOpen last; the
// confirm button hands those two to PaneState.closePage, and both buttons lower the flag.
// The backdrop takes no pointer input and the dialog does not close on Escape.
Rectangle {
    id: root

    color: Colors.overlay40

    CardShadow {
        anchors.fill: card
        radius: 16
        blur: 24
        color: Colors.shadow
    }

    Rectangle {
        id: card
        objectName: "close-tab-card"
        Accessible.role: Accessible.Dialog
        Accessible.name: title.text
        // Centred, and moved inside the window where that does not fit.
        readonly property point spot: PopupPlacement.itemPosition(card, (root.width - 400) * 0.5,
                                                                  (root.height - 200) * 0.5,
                                                                  Window.contentItem, null)
        x: spot.x
        y: spot.y
        width: 400
        height: 200
        radius: 16
        color: Colors.white

        BoxLayout {
            width: 400
            height: 200
            orientation: Qt.Vertical
            alignment: BoxLayout.SpaceBetween
            padding: 32

            BoxLayout {
                objectName: "close-tab-texts"
                orientation: Qt.Vertical
                alignment: BoxLayout.Stretch
                spacing: 12
                BoxLayout.fixedHeight: title.implicitHeight + 12 + warning.implicitHeight

                Text {
                    id: title
                    objectName: "close-tab-title"
                    width: 336
                    text: qsTranslate("MainView", "Cerrar Pestaña")
                    font.pixelSize: 20
                    font.weight: 700
                    color: Colors.slate800
                    BoxLayout.fixedHeight: implicitHeight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                Text {
                    id: warning
                    objectName: "close-tab-warning"
                    width: 336
                    text: qsTranslate("MainView", "¿Estás seguro de que quieres cerrar esta pestaña? Todo progreso no guardado se perderá.")
                    font.pixelSize: 14
                    color: Colors.slate500
                    wrapMode: Text.WordWrap
                    BoxLayout.fixedHeight: implicitHeight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            BoxLayout {
                objectName: "close-tab-buttons"
                orientation: Qt.Horizontal
                alignment: BoxLayout.End
                spacing: 16
                BoxLayout.fixedHeight: 40

                Button {
                    objectName: "close-tab-cancel"
                    text: qsTranslate("MainView", "Cancelar")
                    BoxLayout.fixedHeight: 40
                    BoxLayout.fixedWidth: implicitWidth
                    onClicked: PaneState.closeConfirmOpen = false
                }

                Button {
                    objectName: "close-tab-confirm"
                    text: qsTranslate("MainView", "Cerrar Pestaña")
                    highlighted: true
                    BoxLayout.fixedHeight: 40
                    BoxLayout.fixedWidth: implicitWidth
                    onClicked: {
                        const side = PaneState.activeSide
                        const page = PaneState.activePage
                        PaneState.closePage(side, page)
                        PaneState.closeConfirmOpen = false
                    }
                }
            }
        }
    }
}
