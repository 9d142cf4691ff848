pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.Widgets

// The pop-up list of a column filter: a scrollable column of option rows under the filter box
// (above it, or moved in, where the window has no room below).
// It closes on the next click, inside or outside it, or on Escape; a row's click reports the
// row's value. It takes the keyboard focus while it is open, so that assistive technology hears
// it open, by its name (the column's heading): a menu of choices, whose options (a provider's
// name of three words) a screen reader would otherwise read as a dialog's message.
PlacedPopup {
    id: root

    // The options: texts (an array or a StringListModel), or {key, label} records with `keyed`.
    property var options: []
    property bool keyed: false
    property real rowHeight: 30
    property real labelFontSize: 12

    signal picked(string value)

    accessibleRole: Accessible.PopupMenu
    placeX: 0
    placeY: 28
    padding: 0
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: null

    // Ids inside the content are meant to exist from the start.
    // qmllint disable deferred-property-id
    contentItem: Item {
        CardShadow {
            anchors.fill: parent
            radius: 6
            blur: 12
            color: Colors.popupShadow
        }

        Rectangle {
            objectName: "popup-frame"
            anchors.fill: parent
            color: Colors.white
            border.width: 1.5
            border.color: Colors.slate200
            radius: 6

            // A click between the rows closes the pop-up without a choice.
            MouseArea {
                anchors.fill: parent
                onClicked: root.close()
            }

            NamedScrollView {
                id: view
                objectName: "filter-popup-scroll-view"
                anchors.fill: parent
                contentWidth: Math.max(availableWidth, list.minimumWidth)
                contentHeight: Math.max(root.height, list.minimumHeight)

                BoxLayout {
                    id: list
                    objectName: "filter-option-list"
                    width: view.contentWidth
                    height: view.contentHeight
                    orientation: Qt.Vertical
                    padding: 4
                    spacing: 2

                    Repeater {
                        model: root.options

                        FilterOptionRow {
                            required property var modelData

                            label: root.keyed ? modelData.label : modelData
                            key: root.keyed ? modelData.key : modelData
                            rowHeight: root.rowHeight
                            labelFontSize: root.labelFontSize
                            onPicked: value => root.picked(value)
                        }
                    }
                }
            }
        }
    }
}
