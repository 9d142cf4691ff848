import QtQuick
import Dosario.Core
import Dosario.Widgets

// The pointer marker of the gross volume chart: while the pointer is over the plot, a guide
// line, a dot on the nearest of the seven sample points and a card with that point's day and
// amount, jumping from sample to sample. Fills the plot; `chartHeight` is the chart's height.
MouseArea {
    id: root

    property string period: ""
    property real chartHeight: height

    // The pointer's x in percent of the plot width (not clamped), and what it snaps to.
    readonly property real hoverPosition: width > 0 ? mouseX / width * 100 : 0
    readonly property int sampleIndex: PerformanceFigures.snapIndex(hoverPosition)
    readonly property real markerX: PerformanceFigures.samplePoints[sampleIndex] / 100 * width
    readonly property real markerLevel: PerformanceFigures.markerLevel(period, sampleIndex)
    readonly property real markerY: markerLevel / 100 * chartHeight
    readonly property string hoverDay: PerformanceFigures.hoverDays[sampleIndex]
    readonly property string hoverAmount: PerformanceFigures.hoverAmount(period, sampleIndex)

    hoverEnabled: true
    cursorShape: Qt.PointingHandCursor
    acceptedButtons: Qt.NoButton

    // The marker's parts read this file's ids; Qt 6.4's Loader cannot create bound components.
    // qmllint disable unqualified
    Loader {
        objectName: "gross-volume-hover-line"
        active: root.containsMouse
        sourceComponent: Rectangle {
            x: root.markerX - 0.5
            width: 1
            height: root.chartHeight
            color: Colors.slate300
        }
    }

    Loader {
        objectName: "gross-volume-hover-dot"
        active: root.containsMouse
        sourceComponent: Rectangle {
            x: root.markerX - 5
            y: root.markerY - 5
            width: 10
            height: 10
            radius: 5
            color: Colors.indigo400
            border.width: 2
            border.color: Colors.white
        }
    }

    Loader {
        objectName: "gross-volume-tooltip"
        active: root.containsMouse
        sourceComponent: Item {
            x: Math.min(Math.max(root.markerX - 70, 0), root.width - 140)
            y: root.markerY + 14
            width: 140
            height: 42

            CardShadow {
                anchors.fill: card
                radius: 6
                blur: 8
                color: Colors.tooltipShadow
            }

            Rectangle {
                id: card
                anchors.fill: parent
                color: Colors.white
                border.width: 1
                border.color: Colors.slate200
                radius: 6
            }

            BoxLayout {
                x: 10
                width: 120
                height: 42
                orientation: Qt.Vertical
                topPadding: 5
                bottomPadding: 5
                spacing: 2
                alignment: BoxLayout.Start

                Text {
                    objectName: "gross-volume-tooltip-day"
                    text: root.hoverDay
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
                            y: (parent.height - 3) / 2
                            width: 8
                            height: 3
                            radius: 1
                            color: Colors.indigo400
                        }
                    }

                    Text {
                        objectName: "gross-volume-tooltip-amount"
                        text: root.hoverAmount
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        color: Colors.slate500
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
