pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The catalogue's sort menu: six orders, the current one marked violet. A press outside closes
// it; a click inside closes it at the release, and on an order also chooses that order.
PlacedPopup {
    id: root
    objectName: "sort-menu"
    accessibleName: qsTranslate("DrugsView", "Ordenar por...")

    // The sort keys in menu order: { key, label } (the labels are translated as "DrugsView"
    // texts).
    property var options: []

    // An order was chosen (the menu has closed).
    signal chosen(string key)

    placeX: 0
    placeY: 36
    width: 180
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: null

    // Ids inside the content are meant to exist from the start.
    // qmllint disable deferred-property-id
    contentItem: Item {
        implicitWidth: 180
        implicitHeight: rows.implicitHeight

        CardShadow {
            objectName: "sort-menu-shadow"
            anchors.fill: frame
            radius: 8
            blur: 8
            color: Colors.menuShadow
        }

        Rectangle {
            id: frame
            objectName: "sort-menu-frame"
            anchors.fill: parent
            color: Colors.white
            border.width: 1
            border.color: Colors.slate200
            radius: 8

            // A click in the padding or between the rows closes the menu and chooses nothing.
            MouseArea {
                anchors.fill: parent
                onClicked: root.close()
            }

            BoxLayout {
                id: rows
                anchors.fill: parent
                orientation: Qt.Vertical
                padding: 4
                spacing: 2

                Repeater {
                    model: root.options

                    Rectangle {
                        id: option
                        required property var modelData
                        readonly property bool current: DrugsState.sortKey === modelData.key

                        objectName: "sort-option"
                        BoxLayout.fixedHeight: 30
                        radius: 8
                        color: optionTouch.containsMouse ? Colors.slate100
                            : current ? Colors.violet50 : Colors.transparent

                        Text {
                            objectName: "sort-option-label"
                            x: 10
                            y: (30 - height) / 2
                            width: implicitWidth
                            height: implicitHeight
                            text: qsTranslate("DrugsView", option.modelData.label)
                            font.pixelSize: 12
                            color: option.current ? Colors.violet600 : Colors.slate800
                            verticalAlignment: Text.AlignVCenter
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }

                        MouseArea {
                            id: optionTouch
                            objectName: "sort-option-touch"
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                root.close()
                                root.chosen(option.modelData.key)
                            }
                        }
                    }
                }
            }
        }
    }
}
