pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The three view-mode buttons of the catalogue's toolbar: list, detailed and panel. A click
// shows that layout and sets the result limit back to the layout's first block (100, 50, 100),
// also on the button already selected.
Rectangle {
    id: root
    objectName: "view-mode-switch"

    implicitWidth: buttons.implicitWidth
    BoxLayout.minimumWidth: buttons.minimumWidth
    color: Colors.white
    border.width: 1
    border.color: Colors.slate200
    radius: 8

    // One button: its key, the limit it sets and its glyph.
    component ModeButton: Rectangle {
        id: button

        property string mode: ""
        property int limit: 100
        readonly property bool selected: DrugsState.viewMode === mode
        readonly property color glyphColor: selected ? Colors.brand : Colors.slate400
        default property alias glyph: glyphBox.data

        BoxLayout.fixedWidth: 36
        BoxLayout.fixedHeight: 30
        color: selected ? Colors.slate100 : touch.containsMouse ? Colors.slate50 : Colors.transparent

        Item {
            id: glyphBox
            objectName: button.mode + "-mode-icon"
            x: (36 - width) / 2
            y: (30 - height) / 2
            width: button.mode === "panel" ? 12 : 14
            height: button.mode === "panel" ? 12 : 10
        }

        MouseArea {
            id: touch
            objectName: button.mode + "-mode-touch"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                DrugsState.viewMode = button.mode
                DrugsState.resultLimit = button.limit
            }
        }
    }

    component Divider: Rectangle {
        objectName: "view-mode-divider"
        BoxLayout.fixedWidth: 1
        color: Colors.slate200
    }

    BoxLayout {
        id: buttons
        anchors.fill: parent
        orientation: Qt.Horizontal
        padding: 1

        ModeButton {
            id: listButton
            objectName: "list-mode-button"
            mode: "list"
            limit: 100

            Repeater {
                model: 3
                Rectangle {
                    required property int index
                    objectName: "list-mode-icon-bar"
                    y: index * 4.5
                    width: 14
                    height: 1.5
                    color: listButton.glyphColor
                }
            }
        }

        Divider {}

        ModeButton {
            id: detailedButton
            objectName: "detailed-mode-button"
            mode: "detailed"
            limit: 50

            Repeater {
                model: 3
                Item {
                    required property int index
                    objectName: "detailed-mode-icon-row"
                    y: index * 4.5
                    width: 14
                    height: 1.5

                    Rectangle {
                        objectName: "detailed-mode-icon-dot"
                        width: 3
                        height: 1.5
                        color: detailedButton.glyphColor
                    }
                    Rectangle {
                        objectName: "detailed-mode-icon-bar"
                        x: 6
                        width: 8
                        height: 1.5
                        color: detailedButton.glyphColor
                    }
                }
            }
        }

        Divider {}

        ModeButton {
            id: panelButton
            objectName: "panel-mode-button"
            mode: "panel"
            limit: 100

            Repeater {
                model: 4
                Rectangle {
                    required property int index
                    objectName: "panel-mode-icon-square"
                    x: (index % 2) * 7
                    y: Math.floor(index / 2) * 7
                    width: 5
                    height: 5
                    color: panelButton.glyphColor
                }
            }
        }
    }
}
