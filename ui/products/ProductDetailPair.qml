import QtQuick
import Dosario.Core
import Dosario.Widgets

// A small grey caption over a value, as the detail form's side panel shows its facts.
BoxLayout {
    id: root

    property string label: ""
    property string value: ""
    property color valueColor: Colors.slate800
    property int valueSize: 14
    property int valueWeight: Font.Bold
    property real spacingBelowLabel: 4
    property bool wrapValue: false

    orientation: Qt.Vertical
    spacing: spacingBelowLabel
    BoxLayout.horizontalStretch: 0

    Text {
        objectName: "pair-label"
        BoxLayout.verticalStretch: 0
        BoxLayout.horizontalStretch: 0
        text: root.label
        textFormat: Text.PlainText
        color: Colors.slate500
        font.pixelSize: 11
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Text {
        objectName: "pair-value"
        BoxLayout.verticalStretch: 0
        BoxLayout.horizontalStretch: 0
        text: root.value
        textFormat: Text.PlainText
        color: root.valueColor
        font.pixelSize: root.valueSize
        font.weight: root.valueWeight
        wrapMode: root.wrapValue ? Text.WordWrap : Text.NoWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
