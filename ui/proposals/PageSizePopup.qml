pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The rows-per-page pop-up under the pager's size box: 10, 25, 50 and 100, the current size bold
// on a faint tint. A choice asks OrderingState.setProposalPageSize and closes the pop-up; any
// other click or Escape closes it too.
PlacedPopup {
    id: root

    accessibleName: qsTranslate("MainView", "Filas por página")
    placeX: 0
    placeY: 30
    width: 64
    // Four 24 px options, 2 px apart, 2 px in from the top and the bottom: 106.
    height: 2 + 4 * 24 + 3 * 2 + 2
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: null

    // The card's id is used inside the content only; creating it at once is intended.
    // qmllint disable deferred-property-id
    contentItem: Item {
        CardShadow {
            anchors.fill: card
            radius: 8
            blur: 8
            color: Colors.popupShadowFaint
        }

        Rectangle {
            id: card
            objectName: "page-size-card"
            anchors.fill: parent
            radius: 8
            color: Colors.white
            border.width: 1
            border.color: Colors.slate200

            BoxLayout {
                objectName: "page-size-options"
                width: 64
                height: root.height
                orientation: Qt.Vertical
                alignment: BoxLayout.Stretch
                padding: 2
                spacing: 2

                Repeater {
                    model: [10, 25, 50, 100]

                    Rectangle {
                        id: option
                        required property int modelData
                        readonly property bool selected: Math.abs(OrderingState.proposalPageSize
                                                                  - modelData) < 0.000001

                        objectName: "page-size-option-" + modelData
                        width: 60
                        height: 24
                        radius: 2
                        color: optionTouch.containsMouse ? Colors.brandTint8
                             : selected ? Colors.brandShade : Colors.transparent
                        BoxLayout.fixedHeight: 24

                        Text {
                            x: 8
                            y: (24 - height) / 2
                            text: String(option.modelData)
                            font.family: "Segoe UI"
                            font.pixelSize: 11
                            font.weight: option.selected ? 700 : 400
                            color: option.selected ? Colors.brand : Colors.slate800
                            verticalAlignment: Text.AlignVCenter
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }

                        MouseArea {
                            id: optionTouch
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                OrderingState.setProposalPageSize(option.modelData)
                                root.close()
                            }
                        }
                    }
                }
            }
        }
    }
    // qmllint enable deferred-property-id
}
