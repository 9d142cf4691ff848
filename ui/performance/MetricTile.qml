import QtQuick
import Dosario.Core
import Dosario.Widgets

// A tile of the sales performance screen with one figure and a small line chart: the title, the
// figure (beside a change text when `change` is set), the previous period's line while comparing,
// the chart with its axis labels at the right, the period's dates and the update stamp.
// Children given to a tile are drawn over its line, in the plot area.
Rectangle {
    id: root

    // Prefix of the objectNames of the tile's elements ("gross-volume" → "gross-volume-title").
    property string prefix: ""
    property string title: ""
    property string value: ""
    property string change: ""
    property string previousText: ""
    property bool compareEnabled: false
    // Axis labels from the top: four (top, upper, lower, zero) or two (top, zero).
    property var axisLabels: []
    // Distance of the axis labels' left edge from the chart's right edge.
    property real axisInset: 20
    // The line's distance from each side of the chart; the date row ends twice that early.
    property real lineInset: 14
    property string linePath: ""
    // Drawn in grey over the line while comparing; empty for none.
    property string previousPath: ""
    // The tiles of the second row draw two guide lines and a divider above the footer.
    property bool guideLines: false
    property bool divider: false
    property string startDate: ""
    property string endDate: ""
    property string updateStamp: ""
    property bool moreInfo: true

    default property alias plotContent: plot.data
    readonly property alias chartHeight: chart.height
    readonly property alias plotWidth: plot.width

    color: Colors.white
    border.width: 1
    border.color: Colors.slate200
    radius: 12
    implicitWidth: column.implicitWidth
    BoxLayout.minimumWidth: column.minimumWidth
    BoxLayout.fixedHeight: 250
    BoxLayout.horizontalStretch: 1

    // The loaded parts and the repeated lines read this file's ids; Qt 6.4's Loader cannot
    // create bound components.
    // qmllint disable unqualified
    BoxLayout {
        id: column
        anchors.fill: parent
        orientation: Qt.Vertical
        padding: 16
        spacing: 8

        BoxLayout {
            objectName: root.prefix + "-heading"
            orientation: Qt.Vertical
            spacing: 2

            Text {
                objectName: root.prefix + "-title"
                text: root.title
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: 700
                color: Colors.slate500
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Loader {
                objectName: root.prefix + "-figure"
                sourceComponent: root.change === "" ? plainValue : valueRow
            }

            Loader {
                objectName: root.prefix + "-previous"
                active: root.compareEnabled
                sourceComponent: Text {
                    text: root.previousText
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Colors.slate500
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }

        Item {
            id: chart
            objectName: root.prefix + "-chart"
            BoxLayout.minimumHeight: 0
            BoxLayout.preferredHeight: 0
            BoxLayout.verticalStretch: 1
            BoxLayout.minimumWidth: 0
            BoxLayout.preferredWidth: 0

            Repeater {
                model: root.guideLines ? [0, 1] : []

                Rectangle {
                    required property real modelData
                    objectName: root.prefix + "-guide-line"
                    y: modelData * chart.height
                    width: chart.width
                    height: 1
                    color: Colors.slate100
                }
            }

            Repeater {
                model: root.axisLabels

                Text {
                    required property string modelData
                    required property int index
                    readonly property var fractions: root.axisLabels.length === 4
                                                     ? [-1, 0.33, 0.66, -2] : [-1, -2]
                    readonly property real fraction: fractions[index]
                    objectName: root.prefix + "-axis-" + index
                    x: chart.width - root.axisInset
                    y: fraction === -1 ? 2 : fraction === -2 ? chart.height - 12
                                                             : fraction * chart.height
                    text: modelData
                    textFormat: Text.PlainText
                    font.pixelSize: 9
                    color: Colors.slate400
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            Item {
                id: plot
                objectName: root.prefix + "-plot"
                x: root.lineInset
                width: chart.width - 2 * root.lineInset
                height: chart.height

                ViewBoxPath {
                    objectName: root.prefix + "-line"
                    width: plot.width
                    height: plot.height
                    commands: root.linePath
                    strokeColor: Colors.indigo400
                    strokeWidth: 2.5
                }

                Loader {
                    objectName: root.prefix + "-previous-line"
                    active: root.compareEnabled && root.previousPath !== ""
                    sourceComponent: ViewBoxPath {
                        width: plot.width
                        height: plot.height
                        commands: root.previousPath
                        strokeColor: Colors.slate400
                        strokeWidth: 1.5
                    }
                }
            }
        }

        BoxLayout {
            objectName: root.prefix + "-date-row"
            orientation: Qt.Horizontal
            rightPadding: 2 * root.lineInset
            alignment: BoxLayout.SpaceBetween

            Text {
                objectName: root.prefix + "-start-date"
                text: root.startDate
                textFormat: Text.PlainText
                font.pixelSize: 9
                color: Colors.slate500
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Text {
                objectName: root.prefix + "-end-date"
                text: root.endDate
                textFormat: Text.PlainText
                font.pixelSize: 9
                color: Colors.slate500
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Rectangle {
            objectName: root.prefix + "-divider"
            visible: root.divider
            color: Colors.slate100
            BoxLayout.fixedHeight: 1
            BoxLayout.minimumWidth: 0
        }

        BoxLayout {
            objectName: root.prefix + "-footer-row"
            orientation: Qt.Horizontal
            alignment: BoxLayout.SpaceBetween

            Text {
                objectName: root.prefix + "-update-stamp"
                text: root.updateStamp
                textFormat: Text.PlainText
                font.pixelSize: 10
                color: Colors.slate500
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Loader {
                objectName: root.prefix + "-more-info"
                active: root.moreInfo
                sourceComponent: Text {
                    text: "Más información"
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: 600
                    color: Colors.indigo600
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }

    Component {
        id: plainValue

        Text {
            text: root.value
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.weight: 700
            color: Colors.slate800
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Component {
        id: valueRow

        BoxLayout {
            orientation: Qt.Horizontal
            spacing: 8
            alignment: BoxLayout.Center

            Text {
                objectName: "value"
                text: root.value
                textFormat: Text.PlainText
                font.pixelSize: 20
                font.weight: 700
                color: Colors.slate800
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Text {
                objectName: "change"
                text: root.change
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: 700
                // A rise green, a fall red, no comparison ("—") grey.
                color: root.change.startsWith("+") ? Colors.emerald500
                                                   : root.change.startsWith("-") ? Theme.dangerText
                                                                                 : Theme.textSecondary
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    // qmllint enable unqualified
}
