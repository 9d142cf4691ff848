pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core
import Dosario.Widgets

// A read-only price list of the detail form: a title with a blue action text (no action), a
// grey header band and one value row. Each column takes a fixed share of the row between 12 px
// margins; a text wider than its share keeps its width and pushes the later columns right.
BoxLayout {
    id: root

    // Names of the elements: "<kind>-title-row", "<kind>-header-band", "<kind>-value-row".
    property string kind: ""
    property string title: ""
    property string titleName: ""
    property string actionText: ""
    property string actionName: ""
    // One entry per column: { header, share (per cent), bold, color } and the shown values.
    property var columns: []
    property var values: []

    orientation: Qt.Vertical
    spacing: 8
    BoxLayout.verticalStretch: 0

    BoxLayout {
        objectName: root.kind + "-title-row"
        orientation: Qt.Horizontal
        alignment: BoxLayout.SpaceBetween

        Text {
            objectName: root.titleName
            text: root.title
            textFormat: Text.PlainText
            color: Colors.slate800
            font.pixelSize: 14
            font.weight: Font.Bold
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Text {
            objectName: root.actionName
            text: root.actionText
            textFormat: Text.PlainText
            color: Colors.blue500
            font.pixelSize: 12
            font.weight: Font.DemiBold
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Rectangle {
        objectName: root.kind + "-header-band"
        BoxLayout.fixedHeight: 32
        BoxLayout.minimumWidth: headerCells.minimumWidth
        BoxLayout.preferredWidth: headerCells.preferredWidth
        color: Colors.slate100
        radius: 4

        BoxLayout {
            id: headerCells
            anchors.fill: parent
            orientation: Qt.Horizontal
            leftPadding: 12
            rightPadding: 12
            alignment: BoxLayout.Start

            Repeater {
                model: root.columns.length

                Text {
                    required property int index

                    objectName: "header-cell-" + index
                    BoxLayout.minimumWidthPercent: root.columns[index].share
                    BoxLayout.maximumWidthPercent: root.columns[index].share
                    text: root.columns[index].header
                    textFormat: Text.PlainText
                    color: Colors.slate500
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    horizontalAlignment: index === 0 ? Text.AlignLeft : Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }

    Rectangle {
        objectName: root.kind + "-value-row"
        BoxLayout.fixedHeight: 40
        BoxLayout.minimumWidth: valueCells.minimumWidth
        BoxLayout.preferredWidth: valueCells.preferredWidth
        color: Colors.transparent
        border.width: 1
        border.color: Colors.slate100
        radius: 4

        BoxLayout {
            id: valueCells
            anchors.fill: parent
            orientation: Qt.Horizontal
            leftPadding: 12
            rightPadding: 12
            alignment: BoxLayout.Start

            Repeater {
                model: root.columns.length

                Text {
                    required property int index

                    objectName: "value-cell-" + index
                    BoxLayout.minimumWidthPercent: root.columns[index].share
                    BoxLayout.maximumWidthPercent: root.columns[index].share
                    text: root.values[index] ?? ""
                    textFormat: Text.PlainText
                    color: root.columns[index].color
                    font.pixelSize: 12
                    font.weight: root.columns[index].bold ? Font.DemiBold : Font.Normal
                    horizontalAlignment: index === 0 ? Text.AlignLeft : Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
