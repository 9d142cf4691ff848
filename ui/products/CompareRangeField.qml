import QtQuick
import Dosario.Core
import Dosario.Widgets

// One end of the custom comparison range ("Inicio:" or "Final:"): a white bordered box with its
// caption, an 85 px text input holding the date text as typed (nothing checks or formats it) and,
// while that text is not empty, a round "×" that empties it. The input shows `text` and reports
// each edit through `edited`; the owner keeps the text. Names of the parts start with `name`; the
// caption names the input for assistive technology too.
Rectangle {
    id: root

    property string name: "compare-start"
    property string caption: ""
    property string text: ""
    readonly property TextInput input: input
    readonly property BoxLayout row: row

    // The user changed the input's text, or emptied it with the "×".
    signal edited(string text)

    objectName: root.name + "-field"
    color: Colors.white
    border.width: 1
    border.color: Colors.slate200
    radius: 6
    implicitWidth: row.implicitWidth
    implicitHeight: 32
    BoxLayout.minimumWidth: row.minimumWidth
    BoxLayout.preferredWidth: row.preferredWidth
    BoxLayout.fixedHeight: 32

    // Any room beyond what the parts need goes to the caption, so the input and the "×" keep
    // to the right end.
    BoxLayout {
        id: row
        objectName: "field-row"
        anchors.fill: parent
        orientation: Qt.Horizontal
        leftPadding: 8
        rightPadding: 4
        spacing: 4

        Text {
            objectName: root.name + "-label"
            text: root.caption
            textFormat: Text.PlainText
            color: Colors.slate500
            font.pixelSize: 11
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        TextInput {
            id: input
            objectName: root.name + "-input"
            BoxLayout.fixedWidth: 85
            text: root.text
            color: Colors.slate800
            font.pixelSize: 11
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            Accessible.role: Accessible.EditableText
            Accessible.name: root.caption
            onTextEdited: root.edited(text)
        }

        // The "×": a 14 px disc centred on the box's height.
        Loader {
            objectName: root.name + "-clear-button"
            active: root.text !== ""
            BoxLayout.fixedWidth: 14
            BoxLayout.minimumHeight: 14
            sourceComponent: Item {
                Rectangle {
                    objectName: "clear-disc"
                    y: 9
                    width: 14
                    height: 14
                    radius: 7
                    color: clearTouch.containsMouse ? Colors.slate100 : Colors.transparent

                    Text {
                        objectName: "clear-mark"
                        x: (14 - width) / 2
                        y: (14 - height) / 2
                        width: implicitWidth
                        height: implicitHeight
                        text: "×"
                        textFormat: Text.PlainText
                        color: Colors.slate500
                        font.pixelSize: 9
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }

                    MouseArea {
                        id: clearTouch
                        objectName: "clear-mark-touch"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        // qmllint disable unqualified
                        onClicked: root.edited("")
                        // qmllint enable unqualified
                    }
                }
            }
        }
    }
}
