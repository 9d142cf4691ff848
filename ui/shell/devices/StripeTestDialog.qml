import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.Widgets

// The magnetic-stripe test dialog of the main window: a card over a backdrop that takes the
// swiped track text (ended by Enter) and shows what the code made of it. Covers the content area.
MouseArea {
    id: overlay

    // The main window's members it shows and drives.
    property string statusText: ""
    // The event that set statusText (NoticeSerial).
    property int statusSerial: 0
    property string rawData: ""
    property string decodedText: ""
    // Enter in the swipe field, with its whole text.
    signal dataReceived(string raw)
    // "Cerrar".
    signal closeRequested()

    objectName: "stripe-overlay"
    acceptedButtons: Qt.AllButtons
    hoverEnabled: true
    onWheel: wheel => wheel.accepted = true

    Rectangle {
        objectName: "stripe-backdrop"
        anchors.fill: parent
        color: Colors.backdrop
    }

    DropShadowBox {
        objectName: "stripe-card-shadow"
        target: card
        radius: 16
    }

    Rectangle {
        id: card
        objectName: "stripe-card"
        Accessible.role: Accessible.Dialog
        Accessible.name: stripeTitle.text
        width: 500
        height: Math.min(overlay.height - 40, overlay.rawData !== "" ? 480 : 240)
        // Centred, and moved inside the window where that does not fit.
        readonly property point spot: PopupPlacement.itemPosition(card, (overlay.width - 500) / 2,
                                                                  (overlay.height - height) / 2,
                                                                  Window.contentItem, null)
        x: spot.x
        y: spot.y
        color: Colors.surface
        border.width: 1
        border.color: Colors.slate200
        radius: 12

        BoxLayout {
            objectName: "stripe-card-column"
            anchors.fill: parent
            orientation: Qt.Vertical
            padding: 24
            spacing: 16

            BoxLayout {
                objectName: "stripe-title-row"
                orientation: Qt.Horizontal

                Text {
                    id: stripeTitle
                    objectName: "stripe-title"
                    text: qsTranslate("AppWindow", "Prueba de Lector de Banda Magnética")
                    font.pixelSize: 16
                    font.weight: 700
                    color: Colors.slate800
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            Rectangle {
                objectName: "stripe-divider"
                color: Colors.slate100
                BoxLayout.fixedHeight: 1
            }

            NamedScrollView {
                id: scroll
                objectName: "stripe-scroll"
                clip: true
                contentWidth: availableWidth
                contentHeight: content.height
                // The card gives the scroll area its size; its content must not feed back into it.
                implicitWidth: 0
                implicitHeight: 50
                BoxLayout.minimumHeight: 50
                BoxLayout.verticalStretch: 1

                BoxLayout {
                    id: content
                    objectName: "stripe-content"
                    width: Math.max(scroll.availableWidth, content.minimumWidth)
                    height: Math.max(scroll.availableHeight, content.minimumHeight)
                    orientation: Qt.Vertical
                    spacing: 16

                    NoticeText {
                        objectName: "stripe-status"
                        text: overlay.statusText
                        serial: overlay.statusSerial
                        font.pixelSize: 14
                        color: Colors.slate800
                        horizontalAlignment: Text.AlignHCenter
                    }

                    TextField {
                        id: swipeField
                        objectName: "stripe-swipe-field"
                        placeholderText: qsTranslate("AppWindow", "Deslice la tarjeta aquí...")
                        Accessible.role: Accessible.EditableText
                        Accessible.name: qsTranslate("AppWindow", "Datos de la banda magnética")
                        BoxLayout.fixedHeight: 40
                        BoxLayout.minimumWidth: 0
                        onAccepted: {
                            const raw = text
                            overlay.dataReceived(raw)
                            text = ""
                        }
                        Component.onCompleted: forceActiveFocus()
                    }

                    Loader {
                        objectName: "stripe-raw-panel"
                        active: overlay.rawData !== ""
                        // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
                        // qmllint disable unqualified
                        sourceComponent: StripeResultPanel {
                            heading: qsTranslate("AppWindow", "Datos crudos:")
                            value: overlay.rawData
                            boxColor: Colors.slate100
                            boxPadding: 8
                            valueFamily: "Courier New"
                            valueSize: 11
                            valueColor: Colors.slate800
                        }
                        // qmllint enable unqualified
                    }

                    Loader {
                        objectName: "stripe-decoded-panel"
                        active: overlay.decodedText !== ""
                        // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
                        // qmllint disable unqualified
                        sourceComponent: StripeResultPanel {
                            heading: qsTranslate("AppWindow", "Paciente decodificado:")
                            value: overlay.decodedText
                            boxColor: Colors.emerald100
                            boxPadding: 10
                            valueSize: 12
                            valueColor: Colors.emerald800
                        }
                        // qmllint enable unqualified
                    }
                }
            }

            BoxLayout {
                objectName: "stripe-button-row"
                orientation: Qt.Horizontal
                alignment: BoxLayout.End
                BoxLayout.fixedHeight: 36
                BoxLayout.verticalStretch: 0

                Button {
                    objectName: "stripe-close-button"
                    text: qsTranslate("AppWindow", "Cerrar")
                    highlighted: true
                    BoxLayout.fixedHeight: 36
                    BoxLayout.minimumWidth: Math.max(32, implicitWidth)
                    onClicked: overlay.closeRequested()
                }
            }
        }
    }
}
