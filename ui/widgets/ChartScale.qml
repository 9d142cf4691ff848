pragma ComponentBehavior: Bound
import QtQuick
import Dosario.Core

// The value column right of a chart: `maxValue`, 0.67 and 0.33 of it (each to the nearest whole
// number, halves away from zero) and "0", each followed by `valueSuffix`, spread over 140 px
// (`columnHeight`; NaN lets the enclosing layout give the height).
BoxLayout {
    id: root

    property real maxValue: 100
    property string valueSuffix: ""
    property real columnHeight: 140
    property real labelWidth: 45
    property int labelSize: 10
    // The object names of the four labels, top to bottom.
    property var labelNames: ["value-label-0", "value-label-1", "value-label-2", "value-label-3"]

    readonly property var texts: [
        Rounding.round(maxValue) + valueSuffix,
        Rounding.round(maxValue * 0.67) + valueSuffix,
        Rounding.round(maxValue * 0.33) + valueSuffix,
        "0" + valueSuffix
    ]

    orientation: Qt.Vertical
    alignment: BoxLayout.SpaceBetween
    BoxLayout.fixedWidth: labelWidth
    BoxLayout.fixedHeight: columnHeight

    Repeater {
        model: root.texts

        Text {
            required property string modelData
            required property int index

            objectName: root.labelNames[index]
            width: root.labelWidth
            text: modelData
            textFormat: Text.PlainText
            font.pixelSize: root.labelSize
            color: Colors.slate500
            horizontalAlignment: Text.AlignRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
