import QtQuick
import Dosario.Core

// The key-figure card: a bold title with an info icon (its tooltip explains the figure), the
// figure itself, a 140 px sparkline with four gridlines and value labels whose hover marks the
// nearest data point, the period under the chart, and a "Más información" link. A click on the
// card or on the link raises `clicked`; the optional close button raises `closeClicked` only.
// The sparkline and the points come in a 100 × 100 box (y downwards; y 0 is `maxValue`).
Rectangle {
    id: root

    property string title: ""
    // Whether the title may be narrower than its text (it is then cut short with "…"), so that
    // cards side by side fit a narrow row; by default the card is at least as wide as its title.
    property bool titleShrinks: false
    property string value: ""
    property string infoText: ""
    // Not drawn: a longer text that the placing screen hands on with the card.
    property string description: ""
    property string sparklinePath: ""
    // How many point slots, from slot 0, take part in the hover read-out (0 to 6).
    property int pointCount: 0
    property string point0Label: ""
    property string point0Value: ""
    property real point0X: 0
    property real point0Y: 0
    property string point1Label: ""
    property string point1Value: ""
    property real point1X: 0
    property real point1Y: 0
    property string point2Label: ""
    property string point2Value: ""
    property real point2X: 0
    property real point2Y: 0
    property string point3Label: ""
    property string point3Value: ""
    property real point3X: 0
    property real point3Y: 0
    property string point4Label: ""
    property string point4Value: ""
    property real point4X: 0
    property real point4Y: 0
    property string point5Label: ""
    property string point5Value: ""
    property real point5X: 0
    property real point5Y: 0
    property real maxValue: 100
    property string valueSuffix: ""
    property string startLabel: "30 may"
    property string endLabel: "5 jun"
    property bool closable: false

    signal clicked()
    signal closeClicked()

    readonly property var pointLabels: [point0Label, point1Label, point2Label, point3Label,
                                        point4Label, point5Label]
    readonly property var pointValues: [point0Value, point1Value, point2Value, point3Value,
                                        point4Value, point5Value]
    readonly property var pointXs: [point0X, point1X, point2X, point3X, point4X, point5X]
    readonly property var pointYs: [point0Y, point1Y, point2Y, point3Y, point4Y, point5Y]

    // The pointer over the chart area, in box units (0 to 100 across the chart).
    readonly property real pointerX: chartArea.width > 0 ? chartTouch.mouseX / chartArea.width * 100
                                                         : 0
    readonly property int hoverIndex: nearestSlot(pointerX)
    readonly property bool slotShown: hoverIndex >= 0 && hoverIndex <= 5
    readonly property string hoverLabel: slotShown ? pointLabels[hoverIndex] : ""
    readonly property string hoverValue: slotShown ? pointValues[hoverIndex] : ""
    readonly property real hoverX: slotShown ? pointXs[hoverIndex] : 0
    readonly property real hoverY: slotShown ? pointYs[hoverIndex] : 0
    readonly property real hoverXPx: chartArea.width * hoverX / 100

    // The slot, among the first `pointCount` (at most six), whose x is nearest to x; the lowest
    // index on a tie, slot 0 for fewer than two points.
    function nearestSlot(x: real): int {
        const n = Math.min(pointCount, 6)
        if (n < 2)
            return 0
        let best = 0
        for (let k = 1; k < n; ++k) {
            if (Math.abs(pointXs[k] - x) < Math.abs(pointXs[best] - x))
                best = k
        }
        return best
    }

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    BoxLayout.minimumWidth: column.minimumWidth
    BoxLayout.minimumHeight: column.minimumHeight
    color: Colors.white
    border.width: 1
    border.color: Colors.slate200
    radius: 12

    MouseArea {
        objectName: "card-touch"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }

    BoxLayout {
        id: column
        anchors.fill: parent
        orientation: Qt.Vertical
        padding: 16
        spacing: 12

        // The tooltips of the header and the chart row are drawn over the rows that follow.
        BoxLayout {
            objectName: "header-row"
            z: 2
            orientation: Qt.Horizontal
            spacing: 8
            alignment: BoxLayout.SpaceBetween

            BoxLayout {
                objectName: "title-group"
                orientation: Qt.Horizontal
                spacing: 6
                alignment: BoxLayout.Start

                Text {
                    objectName: "title"
                    BoxLayout.minimumWidth: root.titleShrinks ? 0 : NaN
                    text: root.title
                    textFormat: Text.PlainText
                    elide: root.titleShrinks ? Text.ElideRight : Text.ElideNone
                    font.pixelSize: 13
                    font.weight: 700
                    color: Colors.slate800
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                Item {
                    id: iconBox
                    objectName: "info-icon-box"
                    BoxLayout.fixedWidth: 14
                    BoxLayout.fixedHeight: 14

                    Image {
                        objectName: "info-icon"
                        x: 1
                        y: 1
                        width: 12
                        height: 12
                        sourceSize.width: 24
                        sourceSize.height: 24
                        source: "../assets/info.svg"
                        layer.enabled: Effects.shadersRun(GraphicsInfo.api)
                        layer.effect: ColorTint { color: Colors.slate500 }
                        Accessible.role: Accessible.Graphic
                    }

                    MouseArea {
                        id: infoTouch
                        objectName: "info-touch"
                        width: 14
                        height: 14
                        hoverEnabled: true
                        cursorShape: Qt.WhatsThisCursor
                    }

                    Loader {
                        objectName: "info-tooltip"
                        active: infoTouch.containsMouse
                        x: -80
                        y: 18
                        // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
                        // qmllint disable unqualified
                        sourceComponent: Rectangle {
                            width: 255
                            height: infoLabel.height + 16
                            radius: 4
                            color: Colors.slate800

                            Text {
                                id: infoLabel
                                x: 8
                                y: 8
                                width: 239
                                text: root.infoText
                                textFormat: Text.PlainText
                                wrapMode: Text.WordWrap
                                font.pixelSize: 10
                                color: Colors.white
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                        }
                        // qmllint enable unqualified
                    }
                }
            }
        }

        Text {
            objectName: "value"
            text: root.value
            textFormat: Text.PlainText
            font.pixelSize: 22
            font.weight: 700
            color: Colors.slate900
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        BoxLayout {
            objectName: "chart-row"
            z: 1
            orientation: Qt.Horizontal
            spacing: 8
            BoxLayout.fixedHeight: 140

            Item {
                id: chartArea
                objectName: "chart-area"
                BoxLayout.horizontalStretch: 1
                BoxLayout.minimumWidth: 0

                ChartGridlines {
                    width: chartArea.width
                    height: 140
                }

                ViewBoxPath {
                    objectName: "sparkline"
                    width: chartArea.width
                    height: 140
                    commands: root.sparklinePath
                    strokeColor: Colors.violet500
                    strokeWidth: 2.5
                }

                MouseArea {
                    id: chartTouch
                    objectName: "chart-touch"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                }

                Loader {
                    objectName: "hover-layer"
                    active: chartTouch.containsMouse && root.pointCount > 0
                    // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
                    // qmllint disable unqualified
                    sourceComponent: Item {
                        Rectangle {
                            objectName: "hover-guide"
                            x: root.hoverXPx - 0.5
                            width: 1
                            height: 140
                            color: Colors.slate300
                        }

                        Rectangle {
                            objectName: "hover-marker"
                            x: root.hoverXPx - 5
                            y: root.hoverY / 100 * 140 - 5
                            width: 10
                            height: 10
                            radius: 5
                            color: Colors.violet500
                            border.width: 2
                            border.color: Colors.white
                        }

                        Item {
                            objectName: "point-tooltip"
                            x: Math.min(Math.max(root.hoverXPx - 65, 0), chartArea.width - 130)
                            y: root.hoverY / 100 * 140 + 14
                            width: 130
                            height: 42

                            CardShadow {
                                anchors.fill: parent
                                radius: 6
                                blur: 8
                                color: Colors.tooltipShadow
                            }

                            Rectangle {
                                anchors.fill: parent
                                color: Colors.white
                                border.width: 1
                                border.color: Colors.slate200
                                radius: 6
                            }

                            BoxLayout {
                                width: 130
                                height: 42
                                orientation: Qt.Vertical
                                leftPadding: 10
                                rightPadding: 10
                                topPadding: 5
                                bottomPadding: 5
                                spacing: 2

                                Text {
                                    objectName: "point-label"
                                    text: root.hoverLabel
                                    textFormat: Text.PlainText
                                    font.pixelSize: 11
                                    font.weight: 700
                                    color: Colors.slate800
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: text
                                }

                                BoxLayout {
                                    orientation: Qt.Horizontal
                                    spacing: 4
                                    alignment: BoxLayout.Start

                                    Item {
                                        BoxLayout.fixedWidth: 8

                                        Rectangle {
                                            objectName: "legend-mark"
                                            y: (parent.height - 3) / 2
                                            width: 8
                                            height: 3
                                            radius: 1
                                            color: Colors.violet500
                                        }
                                    }

                                    Text {
                                        objectName: "point-value"
                                        text: root.hoverValue
                                        textFormat: Text.PlainText
                                        font.pixelSize: 10
                                        color: Colors.slate500
                                        verticalAlignment: Text.AlignVCenter
                                        Accessible.role: Accessible.StaticText
                                        Accessible.name: text
                                    }
                                }
                            }
                        }
                    }
                    // qmllint enable unqualified
                }
            }

            ChartScale {
                objectName: "value-column"
                maxValue: root.maxValue
                valueSuffix: root.valueSuffix
            }
        }

        ChartDateRow {
            objectName: "date-row"
            startLabel: root.startLabel
            endLabel: root.endLabel
        }

        Rectangle {
            objectName: "divider"
            color: Colors.slate100
            BoxLayout.fixedHeight: 1
        }

        BoxLayout {
            objectName: "link-row"
            orientation: Qt.Horizontal
            alignment: BoxLayout.End

            Text {
                objectName: "link"
                text: qsTranslate("IndicatorCard", "Más información")
                font.pixelSize: 11
                font.weight: 600
                color: linkTouch.containsMouse ? Colors.indigo800 : Colors.indigo600
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text

                MouseArea {
                    id: linkTouch
                    objectName: "link-touch"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.clicked()
                }
            }
        }
    }

    Loader {
        objectName: "close-button"
        active: root.closable
        x: root.width - 24
        y: 8
        // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
        // qmllint disable unqualified
        sourceComponent: Rectangle {
            width: 18
            height: 18
            radius: 9
            color: closeTouch.containsMouse ? Colors.red300 : Colors.red200

            Text {
                anchors.centerIn: parent
                text: "×"
                font.pixelSize: 12
                font.weight: 700
                color: Colors.red500
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            MouseArea {
                id: closeTouch
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.closeClicked()
            }
        }
        // qmllint enable unqualified
    }
}
