import QtQuick
import Dosario.Core
import Dosario.State
import Dosario.Widgets

// The row that opens one proposal of the detail table: its date and time, its number and a badge
// with the number of its lines ("12 art."). A click anywhere opens the detailed proposal view.
Rectangle {
    id: root

    property string proposalCreated: ""
    property string proposalNumber: ""
    property int lineCount: 0

    height: 40
    color: Colors.transparent

    MouseArea {
        objectName: "group-touch"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: OrderingState.setProposalSearchActive(true)
    }

    BoxLayout {
        objectName: "group-layout"
        anchors.fill: parent
        orientation: Qt.Horizontal
        leftPadding: 8
        rightPadding: 24

        Item {
            BoxLayout.fixedWidth: 32
            BoxLayout.horizontalStretch: 1
        }

        Item {
            objectName: "date-cell"
            BoxLayout.fixedWidth: 200
            BoxLayout.horizontalStretch: 1

            Text {
                objectName: "group-date"
                x: 8
                height: 40
                text: root.proposalCreated
                textFormat: Text.PlainText
                font.family: "Segoe UI"
                font.pixelSize: 13
                font.weight: 700
                color: Colors.slate800
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Item {
            objectName: "number-cell"
            BoxLayout.horizontalStretch: 1

            Text {
                objectName: "group-number"
                x: 8
                height: 40
                text: root.proposalNumber
                textFormat: Text.PlainText
                font.family: "Segoe UI"
                font.pixelSize: 13
                font.weight: 700
                color: Colors.slate800
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Item {
            objectName: "count-cell"
            BoxLayout.fixedWidth: 80
            BoxLayout.horizontalStretch: 1

            Rectangle {
                objectName: "count-badge"
                x: 10
                y: 9
                width: 60
                height: 22
                radius: 11
                color: Colors.mintTint40

                Text {
                    objectName: "count-text"
                    x: (60 - width) / 2
                    y: (22 - height) / 2
                    text: root.lineCount + qsTranslate("OrdersView", " art.")
                    font.pixelSize: 10
                    font.weight: 600
                    color: Colors.brand
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }

    Rectangle {
        objectName: "group-rule"
        y: 39
        width: root.width
        height: 1
        color: Colors.slate100
    }
}
