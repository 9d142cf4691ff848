import QtQuick
import Dosario.Core
import Dosario.Widgets

// The chart of the indicator detail: a canvas with four gridlines and the violet trend line, the
// value column on its right, and, while the pointer is over the canvas, a guide, a dot and a
// tooltip on the chart point nearest to the pointer's x. The trend line's 100 × 100 box is
// fitted uniformly and centred on the canvas; the hovered point goes through the same fit, so
// the marks sit on the drawn line.
BoxLayout {
    id: root

    property string trendPath: ""
    property real axisMax: 100
    property string unit: ""
    // How many of the six points the pointer can pick; the marks show only while it is above 0.
    property int pointCount: 6
    // The six points: date label, value text, and x and y in percent of the box (y from the top).
    property var pointDates: ["", "", "", "", "", ""]
    property var pointValues: ["", "", "", "", "", ""]
    property var pointXs: [0, 0, 0, 0, 0, 0]
    property var pointYs: [0, 0, 0, 0, 0, 0]

    readonly property real canvasWidth: canvas.width
    readonly property real chartHeight: height
    // The pointer over the canvas in percent of its width, and the point nearest to it.
    readonly property real pointerXPercent: canvas.width > 0
                                            ? Math.fround(hoverArea.mouseX / canvas.width * 100)
                                            : 0
    readonly property int hoveredPoint: ChartPoints.nearest(pointXs, pointCount, pointerXPercent)
    readonly property int shownPoint: hoveredPoint >= 0 && hoveredPoint <= 4 ? hoveredPoint : 5
    readonly property real hoverXPercent: pointXs[shownPoint] ?? 0
    readonly property real hoverYPercent: pointYs[shownPoint] ?? 0
    readonly property string hoverDate: pointDates[shownPoint] ?? ""
    readonly property string hoverValue: pointValues[shownPoint] ?? ""
    // The hovered point on the canvas, through the trend line's fit.
    readonly property point hoverPoint: trendLine.mapPoint(Qt.point(hoverXPercent, hoverYPercent))
    readonly property real hoverX: hoverPoint.x
    readonly property real hoverY: hoverPoint.y
    readonly property bool marksShown: hoverArea.containsMouse && pointCount > 0

    orientation: Qt.Horizontal
    spacing: 12

    Item {
        id: canvas
        objectName: "chart-canvas"
        BoxLayout.horizontalStretch: 1
        BoxLayout.verticalStretch: 1
        BoxLayout.minimumWidth: 0
        BoxLayout.preferredWidth: 0
        BoxLayout.minimumHeight: 0
        BoxLayout.preferredHeight: 0

        ChartGridlines {
            objectName: "grid-lines"
            width: canvas.width
            span: canvas.height
            lineColor: Colors.slate200
        }

        ViewBoxPath {
            id: trendLine
            objectName: "trend-line"
            width: canvas.width
            height: canvas.height
            commands: root.trendPath
            fit: "uniform"
            strokeColor: Colors.violet500
            strokeWidth: 3.5
        }

        MouseArea {
            id: hoverArea
            objectName: "hover-area"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
        }

        Loader {
            objectName: "hover-guide"
            active: root.marksShown
            x: root.hoverX - 0.5
            // Reads this file's ids; Qt 6.4's Loader cannot create bound components.
            // qmllint disable unqualified
            sourceComponent: Rectangle {
                width: 1
                height: canvas.height
                color: Colors.slate300
            }
            // qmllint enable unqualified
        }

        Loader {
            objectName: "hover-dot"
            active: root.marksShown
            x: root.hoverX - 6
            y: root.hoverY - 6
            sourceComponent: Rectangle {
                width: 12
                height: 12
                radius: 6
                color: Colors.violet500
                border.width: 2
                border.color: Colors.white
            }
        }

        Loader {
            objectName: "hover-tooltip"
            active: root.marksShown
            // qmllint disable unqualified
            sourceComponent: IndicatorHoverTooltip {
                hoverX: root.hoverX
                hoverY: root.hoverY
                hoverDate: root.hoverDate
                hoverValue: root.hoverValue
                canvasWidth: canvas.width
            }
            // qmllint enable unqualified
        }
    }

    ChartScale {
        objectName: "axis-column"
        maxValue: root.axisMax
        valueSuffix: root.unit
        columnHeight: NaN
        labelWidth: 55
        labelSize: 11
        labelNames: ["axis-label-1", "axis-label-2", "axis-label-3", "axis-label-4"]
    }
}
