import QtQuick
import Dosario.Core

// A white card that draws two series over four gridlines: a bold title, the plot with its value
// column, and the start and end labels under the plot. The series are path commands in a
// 100 × 100 box (y downwards; y 0 is `maxValue`, y 100 is 0), stretched over the plot.
Rectangle {
    id: root

    property string title: ""
    property string firstSeriesPath: ""
    property string secondSeriesPath: ""
    property real maxValue: 100
    property string valueSuffix: ""
    property string startLabel: ""
    property string endLabel: ""

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    BoxLayout.minimumWidth: column.minimumWidth
    BoxLayout.minimumHeight: column.minimumHeight
    color: Colors.white
    border.width: 1
    border.color: Colors.slate200
    radius: 12

    BoxLayout {
        id: column
        anchors.fill: parent
        orientation: Qt.Vertical
        padding: 16
        spacing: 12

        Text {
            objectName: "title"
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: 700
            color: Colors.slate800
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        BoxLayout {
            objectName: "chart-row"
            orientation: Qt.Horizontal
            spacing: 8
            BoxLayout.fixedHeight: 140
            BoxLayout.verticalStretch: 1

            Item {
                id: plot
                objectName: "plot-area"
                BoxLayout.horizontalStretch: 1
                BoxLayout.minimumWidth: 0
                BoxLayout.preferredWidth: 0

                ChartGridlines {
                    width: plot.width
                    height: 140
                }

                ViewBoxPath {
                    objectName: "first-series"
                    width: plot.width
                    height: 140
                    commands: root.firstSeriesPath
                    strokeColor: Colors.blue500
                    strokeWidth: 2.5
                }

                ViewBoxPath {
                    objectName: "second-series"
                    width: plot.width
                    height: 140
                    commands: root.secondSeriesPath
                    strokeColor: Colors.red500
                    strokeWidth: 2.5
                }

                MouseArea {
                    objectName: "pointer-area"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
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
    }
}
