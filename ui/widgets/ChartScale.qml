pragma ComponentBehavior: Bound
import QtQuick
import Dosario

// The value column right of a chart: `maxValue`, 0.67 and 0.33 of it (each to the nearest whole
// number, halves away from zero) and "0", each followed by `valueSuffix`, spread over 140 px.
BoxLayout {
    id: root

    property real maxValue: 100
    property string valueSuffix: ""

    readonly property var texts: [
        Rounding.round(maxValue) + valueSuffix,
        Rounding.round(maxValue * 0.67) + valueSuffix,
        Rounding.round(maxValue * 0.33) + valueSuffix,
        "0" + valueSuffix
    ]

    orientation: Qt.Vertical
    alignment: BoxLayout.SpaceBetween
    BoxLayout.fixedWidth: 45
    BoxLayout.fixedHeight: 140

    Repeater {
        model: root.texts

        Text {
            required property string modelData
            required property int index

            objectName: "value-label-" + index
            width: 45
            text: modelData
            textFormat: Text.PlainText
            font.pixelSize: 10
            color: Colors.slate500
            horizontalAlignment: Text.AlignRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
