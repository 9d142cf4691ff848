import QtQuick
import Dosario.Core
import Dosario.Widgets

// A result panel of the magnetic-stripe test: a heading over a rounded box holding the value.
BoxLayout {
    id: panel

    property string heading: ""
    property string value: ""
    property color boxColor: Colors.slate100
    property real boxPadding: 8
    property string valueFamily: ""
    property int valueSize: 11
    property color valueColor: Colors.slate800

    orientation: Qt.Vertical
    spacing: 4

    Text {
        objectName: "heading"
        text: panel.heading
        font.pixelSize: 11
        font.weight: 600
        color: Colors.slate500
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Rectangle {
        objectName: "box"
        color: panel.boxColor
        radius: 8
        // A word longer than the box is cut at its edge, not drawn outside it.
        clip: true
        implicitWidth: inner.implicitWidth
        implicitHeight: inner.implicitHeight

        BoxLayout {
            id: inner
            anchors.fill: parent
            orientation: Qt.Vertical
            padding: panel.boxPadding

            Text {
                objectName: "value"
                text: panel.value
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: panel.valueFamily !== "" ? panel.valueFamily : "Segoe UI"
                font.pixelSize: panel.valueSize
                color: panel.valueColor
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
