import QtQuick
import QtQuick.Controls

// A two-entry pop-up card: drop shadow, white bordered card, two rows with a hover fill and a
// separator. Each row closes the pop-up before it reports its click.
PlacedPopup {
    id: root

    property string firstText: ""
    property string secondText: ""
    // What assistive technology reads for each row: the row's text unless a fixed label is set.
    property string firstLabel: firstText
    property string secondLabel: secondText
    property color firstColor: Colors.slate800
    property color secondColor: Colors.red500
    property real rowHeight: 40
    property real rowRadius: 4
    property real labelSize: 14

    signal firstTriggered()
    signal secondTriggered()

    width: 220
    height: 4 + rowHeight + 1 + rowHeight + 4
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: null

    // The card's id is used inside the content only; creating it at once is intended.
    // qmllint disable deferred-property-id
    contentItem: Item {
        CardShadow {
            anchors.fill: card
            radius: 8
            blur: 16
            color: Colors.menuShadow
        }

        Rectangle {
            id: card
            objectName: "menu-card"
            anchors.fill: parent
            color: Colors.white
            border.width: 1
            border.color: Colors.slate200
            radius: 8

            // A click inside the card but outside the rows closes it as well.
            MouseArea {
                anchors.fill: parent
                onClicked: root.close()
            }

            Rectangle {
                objectName: "first-row"
                x: 4
                y: 4
                width: card.width - 8
                height: root.rowHeight
                radius: root.rowRadius
                color: firstTouch.containsMouse ? Colors.slate100 : Colors.transparent

                Text {
                    objectName: "first-label"
                    x: 12
                    y: (parent.height - height) / 2
                    text: root.firstText
                    font.family: "Segoe UI"
                    font.pixelSize: root.labelSize
                    color: root.firstColor
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.firstLabel
                }

                MouseArea {
                    id: firstTouch
                    objectName: "first-touch"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        root.close()
                        root.firstTriggered()
                    }
                }
            }

            Rectangle {
                objectName: "row-separator"
                x: 4
                y: 4 + root.rowHeight
                width: card.width - 8
                height: 1
                color: Colors.slate100
            }

            Rectangle {
                objectName: "second-row"
                x: 4
                y: 4 + root.rowHeight + 1
                width: card.width - 8
                height: root.rowHeight
                radius: root.rowRadius
                color: secondTouch.containsMouse ? Colors.slate100 : Colors.transparent

                Text {
                    objectName: "second-label"
                    x: 12
                    y: (parent.height - height) / 2
                    text: root.secondText
                    font.family: "Segoe UI"
                    font.pixelSize: root.labelSize
                    color: root.secondColor
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.secondLabel
                }

                MouseArea {
                    id: secondTouch
                    objectName: "second-touch"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        root.close()
                        root.secondTriggered()
                    }
                }
            }
        }
    }
}
