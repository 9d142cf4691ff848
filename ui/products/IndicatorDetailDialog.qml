import QtQuick
import Dosario.Core
import Dosario.Widgets

// The detail of one key figure, over the whole products screen: a centred 650 × 420 card with
// the title and a round close button, the description in a light box, the value in large
// figures, the chart with its value column and hover read-out, and the period's first and last
// dates under the chart. A click anywhere but on the close button or the chart canvas closes it,
// like the close button: both raise `closeRequested`.
Item {
    id: root

    property string title: ""
    property string description: ""
    property string value: ""
    property string trendPath: ""
    property real axisMax: 100
    property string unit: ""
    property int pointCount: 6
    property var pointDates: ["", "", "", "", "", ""]
    property var pointValues: ["", "", "", "", "", ""]
    property var pointXs: [0, 0, 0, 0, 0, 0]
    property var pointYs: [0, 0, 0, 0, 0, 0]
    property string startLabel: ""
    property string endLabel: ""

    signal closeRequested()

    // The card is centred on the screen, and moved inside the window where that does not fit.
    readonly property point cardSpot: PopupPlacement.itemPosition(card, (width - 650) / 2,
                                                                  (height - 420) / 2,
                                                                  Window.contentItem, null)
    readonly property real cardX: cardSpot.x
    readonly property real cardY: cardSpot.y

    MouseArea {
        objectName: "dismiss-area"
        anchors.fill: parent
        onClicked: root.closeRequested()
    }

    CardShadow {
        objectName: "card-shadow"
        x: root.cardX
        y: root.cardY
        width: 650
        height: 420
        radius: 16
        blur: 24
        color: Colors.indicatorDialogShadow
    }

    Rectangle {
        id: card
        objectName: "card"
        Accessible.role: Accessible.Dialog
        Accessible.name: root.title
        x: root.cardX
        y: root.cardY
        width: 650
        height: 420
        color: Colors.white
        border.width: 1
        border.color: Colors.slate200
        radius: 16

        BoxLayout {
            objectName: "card-column"
            anchors.fill: parent
            orientation: Qt.Vertical
            padding: 24
            spacing: 16

            BoxLayout {
                objectName: "header-row"
                orientation: Qt.Horizontal
                alignment: BoxLayout.SpaceBetween

                Text {
                    objectName: "title-text"
                    text: root.title
                    textFormat: Text.PlainText
                    font.pixelSize: 18
                    font.weight: 700
                    color: Colors.slate800
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                Rectangle {
                    objectName: "close-button"
                    BoxLayout.fixedWidth: 28
                    BoxLayout.fixedHeight: 28
                    radius: 14
                    color: closeTouch.containsMouse ? Colors.slate100 : Colors.transparent

                    Image {
                        objectName: "close-icon"
                        x: 7
                        y: 7
                        width: 14
                        height: 14
                        sourceSize.width: 28
                        sourceSize.height: 28
                        source: "../assets/icons/cross.svg"
                        layer.enabled: Effects.shadersRun(GraphicsInfo.api)
                        layer.effect: ColorTint { color: Colors.slate500 }
                        Accessible.role: Accessible.Graphic
                    }

                    MouseArea {
                        id: closeTouch
                        objectName: "close-touch"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.closeRequested()
                    }
                }
            }

            Rectangle {
                objectName: "description-box"
                implicitHeight: descriptionLayout.preferredHeight
                BoxLayout.minimumHeight: descriptionLayout.minimumHeight
                color: Colors.slate50
                border.width: 1
                border.color: Colors.slate200
                radius: 6

                BoxLayout {
                    id: descriptionLayout
                    objectName: "description-layout"
                    anchors.fill: parent
                    orientation: Qt.Vertical
                    padding: 10

                    Text {
                        objectName: "description-text"
                        width: 582
                        text: root.description
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.pixelSize: 11
                        color: Colors.slate600
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }

            Text {
                objectName: "value-text"
                text: root.value
                textFormat: Text.PlainText
                font.pixelSize: 32
                font.weight: 700
                color: Colors.slate900
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            IndicatorDetailChart {
                id: chart
                objectName: "chart-row"
                BoxLayout.verticalStretch: 1
                trendPath: root.trendPath
                axisMax: root.axisMax
                unit: root.unit
                pointCount: root.pointCount
                pointDates: root.pointDates
                pointValues: root.pointValues
                pointXs: root.pointXs
                pointYs: root.pointYs
            }

            BoxLayout {
                objectName: "footer-row"
                orientation: Qt.Horizontal
                alignment: BoxLayout.SpaceBetween
                rightPadding: 67

                Text {
                    objectName: "footer-start-text"
                    text: root.startLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: Colors.slate500
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                Text {
                    objectName: "footer-end-text"
                    text: root.endLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: Colors.slate500
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
